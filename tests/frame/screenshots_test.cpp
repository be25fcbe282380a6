/*
 * Drives the test activity through its screens, saves a PNG of each state and checks on several of
 * them that the texts stand out enough from their background. A test starts the activity in a
 * language, taps buttons by name and advances the clock far enough for slides to finish before it
 * takes a picture.
 */
#include "ActivityFixture.h"

#include "platform/TextField.h"
#include "support/TextContrast.h"

#include <filesystem>

using namespace platform;
using namespace frametest;

namespace {

// Pictures of the frame in its states, written to the build folder to be looked at.
class Screenshots : public ActivityTest {
protected:
    void shot(const std::string& name)
    {
        std::filesystem::create_directories(VK_FRAME_SHOTS);
        EXPECT_TRUE(harness->screenshot(std::string(VK_FRAME_SHOTS) + "/" + name + ".png")) << name;
    }
    // Every text of the part that shows reads at 4.5 : 1 or better against what is around it.
    void expectReadable(const std::string& part)
    {
        auto shown = find(part);
        ASSERT_TRUE(shown) << part;
        auto readings = testsupport::textContrasts(harness->stage(), *shown);
        // Without this check a part that shows no text at all would pass, as there would be
        // nothing unreadable in it.
        EXPECT_FALSE(readings.empty()) << part;
        EXPECT_EQ(testsupport::unreadable(readings), "") << part;
    }
};

TEST_F(Screenshots, BarInfoLevelsClockAndResults)
{
    start("e");
    advance(1200);
    shot("01_info_e");
    tapNamed("startbut");
    advance(100);
    shot("02_levels_e");
    expectReadable("levelpanel");
    tap(find("option1"));
    advance(1500);
    shot("03_clock_midrun_e");
}

TEST_F(Screenshots, ClockAtItsTimeOut)
{
    // One round and a clock that the time-out handler leaves running, so the picture shows the
    // state just after the time ran out.
    start("a", std::string("rounds=1\nstopclock=0\n"));
    advance(1200);
    tapNamed("startbut");
    tapNamed("option3");
    advance(1060);
    shot("04_timeout_a");
    auto alarm = find<TextField>("txt1");
    ASSERT_TRUE(alarm && alarm->visible());
    EXPECT_GE(testsupport::textContrast(harness->stage(), *alarm), 4.5);
}

TEST_F(Screenshots, AfrikaansBarAndHint)
{
    start("a");
    advance(1200);
    tapNamed("startbut");
    advance(100);
    shot("05_levels_a");
    auto back = find("closebut");
    auto b = back->getBounds(nullptr);
    // Moves the pointer over the button without pressing, which brings up the hint and not the
    // button's action.
    harness->pointerMove(b.x + b.width / 2, b.y + b.height / 2);
    advance(50);
    shot("06_hint_back_a");
    expectReadable("hintpanel");
}

TEST_F(Screenshots, ResultPanelInEachBand)
{
    struct Band {
        const char* name;
        int rounds, right;
        const char* lang;
    };
    // One score for each comment band, from 100 down to 20 percent. The 70 needs ten rounds,
    // because fifths give only multiples of 20.
    for (Band band : { Band { "07_result_100_e", 5, 5, "e" }, Band { "08_result_80_a", 5, 4, "a" },
             Band { "09_result_70_e", 10, 7, "e" }, Band { "10_result_60_a", 5, 3, "a" },
             Band { "11_result_20_e", 5, 1, "e" } }) {
        start(band.lang, "rounds=" + std::to_string(band.rounds) + "\n");
        advance(1200);
        tapNamed("startbut");
        tapNamed("option2");
        for (int i = 0; i < band.rounds; ++i)
            tapNamed(i < band.right ? "rightbut" : "wrongbut");
        advance(1100);
        shot(band.name);
        expectReadable("respanel");
        // Ends this run so that the next start() begins afresh. The test framework calls TearDown
        // once more after the body, so it has to bear a second call.
        TearDown();
    }
}

} // namespace
