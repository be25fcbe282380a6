#include "vk/StudentDatabaseFiles.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace vk {

namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd)
        : m_fd(fd)
    {
    }
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return m_fd; }
    // Closes now and answers errno of a failed close, which can report a late write error.
    int close()
    {
        int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

int writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

int syncFolder(const std::filesystem::path& folder)
{
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno;
    return ::fsync(fd.get()) == 0 ? 0 : errno;
}

std::filesystem::path folderOf(const std::filesystem::path& path)
{
    auto folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

FileContent readOpenFile(int fd)
{
    FileContent content;
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        content.error = errno;
        content.state = FileState::Unreadable;
        return content;
    }
    if (!S_ISREG(info.st_mode)) {
        content.error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        content.state = FileState::Unreadable;
        return content;
    }
    // Read straight into the buffer; the size from fstat is only a first guess, since the file
    // may change while it is read.
    std::size_t size = 0;
    content.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    for (;;) {
        if (size == content.bytes.size())
            content.bytes.resize(content.bytes.size() * 2);
        ssize_t got = ::read(fd, content.bytes.data() + size, content.bytes.size() - size);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            content.error = errno;
            content.state = FileState::Unreadable;
            content.bytes.clear();
            return content;
        }
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    content.bytes.resize(size);
    content.state = FileState::Read;
    return content;
}

}

FileContent readWholeFile(const std::filesystem::path& path)
{
    // Non-blocking, so that a FIFO put in a file's place cannot hang the store.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        FileContent content;
        content.error = errno;
        content.state = errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
        return content;
    }
    try {
        return readOpenFile(fd.get());
    } catch (const std::bad_alloc&) {
        // A file too large to hold in memory is not ours to judge, and certainly not to replace.
        FileContent content;
        content.error = ENOMEM;
        content.state = FileState::Unreadable;
        return content;
    }
}

int replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    auto temporary = path;
    temporary += ".tmp";
    // A stale temporary file of an interrupted write is simply overwritten; O_NOFOLLOW keeps a
    // link planted in its place from redirecting the write.
    Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (fd.get() < 0)
        return errno;
    int error = writeAll(fd.get(), bytes);
    if (!error && ::fsync(fd.get()) != 0)
        error = errno;
    int closeError = fd.close();
    if (!error)
        error = closeError;
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    // The rename is only durable once the folder's entry is on storage.
    return syncFolder(folderOf(path));
}

int deleteFile(const std::filesystem::path& path)
{
    if (::unlink(path.c_str()) != 0)
        return errno == ENOENT ? 0 : errno;
    return syncFolder(folderOf(path));
}

std::optional<std::filesystem::path> keepDamagedCopy(
    const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    std::time_t now = std::time(nullptr);
    std::tm utc {};
    char stamp[32] = "unknown-time";
    if (gmtime_r(&now, &utc))
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        auto copy = path;
        copy += ".damaged-";
        copy += stamp;
        if (attempt > 1)
            copy += "-" + std::to_string(attempt);
        struct stat info;
        if (::lstat(copy.c_str(), &info) == 0 || errno != ENOENT)
            continue;
        if (replaceFile(copy, bytes) != 0)
            return std::nullopt;
        return copy;
    }
    return std::nullopt;
}

}
