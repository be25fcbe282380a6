/*
 * Checks a growable byte buffer that reads and writes at one shared position, comparing its bytes,
 * position, length and failure flag after short runs of calls. Writes put the high byte first and
 * move the position on, so a test that reads back what it wrote must first set the position to 0.
 * A read that asks for more than remains returns zero or an empty value, sets a flag that later
 * good reads leave set, and does not move. The other cases cover overwriting, resizing, the limit
 * on length-prefixed text, and copies within one buffer.
 */
#include "platform/ByteArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using platform::ByteArray;

namespace {

std::vector<std::uint8_t> bytesOf(const ByteArray& b) { return b.bytes(); }

} // namespace

TEST(ByteArray, WritesBigEndian)
{
    struct Case {
        const char* what;
        std::function<void(ByteArray&)> write;
        std::vector<std::uint8_t> expected;
    };
    // -0x12345678 is 0xEDCBA988 in two's complement, hence ED CB A9 88. -2.5 is -1.25 * 2: the
    // sign bit and the biased exponent 1024 give 0xC00, and the fraction .25 gives the 4 after it.
    const Case cases[] = {
        { "byte keeps the low 8 bits", [](ByteArray& b) { b.writeByte(0x1FF); }, { 0xFF } },
        { "negative byte", [](ByteArray& b) { b.writeByte(-2); }, { 0xFE } },
        { "boolean", [](ByteArray& b) { b.writeBoolean(true), b.writeBoolean(false); }, { 1, 0 } },
        { "short", [](ByteArray& b) { b.writeShort(0x1234); }, { 0x12, 0x34 } },
        { "negative short", [](ByteArray& b) { b.writeShort(-1); }, { 0xFF, 0xFF } },
        { "int", [](ByteArray& b) { b.writeInt(-0x12345678); }, { 0xED, 0xCB, 0xA9, 0x88 } },
        { "unsigned int", [](ByteArray& b) { b.writeUnsignedInt(0xDEADBEEF); }, { 0xDE, 0xAD, 0xBE, 0xEF } },
        { "double", [](ByteArray& b) { b.writeDouble(1.0); }, { 0x3F, 0xF0, 0, 0, 0, 0, 0, 0 } },
        { "double -2.5", [](ByteArray& b) { b.writeDouble(-2.5); }, { 0xC0, 0x04, 0, 0, 0, 0, 0, 0 } },
        { "length-prefixed text", [](ByteArray& b) { b.writeUTF("AVAILABLE"); },
            { 0, 9, 'A', 'V', 'A', 'I', 'L', 'A', 'B', 'L', 'E' } },
        { "UTF-8 counts bytes, not letters", [](ByteArray& b) { b.writeUTF("\xC3\xAB"); }, { 0, 2, 0xC3, 0xAB } },
        { "empty text", [](ByteArray& b) { b.writeUTF(""); }, { 0, 0 } },
        { "text bytes without length", [](ByteArray& b) { b.writeUTFBytes("ok"); }, { 'o', 'k' } },
    };
    for (const Case& c : cases) {
        ByteArray b;
        c.write(b);
        EXPECT_EQ(bytesOf(b), c.expected) << c.what;
        // The buffer starts empty, so the position after the write equals the number of bytes
        // written.
        EXPECT_EQ(b.position(), c.expected.size()) << c.what;
    }
}

