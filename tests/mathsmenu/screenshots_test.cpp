#include "support/ButtonLook.h"
#include "tests/mathsmenu/MathsMenuFixture.h"

#include "support/TextContrast.h"

#include <filesystem>

namespace {

using wiskunde::test::MathsMenuTest;

std::string shot(const char* name) { return (std::filesystem::path(VK_ACTIVITY_SHOTS) / name).string(); }

// The maths menu at rest in both languages, a tag in the middle of its swing with its icon zoomed,
// and the fade into a game.
TEST_F(MathsMenuTest, Screenshots)
{
    auto take = [&](const char* name) {
        EXPECT_TRUE(harness->screenshot(shot(name))) << name;
        EXPECT_EQ(testsupport::unreadable(testsupport::quickTextContrasts(harness->stage(), harness->stage())), "")
            << name;
    };
    start("a");
    opened();
    take("01_rest_a.png");
    expectEveryButtonWearsTheOneLook(harness->stage());
    moveOver(hitArea(2));
    advance(330);
    take("02_swing_a.png");
    advance(1200);
    take("03_swing_later_a.png");
    tap(hitArea(1));
    advance(250);
    // Half faded, the names are not there to be read.
    EXPECT_TRUE(harness->screenshot(shot("04_fade_to_game_a.png")));
    TearDown();

    start("e");
    // Still coming out of the dark.
    EXPECT_TRUE(harness->screenshot(shot("05_opening_e.png")));
    opened();
    take("06_rest_e.png");
}

} // namespace
