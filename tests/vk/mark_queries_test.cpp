/*
 * Stores marks in a database in a temporary folder and checks the averages, lists and dates that
 * its queries give back. Averages are returned directly, while the list queries leave their answer
 * in _datelist, _markhistory or _exercises, where the next call of the same query replaces it.
 * Days and months are local ones, so the fixture fixes the time zone, and some tests change it
 * between storing and asking.
 */
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vk;
using namespace vk::test;

namespace {

// Two hours east of UTC with no daylight saving, so local days are easy to reason about.
constexpr const char* kSast = "SAST-2";

class MarkQueriesTest : public ::testing::Test {
protected:
    void mark(
        int sid, int section, double score, int level, double timestamp, int num = 0, int denom = 0, int param3 = 0)
    {
        // The level comes before the optional values here but after them in add_mark, so the
        // arguments change places.
        m_db.add_mark(sid, section, score, num, denom, param3, level, timestamp);
    }

    // A null list and an empty one look the same through this; tests that need the difference ask
    // has_value().
    std::vector<double> dates() const { return m_db._datelist.value_or(std::vector<double> {}); }

    // The order matters: the database takes its path from the folder, so the folder is made first,
    // and since members are destroyed in reverse, the database goes before the zone and the
    // folder.
    TempFolder m_folder;
    ScopedTimeZone m_zone { kSast };
    StudentDatabase m_db { "vum_students.dat", "vum_profile.dat", 12, m_folder.path() };
};

}

TEST_F(MarkQueriesTest, WithoutMarksTheListsAreNullOrEmptyAndAveragesZero)
{
    EXPECT_FALSE(m_db._datelist.has_value());
    EXPECT_FALSE(m_db._markhistory.has_value());
    EXPECT_FALSE(m_db._exercises.has_value());

    // The queries differ when nothing matches: the date list stays null, while the history and the
    // exercises become empty lists.
    m_db.list_timestamps(1);
    EXPECT_FALSE(m_db._datelist.has_value()) << "no mark file";
    m_db.gethistorymark(1, 1, 1);
    ASSERT_TRUE(m_db._markhistory.has_value());
    EXPECT_TRUE(m_db._markhistory->empty());
    m_db.get_dayexercises_lev(1, 1, 1, 1, 2024, 1);
    ASSERT_TRUE(m_db._exercises.has_value());
    EXPECT_TRUE(m_db._exercises->empty());

    // Another learner's marks leave a list of an earlier call behind for nobody.
    mark(2, 1, 50, 1, localTime(2024, 3, 5, 9));
    m_db.list_timestamps(2);
    ASSERT_TRUE(m_db._datelist.has_value());
    m_db.list_timestamps(1);
    EXPECT_FALSE(m_db._datelist.has_value());

    EXPECT_EQ(m_db.get_overallaverage(1, 1), 0);
    EXPECT_EQ(m_db.get_monthaverage(1, 1, 3, 2024), 0);
    EXPECT_EQ(m_db.get_dayaverage(1, 1, 5, 3, 2024), 0);
}

// The first mark stored stands for its day, whatever its time. In the clock case day1 + 1000 is
// dropped because day1 already covers that date, and the rest are sorted by time, not by storing
// order.
TEST_F(MarkQueriesTest, OneEntryPerLocalDayTheFirstStoredNewestDayFirst)
{
    struct Case {
        const char* name;
        std::vector<double> stored;
        std::vector<double> listed;
    };
    const double nine = localTime(2024, 3, 5, 9), eleven = localTime(2024, 3, 5, 11), ten = localTime(2024, 3, 5, 10);
    const double lateEvening = localTime(2024, 3, 5, 23, 30), pastMidnight = localTime(2024, 3, 6, 0, 30);
    const double day1 = localTime(2024, 2, 1, 12), day2 = localTime(2024, 2, 2, 12), day3 = localTime(2024, 2, 3, 12);
    const Case cases[] = {
        { "three on one day", { nine, eleven, ten }, { nine } },
        { "either side of midnight", { lateEvening, pastMidnight }, { pastMidnight, lateEvening } },
        { "clock set back", { day3, day1, day2, day1 + 1000 }, { day3, day2, day1 } },
        { "same day of another month and year", { day1, localTime(2024, 3, 1, 12), localTime(2025, 2, 1, 12) },
            { localTime(2025, 2, 1, 12), localTime(2024, 3, 1, 12), day1 } },
    };
    // A new learner for each case keeps the marks of earlier cases out of its list.
    int sid = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (double t : c.stored)
            mark(sid, 1 + sid % 12, 10, 1 + sid % 3, t);
        // Being in 2030, this day would head the list if it leaked in.
        mark(sid + 100, 1, 10, 1, localTime(2030, 1, 1, 12)); // another learner's day
        m_db.list_timestamps(sid);
        EXPECT_EQ(dates(), c.listed);
        ++sid;
    }
}

