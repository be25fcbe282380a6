/*
 * Runs two loading clips and the key adapter on the fixture's stage. A clip is added to the
 * display tree, the clock moves on one millisecond so that its loader can finish, and only then is
 * the loader's content read. The adapter test sends keys through the harness and collects the
 * adapter's own events and those of a later key handler in one list, so the order of registration
 * decides what that list holds.
 */
#include "HostFixture.h"

#include "vk/LoadMovie.h"
#include "vk/Load_Module.h"
#include "vk/androidkeys.h"

using namespace hosttest;

namespace {

// Compares whole strings, so a "later" entry counts only together with its exact key code.
int count(const std::vector<std::string>& seen, const std::string& what)
{
    return int(std::count(seen.begin(), seen.end(), what));
}

}

TEST_F(HostTest, LoadModuleShowsAModuleByPathOrFromBytes)
{
    auto byPath = stage().addChild(std::make_shared<vk::Load_Module>("modules/menu_a"));
    EXPECT_EQ(byPath->filename(), "modules/menu_a.so");
    ASSERT_EQ(byPath->numChildren(), 1);
    EXPECT_EQ(byPath->getChildAt(0), byPath->ldr);
    EXPECT_EQ(byPath->ldr->name(), "ldr");

    // The content is still called menu_a further down, although this file has another name: the
    // name comes from the module and not from its path.
    fs::path copy = docsDir / "menu copy.so";
    fs::copy_file(appDir / "modules/menu_a.so", copy);
    auto fromBytes = stage().addChild(std::make_shared<vk::Load_Module>(copy.string(), true));
    fs::remove(copy); // read when made: the file is no longer needed

    // The two failing loads share one advance with the two good ones, so a load that fails must
    // not disturb its neighbours.
    auto missing = stage().addChild(std::make_shared<vk::Load_Module>("modules/nothing"));
    auto missingBytes = stage().addChild(std::make_shared<vk::Load_Module>((docsDir / "nothing.so").string(), true));
    advance(1);
    ASSERT_TRUE(byPath->ldr->content());
    EXPECT_EQ(byPath->ldr->content()->name(), "menu_a");
    ASSERT_TRUE(fromBytes->ldr->content());
    EXPECT_EQ(fromBytes->ldr->content()->name(), "menu_a");
    EXPECT_TRUE(fromBytes->loadedFromBytes());
    EXPECT_EQ(missing->ldr->content(), nullptr) << "a file that cannot be loaded leaves the clip empty";
    EXPECT_EQ(missingBytes->ldr->content(), nullptr);
    // An ending already there is kept, while "modules/menu_a" above had .so added.
    EXPECT_EQ(vk::Load_Module("modules/intro_afr.so").filename(), "modules/intro_afr.so");
}

