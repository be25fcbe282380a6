/*
 * Runs a whole pie chart on a stage, frame by frame, and checks its opening, its tooltip, the
 * legend that switches series on and off, and its teardown. The chart moves only as frames go by:
 * first it opens, and later each switch starts a move that must end before the legend reacts
 * again. The tests therefore count frames where the timing matters, and elsewhere wait with
 * untilOpened or untilStill before they touch the chart.
 */
#include "charts/ChartsFixture.h"

#include "platform/Event.h"
#include "report/charts/ChartLegend.h"
#include "report/charts/PieChart.h"
#include "report/charts/Tag.h"
#include "report/charts/Wedge.h"

#include <cmath>
#include <numbers>

using namespace charts;
using namespace charts::test;
using platform::Point;

namespace {

// The description gives the corner of the pie's box, not its centre: 250 + 200 = 450 and 100 + 200
// = 300.
constexpr double kPi = std::numbers::pi;
// The report's pie: centre (450, 300), radius 200.
constexpr Point kCentre { 450, 300 };

class PieChartTest : public ChartTest {
protected:
    // With wait set to false the chart is handed over before its first frame, for tests that look
    // at the opening itself.
    std::shared_ptr<PieChart> open(const std::string& xml, bool wait = true)
    {
        chart = stage().addChild(std::make_shared<PieChart>());
        chart->parseXmlData(xml);
        if (wait)
            untilOpened();
        return chart;
    }
    void untilOpened()
    {
        // The limit keeps a chart that never opens from hanging the test. The ASSERT below leaves
        // only this helper, so the test that called it goes on with the failure recorded.
        for (int i = 0; i < 1000 && !chart->opened(); ++i)
            frames(1);
        ASSERT_TRUE(chart->opened());
    }
    void untilStill()
    {
        // Gives up quietly after 100 frames, so the checks that follow have to show whether the
        // move has ended.
        for (int i = 0; i < 100 && chart->bMoving(); ++i)
            frames(1);
    }
    // The pointer over the middle of a wedge, at half the radius.
    void hoverWedge(int i)
    {
        const Wedge& w = *chart->wedges()[std::size_t(i)];
        double mid = w.startAngle() + w.arc() / 2;
        // Angles start at the top and run clockwise, hence the sine for x and the minus before the
        // cosine for y. With three equal wedges the first has its middle at 60 degrees, which
        // gives about (536.6, 250).
        harness->pointerMove(kCentre.x + 100 * std::sin(mid), kCentre.y - 100 * std::cos(mid));
    }
    void tapRow(int i)
    {
        auto b = chart->legendRows()[std::size_t(i)]->getBounds(nullptr);
        harness->tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    void hoverRow(int i)
    {
        auto b = chart->legendRows()[std::size_t(i)]->getBounds(nullptr);
        harness->pointerMove(b.x + b.width / 2, b.y + b.height / 2);
    }

    std::shared_ptr<PieChart> chart;
};

}

TEST_F(PieChartTest, ThreeEqualWedgesOpenInThirtySevenFramesAndThenShowTheirTags)
{
    open(pieXml({ { "Reading", 5 }, { "Spelling", 5 }, { "Memory", 5 } }), false);
    // The frames are counted exactly: 11 + 25 = 36 leave the pie still opening, and the one after
    // is the 37th. The wedges open one after another, so the second has not begun when the first
    // is done.
    frames(11);
    EXPECT_NEAR(chart->wedges()[0]->arc(), 2 * kPi / 3, 1e-9) << "the first wedge has opened";
    EXPECT_EQ(chart->wedges()[1]->arc(), 0);
    frames(25);
    EXPECT_FALSE(chart->opened());
    for (const auto& t : chart->tags())
        EXPECT_FALSE(t->visible()) << "tags wait for the opening";
    tapRow(0);
    EXPECT_TRUE(chart->legendRows()[0]->isSelected()) << "the legend does not react while the pie opens";

    frames(1);
    ASSERT_TRUE(chart->opened());
    for (int i = 0; i < 3; ++i) {
        const auto& w = *chart->wedges()[std::size_t(i)];
        EXPECT_NEAR(w.startAngle(), 2 * kPi / 3 * i, 1e-9);
        EXPECT_NEAR(w.arc(), 2 * kPi / 3, 1e-9);
        EXPECT_TRUE(chart->tags()[std::size_t(i)]->visible()) << i;
        EXPECT_EQ(chart->tags()[std::size_t(i)]->text(), "5");
    }
    EXPECT_FALSE(chart->bMoving());
}

TEST_F(PieChartTest, AMissingSynchronizedFlagOpensAllWedgesTogether)
{
    open(pieXml({ { "a", 1 }, { "b", 3 } }, "openTime=\"0.5\" moveTime=\"0.1\""), false);
    frames(1);
    EXPECT_GT(chart->wedges()[0]->arc(), 0);
    EXPECT_GT(chart->wedges()[1]->arc(), 0);
    // Both grow at once and in proportion, so even after one frame their arcs stand at 3 to 1.
    EXPECT_NEAR(chart->wedges()[1]->arc() / chart->wedges()[0]->arc(), 3, 1e-9);
}

TEST_F(PieChartTest, TheTooltipNamesTheSeriesAndItsShare)
{
    open(pieXml({ { "Reading", 80 }, { "Thinking", 60 }, { "Mathematics - Grouping", 40 } }));
    EXPECT_FALSE(chart->tooltipShown());
    hoverWedge(2);
    ASSERT_TRUE(chart->tooltipShown());
    // 40 of 180 in all is 22.2 percent.
    EXPECT_EQ(chart->tooltipText(), "Mathematics - Grouping\n40 (22.2%)");
    harness->pointerMove(5, 5);
    EXPECT_FALSE(chart->tooltipShown()) << "leaving the wedge hides it";
}

TEST_F(PieChartTest, SwitchingASeriesOffMovesTheOthersIntoItsRoom)
{
    open(pieXml({ { "Reading", 30 }, { "Memory", 10 } }));
    // With Reading gone, Memory has to grow from a quarter to the full circle.
    tapRow(0);
    EXPECT_FALSE(chart->legendRows()[0]->isSelected());
    EXPECT_TRUE(chart->bMoving());
    EXPECT_FALSE(chart->tags()[0]->visible());
    tapRow(1);
    EXPECT_TRUE(chart->legendRows()[1]->isSelected()) << "clicks during a move change nothing";

    // During the move a tooltip shows the series' own value, not the one drawn at the moment.
    frames(3);
    hoverWedge(1);
    EXPECT_EQ(chart->tooltipText(), "Memory\n10 (100.0%)");

    frames(4);
    EXPECT_NEAR(chart->wedges()[1]->arc(), 2 * kPi, 1e-9) << "full circle at the seventh frame";
    EXPECT_EQ(chart->wedges()[0]->arc(), 0);
    EXPECT_TRUE(chart->bMoving());
    frames(1);
    EXPECT_FALSE(chart->bMoving());
    EXPECT_TRUE(chart->tags()[1]->visible()) << "a single wedge's tag sits below the centre and fits";
    // A full circle that starts at the top has its middle at the bottom, so the tag's y, counted
    // from the centre, is positive.
    EXPECT_GT(chart->tags()[1]->y(), 0);

    // The last series switched on stays on.
    tapRow(1);
    EXPECT_TRUE(chart->legendRows()[1]->isSelected());
    EXPECT_FALSE(chart->bMoving());

    // And the first comes back.
    tapRow(0);
    untilStill();
    // 30 of 40 once both are on again.
    EXPECT_NEAR(chart->wedges()[0]->arc(), 2 * kPi * 0.75, 1e-9);
    EXPECT_NEAR(chart->percent()[0], 0.75, 1e-12);
}

TEST_F(PieChartTest, HoveringARowDimsTheOtherWedges)
{
    open(pieXml({ { "a", 1 }, { "b", 1 }, { "c", 1 } }));
    hoverRow(1);
    EXPECT_TRUE(chart->legendRows()[1]->over());
    EXPECT_EQ(chart->wedges()[0]->alpha(), PieChart::kDimmedAlpha);
    EXPECT_EQ(chart->wedges()[1]->alpha(), 1);
    harness->pointerMove(5, 5);
    EXPECT_FALSE(chart->legendRows()[1]->over());
    EXPECT_EQ(chart->wedges()[0]->alpha(), 1);

    tapRow(2);
    untilStill();
    // The pointer leaves the row first, so that the next hover enters it anew, now that it is
    // switched off.
    harness->pointerMove(5, 5);
    hoverRow(2);
    EXPECT_EQ(chart->wedges()[0]->alpha(), 1) << "a switched-off row dims nothing";
}

TEST_F(PieChartTest, AHiddenLegendSwitchesNothing)
{
    open(pieXml({ { "a", 1 }, { "b", 1 } }, "openTime=\"0.5\" moveTime=\"0.1\" synchronized=\"false\"", "false"));
    EXPECT_TRUE(chart->legendRows().empty());
    // The legend would start at (670, 120), so this tap lands where its first row would be.
    harness->tap(700, 130);
    EXPECT_FALSE(chart->bMoving());
    EXPECT_NEAR(chart->wedges()[0]->arc(), kPi, 1e-9);
}

TEST_F(PieChartTest, ValuesThatAddUpToNothingDrawAClearEmptyPie)
{
    // Zeros, a negative sum and no series at all must end the same way. The pie still has to count
    // as opened, since open waits for that.
    for (auto values : { std::vector<double> { 0, 0 }, std::vector<double> { -5, 0 }, std::vector<double> {} }) {
        std::vector<PieSerieSpec> series;
        for (double v : values)
            series.push_back({ "x", v });
        open(pieXml(series));
        EXPECT_TRUE(chart->isEmpty());
        for (const auto& w : chart->wedges()) {
            EXPECT_EQ(w->arc(), 0);
            EXPECT_TRUE(w->graphics().empty());
        }
        for (const auto& t : chart->tags())
            EXPECT_FALSE(t->visible());
        for (double p : chart->percent())
            EXPECT_EQ(p, 0);
        EXPECT_TRUE(chart->getChildByName("pie")->asContainer()->getChildByName("empty")->visible());
        // Removed before the next round, so that the charts do not pile up on the stage.
        stage().removeChild(chart);
    }
}

TEST_F(PieChartTest, TakenOffTheDisplayTreeItLetsGoOfEverything)
{
    open(pieXml({ { "a", 1 }, { "b", 2 } }), false);
    // Three frames in, the pie is still opening, so the removal has to stop a running animation
    // too.
    frames(3);
    // The wedge and the row are held here because the chart empties its own lists, and they are
    // examined after that.
    auto wedge = chart->wedges()[0];
    auto row = chart->legendRows()[0];
    stage().removeChild(chart);
    EXPECT_EQ(chart->numChildren(), 0);
    EXPECT_TRUE(chart->wedges().empty());
    EXPECT_FALSE(chart->hasEventListener(platform::Event::ENTER_FRAME));
    EXPECT_FALSE(wedge->hasEventListener(platform::MouseEvent::ROLL_OVER));
    EXPECT_EQ(wedge->parent(), nullptr);
    EXPECT_EQ(row->parent(), nullptr);
    frames(60); // nothing runs on
    chart->destroyassets(); // a second teardown changes nothing
}
