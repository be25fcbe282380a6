#include "StoreTestSupport.h"

#include "vk/StudentDatabaseText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vk;
using namespace vk::test;

namespace {

// Hand-built bytes: hex pairs, and short inline strings (length flag and UTF-8 bytes).
Bytes H(std::string_view hex)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return out;
}

Bytes S(std::string_view text)
{
    Bytes out;
    out.reserve(text.size() + 1);
    out.push_back(static_cast<std::uint8_t>((text.size() << 1) | 1));
    for (char c : text)
        out.push_back(static_cast<std::uint8_t>(c));
    return out;
}

// A mark record as another writer may make it: a class name, members in another order, some of
// them dynamic, whole numbers as doubles and a whole score as an integer, members we do not know,
// and a string reference.
// clang-format off
const Bytes kForeignMark = concat({
    H("0A 4B"), S("org.other.Mark"), S("sectionid"), S("score"), S("note"), S("id"),
    H("04 07"),                             // sectionid = 7
    H("04 64"),                             // score = 100, as an integer
    H("06"), S("hi"),                       // note: not ours
    H("05 4008000000000000"),               // id = 3.0
    S("level"), H("05 4000000000000000"),   // level = 2.0
    S("timestamp"), H("05 4278BCFE56800000"),
    S("num"), H("04 04"),
    S("denom"), H("04 05"),
    S("param3"), H("05 4093480000000000"),  // 1234.0
    S("colour"), H("06 0A"),                // a reference to "hi"
    H("01"),
});
// clang-format on

// A learner record of another writer: all members dynamic and out of order, the sections as an
// array, one levelcount as an array of numbers and one as a vector of doubles, no wpm, and a
// member we do not know.
// clang-format off
const Bytes kForeignStudent = concat({
    H("0A 0B 01"),
    S("sections"), H("09 05 01"),
    H("0A 23 01"), S("level"), S("levelcount"), H("04 02"),
    H("09 07 01 05 3FF0000000000000 04 02 04 03"),
    H("0A 05 05 4008000000000000 0F 05 00 4000000000000000 4008000000000000"),  // traits ref 1
    S("name"), H("06"), S("ANNA"),
    S("id"), H("04 0C"),
    S("age"), H("04 06"),
    S("lastlevel"), H("05 4000000000000000"),
    H("01"),
});
// clang-format on

}

TEST(RecordsCodec, WritesMarkRecordsWithSealedMembersInOrder)
{
    ProfileRec mark;
    mark.id = 3;
    mark.timestamp = 1700000000000.0;
    mark.score = 62.5;
    mark.level = 2;
    mark.num = 5;
    mark.denom = 8;
    mark.param3 = 41230;
    mark.sectionid = 7;
    // clang-format off
    const Bytes expected = concat({
        H("0A 8103 01"), S("id"), S("timestamp"), S("score"), S("level"), S("num"), S("denom"), S("param3"),
        S("sectionid"),
        H("04 03 05 4278BCFE56800000 05 404F400000000000 04 02 04 05 04 08 04 82C20E 04 07"),
    });
    // clang-format on
    EXPECT_EQ(encoded(mark), expected);
}

TEST(RecordsCodec, WritesLearnerRecordsWithSectionsReferringToTheFirstTraits)
{
    StudentRec learner;
    learner.id = 1;
    learner.name = "ANNA";
    learner.wpm = 100;
    learner.sections.assign(2, SectionRec { 0, { 0, 0, 0 } });
    // clang-format off
    const Bytes expected = concat({
        H("0A 53 01"), S("id"), S("name"), S("lastlevel"), S("wpm"), S("sections"),
        H("04 01 06"), S("ANNA"), H("04 00 04 64"),
        H("10 05 00 01"),
        H("0A 23 01"), S("level"), S("levelcount"), H("04 00 0D 07 00 000000000000000000000000"),
        H("0A 05 04 00 0D 07 00 000000000000000000000000"),  // traits ref 1: the first section's
    });
    // clang-format on
    EXPECT_EQ(encoded(learner), expected);
}

TEST(RecordsCodec, ReadsRecordsOfAnotherWriter)
{
    // A record of ours behind each foreign one shows that every record starts with fresh tables.
    ProfileRec ours;
    ours.id = 4;
    ours.score = 0;
    ours.timestamp = 5;
    auto marks = decodeProfiles(concat({ kForeignMark, encoded(ours) }));
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].id, 3);
    EXPECT_EQ(marks[0].timestamp, 1700000000000.0);
    EXPECT_EQ(marks[0].score, 100.0);
    EXPECT_EQ(marks[0].level, 2);
    EXPECT_EQ(marks[0].num, 4);
    EXPECT_EQ(marks[0].denom, 5);
    EXPECT_EQ(marks[0].param3, 1234);
    EXPECT_EQ(marks[0].sectionid, 7);
    EXPECT_EQ(marks[1].id, 4);

    StudentRec second;
    second.id = 13;
    second.name = "BEN";
    auto learners = decodeStudents(concat({ kForeignStudent, encoded(second) }));
    ASSERT_EQ(learners.size(), 2u);
    const StudentRec& anna = learners[0];
    EXPECT_EQ(anna.id, 12);
    EXPECT_EQ(anna.name, "ANNA");
    EXPECT_EQ(anna.lastlevel, 2);
    EXPECT_EQ(anna.wpm, 0);
    ASSERT_EQ(anna.sections.size(), 2u);
    EXPECT_EQ(anna.sections[0].level, 2);
    EXPECT_EQ(anna.sections[0].levelcount, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(anna.sections[1].level, 3);
    EXPECT_EQ(anna.sections[1].levelcount, (std::vector<int> { 2, 3 }));
    EXPECT_EQ(learners[1].name, "BEN");
}

