/*
 * Plays whole games of the spelling module on a manual clock and checks what shows, what sounds
 * and what the host is given to store. start() loads the module, chooseLevel() begins a game,
 * untilAnswering() carries it to the point where a round takes answers, and answer() or single
 * taps bring the round to its grading. The expected words are read from the log that the game
 * writes, so the draw may stay random. Timed behaviour is checked by stepping to just before and
 * just after the expected moment. A test that runs several games calls TearDown() between them,
 * because start() brings up the harness afresh.
 */
#include "spelling/SpellingModuleFixture.h"

#include "activities/spelling/SpellingActivity.h"
#include "activities/spelling/SpellingQuestion.h"
#include "platform/Keys.h"
#include "vk/TimeoutClock1.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>

using namespace platform;
using namespace spelling;
using namespace spelling::test;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// Adds short forms for the questions these tests ask most. Rounds count from 0 here, while cells
// and letter buttons count from 1.
class SpellingActivityTest : public SpellingModuleTest {
protected:
    // Takes single-byte text only, so a blank cell or a letter of two UTF-8 bytes is neither a
    // consonant nor a vowel.
    bool isConsonant(const std::string& s) { return s.size() == 1 && kConsonants.find(s[0]) != std::string_view::npos; }
    bool isVowel(const std::string& s) { return s.size() == 1 && kVowels.find(s[0]) != std::string_view::npos; }
    // Reads the log again at each call, so it follows the latest game; it throws if the log holds
    // no word for that round.
    std::string word(int round) { return gameWords().at(std::size_t(round)); }
    // Until the round's frame has grown and taps count (the letters may still be on their way).
    bool untilLive()
    {
        // Leaves out the OK button that untilAnswering() also waits for, so it can return earlier
        // in the round, while letter sounds are still off or the first instruction is still
        // speaking.
        return advanceUntil([&] { return activity().gameenabled; });
    }
    bool shown(const std::string& part) { return framePart(part)->visible(); }
};

}

// No level is chosen here, so everything checked is the state that loading alone leaves behind.
TEST_F(SpellingActivityTest, SetsItselfUpWithTheTextsOfItsLanguage)
{
    start("a");
    auto info = find("infopanel");
    ASSERT_TRUE(info);
    EXPECT_EQ(child<TextField>(*info->asContainer(), "titletxt")->text(), "Huis van Spelling");
    EXPECT_EQ(child<TextField>(*info->asContainer(), "txt")->text(),
        "In hierdie speletjie verskyn daar 5 kort woorde wat voorgelees word waarna die leerder die uitgelate letters "
        "moet invul. Die doel van hierdie oefening is om basiese spel- en leesvaardighede van die leerder te "
        "bevorder. In die maklike vlak,  word 1 letter uitgelaat, 2 letters in die matige vlak en 3 letters in die "
        "moeilike vlak.\r\nKliek op die Groen 'SPEEL' knoppie om te begin...");
    EXPECT_EQ(child<TextField>(*find("roundpanel")->asContainer(), "titletxt")->text(), "Spelling");
    // The match is exact: the welcome must have been asked for, and no other sound with it.
    EXPECT_THAT(playedFiles(), ElementsAre("4_welkom.mp3"));
    EXPECT_EQ(harness->stage().quality(), StageQuality::High);
    EXPECT_FALSE(pframe()->visible());
    EXPECT_FALSE(letterButton(1)->visible());
    EXPECT_FALSE(find("bgdark")->visible());
    EXPECT_EQ(find("darkpanel")->alpha(), 0);
    EXPECT_FALSE(find("darkpanel")->mouseEnabled());
    advance(2600);
    EXPECT_DOUBLE_EQ(info->y(), 48) << "the info panel comes down in 2.5 s";
    EXPECT_TRUE(rec->records(SoundRecord::Kind::Complete).size() <= 1);
}

