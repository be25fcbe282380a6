/*
 * Checks the functions that turn stored marks into what the report shows: date lists, graph
 * values, pie series and log rows. The fixture seeds the learners' marks, and each test that needs
 * them opens the store itself and passes it in, so no report is put on the stage. Expected values
 * are mostly worked out by hand from the seed. Two tests instead ask the store for its averages
 * and walk the result alongside them. The store leaves some answers in its own members, so a
 * listing call has to come before the member is read.
 */
#include "report/ReportFixture.h"

#include "report/ReportData.h"
#include "report/ReportTexts.h"
#include "report/charts/ChartText.h"
#include "report/charts/PieDescription.h"

#include <cmath>

using namespace report;
using namespace report::test;
using vk::StudentDatabase;

namespace {
using ReportData = ReportTest;
}

// The text is day, month and two-digit year, then a carriage return and the time, all in the
// fixture's zone. On 27 October 2024 half past two comes twice; both moments read 02:30, so it
// does not matter which one localMs picks. A timestamp that is not a number gives an empty text.
TEST_F(ReportData, DatetimestrReadsLocalTime)
{
    struct Case {
        double timestamp;
        const char* text;
    } cases[] = {
        { localMs(2024, 3, 5, 14, 7), "05/03/24\r14:07" },
        { localMs(2024, 3, 31, 23, 59), "31/03/24\r23:59" }, // after the clocks went forward
        { localMs(2024, 3, 30, 23, 59), "30/03/24\r23:59" }, // before
        { localMs(2024, 10, 27, 2, 30), "27/10/24\r02:30" }, // in the hour the clocks went back
        { localMs(2009, 1, 1, 0, 0), "01/01/09\r00:00" },
        { std::nan(""), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(datetimestr(c.timestamp), c.text) << c.text;
}

// Nine marks on four days in three months must give four dates and three months, with the newest
// first. The lists are single texts with semicolons between the entries.
TEST_F(ReportData, DateListsNewestFirstWithEachMonthOnce)
{
    auto s = store();
    DateLists a = buildDateLists(s, anna, true);
    EXPECT_EQ(a.dateItems(), "1 April, 2024;31 Maart, 2024;30 Maart, 2024;15 Februarie, 2024");
    EXPECT_EQ(a.monthItems(), "April, 2024;Maart, 2024;Februarie, 2024");
    // The twin of the month list, in the same order but for the program to read. Its months count
    // from 0, so April is 3, while newestMonth below counts from 1 and says 4.
    EXPECT_EQ(a.monthidxitems(), "3,2024;2,2024;1,2024");
    EXPECT_EQ(a.newestMonth, 4);
    EXPECT_EQ(a.newestYear, 2024);
    // A day is represented by the timestamp of a mark, not by midnight: here 00:01, though three
    // more marks followed that day.
    EXPECT_EQ(a.newestDay, localMs(2024, 4, 1, 0, 1)) << "the first mark of the newest day";
    ASSERT_TRUE(a.datelist);
    EXPECT_EQ(a.datelist->size(), 4u);

    DateLists e = buildDateLists(s, anna, false);
    EXPECT_EQ(e.dateItems(), "1 April, 2024;31 March, 2024;30 March, 2024;15 February, 2024");

    DateLists b = buildDateLists(s, ben, false);
    EXPECT_EQ(b.dateItems(), "6 May, 2024");
    EXPECT_EQ(b.monthItems(), "May, 2024");

    // A learner without marks and no learner at all give the same answer: no list, empty texts and
    // month -1.
    for (int sid : { cara, StudentDatabase::kNoStudent }) {
        DateLists none = buildDateLists(s, sid, true);
        EXPECT_FALSE(none.hasDays());
        EXPECT_FALSE(none.datelist);
        EXPECT_EQ(none.dateItems(), "");
        EXPECT_EQ(none.newestMonth, -1);
    }
}

TEST_F(ReportData, MonthTwins)
{
    // Entry 2 is "11,2023"; its month counts from 0, so it comes back as 12.
    EXPECT_EQ(monthOfTwin("3,2024;2,2024;11,2023", 2)->month, 12);
    EXPECT_EQ(monthOfTwin("3,2024;2,2024;11,2023", 2)->year, 2023);
    EXPECT_EQ(monthOfTwin("3,2024", 0)->month, 4);
    EXPECT_FALSE(monthOfTwin("3,2024", -1)) << "no pick yet";
    EXPECT_FALSE(monthOfTwin("3,2024", 1));
    EXPECT_FALSE(monthOfTwin("", 0)) << "a learner without marks";
}

TEST_F(ReportData, ProgressGraphHoldsEveryMarkInStoringOrder)
{
    auto s = store();
    // The two marks of this exercise and level have marks of other exercises stored between them,
    // and those must not slip in.
    auto data = progressGraphData(s, anna, StudentDatabase::vum_lees_a, 1);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->values, (std::vector<double> { 80, 100 }));
    EXPECT_EQ(data->xlabels, (std::vector<std::string> { "30/03/24\r10:00", "31/03/24\r11:30" }));
    EXPECT_EQ(data->ylabels, (std::vector<std::string> { "0", "20", "40", "60", "80", "100" }));
    EXPECT_FALSE(progressGraphData(s, anna, StudentDatabase::vum_lees_a, 2)) << "another level";
    EXPECT_FALSE(progressGraphData(s, anna, StudentDatabase::vum_kreatief, 1)) << "the drawing activity stores none";
    // Code 0 and level 0 are what the report holds after a pick at position -1, so they have to be
    // answered with no data.
    EXPECT_FALSE(progressGraphData(s, anna, 0, 0)) << "no section, no level";
    EXPECT_FALSE(progressGraphData(s, cara, StudentDatabase::vum_lees_a, 1));
}

TEST_F(ReportData, PieOfTheMonthsAverages)
{
    auto s = store();
    // The series follow the order of the section list, not of storing: Denke was stored before
    // Spelling that month but comes after it. Lees is (80 + 100) / 2 = 90.
    auto march = analysisSeries(s, anna, 3, 2024, true);
    ASSERT_EQ(march.size(), 3u);
    EXPECT_EQ(march[0].name, "Lees");
    EXPECT_EQ(march[0].value, 90) << "both levels of the month together";
    EXPECT_EQ(march[1].name, "Spelling");
    EXPECT_EQ(march[2].name, "Denke");

    auto april = analysisSeries(s, anna, 4, 2024, false);
    ASSERT_EQ(april.size(), 2u) << "English reading, memory; a month average of 0 gives no wedge";
    EXPECT_EQ(april[0].name, "Reading");
    EXPECT_EQ(april[1].name, "Memory");
    // Compared exactly: the same sum and division on the same doubles give the same result, about
    // 83.33.
    EXPECT_EQ(april[1].value, (100 + 66.66666666666667) / 2);
    EXPECT_TRUE(analysisSeries(s, anna, 1, 2024, true).empty());

    // Worked out from one reading of the marks, each average is the store's own.
    for (bool afrikaans : { true, false })
        for (int m : { 2, 3, 4 }) {
            auto series = analysisSeries(s, anna, m, 2024, afrikaans);
            // Counts the series used so far. It moves on only for sections with an average, since
            // the others have no series.
            std::size_t at = 0;
            for (int position = 0; position < nSections; ++position) {
                double average = s.get_monthaverage(anna, sectionCode(position, afrikaans), m, 2024);
                // Written as a negation so that an average that is not a number is skipped as well
                // as one of 0.
                if (!(average > 0))
                    continue;
                ASSERT_LT(at, series.size());
                EXPECT_EQ(series[at].name, sectionName(position, afrikaans));
                EXPECT_EQ(series[at++].value, average);
            }
            // Nothing may be left over: a series too many would otherwise go unnoticed.
            EXPECT_EQ(at, series.size());
        }
}

TEST_F(ReportData, PieDescriptionAsTheReportWritesIt)
{
    // 200.0 / 3 shows how a fraction is written: 66.66666666666667, with nothing rounded for
    // display.
    std::string xml = buildpiechartdata(250, 100, 200, "Uitslag Analise", { { "Lees", 80 }, { "Geheue", 200.0 / 3 } });
    EXPECT_EQ(xml,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><pieChart><config><pie x=\"250\" y=\"100\" radius=\"200\"/>"
        "<legends visible=\"true\" x=\"670\" y=\"120\" width=\"220\" square=\"10\" textSize=\"14\" "
        "textColor=\"0x5e7086\" backColor=\"0xFFFFFF\" backAlpha=\"1\" borderColor=\"0x587b8c\" borderThick=\"1\" "
        "borderAlpha=\"1\" legendBackColor=\"0xf2f2f2\"/><tooltip showName=\"true\" showPercent=\"true\" size=\"14\" "
        "xmargin=\"2\" ymargin=\"0\" valueDecimals=\"0\" percentDecimals=\"1\"/><tag distance=\"0.7\" size=\"12\"/>"
        "<animation openTime=\"0.5\" moveTime=\"0.1\" synchronized=\"false\"/></config><texts><paragraph "
        "align=\"center\" bold=\"true\" color=\"0x6b6767\" size=\"18\" x=\"250\" y=\"60\" width=\"440\" "
        "text=\"Uitslag Analise\"/></texts><series><serie borderColor=\"0xcc0000\" innerColor=\"0xff0000\" "
        "outerColor=\"0xcc0000\" tooltipBackColor=\"0xcc0000\" tooltipTextColor=\"0xFFFFFF\" tagColor=\"0xFFFFFF\" "
        "name=\"Lees\" value=\"80\"/><serie borderColor=\"0xc2a30a\" innerColor=\"0xf5d63d\" outerColor=\"0xc2a30a\" "
        "tooltipBackColor=\"0xc2a30a\" tooltipTextColor=\"0xFFFFFF\" tagColor=\"0xFFFFFF\" name=\"Geheue\" "
        "value=\"66.66666666666667\"/></series></pieChart>");

    // The third series takes pair 14, written without its leading zeros; texts come back whole.
    auto d = charts::parsePieDescription(
        buildpiechartdata(250, 100, 200, "Tom & \"Jerry\"", { { "a", 1 }, { "b", 2 }, { "<c>", 3 } }));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->series.size(), 3u);
    EXPECT_EQ(d->series[2].innerColor, 0x0A85C2u);
    EXPECT_EQ(d->series[2].outerColor, 0x086391u);
    EXPECT_EQ(d->series[2].name, "<c>");
    EXPECT_EQ(d->paragraphs[0].text, "Tom & \"Jerry\"");
    // The attribute holds the word "false", which has to be read as a value and not merely as
    // being present.
    EXPECT_FALSE(d->config.animation.synchronized);
}

