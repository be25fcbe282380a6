/*
 * Checks reading XML into elements that are looked up by name or by path, with attributes and
 * texts taken as strings, numbers or 32-bit values. Lookups that find nothing give an empty
 * element, so a chain of calls needs no test at each step and ends in the caller's fallback. The
 * parser is held to be lenient about characters in values but strict about structure.
 */
#include "platform/Xml.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::XmlDocument;
using platform::XmlElement;

namespace {

// The lookup tests count on its details: a hexadecimal y, an escaped ampersand, a value that is no
// number, and a comment and a differently named element among the series.
const char* kPie = R"(<?xml version="1.0" encoding="utf-8"?>
<pieChart>
  <config>
    <pie radius="120" x="40" y="0x10"/>
    <legends visible="false" textColor="0x505050" backAlpha="0.5"/>
  </config>
  <texts>
    <paragraph align="center" text="Gemiddeld &amp; per maand"/>
  </texts>
  <series>
    <serie name="Lees" value="80.5" innerColor="0xFF0000"/>
    <!-- a comment between like elements -->
    <serie name="Spel" value="60"/>
    <other/>
    <serie name="Dink" value="abc"/>
  </series>
</pieChart>)";

// A failed parse is recorded as a test failure, but the function must still return a document, so
// it hands back an empty one rather than dereference a missing result.
XmlDocument parse(const char* text)
{
    auto doc = XmlDocument::parse(text);
    EXPECT_TRUE(doc) << text;
    return doc ? *doc : *XmlDocument::parse("<empty/>");
}

} // namespace

TEST(XmlNumber, ConvertsDecimalAndHexadecimal)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Spaces around a number are allowed, but the rest must be a number to its last character, so
    // 12px is refused. Too large a value becomes infinity and too small a one 0, while the words
    // inf and nan are refused.
    const Case cases[] = {
        { "12", 12 },
        { "-0.5", -0.5 },
        { "+3", 3 },
        { ".25", 0.25 },
        { "1e3", 1000 },
        { " 42\t\n", 42 },
        { "0xFF8800", 0xFF8800 },
        { "0Xff", 255 },
        { "0x", std::nullopt },
        { "0xG1", std::nullopt },
        { "", std::nullopt },
        { "   ", std::nullopt },
        { "abc", std::nullopt },
        { "12px", std::nullopt },
        { "inf", std::nullopt },
        { "nan", std::nullopt },
        { "1,5", std::nullopt },
        { "1e999", HUGE_VAL },
        { "-1e999", -HUGE_VAL },
        { "1e-999", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::parseXmlNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(XmlNumber, UnsignedWrapsLikeA32BitValue)
{
    struct Case {
        const char* text;
        std::uint32_t expected;
    };
    // Values are taken modulo 2 to the 32nd: 0x100000001 is one above it and gives 1, and -1 gives
    // the highest value. Fractions are cut off, and what is not a number gives the fallback, 7.
    const Case cases[] = {
        { "0xFFFFFF", 0xFFFFFF },
        { "0xFFFFFFFF", 0xFFFFFFFF },
        { "0x100000001", 1 },
        { "16", 16 },
        { "3.9", 3 },
        { "-1", 0xFFFFFFFF },
        { "nonsense", 7 },
        { "", 7 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::parseXmlUnsigned(c.text, 7), c.expected) << '"' << c.text << '"';
}

TEST(Xml, FindsElementsByNameAndPath)
{
    XmlDocument doc = parse(kPie);
    XmlElement root = doc.root();
    EXPECT_EQ(root.name(), "pieChart");
    EXPECT_EQ(root.child("config").child("pie").attributeNumber("radius", 0), 120);
    EXPECT_EQ(root.path("config/pie").attributeNumber("y", 0), 16);
    EXPECT_EQ(root.path("config/legends").attribute("visible", "true"), "false");
    EXPECT_EQ(root.path("config/legends").attributeUnsigned("textColor"), 0x505050u);
    EXPECT_EQ(root.path("texts/paragraph").attribute("text", ""), "Gemiddeld & per maand");

    // What is not there is empty all the way down.
    XmlElement missing = root.path("config/tooltip/size");
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(missing.attributeNumber("size", 0), 0);
    EXPECT_EQ(missing.attribute("align", "left"), "left");
    EXPECT_TRUE(missing.children().empty());
    EXPECT_FALSE(root.path("config/pie").hasAttribute("width"));
}

TEST(Xml, ListsLikeElementsInOrder)
{
    XmlDocument doc = parse(kPie);
    auto series = doc.root().path("series").children("serie");
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[0].attribute("name", ""), "Lees");
    EXPECT_EQ(series[1].attribute("name", ""), "Spel");
    EXPECT_EQ(series[2].attribute("name", ""), "Dink");
    EXPECT_EQ(series[0].attributeNumber("value"), 80.5);
    EXPECT_EQ(series[2].attributeNumber("value"), std::nullopt) << "not a number";
    // Without a fallback, attributeUnsigned() gives 0 for a missing attribute, whereas
    // attributeNumber() gives no value at all.
    EXPECT_EQ(series[1].attributeUnsigned("innerColor"), 0u) << "missing";
    EXPECT_EQ(doc.root().path("series").children().size(), 4u) << "all elements, no comments";
}

TEST(Xml, ReadsElementTexts)
{
    XmlDocument doc = parse("<BarChart><settings><barSpacing>10</barSpacing><title>Vordering</title>"
                            "<displayXLabels>yes</displayXLabels></settings>"
                            "<bar color=\"0xff0000\" width=\"\" xLabel=\"Lees\\nmaklik\">66.66666666666667</bar>"
                            "<bar color=\"16711680\">50</bar>"
                            "<yMarks><mark label=\"0\">0</mark><mark label=\"100\"> 100 </mark></yMarks></BarChart>");
    XmlElement root = doc.root();
    EXPECT_EQ(root.path("settings/barSpacing").textNumber(0), 10);
    EXPECT_EQ(root.path("settings/title").text(), "Vordering");
    auto bars = root.children("bar");
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].text(), "66.66666666666667");
    // Exact comparison: the text must convert to the double nearest to it, which is the one that
    // 200.0 / 3 yields.
    EXPECT_EQ(bars[0].textNumber(), 200.0 / 3);
    // An attribute that is present but empty gives an empty string.
    EXPECT_EQ(bars[0].attribute("width"), "");
    // In the XML this is a backslash followed by the letter n, and both characters must come
    // through; turning them into a line break is left to the caller.
    EXPECT_EQ(bars[0].attribute("xLabel"), "Lees\\nmaklik");
    // 16711680 is 0xFF0000 in decimal, so both notations give the same colour.
    EXPECT_EQ(bars[1].attributeUnsigned("color"), 0xFF0000u);
    auto marks = root.path("yMarks").children("mark");
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1].text(), " 100 ") << "texts are not trimmed";
    EXPECT_EQ(marks[1].textNumber(), 100);
    // The numbers and words inside its child elements are not gathered into the parent's text.
    EXPECT_EQ(root.path("settings").textNumber(), std::nullopt) << "no text of its own";
}

