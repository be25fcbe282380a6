#include "ReadingFixture.h"

#include "activities/lees/RoundBlanks.h"
#include "activities/lees/SentenceList.h"

#include <cmath>

using namespace leestest;

namespace {

std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

class Reading : public ReadingTest {
protected:
    // The entry of the sentence file that the page beneath shows as an exercise, and its blanks.
    struct Round {
        lees::SentenceEntry entry;
        lees::RoundBlanks blanks;
    };
    Round currentRound(const std::string& sentences, int nwords)
    {
        auto list = lees::SentenceList::parse(sentences);
        std::string onPage = shown("sin_mc2");
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto blanks = lees::RoundBlanks::removewords(list.allsentences[i], list.alloptions[i], nwords);
            if (trimmed(lees::joinWords(blanks.words)) == onPage)
                return { list.entry(i), blanks };
        }
        ADD_FAILURE() << "no sentence of the file is on the page: " << onPage;
        return {};
    }

    // Taps the blank of word `index` and picks `word` from the panel.
    void fill(int index, const std::string& word)
    {
        tap(marker("sin_mc2", index + 1));
        advance(25);
        auto panel = find("selectpanel");
        ASSERT_TRUE(panel && panel->visible()) << "the options open above the blank";
        for (int i = 1; i <= 4; ++i) {
            auto option = find("w" + std::to_string(i), panel->asContainer());
            auto txt = find<platform::TextField>("txt", option->asContainer());
            if (txt->text() == word) {
                tap(option);
                advance(25);
                return;
            }
        }
        ADD_FAILURE() << "the panel does not offer " << word;
    }

    // A wrong word of the blank's group.
    std::string wrongWord(const Round& round, int index)
    {
        auto options = round.blanks.getoptions(index);
        return options.at(1);
    }

    // Answers the open round, every blank right or the first one wrong, and presses OK.
    void answer(const std::string& sentences, int nwords, bool right)
    {
        Round round = currentRound(sentences, nwords);
        bool first = true;
        for (int index : round.blanks.fillwordidx) {
            fill(index, wrongWord(round, index));
            if (right || !first)
                fill(index, round.blanks.correctwords.at(index));
            first = false;
        }
        tapNamed("okbut");
        advance(25);
    }

    // From a level choice to the first open exercise; `opened` is when its clock started.
    void readToTheExercise(double* opened = nullptr)
    {
        ASSERT_TRUE(advanceUntil([this] { return exerciseStarted(); }, 40000));
        if (opened)
            *opened = now();
        ASSERT_TRUE(advanceUntil([this] { return exerciseOpen(); }, 1000));
    }

    // From a graded round to the next open exercise, or to the result panel; `opened` is when
    // the next round's clock started.
    void toNextRound(double* opened = nullptr)
    {
        // The banner of the next round comes to lie on the front page first.
        ASSERT_TRUE(advanceUntil(
            [this] { return visibleOnStage(*find("roundpanel", &page("sin_mc2"))) || find("yesbut"); }, 10000));
        ASSERT_TRUE(advanceUntil([this] { return exerciseStarted() || find("yesbut"); }, 10000));
        if (opened)
            *opened = now();
        ASSERT_TRUE(advanceUntil([this] { return exerciseOpen() || find("yesbut"); }, 1000));
    }

    int shownClip()
    {
        int shown = 0;
        for (int p = 1; p <= 22; ++p)
            if (find("p" + std::to_string(p))->visible())
                shown = p;
        return shown;
    }
};

} // namespace

