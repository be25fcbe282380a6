#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Every sound the memory game plays is made by the content build, under the names the game asks
// for once they are lower-cased: its narration in both language folders, its effects, and the
// frame's right and wrong sounds.
TEST(MemoryContent, EverySoundTheGamePlaysIsBuilt)
{
    const std::filesystem::path content = VK_CONTENT_STAGE;
    for (const char* narration : { "5_welkom.mp3", "5_kyk nou mooi.mp3", "5_konsentreer.mp3", "5_plaas nou.mp3" })
        EXPECT_TRUE(std::filesystem::is_regular_file(content / "sounds/afr" / narration)) << narration;
    for (const char* narration :
        { "5_welcome.mp3", "5_look carefully.mp3", "5_concentrate carefully.mp3", "5_match the correct face.mp3" })
        EXPECT_TRUE(std::filesystem::is_regular_file(content / "sounds/eng" / narration)) << narration;
    for (const char* effect : { "sweeproll.mp3", "sweepup.mp3", "select.mp3", "blip.mp3", "ok.mp3", "correct1.mp3",
             "correct2.mp3", "correct3.mp3", "wrong1.mp3", "wrong2.mp3", "wrong3.mp3", "wrong4.mp3", "wrong5.mp3" })
        EXPECT_TRUE(std::filesystem::is_regular_file(content / "soundfx/mp3" / effect)) << effect;
    EXPECT_TRUE(std::filesystem::is_regular_file(content / "modules/geheue/geheue.so"));
}

} // namespace
