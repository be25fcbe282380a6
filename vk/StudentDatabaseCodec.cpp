/*
 * Translates learner and mark records to and from AMF3 objects that lie back to back in a byte
 * buffer. Writing emits the values in the order of the matching trait table, while reading goes by
 * member name, so order and extra members do not matter and a missing member keeps the record's
 * default. Both scans share scanRecords, which decodes one object at a time, has it turned into a
 * record for the visitor and reports how far the whole records reach.
 */
#include "vk/StudentDatabaseCodec.h"

#include <cmath>

namespace vk {

using platform::Amf3Complex;
using platform::Amf3Document;
using platform::Amf3Marker;
using platform::Amf3Value;

namespace {

const platform::Amf3TraitsInfo& studentTraits()
{
    // The names must stand in the order in which encodeStudentRec writes the values, as AMF3 pairs
    // these members with their values by position. The table is built once, at first use.
    static const platform::Amf3TraitsInfo traits { "", { "id", "name", "lastlevel", "wpm", "sections" }, false };
    return traits;
}

const platform::Amf3TraitsInfo& sectionTraits()
{
    static const platform::Amf3TraitsInfo traits { "", { "level", "levelcount" }, false };
    return traits;
}

const platform::Amf3TraitsInfo& profileTraits()
{
    static const platform::Amf3TraitsInfo traits { "",
        { "id", "timestamp", "score", "level", "num", "denom", "param3", "sectionid" }, false };
    return traits;
}

// A member that is not a number leaves the field as it was.
void readInt(const Amf3Value& value, int& field)
{
    // AMF3 integers hold 29 bits, so a larger value arrives as a double and is brought back to 32
    // bits.
    if (value.marker == Amf3Marker::Integer)
        field = value.integer;
    else if (value.marker == Amf3Marker::Double)
        field = numberToInt32(value.number);
}

void readReal(const Amf3Value& value, double& field)
{
    if (value.isNumber())
        field = value.toNumber();
}

// The values of a list member: the elements of any kind of vector or the dense part of an array.
const std::vector<Amf3Value>* listItems(const Amf3Document& doc, const Amf3Value& value)
{
    const Amf3Complex* list = doc.complex(value);
    if (list && (list->marker == Amf3Marker::VectorObject || list->marker == Amf3Marker::Array))
        return &list->items;
    return nullptr;
}

std::vector<int> readIntList(const Amf3Document& doc, const Amf3Value& value)
{
    std::vector<int> result;
    const Amf3Complex* list = doc.complex(value);
    if (!list)
        return result;
    switch (list->marker) {
    case Amf3Marker::VectorInt:
    case Amf3Marker::VectorUint:
    case Amf3Marker::VectorDouble:
        result.reserve(list->numbers.size());
        for (double number : list->numbers)
            result.push_back(numberToInt32(number));
        break;
    case Amf3Marker::VectorObject:
    case Amf3Marker::Array:
        result.reserve(list->items.size());
        // A non-number becomes 0 instead of being skipped, so the later counts keep their
        // positions.
        for (const Amf3Value& item : list->items)
            result.push_back(item.isNumber() ? numberToInt32(item.toNumber()) : 0);
        break;
    default:
        break;
    }
    return result;
}

SectionRec readSection(const Amf3Document& doc, const Amf3Value& value)
{
    // Anything but an object gives a default section, so readStudent adds one entry per item and
    // the third section stays at index 2.
    SectionRec section;
    const Amf3Complex* object = doc.object(value);
    if (!object)
        return section;
    for (const auto& member : object->members) {
        if (member.name == "level")
            readInt(member.value, section.level);
        else if (member.name == "levelcount")
            section.levelcount = readIntList(doc, member.value);
    }
    return section;
}

void readStudent(const Amf3Document& doc, const Amf3Complex& object, StudentRec& record)
{
    for (const auto& member : object.members) {
        const Amf3Value& value = member.value;
        if (member.name == "id") {
            readInt(value, record.id);
        } else if (member.name == "name") {
            // A null or undefined name empties the field, while any other type leaves it
            // unchanged.
            if (value.marker == Amf3Marker::String)
                record.name.assign(value.text);
            else if (value.marker == Amf3Marker::Null || value.marker == Amf3Marker::Undefined)
                record.name.clear();
        } else if (member.name == "lastlevel") {
            readInt(value, record.lastlevel);
        } else if (member.name == "wpm") {
            readInt(value, record.wpm);
        } else if (member.name == "sections") {
            // Cleared before the type check, so a member that is no list leaves the learner
            // without sections.
            record.sections.clear();
            if (const auto* items = listItems(doc, value)) {
                record.sections.reserve(items->size());
                for (const Amf3Value& item : *items)
                    record.sections.push_back(readSection(doc, item));
            }
        }
    }
}

void readProfile(const Amf3Complex& object, ProfileRec& record)
{
    for (const auto& member : object.members) {
        const std::string_view name = member.name;
        const Amf3Value& value = member.value;
        if (name == "id")
            readInt(value, record.id);
        else if (name == "timestamp")
            readReal(value, record.timestamp);
        else if (name == "score")
            readReal(value, record.score);
        else if (name == "level")
            readInt(value, record.level);
        else if (name == "num")
            readInt(value, record.num);
        else if (name == "denom")
            readInt(value, record.denom);
        else if (name == "param3")
            readInt(value, record.param3);
        else if (name == "sectionid")
            readInt(value, record.sectionid);
    }
}

// Walks the records of a file; `take` turns one decoded object into a record and hands it on,
// answering false to stop.
template <typename Take> RecordScan scanRecords(std::span<const std::uint8_t> bytes, Take&& take)
{
    RecordScan scan;
    Amf3Document doc;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        auto result = platform::amf3Decode(bytes, offset, doc);
        const Amf3Complex* object = result.ok() ? doc.object(doc.root) : nullptr;
        // Without a usable object the start of the next record is unknown, so the walk ends. The
        // offset still points at the start of the failed record: if two records end at bytes 40
        // and 80 and the third fails, cleanEnd is 80 and records is 2.
        if (!object) {
            scan.damaged = true;
            scan.error = result.error;
            break;
        }
        ++scan.records;
        if (!take(doc, *object)) {
            scan.stoppedEarly = true;
            // The current record counts as whole, but the bytes behind it were not looked at, so
            // this cleanEnd is no basis for rewriting the file.
            scan.cleanEnd = result.end;
            return scan;
        }
        offset = result.end;
    }
    scan.cleanEnd = offset;
    return scan;
}

}

