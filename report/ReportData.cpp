/*
 * Turns a learner's stored marks into the strings, rows and chart data that the report shows. The
 * functions that take a changeable store first call one of its methods and then read the member it
 * leaves behind, so that call must come first; the const ones take one list from get_markrecords
 * and filter it in memory. Months count from 1 in the dates compared here and from 0 in the month
 * list's twin, which buildDateLists writes and monthOfTwin reads back. The result of
 * analysisSeries has the form that buildpiechartdata writes out as XML.
 */
#include "report/ReportData.h"

#include "report/ReportTexts.h"
#include "report/charts/ChartText.h"
#include "vk/StudentDatabase.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace report {

using charts::fixedDecimals;
using charts::shortestNumber;
using charts::xmlEscape;
using vk::StudentDatabase;

namespace {

// The separator goes in front of every entry but the first, so entry n starts right after the n-th
// ";". monthOfTwin counts on this to find an entry by its index.
std::string joined(const std::vector<std::string>& entries)
{
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += (i ? ";" : "") + entries[i];
    return out;
}

// Only the low 24 bits count, and leading zeros are not written: 0x0DF280 becomes "0xdf280".
std::string hexColor(std::uint32_t rgb)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%x", unsigned(rgb & 0xFFFFFF));
    return buffer;
}

// The leading space lets calls be chained behind a tag name. The value goes in as it stands, so a
// free text must pass through xmlEscape first.
std::string attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + value + "\"";
}

}

std::string datetimestr(double timestamp)
{
    // The limit is 100 million days in milliseconds on either side of 1970. Testing it first,
    // together with NaN and infinity, keeps the conversion to time_t below within range.
    if (!std::isfinite(timestamp) || std::fabs(timestamp) > 8.64e15)
        return "";
    // localtime_r need not read the time zone setting by itself, so it is loaded here.
    tzset();
    // floor rounds times before 1970 to the earlier second, where a plain cast would round towards
    // zero: -1500 ms gives -2, not -1.
    auto seconds = static_cast<std::time_t>(std::floor(std::trunc(timestamp) / 1000));
    std::tm local {};
    if (!localtime_r(&seconds, &local))
        return "";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d\r%02d:%02d", local.tm_mday, local.tm_mon + 1,
        (local.tm_year + 1900) % 100, local.tm_hour, local.tm_min);
    return buffer;
}

std::string DateLists::dateItems() const { return joined(dates); }
std::string DateLists::monthItems() const { return joined(months); }
std::string DateLists::monthidxitems() const { return joined(monthidx); }

DateLists buildDateLists(StudentDatabase& db, int sid, bool afrikaans)
{
    DateLists lists;
    db.list_timestamps(sid);
    lists.datelist = db._datelist;
    if (!lists.datelist)
        return lists;
    for (double day : *lists.datelist) {
        auto date = StudentDatabase::localdate(day);
        if (!date)
            continue;
        // The year is part of the text, so the comparison below keeps March of two different years
        // apart.
        std::string month = monthName(date->month, afrikaans) + ", " + std::to_string(date->year);
        lists.dates.push_back(std::to_string(date->day) + " " + month);
        // Each month once: a month already listed (by a newer day) is not listed again.
        bool listed = false;
        for (const auto& m : lists.months)
            listed = listed || m == month;
        if (!listed) {
            // Both lists grow together, so one index fits the shown month and its twin. March 2024
            // is stored as "2,2024".
            lists.months.push_back(month);
            lists.monthidx.push_back(std::to_string(date->month - 1) + "," + std::to_string(date->year));
        }
        // The first day that has a local date counts as the newest, which relies on the store
        // listing the newest day first.
        if (lists.dates.size() == 1) {
            lists.newestDay = day;
            lists.newestMonth = date->month;
            lists.newestYear = date->year;
        }
    }
    return lists;
}

