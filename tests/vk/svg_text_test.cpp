/*
 * Checks the two text helpers behind the SVG pictures by comparing whole result strings: paint
 * swaps colour names in braces for hex values, and format fills in printf-style arguments.
 */
#include "vk/SvgText.h"

#include <gtest/gtest.h>

namespace {

TEST(SvgTextTest, PaintPutsThePaletteColoursInForTheirNames)
{
    struct Case {
        const char* text;
        const char* painted;
    };
    const Case cases[] = {
        { "<rect fill='{cream}' stroke='{outline}'/>", "<rect fill='#FFF6E0' stroke='#2B2D42'/>" },
        { "{skyDeep}{sky}{grassDeep}{grass}", "#3A9AD9#7EC8F2#4E9A2E#7BC950" },
        // Braces that name no colour stay, and a name after them is still painted.
        { "<style>.a{fill:red}</style>{{sun}", "<style>.a{fill:red}</style>{#FFD23F" },
        { "{nope} {Outline} {outline", "{nope} {Outline} {outline" },
        { "", "" },
    };
    // A failing row prints its input, which tells the rows of the loop apart.
    for (const Case& c : cases)
        EXPECT_EQ(vk::svg::paint(c.text), c.painted) << c.text;
}

TEST(SvgTextTest, FormatWritesNumbersAndTextsAtAnyLength)
{
    EXPECT_EQ(
        vk::svg::format("<circle r='%g' fill='%s'/>", 2.5, std::string("#FFFFFF")), "<circle r='2.5' fill='#FFFFFF'/>");
    // With the seven characters of the tags the result has 2007, so a short fixed buffer would cut
    // it.
    const std::string longText(2000, 'x');
    EXPECT_EQ(vk::svg::format("<g>%s</g>", longText), "<g>" + longText + "</g>");
}

} // namespace
