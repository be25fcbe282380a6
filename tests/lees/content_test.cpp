#include "activities/lees/RoundBlanks.h"
#include "activities/lees/SentenceList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace lees;

#ifdef VK_CONTENT_STAGE

namespace {

std::string readSource(const std::string& relative)
{
    std::ifstream in(std::string(VK_TEST_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool inContent(const std::string& path)
{
    return std::filesystem::is_regular_file(std::string(VK_CONTENT_STAGE) + "/" + path);
}

} // namespace

// Everything the activity may play or read is in the content folder the build makes: the module
// and its sentence files, the instructions, every sentence's recording and every word a panel
// offers, in the folder of its language, under the lower-cased name it is loaded by.
TEST(ReadingContent, HoldsEveryRecordingTheActivityNames)
{
    EXPECT_TRUE(inContent("modules/lees/lees.so"));
    for (auto [lang, folder] : { std::pair { "a", "afr" }, std::pair { "e", "eng" } }) {
        SCOPED_TRACE(lang);
        std::string file = std::string("sinne_") + lang + ".txt";
        EXPECT_TRUE(inContent("modules/lees/" + file));
        auto list = SentenceList::parse(readSource("activities/lees/" + file));
        ASSERT_FALSE(list.empty());
        std::vector<std::string> names = std::string(lang) == "a"
            ? std::vector<std::string> { "7_welkom", "7_luister aandagtig", "7_geel blokkie", "7_geel blokkies" }
            : std::vector<std::string> { "7_welcome", "7_listen carefully", "7_correct word", "7_correct words" };
        for (std::size_t i = 0; i < list.size(); ++i) {
            names.push_back(stripdot(list.allsoundcode[i]));
            auto round = RoundBlanks::removewords(list.allsentences[i], list.alloptions[i], 2);
            for (int blank : round.fillwordidx)
                for (const std::string& word : round.getoptions(blank))
                    names.push_back(stripdot(word));
        }
        for (const std::string& name : names)
            EXPECT_TRUE(inContent(std::string("sounds/") + folder + "/" + name + ".mp3")) << name;
    }
    for (std::string effect : { "swish", "ok", "select", "correct1", "correct2", "correct3", "wrong1", "wrong5" })
        EXPECT_TRUE(inContent("soundfx/mp3/" + effect + ".mp3")) << effect;
}

#endif
