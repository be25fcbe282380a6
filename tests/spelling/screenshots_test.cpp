/*
 * Plays the activity from the information page to the result and saves a picture of each phase.
 * Every step goes on from the state the last one left, so the order of waits, taps and shots
 * matters. Where a phase has a visible sign, the test waits for that sign; elsewhere it advances
 * by a fixed time.
 */
#include "spelling/SpellingModuleFixture.h"
#include "support/ButtonLook.h"

#include <filesystem>

using namespace platform;
using namespace spelling;
using namespace spelling::test;

namespace {

// Pictures of the activity in its phases, with the word lists, pictures and recordings the build
// made, written to the build folder to be looked at.
class SpellingScreenshots : public SpellingModuleTest {
protected:
    void startWithShippedList(const std::string& lang)
    {
        start(lang, readFile(std::string(VK_CONTENT_STAGE) + "/modules/spelling/wordlist_" + lang + ".txt"));
    }
    // Creating the folder again does no harm when it exists, so any shot can be the first.
    void shot(const std::string& name)
    {
        std::filesystem::create_directories(VK_ACTIVITY_SHOTS);
        EXPECT_TRUE(harness->screenshot(std::string(VK_ACTIVITY_SHOTS) + "/" + name + ".png")) << name;
    }
};

}

TEST_F(SpellingScreenshots, AGameFromInfoToResult)
{
    startWithShippedList("a");
    advance(2600);
    shot("01_info_a");
    chooseLevel(2);
    advance(200);
    shot("02_levels_chosen_a");
    ASSERT_TRUE(advanceUntil([&] { return pframe()->visible() && pframe()->x() == 512; }));
    advance(500);
    shot("03_learn_phase_a");
    ASSERT_TRUE(advanceUntil([&] {
        auto b = find("roundpanel");
        // Slightly less than full alpha is accepted, so the wait need not hit the exact peak of
        // the fade.
        return b->visible() && b->alpha() > 0.97;
    }));
    shot("04_round_banner_a");
    // The window around half size catches the frame while it is still growing.
    ASSERT_TRUE(advanceUntil([&] { return pframe()->scaleX() < 0.6 && pframe()->scaleX() > 0.4; }));
    shot("05_frame_growing_a");
    ASSERT_TRUE(untilAnswering());
    advance(1000);
    shot("06_round_letters_a");
    expectEveryButtonWearsTheOneLook(harness->stage());
    // The first letter is a gap at level 2, so this tap fills cell 1 correctly before the round is
    // answered wrongly.
    tapLetter(std::string(1, gameWords()[0][0]));
    advance(100);
    shot("07_one_letter_in_a");
    answer(0, false);
    advance(700);
    shot("08_wrong_cross_a");
    // With the 700 already passed, this shot falls 2450 after the wrong answer, and the next one
    // 2800 later.
    advance(1300 + 350 + 100);
    shot("09_correction_blink_a");
    advance(350 * 8);
    shot("10_corrected_a");
    // Round 0 was spent on the wrong answer; the other four are answered right, and one picture of
    // the tick is enough.
    for (int round = 1; round < 5; ++round) {
        ASSERT_TRUE(untilAnswering());
        answer(round, true);
        if (round == 1) {
            advance(700);
            shot("11_right_tick_a");
        }
    }
    ASSERT_TRUE(advanceUntil([&] { return !host->results.empty(); }));
    advance(1500);
    shot("12_result_a");
}

TEST_F(SpellingScreenshots, EnglishInfoAndRound)
{
    startWithShippedList("e");
    advance(2600);
    shot("21_info_e");
    chooseLevel(3);
    ASSERT_TRUE(untilAnswering());
    advance(1500);
    shot("22_round_letters_e");
}
