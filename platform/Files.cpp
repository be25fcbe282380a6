/*
 * Resolves the two configured folders, turns text into normalised absolute paths, and reads,
 * writes, lists, copies and deletes what those paths name. Whole writes, chunked writes and copies
 * share one route: replaceFile opens a temporary file beside the target, a callback fills its
 * descriptor, and a rename or link puts it in place. Callbacks report failure by their answer plus
 * errno, so errno must survive until replaceFile reads it. The folder overrides are process-wide
 * and guarded by one mutex. FileCopy runs the blocking copy on a loader thread and drops outdated
 * results by a shared cancel flag and a generation number.
 */
#include "platform/Files.h"

#include "platform/Hex.h"
#include "platform/LoaderThreads.h"
#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Guards both override strings below. An empty string means that no override is set, and the
// environment and then the default decide.
std::mutex g_folderMutex;
std::string g_appDir;
std::string g_documentsDir;

// An unset variable and one set to nothing both come back as an empty string, so callers need a
// single test.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Linux keeps a link to the running binary at /proc/self/exe. If it cannot be read, the current
// working folder stands in.
std::string executableFolder()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return fs::current_path(ec).string();
    return exe.parent_path().string();
}

std::string defaultApplicationFolder()
{
#ifdef VK_DEFAULT_APP_DIR
    std::error_code ec;
    if (fs::is_directory(VK_DEFAULT_APP_DIR, ec))
        return VK_DEFAULT_APP_DIR;
#endif
    return executableFolder();
}

