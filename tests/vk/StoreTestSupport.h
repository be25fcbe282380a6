/*
 * Carries the store tests between three forms of the same data: record structs, encoded bytes and
 * files on disk. Records go through the codec to bytes, several can be joined with concat, and the
 * result written to a file or decoded again for comparison. Local times depend on the process-wide
 * TZ at the moment of the call, so a ScopedTimeZone has to be in place before localTime is used.
 */
#pragma once

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include "vk/StudentDatabase.h"
#include "vk/StudentDatabaseCodec.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace vk::test {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, just as an empty file does.
inline Bytes readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline Bytes encoded(const StudentRec& record)
{
    Bytes out;
    encodeStudentRec(record, out);
    return out;
}

inline Bytes encoded(const ProfileRec& record)
{
    Bytes out;
    encodeProfileRec(record, out);
    return out;
}

// Copies each record out of the callback, in the order the scan hands them over; `scan` may be
// null when only the records matter.
inline std::vector<StudentRec> decodeStudents(const Bytes& bytes, RecordScan* scan = nullptr)
{
    std::vector<StudentRec> records;
    auto result = scanStudentRecs(bytes, [&](StudentRec& r) {
        records.push_back(r);
        return true;
    });
    if (scan)
        *scan = result;
    return records;
}

inline std::vector<ProfileRec> decodeProfiles(const Bytes& bytes, RecordScan* scan = nullptr)
{
    std::vector<ProfileRec> records;
    auto result = scanProfileRecs(bytes, [&](const ProfileRec& r) {
        records.push_back(r);
        return true;
    });
    if (scan)
        *scan = result;
    return records;
}

// Files in a folder whose names start with `prefix`.
inline std::vector<std::filesystem::path> filesStartingWith(
    const std::filesystem::path& folder, const std::string& prefix)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // With the error code, a folder that is not there gives an empty list instead of an exception.
    // The order of the entries is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with(prefix))
            found.push_back(entry.path());
    }
    return found;
}

// Sets the time zone for the life of the object, as a device whose zone is changed would.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // Saved only here, so later calls of set() still end in the zone from before the object.
        // An empty optional means TZ was unset, which differs from an empty value.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        set(zone);
    }
    ~ScopedTimeZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    void set(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

// Milliseconds since the epoch of a local time in the current zone.
inline double localTime(int year, int month, int day, int hour, int minute = 0)
{
    std::tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // Lets mktime decide whether daylight saving is in force; 0 would put summer times an hour
    // off.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) * 1000.0;
}

}
