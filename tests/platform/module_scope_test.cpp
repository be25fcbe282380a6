/*
 * Checks which module scope is current when code runs, and which sounds stopping a scope silences.
 * Code set going inside a scope must run in that scope later, even when it is fired from outside,
 * and a sound it starts then belongs to that module. A recording sound backend stands in for real
 * playback, so a test asks which files are playing before and after a scope is stopped. Stopping
 * is final and covers inner scopes, but leaves the host and other modules alone.
 */
#include "platform/ModuleScope.h"
#include "platform/MovieClip.h"
#include "platform/Sound.h"
#include "platform/SoundBackendRecorder.h"
#include "platform/Tween.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace platform;

namespace {

class ModuleScopeTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // The files named here do not exist, so the recorder is told to play them anyway. With a
        // duration that never ends, a sound leaves the playing list only because something stopped
        // it.
        SoundMixer::recorder()->setPlayMissingFiles(true);
        SoundMixer::recorder()->setDefaultDuration(SoundBackendRecorder::kNeverEnds);
    }

    // Plays `file` as a looping sound and lets go of everything but the channel.
    static void loop(const std::string& file) { Sound("file:///" + file).play(0, 1000); }

    static bool plays(const std::string& file)
    {
        auto files = SoundMixer::recorder()->playingFiles();
        return std::find(files.begin(), files.end(), file) != files.end();
    }
};

// Each way that code a module sets going runs later, outside the code that set it going.
struct Later {
    const char* what;
    // Sets `play` going the way it names, while a scope is current; `fire` makes it run later.
    std::function<void(std::function<void()> play, std::function<void()>& fire)> setUp;
};

TEST_F(ModuleScopeTest, CodeRunsLaterInTheScopeItWasSetGoingIn)
{
    auto dispatcher = std::make_shared<EventDispatcher>();
    auto clip = std::make_shared<MovieClip>();
    // Declared outside the lambda so the tween still has an owner when `fire` advances the clock.
    std::shared_ptr<Tween> tween;
    const Later ways[] = {
        { "listener",
            [&](auto play, auto& fire) {
                dispatcher->addEventListener("go", [play](Event&) { play(); });
                fire = [&] { dispatcher->dispatchEvent(Event("go")); };
            } },
        { "call_later",
            [&](auto play, auto& fire) {
                Runtime::instance().callLater(10, play);
                fire = [this] { advance(10); };
            } },
        { "frame_script",
            [&](auto play, auto& fire) {
                clip->addFrameScript(2, play);
                // A new clip stands on frame 1, so this is a real change of frame and runs the
                // script added for frame 2.
                fire = [&] { clip->gotoAndStop(2); };
            } },
        { "tween",
            [&](auto play, auto& fire) {
                bool played = false;
                tween = Tween::create(
                    [play, played](double v) mutable {
                        // The setter is called with many values but must play once, hence the
                        // flag. The tween starts from 0, so creating it inside the scope cannot
                        // set the sound off early.
                        if (v > 0.5 && !played) {
                            played = true;
                            play();
                        }
                    },
                    {}, &easing::None::easeNone, 0, 1, 0.1, true);
                fire = [this] { advance(200); };
            } },
    };
    for (const Later& way : ways) {
        SCOPED_TRACE(way.what);
        // Each way gets a fresh scope, because a stopped one opens no more sounds.
        auto module = std::make_shared<ModuleScope>();
        std::string file = std::string(way.what) + ".mp3";
        std::function<void()> fire;
        {
            ModuleScope::Enter enter(module);
            // The function handed over is not bound to any scope; if the sound ends up in the
            // module, the mechanism under test put it there.
            way.setUp([file] { loop(file); }, fire);
        }
        ASSERT_EQ(ModuleScope::current(), nullptr);
        fire();
        // Checked before the stop, since a sound that had never started would also pass the check
        // after it.
        ASSERT_TRUE(plays(file));
        SoundMixer::stopScope(*module);
        EXPECT_FALSE(plays(file)) << "the channel was the module's";
    }
}

TEST_F(ModuleScopeTest, StoppingAScopeStopsItsOwnAndInnerScopesSoundsForGood)
{
    auto module = std::make_shared<ModuleScope>();
    auto inner = std::make_shared<ModuleScope>(module);
    auto other = std::make_shared<ModuleScope>();
    std::function<void()> later;
    {
        ModuleScope::Enter enter(module);
        loop("module.mp3");
        // Binding ties the function to the scope current now, so calling it later from the host
        // still counts as the module's code.
        later = ModuleScope::bind(std::function<void()>([] { loop("after.mp3"); }));
    }
    {
        ModuleScope::Enter enter(inner);
        loop("inner.mp3");
    }
    {
        ModuleScope::Enter enter(other);
        loop("other.mp3");
    }
    loop("host.mp3");
    EXPECT_TRUE(inner->within(*module));
    EXPECT_FALSE(module->within(*inner));

    // The inner scope is reached through its parent; the other module and the host sound, started
    // in no scope, play on.
    SoundMixer::stopScope(*module);
    EXPECT_FALSE(plays("module.mp3"));
    EXPECT_FALSE(plays("inner.mp3"));
    EXPECT_TRUE(plays("other.mp3"));
    EXPECT_TRUE(plays("host.mp3"));
    // Code of a stopped module that still runs opens nothing; the host still can.
    later();
    EXPECT_FALSE(plays("after.mp3"));
    {
        ModuleScope::Enter enter(inner);
        // The inner scope was never stopped by name, yet it opens nothing because the module
        // around it was stopped; play() then returns null.
        EXPECT_EQ(Sound("file:///inner2.mp3").play(), nullptr);
    }
    loop("host2.mp3");
    EXPECT_TRUE(plays("host2.mp3"));
}

TEST_F(ModuleScopeTest, AListenerAddedOutsideEveryScopeRunsOutsideThemWhoeverSends)
{
    auto dispatcher = std::make_shared<EventDispatcher>();
    // Starts as a real scope, so a null afterwards proves that the listener ran and saw none.
    std::shared_ptr<ModuleScope> seen = std::make_shared<ModuleScope>();
    dispatcher->addEventListener("go", [&](Event&) { seen = ModuleScope::current(); });
    auto module = std::make_shared<ModuleScope>();
    // Stays entered to the end of the test, so the event is sent from inside the module.
    ModuleScope::Enter enter(module);
    dispatcher->dispatchEvent(Event("go"));
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(ModuleScope::current(), module) << "and the sender's scope is back afterwards";
}

} // namespace