// HOME wins, then the home folder in the user database, then /tmp, so the answer is never empty.
std::string homeFolder()
{
    std::string home = environment("HOME");
    if (!home.empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* result = nullptr;
    // The entry's strings live in the local buffer, so the folder is copied into the returned
    // string before the buffer goes. A zero return with a null result means the user has no entry.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return "/tmp";
}

std::string defaultDocumentsFolder()
{
    // Relative values of XDG_DATA_HOME are to be ignored, as the base-directory rules say.
    std::string data = environment("XDG_DATA_HOME");
    if (!data.empty() && data.front() == '/')
        return (fs::path(data) / "vum").string();
    return (fs::path(homeFolder()) / ".local" / "share" / "vum").string();
}

// Turns %XX into the byte it stands for: "a%20b" becomes "a b". An escape that is cut short or has
// a non-hex digit is kept as plain text, so "50%" and "%zz" come through unchanged.
std::string percentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hexDigitValue(text[i + 1]);
            int lo = hexDigitValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// Absolute and lexically normal, without a trailing separator (except for the root itself).
std::string normalise(const fs::path& path)
{
    fs::path p = path;
    // The working folder is read at this moment, so a later change of folder does not move paths
    // already made. Should it be unreadable, the root takes its place and the result is still
    // absolute.
    if (p.is_relative()) {
        std::error_code ec;
        fs::path cwd = fs::current_path(ec);
        p = (ec ? fs::path("/") : cwd) / p;
    }
    // Normalising is by text alone and follows no symbolic links. It can leave a separator at the
    // end ("/a/b/." gives "/a/b/"), which is stripped so that equal folders compare equal as
    // strings.
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

void logFailure(const char* what, const std::string& path, int error)
{
    platform::logf("files: cannot %s %s: %s", what, path.c_str(), std::strerror(error));
}

// write may take fewer bytes than it is given, so the loop moves on by what was taken. A signal
// before anything was written (EINTR) is retried; on other errors errno is left for the caller to
// read.
bool writeFully(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A fresh file beside `target`, made with O_EXCL so that two writers never share one.
int openTemporary(const fs::path& target, std::string& tempPath)
{
    // The process id separates processes, the counter separates calls within this one, and the
    // random part covers leftovers of an earlier process with the same id. For "/a/b.txt" a name
    // may be "/a/.b.txt.tmp-1234-0-9f3c01aa". Being in the target's own folder lets the later
    // rename stay within one file system.
    static std::atomic<unsigned> counter { 0 };
    std::random_device seed;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".tmp-%d-%u-%08x", static_cast<int>(getpid()), counter++, seed());
        tempPath = (target.parent_path() / ("." + target.filename().string() + suffix)).string();
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; a missing folder or a refused permission
        // would fail the same way again.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

enum class Replace { Always, Never };

// Writes what `produce` gives into a temporary file beside `target` and moves it into place.
// `produce` writes to the descriptor and answers whether all went well (errno telling why not).
// The answer is 0, or the error; failures other than a cancelled copy are logged.
template <typename Produce>
int replaceFile(const std::string& target, Replace replace, Produce produce, File::Sync sync = File::Sync::EachFile)
{
    fs::path path(target);
    std::error_code ec;
    if (target.empty()) {
        platform::log("files: cannot write a file without a path");
        return EINVAL;
    }
    if (fs::is_directory(path, ec)) {
        logFailure("write", target, EISDIR);
        return EISDIR;
    }
    // The error is not looked at here: if the folder could not be made, opening the temporary file
    // fails next and gives the reason.
    fs::create_directories(path.parent_path(), ec);
    std::string temp;
    int fd = openTemporary(path, temp);
    if (fd < 0) {
        int error = errno;
        logFailure("write", target, error);
        return error;
    }
    // Cleared so that an old error is not blamed on the callback. A callback that answers false
    // without setting errno is reported as EIO.
    errno = 0;
    int error = produce(fd) ? 0 : (errno ? errno : EIO);
    // The data reaches the disk before the rename, so a crash leaves the old file or the new
    // (unless the caller waits for a whole batch of files at once).
    if (!error && sync == File::Sync::EachFile && ::fsync(fd) != 0)
        error = errno;
    // Closing can bring up a write error that was held back, so it counts as a failure, but it
    // does not hide an earlier one.
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error) {
        int r;
        // The refusal to replace has to be part of the move itself. A separate check beforehand
        // would leave a gap in which another process could create the target and lose its file.
        if (replace == Replace::Never) {
            r = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
            // Some file systems cannot refuse to replace in one step; a link can, and fails if
            // the name is taken.
            if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
                r = ::link(temp.c_str(), target.c_str());
                // The link gives the same file a second name, so the temporary name has to go; a
                // rename would have moved it.
                if (r == 0)
                    ::unlink(temp.c_str());
            }
        } else {
            r = ::rename(temp.c_str(), target.c_str());
        }
        if (r != 0)
            error = errno;
    }
    // On failure the temporary file is removed, whether it is half written or complete but could
    // not be put in place.
    if (error) {
        ::unlink(temp.c_str());
        if (error != ECANCELED)
            logFailure("write", target, error);
    }
    return error;
}

// Copies `from` to `to` block by block, looking at `cancel` between blocks. The answer is empty on
// success, else what went wrong.
std::string copyFile(const std::string& from, const std::string& to, bool overwrite, const std::atomic<bool>* cancel)
{
    // The same failure is told twice: logFailure writes it to the log, and this text goes back to
    // the caller, where FileCopy passes it on in its error event.
    auto describe = [](const char* what, const std::string& path, int error) {
        return std::string("cannot ") + what + " " + path + ": " + std::strerror(error);
    };
    if (from.empty() || to.empty())
        return "cannot copy without a path";
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        int error = errno;
        logFailure("read", from, error);
        return describe("read", from, error);
    }
    struct stat st { };
    // The check is made on the open descriptor, so it concerns the very file that will be read,
    // even if the path is changed meanwhile. Folders, pipes and devices are refused.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        logFailure("read", from, EINVAL);
        return describe("read", from, EINVAL);
    }
    std::error_code ec;
    // An early answer that saves copying a large file for nothing. The binding check is the
    // non-replacing move in replaceFile, which also catches a destination that appears during the
    // copy.
    if (!overwrite && fs::exists(to, ec)) {
        ::close(in);
        logFailure("copy onto", to, EEXIST);
        return describe("copy onto", to, EEXIST);
    }
    int error = replaceFile(to, overwrite ? Replace::Always : Replace::Never, [&](int out) {
        std::vector<std::uint8_t> buffer(1 << 20);
        for (;;) {
            // Looked at before each block of at most 1 MiB, so a cancel waits for one read and
            // write at most. ECANCELED makes replaceFile drop the temporary file without logging.
            if ((cancel && *cancel) || LoaderThreads::stopping()) {
                errno = ECANCELED;
                return false;
            }
            ssize_t n = ::read(in, buffer.data(), buffer.size());
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            if (n == 0)
                return true;
            if (!writeFully(out, buffer.data(), static_cast<std::size_t>(n)))
                return false;
        }
    });
    ::close(in);
    return error ? describe("copy to", to, error) : std::string();
}

} // namespace