// The same stored mark moves from one day to the other when only the zone changes, so a local date
// must not be kept from the time of storing.
TEST_F(MarkQueriesTest, DaysFollowTheTimeZoneInForceWhenTheQueryRuns)
{
    // 23:30 UTC on 1 January is 01:30 on 2 January two hours east.
    const double t = 1704151800000.0; // 2024-01-01T23:30:00Z
    mark(1, 7, 60, 1, t);
    m_zone.set("UTC0");
    EXPECT_EQ(m_db.get_dayaverage(1, 7, 1, 1, 2024), 60);
    EXPECT_EQ(m_db.get_dayaverage(1, 7, 2, 1, 2024), 0);
    m_zone.set(kSast);
    EXPECT_EQ(m_db.get_dayaverage(1, 7, 1, 1, 2024), 0);
    EXPECT_EQ(m_db.get_dayaverage(1, 7, 2, 1, 2024), 60);

    // Across a change to daylight saving the date is still the local one.
    m_zone.set("EST5EDT,M3.2.0,M11.1.0");
    // Clocks go forward that morning, so 23:30 is four hours behind UTC and already 03:30 on 11
    // March there; a UTC date would miss the mark.
    const double afterSpringForward = localTime(2024, 3, 10, 23, 30);
    mark(2, 7, 30, 1, afterSpringForward);
    EXPECT_EQ(m_db.get_dayaverage(2, 7, 10, 3, 2024), 30);
}

TEST_F(MarkQueriesTest, MonthsAreOneToTwelve)
{
    mark(1, 10, 80, 2, localTime(2024, 1, 15, 12));
    mark(1, 10, 40, 2, localTime(2024, 12, 15, 12));
    struct Case {
        int day, month, year;
        double monthAverage, dayAverage;
    };
    // Months 0 and 13 match nothing instead of wrapping into a neighbouring year, and year 124,
    // the form std::tm uses, is not taken for 2024. Day 0 empties only the day queries, since the
    // month average takes no day.
    const Case cases[] = {
        { 15, 1, 2024, 80, 80 },
        { 15, 12, 2024, 40, 40 },
        { 15, 0, 2024, 0, 0 },
        { 15, 13, 2024, 0, 0 },
        { 0, 1, 2024, 80, 0 },
        { 15, 1, 2023, 0, 0 },
        { 15, 1, 124, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "/" << c.month << "/" << c.year);
        EXPECT_EQ(m_db.get_monthaverage(1, 10, c.month, c.year), c.monthAverage);
        EXPECT_EQ(m_db.get_monthaverage_lev(1, 10, c.month, c.year, 2), c.monthAverage);
        EXPECT_EQ(m_db.get_dayaverage(1, 10, c.day, c.month, c.year), c.dayAverage);
        m_db.get_dayexercises_lev(1, 10, c.day, c.month, c.year, 2);
        // Both stored scores are above zero, so a zero average here can only mean that no mark
        // matched.
        EXPECT_EQ(m_db._exercises->size(), c.dayAverage > 0 ? 1u : 0u);
    }
}

