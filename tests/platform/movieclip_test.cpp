/*
 * Checks how clips move through their frames, run frame scripts and show timeline children. In one
 * display frame a playing clip first moves on, then hears its frame event, then runs the script of
 * the frame it stands on; a new clip's first display frame only runs frame 1. A goto from outside
 * a script takes effect within the call, while one made inside a script has its target's script
 * wait until the running one returns. Most tests write to a shared log, whose order is the thing
 * checked.
 */
#include "platform/MovieClip.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>

#include <functional>

using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::shared_ptr<Shape> named(const char* name)
{
    auto s = std::make_shared<Shape>();
    s->setName(name);
    return s;
}

// Joins the names in child order, so a test checks stacking as well as presence.
std::string childNames(const MovieClip& clip)
{
    std::string s;
    for (auto& c : clip.children())
        s += (s.empty() ? "" : ",") + c->name();
    return s;
}

// A clip of `frames` frames whose every frame script writes "s<frame>" into `log`.
std::shared_ptr<MovieClip> loggingClip(int frames, std::vector<std::string>& log)
{
    auto clip = std::make_shared<MovieClip>();
    // The frame number is captured by value but the log by reference, so the log must outlive the
    // clip. A script past the last frame lengthens the clip, which is why no frame count is set.
    for (int f = 1; f <= frames; ++f)
        clip->addFrameScript(f, [&log, f] { log.push_back("s" + std::to_string(f)); });
    return clip;
}

} // namespace

class Clips : public RuntimeTest { };

TEST_F(Clips, PlaysOneFramePerDisplayFrameAndLoopsOffTheTree)
{
    std::vector<std::string> log;
    auto clip = loggingClip(3, log);
    ASSERT_FALSE(clip->onStage());
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_THAT(log, IsEmpty()); // frame 1's script waits for the first display frame

    std::vector<int> frames;
    // The first display frame runs s1 without moving, so five of them show 1, 2, 3 and then 1, 2
    // again after the loop. None of this needs the clip to be on the stage.
    for (int i = 0; i < 5; ++i) {
        runtime->advanceFrames(1);
        frames.push_back(clip->currentFrame());
    }
    EXPECT_THAT(frames, ElementsAre(1, 2, 3, 1, 2));
    EXPECT_THAT(log, ElementsAre("s1", "s2", "s3", "s1", "s2"));
}