std::optional<MonthYear> monthOfTwin(const std::string& monthidxitems, int index)
{
    if (index < 0)
        return std::nullopt;
    std::size_t start = 0;
    // Each round moves start past one more ";". For "2,2024;1,2024" and index 1, start becomes 7
    // and the entry read is "1,2024", which is returned as month 2 of 2024.
    for (int i = 0; i < index; ++i) {
        start = monthidxitems.find(';', start);
        if (start == std::string::npos)
            return std::nullopt;
        ++start;
    }
    // For the last entry find returns npos; the length is then still larger than what remains, and
    // substr stops at the end of the string.
    std::string entry = monthidxitems.substr(start, monthidxitems.find(';', start) - start);
    int month = 0, year = 0;
    if (std::sscanf(entry.c_str(), "%d,%d", &month, &year) != 2 || month < 0 || month > 11)
        return std::nullopt;
    return MonthYear { month + 1, year };
}

std::optional<charts::BarData> progressGraphData(StudentDatabase& db, int sid, int sectionCode, int level)
{
    db.gethistorymark(sid, sectionCode, level);
    if (!db._markhistory || db._markhistory->empty())
        return std::nullopt;
    charts::BarData data;
    // Value and label are added in pairs, so label i belongs to bar i.
    for (const auto& mark : *db._markhistory) {
        data.values.push_back(mark.mark);
        data.xlabels.push_back(datetimestr(mark.timestamp));
    }
    data.ylabels = { "0", "20", "40", "60", "80", "100" };
    return data;
}

std::vector<PieSeries> analysisSeries(const StudentDatabase& db, int sid, int month, int year, bool afrikaans)
{
    // One reading of the marks for all eight averages; each is the store's own month average
    // over all levels: the mean of the stored scores, summed in storing order.
    auto marks = db.get_markrecords(sid);
    // These pointers lead into marks, which must stay alive and unchanged while they are used.
    // Marks without a date are left out.
    std::vector<const vk::ProfileRec*> inMonth;
    for (const auto& m : marks)
        if (m.date && m.date->month == month && m.date->year == year)
            inMonth.push_back(&m.rec);
    std::vector<PieSeries> series;
    for (int i = 0; i < nSections; ++i) {
        // Where an exercise has a code for each language, only marks stored under the current
        // language's code are counted.
        int code = sectionCode(i, afrikaans);
        double sum = 0;
        int count = 0;
        for (const vk::ProfileRec* m : inMonth) {
            if (m->sectionid == code) {
                sum += m->score;
                ++count;
            }
        }
        // An exercise without marks gets 0 instead of a division by zero, and the test below then
        // drops it. Scores of 80, 90 and 40 give a slice of 70.
        double average = count ? sum / count : 0;
        if (average > 0)
            series.push_back({ sectionName(i, afrikaans), average });
    }
    return series;
}

