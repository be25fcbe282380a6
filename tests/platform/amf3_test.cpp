/*
 * Checks the AMF3 writer and decoder against exact bytes and against each other. The writer tests
 * append values to a byte vector and compare it with hand-made bytes or decode it again. The
 * decoder tests pass bytes and a start offset to amf3Decode, which fills an Amf3Document and
 * returns an error code and the offset where it stopped. Strings, objects and traits can be back
 * references into tables built up in reading order, so the order of the values in the test data
 * matters.
 */
#include "platform/Amf3.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

using namespace platform;

namespace {

using Bytes = std::vector<std::uint8_t>;

// An inline UTF-8-vr string: its length flag and bytes.
Bytes str(std::string_view text)
{
    Bytes out;
    // A new writer per call starts with empty tables, so the string comes out inline even if an
    // earlier call wrote the same text. "hello" gives 0x0B (5 × 2 + 1) and five bytes; "" gives
    // 0x01 alone.
    Amf3Writer writer(out);
    writer.writeString(text);
    out.erase(out.begin()); // Drop the string marker; keep the length and the bytes.
    return out;
}

// Joins the pieces in the order given, so that str() results can stand between literal bytes in
// one expected message.
Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

}

TEST(Amf3Integer, EncodesTheTwentyNineBitFormAndFallsBackToDouble)
{
    struct Case {
        std::int32_t value;
        Bytes bytes;
    };
    // The values sit on both sides of each change of length. The first three bytes carry 7 bits
    // each under a continuation bit, a fourth carries 8: 128 is 0x81 0x00, while 0x200000 needs
    // the four-byte form 0x80 0xC0 0x80 0x00. Negative numbers are 29-bit two's complement, so -1
    // sets every bit. One step beyond either limit the marker changes to 0x05 and an eight-byte
    // big-endian double follows.
    const Case cases[] = {
        { 0, { 0x04, 0x00 } },
        { 1, { 0x04, 0x01 } },
        { 127, { 0x04, 0x7F } },
        { 128, { 0x04, 0x81, 0x00 } },
        { 16383, { 0x04, 0xFF, 0x7F } },
        { 16384, { 0x04, 0x81, 0x80, 0x00 } },
        { 0x1FFFFF, { 0x04, 0xFF, 0xFF, 0x7F } },
        { 0x200000, { 0x04, 0x80, 0xC0, 0x80, 0x00 } },
        { kAmf3IntegerMax, { 0x04, 0xBF, 0xFF, 0xFF, 0xFF } },
        { -1, { 0x04, 0xFF, 0xFF, 0xFF, 0xFF } },
        { kAmf3IntegerMin, { 0x04, 0xC0, 0x80, 0x80, 0x00 } },
        { kAmf3IntegerMax + 1, { 0x05, 0x41, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 } },
        { kAmf3IntegerMin - 1, { 0x05, 0xC1, 0xB0, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00 } },
        { std::numeric_limits<std::int32_t>::min(), { 0x05, 0xC1, 0xE0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Bytes out;
        Amf3Writer(out).writeInteger(c.value);
        EXPECT_EQ(out, c.bytes);

        Amf3Document doc;
        auto result = amf3Decode(out, 0, doc);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.end, out.size());
        // Values outside the 29-bit range come back under the double marker, so the check goes
        // through isNumber and toNumber, which must hold for both forms.
        EXPECT_TRUE(doc.root.isNumber());
        EXPECT_EQ(doc.root.toNumber(), c.value);
    }
}

TEST(Amf3Double, RoundTripsEveryKindOfNumber)
{
    const double values[]
        = { 0.0, -0.0, 1.5, -1e300, 4.9e-324, std::numeric_limits<double>::infinity(), 1700000000123.0 };
    for (double value : values) {
        Bytes out;
        Amf3Writer(out).writeDouble(value);
        // One marker byte and the eight bytes of the double, whatever the value.
        ASSERT_EQ(out.size(), 9u);
        Amf3Document doc;
        ASSERT_TRUE(amf3Decode(out, 0, doc).ok());
        EXPECT_EQ(doc.root.marker, Amf3Marker::Double);
        // -0.0 == 0.0 is true, so comparing the values alone would not notice a lost sign.
        EXPECT_EQ(std::signbit(doc.root.number), std::signbit(value));
        EXPECT_EQ(doc.root.number, value);
    }
    // NaN is unequal even to itself, so it cannot go through the EXPECT_EQ in the loop and is
    // tested apart.
    Bytes out;
    Amf3Writer(out).writeDouble(std::nan(""));
    Amf3Document doc;
    ASSERT_TRUE(amf3Decode(out, 0, doc).ok());
    EXPECT_TRUE(std::isnan(doc.root.number));
}

TEST(Amf3Writer, ReferencesRepeatedStringsAndTraitsButNeverTheEmptyString)
{
    Bytes out;
    // One writer makes the whole vector, so its string and traits tables last from the first
    // object to the third.
    Amf3Writer writer(out);
    const Amf3TraitsInfo traits { "", { "a" }, false };
    writer.beginObjectVector(3, "");
    writer.beginObject(traits);
    // Writing the traits has already put the member name "a" in the string table at index 0, so
    // this value becomes the reference 0x06 0x00.
    writer.writeString("a");
    writer.beginObject(traits);
    // The empty string is written inline as 0x01 each time and takes no index; counting it would
    // shift the references after it.
    writer.writeString("");
    writer.beginObject(traits);
    writer.writeIntVector(std::vector<std::int32_t> { 1, -1 });
    // clang-format off
    const Bytes expected = {
        0x10, 0x07, 0x00, 0x01,                   // object vector of 3, not fixed, type name ""
        0x0A, 0x13, 0x01, 0x03, 'a', 0x06, 0x00,  // inline traits (1 sealed), class "", "a"; value: string ref 0
        0x0A, 0x01, 0x06, 0x01,                   // traits ref 0; value: ""
        0x0A, 0x01, 0x0D, 0x05, 0x00,             // traits ref 0; value: int vector of 2, not fixed
        0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF,
    };
    // clang-format on
    EXPECT_EQ(out, expected);
}

TEST(Amf3Writer, EveryWriterStartsWithEmptyTables)
{
    // Tables shared between writers would turn the second string into the reference 0x06 0x00.
    // Both must instead hold the length 0x07 (3 × 2 + 1) and the letters.
    Bytes first, second;
    Amf3Writer(first).writeString("abc");
    Amf3Writer(second).writeString("abc");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, (Bytes { 0x06, 0x07, 'a', 'b', 'c' }));
}

