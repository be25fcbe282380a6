/*
 * Drives a runtime by hand and checks when its delayed calls, timers, frame events and posted work
 * run. The tests register callbacks, move the clock with advance() or advanceFrames(), and compare
 * what the callbacks recorded. While a callback runs, getTimer() gives the moment it was due, not
 * the end of the advance, so exact times can be expected.
 */
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>
#include <thread>

using namespace platform;
using ::testing::ElementsAre;

class Time : public RuntimeTest { };

TEST_F(Time, CallsRunAtTheirTimesInOrder)
{
    std::vector<std::string> log;
    runtime->callLater(30, [&] { log.push_back("30@" + std::to_string(getTimer())); });
    runtime->callLater(10, [&] { log.push_back("10@" + std::to_string(getTimer())); });
    runtime->callLater(10, [&] { log.push_back("10b@" + std::to_string(getTimer())); });
    auto id = runtime->callLater(20, [&] { log.push_back("cancelled"); });
    runtime->cancel(id);
    // Stops one millisecond before the call at 30. Both calls at 10 have run by then, in the order
    // they were registered.
    advance(29);
    EXPECT_THAT(log, ElementsAre("10@10", "10b@10"));
    advance(1);
    EXPECT_THAT(log, ElementsAre("10@10", "10b@10", "30@30"));
    EXPECT_EQ(getTimer(), 30);
}

TEST_F(Time, CallWithAGoneOwnerDoesNotRun)
{
    bool ran = false;
    {
        auto owner = std::make_shared<Shape>();
        runtime->callLater(
            5, [&] { ran = true; }, owner->lifetime());
    }
    advance(10);
    EXPECT_FALSE(ran);
}

TEST_F(Time, TimerRepeatsAndCompletes)
{
    Timer t(100, 3);
    std::vector<int> ticks;
    bool completed = false;
    t.addEventListener(TimerEvent::TIMER, [&](Event&) { ticks.push_back(getTimer()); });
    t.addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { completed = true; });
    t.start();
    t.start(); // starting a running timer changes nothing
    advance(1000);
    EXPECT_THAT(ticks, ElementsAre(100, 200, 300));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 3);
    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
}

TEST_F(Time, NewDelayOnARunningTimerRestartsItsWait)
{
    Timer t(100);
    std::vector<int> ticks;
    t.addEventListener(TimerEvent::TIMER, [&](Event&) {
        ticks.push_back(getTimer());
        t.setDelay(t.delay() + 50); // set inside the tick: the next tick is that far from this one
    });
    t.start();
    advance(60);
    t.setDelay(100); // set between ticks: the wait starts again from now (60)
    // Ticks fall at 60 + 100 = 160, then 150 later at 310, then 200 later at 510. The next would
    // wait 250, until 760, past the end at 660.
    advance(600);
    EXPECT_THAT(ticks, ElementsAre(160, 310, 510));
}

TEST_F(Time, StoppedInItsOwnHandler)
{
    Timer t(50);
    int ticks = 0;
    t.addEventListener(TimerEvent::TIMER, [&](Event&) {
        ticks++;
        t.stop();
    });
    t.start();
    advance(500);
    EXPECT_EQ(ticks, 1);
}

TEST_F(Time, FramesAtTheFrameRateReachObjectsOffTheTree)
{
    runtime->setFrameRate(40);
    auto offTree = std::make_shared<Shape>();
    std::vector<int> frames;
    offTree->addEventListener(Event::ENTER_FRAME, [&](Event&) { frames.push_back(getTimer()); });
    advance(100);
    // 40 frames a second is one each 25 ms; the frame at 0 and the one at the very end both count.
    EXPECT_THAT(frames, ElementsAre(0, 25, 50, 75, 100));
    runtime->setFrameRate(10); // the next frame keeps its new distance from the last one (100)
    frames.clear();
    advance(200);
    EXPECT_THAT(frames, ElementsAre(200, 300));
}

TEST_F(Time, FrameListenerAddedDuringAFrameWaitsForTheNext)
{
    auto a = std::make_shared<Shape>(), b = std::make_shared<Shape>();
    int aFrames = 0, bFrames = 0;
    // In the first frame this handler gives b a listener and drops the last reference to a. So a
    // counts one frame, and b only the second and third.
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        if (aFrames++ == 0)
            b->addEventListener(Event::ENTER_FRAME, [&](Event&) { bFrames++; });
        a.reset(); // the object goes away in its own frame handler
    });
    runtime->advanceFrames(3);
    EXPECT_EQ(aFrames, 1);
    EXPECT_EQ(bFrames, 2);
}

TEST_F(Time, PostedWorkRunsOnTheLoop)
{
    int value = 0;
    std::thread worker([&] { runtime->post([&] { value = 7; }); });
    // Once the worker is joined, post() has returned, so a value still at 0 shows that posting
    // does not itself run the work.
    worker.join();
    EXPECT_EQ(value, 0);
    advance(0);
    EXPECT_EQ(value, 7);
}