// The lock covers just the look at the override. Environment and default are worked out anew on
// each call, so nothing is cached and a changed variable shows at the next call.
std::string applicationDirectoryPath()
{
    {
        std::lock_guard lock(g_folderMutex);
        if (!g_appDir.empty())
            return g_appDir;
    }
    std::string env = environment("VUM_APP_DIR");
    return normalise(env.empty() ? defaultApplicationFolder() : env);
}

std::string documentsDirectoryPath()
{
    {
        std::lock_guard lock(g_folderMutex);
        if (!g_documentsDir.empty())
            return g_documentsDir;
    }
    std::string env = environment("VUM_DOCUMENTS_DIR");
    return normalise(env.empty() ? defaultDocumentsFolder() : env);
}

void setApplicationDirectoryPath(std::string path)
{
    std::lock_guard lock(g_folderMutex);
    g_appDir = path.empty() ? std::string() : normalise(path);
}

void setDocumentsDirectoryPath(std::string path)
{
    std::lock_guard lock(g_folderMutex);
    g_documentsDir = path.empty() ? std::string() : normalise(path);
}

// Walks the arguments once, trying both flags on each. The program name at index 0 is never taken
// for a flag, and null entries count as empty strings.
std::vector<std::string> applyFolderArguments(int argc, const char* const* argv)
{
    struct Flag {
        std::string_view name;
        void (*apply)(std::string);
    };
    const Flag flags[]
        = { { "--app-dir", setApplicationDirectoryPath }, { "--documents-dir", setDocumentsDirectoryPath } };

    std::vector<std::string> rest;
    for (int i = 0; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        bool taken = false;
        for (const Flag& flag : flags) {
            if (i == 0)
                break;
            if (arg == flag.name) {
                // The next argument is taken as the folder whatever it looks like, and the step of
                // i keeps it out of the returned list.
                if (i + 1 < argc && argv[i + 1]) {
                    flag.apply(argv[++i]);
                } else {
                    platform::logf("files: %.*s needs a folder", static_cast<int>(arg.size()), arg.data());
                }
                // Also set when the value was missing, so the bare flag is not handed on to the
                // program as an argument of its own.
                taken = true;
            } else if (arg.size() > flag.name.size() && arg.starts_with(flag.name) && arg[flag.name.size()] == '=') {
                // The length and '=' tests before this keep longer names apart: "--app-dirs=x" has
                // an 's' at index 9 where '=' is needed, so it stays in the list.
                std::string_view value = arg.substr(flag.name.size() + 1);
                if (value.empty())
                    std::fprintf(
                        stderr, "files: %.*s needs a folder\n", static_cast<int>(flag.name.size()), flag.name.data());
                else
                    flag.apply(std::string(value));
                taken = true;
            }
            if (taken)
                break;
        }
        if (!taken)
            rest.emplace_back(arg);
    }
    return rest;
}

File::File(std::string_view path)
{
    if (path.empty())
        return;
    constexpr std::string_view kScheme = "file://";
    if (path.starts_with(kScheme))
        m_path = normalise(percentDecode(path.substr(kScheme.size())));
    else
        m_path = normalise(fs::path(path));
}

