/*
 * Checks the pie chart's arithmetic without drawing anything: how values become arcs, how a rim is
 * cut into curve segments, whether a tag's box fits between a wedge's edges, and how many frames
 * the opening and the moves take. Tables of cases drive most tests, and the failing case's name or
 * value is printed. The animation tests call step() themselves, one call per frame, so their frame
 * counts do not depend on a clock.
 */
#include "report/charts/PieAnimation.h"
#include "report/charts/PieGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace charts;
using platform::Point;
using platform::Rect;

namespace {
constexpr double kPi = std::numbers::pi;

// Frames until the opening says it has finished, that frame included.
int openingFrames(std::vector<double> values, double openTime, double fps, bool synchronized)
{
    PieOpening opening(std::move(values), openTime, fps, synchronized);
    // The bound ends the loop for an opening that never finishes; the -1 returned then matches no
    // expected count.
    for (int frame = 1; frame < 100000; ++frame)
        if (opening.step() == PieOpening::Step::Finished)
            return frame;
    return -1;
}
}

TEST(PieGeometry, ArcsRunClockwiseFromTwelveByShare)
{
    auto arcs = wedgeArcs({ 80, 60, 40 });
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_DOUBLE_EQ(arcs[0].start, 0);
    // The values add up to 180, so 80 takes 160 of the 360 degrees.
    EXPECT_DOUBLE_EQ(arcs[0].arc, 2 * kPi * 80 / 180);
    EXPECT_DOUBLE_EQ(arcs[1].start, arcs[0].end());
    EXPECT_DOUBLE_EQ(arcs[2].middle, arcs[2].start + arcs[2].arc / 2);
    EXPECT_NEAR(arcs[2].end(), 2 * kPi, 1e-12);

    // Nothing that cannot be drawn takes room, and nothing at all gives no arcs, never NaN.
    auto odd = wedgeArcs({ -5, std::nan(""), 10, 0 });
    // Negative values and NaN count as zero, so the total here is 10 and the third value gets the
    // whole circle.
    EXPECT_EQ(odd[0].arc, 0);
    EXPECT_EQ(odd[1].arc, 0);
    EXPECT_DOUBLE_EQ(odd[2].arc, 2 * kPi);
    for (const auto& a : wedgeArcs({ 0, 0, -1 })) {
        EXPECT_EQ(a.arc, 0);
        EXPECT_EQ(a.start, 0);
    }
}

TEST(PieGeometry, RimSegmentsAreAtMostAQuarterOfPiAndEndOnTheCircle)
{
    struct Case {
        double arc;
        std::size_t segments;
    } cases[] = { { 0, 0 }, { -1, 0 }, { kPi / 4, 1 }, { kPi / 4 + 0.01, 2 }, { kPi, 4 }, { 2 * kPi, 8 } };
    // The segment count is the arc divided by a quarter of pi, rounded up: just over a quarter
    // already needs 2, a full circle 8.
    for (const auto& c : cases) {
        auto rim = wedgeRim(100, 0.3, c.arc);
        ASSERT_EQ(rim.size(), c.segments) << c.arc;
        for (std::size_t i = 0; i < rim.size(); ++i) {
            Point a = rim[i].anchor;
            EXPECT_NEAR(std::hypot(a.x, a.y), 100, 1e-9);
            // The control point lies where the tangents at both ends of the segment meet.
            double segment = c.arc / double(c.segments);
            Point ctl = rim[i].control;
            // Tangents at the ends of a segment of angle s meet at radius / cos(s / 2) from the
            // centre; for a quarter of pi that is about 108.24.
            EXPECT_NEAR(std::hypot(ctl.x, ctl.y), 100 / std::cos(segment / 2), 1e-9);
        }
        if (!rim.empty()) {
            Point last = rim.back().anchor;
            // The start angle of 0.3 shows that the rim is turned by its start and not drawn from
            // 12 o'clock.
            Point expected = pointAt(100, 0.3 + c.arc);
            EXPECT_NEAR(last.x, expected.x, 1e-9);
            EXPECT_NEAR(last.y, expected.y, 1e-9);
        }
    }
    Point noon = pointAt(10, 0), three = pointAt(10, kPi / 2);
    EXPECT_NEAR(noon.y, -10, 1e-12) << "12 o'clock is up";
    EXPECT_NEAR(three.x, 10, 1e-12) << "clockwise";
}

