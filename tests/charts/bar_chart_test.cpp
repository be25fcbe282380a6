/*
 * Drives a whole bar chart on a stage and checks what a reader would see: bars growing, labels,
 * the tooltip, the scroll bar and the teardown. Most tests build the chart through make, let the
 * growth finish with grown, and then measure bounds either in the chart's own coordinates or, for
 * pointer work, in the stage's. The chart sits 54 below the top of the stage, so the two differ by
 * 54 in y and not at all in x.
 */
#include "charts/ChartsFixture.h"

#include "platform/Event.h"
#include "platform/TextField.h"
#include "report/charts/BarChart.h"
#include "report/charts/ToolTip.h"

#include <cmath>

using namespace charts;
using namespace charts::test;

namespace {

class BarChartTest : public ChartTest {
protected:
    // The report's chart at (0, 54): n bars of the given values (cycled), labelled by date.
    std::shared_ptr<BarChart> make(int n, std::vector<double> values = { 50, 80, 100, 20, 66.5 })
    {
        // The chart joins the stage before it gets its data. Values repeat when n is larger than
        // the list, and the label of bar i is made from i: bar 4 reads 05/03/24 over 14:04.
        chart = stage().addChild(std::make_shared<BarChart>("", 980, 470, 1));
        chart->setY(54);
        BarData data;
        for (int i = 0; i < n; ++i) {
            data.values.push_back(values[std::size_t(i) % values.size()]);
            data.xlabels.push_back("0" + std::to_string(1 + i % 9) + "/03/24\r14:0" + std::to_string(i % 10));
        }
        data.ylabels = { "0", "20", "40", "60", "80", "100" };
        chart->createbarchart("Progress Chart", "", "Score", data, "0xff0000", 10, 40);
        return chart;
    }
    // The wait gets longer with the number of bars: 1200 for 5 bars, 1460 for 18. Heights, and the
    // tooltip's place over a bar, are measured only after it.
    void grown() { harness->advance(1100 + 20 * chart->bars().size()); }

    std::shared_ptr<BarChart> chart;
};

}

TEST_F(BarChartTest, BarsGrowFromTheBaseLineToTheirScaledHeights)
{
    make(5);
    for (const auto& b : chart->bars())
        EXPECT_EQ(b->scaleY(), 0) << "collapsed at first";
    harness->advance(500);
    EXPECT_GT(chart->bars()[0]->scaleY(), 0.3);
    EXPECT_LT(chart->bars()[0]->scaleY(), 0.7);
    grown();
    auto first = chart->bars()[0]->getBounds(chart.get());
    // The chart's area starts at x = 70 and its base line lies at y = 370, so the next bar starts
    // at 70 + 40 + 10 = 120.
    EXPECT_NEAR(first.height, 150, 0.5) << "50 of 100 in a 300-pixel area";
    EXPECT_NEAR(first.bottom(), 370, 0.5) << "standing on the base line";
    EXPECT_NEAR(first.x, 70, 0.5);
    EXPECT_NEAR(chart->bars()[1]->getBounds(chart.get()).x, 120, 0.5) << "40 wide and 10 apart";
    EXPECT_FALSE(chart->thumb()) << "5 bars need no scroll bar";
}

TEST_F(BarChartTest, ABarAboveTheLargestMarkBecomesTheTop)
{
    make(2, { 125, 50 });
    EXPECT_EQ(chart->yMax(), 125);
    grown();
    EXPECT_NEAR(chart->bars()[0]->getBounds(chart.get()).height, 300, 0.5);
    // The 100 line has moved down to 100 ÷ 125 of the area's height.
    auto* main = chart->getChildByName("main")->asContainer();
    // Without this flag the test would pass even if no label read 100, as the checks inside the
    // loop would never run.
    bool found = false;
    for (const auto& c : main->children())
        if (auto label = std::dynamic_pointer_cast<platform::TextField>(c); label && label->text() == "100") {
            found = true;
            // The mark stands 100 / 125 × 300 = 240 above the base line, so the label's middle is
            // at y = 130. Its right edge ends 15 short of the area, at x = 55.
            EXPECT_NEAR(label->y() + label->height() / 2, 370 - 240, 0.5);
            EXPECT_NEAR(label->x() + label->width(), 70 - 15, 0.5);
        }
    EXPECT_TRUE(found);
}