TEST(Amf3Decoder, ReadsEveryTypeWithReferences)
{
    // A dynamic anonymous object holding one value of every type, as another writer could make it.
    // clang-format off
    const Bytes bytes = cat({
        { 0x0A, 0x1B }, str(""), str("s"),  // traits: dynamic, 1 sealed member "s"
        { 0x06 }, str("hello"),             // s = "hello"
        str("u"), { 0x00 },
        str("n"), { 0x01 },
        str("f"), { 0x02 },
        str("t"), { 0x03 },
        str("i"), { 0x04, 0xFF, 0xFF, 0xFF, 0xFE },                                // -2
        str("d"), { 0x05, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0 },                          // 1.5
        str("sr"), { 0x06, 0x02 },                                                 // string ref 1 = "hello"
        str("xd"), { 0x07, 0x05, '<', 'a' },                                       // XML document
        str("dt"), { 0x08, 0x01, 0x42, 0x78, 0xBC, 0xFE, 0x56, 0x80, 0x00, 0x00 }, // date
        str("ar"), { 0x09, 0x05 }, str("k"), { 0x04, 0x07 }, str(""), { 0x04, 0x01, 0x06, 0x02 },
        str("x"), { 0x0B, 0x03, 'y' },
        str("ba"), { 0x0C, 0x05, 0xDE, 0xAD },
        str("vi"), { 0x0D, 0x03, 0x01, 0x80, 0x00, 0x00, 0x00 },
        str("vu"), { 0x0E, 0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFF },
        str("vd"), { 0x0F, 0x03, 0x00, 0x40, 0x00, 0, 0, 0, 0, 0, 0 },
        str("vo"), { 0x10, 0x03, 0x00 }, str("com.x.T"), { 0x01 },
        str("di"), { 0x11, 0x03, 0x00, 0x04, 0x01, 0x06, 0x02 },
        str("self"), { 0x0A, 0x00 },  // object ref 0: the object itself
        str("aref"), { 0x09, 0x06 },  // object ref 3: the array above (after the root, XML and date)
        str(""),
    });
    // clang-format on
    Amf3Document doc;
    // String indices count member names as well as values but skip "": "s" is 0 and "hello" is 1,
    // so the reference byte 0x02 (1 × 2) means "hello". Objects have a table of their own: root 0,
    // XML 1, date 2, array 3, which makes the array's reference byte 0x06.
    auto result = amf3Decode(bytes, 0, doc);
    ASSERT_TRUE(result.ok()) << amf3ErrorText(result.error) << " at " << result.end;
    EXPECT_EQ(result.end, bytes.size());

    const Amf3Complex* root = doc.object(doc.root);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(doc.traits[root->traits].dynamic);
    // A missing member is reported by name, and a default value is returned because EXPECT_NE does
    // not stop the test.
    auto get = [&](std::string_view name) {
        const Amf3Value* value = doc.member(*root, name);
        EXPECT_NE(value, nullptr) << name;
        return value ? *value : Amf3Value {};
    };
    EXPECT_EQ(get("s").text, "hello");
    EXPECT_EQ(get("u").marker, Amf3Marker::Undefined);
    EXPECT_EQ(get("n").marker, Amf3Marker::Null);
    EXPECT_EQ(get("f").marker, Amf3Marker::False);
    EXPECT_EQ(get("t").marker, Amf3Marker::True);
    EXPECT_EQ(get("i").integer, -2);
    EXPECT_EQ(get("d").number, 1.5);
    EXPECT_EQ(get("sr").text, "hello");
    EXPECT_EQ(doc.complex(get("xd"))->bytes, "<a");
    // The expected date is built from the same eight bytes as the input, so the comparison is
    // exact without a rounded decimal literal.
    EXPECT_EQ(doc.complex(get("dt"))->date, std::bit_cast<double>(std::uint64_t { 0x4278BCFE56800000 }));
    const Amf3Complex* array = doc.complex(get("ar"));
    ASSERT_NE(array, nullptr);
    // The named part of the array goes to members and the dense part to items, so "k" does not
    // count among the two items.
    ASSERT_EQ(array->members.size(), 1u);
    EXPECT_EQ(array->members[0].name, "k");
    ASSERT_EQ(array->items.size(), 2u);
    EXPECT_EQ(array->items[1].text, "hello");
    EXPECT_EQ(doc.complex(get("x"))->bytes, "y");
    EXPECT_EQ(doc.complex(get("ba"))->bytes, "\xDE\xAD");
    // The same kind of four bytes is read as signed here and as unsigned for "vu" below. A double
    // holds every 32-bit integer exactly, so one numbers field serves both.
    EXPECT_EQ(doc.complex(get("vi"))->numbers, (std::vector<double> { -2147483648.0 }));
    EXPECT_TRUE(doc.complex(get("vi"))->fixed);
    EXPECT_EQ(doc.complex(get("vu"))->numbers, (std::vector<double> { 4294967295.0 }));
    EXPECT_EQ(doc.complex(get("vd"))->numbers, (std::vector<double> { 2.0 }));
    EXPECT_EQ(doc.complex(get("vo"))->typeName, "com.x.T");
    EXPECT_EQ(doc.complex(get("vo"))->items.size(), 1u);
    // One dictionary entry makes two items, its key and its value.
    EXPECT_EQ(doc.complex(get("di"))->items.size(), 2u);
    // An object that contains itself is held as an equal ref, not as a copy, which would never
    // end.
    EXPECT_EQ(get("self").ref, doc.root.ref);
    EXPECT_EQ(get("aref").marker, Amf3Marker::Array);
    // The same address shows that the reference leads to the array already decoded and not to a
    // second one.
    EXPECT_EQ(doc.complex(get("aref")), array);
}