TEST_F(Clips, OneFrameClipStandsStillAndRunsItsScriptOnce)
{
    std::vector<std::string> log;
    auto clip = loggingClip(1, log);
    runtime->advanceFrames(4);
    EXPECT_EQ(clip->currentFrame(), 1);
    // With a single frame there is nowhere to go, so the clip reports that it is not playing
    // although nobody stopped it.
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_THAT(log, ElementsAre("s1"));
    clip->setTotalFrames(2); // a frame added later lets it move
    runtime->advanceFrames(1);
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(Clips, FrameEventThenScriptWithinADisplayFrame)
{
    std::vector<std::string> log;
    auto clip = loggingClip(2, log);
    clip->addEventListener(
        Event::ENTER_FRAME, [&](Event&) { log.push_back("enter@" + std::to_string(clip->currentFrame())); });
    runtime->advanceFrames(2);
    // The handler already sees the new frame number, but the frame's script has not run yet.
    EXPECT_THAT(log, ElementsAre("enter@1", "s1", "enter@2", "s2"));
}

// One call made on a clip of five frames standing stopped on frame 2, with the state expected
// right after it and after one more display frame.
struct GotoCase {
    const char* what;
    std::function<void(MovieClip&)> act;
    int frame;
    bool playing;
    std::vector<std::string> scripts; // run by the call itself
    const char* label;
    int frameAfterOneDisplayFrame;
};

// Numbers are clamped, so 99 goes to 5 and 0 to 1. An unknown label leaves the frame as it is but
// still stops the clip. Going to the frame already shown runs no script, yet it does set whether
// the clip plays. Labels reach forward, so frame 2 reports "intro" from frame 1.
TEST_F(Clips, GotoStopPlayAndLabels)
{
    const GotoCase cases[] = {
        { "gotoAndStop(3)", [](MovieClip& c) { c.gotoAndStop(3); }, 3, false, { "s3" }, "walk", 3 },
        { "gotoAndPlay(label)", [](MovieClip& c) { c.gotoAndPlay("walk"); }, 3, true, { "s3" }, "walk", 4 },
        { "gotoAndStop(label)", [](MovieClip& c) { c.gotoAndStop("jump"); }, 5, false, { "s5" }, "jump", 5 },
        { "unknown label", [](MovieClip& c) { c.gotoAndStop("nope"); }, 2, false, {}, "intro", 2 },
        { "goto the frame shown", [](MovieClip& c) { c.gotoAndPlay(2); }, 2, true, {}, "intro", 3 },
        { "past the end", [](MovieClip& c) { c.gotoAndStop(99); }, 5, false, { "s5" }, "jump", 5 },
        { "before the start", [](MovieClip& c) { c.gotoAndStop(0); }, 1, false, { "s1" }, "intro", 1 },
        { "nextFrame", [](MovieClip& c) { c.nextFrame(); }, 3, false, { "s3" }, "walk", 3 },
        { "prevFrame", [](MovieClip& c) { c.prevFrame(); }, 1, false, { "s1" }, "intro", 1 },
        { "play", [](MovieClip& c) { c.play(); }, 2, true, {}, "intro", 3 },
        { "nextFrame at the end",
            [](MovieClip& c) {
                c.gotoAndStop(5);
                // Already on the last frame, so this neither wraps to frame 1 nor runs s5 a second
                // time.
                c.nextFrame();
            },
            5, false, { "s5" }, "jump", 5 },
    };
    for (auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        std::vector<std::string> log;
        auto clip = loggingClip(5, log);
        clip->addFrameLabel(1, "intro");
        clip->addFrameLabel(3, "walk");
        clip->addFrameLabel(5, "jump");
        runtime->advanceFrames(2); // set-up on frame 1, then frame 2
        clip->stop();
        ASSERT_EQ(clip->currentFrame(), 2);
        // Drops s1 and s2 from the set-up, leaving only what the call itself runs.
        log.clear();

        tc.act(*clip);
        EXPECT_EQ(clip->currentFrame(), tc.frame);
        EXPECT_EQ(clip->isPlaying(), tc.playing);
        EXPECT_EQ(log, tc.scripts);
        EXPECT_EQ(clip->currentLabel(), tc.label);
        // Shows whether the clip really plays: from frame 3 a playing clip goes to 4 and a stopped
        // one stays.
        runtime->advanceFrames(1);
        EXPECT_EQ(clip->currentFrame(), tc.frameAfterOneDisplayFrame);
    }
}

TEST_F(Clips, LabelLookups)
{
    auto clip = std::make_shared<MovieClip>();
    clip->addFrameLabel(4, "walk");
    // A label past the end lengthens the clip, just as a frame script does.
    EXPECT_EQ(clip->totalFrames(), 4);
    EXPECT_EQ(clip->frameOfLabel("walk"), 4);
    // Frames count from 1, so 0 can stand for a label that is not there.
    EXPECT_EQ(clip->frameOfLabel("run"), 0);
    // Frame 1 comes before the first label, so there is none to report.
    EXPECT_EQ(clip->currentLabel(), "");
    clip->gotoAndStop(4);
    EXPECT_EQ(clip->currentFrameLabel(), "walk");
    clip->setTotalFrames(6);
    clip->gotoAndStop(6);
    // The current label is the last one at or before this frame, so frame 6 still gives "walk"
    // from frame 4; the frame label must sit on this very frame.
    EXPECT_EQ(clip->currentLabel(), "walk");
    EXPECT_EQ(clip->currentFrameLabel(), "");
}

TEST_F(Clips, GotoInsideAFrameScriptRunsTheTargetAfterTheScript)
{
    std::vector<std::string> log;
    auto clip = loggingClip(5, log);
    // Replaces the script that loggingClip put on frame 2, so no plain "s2" appears in the log.
    clip->addFrameScript(2, [&] {
        log.push_back("s2 begins");
        // The clip moves on, but frame 4's script is held back until this one returns; otherwise
        // "s4" would come before "s2 ends".
        clip->gotoAndStop(4);
        log.push_back("s2 ends");
    });
    clip->addFrameScript(4, [&] {
        log.push_back("s4");
        clip->gotoAndPlay(4); // the frame shown: nothing runs again
    });
    runtime->advanceFrames(2);
    EXPECT_THAT(log, ElementsAre("s1", "s2 begins", "s2 ends", "s4"));
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_TRUE(clip->isPlaying()); // the last word was frame 4's gotoAndPlay
    log.clear();
    runtime->advanceFrames(2);
    // Playing on from frame 4, the clip enters 5 and then loops to 1.
    EXPECT_THAT(log, ElementsAre("s5", "s1"));
}

TEST_F(Clips, GotoFromAFrameHandlerReplacesTheFrameJustEntered)
{
    std::vector<std::string> log;
    auto clip = loggingClip(5, log);
    runtime->advanceFrames(1);
    // On the next display frame the timeline enters frame 2 and this handler sends the clip to 5,
    // so s5 runs in place of s2.
    auto id = clip->addEventListener(Event::ENTER_FRAME, [&](Event&) { clip->gotoAndStop(5); });
    runtime->advanceFrames(1);
    clip->removeEventListener(Event::ENTER_FRAME, id);
    // The clip now stands stopped on frame 5, so one more display frame must add nothing to the
    // log.
    runtime->advanceFrames(1);
    // Frame 2 was entered by the timeline, but the goto took the clip on before its script ran.
    EXPECT_THAT(log, ElementsAre("s1", "s5"));
}

namespace {

// A module's main clip: frame 1's script does the set-up, which makes a clip of its own.
class ModuleClip : public MovieClip {
public:
    explicit ModuleClip(std::vector<std::string>& log)
        : m_log(log)
    {
        // Only frame 1 has a script, so the length has to be set by hand.
        setTotalFrames(3);
        addFrameScript(1, [this] { setUp(); });
    }
    std::shared_ptr<MovieClip> part;

private:
    void setUp()
    {
        m_log.push_back("set-up");
        part = addChild(std::make_shared<MovieClip>());
        part->addFrameScript(1, [this] { m_log.push_back("part set-up"); });
        // Stopping keeps the part from moving but does not cancel the script of its first frame,
        // which is still due.
        part->stop();
    }
    // Only a reference is kept, so the test's log must outlive the clip.
    std::vector<std::string>& m_log;
};

} // namespace

TEST_F(Clips, FirstFrameSetUpRunsOnTheFirstDisplayFrame)
{
    std::vector<std::string> log;
    auto module = std::make_shared<ModuleClip>(log);
    stage().addChild(module);
    EXPECT_THAT(log, IsEmpty());
    runtime->advanceFrames(1);
    // A clip made by a frame script runs its own first script in the same display frame.
    EXPECT_THAT(log, ElementsAre("set-up", "part set-up"));
    EXPECT_EQ(module->currentFrame(), 1); // frame 1 is shown for a whole display frame
    runtime->advanceFrames(1);
    EXPECT_EQ(module->currentFrame(), 2);
    // The part stays on its one frame while its parent moves on, and neither set-up runs again.
    EXPECT_EQ(module->part->currentFrame(), 1);
    EXPECT_THAT(log, ElementsAre("set-up", "part set-up"));

    // A clip made in a frame handler runs its first script in that display frame too.
    std::shared_ptr<MovieClip> late;
    auto id = stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { late = loggingClip(2, log); });
    log.clear();
    runtime->advanceFrames(1);
    // Removed after one display frame, or the handler would replace `late` with a new clip on the
    // next.
    stage().removeEventListener(Event::ENTER_FRAME, id);
    EXPECT_THAT(log, ElementsAre("s1"));
    runtime->advanceFrames(1);
    EXPECT_EQ(late->currentFrame(), 2);
}

