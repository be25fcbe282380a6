#include "support/ButtonLook.h"
#include "tests/mathsmenu/MathsMenuFixture.h"

#include <filesystem>

namespace {

using wiskunde::test::MathsMenuTest;

std::string shot(const char* name) { return (std::filesystem::path(VK_ACTIVITY_SHOTS) / name).string(); }

// The maths menu at rest in both languages, a tag in the middle of its swing with its icon zoomed,
// and the fade into a game.
TEST_F(MathsMenuTest, Screenshots)
{
    start("a");
    opened();
    EXPECT_TRUE(harness->screenshot(shot("01_rest_a.png")));
    expectEveryButtonWearsTheOneLook(harness->stage());
    moveOver(hitArea(2));
    advance(330);
    EXPECT_TRUE(harness->screenshot(shot("02_swing_a.png")));
    advance(1200);
    EXPECT_TRUE(harness->screenshot(shot("03_swing_later_a.png")));
    tap(hitArea(1));
    advance(250);
    EXPECT_TRUE(harness->screenshot(shot("04_fade_to_game_a.png")));
    TearDown();

    start("e");
    EXPECT_TRUE(harness->screenshot(shot("05_opening_e.png")));
    opened();
    EXPECT_TRUE(harness->screenshot(shot("06_rest_e.png")));
}

} // namespace
