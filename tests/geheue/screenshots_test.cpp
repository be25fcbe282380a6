#include "MemoryFixture.h"

#include "vk/ResultPanelMobile.h"

#include "support/TextContrast.h"

#include <filesystem>

using namespace geheue::test;

namespace {

// Pictures of the game in its phases, written to the build folder to be looked at.
class MemoryScreenshots : public MemoryModuleTest {
protected:
    void shot(const std::string& name)
    {
        std::filesystem::create_directories(VK_ACTIVITY_SHOTS);
        EXPECT_TRUE(harness->screenshot(std::string(VK_ACTIVITY_SHOTS) + "/" + name + ".png")) << name;
        EXPECT_EQ(testsupport::unreadable(testsupport::quickTextContrasts(harness->stage(), harness->stage())), "")
            << name;
    }
};

TEST_F(MemoryScreenshots, EnglishRules)
{
    start("e");
    advance(1500);
    shot("21_rules_e");
}

// The Afrikaans game from its rules to its result: the characters shown, their silhouettes, the
// option panel beside a character and at the right-hand side, a round with a wrong head
// blinking, and the result.
TEST_F(MemoryScreenshots, AGameFromRulesToResult)
{
    start("a");
    advance(1500);
    shot("01_rules_a");
    chooseLevel(3);
    advance(1500);
    shot("02_banner_a");
    auto heads = untilShown(1);
    advance(300);
    shot("03_characters_shown_a");
    ASSERT_TRUE(untilPlay());
    advance(1100);
    shot("04_silhouettes_a");
    tap(character(0));
    advance(200);
    shot("05_option_panel_a");
    tap(option(heads[0]));
    advance(kStep);
    tap(character(2));
    advance(200);
    shot("06_option_panel_right_a");
    tap(option(heads[0]));
    advance(kStep);
    for (int slot : { 1, 3, 4 }) {
        giveHead(slot, heads[std::size_t(slot)]);
        if (slot == 3) {
            tap(character(4));
            advance(200);
            shot("07_option_panel_front_row_a");
            tap(character(4));
            advance(kStep);
        }
    }
    advance(300);
    shot("08_all_chosen_a");
    tapOk();
    advance(1200);
    shot("09_graded_a");
    advance(2500 - 1200 + 300 + 150);
    shot("10_wrong_head_blinking_a");
    advance(300);
    shot("10b_wrong_head_blinking_own_head_a");
    for (int round = 2; round <= 5; ++round) {
        auto own = untilShown(round);
        ASSERT_TRUE(untilPlay());
        answer(own);
    }
    ASSERT_TRUE(advanceUntil([&] { return activity().respanel != nullptr; }, 20000));
    advance(1500);
    shot("11_result_a");
}

} // namespace