TEST_F(Reading, FirstGameTurnsTheRulesAwayAndALaterGameStartsAtTheFirstSentence)
{
    start("e");
    advance(1200);
    EXPECT_TRUE(hasPlayed("7_welcome.mp3"));
    EXPECT_EQ(find<platform::TextField>("titletxt", &page("sin_mc"))->text(), "House of Reading");
    auto rules = find<platform::TextField>("infotxt", &page("sin_mc"))->text();
    EXPECT_TRUE(rules.starts_with("The reading exercise consist of 5 sentences")) << rules;
    EXPECT_TRUE(rules.ends_with("2 words are left out.\r\nClick on the Green 'PLAY' button to start...")) << rules;
    EXPECT_DOUBLE_EQ(find("red")->x(), -246) << "the book has slid in";

    chooseLevel(1);
    EXPECT_EQ(played().back(), "7_listen carefully.mp3");
    EXPECT_TRUE(find("infotxt", &page("sin_mc"))->visible()) << "the rules stay while the instruction plays";
    std::string first = shown("sin_mc2");
    EXPECT_FALSE(first.empty()) << "the page beneath already holds the first sentence";

    // The instruction ends after its second; the rules page then turns over 22 frames, one page
    // picture each, and acts on the 23rd, when the rules are put away.
    double instruction = playedAt("7_listen carefully.mp3");
    advance(instruction + 975 - now());
    std::vector<int> clips;
    std::vector<bool> rulesShown;
    for (int frame = 0; frame < 26; ++frame) {
        advance(25);
        clips.push_back(shownClip());
        rulesShown.push_back(find("infotxt", &page("sin_mc"))->visible());
    }
    auto firstFrame = std::find(clips.begin(), clips.end(), 1) - clips.begin();
    ASSERT_LE(firstFrame, 1);
    for (int p = 1; p <= 22; ++p)
        EXPECT_EQ(clips[firstFrame + p - 1], p);
    EXPECT_EQ(clips[firstFrame + 22], 22) << "the book rests on the last picture";
    EXPECT_TRUE(rulesShown[firstFrame + 21]);
    EXPECT_FALSE(rulesShown[firstFrame + 22]);

    // 300 ms after the turn the first sentence is on the front page and is read.
    ASSERT_TRUE(advanceUntil([&] { return played().back().starts_with("t"); }, 1000));
    // The instruction's second, 22 frames of 25 ms from the frame of its end, and 300 ms.
    EXPECT_EQ(playedAt(played().back()) - instruction, 1000 + 22 * 25 + 300);
    EXPECT_EQ(shown("sin_mc"), first);
    EXPECT_EQ(shownClip(), 0);

    // While the fifth sentence is read, the page beneath holds the banner of round 1.
    ASSERT_TRUE(advanceUntil([&] { return playCount("t") == 5; }));
    auto banner = find("roundpanel", &page("sin_mc2"));
    EXPECT_TRUE(banner->visible());
    EXPECT_EQ(find<platform::TextField>("txt", banner->asContainer())->text(), "Question\r1 of 5");
    EXPECT_EQ(find<platform::TextField>("titletxt", banner->asContainer())->text(), "Reading");

    readToTheExercise();
    EXPECT_EQ(played().back(), "7_correct word.mp3") << "the level's instruction opens round 1";

    for (int round = 0; round < 5; ++round) {
        answer(kFiveSentences, 1, true);
        toNextRound();
    }
    ASSERT_TRUE(find("yesbut"));
    advance(600);
    EXPECT_DOUBLE_EQ(find("red")->x(), -1066) << "the book slides out for the result";

    // A later game: no instruction and no rules page, the first sentence 300 ms after the level.
    tapNamed("yesbut");
    advance(100);
    rec->clear();
    tapNamed("option2");
    double again = now();
    ASSERT_TRUE(advanceUntil([&] { return !played().empty() && played().back().starts_with("t"); }, 2000));
    EXPECT_NEAR(now() - again, 300, 30);
    EXPECT_FALSE(hasPlayed("7_listen carefully.mp3"));
    EXPECT_TRUE(hasPlayed("swish.mp3")) << "the book comes back with a swish";
    EXPECT_TRUE(find("sin_mc")->visible());
    EXPECT_FALSE(find("infotxt", &page("sin_mc"))->visible());
    readToTheExercise();
    EXPECT_EQ(played().back(), "7_correct words.mp3") << "two words from the medium level on";
}

TEST_F(Reading, GradesEveryBlankOnItsLastPickAndStoresTheGame)
{
    start("e");
    advance(1200);
    chooseLevel(2);
    double opened = 0;
    readToTheExercise(&opened);
    for (int round = 0; round < 5; ++round) {
        // Every blank gets a wrong word first; round 3 keeps one wrong.
        answer(kFiveSentences, 2, round != 2);
        if (round == 2) {
            EXPECT_TRUE(playCount("wrong") > 0);
        }
        if (round < 4)
            toNextRound(&opened);
    }
    double graded = now() - 25;
    ASSERT_TRUE(advanceUntil([this] { return !host->results.empty(); }, 10000));
    ASSERT_EQ(host->results.size(), 1u);
    StoredResult r = host->results[0];
    EXPECT_EQ(r.sectionid, vk::StudentDatabase::vum_lees_e);
    EXPECT_EQ(r.correct, 9);
    EXPECT_EQ(r.total, 10) << "the total is the blanks graded";
    EXPECT_EQ(r.level, 2);
    // The clock of the last round, at its last tick before OK.
    EXPECT_LE(r.elapsed, graded - opened + 25);
    EXPECT_GE(r.elapsed, graded - opened - 150);
}

