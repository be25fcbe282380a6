/*
 * Unpacks the entries of a ZIP archive one at a time through libzip. Both ways of opening leave a
 * libzip handle in `Impl`, and the other methods reach entries through it by index. `read` only
 * collects what `readChunks` hands out; the size and checksum checks happen there. Opening and
 * `read` log their failures, while `readChunks` answers through its result and `why`.
 */
#include "platform/ZipArchive.h"

#include "platform/Log.h"
#include "platform/Sha256.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace platform {

struct ZipArchive::Impl {
    // libzip reads straight from this buffer (empty for an archive read from a file), so it lives
    // exactly as long as the archive handle.
    std::vector<std::uint8_t> bytes;
    zip_t* archive = nullptr;

    // Discarding closes the archive without writing anything. It happens in the destructor's body,
    // while `bytes` still exists; the members go afterwards.
    ~Impl()
    {
        if (archive)
            zip_discard(archive);
    }
};

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

// Defaulted here because destroying a `unique_ptr<Impl>` needs the whole type. A move hands over
// only the pointer, so the buffer libzip reads keeps its address.
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

std::optional<ZipArchive> ZipArchive::open(std::vector<std::uint8_t> bytes)
{
    if (bytes.empty()) {
        platform::log("zip: not an archive: no bytes");
        return std::nullopt;
    }
    auto impl = std::make_unique<Impl>();
    // The source made below borrows this buffer rather than copying it, so the bytes move in
    // first; the 0 tells libzip not to free them.
    impl->bytes = std::move(bytes);

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &error);
    if (!source) {
        platform::logf("zip: cannot read the archive: %s", zip_error_strerror(&error));
        zip_error_fini(&error);
        return std::nullopt;
    }
    // The stricter consistency checks catch archives whose directory and local headers disagree,
    // which is how a truncated or patched download usually looks.
    impl->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // A failed open leaves the source with the caller, which must free it; after a success it
    // belongs to the archive.
    if (!impl->archive) {
        platform::logf("zip: not a valid archive: %s", zip_error_strerror(&error));
        zip_source_free(source);
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_error_fini(&error);
    return ZipArchive(std::move(impl));
}

std::optional<ZipArchive> ZipArchive::openFile(const std::string& path, Sha256* wholeFile)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        platform::logf("zip: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    if (wholeFile) {
        std::vector<std::uint8_t> chunk(1 << 20);
        for (;;) {
            ssize_t n = ::read(fd, chunk.data(), chunk.size());
            // An interrupted read took no bytes, so repeating it neither skips nor doubles any in
            // the digest.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                platform::logf("zip: cannot read %s: %s", path.c_str(), std::strerror(errno));
                ::close(fd);
                return std::nullopt;
            }
            if (n == 0)
                break;
            wholeFile->update(chunk.data(), std::size_t(n));
        }
        // Hashing left the offset at the end of the file. A seek to 0 answers 0 on success; a
        // pipe, which cannot go back, ends here.
        if (::lseek(fd, 0, SEEK_SET) != 0) {
            platform::logf("zip: cannot read %s again: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
    }
    // libzip takes the descriptor over (and closes it) once it has opened the archive.
    int error = 0;
    zip_t* archive = zip_fdopen(fd, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_error_t why;
        zip_error_init_with_code(&why, error);
        platform::logf("zip: not a valid archive: %s", zip_error_strerror(&why));
        zip_error_fini(&why);
        ::close(fd);
        return std::nullopt;
    }
    auto impl = std::make_unique<Impl>();
    impl->archive = archive;
    return ZipArchive(std::move(impl));
}

