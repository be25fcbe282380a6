/*
 * Supplies the report's fixed wording in Afrikaans and English, the codes of the exercises and the
 * colours of the pie. The tables are local statics, built on first use and handed out by
 * reference, so callers share one copy. An exercise is known by its position in sections(): the
 * list items, the names and the codes all follow that order, which lets a list index be turned
 * into a code.
 */
#include "report/ReportTexts.h"

#include "vk/StudentDatabase.h"

namespace report {

using vk::StudentDatabase;

// Reading and Spelling have a separate code for each language; the other exercises use one code
// for both. Moving a row changes the order of the exercise list, the pie and the log together.
const std::array<Section, nSections>& sections()
{
    static const std::array<Section, nSections> table { {
        { "Lees", "Reading", StudentDatabase::vum_lees_a, StudentDatabase::vum_lees_e },
        { "Spelling", "Spelling", StudentDatabase::vum_spelling_a, StudentDatabase::vum_spelling_e },
        { "Denke", "Thinking", StudentDatabase::vum_denke, StudentDatabase::vum_denke },
        { "Kreatief", "Creativity", StudentDatabase::vum_kreatief, StudentDatabase::vum_kreatief },
        { "Geheue", "Memory", StudentDatabase::vum_geheue, StudentDatabase::vum_geheue },
        { "Wiskunde - Optel", "Mathematics - Addition", StudentDatabase::vum_wiskunde1,
            StudentDatabase::vum_wiskunde1 },
        { "Wiskunde - Aftrekking", "Mathematics - Subtraction", StudentDatabase::vum_wiskunde2,
            StudentDatabase::vum_wiskunde2 },
        { "Wiskunde - Groepering", "Mathematics - Grouping", StudentDatabase::vum_wiskunde3,
            StudentDatabase::vum_wiskunde3 },
    } };
    return table;
}

// A position outside the table, such as -1 for no choice, gives an empty name instead of reading
// past the array.
std::string sectionName(int position, bool afrikaans)
{
    if (position < 0 || position >= nSections)
        return "";
    const Section& s = sections()[std::size_t(position)];
    return afrikaans ? s.nameA : s.nameE;
}

int sectionCode(int position, bool afrikaans)
{
    if (position < 0 || position >= nSections)
        return 0;
    const Section& s = sections()[std::size_t(position)];
    return afrikaans ? s.codeA : s.codeE;
}

// Built from sectionName in table order, so the index of an item is also the position that
// sectionCode takes.
std::string sectionItems(bool afrikaans)
{
    std::string items;
    for (int i = 0; i < nSections; ++i)
        items += (i ? ";" : "") + sectionName(i, afrikaans);
    return items;
}

// Levels count from 1 and the arrays from 0, hence the subtraction; any other level gives "".
std::string levelName(int level, bool afrikaans)
{
    static const char* const a[] = { "Maklik", "Matig", "Moeilik" };
    static const char* const e[] = { "Easy", "Medium", "Hard" };
    if (level < 1 || level > 3)
        return "";
    return afrikaans ? a[level - 1] : e[level - 1];
}

// Item 0 is level 1, so a list index needs 1 added to become a level.
std::string levelItems(bool afrikaans)
{
    return levelName(1, afrikaans) + ";" + levelName(2, afrikaans) + ";" + levelName(3, afrikaans);
}

// Takes months as 1 to 12, unlike the month list's twin, which holds 0 to 11.
std::string monthName(int month, bool afrikaans)
{
    static const char* const a[] = { "Januarie", "Februarie", "Maart", "April", "Mei", "Junie", "Julie", "Augustus",
        "September", "Oktober", "November", "Desember" };
    static const char* const e[] = { "January", "February", "March", "April", "May", "June", "July", "August",
        "September", "October", "November", "December" };
    if (month < 1 || month > 12)
        return "";
    return afrikaans ? a[month - 1] : e[month - 1];
}

// The fields are filled by position, so both languages must keep the same order. The three no-data
// texts follow the order of the tabs, and the nine column heads that of the cells in a LogRow.
const Texts& texts(bool afrikaans)
{
    static const Texts a {
        "Naam",
        { "Vorderings Grafiek", "Uitslag Analise", "Oefening Log" },
        { "Geen Data.\rKies 'n ander naam,oefening of vlak", "Geen Data.\rKies 'n ander naam of maand.",
            "Geen Data.\rKies 'n ander naam of datum." },
        "Oefening",
        "Vlak",
        "Maand",
        "Datum",
        { "Oefening", "Vlak", "%", "Punt", "Tel uit", "Spoed", "Dag %", "Mnd %", "Algeheel%" },
        "Vorderings-grafiek",
        "Punte",
        "Uitslag Analise",
    };
    static const Texts e {
        "Name",
        { "Progress Graph", "Result Analysis", "Exercise Log" },
        { "No Data.\rSelect another name,exercise or level.", "No Data.\rSelect another name or month.",
            "No Data.\rSelect another name or date." },
        "Exercise",
        "Level",
        "Month",
        "Date",
        { "Exercise", "Level", "%", "Score", "Out of", "Speed", "Day %", "Mnth %", "Overall %" },
        "Progress Chart",
        "Score",
        "Result Analysis",
    };
    return afrikaans ? a : e;
}

// Neighbouring pairs are close in hue, running from red through yellow, green and blue to pink, so
// taking them in sequence would give slices that are hard to tell apart.
const std::array<ColorPair, 20>& palette()
{
    static const std::array<ColorPair, 20> pairs { {
        { 0xFF0000, 0xCC0000 },
        { 0x8A0F0F, 0x610505 },
        { 0xF2330D, 0xC2290A },
        { 0xF79C6E, 0xF57A3D },
        { 0xF7B26E, 0xF5993D },
        { 0xF5D63D, 0xC2A30A },
        { 0xF5F53D, 0xC2C20A },
        { 0xD6F53D, 0xA3C20A },
        { 0x7A9108, 0x526105 },
        { 0x80F20D, 0x66C20A },
        { 0x6EF785, 0x3DF55C },
        { 0x3DF599, 0x0DF280 },
        { 0x0DF2F2, 0x0AC2C2 },
        { 0x0DCCF2, 0x0AA3C2 },
        { 0x0A85C2, 0x086391 },
        { 0x9C6EF7, 0x7A3DF5 },
        { 0x993DF5, 0x7F0DF2 },
        { 0xD63DF5, 0xCC0DF2 },
        { 0xF76EC9, 0xF53DB8 },
        { 0xB2B2B2, 0x808080 },
    } };
    return pairs;
}

// Indices into palette(), arranged to jump between hues: the first three slices are red, yellow
// and blue. seriesColors uses them unchecked, so each must stay below the palette's size.
const std::array<int, 19>& paletteOrder()
{
    static const std::array<int, 19> order { 0, 5, 14, 4, 17, 8, 12, 1, 9, 16, 3, 7, 10, 2, 11, 6, 13, 18, 15 };
    return order;
}

// The colours repeat after 19 series. The second remainder brings a negative k into range as well:
// -1 gives 18, and so palette entry 15.
ColorPair seriesColors(int k)
{
    const auto& order = paletteOrder();
    int n = int(order.size());
    int at = ((k % n) + n) % n;
    return palette()[std::size_t(order[std::size_t(at)])];
}

} // namespace report
