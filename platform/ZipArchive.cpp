#include "platform/ZipArchive.h"

#include "platform/Log.h"

#include <cstdio>

#include <zip.h>

namespace platform {

struct ZipArchive::Impl {
    // libzip reads straight from this buffer, so it lives exactly as long as the archive handle.
    std::vector<std::uint8_t> bytes;
    zip_t* archive = nullptr;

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
    if (!impl->archive) {
        platform::logf("zip: not a valid archive: %s", zip_error_strerror(&error));
        zip_source_free(source);
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_error_fini(&error);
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
    if ((st.valid & ZIP_STAT_NAME) && st.name)
        out.name = st.name;
    if (st.valid & ZIP_STAT_SIZE)
        out.size = st.size;
    if (st.valid & ZIP_STAT_COMP_SIZE)
        out.compressedSize = st.comp_size;
    out.isDirectory = !out.name.empty() && (out.name.back() == '/' || out.name.back() == '\\');
    return out;
}

std::optional<std::vector<std::uint8_t>> ZipArchive::read(std::size_t index, std::uint64_t maxSize) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (index >= entryCount() || zip_stat_index(m_impl->archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    if (st.size > maxSize) {
        platform::logf(
            "zip: entry %zu claims %llu bytes, more than allowed", index, static_cast<unsigned long long>(st.size));
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(m_impl->archive, index, 0);
    if (!file) {
        platform::logf("zip: cannot open entry %zu: %s", index, zip_strerror(m_impl->archive));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.size));
    std::size_t got = 0;
    bool ok = true;
    while (got < bytes.size()) {
        zip_int64_t n = zip_fread(file, bytes.data() + got, bytes.size() - got);
        if (n <= 0) {
            ok = false;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    // One more read must find the end: that is where libzip compares the checksum, and it shows an
    // entry that holds more than it claims.
    if (ok) {
        std::uint8_t extra;
        ok = zip_fread(file, &extra, 1) == 0;
    }
    if (!ok)
        platform::logf("zip: entry %zu is damaged: %s", index, zip_file_strerror(file));
    zip_fclose(file);
    if (!ok)
        return std::nullopt;
    return bytes;
}

} // namespace platform
