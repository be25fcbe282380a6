#include "platform/Sha256.h"
#include "support/TempFolder.h"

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
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::path(VK_TEST_APP_DIR) / "modules" / "wiskunde" / "wiskunde.so"))
        << "the application folder's copy of the menu";
}

} // namespace
