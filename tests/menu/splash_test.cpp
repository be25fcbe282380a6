/*
 * Runs the splash module under the screen fixture and checks its single timed request to the host
 * and its look. The first test moves the clock in steps and compares the host's recorded calls
 * after each.
 */
#include "ScreenFixture.h"
#include "support/ButtonLook.h"

#include "platform/Device.h"

using namespace platform;

namespace {

class SplashTest : public ScreenTest { };

TEST_F(SplashTest, AsksForTheContentInfoAfterThreeAndAHalfSecondsWhateverTheWebButtonDoes)
{
    auto splash = load("splash_afr.so");
    ASSERT_TRUE(splash);
    double start = runtime().now();
    harness->advance(1000);
    auto panel = std::dynamic_pointer_cast<DisplayObjectContainer>(splash->getChildByName("cpanel"));
    ASSERT_TRUE(panel);
    auto web = panel->getChildByName("webbut2");
    ASSERT_TRUE(web);
    Point p = web->localToGlobal({ 0, 0 });
    harness->tap(p.x, p.y);
    EXPECT_EQ(Device::openedUrls(), std::vector<std::string> { "https://www.example.org/" });

    // Counted from start, so time already spent comes off: with 1000 ms gone this advances 2499,
    // stopping 1 ms short to prove the request isn't early.
    harness->advance(3500 - (runtime().now() - start) - 1);
    EXPECT_TRUE(host->calls.empty());
    harness->advance(1);
    EXPECT_EQ(host->callNames(), std::vector<std::string> { "loadContentInfo()" });
    harness->advance(10000);
    EXPECT_EQ(host->calls.size(), 1u) << "once";
}

TEST_F(SplashTest, Screenshot)
{
    ASSERT_TRUE(load("splash_afr.so"));
    harness->frames(2);
    EXPECT_TRUE(screenshot("splash"));
    expectEveryButtonWearsTheOneLook(harness->stage());
}

} // namespace
