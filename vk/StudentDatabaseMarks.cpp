#include "vk/StudentDatabase.h"

#include "vk/StudentDatabaseCodec.h"
#include "vk/StudentDatabaseFiles.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <unordered_set>

namespace vk {

namespace {

// A local calendar date: day 1 to 31, month 1 to 12, full year.
struct LocalDate {
    int day = 0;
    int month = 0;
    int year = 0;

    bool operator==(const LocalDate&) const = default;
    std::int64_t key() const { return (static_cast<std::int64_t>(year) * 100 + month) * 100 + day; }
};

// The largest distance from the epoch that a date can have, in milliseconds (100,000,000 days).
constexpr double kMaxTime = 8.64e15;

// The local date of a time stamp by the time-zone rules in force now (the caller runs tzset() once
// per query, so a zone changed since the last query applies). A time stamp that no date can have
// (NaN, the infinities, beyond the range of dates) has none and matches no date.
std::optional<LocalDate> localDateOf(double timestamp)
{
    if (!std::isfinite(timestamp) || std::fabs(timestamp) > kMaxTime)
        return std::nullopt;
    // Milliseconds are whole; the seconds are rounded down, also before the epoch.
    auto ms = static_cast<std::int64_t>(std::trunc(timestamp));
    std::int64_t seconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    auto time = static_cast<std::time_t>(seconds);
    std::tm local {};
    if (!localtime_r(&time, &local))
        return std::nullopt;
    return LocalDate { local.tm_mday, local.tm_mon + 1, local.tm_year + 1900 };
}

bool isOnDay(double timestamp, int day, int month, int year)
{
    auto date = localDateOf(timestamp);
    return date && date->day == day && date->month == month && date->year == year;
}

bool isInMonth(double timestamp, int month, int year)
{
    auto date = localDateOf(timestamp);
    return date && date->month == month && date->year == year;
}

}

template <typename Visit> void StudentDatabase::scanMarks(Visit&& visit) const
{
    auto content = readfile(_profiledatafile);
    if (content.state != FileState::Read)
        return;
    auto scan = scanProfileRecs(content.bytes, [&](const ProfileRec& record) {
        visit(record);
        return true;
    });
    noteDamage(_profiledatafile, content, scan);
}

void StudentDatabase::add_mark(
    int sid, int sectionid, double mark, int points, int outof, int param3, int currlevel, double timestamp)
{
    auto content = readfile(_profiledatafile);
    // The earlier records are kept byte for byte; they are only scanned, so that a new record
    // never lands behind damaged bytes where no reader could reach it.
    RecordScan scan;
    if (content.state == FileState::Read)
        scan = scanProfileRecs(content.bytes, [](const ProfileRec&) { return true; });

    ProfileRec record;
    record.id = sid;
    record.sectionid = sectionid;
    record.score = mark;
    record.num = points;
    record.denom = outof;
    record.param3 = param3;
    record.level = currlevel;
    record.timestamp = timestamp;
    std::vector<std::uint8_t> encoded;
    encodeProfileRec(record, encoded);
    appendRecord(_profiledatafile, content, scan, encoded);
}

void StudentDatabase::list_timestamps(int sid)
{
    _datelist.reset();
    tzset();
    // The same result as adddateinlist for each of the learner's records and then sort_datelist,
    // with the days seen kept in a set rather than recomputed for every list entry.
    std::vector<double> days;
    std::unordered_set<std::int64_t> seen;
    scanMarks([&](const ProfileRec& record) {
        if (record.id != sid)
            return;
        auto date = localDateOf(record.timestamp);
        if (!date || seen.insert(date->key()).second)
            days.push_back(record.timestamp);
    });
    if (days.empty())
        return;
    _datelist = std::move(days);
    sort_datelist();
}

void StudentDatabase::adddateinlist(double tempdate)
{
    if (!_datelist) {
        _datelist = std::vector<double> { tempdate };
        return;
    }
    tzset();
    auto date = localDateOf(tempdate);
    if (date) {
        for (double entry : *_datelist) {
            if (localDateOf(entry) == date)
                return;
        }
    }
    _datelist->push_back(tempdate);
}

void StudentDatabase::sort_datelist()
{
    if (!_datelist)
        return;
    // Largest first; a NaN has no place among numbers and goes last, keeping the order strict.
    std::stable_sort(_datelist->begin(), _datelist->end(), [](double a, double b) {
        if (std::isnan(a))
            return false;
        if (std::isnan(b))
            return true;
        return a > b;
    });
}

void StudentDatabase::gethistorymark(int sid, int sectionid, int level)
{
    std::vector<MarkData> history;
    scanMarks([&](const ProfileRec& record) {
        if (record.id == sid && record.sectionid == sectionid && record.level == level)
            history.push_back({ record.score, record.timestamp });
    });
    _markhistory = std::move(history);
}

void StudentDatabase::get_dayexercises_lev(int sid, int sectionid, int day, int month, int year, int level)
{
    std::vector<ExerciseData> exercises;
    tzset();
    scanMarks([&](const ProfileRec& record) {
        if (record.id == sid && record.sectionid == sectionid && record.level == level
            && isOnDay(record.timestamp, day, month, year))
            exercises.push_back({ record.score, record.num, record.denom, record.param3 });
    });
    _exercises = std::move(exercises);
}

template <typename Filter> double StudentDatabase::average(int sid, int sectionid, Filter&& filter) const
{
    tzset();
    double sum = 0;
    std::size_t count = 0;
    scanMarks([&](const ProfileRec& record) {
        if (record.id == sid && record.sectionid == sectionid && filter(record)) {
            sum += record.score;
            ++count;
        }
    });
    return count ? sum / static_cast<double>(count) : 0;
}

double StudentDatabase::get_dayaverage(int sid, int sectionid, int day, int month, int year) const
{
    return average(sid, sectionid, [&](const ProfileRec& r) { return isOnDay(r.timestamp, day, month, year); });
}

double StudentDatabase::get_monthaverage(int sid, int sectionid, int month, int year) const
{
    return average(sid, sectionid, [&](const ProfileRec& r) { return isInMonth(r.timestamp, month, year); });
}

double StudentDatabase::get_overallaverage(int sid, int sectionid) const
{
    return average(sid, sectionid, [](const ProfileRec&) { return true; });
}

double StudentDatabase::get_dayaverage_lev(int sid, int sectionid, int day, int month, int year, int level) const
{
    return average(sid, sectionid,
        [&](const ProfileRec& r) { return r.level == level && isOnDay(r.timestamp, day, month, year); });
}

double StudentDatabase::get_monthaverage_lev(int sid, int sectionid, int month, int year, int level) const
{
    return average(
        sid, sectionid, [&](const ProfileRec& r) { return r.level == level && isInMonth(r.timestamp, month, year); });
}

double StudentDatabase::get_overallaverage_lev(int sid, int sectionid, int level) const
{
    return average(sid, sectionid, [&](const ProfileRec& r) { return r.level == level; });
}

std::vector<StudentDatabase::DatedRec> StudentDatabase::get_markrecords(int sid) const
{
    std::vector<DatedRec> marks;
    tzset();
    scanMarks([&](const ProfileRec& record) {
        if (record.id != sid)
            return;
        std::optional<LocalDate> date;
        if (auto d = localDateOf(record.timestamp))
            date = LocalDate { d->day, d->month, d->year };
        marks.push_back({ record, date });
    });
    return marks;
}

std::optional<StudentDatabase::LocalDate> StudentDatabase::localdate(double timestamp)
{
    tzset();
    auto date = localDateOf(timestamp);
    if (!date)
        return std::nullopt;
    return StudentDatabase::LocalDate { date->day, date->month, date->year };
}

}