std::string buildpiechartdata(
    double x, double y, double radius, const std::string& title, const std::vector<PieSeries>& series)
{
    std::string d = "<?xml version=\"1.0\" encoding=\"utf-8\"?><pieChart><config>";
    d += "<pie" + attribute("x", shortestNumber(x)) + attribute("y", shortestNumber(y))
        + attribute("radius", shortestNumber(radius)) + "/>";
    // The legend starts 20 to the right of the pie's square: with x 100 and radius 150 that is 100
    // + 300 + 20 = 420.
    d += "<legends visible=\"true\"" + attribute("x", shortestNumber(x + 2 * radius + 20))
        + attribute("y", shortestNumber(y + 20))
        + " width=\"220\" square=\"10\" textSize=\"14\" textColor=\"0x5e7086\" backColor=\"0xFFFFFF\" "
          "backAlpha=\"1\" borderColor=\"0x587b8c\" borderThick=\"1\" borderAlpha=\"1\" legendBackColor=\"0xf2f2f2\"/>";
    d += "<tooltip showName=\"true\" showPercent=\"true\" size=\"14\" xmargin=\"2\" ymargin=\"0\" valueDecimals=\"0\" "
         "percentDecimals=\"1\"/>";
    d += "<tag distance=\"0.7\" size=\"12\"/>";
    d += "<animation openTime=\"0.5\" moveTime=\"0.1\" synchronized=\"false\"/></config>";
    // The title's grey is dark enough to read at 5 : 1 on the report's cream page.
    d += "<texts><paragraph align=\"center\" bold=\"true\" color=\"0x6b6767\" size=\"18\""
        + attribute("x", shortestNumber(x)) + attribute("y", shortestNumber(y - 40))
        + attribute("width", shortestNumber(radius + 20 + 220)) + attribute("text", xmlEscape(title))
        + "/></texts><series>";
    // The colour follows the position in the series, not the exercise, so an exercise can change
    // colour when one before it has no average that month.
    for (std::size_t k = 0; k < series.size(); ++k) {
        ColorPair pair = seriesColors(int(k));
        std::string dark = hexColor(pair.dark);
        d += "<serie" + attribute("borderColor", dark) + attribute("innerColor", hexColor(pair.light))
            + attribute("outerColor", dark) + attribute("tooltipBackColor", dark)
            + " tooltipTextColor=\"0xFFFFFF\" tagColor=\"0xFFFFFF\"" + attribute("name", xmlEscape(series[k].name))
            + attribute("value", shortestNumber(series[k].value)) + "/>";
    }
    return d + "</series></pieChart>";
}

std::vector<LogRow> exerciseLog(const StudentDatabase& db, int sid, double day, bool afrikaans)
{
    std::vector<LogRow> rows;
    auto wanted = StudentDatabase::localdate(day);
    if (!wanted)
        return rows;
    // One reading of the marks answers every question of the log; each average below is the
    // store's own: the mean of the stored scores, summed in storing order.
    auto dated = db.get_markrecords(sid);

    auto percent = [](double v) { return fixedDecimals(v, 0) + "%"; };
    for (int position = 0; position < nSections; ++position) {
        int code = sectionCode(position, afrikaans);
        for (int level = 1; level <= 3; ++level) {
            double daySum = 0, monthSum = 0, allSum = 0;
            int dayCount = 0, monthCount = 0, allCount = 0;
            std::vector<const vk::ProfileRec*> today;
            for (const auto& d : dated) {
                if (d.rec.sectionid != code || d.rec.level != level)
                    continue;
                // The three sums are nested: a mark of the day also counts for the month, and one
                // of the month for all time. A mark without a date counts only for all time.
                allSum += d.rec.score;
                ++allCount;
                if (d.date && d.date->month == wanted->month && d.date->year == wanted->year) {
                    monthSum += d.rec.score;
                    ++monthCount;
                    if (d.date->day == wanted->day) {
                        daySum += d.rec.score;
                        ++dayCount;
                        today.push_back(&d.rec);
                    }
                }
            }
            double dayAverage = dayCount ? daySum / dayCount : 0;
            // Written as a negation so that NaN is skipped too. A day on which every score was 0
            // gives no rows for this exercise and level.
            if (!(dayAverage > 0))
                continue;
            // The averages are worked out once and repeated on each row of the group. With 60 and
            // 80 on the day, 40 earlier that month and 20 in an older month, they read 70%, 60%
            // and 50%.
            std::string dayText = percent(dayAverage);
            std::string monthText = percent(monthCount ? monthSum / monthCount : 0);
            std::string allText = percent(allCount ? allSum / allCount : 0);
            for (const vk::ProfileRec* m : today)
                rows.push_back({ sectionName(position, afrikaans), levelName(level, afrikaans),
                    fixedDecimals(m->score, 0), std::to_string(m->num), std::to_string(m->denom),
                    std::to_string(m->param3), dayText, monthText, allText });
        }
    }
    return rows;
}

} // namespace report
