/*
 * Keeps learner records in one file that is read and rewritten as a whole. Adding, removing and
 * updating learners goes through loadStudents, and the loaded bytes and scan result then travel
 * with the new records to appendRecord or rewriteStudents, which refuse to replace a file that was
 * unreadable or whose damaged bytes could not be copied aside. studentexists and get_WPM scan the
 * file directly and stop at the first match. Between calls the methods share _studentlist, which
 * several of them refill, and m_notes, which keeps repeated faults out of the log.
 */
#include "vk/StudentDatabase.h"

#include "platform/Log.h"
#include "vk/DocumentsFolder.h"
#include "vk/StudentDatabaseCodec.h"
#include "vk/StudentDatabaseFiles.h"
#include "vk/StudentDatabaseText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <system_error>

namespace vk {

namespace {

// A data file name must name a file inside the learner-data folder and nothing else.
bool isPlainFileName(const std::string& name)
{
    // An empty name or a dot name would stand for a folder, a slash would lead out of it, and a
    // zero byte would cut the path short once it is used as a C string.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos;
}

// Ids follow the last one with the wrap-around of 32-bit arithmetic, never overflowing.
int nextId(int id) { return static_cast<int>(static_cast<std::uint32_t>(id) + 1u); }

}

// What one reading of the learner file gave. A later write needs more than the records: the state
// decides whether it may happen, and the bytes and scan result are used to keep damage aside.
struct StudentDatabase::LoadedStudents {
    FileContent content;
    RecordScan scan;
    std::vector<StudentRec> records;
};

StudentDatabase::StudentDatabase(
    std::string datafile, std::string profile, int numsections, std::optional<std::filesystem::path> documentsFolder)
    : _studentdatafile(std::move(datafile))
    , _profiledatafile(std::move(profile))
    , _num_sections(numsections)
    , m_documentsFolder(std::move(documentsFolder))
{
    // The names are judged together: one bad name switches off reading, writing and deleting for
    // both files.
    m_validNames = isPlainFileName(_studentdatafile) && isPlainFileName(_profiledatafile);
    if (!m_validNames) {
        platform::logf("StudentDatabase: refusing data file names \"%s\" and \"%s\"; nothing is read or written",
            _studentdatafile.c_str(), _profiledatafile.c_str());
    }
}

std::filesystem::path StudentDatabase::dataFolder() const
{
    return (m_documentsFolder ? *m_documentsFolder : defaultDocumentsFolder()) / std::filesystem::path(storedir);
}

std::filesystem::path StudentDatabase::filePath(const std::string& name) const
{
    auto folder = dataFolder();
    // The folder is made at the first access of any kind, a read included.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        std::filesystem::create_directories(folder, error);
    return folder / name;
}

bool StudentDatabase::firstTimeNoted(std::string note) const
{
    // The report asks many questions in a row; one line per state of a file is enough.
    if (std::find(m_notes.begin(), m_notes.end(), note) != m_notes.end())
        return false;
    // Caps the memory at 16 notes; after the clearing, a fault told earlier can be logged once
    // more.
    if (m_notes.size() >= 16)
        m_notes.clear();
    m_notes.push_back(std::move(note));
    return true;
}

FileContent StudentDatabase::readfile(const std::string& name) const
{
    if (!m_validNames)
        return {};
    auto path = filePath(name);
    auto content = readWholeFile(path);
    if (content.state == FileState::Unreadable && firstTimeNoted(name + ":unreadable:" + std::to_string(content.error)))
        platform::logf("StudentDatabase: cannot read %s (%s); answering as if it held no records", path.c_str(),
            std::strerror(content.error));
    return content;
}

bool StudentDatabase::writefile(const std::string& name, std::span<const std::uint8_t> bytes) const
{
    if (!m_validNames)
        return false;
    auto path = filePath(name);
    if (int error = replaceFile(path, bytes)) {
        platform::logf("StudentDatabase: could not write %s: %s", path.c_str(), std::strerror(error));
        return false;
    }
    return true;
}

void StudentDatabase::deletefile(const std::string& name) const
{
    if (!m_validNames)
        return;
    auto path = filePath(name);
    if (int error = deleteFile(path))
        platform::logf("StudentDatabase: could not delete %s: %s", path.c_str(), std::strerror(error));
}

void StudentDatabase::noteDamage(const std::string& name, const FileContent& content, const RecordScan& scan) const
{
    if (!scan.damaged)
        return;
    // Size and clean end identify the damage: a 100-byte file that is clean up to byte 80 is told
    // once, and again when either number changes.
    if (!firstTimeNoted(
            name + ":damaged:" + std::to_string(content.bytes.size()) + ':' + std::to_string(scan.cleanEnd)))
        return;
    platform::logf(
        "StudentDatabase: %s holds bytes that are not a whole record from byte %zu of %zu (%s); using the %zu "
        "records before them",
        filePath(name).c_str(), scan.cleanEnd, content.bytes.size(),
        scan.error == platform::Amf3Error::None ? "not an object" : platform::amf3ErrorText(scan.error), scan.records);
}

bool StudentDatabase::keepDamaged(const std::string& name, const FileContent& content, const RecordScan& scan) const
{
    auto path = filePath(name);
    // The whole original content is copied, good records included. False tells the caller not to
    // write, since the damaged bytes would then be lost.
    auto copy = keepDamagedCopy(path, content.bytes);
    if (!copy) {
        std::fprintf(
            stderr, "StudentDatabase: could not keep a copy of the damaged %s; leaving it as it is\n", path.c_str());
        return false;
    }
    platform::logf(
        "StudentDatabase: %s was damaged from byte %zu of %zu; its original bytes are kept in %s and it is rewritten "
        "from the %zu whole records before the damage",
        path.c_str(), scan.cleanEnd, content.bytes.size(), copy->c_str(), scan.records);
    return true;
}

void StudentDatabase::appendRecord(const std::string& name, const FileContent& content, const RecordScan& scan,
    std::span<const std::uint8_t> record) const
{
    std::vector<std::uint8_t> bytes;
    if (content.state == FileState::Unreadable) {
        // Its records are unknown, so replacing it could lose them all.
        platform::logf("StudentDatabase: cannot read %s (%s); leaving it as it is and storing nothing",
            filePath(name).c_str(), std::strerror(content.error));
        return;
    }
    if (content.state == FileState::Read) {
        // A record behind damaged bytes could never be read back, so the new one goes behind the
        // last whole record, once the original bytes are safe beside the file.
        if (scan.damaged && !keepDamaged(name, content, scan))
            return;
        // With 100 bytes read, a clean end of 80 and a new record of 30 bytes, the file becomes
        // 110 bytes long. The clean end must come from a scan that was not stopped by its visitor,
        // or the records after the stop would be cut off.
        bytes.reserve(scan.cleanEnd + record.size());
        bytes.assign(content.bytes.begin(), content.bytes.begin() + static_cast<std::ptrdiff_t>(scan.cleanEnd));
    }
    bytes.insert(bytes.end(), record.begin(), record.end());
    writefile(name, bytes);
}

StudentDatabase::LoadedStudents StudentDatabase::loadStudents() const
{
    LoadedStudents loaded;
    loaded.content = readfile(_studentdatafile);
    if (loaded.content.state == FileState::Read) {
        // The visitor takes every record and never stops the scan, so the clean end covers all
        // whole records before any damage, as appendRecord requires.
        loaded.scan = scanStudentRecs(loaded.content.bytes, [&](StudentRec& record) {
            loaded.records.push_back(std::move(record));
            return true;
        });
        noteDamage(_studentdatafile, loaded.content, loaded.scan);
    }
    return loaded;
}

void StudentDatabase::rewriteStudents(const LoadedStudents& loaded, const std::vector<StudentRec>& records) const
{
    if (loaded.content.state == FileState::Unreadable) {
        platform::logf("StudentDatabase: cannot read %s (%s); leaving it as it is", filePath(_studentdatafile).c_str(),
            std::strerror(loaded.content.error));
        return;
    }
    if (loaded.scan.damaged && !keepDamaged(_studentdatafile, loaded.content, loaded.scan))
        return;
    std::vector<std::uint8_t> bytes;
    // encodeStudentRec adds to the end of the buffer, so the records lie back to back without a
    // count or separator; an empty list writes an empty file.
    for (const StudentRec& record : records)
        encodeStudentRec(record, bytes);
    writefile(_studentdatafile, bytes);
}

std::string StudentDatabase::removeunwantedchars(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != '*')
            result += c;
    }
    return result;
}

