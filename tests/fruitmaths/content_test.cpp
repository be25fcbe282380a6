/*
 * Checks that the sounds of the maths games are present in the content folder of the build. Three
 * tests walk fixed lists of file names for addition, subtraction and grouping, add shared number
 * or fruit words, and start no game. The last test plays whole addition games on the harness and
 * looks up what the sound back end recorded, which can also catch a name the lists lack. The list
 * checks are expects, so one run reports each absent name.
 */
#include "fruitmaths/FruitTestSupport.h"

#include "activities/wiskunde/games/AdditionGame.h"
#include "activities/wiskunde/games/FruitKind.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>

using namespace fruittest;

namespace {

namespace fs = std::filesystem;

std::string lower(std::string s)
{
    // tolower is undefined for negative values other than EOF, and char may be signed, so each
    // byte goes through unsigned char first.
    for (auto& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool recorded(const std::string& lang, const std::string& name)
{
    // The lists below keep their capitals but the lookup is in lower case: "3_Tik aantal in.mp3"
    // is sought as "3_tik aantal in.mp3". Any language other than "a" reads the English folder.
    return fs::is_regular_file(fs::path(VK_CONTENT_STAGE) / "sounds" / (lang == "a" ? "afr" : "eng") / lower(name));
}

// The words every maths game may say, in each language: the fruit in both numbers, mixed fruit
// and the numbers 1 to 20.
std::vector<std::string> sharedWords(const std::string& lang)
{
    // Mixed fruit is looked up with a count of 2 alone; the single kinds below need both counts.
    std::vector<std::string> words { fruitWord(FruitKind::kMixed, 2, lang) };
    for (int kind = FruitKind::kFirst; kind <= FruitKind::kLast; ++kind)
        for (int count : { 1, 2 })
            words.push_back(fruitWord(kind, count, lang));
    for (int n = 1; n <= 20; ++n)
        words.push_back(numberWord(n));
    return words;
}

TEST(FruitContent, EveryWordTheAdditionGameSaysIsRecorded)
{
    // The list own holds the names to check beyond sharedWords. It is kept by hand, so a new
    // phrase in the game has to be added here too.
    struct Language {
        std::string lang;
        std::vector<std::string> own;
    };
    for (const Language& l : {
             Language { "a",
                 { "3_welkom optel.mp3", "3_tel al die.mp3", "3_rooi strikkie.mp3", "3_blou strikkie.mp3",
                     "3_groen strikkie.mp3", "3_Tik aantal in.mp3", "3_vrugte in mandjie.mp3",
                     "3_Tel hoeveelhede bymekaar.mp3", "3_Tik nou totaal.mp3" } },
             Language { "e",
                 { "3_Welcome adding.mp3", "3_add all the.mp3", "3_red ribbon.mp3", "3_blue ribbon.mp3",
                     "3_green ribbon.mp3", "3_type in amount.mp3", "3_click on fruit to help.mp3",
                     "3_amounts of the baskets.mp3", "3_Type in total.mp3" } },
         }) {
        for (const auto& word : l.own)
            EXPECT_TRUE(recorded(l.lang, word)) << l.lang << ": " << word;
        for (const auto& word : sharedWords(l.lang))
            EXPECT_TRUE(recorded(l.lang, word)) << l.lang << ": " << word;
    }
    // Effects sit in one folder for both languages and are looked up as written, without lower().
    for (const char* effect : { "swish.mp3", "pong2.mp3", "ding.mp3", "woosh3.mp3", "correct1.mp3", "correct2.mp3",
             "correct3.mp3", "wrong1.mp3", "wrong2.mp3", "wrong3.mp3", "wrong4.mp3", "wrong5.mp3" })
        EXPECT_TRUE(fs::is_regular_file(fs::path(VK_CONTENT_STAGE) / "soundfx" / "mp3" / effect)) << effect;
}

TEST(FruitContent, EveryWordTheSubtractionGameSaysIsRecorded)
{
    struct Language {
        std::string lang;
        std::vector<std::string> own;
    };
    for (const Language& l : {
             Language { "a",
                 { "3_welkom aftrek.mp3", "3_tel al die.mp3", "3_bymekaar.mp3", "3_Tik aantal in.mp3",
                     "3_vrugte in bak.mp3", "3_plaas nou.mp3", "3_in die tweede bak.mp3", "3_in tweede bak.mp3",
                     "3_tik aantal.mp3", "3_vrugte wat oorbly.mp3", "3_tik verskil in.mp3", "3_vrugte.mp3" } },
             Language { "e",
                 { "3_Welcome subtraction.mp3", "3_add all the.mp3", "3_together.mp3", "3_type in amount.mp3",
                     "3_click on fruit.mp3", "3_place.mp3", "3_drag and drop fruit.mp3", "3_second fruit dish.mp3",
                     "3_type amount.mp3", "3_count number of fruit.mp3", "3_type in the difference.mp3",
                     "3_fruit.mp3" } },
         }) {
        for (const auto& word : l.own)
            EXPECT_TRUE(recorded(l.lang, word)) << l.lang << ": " << word;
        for (const auto& word : sharedWords(l.lang))
            EXPECT_TRUE(recorded(l.lang, word)) << l.lang << ": " << word;
    }
    // These two effects are not in the addition test's list.
    for (const char* effect : { "puzzleup.mp3", "pong1.mp3" })
        EXPECT_TRUE(fs::is_regular_file(fs::path(VK_CONTENT_STAGE) / "soundfx" / "mp3" / effect)) << effect;
}

TEST(FruitContent, EveryWordTheGroupingGameSaysIsRecorded)
{
    struct Language {
        std::string lang;
        std::vector<std::string> own;
    };
    for (const Language& l : {
             Language { "a",
                 { "3_welkom groepering.mp3", "3b_Plaas gelyke hoeveelhede.mp3", "3_tik aantal in.mp3",
                     "3_tik aantal.mp3", "3_Tik nou totaal in.mp3", "3_Tik nou totaal.mp3", "3b_plus.mp3",
                     "3b_is gelyk aan.mp3", "3b_is dieselfde as.mp3", "3b_maal.mp3" } },
             Language { "e",
                 { "3_Welcome grouping.mp3", "3b_Place equal.mp3", "3_type in amount.mp3", "3_type amount.mp3",
                     "3_Type in total_ok.mp3", "3_Type in total.mp3", "3b_plus.mp3", "3b_equals.mp3",
                     "3b_is the same as.mp3", "3b_times.mp3" } },
         }) {
        for (const auto& word : l.own)
            EXPECT_TRUE(recorded(l.lang, word)) << l.lang << ": " << word;
        // Only the numbers are checked here, without the fruit words that sharedWords would add.
        for (int n = 1; n <= 20; ++n)
            EXPECT_TRUE(recorded(l.lang, numberWord(n))) << l.lang << ": " << n;
    }
}

// Whatever a game plays in the end exists: a game of each level in each language, with wrong
// notes and answers, the counting help and a time-out, plays only files the build made.
class AdditionContent : public GameTest<AdditionGame> { };

TEST_F(AdditionContent, EveryFileAGamePlaysExists)
{
    for (const char* lang : { "a", "e" })
        for (int level = 1; level <= 3; ++level) {
            // Seeds 5, 10 and 15 for the three levels, the same in both languages.
            start(lang, unsigned(level) * 5);
            chooseLevel(level);
            for (int round = 0; round < 5; ++round) {
                for (int b = 1; b <= game->nBaskets; ++b) {
                    ASSERT_TRUE(untilNote(b));
                    // The fruit are tapped while the note is still open, as the counting help
                    // counts nothing for a basket whose note is not.
                    for (auto& slot : game->basket(b).slots())
                        if (slot->holdsFruit())
                            tap(slot);
                    // Rounds 0, 2 and 4 get right notes; rounds 1 and 3 get a button with another
                    // number, which sets off the blinking correction and its sound.
                    tap(noteButton(b, game->question().baskets[std::size_t(b - 1)].qty, round % 2 == 0));
                }
                ASSERT_TRUE(untilAnswerOpen());
                // The last round gets no answer, so its clock runs out after about 30 seconds; the
                // long limit of the wait below has to cover that and the blink after it.
                if (round == 4)
                    continue;
                answerWith(game->question().total, round != 1);
            }
            ASSERT_TRUE(advanceUntil([&] { return !host->results.empty(); }, 70000));
            // Sounds that start shortly after the result is stored still enter the records.
            advance(3000);
            std::set<std::string> files, names;
            for (const auto& r : rec->records(platform::SoundRecord::Kind::Play))
                if (r.file.find(".mp3") != std::string::npos) {
                    files.insert(r.file);
                    names.insert(fs::path(r.file).filename().string());
                }
            for (const auto& file : files)
                EXPECT_TRUE(fs::is_regular_file(platform::soundPathFromUrl(file))) << lang << level << ": " << file;
            // The loop above would pass with no sounds recorded at all, so these names prove that
            // the game was heard: "pong2.mp3" needs a wrong note, "ding.mp3" a wrong or missed
            // answer.
            for (const char* expected : { "swish.mp3", "pong2.mp3", "ding.mp3", "woosh3.mp3" })
                EXPECT_TRUE(names.count(expected)) << lang << level << ": " << expected;
            if (level == 1) {
                EXPECT_TRUE(names.count("3_1.mp3")) << lang << ": the counting help speaks";
            }
            game.reset();
            // Ends this game's harness before start() builds the next one. An assert that fails
            // above skips this line, and the TearDown that GoogleTest runs after the body cleans
            // up instead.
            TearDown();
        }
}

} // namespace
