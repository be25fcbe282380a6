/*
 * Checks the round clock on a manual runtime, where time moves only by advance(). A started clock
 * ticks every 100 ms and shrinks its pie; the first tick at the limit sends the time-out event,
 * sounds the alarm, shows the text and begins the shaking, with ticks now 20 ms apart until the
 * 120th stops the clock. The fixture's listener collects the event, and can stop the clock from
 * inside it. The clock has to be on the stage to tick.
 */
#include "FrameTestSupport.h"

#include "platform/Graphics.h"
#include "platform/TextField.h"
#include "support/RuntimeFixture.h"
#include "vk/TimeoutClock1.h"
#include "vk/TimeoutEvent.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace platform;
using namespace frametest;
using vk::TimeoutClock1;

namespace {

class Clock : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        registerTestFonts();
        recorder();
    }

    // The limit is in seconds. The place 100, 50 is the rest position that the shaking tests
    // measure from, and it is set before the clock goes on the stage.
    std::shared_ptr<TimeoutClock1> makeClock(int limit, const std::string& lang = "e")
    {
        auto clock = std::make_shared<TimeoutClock1>(limit, lang, frameLibrary());
        clock->setPosition(100, 50);
        stage().addChild(clock);
        clock->addEventListener(
            vk::TimeoutEvent::TIMEOUT, [this](Event& e) { onTimeout(static_cast<vk::TimeoutEvent&>(e)); });
        return clock;
    }

    // Runs inside the clock's tick, so a stop made here reaches the clock while it is still
    // handling its time-out.
    void onTimeout(vk::TimeoutEvent& e)
    {
        timeouts.push_back(e.number());
        bubbled = e.bubbles();
        if (stopOnTimeout)
            stopOnTimeout->StopTimer();
    }

    // Follows the clock's own nesting: its first child, then "inner", then the named part. A
    // change in that order or those names breaks this helper and pie().
    static std::shared_ptr<TextField> timeText(TimeoutClock1& clock)
    {
        auto face = std::dynamic_pointer_cast<DisplayObjectContainer>(clock.getChildAt(0));
        return face->child<DisplayObjectContainer>("inner")->child<TextField>("txt1");
    }

    static const Graphics& pie(TimeoutClock1& clock)
    {
        auto face = std::dynamic_pointer_cast<DisplayObjectContainer>(clock.getChildAt(0));
        return face->child<DisplayObjectContainer>("inner")->child<Sprite>("greencircle")->graphics();
    }

    // The corners of the drawn pie, centre first.
    static std::vector<Point> vertices(const Graphics& g)
    {
        std::vector<Point> out;
        // Only moves and lines carry corners; the fill operations in the list are passed over.
        for (const auto& op : g.ops())
            if (op.kind == Graphics::Op::Kind::Move || op.kind == Graphics::Op::Kind::LineTo)
                out.push_back({ op.v[0], op.v[1] });
        return out;
    }

    // The elapsed milliseconds that each time-out event reported, in order of arrival.
    std::vector<int> timeouts;
    bool bubbled = false;
    // Set by a test that wants the stop; not owned, so the test must keep that clock alive.
    TimeoutClock1* stopOnTimeout = nullptr;
};

TEST_F(Clock, PieShrinksWithTheElapsedTime)
{
    auto clock = makeClock(2);
    EXPECT_EQ(clock->pieAngle(), 360);
    clock->StartTimer();
    struct Case {
        double at;
        double angle;
    };
    // The pie shows the share of time left: at 500 of 2000 ms three quarters remain, 270 degrees,
    // and at 1900 ms a twentieth, 18 degrees.
    for (Case c : { Case { 100, 342 }, Case { 500, 270 }, Case { 1000, 180 }, Case { 1900, 18 } }) {
        // The cases give times since the start, so only the difference from the present time is
        // advanced.
        advance(c.at - runtime->now());
        EXPECT_DOUBLE_EQ(clock->pieAngle(), c.angle) << "at " << c.at << " ms";
        EXPECT_EQ(clock->getTimeLapsed(), int(c.at));
    }
    EXPECT_TRUE(timeouts.empty());
}

