/*
 * Pins down the insect board by driving a clock that moves only when told to and comparing the
 * display tree with values worked out independently. The path tests parse the built-in point texts
 * with buildxy_array and check the loops they form, and the walking test parses the same texts
 * again for its expected positions. The board tests build an animatebug, advance frames and read
 * rotation, width and position from its named children. Timing is counted from the board's
 * creation, so a test must make its board before advancing any frame it counts.
 */
#include "activities/denke/BugPaths.h"
#include "activities/denke/animatebug.h"

#include "support/RuntimeFixture.h"

#include "platform/DisplayObjectContainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace denke;
using platform::Point;

namespace {

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The angle an insect drawn facing up has when it faces from `from` to `to`.
double facing(Point from, Point to) { return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi + 90; }

// Two angles in degrees are the same direction.
::testing::AssertionResult sameAngle(double a, double b)
{
    // The remainder lies between -180 and 180, so whole turns drop out: 270 and -90 differ by 0,
    // and so do 180 and -180. A plain subtraction would report 360 for both pairs.
    double d = std::remainder(a - b, 360.0);
    if (std::abs(d) < 1e-6)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ by " << d;
}

// The shape every built-in path must have: the board stays covered and the insect never leaves it.
TEST(BugPaths, BothPathsAreClosedLoopsOfTheirCountsBoundsAndSteps)
{
    struct Case {
        int path;
        std::size_t points;
        double xmin, xmax, ymin, ymax;
        double stepMin, stepMax, meanMin, meanMax;
        double closing;
        std::vector<Point> first, last;
    };
    const Case cases[] = {
        { 1, 291, 43, 560, 29, 589, 14, 76, 23, 25, 23,
            { { 559, 396 }, { 555, 417 }, { 552, 436 }, { 548, 457 }, { 542, 477 } },
            { { 557, 333 }, { 559, 353 }, { 560, 373 } } },
        { 2, 193, 7, 591, 2, 596, 13, 31, 19, 21, 10,
            { { 299, 299 }, { 300, 282 }, { 300, 261 }, { 302, 237 }, { 302, 217 } },
            { { 304, 350 }, { 302, 324 }, { 300, 309 } } },
    };
    for (const Case& c : cases) {
        auto p = buildxy_array(pathText(c.path));
        // The checks below call back() and index from both ends, so a wrong count has to end the
        // test here.
        ASSERT_EQ(p.size(), c.points) << "path " << c.path;
        double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9, sum = 0, smin = 1e9, smax = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            xmin = std::min(xmin, p[i].x), xmax = std::max(xmax, p[i].x);
            ymin = std::min(ymin, p[i].y), ymax = std::max(ymax, p[i].y);
            // The modulo pairs the last point with the first, so the loop's closing step is
            // measured too.
            double step = distance(p[i], p[(i + 1) % p.size()]);
            sum += step;
            // The closing step counts towards the sum but not the extremes, because it has its own
            // expected value. On path 2 it runs from (300, 309) to (299, 299), about 10 pixels,
            // which is below that path's minimum of 13.
            if (i + 1 < p.size())
                smin = std::min(smin, step), smax = std::max(smax, step);
        }
        EXPECT_EQ(xmin, c.xmin) << "path " << c.path;
        EXPECT_EQ(xmax, c.xmax) << "path " << c.path;
        EXPECT_EQ(ymin, c.ymin) << "path " << c.path;
        EXPECT_EQ(ymax, c.ymax) << "path " << c.path;
        EXPECT_GE(std::round(smin), c.stepMin) << "path " << c.path;
        EXPECT_LE(std::round(smax), c.stepMax) << "path " << c.path;
        // A closed loop has as many steps as points, so dividing by the point count is exact.
        double mean = sum / double(p.size());
        EXPECT_GE(mean, c.meanMin) << "path " << c.path;
        EXPECT_LE(mean, c.meanMax) << "path " << c.path;
        EXPECT_EQ(std::round(distance(p.back(), p.front())), c.closing) << "path " << c.path;
        for (std::size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(p[i], c.first[i]) << "path " << c.path << " point " << i;
        // The entries of `last` are in path order, so i = 0 is the third point from the end and i
        // = 2 is the final point.
        for (std::size_t i = 0; i < c.last.size(); ++i)
            EXPECT_EQ(p[p.size() - c.last.size() + i], c.last[i]) << "path " << c.path << " from the end " << i;
    }
    // A number that names neither path falls back to a built-in text instead of giving an empty
    // path.
    EXPECT_EQ(pathText(0), pointstr1);
}

TEST(BugPaths, PiecesThatAreNotTwoNumbersAreLeftOut)
{
    struct Case {
        const char* text;
        std::vector<Point> points;
    };
    // In the third case "x,4", "5,", the empty piece, "8" and the three-number "9,10,11" all drop
    // out, while the good pairs around them survive in order. A trailing semicolon adds no point.
    const Case cases[] = {
        { "", {} },
        { "1,2;30,40", { { 1, 2 }, { 30, 40 } } },
        { "1,2;x,4;5,;;6,7;8;9,10,11", { { 1, 2 }, { 6, 7 } } },
        { "1,2;", { { 1, 2 } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildxy_array(c.text), c.points) << '"' << c.text << '"';
}

class Insect : public RuntimeTest {
protected:
    // Takes speed before backimage, whereas the constructor wants backimage first; both are ints,
    // so a mix-up would still compile. The random source is fixed at 0.25 to make the background
    // angles predictable.
    std::shared_ptr<animatebug> make(const std::string& bug, int path, int speed, int backimage = 0)
    {
        return std::make_shared<animatebug>(bug, path, backimage, speed, 0.5, [] { return 0.25; });
    }
    // Without a part name this returns the insect's clip itself; otherwise it looks among that
    // clip's children. The ladybug and the ant both live in the clip named "ant", so that name is
    // passed for either.
    static std::shared_ptr<platform::DisplayObject> part(
        const platform::DisplayObjectContainer& board, const std::string& insect, const std::string& name = "")
    {
        auto clip = board.getChildByName(insect);
        if (name.empty())
            return clip;
        return clip->asContainer()->getChildByName(name);
    }
};

// The legs step every speed - 1 frames, the left side two phases ahead of the right, alike for
// the ladybug and the ant.
TEST_F(Insect, LegsStepThroughTheirPhasesEverySpeedLessOneFrames)
{
    const char* left[] = { "legfront_l", "legmid_l", "legback_l" };
    const char* right[] = { "legfront_r", "legmid_r", "legback_r" };
    // The index i ties the three arrays together: front, middle and back legs each have their own
    // table of four angles.
    const std::array<double, 4>* tables[] = { &animatebug::fseq, &animatebug::mseq, &animatebug::bseq };
    for (const char* bug : { "ladybug", "ant" })
        for (int speed : { 3, 4 }) {
            // Each case gets a fresh runtime before its board is made, so no earlier board's
            // frames mix with this count.
            platform::Runtime::reset(std::make_unique<platform::ManualClock>());
            auto board = make(bug, 1, speed);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(part(*board, "ant", left[i])->rotation(), 0) << bug << " at rest";
                EXPECT_TRUE(sameAngle(part(*board, "ant", right[i])->rotation(), 180)) << bug << " at rest";
            }
            for (int frame = 1; frame <= 16; ++frame) {
                platform::Runtime::instance().advanceFrames(1);
                // Integer division counts the completed steps. At speed 4, frame 7 gives 7 / 3 = 2
                // steps, so the left legs are in phase 2 and the right legs in phase (2 + 2) % 4 =
                // 0. Sixteen frames give 5 steps at speed 4 and 8 at speed 3, so the phases wrap
                // in both cases.
                int steps = frame / (speed - 1);
                int phaseLeft = steps % 4, phaseRight = (2 + steps) % 4;
                for (int i = 0; i < 3; ++i) {
                    // Until the first step the legs keep their rest angles.
                    double l = steps ? (*tables[i])[std::size_t(phaseLeft)] : 0;
                    // The right legs mirror the left ones, so a table angle is subtracted from
                    // their rest angle of 180.
                    double r = steps ? 180 - (*tables[i])[std::size_t(phaseRight)] : 180;
                    EXPECT_EQ(part(*board, "ant", left[i])->rotation(), l)
                        << bug << " speed " << speed << " frame " << frame << " " << left[i];
                    EXPECT_TRUE(sameAngle(part(*board, "ant", right[i])->rotation(), r))
                        << bug << " speed " << speed << " frame " << frame << " " << right[i];
                }
            }
        }
}

TEST_F(Insect, WingsCloseAndOpenOverTwentyFourFramesHoldingEachExtreme)
{
    auto board = make("butterfly", 2, 3);
    // Wing widths are expected unscaled: 195 holds although make() gives the insect a scale of
    // 0.5.
    EXPECT_NEAR(part(*board, "butterfly", "bwing_l")->width(), 195, 1e-6);
    EXPECT_NEAR(part(*board, "butterfly", "bwing_r")->width(), 195, 1e-6);
    // Each run from 195 to 30 or back has 12 values, and both runs include their end points. So 30
    // shows on frames 12 and 13, and 195 on frames 24 and 25, where one cycle meets the next.
    std::vector<double> expected;
    for (int w = 195; w >= 30; w -= 15)
        expected.push_back(w); // 195 held on the first frame, then down to 30
    for (int w = 30; w <= 195; w += 15)
        expected.push_back(w); // 30 held, then up to 195
    ASSERT_EQ(expected.size(), 24u);
    // Two full cycles, so the join between them is checked as well.
    for (int frame = 0; frame < 48; ++frame) {
        runtime->advanceFrames(1);
        double want = expected[std::size_t(frame % 24)];
        EXPECT_NEAR(part(*board, "butterfly", "bwing_l")->width(), want, 1e-6) << "frame " << frame + 1;
        EXPECT_NEAR(part(*board, "butterfly", "bwing_r")->width(), want, 1e-6) << "frame " << frame + 1;
    }
}

// One path point per `speed` frames: each glide arrives exactly as the next begins, and at every
// step the insect turns to face along the stretch that starts at the point it is heading for. A
// whole lap and a little more, so the step from the last point back to the first is crossed.
TEST_F(Insect, FollowsItsPathAPointEverySpeedFramesFacingTheNextStretch)
{
    struct Case {
        const char* bug;
        int path;
        int speed;
    };
    for (Case c : { Case { "ladybug", 1, 4 }, Case { "ant", 1, 3 }, Case { "butterfly", 2, 3 } }) {
        platform::Runtime::reset(std::make_unique<platform::ManualClock>());
        auto board = make(c.bug, c.path, c.speed);
        auto insect = part(*board, c.bug == std::string("butterfly") ? "butterfly" : "ant");
        ASSERT_TRUE(insect->visible());
        const auto p = buildxy_array(pathText(c.path));
        const std::size_t n = p.size();
        // Before its first glide it stands on the last point, facing the first.
        EXPECT_EQ(insect->x(), p.back().x);
        EXPECT_EQ(insect->y(), p.back().y);
        EXPECT_TRUE(sameAngle(insect->rotation(), facing(p.back(), p.front())));

        auto& rt = platform::Runtime::instance();
        // At speed 4, frames 1 to 3 pass without movement, the first step falls on frame 4, the
        // insect reaches point 0 by frame 7, and the next step falls on frame 8. The loop below
        // relies on starting one frame before a step.
        rt.advanceFrames(c.speed - 1);
        EXPECT_EQ(insect->x(), p.back().x) << c.bug << ": nothing moves before the first step";
        for (std::size_t k = 0; k < n + 3; ++k) {
            // The step towards point k happens on this frame; by the frame before the next step
            // the insect stands on it.
            rt.advanceFrames(1);
            // The turn happens at once, on the step's own frame, while the glide is still under
            // way. At k = n - 1 the expected direction runs from the last point to the first, and
            // at k = n the lap starts over.
            EXPECT_TRUE(sameAngle(insect->rotation(), facing(p[k % n], p[(k + 1) % n]))) << c.bug << " step " << k;
            rt.advanceFrames(c.speed - 1);
            ASSERT_NEAR(insect->x(), p[k % n].x, 1e-9) << c.bug << " point " << k;
            ASSERT_NEAR(insect->y(), p[k % n].y, 1e-9) << c.bug << " point " << k;
        }
    }
}

TEST_F(Insect, BackgroundsShowAsAskedAtTheirOwnRandomAngle)
{
    struct Case {
        int backimage;
        bool leaf, wood;
    };
    for (Case c : { Case { 0, false, false }, Case { 1, true, false }, Case { 2, false, true } }) {
        auto board = make("ant", 1, 3, c.backimage);
        EXPECT_EQ(board->getChildByName("leaf")->visible(), c.leaf) << c.backimage;
        EXPECT_EQ(board->getChildByName("wood")->visible(), c.wood) << c.backimage;
        // With neither background shown this picks the hidden wood, which the condition below then
        // leaves unchecked.
        auto shown = board->getChildByName(c.leaf ? "leaf" : "wood");
        if (c.leaf || c.wood) {
            // The fixed random value of 0.25 becomes a quarter turn, 0.25 * 360 = 90.
            EXPECT_TRUE(sameAngle(shown->rotation(), 90)) << c.backimage;
        }
    }
    // Boards made alike draw their angles afresh.
    std::vector<double> angles;
    // These boards bypass make() and pass no random source, so the constructor's default is in
    // use. The angle is read before the temporary board is destroyed at the end of the statement.
    for (int i = 0; i < 4; ++i)
        angles.push_back(std::make_shared<animatebug>("ant", 1, 2, 3, 0.5)->getChildByName("wood")->rotation());
    EXPECT_FALSE(std::all_of(angles.begin(), angles.end(), [&](double a) { return a == angles[0]; }));
}

TEST_F(Insect, EachInsectShowsItsOwnBodyAtItsScale)
{
    struct Case {
        const char* bug;
        bool ant, antbody, ladybug, butterfly;
    };
    for (Case c : { Case { "ladybug", true, false, true, false }, Case { "ant", true, true, false, false },
             Case { "butterfly", false, false, false, true } }) {
        auto board = std::make_shared<animatebug>(c.bug, 1, 0, 3, 0.45);
        auto walker = board->getChildByName("ant");
        EXPECT_EQ(walker->visible(), c.ant) << c.bug;
        // The ant and ladybug bodies are children of the walker, so their own visibility matters
        // only while the walker is shown.
        if (c.ant) {
            EXPECT_EQ(part(*board, "ant", "antbody")->visible(), c.antbody) << c.bug;
            EXPECT_EQ(part(*board, "ant", "ladybug")->visible(), c.ladybug) << c.bug;
        }
        EXPECT_EQ(board->getChildByName("butterfly")->visible(), c.butterfly) << c.bug;
        auto shown = c.butterfly ? board->getChildByName("butterfly") : walker;
        EXPECT_DOUBLE_EQ(shown->scaleX(), 0.45) << c.bug;
        EXPECT_DOUBLE_EQ(shown->scaleY(), 0.45) << c.bug;
    }
}

// Letting a board go stops it: nothing it started keeps it, or its insect, alive.
TEST_F(Insect, ABoardLetGoIsGoneWithItsGlides)
{
    auto board = make("butterfly", 2, 3, 1);
    // At speed 3 steps fall on frames 3, 6 and 9, so after 10 frames the board is let go in the
    // middle of a glide.
    runtime->advanceFrames(10);
    std::weak_ptr<animatebug> weakBoard = board;
    // Only weak references are kept here, since a shared one would itself keep the insect alive.
    std::weak_ptr<platform::DisplayObject> weakInsect = board->getChildByName("butterfly");
    board.reset();
    // Both must be gone as soon as the last owner lets go, without waiting for another frame.
    EXPECT_TRUE(weakBoard.expired());
    EXPECT_TRUE(weakInsect.expired());
    // Frames keep running after the release, to exercise the runtime once the board and its glide
    // are gone.
    runtime->advanceFrames(10);
}

} // namespace
