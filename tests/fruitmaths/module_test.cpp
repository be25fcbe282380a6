#include "support/ModuleFixture.h"
#include "support/TempFolder.h"

#include "platform/Keys.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "vk/ActivityModule.h"
#include "vk/navigateBar.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The game modules as the host loads them: a file of the "wiskunde" folder loaded by path into
// the host's display tree at 24 frames a second.
class GameModuleTest : public vk::test::ModuleTest {
protected:
    void load(const std::string& name, const std::string& built, const std::string& lang)
    {
        startHarness();
        platform::Runtime::instance().setFrameRate(24);
        auto folder = dir.path() / "modules" / "wiskunde";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(built, folder / (name + ".so"), std::filesystem::copy_options::overwrite_existing);
        loadModule(folder / (name + ".so"), std::make_shared<vk::test::FakeHost>(VK_CONTENT_STAGE, lang, dir.path()));
    }
    vk::ActivityModule& activity() { return dynamic_cast<vk::ActivityModule&>(root()); }

    vk::test::TempFolder dir;
};

// Each game module welcomes the child, shows its house on the info panel, plays its first round
// after a level choice, and goes back to the maths menu 500 ms after the back key.
TEST_F(GameModuleTest, EachGameOpensPlaysAndGoesBackToTheMathsMenu)
{
    struct Game {
        const char* name;
        const char* built;
        const char* welcome;
        const char* house;
        const char* container;
    };
    for (const Game& g : {
             Game { "wiskunde1", VK_WISKUNDE1_MODULE, "3_welcome adding.mp3", "House of Addition", "basket1" },
             Game { "wiskunde2", VK_WISKUNDE2_MODULE, "3_welcome subtraction.mp3", "House of Subtraction", "bowl1" },
             Game { "wiskunde3", VK_WISKUNDE3_MODULE, "3_welcome grouping.mp3", "House of Grouping", "bowl1" },
         }) {
        load(g.name, g.built, "e");
        EXPECT_TRUE(vk::test::played(*rec, g.welcome)) << g.name;
        advance(2600);
        EXPECT_TRUE(harness->findShown("infopanel")) << g.name;
        EXPECT_EQ(
            find<platform::TextField>("titletxt", find<platform::DisplayObjectContainer>("infopanel").get())->text(),
            g.house);
        tap(find("startbut"));
        advance(50);
        tap(activity().nav_bar->levelOption(1));
        EXPECT_TRUE(harness->waitFor("roundpanel", 2000)) << g.name;
        auto onScreen = [&] {
            auto c = find(g.container);
            return c->x() > 0 && c->x() < 1024 && c->y() > 0 && c->y() < 768;
        };
        EXPECT_TRUE(advanceUntil(onScreen, 6000)) << g.name;
        EXPECT_TRUE(harness->waitFor(std::string(g.name) == "wiskunde3" ? "okbut" : "note*", 3000)) << g.name;
        harness->key(platform::Keyboard::BACK);
        advance(400);
        EXPECT_TRUE(host->places.empty());
        advance(200);
        EXPECT_EQ(host->places, std::vector<std::string> { "WISKUNDE" }) << g.name;
        TearDown();
    }
}

} // namespace

namespace {

// The maths menu opens the games by the module paths "wiskunde/wiskunde1" to "wiskunde/wiskunde3":
// the build puts each game there, in the content package and in the application folder.
TEST(GameModules, LieWhereTheMathsMenuOpensThem)
{
    for (const char* name : { "wiskunde1", "wiskunde2", "wiskunde3" })
        for (const char* root : { VK_CONTENT_STAGE, VK_TEST_APP_DIR })
            EXPECT_TRUE(std::filesystem::is_regular_file(
                std::filesystem::path(root) / "modules" / "wiskunde" / (std::string(name) + ".so")))
                << root << ": " << name;
}

} // namespace