TEST(Amf3Decoder, RefusesBadInputWithAReason)
{
    // Builds kAmf3MaxDepth + 2 nested arrays with a null inside. Each level is complete (0x03 is
    // one dense item, 0x01 the empty name that ends the named part), so depth is the only reason
    // to refuse it.
    Bytes deep;
    for (int i = 0; i <= kAmf3MaxDepth + 1; ++i)
        deep.insert(deep.end(), { 0x09, 0x03, 0x01 }); // an array whose one dense item follows
    deep.push_back(0x01);

    struct Case {
        const char* name;
        Bytes bytes;
        Amf3Error error;
    };
    // Each entry has one reason to fail. The string header 0x09 promises 4 bytes where 1 follows;
    // the double vector's 0x05 promises two numbers, 16 bytes, where 8 follow; the dictionary's
    // two entries need four values and get three. The traits header 0x05 asks for index 1 while
    // the table is still empty. Very large counts must end as Truncated too.
    const Case cases[] = {
        { "nothing", {}, Amf3Error::Truncated },
        { "unknown marker", { 0x12 }, Amf3Error::UnknownMarker },
        { "integer cut short", { 0x04, 0xFF, 0xFF }, Amf3Error::Truncated },
        { "double cut short", { 0x05, 0x00, 0x00 }, Amf3Error::Truncated },
        { "string past the end", { 0x06, 0x09, 'a' }, Amf3Error::Truncated },
        { "string longer than anything", { 0x06, 0xFF, 0xFF, 0xFF, 0xFF }, Amf3Error::Truncated },
        { "unknown string reference", { 0x06, 0x02 }, Amf3Error::BadReference },
        { "unknown object reference", { 0x0A, 0x00 }, Amf3Error::BadReference },
        { "unknown traits reference", { 0x0A, 0x05 }, Amf3Error::BadReference },
        { "externalizable", cat({ { 0x0A, 0x07 }, str("flex.X") }), Amf3Error::Externalizable },
        { "sealed count beyond the bytes", { 0x0A, 0xFF, 0xFF, 0xFF, 0xF3, 0x01 }, Amf3Error::Truncated },
        { "dense count beyond the bytes", { 0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01 }, Amf3Error::Truncated },
        { "int vector beyond the bytes", { 0x0D, 0xFF, 0xFF, 0xFF, 0xFF, 0x00 }, Amf3Error::Truncated },
        { "double vector beyond the bytes", { 0x0F, 0x05, 0x00, 0, 0, 0, 0, 0, 0, 0, 0 }, Amf3Error::Truncated },
        { "dictionary beyond the bytes", { 0x11, 0x05, 0x00, 0x01, 0x01, 0x01 }, Amf3Error::Truncated },
        { "dynamic object without its end", { 0x0A, 0x0B, 0x01, 0x03, 'a', 0x01 }, Amf3Error::Truncated },
        { "nested too deeply", deep, Amf3Error::TooDeep },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Amf3Document doc;
        auto result = amf3Decode(c.bytes, 0, doc);
        EXPECT_EQ(result.error, c.error);
        // The stopping offset must stay within the input on failure as well.
        EXPECT_LE(result.end, c.bytes.size());
    }
}