TEST(RecordsCodec, MissingMembersKeepTheValuesOfANewRecord)
{
    auto marks = decodeProfiles(concat({ H("0A 0B 01"), S("id"), H("04 09 01") }));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].id, 9);
    EXPECT_TRUE(std::isnan(marks[0].score));
    EXPECT_TRUE(std::isnan(marks[0].timestamp));
    EXPECT_EQ(marks[0].level, 0);
}

TEST(RecordsCodec, RoundTripsValuesOutsideTheIntegerRange)
{
    ProfileRec mark;
    mark.id = std::numeric_limits<int>::max();
    mark.param3 = std::numeric_limits<int>::min();
    mark.num = -(1 << 28);
    mark.denom = 1 << 28;
    mark.score = 33.333333333333336;
    mark.timestamp = -1.5;
    auto back = decodeProfiles(encoded(mark));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].id, mark.id);
    EXPECT_EQ(back[0].param3, mark.param3);
    EXPECT_EQ(back[0].num, mark.num);
    EXPECT_EQ(back[0].denom, mark.denom);
    EXPECT_EQ(back[0].score, mark.score);
    EXPECT_EQ(back[0].timestamp, mark.timestamp);
}

TEST(RecordsCodec, ScanStopsAtTheFirstBytesThatAreNotARecord)
{
    ProfileRec mark;
    mark.id = 1;
    const Bytes good = concat({ encoded(mark), encoded(mark) });
    const Bytes referenceIntoThePreviousRecord = H("0A 01 04 01"); // traits ref 0 in a fresh table
    struct Case {
        const char* name;
        Bytes tail;
    };
    const Case cases[] = {
        { "cut short", Bytes(good.begin(), good.begin() + 20) },
        { "garbage", H("FF FF FF") },
        { "not an object", H("04 05") },
        { "reference into another record", referenceIntoThePreviousRecord },
        { "externalizable object", concat({ H("0A 07"), S("flex.X"), H("01") }) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordScan scan;
        auto records = decodeProfiles(concat({ good, c.tail, good }), &scan);
        EXPECT_EQ(records.size(), 2u);
        EXPECT_TRUE(scan.damaged);
        EXPECT_EQ(scan.cleanEnd, good.size());
    }
    RecordScan clean;
    decodeProfiles(good, &clean);
    EXPECT_FALSE(clean.damaged);
    EXPECT_EQ(clean.cleanEnd, good.size());
}

TEST(RecordsCodec, NumbersBecomeIntsAsReadersOfTheEncodingConvertThem)
{
    const std::pair<double, int> cases[] = {
        { 3.9, 3 },
        { -3.9, -3 },
        { 2147483648.0, -2147483647 - 1 },
        { 4294967301.0, 5 },
        { -4294967297.0, -1 },
        { std::nan(""), 0 },
        { std::numeric_limits<double>::infinity(), 0 },
        { -0.5, 0 },
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ(numberToInt32(value), expected) << value;
}

TEST(StoreText, UpperCasesEveryLetterWithAnUpperCaseForm)
{
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        { "janë", "JANË" },
        { "élodie ÿ", "ÉLODIE Ÿ" },
        { "ßtraße", "ßTRAßE" },  // no single upper-case letter
        { "µ ı ſ", "Μ I S" },
        { "őrség ŵ", "ŐRSÉG Ŵ" },
        { "αβγ ς ά", "ΑΒΓ Σ Ά" },
        { "жёѐ ґ", "ЖЁЀ Ґ" },
        { "ǆ", "Ǆ" },
        { " 1 2;a ", " 1 2;A " },
        { "\xFF" "a\xC3", "\xFF" "A\xC3" },  // bytes that are not UTF-8 stay
    };
    // clang-format on

    for (auto [in, out] : cases)
        EXPECT_EQ(upperCaseText(in), out) << in;
}

TEST(StoreText, OrdersByUtf16CodeUnits)
{
    EXPECT_LT(compareUtf16("ZOË", "ÉMILE"), 0);
    EXPECT_LT(compareUtf16("ANNA", "ANNA "), 0);
    EXPECT_EQ(compareUtf16("ANNA", "ANNA"), 0);
    // A character beyond the first plane is a surrogate pair, which sorts before U+FFFD; by code
    // points it would come after.
    EXPECT_LT(compareUtf16("\xF0\x9F\x98\x80", "\xEF\xBF\xBD"), 0);
}