TEST_F(SpellingActivityTest, TheLearnPhaseShowsAndSpeaksEachWordForFiveSeconds)
{
    // The literal is split after the byte-order mark because a hex escape takes in every hex digit
    // that follows it: joined up, the c and a of "cat" would become part of \xBF.
    start("e",
        "\xEF\xBB\xBF"
        "cat,hen,fox,owl,ram,cat");
    chooseLevel(1);
    EXPECT_THAT(gameWords(), UnorderedElementsAre("cat", "hen", "fox", "owl", "ram"))
        << "a byte-order mark is not part of the first word, and no word comes twice";
    auto plays = rec->records(SoundRecord::Kind::Play);
    ASSERT_FALSE(plays.empty());
    EXPECT_TRUE(plays.back().file.ends_with("/sounds/eng/4_look carefully.mp3"));
    // The moment the narration was asked for is the zero point of all the times below.
    const double chosen = plays.back().timeMs;
    // Choosing the level has already used up some steps, so the wait is worked out from the zero
    // point and ends 10 ms after the 2000 ms narration.
    advance(chosen + kInstructionMs + 10 - now());
    EXPECT_TRUE(pframe()->visible());
    EXPECT_NEAR(pframe()->x(), -400, 40) << "the frame slides in from the left when the narration ends";
    for (int w = 0; w < 5; ++w) {
        SCOPED_TRACE(w);
        // The slide in takes 1 s. The limit of 2100 ms also covers the 1 s in which the word
        // before slides out.
        ASSERT_TRUE(advanceUntil([&] { return pframe()->x() == 512; }, 2100));
        EXPECT_EQ(cells(), word(w));
        EXPECT_FALSE(cursorShown(1) || cursorShown(2) || cursorShown(3));
        EXPECT_FALSE(shown("okbut") || shown("replaybut") || shown("correct") || shown("wrong"));
        EXPECT_EQ(playedFiles().back(), word(w) + ".mp3");
        // 2950 ms and then 100 ms more straddle the end of the 3 s stay: the frame must still
        // stand at the first check and have moved by the second.
        advance(2950);
        EXPECT_EQ(pframe()->x(), 512) << "it stays 3 s";
        advance(100);
        EXPECT_GT(pframe()->x(), 512) << "and leaves to the right";
    }
    // The fifth word starts 20000 ms after the narration, stands still at 21000 and is left at
    // 21000 + 2950 + 100 = 24050.
    EXPECT_NEAR(now() - chosen, kInstructionMs + 24000 + 50, 50);
    ASSERT_TRUE(advanceUntil([&] { return find("roundpanel")->visible(); }, 1000));
    EXPECT_NEAR(now() - chosen, kInstructionMs + 25000, 30) << "five words of 5 s each";
    EXPECT_EQ(child<TextField>(*find("roundpanel")->asContainer(), "txt")->text(), "Question\r1 of 5");
    EXPECT_TRUE(find("bgdark")->visible());
    EXPECT_FALSE(find("bg")->visible());
    EXPECT_NEAR(find("darkpanel")->alpha(), 0.6, 1e-9);
}

// The gaps are the first letters of the word, as many as the level: "kat" at level 2 shows two
// blanks and the t.
TEST_F(SpellingActivityTest, GapsAndOptionsPerLevel)
{
    struct Case {
        int level;
        int gaps;
    };
    for (Case c : { Case { 1, 1 }, Case { 2, 2 }, Case { 3, 3 } }) {
        SCOPED_TRACE(c.level);
        start("a", "kat,hen,vos,uil,rok,pet,bus");
        chooseLevel(c.level);
        // Two rounds are played because they bring their letters differently: the first waits for
        // the spoken instruction, the second shows them while its frame grows.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(untilAnswering());
            const std::string w = word(round);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(cellText(i + 1), i < c.gaps ? " " : std::string(1, w[std::size_t(i)]));
            auto row = letterRow();
            EXPECT_EQ(std::set<std::string>(row.begin(), row.end()).size(), 7u) << "seven different letters";
            // Sets, so a letter missing twice would count once. For "kat" at level 3 they hold k
            // and t, and a, which asks for at least 4 consonants and 2 vowels among the 7 buttons.
            std::set<std::string> missingConsonants, missingVowels;
            for (int i = 0; i < c.gaps; ++i) {
                std::string l(1, w[std::size_t(i)]);
                EXPECT_NE(std::find(row.begin(), row.end(), l), row.end()) << l;
                (isConsonant(l) ? missingConsonants : missingVowels).insert(l);
            }
            // Each missing letter brings one more of its kind.
            EXPECT_GE(std::count_if(row.begin(), row.end(), [&](auto& l) { return isConsonant(l); }),
                2 * int(missingConsonants.size()));
            EXPECT_GE(std::count_if(row.begin(), row.end(), [&](auto& l) { return isVowel(l); }),
                2 * int(missingVowels.size()));
            answer(round, true);
        }
        // Ends this level's game before the next start(). After the last level the framework calls
        // TearDown() once more, so it has to bear being called twice in a row.
        TearDown();
    }
}

