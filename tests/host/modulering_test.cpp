#include "host/ModuleRing.h"
#include "platform/Files.h"
#include "platform/Harness.h"
#include "platform/Module.h"
#include "platform/Render.h"
#include "platform/Shape.h"
#include "platform/Stage.h"

#include <gtest/gtest.h>

// The ring's slots on their own, with module files that do not exist: which slot a load goes
// into, when the others are discarded, and what a slot reused too soon does.

namespace {

class ModuleRingTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setApplicationDirectoryPath("/nonexistent-app"); }
    void TearDown() override { platform::setApplicationDirectoryPath(""); }

    int shownCount() const { return parent->numChildren(); }
    bool shows(const std::shared_ptr<vk::Load_Module>& clip) const { return clip && clip->parent() == parent.get(); }

    platform::Harness harness;
    std::shared_ptr<platform::Sprite> parent = harness.stage().addChild(std::make_shared<platform::Sprite>());
    std::vector<std::shared_ptr<void>> retired;
    host::ModuleRing ring { *parent, [this](std::shared_ptr<void> o) { retired.push_back(std::move(o)); } };
};

TEST_F(ModuleRingTest, TheOthersGoTwoHundredMillisecondsAfterTheFirstLoadOfAWindow)
{
    EXPECT_TRUE(ring.slots().empty());
    EXPECT_EQ(ring.current(), nullptr);
    auto intro = ring.startWith("modules/intro");
    EXPECT_EQ(ring.index(), 0);
    EXPECT_EQ(ring.slots().size(), std::size_t(host::ModuleRing::kSize));
    auto a = ring.load("modules/a", false);
    harness.advance(150);
    auto b = ring.load("modules/b", true);
    EXPECT_EQ(ring.index(), 2);
    EXPECT_EQ(ring.current(), b);
    EXPECT_TRUE(b->loadedFromBytes());
    harness.advance(49);
    EXPECT_EQ(shownCount(), 3);
    harness.advance(2);
    EXPECT_EQ(shownCount(), 1);
    EXPECT_TRUE(shows(b));
    EXPECT_FALSE(ring.slots()[0] || ring.slots()[1]);
    EXPECT_EQ(a->ldr, nullptr) << "its loader was unloaded and let go";
    EXPECT_FALSE(retired.empty()) << "kept alive until the event is over";
}

TEST_F(ModuleRingTest, ASlotReusedWithinTheWindowLetsItsModuleGoAtOnce)
{
    ring.startWith("modules/intro");
    std::vector<std::shared_ptr<vk::Load_Module>> loaded;
    for (int i = 1; i <= host::ModuleRing::kSize; ++i)
        loaded.push_back(ring.load("modules/m" + std::to_string(i), false));
    EXPECT_EQ(ring.index(), 0) << "round the ring";
    EXPECT_EQ(shownCount(), host::ModuleRing::kSize) << "the intro in slot 0 made way for the tenth";
    ring.load("modules/eleventh", false);
    EXPECT_FALSE(shows(loaded[0])) << "slot 1 was taken again before its discard";
    EXPECT_EQ(shownCount(), host::ModuleRing::kSize);
}

TEST_F(ModuleRingTest, DiscardAllLeavesNoSlotsUntilTheNextRun)
{
    ring.startWith("modules/intro");
    ring.load("modules/a", false);
    ring.discardAll();
    EXPECT_EQ(shownCount(), 0);
    EXPECT_TRUE(ring.slots().empty());
    EXPECT_EQ(ring.current(), nullptr);
    harness.advance(500); // no discard left pending
    ring.reset();
    EXPECT_EQ(ring.slots().size(), std::size_t(host::ModuleRing::kSize));
    EXPECT_EQ(ring.current(), nullptr);
}

// A load lets go at once of the pictures the renderer kept of the screens in the ring, and a
// screen that has come covers the ones it replaces: they are hidden, not left to be drawn
// beneath it until the discard 200 ms later. One still loading, or one that cannot be loaded at
// all, leaves the old screen in sight.
TEST_F(ModuleRingTest, ALoadLetsGoOfTheOldScreensPicturesAndTheNewScreenHidesThem)
{
    platform::setApplicationDirectoryPath(VK_TEST_HOST_APP_DIR);
    platform::StageRenderer renderer;
    auto cachedBytes = [] { return platform::renderStats().cacheBytes; };
    auto menu = ring.startWith("modules/menu_a");
    harness.advance(200);
    ASSERT_TRUE(harness.findShown("menu_a/ready"));
    renderer.render(harness.stage());
    const std::size_t menuBytes = cachedBytes();
    ASSERT_GT(menuBytes, std::size_t(0)) << "the menu's picture is kept from frame to frame";

    auto missing = ring.load("modules/missing", false);
    EXPECT_EQ(cachedBytes(), std::size_t(0));
    harness.advance(50);
    EXPECT_TRUE(menu->visible()) << "nothing came to cover it";
    platform::StageRenderer whole; // draws the whole stage, as after the window was covered
    whole.render(harness.stage());
    EXPECT_EQ(cachedBytes(), menuBytes) << "drawn again, the menu made its picture afresh";

    auto report = ring.load("modules/report", false);
    EXPECT_EQ(cachedBytes(), std::size_t(0));
    EXPECT_TRUE(menu->visible()) << "the report is not there yet";
    harness.advance(1);
    ASSERT_TRUE(report->ldr && report->ldr->content());
    EXPECT_FALSE(menu->visible());
    EXPECT_FALSE(missing->visible());
    EXPECT_TRUE(report->visible());
    EXPECT_EQ(shownCount(), 3) << "the old screens stay until the discard";
    harness.advance(100);
    ASSERT_TRUE(harness.findShown("report/ready"));
    renderer.render(harness.stage());
    EXPECT_EQ(cachedBytes(), menuBytes) << "the report's picture alone, as large as the menu's";
}

}
