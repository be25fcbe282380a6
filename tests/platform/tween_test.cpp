/*
 * Checks the easing functions by value, then runs tweens on a hand-driven runtime and reads the
 * target after chosen steps. Creating a tween sets the begin value and starts it; display frames
 * then move it, with its duration counted in frames or in seconds, until it reports its finish. A
 * running tween needs no outside owner, yet it does not keep its target alive. The later tests
 * cover stopping, jumping, reusing one tween for new movements, and the place of its update within
 * a frame.
 */
#include "platform/MovieClip.h"
#include "platform/Tween.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace platform;
using namespace platform::easing;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Pointwise;

namespace {

// Draws a rectangle so that the shape has a size to measure; the width and height cases below
// begin from these same sizes, 10 and 20.
std::shared_ptr<Shape> box(double w = 10, double h = 20)
{
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

struct Counts {
    int changes = 0;
    int finishes = 0;
    // Stays at -1 until a finish event comes, a position outside the 0 to 100 movement it is
    // checked with.
    double finishedAt = -1;
};

// The listeners keep a reference to c, so it must live for as long as the tween can still send
// events.
void count(Tween& t, Counts& c)
{
    t.addEventListener(TweenEvent::MOTION_CHANGE, [&c](Event&) { c.changes++; });
    t.addEventListener(TweenEvent::MOTION_FINISH, [&c](Event& e) {
        c.finishes++;
        c.finishedAt = static_cast<TweenEvent&>(e).position();
    });
}

} // namespace

struct EasingCase {
    const char* name;
    Easing ease;
    double atHalf; // from 10 by 100 over 2, at t = 1
};

TEST(Easings, StartHalfwayAndEnd)
{
    // Halfway, a quadratic ease in has gone 0.5 squared of the way, 10 + 25 = 35, and the
    // fifth-power one 1/32 of it, 13.125. Each in and out pair mirrors around the middle value 60,
    // so the two add up to 120, as 35 and 85 do. The in-out forms pass through 60 itself.
    const EasingCase cases[] = {
        { "linear", &None::easeNone, 60 },
        { "regular in", &Regular::easeIn, 35 },
        { "regular out", &Regular::easeOut, 85 },
        { "regular in-out", &Regular::easeInOut, 60 },
        { "strong in", &Strong::easeIn, 13.125 },
        { "strong out", &Strong::easeOut, 106.875 },
        { "strong in-out", &Strong::easeInOut, 60 },
        { "bounce in", &Bounce::easeIn, 33.4375 },
        { "bounce out", &Bounce::easeOut, 86.5625 },
        { "bounce in-out", &Bounce::easeInOut, 60 },
        { "elastic in", &Elastic::easeIn, 8.4375 },
        { "elastic out", &Elastic::easeOut, 111.5625 },
        { "elastic in-out", &Elastic::easeInOut, 60 },
        { "back in", &Back::easeIn, 10 - 100 * 0.0876975 },
        { "back out", &Back::easeOut, 10 + 100 * 1.0876975 },
        { "back in-out", &Back::easeInOut, 60 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The arguments are time, begin, change and duration. The third is a distance, not an end
        // value, so the movement ends at 10 + 100 = 110.
        EXPECT_NEAR(c.ease(0, 10, 100, 2), 10, 1e-9);
        EXPECT_NEAR(c.ease(1, 10, 100, 2), c.atHalf, 1e-6);
        EXPECT_NEAR(c.ease(2, 10, 100, 2), 110, 1e-9);
    }
}

TEST(Easings, ElasticWithAmplitudeAndPeriod)
{
    // A larger amplitude swings further; the ends stay put.
    double plain = Elastic::easeOut(0.1, 0, 1, 1);
    double wide = Elastic::easeOutWith(0.1, 0, 1, 1, 2, 0.3);
    EXPECT_GT(std::abs(wide - 1), std::abs(plain - 1));
    // The ends are compared exactly: at time 0 and at the full duration no rounding error from the
    // swing may remain.
    EXPECT_EQ(Elastic::easeOutWith(0, 0, 1, 1, 2, 0.5), 0);
    EXPECT_EQ(Elastic::easeOutWith(1, 0, 1, 1, 2, 0.5), 1);
}

class Tweens : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        runtime->setFrameRate(10); // frames at 0, 100, 200, ... ms
    }
};

TEST_F(Tweens, SetsTheBeginAtOnceAndNoEasingMeansQuadraticEaseOut)
{
    auto s = box();
    auto t = Tween::create(s, "x", nullptr, 0, 100, 2);
    EXPECT_EQ(s->x(), 0);
    EXPECT_TRUE(t->isPlaying());
    runtime->advanceFrames(1);
    EXPECT_DOUBLE_EQ(s->x(), Regular::easeOut(1, 0, 100, 2));
    // One of two frames is half the time, and ease out gives 100 * (1 - 0.5 * 0.5) = 75.
    EXPECT_DOUBLE_EQ(t->position(), 75);
}

