#include "denke/ThinkingModuleFixture.h"

#include "vk/TimeoutClock1.h"

#include "support/TextContrast.h"

#include <filesystem>

using namespace denke::test;

namespace {

// Pictures of the activity in its phases, written to the build folder to be looked at.
class ThinkingScreenshots : public ThinkingModuleTest {
protected:
    void shot(const std::string& name)
    {
        std::filesystem::create_directories(VK_ACTIVITY_SHOTS);
        EXPECT_TRUE(harness->screenshot(std::string(VK_ACTIVITY_SHOTS) + "/" + name + ".png")) << name;
        EXPECT_EQ(testsupport::unreadable(testsupport::quickTextContrasts(harness->stage(), harness->stage())), "")
            << name;
    }
};

TEST_F(ThinkingScreenshots, EveryLevelFreshlyDealt)
{
    for (int level : { 2, 3 }) {
        start("a");
        chooseLevel(level);
        advance(700);
        if (level == 2)
            shot("02_level2_dealing");
        dealt();
        advance(3000);
        shot("0" + std::to_string(level + 2) + "_level" + std::to_string(level) + "_dealt");
        TearDown();
    }
}

TEST_F(ThinkingScreenshots, InfoADragASolveAndTheResult)
{
    start("a");
    advance(2100);
    shot("01_info_a");
    chooseLevel(1);
    dealt();
    advance(3000);
    shot("03_level1_dealt");
    // Level 1: a block held over another cell.
    press(0);
    advance(kStep);
    moveTo({ at(0).x + 120, at(0).y + 90 });
    advance(3 * kStep);
    shot("06_mid_drag");
    lift();
    advance(300);
    solveAllBut(0);
    advance(800);
    shot("07_solved_smiley");
    ASSERT_TRUE(advanceUntil([&] { return activity().respanel != nullptr; }, 5000));
    advance(1500);
    shot("08_result");
}

TEST_F(ThinkingScreenshots, EnglishInfoAndTimeOut)
{
    start("e");
    advance(2100);
    shot("11_info_e");
    chooseLevel(2);
    dealt();
    // The picture of the time-out needs no ten minutes: the clock is told its time is nearly up.
    activity().nav_bar->clock()->setTimeLimit(activity().nav_bar->getTimelapsed() / 1000 + 1);
    ASSERT_TRUE(advanceUntil([&] { return !activity().gameenabled; }, 2000));
    advance(600);
    shot("12_time_out_e");
    // Until the smiley has faded, then the rest of the pause.
    advance(1400);
    waitLong(1500);
    ASSERT_TRUE(advanceUntil([&] { return activity().respanel != nullptr; }, 1000));
    advance(1500);
    shot("13_result_e");
}

} // namespace