TEST_F(ReportData, LogRowsOfADay)
{
    auto s = store();
    // No mark was made at noon. The timestamp only names the day, and any time within it gives the
    // same rows.
    auto rows = exerciseLog(s, anna, localMs(2024, 3, 31, 12, 0), true);
    // The last three columns are the averages of the day, the month and all time for that exercise
    // and level. Lees has 100 for the day, but (80 + 100) / 2 = 90 for the month, because of the
    // mark of 30 March.
    ASSERT_EQ(rows.size(), 3u);
    // Sections in list order, levels in order, exercises in storing order.
    EXPECT_EQ(rows[0], (LogRow { "Lees", "Maklik", "100", "5", "5", "28000", "100%", "90%", "90%" }));
    EXPECT_EQ(rows[1], (LogRow { "Spelling", "Matig", "60", "3", "5", "41000", "60%", "60%", "60%" }));
    EXPECT_EQ(rows[2], (LogRow { "Denke", "Maklik", "50", "8", "16", "412000", "50%", "50%", "50%" }));

    // Four marks that day give three rows. Both memory rows carry the same averages, (100 + 66.67)
    // / 2, shown as 83%.
    auto april = exerciseLog(s, anna, localMs(2024, 4, 1, 23, 0), false);
    ASSERT_EQ(april.size(), 3u) << "the subtraction game scored 0 that day: no row";
    EXPECT_EQ(april[0][0], "Reading");
    EXPECT_EQ(april[1], (LogRow { "Memory", "Easy", "100", "5", "5", "35000", "83%", "83%", "83%" }));
    EXPECT_EQ(april[2][2], "67") << "halves and more round up";

    // 0 is the report's value for no day chosen, so it must not be taken as a day in 1970.
    EXPECT_TRUE(exerciseLog(s, anna, 0, true).empty()) << "no day chosen yet";
    EXPECT_TRUE(exerciseLog(s, cara, localMs(2024, 3, 31, 12, 0), true).empty());
    EXPECT_TRUE(exerciseLog(s, anna, std::nan(""), true).empty());
}

