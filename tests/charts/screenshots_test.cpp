/*
 * Takes the pie and the bar chart through chosen states and saves a picture of each. Every test
 * puts a chart on the fixture's stage, lets frames or milliseconds pass, moves the pointer and
 * calls shot(). The tests state no expectations of their own, so the pictures have to be judged by
 * eye. Within a test the order matters, because each picture builds on the state the steps before
 * it left.
 */
#include "charts/ChartsFixture.h"

#include "platform/Shape.h"
#include "report/charts/BarChart.h"
#include "report/charts/ChartLegend.h"
#include "report/charts/PieChart.h"
#include "report/charts/Wedge.h"

#include <cmath>

using namespace charts;
using namespace charts::test;

namespace {

// Pictures of the two charts as the report shows them, written to the build folder to be looked at.
class ChartScreenshots : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        // Added before any chart, so the charts are drawn on top of it.
        auto ground = stage().addChild(std::make_shared<platform::Shape>());
        ground->graphics().beginFill(0xFFF6E0);
        ground->graphics().drawRect(0, 0, 1024, 768);
        ground->graphics().endFill();
    }
};

// The values add up to 449.5, so the last section gets a wedge of only about 10 degrees.
const std::vector<PieSerieSpec> kEightSections = {
    { "Reading", 80, 0xFF0000, 0xCC0000 },
    { "Spelling", 72.5, 0xF5D63D, 0xC2A30A },
    { "Thinking", 60, 0x0A85C2, 0x086391 },
    { "Creativity", 35, 0xF7B26E, 0xF5993D },
    { "Memory", 90, 0xD63DF5, 0xCC0DF2 },
    { "Mathematics - Addition", 55, 0x7A9108, 0x526105 },
    { "Mathematics - Subtraction", 45, 0x0DF2F2, 0x0AC2C2 },
    { "Mathematics - Grouping", 12, 0x8A0F0F, 0x610505 },
};

}

TEST_F(ChartScreenshots, PieOpeningAndOpen)
{
    auto chart = stage().addChild(std::make_shared<PieChart>());
    chart->parseXmlData(pieXml(kEightSections));
    frames(20);
    shot("pie_1_opening");
    while (!chart->opened())
        frames(1);
    shot("pie_2_open");

    // A wedge under the pointer shows its tooltip.
    const auto& w = *chart->wedges()[4];
    double mid = w.startAngle() + w.arc() / 2;
    // Angles run clockwise from 12 o'clock and y grows downwards, hence sine for x and minus
    // cosine for y. An angle of 0 would give (450, 180), straight above the centre at (450, 300).
    harness->pointerMove(450 + 120 * std::sin(mid), 300 - 120 * std::cos(mid));
    shot("pie_3_tooltip");

    // A series switched off in the legend: the others take its room; the pointer rests on its row.
    auto b = chart->legendRows()[0]->getBounds(nullptr);
    harness->tap(b.x + b.width / 2, b.y + b.height / 2);
    frames(3);
    shot("pie_4_moving");
    frames(10);
    auto r = chart->legendRows()[2]->getBounds(nullptr);
    harness->pointerMove(r.x + r.width / 2, r.y + r.height / 2);
    shot("pie_5_switched_off_and_hover");
}

TEST_F(ChartScreenshots, EmptyPie)
{
    auto chart = stage().addChild(std::make_shared<PieChart>());
    // Neither value can be drawn, so this shows a pie that has series but no wedges with any size.
    chart->parseXmlData(pieXml({ { "Reading", 0 }, { "Memory", -3 } }));
    frames(40);
    shot("pie_6_empty");
}

TEST_F(ChartScreenshots, BarCharts)
{
    for (int n : { 5, 18 }) {
        auto chart = stage().addChild(std::make_shared<BarChart>("", 980, 470, 1));
        chart->setPosition(22, 54);
        BarData data;
        const double values[] = { 40, 60, 80, 100, 66.66666666666667, 20, 93.33333333333333, 53.3, 73 };
        for (int i = 0; i < n; ++i) {
            // The nine values repeat, so the tenth bar is 40 again.
            data.values.push_back(values[i % 9]);
            // The first label is "01/03/24" over "10:07" and the tenth "10/03/24" over "19:07",
            // with \r as the line break.
            data.xlabels.push_back(
                (i + 1 < 10 ? "0" : "") + std::to_string(i + 1) + "/03/24\r1" + std::to_string(i % 10) + ":07");
        }
        data.ylabels = { "0", "20", "40", "60", "80", "100" };
        chart->createbarchart("Progress Chart", "", "Score", data, "0xff0000", 10, 40);
        harness->advance(300);
        if (n == 5)
            shot("bar_1_growing_5");
        harness->advance(1500);
        shot("bar_2_grown_" + std::to_string(n));
        auto bar = chart->bars()[2]->getBounds(nullptr);
        harness->pointerMove(bar.x + bar.width / 2, bar.bottom() - 40);
        shot("bar_3_tooltip_" + std::to_string(n));
        // Moves the pointer off the bar before the next picture.
        harness->pointerMove(2, 2);
        if (n == 18) {
            auto t = chart->thumb()->getBounds(nullptr);
            // Grips the thumb 100 pixels in from its left edge and pulls it 300 to the right.
            harness->drag({ t.x + 100, t.y + 20 }, { t.x + 400, t.y + 20 });
            harness->advance(1100);
            shot("bar_4_scrolled_18");
        }
        // Without this the 5-bar chart would still be on the stage under the 18-bar one.
        stage().removeChild(chart);
    }
}
