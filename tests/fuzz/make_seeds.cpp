// Writes the seed corpus of fuzz_amf3 into the folder given: a learner file, a mark file, records
// of another writer (dynamic members, integers as doubles, arrays for lists) and one value of
// every AMF3 type.

#include "platform/Amf3.h"
#include "vk/StudentDatabaseCodec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

bool save(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, the write then does nothing and this
    // gives false.
    return static_cast<bool>(out);
}

Bytes learnerFile()
{
    Bytes bytes;
    for (int id = 1; id <= 3; ++id) {
        vk::StudentRec learner;
        learner.id = id;
        // The second name starts with a letter outside ASCII, so the corpus has a string with more
        // bytes than characters.
        learner.name = id == 2 ? "ÉMILE" : "LEARNER " + std::to_string(id);
        learner.wpm = 100;
        learner.sections.assign(12, vk::SectionRec { id, { 0, 1, 2 } });
        vk::encodeStudentRec(learner, bytes);
    }
    return bytes;
}

Bytes markFile()
{
    Bytes bytes;
    for (int i = 0; i < 4; ++i) {
        vk::ProfileRec mark;
        // The four marks alternate between ids 1 and 2, while the levels run 1, 2, 3, 1 and the
        // scores 0, 33.5, 67, 100.5.
        mark.id = 1 + i % 2;
        mark.timestamp = 1700000000000.0 + i * 3600000.0;
        mark.score = i * 33.5;
        mark.level = 1 + i % 3;
        mark.num = i;
        mark.denom = 5;
        // The last mark gets 1073741824, too large for AMF3's 29-bit integer (at most 268435455),
        // so it can't be stored in that form; the others get 12000, which fits.
        mark.param3 = i == 3 ? 1 << 30 : 12000;
        mark.sectionid = 7 + i;
        vk::encodeProfileRec(mark, bytes);
    }
    return bytes;
}

Bytes foreignRecords()
{
    Bytes bytes;
    {
        platform::Amf3Writer writer(bytes);
        // The values of the named members must follow in the order of this list: score gets the
        // integer 100, id the double 3. After them come name and value pairs until
        // endDynamicMembers.
        writer.beginObject({ "org.other.Mark", { "score", "id" }, true });
        writer.writeInteger(100);
        writer.writeDouble(3);
        writer.writeMemberName("timestamp");
        writer.writeDouble(1700000000000.0);
        // A member that markFile never sets, so a reader of marks meets a name it may not know.
        writer.writeMemberName("note");
        writer.writeString("extra");
        writer.writeMemberName("level");
        writer.writeDouble(2);
        writer.endDynamicMembers();
    }
    {
        platform::Amf3Writer writer(bytes);
        // No class name and no fixed members: everything in this learner, id included, arrives as
        // a name and value pair.
        writer.beginObject({ "", {}, true });
        writer.writeMemberName("name");
        writer.writeString("ANNA");
        writer.writeMemberName("sections");
        // The vector announces two elements, so the loop has to write exactly two objects.
        writer.beginObjectVector(2, "x.Section");
        for (int i = 0; i < 2; ++i) {
            // This class is not dynamic, so each object ends after its two values and needs no
            // endDynamicMembers. The list comes before the level, which is written as a double, 0
            // and then 1.
            writer.beginObject({ "x.Section", { "levelcount", "level" }, false });
            writer.writeIntVector(std::vector<std::int32_t> { 1, 2, 3 });
            writer.writeDouble(i);
        }
        writer.writeMemberName("id");
        writer.writeInteger(12);
        writer.endDynamicMembers();
    }
    return bytes;
}

Bytes everyType()
{
    // Undefined, null, booleans, numbers, strings and references inside a dynamic object, followed
    // by the remaining types hand-encoded.
    Bytes bytes;
    platform::Amf3Writer writer(bytes);
    // The one fixed member, a, takes the undefined written next; the members from b on are
    // dynamic.
    writer.beginObject({ "", { "a" }, true });
    writer.writeUndefined();
    writer.writeMemberName("b");
    writer.writeNull();
    writer.writeMemberName("c");
    writer.writeBoolean(true);
    writer.writeMemberName("d");
    writer.writeString("a");
    // Only the name is written here. Its value is the array at the start of the bytes below, so
    // nothing else may be written between this call and the insert. The end of the object also
    // comes from those bytes, not from endDynamicMembers.
    writer.writeMemberName("e");
    // clang-format off
    const Bytes rest = {
        0x09, 0x05, 0x03, 'k', 0x04, 0x01, 0x01, 0x04, 0x02, 0x06, 0x00,         // array: k=1; dense 2, "a"
        0x03, 'f', 0x08, 0x01, 0x42, 0x78, 0xBC, 0xFE, 0x56, 0x80, 0x00, 0x00,  // date
        0x03, 'g', 0x0C, 0x05, 0xDE, 0xAD,                                      // byte array
        0x03, 'h', 0x0B, 0x03, 'x',                                             // XML
        0x03, 'i', 0x0E, 0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,                    // uint vector
        0x03, 'j', 0x0F, 0x03, 0x00, 0x40, 0, 0, 0, 0, 0, 0, 0,                 // double vector
        0x03, 'l', 0x11, 0x03, 0x00, 0x04, 0x01, 0x0A, 0x00,                    // dictionary: 1 -> the object
        0x01,
    };
    // clang-format on
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code error;
    // With the error code this overload does not throw on a file system error. The code is not
    // looked at, since a folder that could not be made shows up as a failed save.
    std::filesystem::create_directories(folder, error);
    // The first save that fails skips the ones after it; files already written stay in the folder.
    // The exit code is then 1, against 2 for a wrong call.
    bool ok = save(folder / "learners.dat", learnerFile()) && save(folder / "marks.dat", markFile())
        && save(folder / "foreign.dat", foreignRecords()) && save(folder / "every_type.dat", everyType());
    if (!ok) {
        std::fprintf(stderr, "could not write the seeds into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