TEST_F(Clock, PieIsASectorFromTwelveOClockWithWholeCorners)
{
    auto clock = makeClock(3);
    auto full = vertices(pie(*clock));
    // Centre, 360 degree corners, 12 o'clock and back to the centre.
    ASSERT_EQ(full.size(), 363u);
    EXPECT_EQ(full[0], (Point { 0, 0 }));
    EXPECT_EQ(full[1], (Point { 0, -70 })) << "360 degrees stands at 12 o'clock";
    // The corners run down one degree at a time from 360 at index 1, so index i holds 361 - i
    // degrees, and 91 holds 270.
    EXPECT_EQ(full[91], (Point { -70, 0 })) << "270 degrees at 9 o'clock";
    EXPECT_EQ(full.back(), (Point { 0, 0 }));

    clock->StartTimer();
    // 100 of 3000 ms take 12 degrees off.
    advance(100); // 348 degrees left
    auto part = vertices(pie(*clock));
    // One corner for each of the 348 degrees, plus the centre, the closing corner at 12 o'clock
    // and the centre again.
    ASSERT_EQ(part.size(), 351u);
    // 70 cos(258°) = -14.55 and 70 sin(258°) = -68.47, cut towards zero.
    EXPECT_EQ(part[1], (Point { -14, -68 }));
    EXPECT_EQ(part[part.size() - 2], (Point { 0, -70 }));
    for (const auto& op : pie(*clock).ops()) {
        if (op.kind == Graphics::Op::Kind::Fill) {
            EXPECT_EQ(op.fill.color, 0xB4FF00u);
        }
    }
}

TEST_F(Clock, TimesOutOnceAtTheFirstTickAtTheLimitThenStopsItself)
{
    auto clock = makeClock(1);
    clock->StartTimer();
    advance(999);
    EXPECT_TRUE(timeouts.empty());
    // The tick that falls exactly on the limit counts as reaching it.
    advance(1);
    EXPECT_THAT(timeouts, ::testing::ElementsAre(1000));
    EXPECT_TRUE(bubbled);
    EXPECT_EQ(clock->pieAngle(), 0);
    EXPECT_TRUE(timeText(*clock)->visible());
    EXPECT_EQ(timeText(*clock)->text(), "TIME! ");
    EXPECT_TRUE(played(recorder(), "alarmsound"));

    // Every 20 ms past the limit; the 120th tick, at 1000 + 119 x 20 ms, is the last.
    advance(119 * 20 - 1);
    EXPECT_TRUE(clock->ticking());
    // One millisecond before the last tick the reading is that of the 119th: 1000 + 118 x 20 =
    // 3360.
    EXPECT_EQ(clock->getTimeLapsed(), 1000 + 118 * 20);
    advance(1);
    EXPECT_FALSE(clock->ticking());
    EXPECT_FALSE(timeText(*clock)->visible());
    EXPECT_EQ(clock->getTimeLapsed(), 3380);
    EXPECT_EQ(clock->shakeCount(), 120u);
    advance(1000);
    EXPECT_EQ(clock->getTimeLapsed(), 3380);
    // The ticks past the limit shake the clock but send no second event.
    EXPECT_EQ(timeouts.size(), 1u);
}

TEST_F(Clock, SaysTimeInTheChildsLanguage)
{
    // An unknown language gets the English text. The space after the English exclamation mark
    // belongs to the text.
    for (auto [lang, text] : { std::pair { "a", "TYD!" }, std::pair { "e", "TIME! " }, std::pair { "x", "TIME! " } }) {
        auto clock = makeClock(1, lang);
        clock->StartTimer();
        advance(1000);
        EXPECT_EQ(timeText(*clock)->text(), text) << lang;
        // The earlier clocks stay on the stage, so each is stopped before the next one begins.
        clock->StopTimer();
    }
}

TEST_F(Clock, ShakesUpAndLeftForFiftyNineTicksThenRestsUntilTheNextRound)
{
    auto clock = makeClock(1);
    double values[] = { 0.9, 0.5, 0.25, 0.99 };
    int next = 0;
    // Repeats the four numbers in turn: the first two make the step to the left, the last two the
    // step up.
    clock->setRandomSource([&] { return values[next++ % 4]; });
    clock->StartTimer();
    advance(1000);

    // The first place is that of the time-out tick itself, so index i holds the place after tick i
    // + 1.
    std::vector<Point> places { { clock->x(), clock->y() } };
    // Ends at tick 119, because the 120th would stop the clock and hide the text that is checked
    // below.
    for (int tick = 2; tick <= 119; ++tick) {
        advance(20);
        places.push_back({ clock->x(), clock->y() });
    }
    for (int i = 0; i < 59; ++i) {
        // Each step is taken from the rest position and is at most 4 long, so the steps never add
        // up.
        EXPECT_LE(places[i].x, 100);
        EXPECT_GE(places[i].x, 96);
        EXPECT_LE(places[i].y, 50);
        EXPECT_GE(places[i].y, 46);
    }
    // 4 x 0.9 x 0.5 and 4 x 0.25 x 0.99 for the first step.
    EXPECT_DOUBLE_EQ(places[0].x, 100 - 1.8);
    EXPECT_DOUBLE_EQ(places[0].y, 50 - 0.99);
    for (std::size_t i = 59; i < places.size(); ++i)
        EXPECT_EQ(places[i], places[58]) << "the clock rests where the 59th tick left it";

    EXPECT_TRUE(timeText(*clock)->visible());
    clock->StartTimer();
    EXPECT_EQ(clock->x(), 100);
    EXPECT_EQ(clock->y(), 50) << "a new round starts with the clock back in its place";
    EXPECT_FALSE(timeText(*clock)->visible()) << "and without the last round's time-out";
}

