#include "activities/wiskunde/keyswing/Swing.h"

#include "platform/Timer.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using keyswing::Swing;

// The swing driven by its own timer on a manual clock, noting every point it asks the chain to
// reach, when, and at which angle.
class SwingTest : public RuntimeTest {
protected:
    struct Move {
        double at;
        double ang;
        platform::Point target;
    };

    void SetUp() override
    {
        RuntimeTest::SetUp();
        swing = std::make_unique<Swing>([this](platform::Point p) {
            moves.push_back({ runtime->now(), swing->ang, p });
        });
    }
    void TearDown() override
    {
        swing.reset();
        RuntimeTest::TearDown();
    }

    // Moves time on until the swing rests (or `limit` ms have gone); the ticks since `from`.
    std::vector<Move> runToRest(std::size_t from, double limit = 20000)
    {
        for (double waited = 0; swing->running() && waited < limit; waited += 1)
            advance(1);
        return { moves.begin() + std::ptrdiff_t(from), moves.end() };
    }

    std::unique_ptr<Swing> swing;
    std::vector<Move> moves;
};

// One pointer move after set-up: the end goes to 90 degrees at once, then left in steps of 3
// degrees every 20 ms; the timer stops on its 232nd tick, 7,594.7 ms after the move, resting at
// 90 degrees with the values the next swing starts from.
TEST_F(SwingTest, ASingleMoveFromSetUpSwingsFor232Ticks)
{
    swing->pushkeytag();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].ang, 90);
    EXPECT_NEAR(moves[0].target.x, 62, 1e-9);
    EXPECT_NEAR(moves[0].target.y, 290, 1e-9);

    auto ticks = runToRest(1);
    ASSERT_EQ(ticks.size(), 232u);
    EXPECT_NEAR(ticks.back().at, 7594.665, 0.01);
    const double firstLeg[] = { 90, 93, 96, 99, 102, 105, 103.425, 102.425 };
    for (std::size_t i = 0; i < std::size(firstLeg); ++i)
        EXPECT_NEAR(ticks[i].ang, firstLeg[i], 1e-9) << "tick " << i + 1;
    EXPECT_NEAR(ticks[0].at, 20, 1e-9);
    EXPECT_NEAR(ticks[1].at - ticks[0].at, 20, 1e-9);
    // After the first turn the base delay is 22 ms and the next ticks are 10, 9, ... 1 ms slower.
    EXPECT_NEAR(ticks[6].at - ticks[5].at, 32, 1e-9);
    EXPECT_NEAR(ticks[7].at - ticks[6].at, 31, 1e-9);

    EXPECT_EQ(swing->ang, 90);
    EXPECT_EQ(swing->angincr, 1);
    EXPECT_NEAR(swing->radius, 288.2, 1e-9);
    EXPECT_EQ(swing->angHigh, 90);
    EXPECT_EQ(swing->angLow, 90);
    EXPECT_EQ(swing->pausetime, 10u);
    EXPECT_NEAR(swing->speed, 20 * std::pow(1.1, 12), 1e-9);
    EXPECT_NEAR(swing->delay(), 72.7686, 1e-4);

    advance(10000);
    EXPECT_EQ(moves.size(), 233u) << "at rest nothing moves";
}

// A move after an earlier swing has come to rest: the first tick waits the 72.77 ms the last one
// left, the swing sets out leftwards from 90 in steps of 1 degree and rests after 242 ticks.
TEST_F(SwingTest, AMoveFromRestSwingsFor242Ticks)
{
    swing->pushkeytag();
    runToRest(0);
    double start = runtime->now();
    std::size_t from = moves.size();
    swing->pushkeytag();
    auto ticks = runToRest(from + 1);
    ASSERT_EQ(ticks.size(), 242u);
    EXPECT_NEAR(ticks[0].at - start, 72.7686, 1e-4);
    EXPECT_EQ(ticks[0].ang, 90);
    EXPECT_EQ(ticks[1].ang, 91);
    EXPECT_EQ(ticks[2].ang, 92);
    EXPECT_NEAR(ticks.back().at - start, 7892.434, 0.01);
}

// A pointer that keeps moving keeps the swing between 80 and 105 degrees at about its base
// speed: it never comes to rest while it moves.
TEST_F(SwingTest, KeepsSwingingWhileThePointerMoves)
{
    for (int i = 0; i < 500; ++i) {
        swing->pushkeytag();
        advance(40);
    }
    EXPECT_TRUE(swing->running());
    for (std::size_t i = 1; i < moves.size(); ++i) {
        EXPECT_GE(moves[i].ang, 80) << i;
        EXPECT_LE(moves[i].ang, 105) << i;
    }
    // No gap between two ticks is longer than the base delay slowed by one turn, plus a pause.
    double last = -1;
    for (const auto& m : moves) {
        if (last >= 0) {
            EXPECT_LE(m.at - last, 20 * 1.1 + 10 + 1e-9);
        }
        last = m.at;
    }
}

// A move between the tick that brings the upper bound down to 90 and the tick that would stop:
// the bounds come back and the swing goes on.
TEST_F(SwingTest, AMoveBeforeTheLastTickKeepsItGoing)
{
    swing->pushkeytag();
    while (swing->running() && swing->angHigh != 90)
        advance(1);
    ASSERT_TRUE(swing->running()) << "the upper bound reaches 90 before the stop";
    swing->pushkeytag();
    EXPECT_EQ(swing->angHigh, 105);
    EXPECT_EQ(swing->angLow, 80);
    std::size_t before = moves.size();
    advance(1000);
    EXPECT_TRUE(swing->running());
    EXPECT_GT(moves.size(), before + 20);
}

// Once stopped, the swing asks nothing more of the chain, and a pointer move does not restart it.
TEST_F(SwingTest, StoppedMeansStill)
{
    swing->pushkeytag();
    advance(500);
    swing->stop();
    std::size_t before = moves.size();
    swing->pushkeytag();
    advance(5000);
    EXPECT_EQ(moves.size(), before);
    EXPECT_FALSE(swing->running());
}

} // namespace
