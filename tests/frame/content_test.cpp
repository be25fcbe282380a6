/*
 * Gathers the sound paths asked for by the level prompt, the result panel and the effects, then
 * reads each from the staged content folder and looks at its size and first bytes.
 */
#include "platform/Files.h"
#include "vk/ResultPanelMobile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every sound the frame names is made by the content build, in both languages, as an MP3.
TEST(FrameContent, EverySoundTheFrameNamesIsThere)
{
    std::vector<std::string> files;
    for (std::string lang : { "a", "e" }) {
        files.push_back("sounds/level_" + lang + ".mp3");
        // commentFor() turns the scores into names, so the list follows a renamed comment.
        for (int score : { 0, 50, 70, 80, 100 })
            files.push_back("sounds/" + vk::ResultPanelMobile::commentFor(score) + lang + ".mp3");
        files.push_back("sounds/playagain_" + lang + ".mp3");
    }
    for (int k = 1; k <= 3; ++k)
        files.push_back("soundfx/mp3/correct" + std::to_string(k) + ".mp3");
    for (int k = 1; k <= 5; ++k)
        files.push_back("soundfx/mp3/wrong" + std::to_string(k) + ".mp3");
    for (const char* name : { "swish", "select", "ok", "shrink" })
        files.push_back(std::string("soundfx/mp3/") + name + ".mp3");

    platform::File stage(VK_FRAME_CONTENT_STAGE);
    for (const auto& name : files) {
        auto bytes = stage.resolvePath(name).readAll();
        ASSERT_TRUE(bytes) << name;
        auto span = bytes->span();
        // Also guards the reads of the first three bytes below.
        ASSERT_GT(span.size(), 1000u) << name;
        // An MP3 opens either with an ID3 tag or directly with a frame, whose first eleven bits
        // are all set: 0xFF, then for example 0xFB.
        bool id3 = span[0] == 'I' && span[1] == 'D' && span[2] == '3';
        bool frame = span[0] == 0xFF && (span[1] & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || frame) << name << " is an MP3";
    }
}

} // namespace