// The log reads the marks once and works its averages out itself: they must be the store's own
// answers, for every day, exercise and level.
TEST_F(ReportData, LogAveragesAreTheStoresOwn)
{
    auto s = store();
    // Adds eighteen marks from 20 to 88 to one exercise, level and day, so that its averages are
    // made of many values and its rows have to keep their order.
    addEighteenMemoryMarks();
    for (bool afrikaans : { true, false }) {
        // Fills _datelist, which the loop below reads: one timestamp for each day with marks.
        s.list_timestamps(anna);
        for (double day : *s._datelist) {
            auto date = StudentDatabase::localdate(day);
            auto rows = exerciseLog(s, anna, day, afrikaans);
            std::size_t at = 0;
            for (int position = 0; position < nSections; ++position) {
                int code = sectionCode(position, afrikaans);
                for (int level = 1; level <= 3; ++level) {
                    double dayAverage = s.get_dayaverage_lev(anna, code, date->day, date->month, date->year, level);
                    // A day average of 0 gives no rows for that exercise and level, so the
                    // position in the rows stays where it is.
                    if (!(dayAverage > 0))
                        continue;
                    // Leaves the exercises of that day in _exercises. The call has to precede the
                    // loop, or the loop would read an earlier answer.
                    s.get_dayexercises_lev(anna, code, date->day, date->month, date->year, level);
                    for (const auto& exercise : *s._exercises) {
                        // Stops the test before a missing row would be read past the end.
                        ASSERT_LT(at, rows.size());
                        const LogRow& row = rows[at++];
                        EXPECT_EQ(row[0], sectionName(position, afrikaans));
                        EXPECT_EQ(row[3], std::to_string(exercise.num));
                        // The average covers the whole day, so each row of one exercise and level
                        // repeats it.
                        EXPECT_EQ(row[6], charts::fixedDecimals(dayAverage, 0) + "%");
                        EXPECT_EQ(row[7],
                            charts::fixedDecimals(s.get_monthaverage_lev(anna, code, date->month, date->year, level), 0)
                                + "%");
                        EXPECT_EQ(row[8], charts::fixedDecimals(s.get_overallaverage_lev(anna, code, level), 0) + "%");
                    }
                }
            }
            EXPECT_EQ(at, rows.size());
        }
    }
}