TEST(LoadMovieEscape, WritesWhatAnAddressCannotHold)
{
    // Escaping goes byte by byte: the é of the last case is two bytes in UTF-8 and becomes %C3%A9.
    // The slash stays, as the input is a path, and the percent sign itself becomes %25.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        { "assets_swfs/clouds", "assets_swfs/clouds" },
        { "assets_swfs/ship A", "assets_swfs/ship%20A" },
        { "a@b-c_d.e*f+g/h", "a@b-c_d.e*f+g/h" },
        { "50%&?#=", "50%25%26%3F%23%3D" },
        { "\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vk::LoadMovie::escape(c.in), c.out) << c.in;
}

TEST_F(HostTest, LoadMovieLoadsAnEscapedPathAndLetsGoWhenRemoved)
{
    // A layers folder of this application folder's own, with a name holding a space.
    fs::remove(appDir / "assets_swfs");
    // If the old entry was a link, the remove above took the link and not its target, so the copy
    // below lands in a folder that belongs to this test.
    fs::create_directories(appDir / "assets_swfs");
    fs::copy_file(fs::path(kBuiltApp) / "assets_swfs/clouds.so", appDir / "assets_swfs/ship A.so");

    // The clip sits inside a holder so that the removal below is that of its parent, not of the
    // clip itself.
    auto holder = stage().addChild(std::make_shared<platform::Sprite>());
    auto ship = holder->addChild(std::make_shared<vk::LoadMovie>("assets_swfs/ship A"));
    auto ldr = ship->child<platform::ModuleLoader>("ldr");
    ASSERT_NE(ldr, nullptr);
    EXPECT_TRUE(ldr->url().ends_with("/assets_swfs/ship%20A.so")) << ldr->url();
    advance(1);
    ASSERT_NE(ldr->content(), nullptr);
    EXPECT_EQ(ldr->content()->name(), "clouds");
    EXPECT_EQ(ship->getChildByName("ldr"), ldr) << "the loader stays its child once loaded";

    stage().removeChild(holder); // the clip that holds it goes
    EXPECT_EQ(ship->numChildren(), 0);
    EXPECT_EQ(ldr->parent(), nullptr);
    // With the test's own reference dropped, an expired weak pointer proves that nothing else
    // still owns the loader.
    std::weak_ptr<platform::ModuleLoader> gone = ldr;
    ldr.reset();
    EXPECT_TRUE(gone.expired()) << "released";

    stage().addChild(holder);
    stage().removeChild(holder);
    EXPECT_EQ(ship->numChildren(), 0) << "a second removal does nothing";
}

TEST_F(HostTest, AndroidkeysTakesTheBackAndMenuKeysWhileOnTheTree)
{
    std::vector<std::string> seen;
    // Has to come before the adapter is made, because the adapter gives back the mode it found at
    // that moment.
    app().setSystemIdleMode(platform::SystemIdleMode::Normal);
    auto keys = std::make_shared<vk::androidkeys>(true);
    // The event name is captured by value, since the loop variable is gone when the key arrives.
    for (const char* type : { vk::androidkeysEvent::BACKBUTTON, vk::androidkeysEvent::MENUBUTTON })
        keys->addEventListener(type, [&seen, type](platform::Event& e) {
            seen.push_back(type);
            EXPECT_TRUE(e.bubbles());
            EXPECT_FALSE(e.cancelable());
        });
    auto later = [&](platform::Event& e) {
        seen.push_back("later " + std::to_string(static_cast<platform::KeyboardEvent&>(e).keyCode()));
    };

    auto before = app().addEventListener(platform::KeyboardEvent::KEY_DOWN, later);
    harness->key(platform::Keyboard::MENU);
    EXPECT_EQ(count(seen, "later " + std::to_string(platform::Keyboard::MENU)), 1)
        << "not listening before it is added";
    // Taken off so that the same handler can be registered again behind the adapter's, the order
    // the next part depends on.
    app().removeEventListener(platform::KeyboardEvent::KEY_DOWN, before);

    seen.clear();
    stage().addChild(keys);
    app().addEventListener(platform::KeyboardEvent::KEY_DOWN, later);
    EXPECT_EQ(app().systemIdleMode(), platform::SystemIdleMode::KeepAwake);
    // Five keys make five entries: two menu keys, two back keys, and 'A', whose code is 65.
    harness->key(platform::Keyboard::MENU);
    harness->key(platform::Keyboard::MENU_ALT);
    harness->key(platform::Keyboard::BACK);
    harness->key(platform::Keyboard::ESCAPE);
    harness->key('A');
    EXPECT_EQ(count(seen, vk::androidkeysEvent::MENUBUTTON), 2);
    EXPECT_EQ(count(seen, vk::androidkeysEvent::BACKBUTTON), 2);
    EXPECT_EQ(seen.back(), "later 65") << "other keys go on; the back and menu keys reach no later handler";
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_FALSE(app().exitRequested()) << "the platform's own back action is prevented";

    seen.clear();
    stage().removeChild(keys);
    EXPECT_EQ(app().systemIdleMode(), platform::SystemIdleMode::Normal) << "the idle mode found when it was made";
    stage().addChild(keys);
    EXPECT_FALSE(keys->listening()) << "only the first addition registers";
    // The adapter stays silent after its second addition, so the key now passes through to the
    // later handler and leaves the single entry.
    harness->key(platform::Keyboard::MENU);
    EXPECT_EQ(count(seen, vk::androidkeysEvent::MENUBUTTON), 0);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(HostTest, AndroidkeysWithoutKeepawakeLeavesTheIdleModeAlone)
{
    app().setSystemIdleMode(platform::SystemIdleMode::Normal);
    // With false the adapter still takes the keys; only the idle mode is left out.
    auto keys = stage().addChild(std::make_shared<vk::androidkeys>(false));
    EXPECT_EQ(app().systemIdleMode(), platform::SystemIdleMode::Normal);
    EXPECT_TRUE(keys->listening());
}
