/*
 * Gives each chart test its own harness and stage, and builds the XML that the pie tests feed to
 * their charts. A test puts a chart on the stage, moves time on through the harness, and then
 * looks at what the chart shows. The pie description is put together from a short list of series,
 * so a test spells out only the names, values and switches it is about.
 */
#pragma once

#include "support/TestFonts.h"

#include "platform/Harness.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "report/charts/ChartText.h"

#include <gtest/gtest.h>

#include "support/TextContrast.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace charts::test {

// A harness stage at the report's 60 frames a second, with the application's fonts.
class ChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<platform::Harness>();
        vk::test::registerTestFonts();
        platform::Runtime::instance().setFrameRate(60);
    }
    // The harness goes before the fixture object does, so a chart held in a member of a derived
    // fixture is released only after the harness is gone.
    void TearDown() override { harness.reset(); }

    platform::Stage& stage() { return harness->stage(); }
    void frames(int n) { harness->frames(n); }

    void shot(const std::string& name)
    {
        std::filesystem::create_directories(VK_CHARTS_SHOTS);
        EXPECT_TRUE(harness->screenshot(std::string(VK_CHARTS_SHOTS) + "/" + name + ".png")) << name;
        expectReadable(name);
    }

    // Every text shown reads at 4.5 : 1 or better.
    void expectReadable(const std::string& name)
    {
        auto readings = testsupport::quickTextContrasts(harness->stage(), harness->stage());
        EXPECT_EQ(testsupport::unreadable(readings), "") << name;
    }

    std::unique_ptr<platform::Harness> harness;
};

// In pieXml, light becomes the inner colour alone, while dark serves the border, the outer colour
// and the back of the tooltip.
struct PieSerieSpec {
    std::string name;
    double value;
    std::uint32_t light = 0xFF0000;
    std::uint32_t dark = 0xCC0000;
};

// A pie-chart description as the report writes it, for the series given.
inline std::string pieXml(const std::vector<PieSerieSpec>& series,
    const std::string& animation = "openTime=\"0.5\" moveTime=\"0.1\" synchronized=\"false\"",
    const std::string& legendVisible = "true")
{
    // At most eight digits follow the 0x, so with the closing zero 11 of the 16 characters are
    // used. Nothing is padded: 0x0a85c2 comes out as 0xa85c2.
    auto hex = [](std::uint32_t c) {
        char b[16];
        std::snprintf(b, sizeof b, "0x%x", c);
        return std::string(b);
    };
    // The animation text goes in raw, as whole attributes, so a caller can leave one out to see
    // how the chart takes its absence. Only the series names are escaped.
    std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?><pieChart><config>"
                    "<pie x=\"250\" y=\"100\" radius=\"200\"/>"
                    "<legends visible=\""
        + legendVisible
        + "\" x=\"670\" y=\"120\" width=\"220\" square=\"10\" textSize=\"14\" textColor=\"0x5e7086\" "
          "backColor=\"0xFFFFFF\" backAlpha=\"1\" borderColor=\"0x587b8c\" borderThick=\"1\" borderAlpha=\"1\" "
          "legendBackColor=\"0xf2f2f2\"/>"
          "<tooltip showName=\"true\" showPercent=\"true\" size=\"14\" xmargin=\"2\" ymargin=\"0\" "
          "valueDecimals=\"0\" percentDecimals=\"1\"/>"
          "<tag distance=\"0.7\" size=\"12\"/><animation "
        + animation
        + "/></config><texts><paragraph align=\"center\" bold=\"true\" color=\"0x6b6767\" size=\"18\" x=\"250\" "
          "y=\"60\" width=\"440\" text=\"Result Analysis\"/></texts><series>";
    for (const auto& s : series)
        x += "<serie name=\"" + xmlEscape(s.name) + "\" borderColor=\"" + hex(s.dark) + "\" innerColor=\""
            + hex(s.light) + "\" outerColor=\"" + hex(s.dark) + "\" tooltipBackColor=\"" + hex(s.dark)
            + "\" tooltipTextColor=\"0xFFFFFF\" tagColor=\"0xFFFFFF\" value=\"" + shortestNumber(s.value) + "\"/>";
    return x + "</series></pieChart>";
}

} // namespace charts::test