TEST(ReportTexts, PaletteOrderAndSections)
{
    EXPECT_EQ(seriesColors(0).light, 0xFF0000u);
    EXPECT_EQ(seriesColors(1).light, 0xF5D63Du);
    EXPECT_EQ(seriesColors(2).dark, 0x086391u);
    // Index 19 gives the colour of index 0, so a pie with more series than colours still gets one
    // for each.
    EXPECT_EQ(seriesColors(19).light, 0xFF0000u) << "past the order's end it starts again";
    EXPECT_EQ(sectionItems(true),
        "Lees;Spelling;Denke;Kreatief;Geheue;Wiskunde - Optel;Wiskunde - Aftrekking;"
        "Wiskunde - Groepering");
    // A position in the list is not the code in the store: the first entry is code 1 in Afrikaans
    // but 4 in English. Position -1, no pick, gives 0.
    EXPECT_EQ(sectionCode(0, true), 1);
    EXPECT_EQ(sectionCode(0, false), 4);
    EXPECT_EQ(sectionCode(1, false), 5);
    EXPECT_EQ(sectionCode(7, false), 12);
    EXPECT_EQ(sectionCode(-1, true), 0);
    EXPECT_EQ(levelItems(false), "Easy;Medium;Hard");
    // Months count from 1 here, unlike in the month twins; 0 gives an empty name.
    EXPECT_EQ(monthName(12, true), "Desember");
    EXPECT_EQ(monthName(0, true), "");
}