// Level 3 makes all three cells gaps, so each of them can be filled and emptied; the level 1 game
// at the end has given letters in cells 2 and 3.
TEST_F(SpellingActivityTest, LettersFillTheCursorCellAndCellTapsEmptyGaps)
{
    start("a");
    chooseLevel(3);
    ASSERT_TRUE(untilAnswering());
    const std::string w = word(0);
    EXPECT_TRUE(cursorShown(1));
    tapLetter(letterOn(2));
    const std::string first = letterOn(2);
    advance(kStep);
    EXPECT_EQ(cellText(1), first);
    EXPECT_FALSE(cursorShown(1));
    EXPECT_TRUE(cursorShown(2)) << "the cursor moves to the next empty cell";
    // Two taps on one button with no time between them must fill two cells, which shows that each
    // tap takes effect at once and not at the next frame.
    tapLetter(letterOn(3));
    tapLetter(letterOn(3));
    advance(kStep);
    EXPECT_EQ(cellText(3), letterOn(3)) << "a letter is not used up";
    EXPECT_FALSE(cursorShown(1) || cursorShown(2) || cursorShown(3));

    double before = now();
    tapLetter(letterOn(5));
    advance(kStep);
    EXPECT_EQ(cells(), first + letterOn(3) + letterOn(3)) << "all filled: a letter changes nothing";
    EXPECT_EQ(playCount("select.mp3", before), 0);

    tap(cell(2));
    advance(kStep);
    EXPECT_EQ(cellText(2), " ");
    EXPECT_TRUE(cursorShown(2));
    tap(cell(3));
    tap(cell(1));
    advance(kStep);
    // An emptied cell holds a space, not an empty text, so three empty cells read as three spaces.
    EXPECT_EQ(cells(), "   ");
    EXPECT_TRUE(cursorShown(1)) << "the cursor goes to the leftmost empty cell";
    TearDown();

    start("a");
    chooseLevel(1);
    ASSERT_TRUE(untilAnswering());
    const std::string given = cells();
    tap(cell(2));
    tap(cell(3));
    advance(kStep);
    EXPECT_EQ(cells(), given) << "given letters stay";
    EXPECT_TRUE(cursorShown(1));
}

// The first round is only played to reach the second, whose letters are on show before its taps
// count.
TEST_F(SpellingActivityTest, TapsCountOnlyOnceTheFrameHasGrownButReplayAlwaysSpeaks)
{
    start("a");
    chooseLevel(2);
    ASSERT_TRUE(untilAnswering());
    answer(0, true);
    // Round 2 shows its letters at once, while its frame still grows.
    ASSERT_TRUE(
        advanceUntil([&] { return pframe()->visible() && pframe()->scaleX() < 0.5 && letterButton(1)->visible(); }));
    EXPECT_FALSE(activity().gameenabled);
    const std::string before = cells();
    tapLetter(letterOn(1));
    tap(cell(1));
    double t = now();
    tap(framePart("replaybut"));
    advance(kStep);
    EXPECT_EQ(cells(), before);
    // The count starts 100 ms before t so that it takes in the letter and cell taps made just
    // before t was read.
    EXPECT_EQ(playCount("select.mp3", t - 100), 0);
    EXPECT_EQ(playCount(word(1) + ".mp3", t), 1) << "the replay button works during the growth";

    ASSERT_TRUE(untilLive());
    tapLetter(letterOn(1));
    advance(kStep);
    EXPECT_EQ(cellText(1), letterOn(1));

    // After grading nothing counts any more.
    ASSERT_TRUE(untilAnswering());
    // Only one of the two gaps is filled, but OK grades the round all the same.
    tap(framePart("okbut"));
    advance(kStep);
    // A wrong word stands unchanged for about 2 s after grading, so a difference one step later
    // could only come from the two taps below.
    const std::string graded = cells();
    tapLetter(letterOn(3));
    tap(cell(1));
    advance(kStep);
    EXPECT_EQ(cells(), graded);
    EXPECT_FALSE(shown("replaybut"));
    EXPECT_FALSE(shown("okbut"));
}