TEST(PieGeometry, TagFitsOnlyWithinItsWedgesAngles)
{
    // Boxes are relative to the centre, with y growing downwards. In the narrow case the corner
    // (100, -10) lies about 0.1 radians from 3 o'clock, outside the 0.05 the wedge allows on that
    // side.
    struct Case {
        const char* name;
        Rect box;
        double start, end;
        bool fits;
    } cases[] = {
        { "one series: below the centre in the full circle", { -10, 130, 20, 14 }, 0, 2 * kPi, true },
        { "one series: straddling 12 o'clock in the full circle", { -10, -150, 20, 14 }, 0, 2 * kPi, true },
        { "first of several, straddling 12 o'clock", { -10, -150, 20, 14 }, 0, kPi / 2, false },
        { "last of several, straddling 12 o'clock", { -10, -150, 20, 14 }, 3 * kPi / 2, 2 * kPi, false },
        { "well inside a right-hand wedge", { 100, -10, 20, 14 }, kPi / 4, 3 * kPi / 4, true },
        { "narrow wedge, box over its edge", { 100, -10, 20, 14 }, kPi / 2 - 0.05, kPi / 2 + 0.05, false },
        { "far from the centre still fits", { 900, -10, 20, 14 }, kPi / 4, 3 * kPi / 4, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(tagFits(c.box, c.start, c.end), c.fits) << c.name;
    EXPECT_NEAR(clockwiseAngle({ -1, -1000 }), 2 * kPi, 0.01) << "just left of 12 o'clock is near 360°";
}

TEST(PieAnimation, OpeningFrameCounts)
{
    struct Case {
        const char* name;
        std::vector<double> values;
        double openTime, fps;
        bool synchronized;
        int frames;
    } cases[] = {
        // Ten steps of 0.1 stay just below 1: 11 frames a wedge, one switching frame each and the
        // frame that ends the opening.
        { "three equal values at 0.5 s and 60 fps", { 5, 5, 5 }, 0.5, 60, false, 37 },
        { "one value takes the whole time", { 7 }, 1, 4, false, 4 + 1 + 1 },
        { "together: the frame after the fraction reached 1 ends it", { 1, 2, 3 }, 1, 4, true, 4 + 1 },
        { "a zero value opens at once", { 0, 4 }, 1, 4, false, 2 + 5 + 1 },
        { "values adding up to nothing", { 0, -3 }, 0.5, 60, false, 5 },
        { "no opening time", { 1, 1 }, 0, 60, false, 5 },
        { "no series", {}, 0.5, 60, false, 1 },
    };
    // One after another, each wedge costs its growing steps plus a switching frame. A wedge with
    // nothing to open takes a single step, so two of them give 2 + 2 + 1 = 5.
    for (const auto& c : cases)
        EXPECT_EQ(openingFrames(c.values, c.openTime, c.fps, c.synchronized), c.frames) << c.name;
}

TEST(PieAnimation, WedgesOpenOneAfterAnother)
{
    PieOpening opening({ 1, 1 }, 0.5, 60, false);
    EXPECT_EQ(opening.step(), PieOpening::Step::Grew);
    // Half a second at 60 fps is 30 frames; two equal values get 15 each.
    EXPECT_NEAR(opening.fraction(0), 1.0 / 15, 1e-12);
    EXPECT_EQ(opening.fraction(1), 0);
    while (opening.current() == 0)
        opening.step();
    EXPECT_EQ(opening.fraction(0), 1);
    EXPECT_EQ(opening.fraction(1), 0) << "the switching frame draws nothing";
}

TEST(PieAnimation, MoveAtTheReportsSpeedEndsAfterSevenFrames)
{
    PieMove move(0.1, 60);
    int frames = 0;
    // The call that ends the loop is not counted, so seven calls report a move and the eighth does
    // not.
    while (move.step() == PieMove::Step::Moved)
        ++frames;
    EXPECT_EQ(frames, 7) << "one sixth per frame reaches 1 only at the seventh";
    EXPECT_EQ(move.fraction(), 1);
    EXPECT_EQ(move.between(10, 30), 30);

    PieMove half(0.1, 60);
    half.step();
    half.step();
    half.step();
    // Three steps of one sixth are half the way.
    EXPECT_NEAR(half.between(0, 60), 30, 1e-9);
}