TEST(Amf3Decoder, AnswersForEveryCutAndEveryDamagedByte)
{
    Bytes value;
    Amf3Writer writer(value);
    // Sealed values carry no names in the bytes, so the writes below must follow the order name,
    // list, n. Dynamic members come after them, each with its name, until endDynamicMembers.
    writer.beginObject({ "", { "name", "list", "n" }, true });
    writer.writeString("ANNA");
    writer.beginObjectVector(2, "");
    for (int i = 0; i < 2; ++i) {
        writer.beginObject({ "", { "level", "levelcount" }, false });
        writer.writeInteger(i);
        writer.writeIntVector(std::vector<std::int32_t> { 1, 2, 3 });
    }
    writer.writeDouble(12.5);
    writer.writeMemberName("extra");
    // "name" is already in the string table as a member name, so the value is a reference and the
    // cuts and damage below reach that path too.
    writer.writeString("name");
    writer.endDynamicMembers();

    Amf3Document doc;
    ASSERT_TRUE(amf3Decode(value, 0, doc).ok());
    // The last byte belongs to the value, so every shorter prefix, the empty one included, must be
    // Truncated and not pass as complete.
    for (std::size_t cut = 0; cut < value.size(); ++cut) {
        Bytes prefix(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(amf3Decode(prefix, 0, doc).error, Amf3Error::Truncated) << "cut at " << cut;
    }
    // Any byte set to any value gives an answer; the sanitizer build checks that nothing is read
    // outside the bytes.
    std::mt19937 random(7);
    for (std::size_t at = 0; at < value.size(); ++at) {
        for (int round = 0; round < 16; ++round) {
            Bytes damaged = value;
            // The fixed seed repeats the same damage on every run. A changed byte may still
            // decode, for instance another letter in "ANNA", so only the end offset is checked and
            // not the error.
            damaged[at] = static_cast<std::uint8_t>(random());
            auto result = amf3Decode(damaged, 0, doc);
            EXPECT_LE(result.end, damaged.size());
        }
    }
}

TEST(Amf3Decoder, DecodesFromAnOffsetAndReportsWhereTheValueEnds)
{
    // Three values in a row: an integer in bytes 0 to 1, "abc" in bytes 2 to 6 and a null in byte
    // 7.
    const Bytes bytes = { 0x04, 0x05, 0x06, 0x07, 'a', 'b', 'c', 0x01 };
    Amf3Document doc;
    auto first = amf3Decode(bytes, 0, doc);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.end, 2u);
    auto second = amf3Decode(bytes, first.end, doc);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(doc.root.text, "abc");
    // The end counts from the start of the buffer, not from the offset passed in: 7, although the
    // string takes 5 bytes. It can therefore be passed on as the next offset.
    EXPECT_EQ(second.end, 7u);
    EXPECT_EQ(amf3Decode(bytes, 7, doc).end, 8u);
    // An offset at the end or far beyond it has no marker to read and counts as cut short.
    EXPECT_EQ(amf3Decode(bytes, 8, doc).error, Amf3Error::Truncated);
    EXPECT_EQ(amf3Decode(bytes, 100, doc).error, Amf3Error::Truncated);
}
