/*
 * Pins down the text helpers of the charts: number formatting, XML escaping and label breaks.
 * Numbers and escaped texts are also read back through the platform's XML code, so writer and
 * reader have to agree.
 */
#include "report/charts/ChartText.h"

#include "platform/Xml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace charts;

TEST(ChartText, ShortestNumberReadsBackTheSameDouble)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        { 50, "50" },
        { 200.0 / 3, "66.66666666666667" },
        { 0.7, "0.7" },
        { 250, "250" },
        { 1e-7, "1e-07" },
        { -0.0, "0" },
        { std::nan(""), "0" },
        { std::numeric_limits<double>::infinity(), "0" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortestNumber(c.value), c.text) << c.text;
        // NaN and infinity are written as "0", so they cannot read back as themselves.
        if (std::isfinite(c.value)) {
            // A text that fails to parse becomes -1, which is no case's value, so it shows up as a
            // mismatch.
            EXPECT_EQ(platform::parseXmlNumber(shortestNumber(c.value)).value_or(-1), c.value) << c.text;
        }
    }
}

TEST(ChartText, FixedDecimalsRoundHalvesUp)
{
    // Halves go towards positive infinity, not away from zero: 2.5 gives 3 but -2.5 gives -2. A
    // result of zero carries no minus sign.
    struct Case {
        double value;
        unsigned decimals;
        const char* text;
    } cases[] = {
        { 2.5, 0, "3" },
        { -2.5, 0, "-2" },
        { 40, 0, "40" },
        { 100, 1, "100.0" },
        { 400.0 / 18, 1, "22.2" },
        { 66.66666, 2, "66.67" },
        { -0.4, 0, "0" },
        { std::nan(""), 1, "0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixedDecimals(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
}

// A learner's name or a label may hold anything a keyboard types; written into a description it
// must come back exactly, and never change the description's elements.
TEST(ChartText, EscapedTextsComeBackAsTheyWereInAttributesAndElements)
{
    const std::string texts[] = { "Tom & Jerry", "<b>bold</b>", "say \"hi\"", "it's", "05/03/24\r14:07", "a\nb\tc" };
    for (const auto& t : texts) {
        std::string xml = "<r a=\"" + xmlEscape(t) + "\" b='" + xmlEscape(t) + "'><e>" + xmlEscape(t) + "</e></r>";
        auto doc = platform::XmlDocument::parse(xml);
        ASSERT_TRUE(doc) << t;
        EXPECT_EQ(doc->root().attribute("a", "?"), t);
        EXPECT_EQ(doc->root().attribute("b", "?"), t);
        EXPECT_EQ(doc->root().child("e").text(), t);
        EXPECT_EQ(doc->root().children().size(), 1u) << t;
    }
    // The literal is split because \x takes every hex digit that follows; "\x01b" would be the
    // single character 0x1b.
    EXPECT_EQ(xmlEscape(std::string("a\x01"
                                    "b")),
        "ab")
        << "characters XML cannot hold are left out";
}

TEST(ChartText, BackslashNBreaksALabel)
{
    // The input holds a backslash and an n as two characters, which become one newline.
    EXPECT_EQ(breakLabel("05/03/24\\n14:07"), "05/03/24\n14:07");
    EXPECT_EQ(breakLabel("a\\\\b"), "a\\\\b") << "other backslashes stay";
    EXPECT_EQ(breakLabel("end\\"), "end\\");
    EXPECT_EQ(breakLabel("cr\rstays"), "cr\rstays");
}