TEST_F(Reading, TapsOnTheTenthToTwelfthWordsOpenTheirGroups)
{
    // Five sentences alike, so that the first round is this one.
    std::string twelve;
    for (int i = 1; i <= 5; ++i)
        twelve += "W" + std::to_string(i)
            + " One two three four five six seven eight nine ten eleven twelve. ~six/two/one~ *ten* "
              "^five/four/nine^ #twelve#\r\n";
    start("e", twelve);
    advance(1200);
    chooseLevel(3);
    readToTheExercise();
    EXPECT_TRUE(marker("sin_mc2", 10)->visible());
    EXPECT_FALSE(marker("sin_mc2", 11)->visible());
    EXPECT_TRUE(marker("sin_mc2", 12)->visible());

    tap(marker("sin_mc2", 11));
    advance(25);
    EXPECT_FALSE(find("selectpanel")->visible()) << "the eleventh word is no blank";

    // Resting on an option speaks its word from the narration folder, 300 ms later.
    tap(marker("sin_mc2", 10));
    advance(25);
    auto option = find("w1", find("selectpanel")->asContainer());
    auto word = find<platform::TextField>("txt", option->asContainer())->text();
    auto b = option->getBounds(nullptr);
    rec->clear();
    harness->pointerMove(b.x + b.width / 2, b.y + b.height / 2);
    advance(275);
    EXPECT_TRUE(played().empty());
    advance(50);
    EXPECT_EQ(played(), (std::vector<std::string> { word + ".mp3" }));
    EXPECT_NE(rec->records(platform::SoundRecord::Kind::Play).at(0).file.find("/sounds/eng/"), std::string::npos);

    fill(9, "ten");
    EXPECT_EQ(find<platform::TextField>("w10", &page("sin_mc2"))->text(), "ten");
    fill(11, "five");
    fill(11, "twelve");
    EXPECT_EQ(find<platform::TextField>("w12", &page("sin_mc2"))->text(), "twelve");
    EXPECT_EQ(shown("sin_mc2"), "One two three four five six seven eight nine ten eleven twelve");
    rec->clear();
    tapNamed("okbut");
    advance(25);
    EXPECT_TRUE(playCount("correct") > 0);
    EXPECT_TRUE(find("correct", marker("sin_mc2", 10)->asContainer())->visible());
    EXPECT_TRUE(find("correct", marker("sin_mc2", 12)->asContainer())->visible());
}

TEST_F(Reading, ATimeOutGradesWhatIsThereAndBlinksTheRightAnswer)
{
    start("e");
    advance(1200);
    chooseLevel(1);
    double opened = 0;
    readToTheExercise(&opened);
    Round round = currentRound(kFiveSentences, 1);
    ASSERT_EQ(round.blanks.fillwordidx.size(), 1u);
    int blank = round.blanks.fillwordidx[0];
    auto box = marker("sin_mc2", blank + 1);
    auto cross = find("wrong", box->asContainer());

    ASSERT_TRUE(advanceUntil([&] { return now() >= opened + 29000; }, 31000));
    // The options are open when the clock runs out: they go with the grading, and a late pick
    // cannot change the graded round.
    tap(box);
    advance(25);
    EXPECT_TRUE(find("selectpanel")->visible());
    ASSERT_TRUE(advanceUntil([&] { return now() >= opened + 29950; }, 31000));
    double graded = -1;
    for (int ms = 0; ms < 400 && graded < 0; ms += 5) {
        advance(5);
        if (cross->visible())
            graded = now();
    }
    ASSERT_GT(graded, 0) << "the clock ran out";
    EXPECT_FALSE(find("selectpanel")->visible());
    EXPECT_GE(graded - opened, 30000);
    EXPECT_TRUE(playCount("wrong") > 0);
    EXPECT_FALSE(find("okbut")->visible());

    // 1000 ms after grading the sentence as stored is back, and its box blinks nine times, every
    // 300 ms; at the tenth firing the boxes stay and the sentence is read again.
    auto at = [&](double ms) { advance(graded + ms - now()); };
    at(995);
    EXPECT_TRUE(box->visible());
    at(1005);
    EXPECT_FALSE(box->visible());
    EXPECT_EQ(find<platform::TextField>("w" + std::to_string(blank + 1), &page("sin_mc2"))->text(),
        lees::splitWords(round.entry.sentence).at(blank));
    for (int firing = 2; firing <= 9; ++firing) {
        at(1000 + (firing - 1) * 300 + 5);
        EXPECT_EQ(box->visible(), firing % 2 == 0) << firing;
    }
    rec->clear();
    at(1000 + 9 * 300 + 5);
    EXPECT_TRUE(box->visible());
    EXPECT_EQ(played(), (std::vector<std::string> { lees::stripdot(round.entry.code) + ".mp3" }));
    // 2000 ms later the sentence goes to the front page, and 100 ms after that the page turns.
    at(1000 + 9 * 300 + 1995);
    EXPECT_EQ(shown("sin_mc"), "");
    at(1000 + 9 * 300 + 2005);
    EXPECT_EQ(shown("sin_mc") + " ", round.entry.sentence);
    EXPECT_FALSE(find("sin_mc")->visible());
    at(1000 + 9 * 300 + 2000 + 100 + 30);
    EXPECT_TRUE(find("sin_mc")->visible());
    EXPECT_GE(shownClip(), 1);
    EXPECT_LE(shownClip(), 3);
}