TEST_F(MarkQueriesTest, AveragesOverLevelsAndForEachLevel)
{
    const double day = localTime(2024, 5, 20, 10);
    mark(1, 9, 100, 1, day);
    mark(1, 9, 50, 3, day + 60000);
    mark(1, 9, 20, 1, localTime(2024, 5, 21, 10)); // the next day, same month
    mark(1, 9, 70, 2, localTime(2024, 6, 1, 10)); // next month
    mark(2, 9, 0, 1, day); // another learner
    mark(1, 10, 0, 1, day); // another exercise

    // Only 100 and 50 fall on this day, giving 75; the zeros of the other learner and exercise
    // would pull it down if they were counted.
    EXPECT_EQ(m_db.get_dayaverage(1, 9, 20, 5, 2024), 75);
    EXPECT_EQ(m_db.get_dayaverage_lev(1, 9, 20, 5, 2024, 1), 100);
    EXPECT_EQ(m_db.get_dayaverage_lev(1, 9, 20, 5, 2024, 3), 50);
    EXPECT_EQ(m_db.get_dayaverage_lev(1, 9, 20, 5, 2024, 2), 0);
    EXPECT_EQ(m_db.get_monthaverage(1, 9, 5, 2024), (100 + 50 + 20) / 3.0);
    // Level 1 has 100 and 20 in May, so 60.
    EXPECT_EQ(m_db.get_monthaverage_lev(1, 9, 5, 2024, 1), 60);
    EXPECT_EQ(m_db.get_overallaverage(1, 9), (100 + 50 + 20 + 70) / 4.0);
    EXPECT_EQ(m_db.get_overallaverage_lev(1, 9, 2), 70);
    EXPECT_EQ(m_db.get_overallaverage_lev(1, 9, 3), 50);
    // This zero is the average of a real score of 0, and looks the same as having no marks.
    EXPECT_EQ(m_db.get_overallaverage(2, 9), 0);

    // The scores are not rounded.
    mark(3, 4, 100.0 / 3.0, 1, day);
    mark(3, 4, 200.0 / 3.0, 1, day);
    EXPECT_DOUBLE_EQ(m_db.get_overallaverage(3, 4), 50);
    // Exact equality on purpose: the unrounded scores are added and then divided, with nothing
    // lost on the way through the file.
    EXPECT_EQ(m_db.get_overallaverage(3, 4), (100.0 / 3.0 + 200.0 / 3.0) / 2);
}

TEST_F(MarkQueriesTest, HistoryAndDayExercisesAreInStoringOrder)
{
    const double day = localTime(2024, 5, 20, 10);
    // The first three time stamps run backwards, so sorting by time would show up as a wrong
    // order.
    mark(1, 2, 80, 1, day + 2000, 4, 5, 3000);
    mark(1, 2, 60, 2, day + 1000, 3, 5, 2000);
    mark(1, 2, 40, 1, day, 2, 5, 1000);
    mark(1, 2, 20, 1, localTime(2024, 5, 21, 10), 1, 5, 500);

    m_db.gethistorymark(1, 2, 1);
    ASSERT_EQ(m_db._markhistory->size(), 3u);
    EXPECT_EQ((*m_db._markhistory)[0].mark, 80);
    EXPECT_EQ((*m_db._markhistory)[0].timestamp, day + 2000);
    EXPECT_EQ((*m_db._markhistory)[1].mark, 40);
    EXPECT_EQ((*m_db._markhistory)[2].mark, 20);

    // Two of the four marks remain: the 60 is level 2 and the 20 belongs to the next day.
    m_db.get_dayexercises_lev(1, 2, 20, 5, 2024, 1);
    ASSERT_EQ(m_db._exercises->size(), 2u);
    const ExerciseData& first = (*m_db._exercises)[0];
    EXPECT_EQ(first.score, 80);
    EXPECT_EQ(first.num, 4);
    EXPECT_EQ(first.denom, 5);
    EXPECT_EQ(first.param3, 3000);
    EXPECT_EQ((*m_db._exercises)[1].param3, 1000);

    // A level without marks must replace the earlier history with an empty one.
    m_db.gethistorymark(1, 2, 3);
    EXPECT_TRUE(m_db._markhistory->empty());
}

TEST_F(MarkQueriesTest, SectionsThatNothingStoresAnswerNothing)
{
    mark(1, 1, 90, 1, localTime(2024, 5, 20, 10));
    // The learner does have a mark in section 1, so the empty answers come from the section and
    // not from a missing file.
    for (int section : { m_db.vum_skrif_a, m_db.vum_skrif_e, m_db.vum_kreatief }) {
        EXPECT_EQ(m_db.get_overallaverage(1, section), 0);
        m_db.gethistorymark(1, section, 1);
        EXPECT_TRUE(m_db._markhistory->empty());
    }
}

TEST_F(MarkQueriesTest, TimestampsWithoutADateMatchNoDayButAreStillListed)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double day = localTime(2024, 5, 20, 10);
    mark(1, 1, 10, 1, nan);
    mark(1, 1, 20, 1, day);
    mark(1, 1, 30, 1, 1e300);
    mark(1, 1, 40, 1, nan);
    m_db.list_timestamps(1);
    auto listed = dates();
    // Both NaN marks are listed, since without a date neither counts as the same day as the other.
    // They sort behind all real numbers.
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0], 1e300);
    EXPECT_EQ(listed[1], day);
    // NaN is not equal to itself, so EXPECT_EQ could not check these.
    EXPECT_TRUE(std::isnan(listed[2]) && std::isnan(listed[3]));
    EXPECT_EQ(m_db.get_dayaverage(1, 1, 20, 5, 2024), 20);
    // The overall average does not look at dates: (10 + 20 + 30 + 40) / 4 = 25.
    EXPECT_EQ(m_db.get_overallaverage(1, 1), 25);

    // Just before the epoch is the last day of 1969.
    m_zone.set("UTC0");
    // Half a millisecond before the epoch still counts as 1 January 1970, as the fraction is cut
    // towards zero; a whole millisecond before it is 31 December 1969.
    mark(2, 1, 10, 1, -0.5);
    mark(2, 1, 20, 1, -1);
    EXPECT_EQ(m_db.get_dayaverage(2, 1, 1, 1, 1970), 10);
    EXPECT_EQ(m_db.get_dayaverage(2, 1, 31, 12, 1969), 20);
}

