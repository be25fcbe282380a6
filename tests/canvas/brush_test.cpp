#include "canvas/CanvasTestSupport.h"

#include "platform/BrushStroke.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace canvas::test;

namespace {

PaintBrush brush(double size, std::uint32_t color, double alpha = 1, double blur = 0, BrushTip tip = BrushTip::Round)
{
    PaintBrush b;
    b.size = size;
    b.color = color;
    b.alpha = alpha;
    b.blur = blur;
    b.tip = tip;
    return b;
}

// Draws a stroke through `points` onto the sheet, the way the canvas does: all of it laid over
// the sheet as it was before the stroke.
void stroke(Sheet& sheet, const PaintBrush& b, const std::vector<Point>& points)
{
    BrushStroke s(sheet.plane.width, sheet.plane.height);
    s.begin(b, points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        s.add(points[i]);
    s.end();
    s.paintOver(sheet.plane, s.bounds());
}

}

// A straight stroke of a size-9 brush: full colour along its middle and across its width, white
// well beyond its edge, a soft pixel or two at the edge.
TEST(BrushStroke, PaintsItsWidthAndNothingBeyond)
{
    Sheet sheet(60, 30);
    stroke(sheet, brush(9, 0xFF0000), { { 10, 15 }, { 30, 15 }, { 50, 15 } });
    for (int x = 10; x <= 49; ++x) {
        EXPECT_EQ(sheet.at(x, 15), kRed) << x;
        EXPECT_EQ(sheet.at(x, 12), kRed) << x; // 2.5 px from the middle of a 4.5 px half-width
        EXPECT_EQ(sheet.at(x, 21), kWhite) << x;
        EXPECT_EQ(sheet.at(x, 8), kWhite) << x;
    }
    // The rim is anti-aliased: at 4.5 px from the middle a pixel is half covered.
    const std::uint32_t rim = sheet.at(30, 19);
    EXPECT_NE(rim, kRed);
    EXPECT_NE(rim, kWhite);
    // The round ends reach 4.5 px past the first and last samples and no further.
    EXPECT_EQ(sheet.at(7, 15), kRed);
    EXPECT_EQ(sheet.at(4, 15), kWhite);
    EXPECT_EQ(sheet.at(55, 15), kWhite);
}

// A half-transparent stroke that goes back over itself many times, with samples close together
// and far apart, has one opacity everywhere: no darker beads where its pieces overlap.
TEST(BrushStroke, HalfOpacityIsEvenWhereTheStrokeCrossesItself)
{
    Sheet sheet(80, 40);
    std::vector<Point> points;
    for (int pass = 0; pass < 4; ++pass)
        for (int x = 10; x <= 70; x += (pass % 2 ? 1 : 7))
            points.push_back({ double(pass % 2 ? 80 - x : x), 20 });
    stroke(sheet, brush(9, 0x0000FF, 0.5), points);
    const std::uint32_t half = sheet.at(40, 20);
    EXPECT_EQ(channel(half, 0), 255);
    EXPECT_NEAR(channel(half, 16), 128, 1) << hex(half);
    for (int x = 12; x <= 68; ++x)
        for (int y = 18; y <= 22; ++y)
            EXPECT_EQ(sheet.at(x, y), half) << x << "," << y;
}

// Two samples far apart, as a fast finger gives: the line between them is whole, and a sharp
// turn between three samples is rounded off rather than drawn as a gap or a corner of dots.
TEST(BrushStroke, FastSamplesLeaveNoGaps)
{
    Sheet sheet(200, 120);
    stroke(sheet, brush(3, 0xFF0000), { { 5, 100 }, { 195, 100 } });
    for (int x = 5; x < 195; ++x)
        EXPECT_EQ(sheet.at(x, 100), kRed) << x;

    Sheet turn(200, 120);
    stroke(turn, brush(3, 0xFF0000), { { 10, 110 }, { 100, 10 }, { 190, 110 } });
    // The curve runs through the midpoints of the samples, each a smooth piece on from the last.
    int covered = 0;
    for (int y = 0; y < 120; ++y)
        covered += turn.at(55, y) == kRed;
    EXPECT_GT(covered, 0) << "the way up to the turn is drawn";
    for (int x = 10; x < 190; ++x) {
        bool any = false;
        for (int y = 0; y < 120; ++y)
            any = any || turn.at(x, y) != kWhite;
        EXPECT_TRUE(any) << "a column with nothing at " << x;
    }
}

// A dot of each tip, and what blur and the eraser do to it.
TEST(BrushStroke, TipsBlurAndEraser)
{
    // A point 7 px right and 7 px down of the middle of a size-20 dot lies inside the round tip
    // (10 px radius) and outside the diamond (7 + 7 > 10).
    Sheet round(40, 40), diamond(40, 40);
    stroke(round, brush(20, 0xFF0000), { { 20, 20 } });
    stroke(diamond, brush(20, 0xFF0000, 1, 0, BrushTip::Diamond), { { 20, 20 } });
    EXPECT_EQ(round.at(26, 26), kRed);
    EXPECT_EQ(diamond.at(26, 26), kWhite);
    EXPECT_EQ(diamond.at(28, 20), kRed) << "the diamond reaches as far as the round tip along an axis";
    EXPECT_EQ(diamond.at(20, 11), kRed);

    // Blur softens the rim over more pixels than anti-aliasing alone.
    auto softPixels = [](const Sheet& s) {
        int n = 0;
        for (auto p : s.pixels)
            n += p != kRed && p != kWhite;
        return n;
    };
    Sheet blurred(40, 40);
    stroke(blurred, brush(20, 0xFF0000, 1, 4), { { 20, 20 } });
    EXPECT_GT(softPixels(blurred), 3 * softPixels(round));

    // The eraser paints the paper back over colour: at opacity 0.9 it leaves a tenth of it.
    Sheet red(40, 40, kRed);
    PaintBrush eraser = brush(9, 0x00FF00, 0.9);
    eraser.eraseMode = true;
    stroke(red, eraser, { { 5, 20 }, { 35, 20 } });
    const std::uint32_t rubbed = red.at(20, 20);
    EXPECT_EQ(channel(rubbed, 16), 255) << hex(rubbed);
    EXPECT_NEAR(channel(rubbed, 8), 230, 1) << hex(rubbed) << ": white, not the brush's green";
    EXPECT_EQ(red.at(20, 5), kRed);
}