File File::applicationDirectory() { return File(applicationDirectoryPath()); }
File File::documentsDirectory() { return File(documentsDirectoryPath()); }

// With this path "/a/b", "../c" gives "/a/c", "/x" gives "/x", and an empty text gives "/a/b"
// again. On an empty File a relative path is taken from the working folder. Steps up are not held
// within this folder.
File File::resolvePath(std::string_view path) const
{
    File out;
    if (path.empty()) {
        out.m_path = m_path;
        return out;
    }
    fs::path p(path);
    out.m_path = normalise(p.is_absolute() || m_path.empty() ? p : fs::path(m_path) / p);
    return out;
}

// The parent of "/a" is "/", and the root has an empty File as its parent, so a loop that climbs
// can end on empty().
File File::parent() const
{
    File out;
    if (m_path.empty() || m_path == "/")
        return out;
    out.m_path = normalise(fs::path(m_path).parent_path());
    return out;
}

std::string File::url() const
{
    static const char* kHex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : m_path) {
        // The slash is kept so that the folders stay readable. Other bytes are escaped one at a
        // time, so a two-byte UTF-8 letter such as "é" becomes "%C3%A9".
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string File::name() const { return fs::path(m_path).filename().string(); }

// A leading dot starts a name, not an extension: ".profile" gives "", and "a.tar.gz" gives "gz".
std::string File::extension() const
{
    std::string ext = fs::path(m_path).extension().string();
    return ext.empty() ? ext : ext.substr(1);
}

bool File::exists() const
{
    std::error_code ec;
    return !m_path.empty() && fs::exists(m_path, ec);
}

bool File::isDirectory() const
{
    std::error_code ec;
    return !m_path.empty() && fs::is_directory(m_path, ec);
}

std::optional<std::uint64_t> File::size() const
{
    struct stat st { };
    if (m_path.empty() || ::stat(m_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

bool File::createDirectory() const
{
    if (m_path.empty())
        return false;
    std::error_code ec;
    fs::create_directories(m_path, ec);
    // The folder itself is the test, not the error code: one that existed before counts as
    // success. When a plain file has the name and no error was given, ENOTDIR is logged.
    if (isDirectory())
        return true;
    logFailure("create folder", m_path, ec ? ec.value() : ENOTDIR);
    return false;
}

bool File::deleteFile() const
{
    if (m_path.empty() || isDirectory())
        return false;
    if (::unlink(m_path.c_str()) == 0)
        return true;
    // A file that is already gone gives false like other failures, but is not worth a log line.
    if (errno != ENOENT)
        logFailure("delete", m_path, errno);
    return false;
}

bool File::deleteDirectory(bool deleteContents) const
{
    if (!isDirectory())
        return false;
    std::error_code ec;
    if (deleteContents)
        fs::remove_all(m_path, ec);
    else
        fs::remove(m_path, ec);
    if (ec) {
        logFailure("delete folder", m_path, ec.value());
        return false;
    }
    return true;
}

std::vector<File> File::listDirectory() const
{
    std::vector<File> out;
    std::error_code ec;
    if (!isDirectory())
        return out;
    // An error while stepping ends the loop, and the names found so far are still sorted and
    // returned. The entries extend m_path, which is normal already, so they are stored without
    // normalising again.
    for (fs::directory_iterator it(m_path, ec), end; !ec && it != end; it.increment(ec)) {
        File f;
        f.m_path = it->path().string();
        out.push_back(std::move(f));
    }
    std::sort(out.begin(), out.end(), [](const File& a, const File& b) { return a.m_path < b.m_path; });
    return out;
}

std::optional<ByteArray> File::readAll() const
{
    if (m_path.empty())
        return std::nullopt;
    int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            logFailure("read", m_path, errno);
        return std::nullopt;
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        logFailure("read", m_path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        ::close(fd);
        return std::nullopt;
    }
    // The size is a first guess only: the file may grow or shrink while it is read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t filled = 0;
    for (;;) {
        // Growing whenever the buffer is full leaves room for the read that finds the end. A
        // 100-byte file is read in full, the buffer grows to 65636, the next read gives 0, and the
        // final resize cuts it back to 100. Files that report size 0 yet have content are read
        // too.
        if (filled == bytes.size())
            bytes.resize(bytes.size() + 65536);
        ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            logFailure("read", m_path, errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(filled);
    return ByteArray(std::move(bytes));
}

std::optional<std::string> File::readText() const
{
    auto bytes = readAll();
    if (!bytes)
        return std::nullopt;
    return bytes->toString();
}

bool File::writeAll(std::span<const std::uint8_t> bytes) const
{
    return replaceFile(m_path, Replace::Always, [&](int fd) { return writeFully(fd, bytes.data(), bytes.size()); })
        == 0;
}

bool File::syncFileSystem() const
{
    // A path not made yet is on the file system of the nearest folder above it that is there.
    fs::path path(m_path);
    std::error_code ec;
    // Climbs one folder at a time and stops at the root, which has no relative part. An empty path
    // ends the loop at once, and the open below then fails.
    while (!fs::exists(path, ec) && path.has_relative_path() && path.has_parent_path())
        path = path.parent_path();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::syncfs(fd) == 0;
    ::close(fd);
    return synced;
}

bool File::writeChunks(const std::function<bool(const ChunkSink&)>& produce, Sync sync) const
{
    return replaceFile(
               m_path, Replace::Always,
               [&](int fd) {
                   bool written = true;
                   ChunkSink sink = [&](std::span<const std::uint8_t> chunk) {
                       written = writeFully(fd, chunk.data(), chunk.size());
                       return written;
                   };
                   if (produce(sink))
                       return written;
                   // Tells a producer that gave up from a write that failed. With its last chunk
                   // written, the stop is marked ECANCELED, which replaceFile does not log; after
                   // a failed write, errno is left to tell why.
                   if (written)
                       errno = ECANCELED;
                   return false;
               },
               sync)
        == 0;
}

bool File::writeText(std::string_view text) const
{
    return writeAll(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool File::copyTo(const File& destination, bool overwrite) const
{
    return copyFile(m_path, destination.m_path, overwrite, nullptr).empty();
}

// The flag exists from the start, because start(), cancel() and the destructor write through the
// pointer without testing it.
FileCopy::FileCopy()
    : m_cancel(std::make_shared<std::atomic<bool>>(false))
{
}

// The worker holds its own share of the flag, so it can still read it after this object is gone.
FileCopy::~FileCopy() { *m_cancel = true; }

void FileCopy::start(const File& source, const File& destination, bool overwrite)
{
    cancel();
    // Each copy gets a flag of its own. Resetting the old one could revive a cancelled worker that
    // had not looked at it yet.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_running = true;
    std::uint64_t generation = ++m_generation;
    // Paths, flag and generation are captured by value, so the copy itself reads no members of
    // this object while other code may be changing them.
    LoaderThreads::run([this, alive = lifetime(), generation, cancel = m_cancel, from = source.nativePath(),
                           to = destination.nativePath(), overwrite]() -> LoaderThreads::Completion {
        std::string error = copyFile(from, to, overwrite, cancel.get());
        if (*cancel)
            return {};
        return whileAlive(alive, this, [this, generation, error] {
            // A cancel or a new start can come after the worker's last look at the flag but before
            // this runs. The number then differs, and the old result must not clear m_running or
            // send an event for the newer copy.
            if (generation != m_generation)
                return;
            // Cleared before the event goes out, so a listener sees running() as false and a copy
            // it starts from there is not marked as stopped afterwards.
            m_running = false;
            if (error.empty())
                dispatchEvent(Event(Event::COMPLETE));
            else
                dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, error));
        });
    });
}

void FileCopy::cancel()
{
    *m_cancel = true;
    m_running = false;
    ++m_generation;
}

} // namespace platform