TEST_F(Clips, TimelineChildrenArePresentOnTheirFrames)
{
    auto clip = std::make_shared<MovieClip>();
    auto a = named("a");
    // Both ends of a span count: this child is present on frames 1 and 2.
    clip->addTimelineChild(a, 1, 2);
    clip->addTimelineChild(named("b"), 2, 3);
    clip->addTimelineChild(named("c"), 3, 4);
    // With no end given the span covers frame 4 alone, so the same child leaves on frame 3 and
    // returns on 4.
    clip->addTimelineChild(a, 4); // a second span of the same child
    clip->addChild(named("code")); // added by code: not the timeline's
    EXPECT_EQ(clip->totalFrames(), 4);
    // Children of frame 1 are in place as soon as they are added, before any display frame.
    EXPECT_EQ(childNames(*clip), "a,code");

    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        runtime->advanceFrames(1);
        seen.push_back(std::to_string(clip->currentFrame()) + ":" + childNames(*clip));
    }
    // Timeline children keep their places below "code", which stays on every frame. Looping from 4
    // to 1 takes "c" out again.
    EXPECT_THAT(seen, ElementsAre("1:a,code", "2:a,b,code", "3:b,c,code", "4:a,c,code", "1:a,code", "2:a,b,code"));
    EXPECT_EQ(clip->child<Shape>("c"), nullptr);
    // A goto updates the children within the call, so "c" can be found without waiting for a
    // display frame.
    clip->gotoAndStop(3);
    EXPECT_NE(clip->child<Shape>("c"), nullptr);
}

