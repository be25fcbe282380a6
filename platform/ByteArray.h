#pragma once

#include "platform/Export.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A growable byte buffer with a read/write position. Numbers are big-endian, texts UTF-8 (kept as
// the bytes they are; nothing is validated or converted).
//
// Writes go at the position, overwrite what is there and grow the buffer as needed; a position
// beyond the end is filled with zeros first. Reads take bytes from the position. A read that needs
// more bytes than remain reads nothing, leaves the position where it was, returns 0 (or an empty
// text) and sets the failure flag, which stays set until `clearFailure`. So a run of reads can be
// checked once at its end.
class VK_API ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(std::vector<std::uint8_t> bytes);
    ByteArray(const std::uint8_t* data, std::size_t size);
    static ByteArray fromString(std::string_view text);

    std::size_t length() const { return m_bytes.size(); }
    // Cuts the buffer or pads it with zeros; the position is moved back to the end if it lies beyond.
    void setLength(std::size_t length);
    std::size_t position() const { return m_position; }
    void setPosition(std::size_t position) { m_position = position; }
    std::size_t bytesAvailable() const { return m_position < m_bytes.size() ? m_bytes.size() - m_position : 0; }
    // Empties the buffer, moves the position to 0 and clears the failure flag.
    void clear();

    bool failed() const { return m_failed; }
    void clearFailure() { m_failed = false; }

    const std::uint8_t* data() const { return m_bytes.data(); }
    std::span<const std::uint8_t> span() const { return m_bytes; }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    // Hands the storage over and leaves this buffer empty.
    std::vector<std::uint8_t> takeBytes();
    std::string toString() const { return std::string(m_bytes.begin(), m_bytes.end()); }

    std::uint8_t operator[](std::size_t index) const { return m_bytes[index]; }

    void writeByte(int value); // the low 8 bits
    void writeBoolean(bool value);
    void writeShort(int value); // the low 16 bits
    void writeInt(std::int32_t value);
    void writeUnsignedInt(std::uint32_t value);
    void writeDouble(double value);
    // A 2-byte length followed by the UTF-8 bytes. A text longer than 65535 bytes is not written
    // (nothing changes) and the answer is false.
    bool writeUTF(std::string_view text);
    void writeUTFBytes(std::string_view text);
    void writeBytes(std::span<const std::uint8_t> bytes);
    // Writes `length` bytes of `source` from `offset` (all the rest when `length` is 0); a range
    // outside `source` is cut to what it holds.
    void writeBytes(const ByteArray& source, std::size_t offset = 0, std::size_t length = 0);

    std::int8_t readByte();
    std::uint8_t readUnsignedByte();
    bool readBoolean();
    std::int16_t readShort();
    std::uint16_t readUnsignedShort();
    std::int32_t readInt();
    std::uint32_t readUnsignedInt();
    double readDouble();
    std::string readUTF();
    std::string readUTFBytes(std::size_t length);
    // Reads `length` bytes (all remaining when 0) into `target` at `offset`, growing it as needed.
    void readBytes(ByteArray& target, std::size_t offset = 0, std::size_t length = 0);
    std::vector<std::uint8_t> readBytes(std::size_t length);

    friend bool operator==(const ByteArray& a, const ByteArray& b) { return a.m_bytes == b.m_bytes; }

private:
    void put(const std::uint8_t* data, std::size_t size);
    // The next `size` bytes, advancing the position; null (and the failure flag) when too few remain.
    const std::uint8_t* take(std::size_t size);
    std::uint64_t readBigEndian(std::size_t size);
    void writeBigEndian(std::uint64_t value, std::size_t size);

    std::vector<std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    bool m_failed = false;
};

} // namespace platform