std::size_t ZipArchive::entryCount() const
{
    zip_int64_t n = zip_get_num_entries(m_impl->archive, 0);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

ZipEntry ZipArchive::entry(std::size_t index) const
{
    ZipEntry out;
    zip_stat_t st;
    zip_stat_init(&st);
    if (index >= entryCount() || zip_stat_index(m_impl->archive, index, 0, &st) != 0)
        return out;
    // Only the fields flagged in `valid` were filled in by libzip; the rest keep the defaults of
    // `ZipEntry`.
    if ((st.valid & ZIP_STAT_NAME) && st.name)
        out.name = st.name;
    if (st.valid & ZIP_STAT_SIZE)
        out.size = st.size;
    if (st.valid & ZIP_STAT_COMP_SIZE)
        out.compressedSize = st.comp_size;
    out.isDirectory = !out.name.empty() && (out.name.back() == '/' || out.name.back() == '\\');
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // For an entry made on Unix the file mode sits in the upper half of the attributes: 0xA1FF0000
    // shifted gives 0xA1FF, and its type bits, 0xA000, are S_IFLNK.
    if (zip_file_get_external_attributes(m_impl->archive, index, 0, &system, &attributes) == 0
        && system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
        out.isSymbolicLink = true;
    return out;
}

std::optional<std::vector<std::uint8_t>> ZipArchive::read(std::size_t index, std::uint64_t maxSize) const
{
    // Grows with the chunks that arrive, not by the claimed size in advance. The sink below never
    // stops the read, so a failure here comes with a text in `why`.
    std::vector<std::uint8_t> bytes;
    std::string why;
    bool ok = readChunks(
        index,
        [&](std::span<const std::uint8_t> chunk) {
            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
            return true;
        },
        maxSize, &why);
    if (!ok) {
        platform::logf("zip: entry %zu %s", index, why.c_str());
        return std::nullopt;
    }
    return bytes;
}

bool ZipArchive::readChunks(std::size_t index, const ChunkSink& sink, std::uint64_t maxSize, std::string* why) const
{
    auto fault = [&](std::string text) {
        if (why)
            *why = std::move(text);
        return false;
    };
    if (why)
        why->clear();
    zip_stat_t st;
    zip_stat_init(&st);
    // An entry of unknown size is refused too, as the counting below needs one.
    if (index >= entryCount() || zip_stat_index(m_impl->archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return fault("is not in the archive");
    if (st.size > maxSize)
        return fault("claims " + std::to_string(st.size) + " bytes, more than allowed");
    zip_file_t* file = zip_fopen_index(m_impl->archive, index, 0);
    if (!file)
        return fault(std::string("cannot be opened: ") + zip_strerror(m_impl->archive));

    // Ten bytes claimed give a buffer of 11; 65536 or more give 65536. `due` never grows, so
    // `want` never outgrows the buffer.
    std::vector<std::uint8_t> buffer(st.size >= kChunkSize ? kChunkSize : std::size_t(st.size) + 1);
    std::uint64_t got = 0;
    bool ok = true;
    while (ok) {
        // One byte more than is still due: reading to the end is where libzip compares the
        // checksum, and a byte beyond the claimed size shows an entry that holds more.
        std::uint64_t due = st.size - got;
        std::size_t want = due >= kChunkSize ? kChunkSize : std::size_t(due) + 1;
        zip_int64_t n = zip_fread(file, buffer.data(), want);
        if (n < 0) {
            ok = fault(std::string("is damaged: ") + zip_file_strerror(file));
            break;
        }
        // Tested before the sink runs, so an excess is not handed on and `got` stays at or below
        // `st.size`, which keeps the subtraction above from wrapping.
        if (std::uint64_t(n) > due) {
            ok = fault("holds more bytes than the " + std::to_string(st.size) + " it claims");
            break;
        }
        if (n == 0) {
            if (got < st.size)
                ok = fault(
                    "holds " + std::to_string(got) + " bytes, not the " + std::to_string(st.size) + " it claims");
            break;
        }
        got += std::uint64_t(n);
        if (!sink(std::span<const std::uint8_t>(buffer.data(), std::size_t(n))))
            ok = false;
    }
    zip_fclose(file);
    return ok;
}

} // namespace platform
