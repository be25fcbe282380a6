/*
 * Moves numbers, texts and raw bytes in and out of one vector through a single shared position.
 * The typed writers turn their value into bytes, most significant first, and hand them to put,
 * which grows the storage; the readers get theirs from take, which checks how much remains and
 * raises the failure flag. Code that writes and then reads back the same buffer must set the
 * position back in between.
 */
#include "platform/ByteArray.h"

#include <bit>
#include <cstring>

namespace platform {

ByteArray::ByteArray(std::vector<std::uint8_t> bytes)
    : m_bytes(std::move(bytes))
{
}

ByteArray::ByteArray(const std::uint8_t* data, std::size_t size)
    : m_bytes(data, data + size)
{
}

ByteArray ByteArray::fromString(std::string_view text)
{
    return ByteArray(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void ByteArray::setLength(std::size_t length)
{
    m_bytes.resize(length);
    if (m_position > length)
        m_position = length;
}

void ByteArray::clear()
{
    m_bytes.clear();
    // Clearing a vector keeps its capacity; this asks for the memory to be given back too.
    m_bytes.shrink_to_fit();
    m_position = 0;
    m_failed = false;
}

std::vector<std::uint8_t> ByteArray::takeBytes()
{
    std::vector<std::uint8_t> out = std::move(m_bytes);
    // A moved-from vector has no promised content, so it is emptied explicitly. Unlike clear, this
    // leaves the failure flag as it was.
    m_bytes.clear();
    m_position = 0;
    return out;
}

// Overwrites from the position and extends the buffer only by what sticks out past its end. With 4
// bytes held and the position at 6, writing 2 resizes to 8: bytes 4 and 5 become zero and the new
// ones follow. An empty write returns early, so it pads nothing even when the position lies beyond
// the end.
void ByteArray::put(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    if (m_position + size > m_bytes.size()) {
        // Growing may move the storage, and `data` may point into it: copy such bytes first.
        bool inside = data >= m_bytes.data() && data < m_bytes.data() + m_bytes.size();
        if (inside) {
            std::vector<std::uint8_t> copy(data, data + size);
            m_bytes.resize(m_position + size);
            std::memcpy(m_bytes.data() + m_position, copy.data(), size);
            m_position += size;
            return;
        }
        m_bytes.resize(m_position + size);
    }
    // Source and destination may overlap within the buffer, which memmove allows and memcpy does
    // not.
    std::memmove(m_bytes.data() + m_position, data, size);
    m_position += size;
}

// The pointer looks straight into the storage, so it must be used before anything resizes the
// buffer.
const std::uint8_t* ByteArray::take(std::size_t size)
{
    if (size > bytesAvailable()) {
        m_failed = true;
        return nullptr;
    }
    const std::uint8_t* p = m_bytes.data() + m_position;
    m_position += size;
    return p;
}

// Each byte pushes the earlier ones up by 8 bits: 0x01, 0x02 give 0x0102, or 258. A failed take
// also yields 0, so only the flag tells it from a stored zero.
std::uint64_t ByteArray::readBigEndian(std::size_t size)
{
    const std::uint8_t* p = take(size);
    if (!p)
        return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = (value << 8) | p[i];
    return value;
}

// `size` may be at most 8, the length of the local buffer. For 0x1234 in 2 bytes the shifts are 8
// and 0, storing 0x12 and then 0x34.
void ByteArray::writeBigEndian(std::uint64_t value, std::size_t size)
{
    std::uint8_t buf[8];
    for (std::size_t i = 0; i < size; ++i)
        buf[i] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
    put(buf, size);
}

// A value of -1 is stored as 0xFF, which readByte gives back as -1 and readUnsignedByte as 255.
void ByteArray::writeByte(int value) { writeBigEndian(static_cast<std::uint8_t>(value), 1); }
void ByteArray::writeBoolean(bool value) { writeBigEndian(value ? 1 : 0, 1); }
void ByteArray::writeShort(int value) { writeBigEndian(static_cast<std::uint16_t>(value), 2); }
void ByteArray::writeInt(std::int32_t value) { writeBigEndian(static_cast<std::uint32_t>(value), 4); }
void ByteArray::writeUnsignedInt(std::uint32_t value) { writeBigEndian(value, 4); }
void ByteArray::writeDouble(double value) { writeBigEndian(std::bit_cast<std::uint64_t>(value), 8); }

bool ByteArray::writeUTF(std::string_view text)
{
    // Tested before the prefix goes out, since a refusal must leave the buffer untouched.
    if (text.size() > 0xFFFF)
        return false;
    writeBigEndian(text.size(), 2);
    writeUTFBytes(text);
    return true;
}

void ByteArray::writeUTFBytes(std::string_view text)
{
    put(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void ByteArray::writeBytes(std::span<const std::uint8_t> bytes) { put(bytes.data(), bytes.size()); }

void ByteArray::writeBytes(const ByteArray& source, std::size_t offset, std::size_t length)
{
    if (offset >= source.length())
        return;
    // With 10 bytes in the source and an offset of 7, 3 are left, so a length of 5 or of 0 becomes
    // 3.
    std::size_t available = source.length() - offset;
    if (length == 0 || length > available)
        length = available;
    writeBytes(std::span<const std::uint8_t>(source.m_bytes.data() + offset, length));
}

std::int8_t ByteArray::readByte() { return static_cast<std::int8_t>(readBigEndian(1)); }
std::uint8_t ByteArray::readUnsignedByte() { return static_cast<std::uint8_t>(readBigEndian(1)); }
bool ByteArray::readBoolean() { return readBigEndian(1) != 0; }
std::int16_t ByteArray::readShort() { return static_cast<std::int16_t>(readBigEndian(2)); }
std::uint16_t ByteArray::readUnsignedShort() { return static_cast<std::uint16_t>(readBigEndian(2)); }
std::int32_t ByteArray::readInt() { return static_cast<std::int32_t>(readBigEndian(4)); }
std::uint32_t ByteArray::readUnsignedInt() { return static_cast<std::uint32_t>(readBigEndian(4)); }

double ByteArray::readDouble()
{
    if (bytesAvailable() < 8) {
        m_failed = true;
        return 0;
    }
    return std::bit_cast<double>(readBigEndian(8));
}

std::string ByteArray::readUTF()
{
    // The length and the text are taken together: a text cut short leaves the position before its
    // length, as if nothing had been read.
    if (bytesAvailable() < 2) {
        m_failed = true;
        return {};
    }
    std::size_t start = m_position;
    std::size_t size = readUnsignedShort();
    if (size > bytesAvailable()) {
        m_position = start;
        m_failed = true;
        return {};
    }
    return readUTFBytes(size);
}

std::string ByteArray::readUTFBytes(std::size_t length)
{
    const std::uint8_t* p = take(length);
    if (!p)
        return {};
    return std::string(reinterpret_cast<const char*>(p), length);
}

// Only this buffer's position advances; the target's is neither used nor moved. With nothing left
// to read, a length of 0 returns without a failure.
void ByteArray::readBytes(ByteArray& target, std::size_t offset, std::size_t length)
{
    if (length == 0)
        length = bytesAvailable();
    const std::uint8_t* p = take(length);
    if (!p || length == 0)
        return;
    // Reading into this very buffer may move its storage: copy the bytes out first.
    std::vector<std::uint8_t> copy;
    if (&target == this) {
        copy.assign(p, p + length);
        p = copy.data();
    }
    // The target only grows here: a longer one keeps its tail, and a gap before `offset` is filled
    // with zeros.
    if (target.m_bytes.size() < offset + length)
        target.m_bytes.resize(offset + length);
    std::memmove(target.m_bytes.data() + offset, p, length);
}

std::vector<std::uint8_t> ByteArray::readBytes(std::size_t length)
{
    const std::uint8_t* p = take(length);
    if (!p)
        return {};
    return std::vector<std::uint8_t>(p, p + length);
}

} // namespace platform
