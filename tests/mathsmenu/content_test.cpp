#include "platform/Sha256.h"
#include "support/TempFolder.h"
#include "vk/ActivityRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Every sound the menu can play is made by the content build: its prompt in both languages, in
// the sounds folder itself.
TEST(MathsMenuContent, ThePromptIsRecordedInBothLanguages)
{
    for (const char* path : { "sounds/selectgame_a.mp3", "sounds/selectgame_e.mp3" })
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(VK_CONTENT_STAGE) / path)) << path;
}

// The key tags go into the content package, and the application folder carries, for each, the
// integrity value of exactly the bytes packaged.
TEST(MathsMenuContent, TheApplicationCarriesTheValueOfEachPackagedTag)
{
    for (int n = 1; n <= 3; ++n) {
        std::string name = "Keyswing" + std::to_string(n);
        auto module = std::filesystem::path(VK_CONTENT_STAGE) / "modules" / "wiskunde" / (name + ".so");
        ASSERT_TRUE(std::filesystem::is_regular_file(module)) << name;
        std::string bytes = vk::test::readFile(module);
        std::string carried
            = vk::test::readFile(std::filesystem::path(VK_TEST_APP_DIR) / "modules" / "wiskunde" / (name + ".sha256"));
        EXPECT_EQ(carried, platform::Sha256::hex(bytes.data(), bytes.size()) + "\n") << name;
    }
}

// The sixth house opens this menu at 60 frames a second, from the content folder or from the
// application folder's copy.
TEST(MathsMenuContent, TheSixthHouseOpensTheMenu)
{
    const vk::ActivityEntry* house = vk::activityForHouse(6);
    ASSERT_TRUE(house);
    EXPECT_STREQ(house->module, "wiskunde/wiskunde");
    EXPECT_EQ(house->fps, 60);
    for (const char* root : { VK_CONTENT_STAGE, VK_TEST_APP_DIR })
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(root) / "modules" / "wiskunde/wiskunde.so"))
            << root;
}

} // namespace
