#pragma once

#include <array>
#include <cstdint>
#include <string>

// The report's words and tables in its two languages: the exercises it lists with the section ids
// their marks carry, the levels, the months, every text on its pages, and the colours of the pie.
namespace report {

// One exercise of the lists, in list order. Reading and spelling are listed with the section of
// the report's language.
struct Section {
    const char* nameA;
    const char* nameE;
    int codeA;
    int codeE;
};
inline constexpr int nSections = 8;
const std::array<Section, nSections>& sections();

// Position 0 to 7 in the list.
std::string sectionName(int position, bool afrikaans);
int sectionCode(int position, bool afrikaans);
// All eight names, joined by ";" for a list.
std::string sectionItems(bool afrikaans);

// Level 1 to 3; "" for any other.
std::string levelName(int level, bool afrikaans);
std::string levelItems(bool afrikaans);

// Month 1 to 12; "" for any other.
std::string monthName(int month, bool afrikaans);

// Every text of the report's pages.
struct Texts {
    const char* namelabel;
    std::array<const char*, 3> tabs;
    // Two lines each, separated by a carriage return.
    std::array<const char*, 3> nodata;
    const char* gamelabel;
    const char* levellabel;
    const char* monthlabel;
    const char* datelabel;
    std::array<const char*, 9> columns;
    const char* barTitle;
    const char* barYLabel;
    const char* pieTitle;
};
const Texts& texts(bool afrikaans);

// The pie's colours: twenty pairs of a light and a dark colour, and the order in which the series
// of a pie take them (series k takes the pair at position k of the order).
struct ColorPair {
    std::uint32_t light;
    std::uint32_t dark;
};
const std::array<ColorPair, 20>& palette();
const std::array<int, 19>& paletteOrder();
// The pair of series k of a pie (k from 0); past the order's end it starts again.
ColorPair seriesColors(int k);

} // namespace report
