#pragma once

#include "platform/ByteArray.h"
#include "platform/Export.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ZipEntry {
    // The name as the archive stores it, unchecked: it may be absolute, hold "..", a drive letter or
    // backslashes. Whoever writes entries to disk checks it.
    std::string name;
    // A folder entry: its name ends in "/" (or "\").
    bool isDirectory = false;
    // The sizes the archive claims; the uncompressed bytes are checked against it when read.
    std::uint64_t size = 0;
    std::uint64_t compressedSize = 0;
};

// Reads a ZIP archive held in memory. `open` takes the bytes over and answers nothing when they are
// not a readable archive; entries are then read one at a time.
class VK_API ZipArchive {
public:
    // Entries claiming more than this are refused rather than unpacked into memory.
    static constexpr std::uint64_t kDefaultMaxEntrySize = 512ull << 20;

    static std::optional<ZipArchive> open(std::vector<std::uint8_t> bytes);
    static std::optional<ZipArchive> open(ByteArray bytes) { return open(bytes.takeBytes()); }

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    std::size_t entryCount() const;
    // The entry's name and sizes; an empty entry for an index out of range.
    ZipEntry entry(std::size_t index) const;
    // The uncompressed bytes of an entry (none for a folder); nothing for an index out of range, an
    // encrypted or damaged entry (a wrong checksum or length included), an unknown compression
    // method, or an entry that claims more than `maxSize`.
    std::optional<std::vector<std::uint8_t>> read(
        std::size_t index, std::uint64_t maxSize = kDefaultMaxEntrySize) const;

private:
    struct Impl;
    explicit ZipArchive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