int StudentDatabase::studentexists(std::string_view namestr) const
{
    // add_student stores names in upper case and without asterisks, so the wanted name gets the
    // same treatment before the exact comparison: "ja*n" is looked up as "JAN".
    const std::string wanted = removeunwantedchars(upperCaseText(namestr));
    auto content = readfile(_studentdatafile);
    if (content.state != FileState::Read)
        return kNoStudent;
    int found = kNoStudent;
    auto scan = scanStudentRecs(content.bytes, [&](StudentRec& record) {
        if (record.name != wanted)
            return true;
        // The scan ends here, so among equal names the first in the file wins, and bytes further
        // on are not examined.
        found = record.id;
        return false;
    });
    noteDamage(_studentdatafile, content, scan);
    return found;
}

int StudentDatabase::add_student(std::string_view namestr)
{
    auto loaded = loadStudents();
    StudentRec record;
    // The id follows the last record in file order: after 7 comes 8, after 2147483647 comes
    // -2147483648, and a file without records starts at 1.
    record.id = loaded.records.empty() ? 1 : nextId(loaded.records.back().id);
    record.name = upperCaseText(removeunwantedchars(namestr));
    record.lastlevel = 0;
    record.wpm = 100;
    // A negative section count becomes 0, because converting it to an unsigned size would ask for
    // a huge list. With 12 sections the learner gets 12 entries, each at level 0 with three zero
    // counts.
    record.sections.assign(static_cast<std::size_t>(std::max(_num_sections, 0)), SectionRec { 0, { 0, 0, 0 } });
    std::vector<std::uint8_t> encoded;
    encodeStudentRec(record, encoded);
    appendRecord(_studentdatafile, loaded.content, loaded.scan, encoded);
    return record.id;
}

