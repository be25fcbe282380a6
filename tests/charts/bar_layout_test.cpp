/*
 * Checks the arithmetic behind the bar chart without a stage: the scale, the places of the bars,
 * and how far the thumb and the bars may travel. The numbers are those of the report's chart,
 * whose area is 860 by 300.
 */
#include "report/charts/BarLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace charts;

namespace {
// The report's chart: 980 × 470, bars 40 wide with 10 between them.
const BarArea kReport { 980, 470 };
std::vector<double> reportBars(int n) { return std::vector<double>(std::size_t(n), 40); }
}

TEST(BarLayout, TheReportsArea)
{
    EXPECT_EQ(kReport.width(), 860);
    EXPECT_EQ(kReport.height(), 300);
    EXPECT_EQ(kReport.baseLine(), 370);
    EXPECT_EQ(scaledHeight(50, kReport.height(), 100), 150);
}

TEST(BarLayout, ScaleComesFromTheLargerOfBarAndMark)
{
    // The top of the scale never falls below 0, so negative values alone give 0, and a value that
    // is not a number leaves the others to decide.
    struct Case {
        const char* name;
        std::vector<double> bars, marks;
        double yMax;
    } cases[] = {
        { "marks above every bar", { 50, 80 }, { 0, 20, 100 }, 100 },
        { "a bar above the largest mark", { 50, 125 }, { 0, 100 }, 125 },
        { "no marks", { 3, 9 }, {}, 9 },
        { "all zero", { 0, 0 }, { 0 }, 0 },
        { "only negatives", { -4 }, { -1 }, 0 },
        { "not numbers are skipped", { std::nan(""), 40 }, { 20 }, 40 },
        { "nothing at all", {}, {}, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(yMaxOf(c.bars, c.marks), c.yMax) << c.name;
    EXPECT_EQ(scaledHeight(50, 300, 0), 0) << "nothing to scale against: flat, never NaN";
    EXPECT_EQ(scaledHeight(-10, 300, 100), 0) << "no bar hangs below the base line";
}

TEST(BarLayout, BarsStandSideBySideWithTheSpacingBetween)
{
    // Each bar starts where the one before ends plus the spacing: 0, 40 + 10 = 50, 50 + 12 + 10 =
    // 72. No spacing follows the last, so the total is 72 + 40 = 112.
    EXPECT_EQ(barPositions({ 40, 12, 40 }, 10), (std::vector<double> { 0, 50, 72 }));
    EXPECT_EQ(barsTotalWidth({ 40, 12, 40 }, 10), 112);
    EXPECT_EQ(barsTotalWidth({}, 10), 0);
}

TEST(BarLayout, SeventeenBarsFitEighteenNeedTheScrollBar)
{
    // 17 × 40 + 16 × 10 = 840 fits into 860; one more bar makes 890.
    EXPECT_EQ(barsTotalWidth(reportBars(17), 10), 840);
    EXPECT_FALSE(needsScrollBar(kReport, 840));
    double total = barsTotalWidth(reportBars(18), 10);
    EXPECT_EQ(total, 890);
    ASSERT_TRUE(needsScrollBar(kReport, total));

    ScrollBarLayout s = scrollBarLayout(kReport, total);
    EXPECT_DOUBLE_EQ(s.thumbWidth, 860.0 * 860 / 890);
    EXPECT_NEAR(s.thumbWidth, 831, 0.5);
    EXPECT_EQ(s.thumbLeft, 70);
    // The drawn thumb (its outline one pixel wider) may go 5 pixels past the area's right end.
    EXPECT_DOUBLE_EQ(s.thumbRight, 70 + 860 - (s.thumbWidth + 1) + 5);
    EXPECT_EQ(s.clampThumb(0), 70);
    EXPECT_EQ(s.clampThumb(500), s.thumbRight);

    EXPECT_EQ(s.barsX(70), 70) << "thumb at the start: bars at the start";
    double fullyRight = s.barsX(s.thumbRight);
    // The bars overrun the area by 30, so the last one is fully in view at 70 - 30 = 40. The
    // result must lie between 34 and 40.
    double needed = 70 - (total - 860);
    EXPECT_LT(fullyRight, needed) << "a few pixels further than the last bar needs";
    EXPECT_GT(fullyRight, needed - 6);
}