TEST(ByteArray, ReadsBackWhatWasWritten)
{
    ByteArray b;
    // -100 is stored as 0x9C and 200 as 0xC8; both have the top bit set, so only the choice of
    // signed or unsigned read tells them apart.
    b.writeByte(-100);
    b.writeByte(200);
    b.writeShort(-12345);
    b.writeShort(54321);
    b.writeInt(std::numeric_limits<std::int32_t>::min());
    b.writeUnsignedInt(0xFFFFFFFFu);
    // 200.0 / 3 has no exact binary form, so the exact comparison below holds only if the low bits
    // of the fraction survive too.
    b.writeDouble(200.0 / 3);
    b.writeDouble(-0.0);
    b.writeUTF("Jan se m\xC3\xAA\xC3\xABr");
    b.writeBoolean(true);
    b.setPosition(0);

    EXPECT_EQ(b.readByte(), -100);
    EXPECT_EQ(b.readUnsignedByte(), 200);
    EXPECT_EQ(b.readShort(), -12345);
    EXPECT_EQ(b.readUnsignedShort(), 54321);
    EXPECT_EQ(b.readInt(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(b.readUnsignedInt(), 0xFFFFFFFFu);
    EXPECT_EQ(b.readDouble(), 200.0 / 3);
    double negativeZero = b.readDouble();
    // -0.0 == 0 is true, so the comparison alone would also accept a lost sign; signbit catches
    // that.
    EXPECT_TRUE(negativeZero == 0 && std::signbit(negativeZero));
    EXPECT_EQ(b.readUTF(), "Jan se m\xC3\xAA\xC3\xABr");
    EXPECT_TRUE(b.readBoolean());
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_FALSE(b.failed());
}

TEST(ByteArray, NaNSurvivesTheRoundTrip)
{
    ByteArray b;
    b.writeDouble(std::numeric_limits<double>::quiet_NaN());
    b.setPosition(0);
    // NaN is unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(b.readDouble()));
}

// Every read that needs more than remains fails without moving, whatever was read before.
TEST(ByteArray, ShortReadsFailInPlace)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::function<void(ByteArray&)> read;
    };
    // Each lambda checks the value returned, the loop checks flag and position. In the text case
    // the prefix 0, 9 is readable but only 3 of the 9 bytes follow, so the position must go back
    // to 0, not stay at 2.
    const Case cases[] = {
        { "byte from nothing", {}, [](ByteArray& b) { EXPECT_EQ(b.readByte(), 0); } },
        { "short from one byte", { 0x12 }, [](ByteArray& b) { EXPECT_EQ(b.readShort(), 0); } },
        { "int from three bytes", { 1, 2, 3 }, [](ByteArray& b) { EXPECT_EQ(b.readUnsignedInt(), 0u); } },
        { "double from seven bytes", { 1, 2, 3, 4, 5, 6, 7 }, [](ByteArray& b) { EXPECT_EQ(b.readDouble(), 0); } },
        { "text shorter than its length", { 0, 9, 'A', 'V', 'A' }, [](ByteArray& b) { EXPECT_EQ(b.readUTF(), ""); } },
        { "length cut in half", { 0 }, [](ByteArray& b) { EXPECT_EQ(b.readUTF(), ""); } },
        { "text bytes past the end", { 'a', 'b' }, [](ByteArray& b) { EXPECT_EQ(b.readUTFBytes(3), ""); } },
        { "bytes past the end", { 1, 2 }, [](ByteArray& b) { EXPECT_TRUE(b.readBytes(5).empty()); } },
    };
    for (const Case& c : cases) {
        ByteArray b(c.bytes);
        c.read(b);
        EXPECT_TRUE(b.failed()) << c.what;
        EXPECT_EQ(b.position(), 0u) << c.what;
    }
}

TEST(ByteArray, FailureStaysUntilCleared)
{
    // Three bytes are too few for a four-byte integer, yet they hold a whole text: length 1, then
    // 'x'. The text can be read only because the failed read left the position at 0.
    ByteArray b(std::vector<std::uint8_t> { 0, 1, 'x' });
    EXPECT_EQ(b.readUnsignedInt(), 0u);
    EXPECT_TRUE(b.failed());
    // A good read after a bad one still reads, and the flag still tells of the bad one.
    EXPECT_EQ(b.readUTF(), "x");
    EXPECT_TRUE(b.failed());
    b.clearFailure();
    EXPECT_FALSE(b.failed());
}

