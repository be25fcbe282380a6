/*
 * Checks how the XML descriptions of the pie and bar charts are read, and that a bar description
 * written by the program reads back as the same data. Values that are missing or make no sense
 * turn into defaults and do not fail the reading; only text that is not well-formed XML is
 * refused. The tests therefore go through the defaults one by one, as a chart relies on them when
 * a description is incomplete.
 */
#include "report/charts/BarDescription.h"
#include "report/charts/PieDescription.h"

#include <gtest/gtest.h>

using namespace charts;

TEST(PieDescription, ReadsEveryPartOfTheReportsDescription)
{
    // The second series leaves out most of its colours, and the tag has no valueDecimals, so both
    // what is given and what is missing are covered. Its inner colour has only five digits, which
    // read as a number: 0xa85c2 equals 0x0a85c2.
    auto d = parsePieDescription(R"(<?xml version="1.0" encoding="utf-8"?>
<pieChart>
  <config>
    <pie x="250" y="100" radius="200"/>
    <legends visible="true" x="670" y="120" width="220" square="10" textSize="14" textColor="0x5e7086"
             backColor="0xFFFFFF" backAlpha="1" borderColor="0x587b8c" borderThick="1" borderAlpha="1"
             legendBackColor="0xf2f2f2"/>
    <tooltip showName="true" showPercent="true" size="14" xmargin="2" ymargin="0" valueDecimals="0"
             percentDecimals="1"/>
    <tag distance="0.7" size="12"/>
    <animation openTime="0.5" moveTime="0.1" synchronized="false"/>
  </config>
  <texts><paragraph align="center" bold="true" color="0x8e8a8a" size="18" x="250" y="60" width="440"
                    text="Result Analysis"/></texts>
  <series>
    <serie name="Reading" borderColor="0xcc0000" innerColor="0xff0000" outerColor="0xcc0000"
           tooltipBackColor="0xcc0000" tooltipTextColor="0xFFFFFF" tagColor="0xFFFFFF" value="80"/>
    <serie name="Memory" innerColor="0xa85c2" value="66.66666666666667"/>
  </series>
</pieChart>)");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->config.radius, 200);
    EXPECT_EQ(d->config.x, 250);
    EXPECT_EQ(d->config.legend.textColor, 0x5e7086u);
    EXPECT_EQ(d->config.legend.legendBackColor, 0xf2f2f2u);
    EXPECT_EQ(d->config.tooltip.percentDecimals, 1u);
    EXPECT_EQ(d->config.tag.distance, 0.7);
    EXPECT_EQ(d->config.tag.valueDecimals, 0u) << "not given: whole numbers";
    EXPECT_FALSE(d->config.animation.synchronized);
    EXPECT_EQ(d->config.animation.moveTime, 0.1);
    ASSERT_EQ(d->paragraphs.size(), 1u);
    EXPECT_EQ(d->paragraphs[0].text, "Result Analysis");
    EXPECT_EQ(d->paragraphs[0].align, "center");
    ASSERT_EQ(d->series.size(), 2u);
    EXPECT_EQ(d->series[1].name, "Memory");
    EXPECT_EQ(d->series[1].innerColor, 0x0a85c2u);
    // The comparison is exact: the 16 digits in the text must give the very same double as 200.0 /
    // 3.
    EXPECT_EQ(d->series[1].value, 200.0 / 3);
    EXPECT_EQ(d->series[1].tagColor, 0u) << "missing colour";
}

TEST(PieDescription, KindsOfAttribute)
{
    // Flags are true unless the text is exactly false, so False in capitals and an empty text both
    // count as true. Numbers may be in hexadecimal, 0x10 being 16, and may have spaces around
    // them.
    struct Case {
        const char* name;
        const char* animation;
        bool synchronized;
        double openTime;
    } cases[] = {
        { "missing flag reads true", "<animation openTime='2'/>", true, 2 },
        { "only the exact text false is false", "<animation synchronized='False' openTime='0x10'/>", true, 16 },
        { "false", "<animation synchronized='false' openTime=' 1.5 '/>", false, 1.5 },
        { "an unreadable number reads 0", "<animation synchronized='' openTime='fast'/>", true, 0 },
        { "no element at all", "", true, 0 },
    };
    for (const auto& c : cases) {
        // The root is called any on purpose: its name does not matter to the reader.
        auto d = parsePieDescription(std::string("<any><config>") + c.animation + "</config></any>");
        ASSERT_TRUE(d) << c.name;
        EXPECT_EQ(d->config.animation.synchronized, c.synchronized) << c.name;
        EXPECT_EQ(d->config.animation.openTime, c.openTime) << c.name;
        EXPECT_TRUE(d->config.legend.visible) << c.name;
        EXPECT_TRUE(d->series.empty()) << c.name;
    }
    EXPECT_FALSE(parsePieDescription("no xml here"));
    EXPECT_FALSE(parsePieDescription(""));
}