int numberToInt32(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Reduces modulo 2 to the power 32, then shifts into the signed range, since casting a double
    // outside the range of int is undefined. 3000000000 becomes -1294967296; -1.9 is cut to -1,
    // raised to 4294967295 and brought back to -1.
    double wrapped = std::fmod(std::trunc(value), 4294967296.0);
    if (wrapped < 0)
        wrapped += 4294967296.0;
    if (wrapped >= 2147483648.0)
        wrapped -= 4294967296.0;
    return static_cast<int>(wrapped);
}

void encodeStudentRec(const StudentRec& record, std::vector<std::uint8_t>& out)
{
    platform::Amf3Writer writer(out);
    writer.beginObject(studentTraits());
    writer.writeInteger(record.id);
    writer.writeString(record.name);
    writer.writeInteger(record.lastlevel);
    writer.writeInteger(record.wpm);
    // Readers ignore the element type name; the empty name reads as plain objects everywhere.
    writer.beginObjectVector(record.sections.size(), "");
    // The count announced above must equal the sections written here, or a reader would misread
    // the bytes that follow.
    for (const SectionRec& section : record.sections) {
        writer.beginObject(sectionTraits());
        writer.writeInteger(section.level);
        writer.writeIntVector(section.levelcount);
    }
}

void encodeProfileRec(const ProfileRec& record, std::vector<std::uint8_t>& out)
{
    platform::Amf3Writer writer(out);
    writer.beginObject(profileTraits());
    // These writes follow profileTraits name by name; swapping two would store a value under
    // another member.
    writer.writeInteger(record.id);
    writer.writeDouble(record.timestamp);
    writer.writeDouble(record.score);
    writer.writeInteger(record.level);
    writer.writeInteger(record.num);
    writer.writeInteger(record.denom);
    writer.writeInteger(record.param3);
    writer.writeInteger(record.sectionid);
}

RecordScan scanStudentRecs(std::span<const std::uint8_t> bytes, const std::function<bool(StudentRec&)>& visit)
{
    return scanRecords(bytes, [&](const Amf3Document& doc, const Amf3Complex& object) {
        // Each object gets a fresh record, so a missing member does not inherit the value of the
        // record before. The visitor may move from it, as loadStudents does.
        StudentRec record;
        readStudent(doc, object, record);
        return visit(record);
    });
}

RecordScan scanProfileRecs(std::span<const std::uint8_t> bytes, const std::function<bool(const ProfileRec&)>& visit)
{
    return scanRecords(bytes, [&](const Amf3Document&, const Amf3Complex& object) {
        ProfileRec record;
        readProfile(object, record);
        return visit(record);
    });
}

}