TEST(Xml, KeepsCharactersAsWritten)
{
    // Standard XML processing would turn the bare carriage return in the attribute into a space
    // and the line end in the text into a single line feed, and would refuse the lone ampersand.
    // Here all three must stay as they are, while a character reference is still decoded.
    XmlDocument doc = parse("<r><bar xLabel=\"Maand\r1\" other=\"a&#13;b\" name=\"Tom & Jerry\">x\r\ny</bar></r>");
    XmlElement bar = doc.root().child("bar");
    EXPECT_EQ(bar.attribute("xLabel", ""), "Maand\r1");
    EXPECT_EQ(bar.attribute("other", ""), "a\rb");
    EXPECT_EQ(bar.attribute("name", ""), "Tom & Jerry") << "an unescaped ampersand stays";
    EXPECT_EQ(bar.text(), "x\r\ny");
}

TEST(Xml, ElementsOutliveTheirDocument)
{
    XmlElement pie;
    {
        auto doc = XmlDocument::parse(kPie);
        ASSERT_TRUE(doc);
        // The document is destroyed at the end of this block, so the element itself must keep the
        // parsed data alive.
        pie = doc->root().path("config/pie");
    }
    EXPECT_EQ(pie.attributeNumber("x", 0), 40);
}

TEST(Xml, RefusesTextsThatAreNotXml)
{
    // Blank input, a declaration without a root element, plain words, a tag closed out of order
    // and an unclosed attribute value must each give no document.
    const char* cases[] = {
        "",
        "   ",
        "<?xml version=\"1.0\"?>",
        "just words",
        "<a><b></a>",
        "<a attr=\"unclosed></a>",
    };
    for (const char* text : cases)
        EXPECT_FALSE(XmlDocument::parse(text)) << text;
}

TEST(Xml, IgnoresDoctypeEntities)
{
    // An entity defined in a DTD is never expanded, so a document cannot grow itself.
    auto doc = XmlDocument::parse("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">]><r>&a;</r>");
    // Refusing the document is accepted as well. Only if it parses must the text be without the
    // entity's ten letters.
    if (doc) {
        EXPECT_EQ(doc->root().text().find("aaaa"), std::string::npos);
    }
}