TEST(BarDescription, WritesTheReportsDataAndReadsItBack)
{
    // The labels hold what XML makes difficult: a carriage return, an ampersand, quotes and a
    // less-than sign. The value 200.0 / 3 needs all its digits to survive the way there and back.
    BarData data { { 50, 200.0 / 3, 0 }, { "05/03/24\r14:07", "Tom & \"Jerry\" <3", "x" }, { "0", "20", "100" } };
    std::string xml = writeBarDescription("Progress Chart", "", "Score", data, "0xff0000", 10, 40);
    // Searching backwards from position 0 can match only at the very start, so 0 means that the
    // text begins with this.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"?><BarChart><settings><barSpacing>10</barSpacing><barWidth>40</barWidth>"
                        "<displayXLabels>yes</displayXLabels><title>Progress Chart</title>",
                  0),
        0u);
    EXPECT_NE(xml.find(">50</bar>"), std::string::npos);
    EXPECT_NE(xml.find(">66.66666666666667</bar>"), std::string::npos);
    // The label must still come back with its carriage return, as checked below, so the writer has
    // to put it in some other form.
    EXPECT_EQ(xml.find('\r'), std::string::npos) << "a carriage return in an attribute would read as a space";
    EXPECT_EQ(xml.find('\n'), std::string::npos) << "no whitespace between elements";

    auto d = parseBarDescription(xml);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->settings.barSpacing, 10);
    EXPECT_TRUE(d->showsXLabels());
    EXPECT_EQ(d->settings.ylabel, "Score");
    ASSERT_EQ(d->bars.size(), 3u);
    EXPECT_EQ(d->bars[0].xLabel, "05/03/24\r14:07");
    EXPECT_EQ(d->bars[1].xLabel, "Tom & \"Jerry\" <3");
    EXPECT_EQ(d->bars[1].valueText, "66.66666666666667");
    EXPECT_EQ(d->bars[1].value, 200.0 / 3);
    EXPECT_EQ(d->bars[2].width, 40) << "an empty width takes barWidth";
    EXPECT_EQ(d->bars[0].color, 0xff0000u);
    ASSERT_EQ(d->marks.size(), 3u);
    EXPECT_EQ(d->marks[2].label, "100");
    EXPECT_EQ(d->marks[2].value, 100);
}

TEST(BarDescription, ReadsWhatOtherWritersLeaveOut)
{
    // In this raw string the label a\nb holds a backslash and the letter n, not a line break, and
    // the reader leaves those two characters as they are.
    auto d = parseBarDescription(R"(<?xml version="1.0"?>
<BarChart>
  <settings><barSpacing>5</barSpacing><barWidth>30</barWidth><displayXLabels>no</displayXLabels></settings>
  <bar color="255" width="12">7</bar>
  <bar color="0x00FF00">x</bar>
  <bar width="wide" xLabel="a\nb">-3</bar>
  <yMarks><mark label="ten">10</mark><mark>oops</mark></yMarks>
</BarChart>)");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->showsXLabels());
    ASSERT_EQ(d->bars.size(), 3u);
    EXPECT_EQ(d->bars[0].width, 12) << "a width of its own";
    // Colours may be decimal as well as hexadecimal.
    EXPECT_EQ(d->bars[0].color, 255u);
    EXPECT_EQ(d->bars[0].xLabel, " ") << "no label: one space";
    EXPECT_EQ(d->bars[1].width, 30);
    // The number falls back to 0 while valueText keeps the text as it was written.
    EXPECT_EQ(d->bars[1].value, 0) << "a value that is no number";
    EXPECT_EQ(d->bars[1].valueText, "x");
    EXPECT_EQ(d->bars[2].width, 30) << "a width that is no number";
    EXPECT_EQ(d->bars[2].xLabel,
        "a\\n"
        "b")
        << "broken only where it is shown";
    // A negative value is read as it is; it is the layout that gives such a bar no height.
    EXPECT_EQ(d->bars[2].value, -3);
    ASSERT_EQ(d->marks.size(), 2u);
    EXPECT_EQ(d->marks[1].label, "");
    EXPECT_EQ(d->marks[1].value, 0);
    EXPECT_EQ(d->settings.title, "");
    // An element left open is not well-formed, so there is no description at all.
    EXPECT_FALSE(parseBarDescription("<BarChart>"));
}
