// Feeds any bytes to the AMF3 decoder and to the record scans of the learner file and the mark
// file. Beyond not crashing, the scans must agree with themselves: whatever they decode encodes
// again into records that decode to the same values, with no damage.

#include "platform/Amf3.h"
#include "vk/StudentDatabaseCodec.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Aborts instead of using assert, so a broken rule still stops the fuzzer, which keeps the input,
// in a build with NDEBUG.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool sameReal(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool sameStudent(const vk::StudentRec& a, const vk::StudentRec& b)
{
    // The section counts are compared here because the loop below indexes both lists with the same
    // i.
    if (a.id != b.id || a.name != b.name || a.lastlevel != b.lastlevel || a.wpm != b.wpm
        || a.sections.size() != b.sections.size())
        return false;
    for (std::size_t i = 0; i < a.sections.size(); ++i) {
        if (a.sections[i].level != b.sections[i].level || a.sections[i].levelcount != b.sections[i].levelcount)
            return false;
    }
    return true;
}

bool sameProfile(const vk::ProfileRec& a, const vk::ProfileRec& b)
{
    return a.id == b.id && sameReal(a.timestamp, b.timestamp) && sameReal(a.score, b.score) && a.level == b.level
        && a.num == b.num && a.denom == b.denom && a.param3 == b.param3 && a.sectionid == b.sectionid;
}

template <typename Record, typename Scan, typename Encode, typename Same>
void roundTrip(std::span<const std::uint8_t> bytes, Scan scan, Encode encode, Same same)
{
    std::vector<Record> records;
    auto result = scan(bytes, [&](auto& record) {
        records.push_back(record);
        return true;
    });
    // A scan may stop before the end only if it reports damage; an undamaged one must have used up
    // every byte.
    check(result.cleanEnd <= bytes.size());
    check(result.damaged || result.cleanEnd == bytes.size());
    check(result.records == records.size());

    // All records are appended to one buffer, so the second scan also has to find where each
    // record ends.
    std::vector<std::uint8_t> again;
    for (const auto& record : records)
        encode(record, again);
    std::size_t index = 0;
    auto second = scan(again, [&](auto& record) {
        // The index test comes first: a second scan that gives too many records aborts here before
        // reading past the list. One that gives too few fails the count after the scan.
        check(index < records.size() && same(record, records[index]));
        ++index;
        return true;
    });
    check(!second.damaged && index == records.size());
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);

    platform::Amf3Document doc;
    auto result = platform::amf3Decode(bytes, 0, doc);
    // Whatever the decoder makes of the bytes, it may not claim to have read beyond them.
    check(result.end <= size);

    roundTrip<vk::StudentRec>(
        bytes,
        [](std::span<const std::uint8_t> b, auto visit) {
            // The two scans hand over their records differently, here mutable and below const; the
            // auto& visitor in roundTrip accepts both.
            return vk::scanStudentRecs(b, [&](vk::StudentRec& r) { return visit(r); });
        },
        vk::encodeStudentRec, sameStudent);
    roundTrip<vk::ProfileRec>(
        bytes,
        [](std::span<const std::uint8_t> b, auto visit) {
            return vk::scanProfileRecs(b, [&](const vk::ProfileRec& r) { return visit(r); });
        },
        vk::encodeProfileRec, sameProfile);
    return 0;
}