TEST_F(Clock, AStopInsideTheTimeOutLeavesOneShakeAndTheAlarm)
{
    auto clock = makeClock(1);
    // Each step is then 4 x 0.5 x 0.5 = 1, which puts the clock at 99, 49. StopTimer() leaves it
    // there; only a new start brings it back.
    clock->setRandomSource([] { return 0.5; });
    stopOnTimeout = clock.get();
    clock->StartTimer();
    advance(1000);

    EXPECT_THAT(timeouts, ::testing::ElementsAre(1000));
    EXPECT_FALSE(timeText(*clock)->visible()) << "hidden before it was ever drawn";
    EXPECT_FALSE(clock->ticking());
    EXPECT_EQ(clock->shakeCount(), 1u);
    EXPECT_EQ(clock->x(), 99);
    EXPECT_EQ(clock->y(), 49);
    advance(2000);
    EXPECT_EQ(clock->x(), 99);
    EXPECT_EQ(clock->getTimeLapsed(), 1000);
    EXPECT_TRUE(recorder().records(SoundRecord::Kind::Stop).empty()) << "the alarm plays to its end";
}

TEST_F(Clock, ARoundStartedInsideTheTimeOutStartsClean)
{
    auto clock = makeClock(1);
    // Added after the fixture's listener, which still records the event. The clock is captured by
    // reference, as a copied shared pointer would make the clock keep itself alive.
    clock->addEventListener(vk::TimeoutEvent::TIMEOUT, [&clock](Event&) { clock->StartTimer(); });
    clock->StartTimer();
    advance(1000);
    EXPECT_EQ(timeouts.size(), 1u);
    EXPECT_EQ(clock->shakeCount(), 0u);
    EXPECT_EQ(clock->x(), 100);
    EXPECT_FALSE(timeText(*clock)->visible());
    EXPECT_EQ(clock->pieAngle(), 360);
    // The 20 ms pace of the time-out must not carry over. One tick into the new round a tenth of
    // the pie is gone, leaving 324 degrees.
    advance(100);
    EXPECT_EQ(clock->getTimeLapsed(), 100) << "ticking every 100 ms again";
    EXPECT_EQ(clock->pieAngle(), 324);
}

TEST_F(Clock, ElapsedTimeIsThatOfTheLastTick)
{
    auto clock = makeClock(3);
    EXPECT_EQ(clock->getTimeLapsed(), 0);
    // Time before the start must not count: the ticks are measured from StartTimer().
    advance(50);
    clock->StartTimer();
    EXPECT_EQ(clock->getTimeLapsed(), 0);
    advance(250);
    clock->StopTimer();
    EXPECT_EQ(clock->getTimeLapsed(), 200) << "ticks at 100 and 200 ms after the start";
    advance(500);
    EXPECT_EQ(clock->getTimeLapsed(), 200);
    // Resetting fills the pie but keeps the reading, so the last round's time can still be asked
    // for. Only the next start sets it to 0.
    clock->ResetTimer();
    EXPECT_EQ(clock->getTimeLapsed(), 200);
    EXPECT_EQ(clock->pieAngle(), 360);
    clock->StartTimer();
    EXPECT_EQ(clock->getTimeLapsed(), 0);
}

TEST_F(Clock, ANewLimitCountsFromTheNextTick)
{
    auto clock = makeClock(1);
    clock->StartTimer();
    advance(500);
    // The time already elapsed stays. At 1500 ms in all the old limit is long past and nothing has
    // fired; at 2000 the new one is reached.
    clock->setTimeLimit(2);
    advance(1000);
    EXPECT_TRUE(timeouts.empty());
    advance(500);
    EXPECT_THAT(timeouts, ::testing::ElementsAre(2000));
}

TEST_F(Clock, OffTheDisplayTreeItNoLongerTicks)
{
    auto clock = makeClock(1);
    clock->StartTimer();
    advance(300);
    // Leaving the stage stops the ticking for good, while the test's own pointer keeps the clock
    // alive to be asked.
    stage().removeChild(clock.get());
    EXPECT_FALSE(clock->ticking());
    advance(2000);
    EXPECT_TRUE(timeouts.empty());
    EXPECT_EQ(clock->getTimeLapsed(), 300);
}

} // namespace