TEST_F(SpellingActivityTest, LetterSoundRule)
{
    start("a");
    chooseLevel(3);
    ASSERT_TRUE(untilAnswering());
    // Counts the recording that speaks a letter, apart from select.mp3, which sounds for each tap
    // that fills a cell.
    auto sounds = [&](const std::string& letter, double since) { return playCount("4_" + letter + ".mp3", since); };
    const std::string a = letterOn(1), b = letterOn(2);
    double t = now();
    tapLetter(a);
    tapLetter(a);
    advance(kStep);
    EXPECT_EQ(sounds(a, t), 1) << "the same letter twice in a row sounds once";
    EXPECT_EQ(playCount("select.mp3", t), 2);
    // Fills the last gap, so the cells now read a, a, b. They must be emptied before the next
    // letter, since a tap on a full row does nothing and makes no sound.
    tapLetter(b);
    tap(cell(1));
    tap(cell(2));
    tap(cell(3));
    tapLetter(a);
    advance(kStep);
    EXPECT_EQ(sounds(b, t), 1);
    EXPECT_EQ(sounds(a, t), 2) << "with another letter between, it sounds again";
    // Cell 1 still holds a letter, so the first two letters that answer() taps fill cells 2 and 3
    // and its third finds no gap. The test needs only that the round ends.
    answer(0, false);

    // In the next round the letters come during the growth; until 2.5 s after they came, taps
    // fill cells without a sound.
    ASSERT_TRUE(untilLive());
    // The same letter is tapped twice in this round, first while letter sounds are off and then
    // once they are on; level 3 leaves a free cell for the second tap.
    const std::string c = letterOn(4);
    t = now();
    tapLetter(c);
    advance(kStep);
    EXPECT_EQ(playCount("select.mp3", t), 1);
    EXPECT_EQ(sounds(c, t), 0);
    ASSERT_TRUE(untilAnswering());
    t = now();
    tapLetter(c);
    advance(kStep);
    EXPECT_EQ(sounds(c, t), 1) << "a letter tapped while sounds were off is not taken as sounded";
}

// Follows one wrong answer by the clock, with all times counted from the tap on OK: the cross
// until 2000 ms, ten blink ticks up to 5150 ms, and the frame leaving at 7650 ms.
TEST_F(SpellingActivityTest, OkWithAnEmptyCellIsWrongAndTheCorrectionBlinks)
{
    start("a");
    chooseLevel(2);
    ASSERT_TRUE(untilAnswering());
    const std::string w = word(0);
    tapLetter(std::string(1, w[0]));
    advance(kStep);
    tap(framePart("okbut"));
    const double graded = now();
    // One millisecond lets whatever is due at the moment of grading happen, without reaching the
    // next timed step.
    advance(1);
    EXPECT_EQ(activity().correctcount, 0);
    EXPECT_TRUE(shown("wrong"));
    EXPECT_FALSE(shown("correct"));
    auto after = playedFiles(graded);
    EXPECT_NE(std::find(after.begin(), after.end(), "shrink.mp3"), after.end());
    // Matches by the beginning of the name, so any recording whose name starts with "wrong" will
    // do.
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](auto& f) { return f.starts_with("wrong"); }));

    // The letters shrink away in 0.5 s and leave nothing behind.
    advance(600);
    for (int n = 1; n <= 7; ++n)
        EXPECT_FALSE(letterButton(n)->visible()) << n;
    // The cross stands 2 s over the child's word.
    advance(2000 - 626);
    EXPECT_TRUE(shown("wrong"));
    EXPECT_EQ(cells(), w.substr(0, 1) + " " + w.substr(2));
    // Then the right word blinks: hidden on odd ticks, shown on even ones, 350 ms apart.
    std::vector<bool> seen;
    for (int tick = 1; tick <= 10; ++tick) {
        // The first step crosses the 2000 ms mark and lands at 2025 ms. Steps of 350 ms then keep
        // each look about 25 ms behind its tick, and the tenth comes at 2025 + 9 × 350 = 5175 ms.
        advance(tick == 1 ? 50 : 350);
        seen.push_back(strip()->visible());
        EXPECT_EQ(cells(), w);
        EXPECT_FALSE(shown("wrong"));
    }
    EXPECT_THAT(seen, ElementsAre(false, true, false, true, false, true, false, true, false, true));
    EXPECT_NEAR(now() - graded, 5150 + 25, 30);
    EXPECT_EQ(playedFiles().back(), w + ".mp3") << "the corrected word is spoken";
    EXPECT_FALSE(cursorShown(1) || cursorShown(2) || cursorShown(3));
    // 5175 + 2400 = 7575 ms is still before the frame leaves, and the 150 ms that follow reach
    // 7725 ms, just after.
    advance(2400);
    EXPECT_EQ(pframe()->x(), 512);
    advance(150);
    EXPECT_GT(pframe()->x(), 512) << "the frame leaves 7650 ms after grading";
    EXPECT_EQ(playedFiles().back(), "swish.mp3");
}