TEST_F(BarChartTest, LabelsBreakAtACarriageReturnAndCentreUnderTheirBars)
{
    make(3);
    ASSERT_EQ(chart->xLabels().size(), 3u);
    const auto& label = *chart->xLabels()[1];
    EXPECT_EQ(label.numLines(), 2);
    EXPECT_EQ(label.getLineText(0), "02/03/24");
    EXPECT_EQ(label.getLineText(1), "14:01");
    // Measured inside the labels' own container, where the first bar starts at 0: the second
    // starts at 50 and its middle is 20 further on.
    EXPECT_NEAR(label.x() + label.width() / 2, 50 + 20, 0.5);
    EXPECT_EQ(label.y(), 0);
}

TEST_F(BarChartTest, TheTooltipShowsTheLabelInBoldOverTheValueAsWritten)
{
    make(5);
    grown();
    auto b = chart->bars()[4]->getBounds(nullptr);
    // Ten pixels above the base line is inside the bar, whose height is 66.5 / 100 × 300 = 199.5.
    double px = b.x + b.width / 2, py = b.bottom() - 10;
    harness->pointerMove(px, py);
    ASSERT_TRUE(chart->tooltip());
    const auto& field = *chart->tooltip()->field();
    EXPECT_EQ(field.numLines(), 3);
    EXPECT_EQ(field.getLineText(0), "05/03/24");
    EXPECT_EQ(field.getLineText(2), "66.5");
    // The two fallbacks are opposite on purpose: a format that leaves bold unset fails both
    // checks.
    EXPECT_TRUE(field.getTextFormat(0, 1).bold.value_or(false));
    EXPECT_FALSE(field.getTextFormat(field.length() - 1, field.length()).bold.value_or(true));
    const auto& tip = *chart->tooltip();
    EXPECT_EQ(tip.x(), std::round(px - 0.3 * tip.width()));
    // The tip is placed in the chart's coordinates, so the 54 comes off the pointer's y. It ends 2
    // above the pointer, with 0.3 of its width to the left of it.
    EXPECT_EQ(tip.y(), std::round(py - 54 - tip.height() - 2));
    harness->pointerMove(px + 3, py - 4);
    EXPECT_EQ(tip.x(), std::round(px + 3 - 0.3 * tip.width())) << "it follows the pointer";
    harness->pointerMove(px, 20);
    EXPECT_FALSE(chart->tooltip());
}

TEST_F(BarChartTest, EighteenBarsScrollWithTheThumb)
{
    make(18);
    ASSERT_TRUE(chart->thumb());
    // A copy of the layout, kept to compare with where the thumb and the bars really go.
    auto s = *chart->scrollBar();
    EXPECT_NEAR(s.thumbWidth, 831, 0.5);
    EXPECT_EQ(chart->thumb()->x(), 70);
    EXPECT_NEAR(chart->thumb()->getBounds(chart.get()).bottom(), 470 - 8 + 0.5, 0.01);
    grown();

    auto t = chart->thumb()->getBounds(nullptr);
    double x = t.x + t.width / 2, y = t.y + t.height / 2;
    harness->pointerDown(x, y);
    harness->pointerMove(x + 10, y + 30);
    EXPECT_NEAR(chart->thumb()->x(), 80, 1e-9) << "along x only";
    EXPECT_NEAR(chart->thumb()->y(), 470 - 48, 1e-9);
    // The pointer has gone 300 to the right, which would put the thumb at 370, but it stops at
    // about 103. Only the release sends the bars after it, and they take time to arrive, hence the
    // checks at 500 and at 1100.
    harness->pointerMove(x + 300, y - 200);
    EXPECT_DOUBLE_EQ(chart->thumb()->x(), s.thumbRight) << "held at its limit";
    EXPECT_EQ(chart->barContainer()->x(), 70) << "the bars wait for the release";
    harness->pointerUp(x + 300, y - 200);
    harness->advance(500);
    double halfway = chart->barContainer()->x();
    EXPECT_LT(halfway, 70);
    EXPECT_GT(halfway, s.barsX(s.thumbRight));
    harness->advance(600);
    EXPECT_DOUBLE_EQ(chart->barContainer()->x(), s.barsX(s.thumbRight));
    EXPECT_DOUBLE_EQ(
        chart->getChildByName("main")->asContainer()->getChildByName("xlabels")->x(), s.barsX(s.thumbRight))
        << "the labels move with the bars";
}