struct ClockCase {
    double fps;
    bool useSeconds;
    double duration;
    std::vector<double> xs; // x after each display frame
};

TEST_F(Tweens, SecondsFollowTheClockAndFramesCountDisplayFrames)
{
    // Four frames give the same steps at both rates, only in less time at 20 fps. In seconds the
    // rate sets the step: 0.4 s holds eight frames of 50 ms, 12.5 each. Each list has one frame
    // more than the tween needs, to show that x then stays at 100.
    const ClockCase cases[] = {
        { 10, false, 4, { 25, 50, 75, 100, 100 } },
        { 20, false, 4, { 25, 50, 75, 100, 100 } },
        // The first frame comes at once, at 0 s; the tween ends at the frame at 0.4 s.
        { 10, true, 0.4, { 0, 25, 50, 75, 100, 100 } },
        { 20, true, 0.4, { 0, 12.5, 25, 37.5, 50, 62.5, 75, 87.5, 100, 100 } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, " << (c.useSeconds ? "seconds" : "frames"));
        // A new runtime and clock for each case, so that its first frame again comes at 0 s and
        // nothing is left from the case before.
        runtime = &Runtime::reset(std::make_unique<ManualClock>());
        runtime->setFrameRate(c.fps);
        auto s = box();
        auto t = Tween::create(s, "x", &None::easeNone, 0, 100, c.duration, c.useSeconds);
        Counts n;
        count(*t, n);
        std::vector<double> xs;
        int finishedOnFrame = -1;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            runtime->advanceFrames(1);
            xs.push_back(s->x());
            if (n.finishes && finishedOnFrame < 0)
                finishedOnFrame = int(i);
        }
        EXPECT_THAT(xs, Pointwise(DoubleNear(1e-9), c.xs));
        EXPECT_EQ(n.finishes, 1);
        // The finish belongs to the last frame but one: index 3 of the five in the first case.
        EXPECT_EQ(finishedOnFrame, int(c.xs.size()) - 2);
        EXPECT_EQ(n.finishedAt, 100);
        EXPECT_FALSE(t->isPlaying());
    }
}

TEST_F(Tweens, EveryNamedPropertyReachesItsFinish)
{
    struct Case {
        const char* property;
        double begin, finish;
        double (DisplayObject::*get)() const;
    };
    const Case cases[] = {
        { "x", 0, 30, &DisplayObject::x },
        { "y", 5, -30, &DisplayObject::y },
        { "scaleX", 1, 2.5, &DisplayObject::scaleX },
        { "scaleY", 0.1, 1, &DisplayObject::scaleY },
        { "alpha", 0, 0.6, &DisplayObject::alpha },
        { "rotation", 10, 170, &DisplayObject::rotation },
        { "width", 10, 40, &DisplayObject::width },
        { "height", 20, 5, &DisplayObject::height },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.property);
        auto s = box(10, 20);
        Tween::create(s, c.property, &Bounce::easeOut, c.begin, c.finish, 3);
        // Read before any frame has run, so the begin value must already be set by create().
        EXPECT_NEAR(((*s).*c.get)(), c.begin, 1e-9);
        runtime->advanceFrames(3);
        EXPECT_NEAR(((*s).*c.get)(), c.finish, 1e-9);
    }
}

TEST_F(Tweens, RunningTweenNeedsNoOwnerAndIsReleasedWhenDone)
{
    auto s = box();
    // The returned pointer is dropped at the end of this statement, so from here on only the
    // running tween's own upkeep holds it.
    std::weak_ptr<Tween> watch = Tween::create(s, "y", nullptr, 0, 50, 3);
    runtime->advanceFrames(2);
    EXPECT_FALSE(watch.expired());
    runtime->advanceFrames(1);
    EXPECT_EQ(s->y(), 50);
    EXPECT_TRUE(watch.expired());
}

TEST_F(Tweens, TargetGoneEndsTheTweenQuietly)
{
    auto s = box();
    auto t = Tween::create(s, "x", nullptr, 0, 100, 1.0, true);
    Counts n;
    count(*t, n);
    advance(300);
    int changes = n.changes;
    // This is the only strong reference to the shape. The advance that follows goes well past the
    // 1 s duration, so a tween that still ran would have sent changes and a finish.
    s.reset();
    advance(1000);
    EXPECT_EQ(n.changes, changes);
    EXPECT_EQ(n.finishes, 0);
    EXPECT_FALSE(t->isPlaying());
    t->resume(); // nothing to move any more
    EXPECT_FALSE(t->isPlaying());

    // The same for a setter tied to an owner; without an owner a setter runs to its end.
    auto owner = std::make_shared<Shape>();
    double tied = 0, free = 0;
    // The second argument is what the setter is tied to; the empty one in the next call ties it to
    // nothing.
    std::weak_ptr<Tween> tiedTween = Tween::create([&](double v) { tied = v; }, owner->lifetime(), nullptr, 0, 1, 4);
    Tween::create([&](double v) { free = v; }, {}, nullptr, 0, 1, 4);
    runtime->advanceFrames(1);
    owner.reset();
    runtime->advanceFrames(4);
    // Only one of the four frames reached this setter, which leaves it at 1 - 0.75 * 0.75 =
    // 0.4375. The free one had its four frames and one to spare.
    EXPECT_LT(tied, 1);
    EXPECT_EQ(free, 1);
    EXPECT_TRUE(tiedTween.expired());
}