// Lets the clock end all five rounds without a tap on OK. The right letters are in place in four
// of them, and the round with index 3 stays empty.
TEST_F(SpellingActivityTest, ATimeOutGradesWhatIsInPlaceAndStoresItsTime)
{
    start("a");
    chooseLevel(2);
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(untilAnswering());
        const std::string w = word(round);
        if (round != 3) {
            tapLetter(std::string(1, w[0]));
            tapLetter(std::string(1, w[1]));
        }
        // Taken when OK is on show. The clock may already be running by then, because it does not
        // wait for the letters, so the check below asks for 12 s and not the full 20.
        const double live = now();
        ASSERT_TRUE(advanceUntil([&] { return !activity().gameenabled; }, 25000));
        EXPECT_GE(now() - live, 20000 - 8000) << "the clock runs out after 20 s";
        advance(1);
        EXPECT_EQ(shown("correct"), round != 3);
        EXPECT_EQ(shown("wrong"), round == 3);
        auto clockText = std::dynamic_pointer_cast<TextField>(find("txt1"));
        ASSERT_TRUE(clockText);
        EXPECT_FALSE(clockText->visible()) << "the time-up text never shows";
    }
    ASSERT_TRUE(advanceUntil([&] { return !host->results.empty(); }));
    ASSERT_EQ(host->results.size(), 1u);
    // The stored time is copied into the expected value so that the comparison leaves it out; its
    // range is checked separately below.
    EXPECT_EQ(
        host->results[0], (StoredResult { vk::StudentDatabase::vum_spelling_a, 4, 5, 2, host->results[0].elapsed }));
    // Five rounds of about 20 s each must store about 20 s, not their sum of 100 s.
    EXPECT_GE(host->results[0].elapsed, 20000);
    EXPECT_LT(host->results[0].elapsed, 20200);
}