TEST_F(Reading, ALastRoundThatTimesOutStoresAtLeastTheLimit)
{
    start("e");
    advance(1200);
    chooseLevel(1);
    readToTheExercise();
    for (int round = 0; round < 4; ++round) {
        answer(kFiveSentences, 1, true);
        toNextRound();
    }
    ASSERT_TRUE(advanceUntil([this] { return !host->results.empty(); }, 60000));
    StoredResult r = host->results[0];
    EXPECT_EQ(r.correct, 4);
    EXPECT_EQ(r.total, 5) << "a blank left as ? counts in the total";
    EXPECT_EQ(r.level, 1);
    EXPECT_GE(r.elapsed, 30000);
}

TEST_F(Reading, MissingRecordingsDoNotStopTheAfrikaansGame)
{
    start("a", kFiveSentences, false);
    advance(1200);
    chooseLevel(1);
    // Each page whose recording is missing stays long enough to be read, and the book goes on.
    ASSERT_TRUE(advanceUntil([this] { return exerciseOpen(); }, 60000));
    auto banner = find("roundpanel", &page("sin_mc"));
    EXPECT_EQ(find<platform::TextField>("txt", banner->asContainer())->text(), "Vraag\r1 van 5");
    for (int round = 0; round < 5; ++round) {
        answer(kFiveSentences, 1, round != 0);
        toNextRound();
    }
    ASSERT_TRUE(advanceUntil([this] { return !host->results.empty(); }, 10000));
    EXPECT_EQ(host->results[0].sectionid, vk::StudentDatabase::vum_lees_a);
    EXPECT_EQ(host->results[0].correct, 4);
    EXPECT_EQ(host->results[0].total, 5);
}

TEST_F(Reading, ASentenceWithoutBlanksIsReadAndTheGameGoesOn)
{
    std::string none;
    for (int i = 1; i <= 5; ++i)
        none += "N" + std::to_string(i) + " The sun is hot today. ~a/b/c~ *Sun* ^d/e/f^ #warm#\r\n";
    start("e", none);
    advance(1200);
    chooseLevel(2);
    ASSERT_TRUE(
        advanceUntil([this] { return playCount("n") > 0 && find("roundpanel", &page("sin_mc"))->visible(); }, 40000));
    ASSERT_TRUE(advanceUntil([this] { return !find("roundpanel", &page("sin_mc2"))->visible(); }, 5000));
    EXPECT_EQ(shown("sin_mc2"), "The sun is hot today.");
    EXPECT_FALSE(exerciseOpen());
    // The whole sentence stands on the page, is read, and the game goes on without the clock.
    ASSERT_TRUE(advanceUntil([this] { return !host->results.empty(); }, 60000));
    EXPECT_EQ(host->results[0].correct, 0);
    EXPECT_EQ(host->results[0].total, 0);
    EXPECT_EQ(host->results[0].elapsed, 0) << "no round was timed";
}

TEST_F(Reading, BackKeyDuringATurnStopsTheBookAndLeavesForTheMenu)
{
    start("e");
    advance(1200);
    chooseLevel(1);
    ASSERT_TRUE(advanceUntil([this] { return shownClip() == 5; }, 5000));
    harness->key(platform::Keyboard::BACK);
    advance(100);
    EXPECT_EQ(shownClip(), 5) << "the turn stops where it is";
    advance(400);
    EXPECT_EQ(host->places, (std::vector<std::string> { "GAME" }));
    EXPECT_TRUE(host->results.empty());
}