TEST_F(Tweens, StopAndResumeInSeconds)
{
    auto s = box();
    auto t = Tween::create(s, "x", &None::easeNone, 0, 100, 1.0, true);
    Counts n;
    count(*t, n);
    advance(300); // frames at 0, 100, 200, 300
    EXPECT_NEAR(s->x(), 30, 1e-9);
    t->stop();
    advance(500);
    EXPECT_NEAR(s->x(), 30, 1e-9);
    // The 500 ms spent stopped do not count. After resume() another 200 ms bring the time to 0.5 s
    // and x to 50.
    EXPECT_NEAR(t->time(), 0.3, 1e-9);
    t->resume(); // the clock picks up where the tween stood
    advance(200);
    EXPECT_NEAR(s->x(), 50, 1e-9);
    advance(500);
    EXPECT_EQ(n.finishes, 1);
    EXPECT_EQ(s->x(), 100);
    advance(1000);
    EXPECT_EQ(n.finishes, 1);
}

TEST_F(Tweens, JumpsAndNewMovements)
{
    auto s = box();
    auto t = Tween::create(s, "x", &None::easeNone, 0, 100, 4);
    Counts n;
    count(*t, n);
    runtime->advanceFrames(1);
    t->fforward();
    EXPECT_EQ(s->x(), 100);
    // Jumping to the end counts as a finish and stops the tween, though only one of its four
    // frames had run.
    EXPECT_EQ(n.finishes, 1);
    EXPECT_FALSE(t->isPlaying());

    t->rewind(1); // the position follows the time, the tween stays stopped
    EXPECT_EQ(s->x(), 25);
    EXPECT_FALSE(t->isPlaying());

    t->continueTo(200, 2); // from where it stands
    EXPECT_EQ(t->begin(), 25);
    runtime->advanceFrames(2);
    EXPECT_EQ(s->x(), 200);
    // One finish from fforward() and one from this movement; rewind() added none.
    EXPECT_EQ(n.finishes, 2);

    t->yoyo(); // back to 25 over the 2 frames it ran
    runtime->advanceFrames(1);
    // Halfway between 200 and 25.
    EXPECT_NEAR(s->x(), 112.5, 1e-9);
    runtime->advanceFrames(1);
    EXPECT_EQ(s->x(), 25);

    t->start(); // from the beginning of the present movement
    // The present movement is the one yoyo() made, from 200 to 25, so its beginning is 200.
    EXPECT_EQ(s->x(), 200);
    EXPECT_TRUE(t->isPlaying());
}

TEST_F(Tweens, UpdatesComeAfterFrameEventsAndScripts)
{
    std::vector<std::string> log;
    auto clip = std::make_shared<MovieClip>();
    clip->addFrameScript(1, [&] { log.push_back("script"); });
    clip->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("enterFrame"); });
    auto t = Tween::create(clip, "x", nullptr, 0, 1, 5);
    t->addEventListener(TweenEvent::MOTION_CHANGE, [&](Event&) { log.push_back("tween"); });
    runtime->advanceFrames(1);
    // In one frame the tween changes its target last, so an ENTER_FRAME handler still sees the
    // position the frame before left.
    EXPECT_THAT(log, ElementsAre("enterFrame", "script", "tween"));
}

TEST_F(Tweens, FrameGlidesStartedInAFrameHandlerArriveAsTheNextBegins)
{
    // A walker that starts a new glide every 3 frames from where it stands, stopping the last.
    auto walker = box();
    const double targets[] = { 30, 60, 90, 120 };
    std::shared_ptr<Tween> glide;
    std::vector<double> startedFrom;
    int frame = 0, step = 0;
    walker->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        // Acts on calls 0, 3, 6 and 9. The count goes up even when the handler returns early, and
        // the check on step keeps the index inside targets.
        if (frame++ % 3 || step == 4)
            return;
        if (glide)
            glide->stop();
        startedFrom.push_back(walker->x());
        glide = Tween::create(walker, "x", &None::easeNone, walker->x(), targets[step++], 3);
    });
    runtime->advanceFrames(13);
    // A glide gets its first update in the very frame that creates it, so three updates are done
    // when the handler comes round again. Were the first one a frame later, the second glide would
    // start from 20 and each stop() would cut its glide short.
    EXPECT_THAT(startedFrom, ElementsAre(0, 30, 60, 90));
    EXPECT_EQ(walker->x(), 120);
}