// The first game is all right and the second has one right answer at another level, so a count or
// level carried over would show in the second result.
TEST_F(SpellingActivityTest, PlayingAgainDrawsNewWordsAndCountsFromZero)
{
    start("e", "cat,hen,fox,owl,ram,ant,bat,bee,cow,dog");
    chooseLevel(1);
    const auto firstWords = gameWords();
    EXPECT_EQ(std::set<std::string>(firstWords.begin(), firstWords.end()).size(), 5u);
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(untilAnswering());
        answer(round, true);
    }
    ASSERT_TRUE(advanceUntil([&] { return activity().respanel != nullptr; }));
    ASSERT_EQ(host->results.size(), 1u);
    EXPECT_EQ(host->results[0].correct, 5);
    EXPECT_EQ(host->results[0].sectionid, vk::StudentDatabase::vum_spelling_e);
    advance(1200);
    tap(find("yesbut"));
    advance(kStep);
    EXPECT_EQ(activity().respanel, nullptr);
    EXPECT_EQ(activity().correctcount, 5) << "nothing is reset until a level is chosen";
    // After the yes button the levels can be chosen directly, so chooseLevel(), which taps the
    // start button first, is not used.
    tap(activity().nav_bar->levelOption(2));
    advance(kStep);
    EXPECT_EQ(activity().correctcount, 0);
    EXPECT_EQ(activity().roundcount, 0);
    auto secondWords = gameWords();
    EXPECT_EQ(secondWords.size(), 5u);
    // The learn phase again, with the new words.
    ASSERT_TRUE(advanceUntil([&] { return pframe()->x() == 512; }));
    EXPECT_EQ(cells(), secondWords[0]);
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(untilAnswering());
        // Only the first round is answered correctly, which gives the single correct answer
        // expected below.
        answer(round, round == 0);
    }
    ASSERT_TRUE(advanceUntil([&] { return host->results.size() == 2; }));
    EXPECT_EQ(host->results[1].correct, 1);
    EXPECT_EQ(host->results[1].level, 2);
}

TEST_F(SpellingActivityTest, TheWordsLogHoldsTheLastGamesWordsInLatin1)
{
    // The list is in UTF-8, where the second letter of the first word takes two bytes; in the log
    // it must be the single byte EA.
    start("a", "s\xC3\xAA,kat,hen,vos,uil");
    chooseLevel(1);
    std::string log = readFile(documents.path() / "sotrel" / "spelling_words.txt");
    auto words = splitWordList(log);
    EXPECT_THAT(words, UnorderedElementsAre("s\xEA", "kat", "hen", "vos", "uil"));
    EXPECT_EQ(log.find('\n'), std::string::npos);
    // One word of 2 bytes, four of 3 and four separators make 2 + 12 + 4 = 18. A two-byte letter
    // would make it 19.
    EXPECT_EQ(log.size(), 18u);
}

TEST_F(SpellingActivityTest, BackKeyClosesAtOnceAndStoresNothing)
{
    start("a");
    chooseLevel(1);
    ASSERT_TRUE(untilAnswering());
    answer(0, true);
    harness->key(Keyboard::BACK);
    // 499 ms and then 2 more straddle 500 ms: the game stops at the key, but the host is told
    // where to go half a second later.
    advance(499);
    EXPECT_TRUE(host->places.empty());
    advance(2);
    EXPECT_THAT(host->places, ElementsAre("GAME"));
    const auto playsBefore = rec->records(SoundRecord::Kind::Play).size();
    const double x = pframe()->x();
    // Long enough for an answered round to have moved its frame off and for further sounds to have
    // been asked for, had the game gone on.
    advance(20000);
    EXPECT_TRUE(host->results.empty());
    EXPECT_EQ(pframe()->x(), x) << "nothing of the game moves on once it closes";
    EXPECT_EQ(rec->records(SoundRecord::Kind::Play).size(), playsBefore);
}

TEST_F(SpellingActivityTest, MissingOrEndlessNarrationDoesNotStopTheFlow)
{
    // No recordings at all: each narration the flow waits for is skipped after a short pause.
    TempFolder silent;
    start("a", std::string("kat,hen,vos,uil,ram"), silent.path().string());
    // Set before the level is chosen, because the narration that follows the choice is the first
    // one this test measures.
    rec->setPlayMissingFiles(false);
    chooseLevel(1);
    double t = now();
    ASSERT_TRUE(advanceUntil([&] { return pframe()->visible(); }, 3000));
    EXPECT_NEAR(now() - t, SpellingActivity::kMissingNarrationPauseMs, 50);
    ASSERT_TRUE(untilAnswering(40000)) << "the first round's letters come without their instruction";
    TearDown();

    // A narration whose end never comes: the flow goes on after the longest wait.
    start("a");
    // Must come after start(), which gives this narration its usual 2000 ms and would overwrite
    // the setting.
    rec->setDuration("4_kyk nou mooi.mp3", SoundBackendRecorder::kNeverEnds);
    chooseLevel(1);
    t = now();
    ASSERT_TRUE(advanceUntil([&] { return pframe()->visible(); }, 15000));
    EXPECT_NEAR(now() - t, SpellingActivity::kLongestNarrationWaitMs, 50);
}