TEST_F(BarChartTest, SeventeenBarsHaveNoScrollBar)
{
    make(17);
    EXPECT_FALSE(chart->thumb());
    EXPECT_FALSE(chart->scrollBar());
}

TEST_F(BarChartTest, AllZeroValuesGiveFlatBarsAndAMiniatureWithoutHeight)
{
    // Zero values still take up their width, so 18 bars are 890 wide and the thumb is there
    // although nothing is drawn.
    make(18, { 0 });
    grown();
    for (const auto& b : chart->bars())
        EXPECT_TRUE(b->graphics().empty());
    // The middle of the first bar's place, 70 + 20, and one pixel above the base line.
    harness->pointerMove(90, 54 + 369);
    EXPECT_FALSE(chart->tooltip()) << "no bar to reach";
    auto* main = chart->getChildByName("main")->asContainer();
    EXPECT_TRUE(main->getChildByName("miniature")->getBounds(nullptr).isEmpty());
    EXPECT_TRUE(chart->thumb());
}

TEST_F(BarChartTest, WithoutMarksOrPositiveValuesTheChartIsEmptyButWhole)
{
    chart = stage().addChild(std::make_shared<BarChart>("", 980, 470, 1));
    // Neither a negative value nor one that is not a number can raise the top of the scale, and
    // there are no marks, so it stays 0.
    chart->parseXMLData("<BarChart><settings><title>T</title></settings><bar color='0xff0000'>-4</bar>"
                        "<bar>nan</bar><yMarks/></BarChart>");
    grown();
    EXPECT_EQ(chart->yMax(), 0);
    for (const auto& b : chart->bars())
        EXPECT_TRUE(b->graphics().empty());
    auto grid = chart->getChildByName("main")->asContainer()->getChildByName("grid")->getBounds(chart.get());
    EXPECT_FALSE(grid.isEmpty()) << "the base line is drawn";
    EXPECT_LT(grid.height, 3);
}

TEST_F(BarChartTest, HiddenXLabelsAndBarsOfTheirOwnWidth)
{
    chart = stage().addChild(std::make_shared<BarChart>("", 980, 470, 1));
    chart->parseXMLData("<BarChart><settings><barSpacing>5</barSpacing><barWidth>30</barWidth>"
                        "<displayXLabels>no</displayXLabels></settings><bar width='12' xLabel='a'>5</bar>"
                        "<bar width='' xLabel='b'>5</bar><yMarks><mark label='10'>10</mark></yMarks></BarChart>");
    grown();
    EXPECT_TRUE(chart->xLabels().empty());
    EXPECT_NEAR(chart->bars()[0]->getBounds(chart.get()).width, 12, 0.5);
    EXPECT_NEAR(chart->bars()[1]->getBounds(chart.get()).width, 30, 0.5);
    // The first bar's own 12 and the spacing of 5 put the second at 17. Its empty width falls back
    // to barWidth.
    EXPECT_NEAR(chart->bars()[1]->getBounds(chart.get()).x, 70 + 17, 0.5);
}

TEST_F(BarChartTest, TakenOffTheDisplayTreeItTearsItselfDown)
{
    make(18);
    // Time moves on only a little, so the bars are still growing, and the press then starts a drag
    // of the thumb. The chart is removed with both under way.
    harness->advance(5);
    // Held here so that its listeners can still be asked about once the chart has let go of its
    // bars.
    auto bar = chart->bars()[0];
    auto t = chart->thumb()->getBounds(nullptr);
    harness->pointerDown(t.x + 5, t.y + 5);
    stage().removeChild(chart);
    EXPECT_EQ(chart->numChildren(), 0);
    EXPECT_FALSE(chart->thumb());
    EXPECT_TRUE(chart->description().empty());
    EXPECT_FALSE(bar->hasEventListener(platform::MouseEvent::ROLL_OVER));
    harness->pointerMove(400, 400);
    harness->pointerUp(400, 400); // a release after the teardown does nothing
    harness->advance(2000);
}
