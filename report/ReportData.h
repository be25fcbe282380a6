#pragma once

#include "report/charts/BarDescription.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vk {
class StudentDatabase;
}

// What the report shows, worked out from a learner's stored marks: the lists of days and months
// with marks, the data of the progress graph, the pie of a month's averages and the rows of a
// day's exercise log. Dates are local dates, as the store takes them.
namespace report {

// A time stamp as a bar's label: the day and month with two digits, the year's last two digits,
// then on a second line the hour and the minute ("05/03/24", carriage return, "14:07"). "" for
// a time stamp that no date can have.
std::string datetimestr(double timestamp);

// The learner's days with marks (newest first) as the date list shows them ("5 Maart, 2024"),
// and each of their months once, newest first ("Maart, 2024"), with the month list's hidden twin
// (the month as 0 to 11, a comma and the year: "2,2024").
struct DateLists {
    std::optional<std::vector<double>> datelist;
    std::vector<std::string> dates;
    std::vector<std::string> months;
    std::vector<std::string> monthidx;
    // The newest day, when there is one: its time stamp, month (1 to 12) and year.
    bool hasDays() const { return !dates.empty(); }
    double newestDay = 0;
    int newestMonth = -1;
    int newestYear = 0;

    // The lists' items: the entries joined by ";" ("" when there are none).
    std::string dateItems() const;
    std::string monthItems() const;
    std::string monthidxitems() const;
};
DateLists buildDateLists(vk::StudentDatabase& db, int sid, bool afrikaans);

// Reads the month and year of entry `index` of a month list's twin; nothing for an index
// outside it or an entry that does not read.
struct MonthYear {
    int month;
    int year;
};
std::optional<MonthYear> monthOfTwin(const std::string& monthidxitems, int index);

// Every mark of one exercise and level in storing order, labelled by date, on a scale of 0 to
// 100 in steps of 20; nothing when there are no marks.
std::optional<charts::BarData> progressGraphData(vk::StudentDatabase& db, int sid, int sectionCode, int level);

// The month's average score of each exercise (all levels together), in list order, for those
// whose average is above 0. The marks are read once.
struct PieSeries {
    std::string name;
    double value;
};
std::vector<PieSeries> analysisSeries(const vk::StudentDatabase& db, int sid, int month, int year, bool afrikaans);

// The pie-chart description of the series: the pie's square at (x, y) with the radius, the legend
// to its right, the title above. Every text is escaped.
std::string buildpiechartdata(
    double x, double y, double radius, const std::string& title, const std::vector<PieSeries>& series);

// One row of the exercise log: exercise, level, score, number correct, total, elapsed
// milliseconds, and the day's, the month's and the all-time average of that exercise and level.
using LogRow = std::array<std::string, 9>;
// The rows of the local day of `day` (a time stamp): for each exercise and level with a day
// average above 0, one row per exercise of that day in storing order. The marks are read once.
std::vector<LogRow> exerciseLog(const vk::StudentDatabase& db, int sid, double day, bool afrikaans);

} // namespace report
