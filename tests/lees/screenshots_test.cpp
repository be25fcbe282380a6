/*
 * Plays one full game per language with the shipped sentences, using taps and the test clock, and
 * takes a picture at six states. Each step needs the state the one before it left, so the order is
 * fixed. The right answers are not stored here: they are worked out again from the sentence file
 * and matched to the text on the page.
 */
#include "ReadingFixture.h"
#include "support/ButtonLook.h"

#include "activities/lees/RoundBlanks.h"
#include "activities/lees/SentenceList.h"

#include <filesystem>
#include <sstream>

using namespace leestest;

namespace {

std::string shippedSentences(const std::string& lang)
{
    std::ifstream in(std::string(VK_TEST_SOURCE_DIR) + "/activities/lees/sinne_" + lang + ".txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pictures of the reading activity in its states, written to the build folder to be looked at.
class ReadingScreenshots : public ReadingTest {
protected:
    // Does nothing unless VK_ACTIVITY_SHOTS is defined; the game is still played and checked
    // without it.
    void shot(const std::string& name)
    {
#ifdef VK_ACTIVITY_SHOTS
        std::filesystem::create_directories(VK_ACTIVITY_SHOTS);
        EXPECT_TRUE(harness->screenshot(std::string(VK_ACTIVITY_SHOTS) + "/" + name + ".png")) << name;
#endif
    }

    // Plays through one game with the shipped sentences, a picture of each state on the way.
    void game(const std::string& lang, const std::string& prefix)
    {
        start(lang, shippedSentences(lang));
        advance(1200);
        shot(prefix + "1_rules");
        chooseLevel(2);
        ASSERT_TRUE(advanceUntil([this] { return playCount("lees") == 1; }, 5000));
        advance(200);
        shot(prefix + "2_sentence");
        // Picture 7 is among the first eleven of the 22, so the front page is still leaning in
        // this shot.
        ASSERT_TRUE(advanceUntil([this] { return find("p7")->visible(); }, 5000));
        shot(prefix + "3_turning");
        ASSERT_TRUE(advanceUntil([this] { return exerciseOpen(); }, 40000));
        advance(500);
        // The first blank's options, with the pointer resting on the second word.
        int first = 0;
        // Counting down leaves the lowest visible marker in first. Markers are numbered from 1.
        for (int i = 12; i >= 1; --i)
            if (visibleOnStage(*marker("sin_mc2", i)))
                first = i;
        tap(marker("sin_mc2", first));
        advance(50);
        auto panel = find("selectpanel");
        auto option = find("w2", panel->asContainer());
        auto b = option->getBounds(nullptr);
        harness->pointerMove(b.x + b.width / 2, b.y + b.height / 2);
        advance(50);
        shot(prefix + "4_options");
        expectEveryButtonWearsTheOneLook(harness->stage());
        // The first blank right, the second left open: a tick and a cross.
        auto list = lees::SentenceList::parse(shippedSentences(lang));
        // Finds the sentence on the page by blanking two words in each one again, which relies on
        // removewords choosing the same blanks for the same arguments. It must run before a word
        // is picked, while the page still shows every "?". The joined text has one trailing
        // character that the page text lacks, so it is cut off.
        auto onPage = [&]() -> lees::RoundBlanks {
            for (std::size_t i = 0; i < list.size(); ++i) {
                auto blanks = lees::RoundBlanks::removewords(list.allsentences[i], list.alloptions[i], 2);
                std::string text = lees::joinWords(blanks.words);
                if (text.substr(0, text.size() - 1) == shown("sin_mc2"))
                    return blanks;
            }
            ADD_FAILURE() << "no shipped sentence is on the page";
            return {};
        };
        // Needs the panel already open. The index counts words from 0, so marker 2 goes with index
        // 1.
        auto pickRight = [&](const lees::RoundBlanks& blanks, int index) {
            for (int o = 1; o <= 4; ++o) {
                auto item = find("w" + std::to_string(o), find("selectpanel")->asContainer());
                if (find<platform::TextField>("txt", item->asContainer())->text() == blanks.correctwords.at(index))
                    tap(item);
            }
            advance(50);
        };
        pickRight(onPage(), first - 1);
        tapNamed("okbut");
        advance(100);
        shot(prefix + "5_graded");
        // The other rounds are answered right.
        for (int round = 1; round < 5; ++round) {
            // Waiting for the next round's banner first ties the wait for an open exercise to the
            // new round, not the one just graded.
            ASSERT_TRUE(advanceUntil([this] { return visibleOnStage(*find("roundpanel", &page("sin_mc2"))); }, 20000));
            ASSERT_TRUE(advanceUntil([this] { return exerciseOpen(); }, 5000));
            // Looked up once, since the first pick changes the text it is matched against.
            auto blanks = onPage();
            for (int index : blanks.fillwordidx) {
                tap(marker("sin_mc2", index + 1));
                advance(50);
                pickRight(blanks, index);
            }
            tapNamed("okbut");
            advance(50);
        }
        ASSERT_TRUE(advanceUntil([this] { return find("yesbut") != nullptr; }, 200000));
        advance(1500);
        shot(prefix + "6_result");
    }
};

} // namespace

// A failed ASSERT returns only from game, which is the whole test body, so it ends the test too.
TEST_F(ReadingScreenshots, EnglishGame) { game("e", "e"); }

// The prefix keeps the two sets of pictures apart, as in a1_rules.png and e1_rules.png.
TEST_F(ReadingScreenshots, AfrikaansGame) { game("a", "a"); }