TEST(ByteArray, PositionBeyondTheEnd)
{
    ByteArray b;
    b.writeUTFBytes("ab");
    b.setPosition(10);
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_EQ(b.readByte(), 0);
    EXPECT_TRUE(b.failed());
    // Writing there fills the gap with zeros.
    b.writeByte('z');
    // The failed read left the position at 10, so 'z' lands at index 10 and the length becomes 11.
    EXPECT_EQ(b.length(), 11u);
    EXPECT_EQ(b[5], 0);
    EXPECT_EQ(b[10], 'z');
}

TEST(ByteArray, WritesOverwriteInTheMiddle)
{
    ByteArray b = ByteArray::fromString("abcdef");
    b.setPosition(2);
    b.writeUTFBytes("XYZWV");
    // Five bytes from index 2 replace "cdef" and add one more, so the length grows from 6 to 7.
    EXPECT_EQ(b.toString(), "abXYZWV");
    EXPECT_EQ(b.position(), 7u);
}

TEST(ByteArray, LengthAndClear)
{
    ByteArray b = ByteArray::fromString("abcdef");
    b.setPosition(6);
    // Cutting the buffer below the position pulls the position back, here from 6 to 3.
    b.setLength(3);
    EXPECT_EQ(b.toString(), "abc");
    EXPECT_EQ(b.position(), 3u);
    b.setLength(5);
    EXPECT_EQ(b.length(), 5u);
    // Index 4 held 'e' before the cut; growing again must give zero, not the old byte.
    EXPECT_EQ(b[4], 0);

    // Reading past the end sets the flag, so clear() has a length, a position and a failure to
    // reset.
    b.setPosition(10);
    b.readByte();
    b.clear();
    EXPECT_EQ(b.length(), 0u);
    EXPECT_EQ(b.position(), 0u);
    EXPECT_FALSE(b.failed());
}

TEST(ByteArray, OverlongTextIsRefused)
{
    ByteArray b;
    // 65535 is the largest length the two-byte prefix can hold; with the prefix that makes 65537
    // bytes.
    EXPECT_TRUE(b.writeUTF(std::string(65535, 'a')));
    EXPECT_EQ(b.length(), 65537u);
    b.clear();
    EXPECT_FALSE(b.writeUTF(std::string(65536, 'a')));
    // A refused text leaves no prefix behind either.
    EXPECT_EQ(b.length(), 0u);
}

TEST(ByteArray, CopiesBetweenBuffers)
{
    ByteArray source = ByteArray::fromString("0123456789");
    ByteArray target;
    target.writeBytes(source, 2, 3);
    EXPECT_EQ(target.toString(), "234");
    target.writeBytes(source, 8, 100); // cut to what the source holds
    EXPECT_EQ(target.toString(), "23489");
    target.writeBytes(source, 50);
    EXPECT_EQ(target.toString(), "23489");

    source.setPosition(4);
    ByteArray into = ByteArray::fromString("..");
    source.readBytes(into, 1, 3);
    // The 1 is an offset into the target: its first '.' stays, and the target grows from 2 to 4
    // bytes.
    EXPECT_EQ(into.toString(), ".456");
    EXPECT_EQ(source.position(), 7u);
    source.readBytes(into); // the rest, at offset 0
    // "789" replaces the first three bytes; the target is not shortened, so its last '6' stays.
    EXPECT_EQ(into.toString(), "7896");
    EXPECT_FALSE(source.failed());
}

TEST(ByteArray, CopiesFromItself)
{
    ByteArray b = ByteArray::fromString("abc");
    // Appending a buffer to itself makes it grow while its own bytes are the source.
    b.setPosition(3);
    b.writeBytes(b.span());
    EXPECT_EQ(b.toString(), "abcabc");
    b.setPosition(0);
    b.readBytes(b, 4, 3);
    // Bytes 0 to 2 are copied to index 4, which overwrites "bc" and adds one byte.
    EXPECT_EQ(b.toString(), "abcaabc");
}