TEST_F(MarkQueriesTest, AddDateInListAndSortAreTheStepsOfListTimestamps)
{
    const double a = localTime(2024, 1, 1, 9), b = localTime(2024, 1, 2, 9);
    m_db.adddateinlist(a);
    // An hour later on the same day, so it is not added. Until the sort, the list keeps the order
    // of adding.
    m_db.adddateinlist(a + 3600000);
    m_db.adddateinlist(b);
    EXPECT_EQ(dates(), (std::vector<double> { a, b }));
    m_db.sort_datelist();
    EXPECT_EQ(dates(), (std::vector<double> { b, a }));
    m_db._datelist.reset();
    // Sorting a null list must leave it null and not create an empty one.
    m_db.sort_datelist();
    EXPECT_FALSE(m_db._datelist.has_value());
}

TEST_F(MarkQueriesTest, AWholeScoreStoredAsAnIntegerReadsAsTheDouble)
{
    Bytes bytes;
    platform::Amf3Writer writer(bytes);
    // The values below are written without names, so they must follow the order of this list. The
    // record has no num, denom or param3 and must still be readable.
    writer.beginObject({ "", { "id", "sectionid", "level", "timestamp", "score" }, false });
    writer.writeInteger(1);
    writer.writeInteger(7);
    writer.writeInteger(1);
    writer.writeDouble(localTime(2024, 5, 20, 10));
    writer.writeInteger(100);
    writeBytes(m_folder.data() / "vum_profile.dat", bytes);
    // Added to the handwritten file, not in place of it: the average of 100 and 50 is 75, and the
    // handwritten mark stays first in the history.
    mark(1, 7, 50, 1, localTime(2024, 5, 20, 11));
    EXPECT_EQ(m_db.get_dayaverage(1, 7, 20, 5, 2024), 75);
    m_db.gethistorymark(1, 7, 1);
    EXPECT_EQ((*m_db._markhistory)[0].mark, 100.0);
}

TEST_F(MarkQueriesTest, MarkRecordsOfOneLearnerComeWithTheirLocalDates)
{
    // This mark and the one at 0:30 are an hour apart and both fall on 5 March in UTC, so only
    // local dates tell them apart.
    mark(1, 9, 40, 2, localTime(2024, 3, 5, 23, 30), 2, 5, 1200);
    mark(2, 9, 90, 1, localTime(2024, 3, 5, 9));
    mark(1, 1, 60, 1, localTime(2024, 3, 6, 0, 30), 3, 5, 900);
    mark(1, 7, 10, 3, std::numeric_limits<double>::quiet_NaN());

    auto marks = m_db.get_markrecords(1);
    ASSERT_EQ(marks.size(), 3u) << "only the learner's, in storing order";
    EXPECT_EQ(marks[0].rec.sectionid, 9);
    EXPECT_EQ(marks[0].rec.param3, 1200);
    ASSERT_TRUE(marks[0].date);
    EXPECT_EQ(marks[0].date->day, 5);
    EXPECT_EQ(marks[1].date->day, 6) << "past local midnight";
    EXPECT_EQ(marks[1].date->month, 3);
    EXPECT_EQ(marks[1].date->year, 2024);
    // The record itself is still returned; only its date is empty, so callers must test it before
    // use.
    EXPECT_FALSE(marks[2].date) << "a time stamp without a date";
    EXPECT_TRUE(m_db.get_markrecords(3).empty());

    auto date = StudentDatabase::localdate(localTime(2024, 12, 31, 23, 59));
    ASSERT_TRUE(date);
    EXPECT_EQ(date->day, 31);
    EXPECT_EQ(date->month, 12);
    // Infinity, like NaN, gives no date.
    EXPECT_FALSE(StudentDatabase::localdate(std::numeric_limits<double>::infinity()));
}