std::string StudentDatabase::list_students()
{
    auto loaded = loadStudents();
    _studentlist = std::move(loaded.records);
    const auto& list = *_studentlist;

    // Names are compared by UTF-16 units, which can differ from UTF-8 byte order: U+1F600 begins
    // with the unit D83D and sorts before U+FF21, although its UTF-8 bytes are larger.
    std::vector<std::u16string> keys;
    keys.reserve(list.size());
    for (const StudentRec& record : list)
        keys.push_back(utf16Units(record.name));
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    // Only the indexes are sorted, so _studentlist stays in file order; stability keeps equal
    // names in that order too.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

    std::string joined;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i)
            joined += ';';
        joined += list[order[i]].name;
    }
    return joined;
}

bool StudentDatabase::remove_student(int sid)
{
    auto loaded = loadStudents();
    _studentlist = loaded.records;
    std::vector<StudentRec> kept;
    for (const StudentRec& record : *_studentlist) {
        if (record.id != sid)
            kept.push_back(record);
    }
    bool removed = kept.size() != _studentlist->size();
    rewriteStudents(loaded, kept);
    return removed;
}

bool StudentDatabase::remove_allstudents()
{
    deletefile(_studentdatafile);
    return true;
}

StudentRec* StudentDatabase::get_student_info(int sid)
{
    // Refills _studentlist, so a pointer from an earlier call is no longer valid. Changes made
    // through the returned pointer stay in memory, because the updating methods load the file
    // afresh.
    list_students();
    for (StudentRec& record : *_studentlist) {
        if (record.id == sid)
            return &record;
    }
    return nullptr;
}

std::string StudentDatabase::get_student_name(int sid)
{
    const StudentRec* record = get_student_info(sid);
    return record ? record->name : std::string();
}

bool StudentDatabase::update_level(int sid, int sectionid, int currlevel)
{
    auto loaded = loadStudents();
    _studentlist = loaded.records;
    bool changed = false;
    // There is no early exit, so if an id occurs twice both records change. Section ids count from
    // 1: id 3 changes the entry at index 2.
    for (StudentRec& record : *_studentlist) {
        if (record.id != sid)
            continue;
        record.lastlevel = currlevel;
        // A section id outside the learner's sections changes only lastlevel.
        if (sectionid >= 1 && static_cast<std::size_t>(sectionid) <= record.sections.size())
            record.sections[static_cast<std::size_t>(sectionid) - 1].level = currlevel;
        changed = true;
    }
    rewriteStudents(loaded, *_studentlist);
    return changed;
}

bool StudentDatabase::update_WPM(int sid, int WPM)
{
    auto loaded = loadStudents();
    _studentlist = loaded.records;
    bool changed = false;
    for (StudentRec& record : *_studentlist) {
        if (record.id == sid) {
            record.wpm = WPM;
            changed = true;
        }
    }
    rewriteStudents(loaded, *_studentlist);
    return changed;
}

int StudentDatabase::get_WPM(int sid) const
{
    auto content = readfile(_studentdatafile);
    if (content.state != FileState::Read)
        return -1;
    // Stays -1 when no record has the id, the same answer as for a file that could not be read.
    int wpm = -1;
    auto scan = scanStudentRecs(content.bytes, [&](StudentRec& record) {
        if (record.id != sid)
            return true;
        wpm = record.wpm;
        return false;
    });
    noteDamage(_studentdatafile, content, scan);
    return wpm;
}

}