TEST_F(SpellingActivityTest, ReplayDuringTheFirstInstructionBringsTheLettersAtOnce)
{
    start("a");
    // Longer than the usual 2000 ms, so that the tap on replay 500 ms later surely cuts the
    // instruction short.
    rec->setDuration("4_kliek op korrekte letter.mp3", 6000);
    chooseLevel(1);
    ASSERT_TRUE(advanceUntil([&] { return playCount("4_kliek op korrekte letter.mp3") == 1; }));
    advance(500);
    EXPECT_FALSE(letterButton(1)->visible());
    tap(framePart("replaybut"));
    advance(kStep);
    EXPECT_TRUE(letterButton(1)->visible()) << "the cut instruction would never tell its end";
    EXPECT_EQ(playedFiles().back(), word(0) + ".mp3");
    ASSERT_TRUE(untilAnswering(3000));
    // The watchdog of the cut instruction does not bring a second row.
    const auto row = letterRow();
    // Waits out the longest time a narration is given, so a watchdog left running would have fired
    // and changed the row.
    advance(SpellingActivity::kLongestNarrationWaitMs);
    EXPECT_EQ(letterRow(), row);
}

// The instruction never ends, so the letters are still awaited when the clock grades the round.
TEST_F(SpellingActivityTest, ATimeOutBeforeTheFirstLettersCameKeepsThemAway)
{
    start("a");
    rec->setDuration("4_kliek op korrekte letter.mp3", SoundBackendRecorder::kNeverEnds);
    chooseLevel(1);
    ASSERT_TRUE(untilLive());
    ASSERT_TRUE(advanceUntil([&] { return shown("wrong"); }, 32000)) << "the clock runs out first";
    // Gives the wait for the instruction time to run out after the grading as well; even then no
    // letters may appear.
    advance(SpellingActivity::kLongestNarrationWaitMs);
    for (int n = 1; n <= 7; ++n)
        EXPECT_FALSE(letterButton(n)->visible());
    EXPECT_FALSE(shown("okbut"));
}

// The list has two different words. Both are used before either comes again, so the five fall into
// two pairs of different words and one more.
TEST_F(SpellingActivityTest, FewerThanFiveDifferentWordsStillPlayFiveRounds)
{
    start("a", "kat,hen,kat");
    chooseLevel(1);
    auto words = gameWords();
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.begin() + 2).size(), 2u);
    EXPECT_EQ(std::set<std::string>(words.begin() + 2, words.begin() + 4).size(), 2u);
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(untilAnswering());
        answer(round, true);
    }
    ASSERT_TRUE(advanceUntil([&] { return !host->results.empty(); }));
    EXPECT_EQ(host->results[0].correct, 5);
}

TEST_F(SpellingActivityTest, AnUnreadablePictureLeavesTheSquareEmptyAndTheGameGoesOn)
{
    TempFolder content;
    // Only "kat" has a picture file, and it cannot be decoded. Whichever word is drawn first, its
    // picture is either unreadable or absent, and the square must stay empty in both cases.
    writeFile(content.path() / "piclib_a" / "kat.jpg", "not a picture");
    start("a", "kat,hen,vos,uil,ram", content.path().string());
    chooseLevel(1);
    ASSERT_TRUE(untilAnswering());
    auto img = child<Sprite>(*pframe(), "img");
    auto bmp = child<Sprite>(*img, "bmp");
    ASSERT_EQ(bmp->numChildren(), 1);
    EXPECT_EQ(bmp->getChildAt(0)->asContainer()->numChildren(), 0) << "no picture, and no message";
    answer(0, true);
    ASSERT_TRUE(untilAnswering());
}

// The empty text still writes a list file, unlike leaving the list out altogether. With no bar
// there is no level to choose, so chooseLevel() cannot be used here.
TEST_F(SpellingActivityTest, AListWithoutWordsShowsNoBarAndTheBackKeyStillCloses)
{
    start("a", "");
    EXPECT_EQ(activity().nav_bar, nullptr);
    harness->key(Keyboard::BACK);
    advance(600);
    EXPECT_THAT(host->places, ElementsAre("GAME"));
}
