#pragma once

#include "platform/ByteArray.h"
#include "platform/Export.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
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
    // Stored as a symbolic link (a Unix file mode of S_IFLNK): its bytes are the link's target.
    bool isSymbolicLink = false;
};

class Sha256;

// Reads a ZIP archive held in memory or stored in a file. `open` takes the bytes over, `openFile`
// reads the file as entries are asked for; both answer nothing when the bytes are not a readable
// archive. Entries are then read one at a time.
class VK_API ZipArchive {
public:
    // Entries claiming more than this are refused rather than unpacked into memory.
    static constexpr std::uint64_t kDefaultMaxEntrySize = 512ull << 20;

    static std::optional<ZipArchive> open(std::vector<std::uint8_t> bytes);
    static std::optional<ZipArchive> open(ByteArray bytes) { return open(bytes.takeBytes()); }
    // Opens the file once and reads the archive from that open file, so memory holds one chunk
    // at a time rather than the whole archive. When `wholeFile` is given, every byte of the file
    // is first fed to it (a missing or unreadable file feeds nothing), whether or not it then
    // reads as an archive: the digest is of the very bytes the entries will be read from, even
    // if the path is given another file meanwhile.
    static std::optional<ZipArchive> openFile(const std::string& path, Sha256* wholeFile = nullptr);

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

    // Takes the uncompressed bytes of an entry a chunk at a time; false stops the read.
    using ChunkSink = std::function<bool(std::span<const std::uint8_t> chunk)>;
    static constexpr std::size_t kChunkSize = 64 << 10;
    // Hands an entry's uncompressed bytes to `sink` in chunks of at most kChunkSize, counting
    // them against the size the entry claims, so that an entry that lies about its size costs no
    // more memory than one chunk. True when the entry held exactly what it claims and passed its
    // checksum; false for the cases `read` refuses, for an entry that holds more or fewer bytes
    // than it claims, and when `sink` stops it. `why` then says what was wrong (empty when the sink
    // stopped it). Bytes already handed over before a fault was found are not taken back.
    bool readChunks(std::size_t index, const ChunkSink& sink, std::uint64_t maxSize = kDefaultMaxEntrySize,
        std::string* why = nullptr) const;

private:
    struct Impl;
    explicit ZipArchive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