TEST_F(Clips, TimelineChildMovedElsewhereByCodeStaysThere)
{
    auto clip = std::make_shared<MovieClip>();
    auto face = clip->addTimelineChild(named("face"), 1, 2);
    auto other = std::make_shared<Sprite>();
    // Moving the child to another parent takes it out of the timeline's hands, so neither entering
    // frame 2 nor going back to 1 may pull it out of there.
    other->addChild(face);
    clip->gotoAndStop(2);
    EXPECT_EQ(face->parent(), other.get());
    clip->gotoAndStop(1);
    EXPECT_EQ(face->parent(), other.get());
    // Taken out by code, it comes back when a frame of its span is entered.
    other->removeChild(face);
    clip->gotoAndStop(2);
    // The child had no parent when frame 2, the end of its span, was entered, so the clip took it
    // back.
    EXPECT_EQ(face->parent(), clip.get());
}

TEST_F(Clips, ClipsThatGoDuringAFrameAreSkipped)
{
    std::vector<std::shared_ptr<MovieClip>> clips;
    int advanced = 0;
    for (int i = 0; i < 40; ++i) {
        clips.push_back(std::make_shared<MovieClip>());
        clips.back()->setTotalFrames(2);
        clips.back()->addFrameScript(2, [&] { advanced++; });
    }
    // The first clip's frame 2 drops every clip, itself included.
    clips[0]->addFrameScript(2, [&] { clips.clear(); });
    // The first display frame shows frame 1, the second enters frame 2 and drops all 40 clips, and
    // the third must cope with none being left.
    runtime->advanceFrames(3);
    // One count would mean that a dropped clip still ran its script in the display frame that
    // dropped it.
    EXPECT_EQ(advanced, 0);
    // The ones made afterwards run as usual.
    auto next = std::make_shared<MovieClip>();
    next->setTotalFrames(2);
    runtime->advanceFrames(2);
    EXPECT_EQ(next->currentFrame(), 2);
}
