#include "fruitmaths/FruitTestSupport.h"

#include "activities/wiskunde/games/AdditionGame.h"

#include <gtest/gtest.h>

using namespace fruittest;

namespace {

class AdditionTest : public GameTest<AdditionGame> {
protected:
    int qty(int b) { return game->question().baskets.at(std::size_t(b - 1)).qty; }
    int total() { return game->question().total; }
    std::string equation() { return game->eqpanel->eqtxt()->text(); }

    // Answers every note of the round as asked, waiting for each to show.
    void answerNotes(bool right)
    {
        for (int b = 1; b <= game->nBaskets; ++b) {
            ASSERT_TRUE(untilNote(b)) << "note " << b;
            tap(noteButton(b, qty(b), right));
            advance(kFrame);
        }
    }
    // A whole round; false when it did not reach its answer step.
    void playRound(bool notesRight, bool answerRight)
    {
        answerNotes(notesRight);
        ASSERT_TRUE(untilAnswerOpen());
        answerWith(total(), answerRight);
    }
    const std::vector<platform::SoundRecord> plays() { return rec->records(platform::SoundRecord::Kind::Play); }
};

// The start of a game: the info panel comes in with the welcome, a level choice sends it away,
// the banner names round 1, and the baskets glide in with their first instruction.
TEST_F(AdditionTest, ALevelChoiceLeadsThroughTheBannerToTheBaskets)
{
    start("a");
    EXPECT_TRUE(vk::test::played(*rec, "3_welkom optel.mp3"));
    advance(2600);
    EXPECT_NEAR(game->infopanel->y(), 48, 1);
    EXPECT_EQ(game->infopanel->titletxt()->text(), "Huis van Optel");
    EXPECT_NE(game->infopanel->txt()->text().find("\r\nKliek op die Groen 'SPEEL' knoppie"), std::string::npos);

    chooseLevel(1);
    const double chosen = now();
    EXPECT_EQ(game->roundcount, 0);
    EXPECT_EQ(game->totalscore, 15);
    EXPECT_EQ(game->roundpanel->txt()->text(), "Rondte\r1 van 5");
    EXPECT_EQ(game->roundpanel->titletxt()->text(), "Wiskunde: Optelling");
    ASSERT_TRUE(advanceUntil([&] { return playCount("swish.mp3") > 0; }, 4000));
    EXPECT_NEAR(now() - chosen, 3000, 2 * kFrame);
    EXPECT_FALSE(game->basket(3).visible());
    EXPECT_LE(game->infopanel->y(), -900);

    // The first instruction, word by word, names the fruit of basket 1 and its ribbon; on easy in
    // the first round it ends with the hint about the counting help.
    const double glide = now();
    ASSERT_TRUE(untilNote(1));
    EXPECT_NEAR(now() - glide, 1000, 2 * kFrame);
    EXPECT_NEAR(game->basket(1).x(), 258, 0.5);
    EXPECT_NEAR(game->basket(2).x(), 765, 0.5);
    ASSERT_TRUE(advanceUntil([&] { return game->istidx >= game->isttot; }, 30000));
    std::vector<std::string> words;
    for (const auto& f : playedFiles(glide))
        if (f.rfind("3_", 0) == 0)
            words.push_back(f);
    const int kind = game->question().baskets[0].fruit;
    EXPECT_EQ(words,
        (std::vector<std::string> { "3_tel al die.mp3", fruitWord(kind, 2, "a"), "3_rooi strikkie.mp3",
            "3_tik aantal in.mp3", "3_vrugte in mandjie.mp3" }));
    EXPECT_EQ(game->focusbasket, 1);
}

// A right note and a wrong one, on the clock: the right one moves on 1500 ms later; the wrong one
// blinks the right count five times with "pong2.mp3", puts it in the equation and moves on 1000
// ms after the blink.
TEST_F(AdditionTest, ARightAndAWrongNoteOnTheClock)
{
    start("e", 7);
    chooseLevel(2);
    ASSERT_TRUE(untilNote(1));
    const double t1 = now();
    tap(noteButton(1, qty(1)));
    EXPECT_TRUE(anyCorrectSound(t1));
    EXPECT_TRUE(game->note(1).correct()->visible());
    EXPECT_FALSE(game->note(1).numbers()[0]->visible()) << "one try";
    EXPECT_EQ(game->correctcount, 1);
    EXPECT_EQ(game->focusbasket, 0);
    advance(1500 - kFrame);
    EXPECT_FALSE(game->note(2).visible());
    advance(2 * kFrame);
    EXPECT_FALSE(game->note(1).visible());
    EXPECT_TRUE(game->note(2).visible());
    EXPECT_EQ(equation(), std::to_string(qty(1)) + " + ");
    EXPECT_EQ(game->focusbasket, 2);

    const double t2 = now();
    tap(noteButton(2, qty(2), false));
    EXPECT_TRUE(anyWrongSound(t2));
    EXPECT_TRUE(game->note(2).wrong()->visible());
    auto badge = game->basket(2).correctval();
    for (int tick = 1; tick <= 10; ++tick) {
        advance(300);
        EXPECT_EQ(badge->visible(), tick % 2 == 1) << "tick " << tick;
        EXPECT_EQ(playCount("pong2.mp3", t2), (tick + 1) / 2) << "tick " << tick;
    }
    EXPECT_EQ(find<platform::TextField>("txt", badge.get())->text(), std::to_string(qty(2)));
    advance(300);
    EXPECT_FALSE(badge->visible());
    EXPECT_FALSE(game->answerOpen());
    advance(1000 - kFrame);
    EXPECT_FALSE(game->answerOpen());
    advance(2 * kFrame);
    ASSERT_TRUE(game->answerOpen());
    EXPECT_EQ(equation(), std::to_string(qty(1)) + " + " + std::to_string(qty(2)) + " = ");
    EXPECT_EQ(game->correctcount, 1) << "the wrong note counts nothing";
    EXPECT_EQ(game->focusbasket, -1);
    EXPECT_TRUE(vk::test::played(*rec, "3_amounts of the baskets.mp3"));
}

// A right answer ends the round 2000 ms later; a wrong one blinks the right answer in the box,
// "ding.mp3" as it hides, and ends the round 1000 ms after the blink.
TEST_F(AdditionTest, RightAndWrongAnswers)
{
    start("e", 3);
    chooseLevel(1);
    answerNotes(true);
    ASSERT_TRUE(untilAnswerOpen());
    answerWith(total(), true);
    EXPECT_TRUE(game->eqpanel->correct()->visible());
    EXPECT_FALSE(game->eqpanel->okbut()->visible());
    EXPECT_FALSE(game->answeroptions->visible());
    EXPECT_EQ(game->correctcount, 3);
    advance(2000 - kFrame);
    EXPECT_EQ(playCount("woosh3.mp3"), 0);
    advance(2 * kFrame);
    EXPECT_EQ(playCount("woosh3.mp3"), 1);

    answerNotes(true);
    ASSERT_TRUE(untilAnswerOpen());
    EXPECT_EQ(game->roundcount, 1);
    EXPECT_TRUE(vk::test::played(*rec, "3_type in total.mp3"));
    advance(1100);
    // A typed answer and OK.
    harness->typeText(std::to_string(total() + 1));
    EXPECT_EQ(game->eqpanel->edit()->text(), std::to_string(total() + 1));
    const double tw = now();
    tap(game->eqpanel->okbut());
    EXPECT_TRUE(anyWrongSound(tw));
    EXPECT_TRUE(game->eqpanel->wrong()->visible());
    auto edit = game->eqpanel->edit();
    advance(1500);
    EXPECT_FALSE(edit->visible());
    EXPECT_EQ(edit->text(), std::to_string(total()));
    EXPECT_EQ(playCount("ding.mp3", tw), 1);
    for (int tick = 2; tick <= 10; ++tick) {
        advance(300);
        EXPECT_EQ(edit->visible(), tick % 2 == 0) << tick;
    }
    EXPECT_EQ(playCount("ding.mp3", tw), 5);
    advance(300);
    EXPECT_TRUE(edit->visible());
    EXPECT_EQ(playCount("woosh3.mp3"), 1);
    advance(1000 + kFrame);
    EXPECT_EQ(playCount("woosh3.mp3"), 2);
    EXPECT_EQ(game->correctcount, 5);
}

// Nothing is graded twice, and an empty box with OK is a wrong answer.
TEST_F(AdditionTest, AnEmptyBoxIsWrongAndNothingIsGradedTwice)
{
    start("e", 11);
    chooseLevel(1);
    answerNotes(true);
    ASSERT_TRUE(untilAnswerOpen());
    advance(1100);
    auto right = optionButton(total());
    tap(game->eqpanel->okbut());
    EXPECT_TRUE(game->eqpanel->wrong()->visible());
    game->onAnswerOptionsClick(*std::make_unique<platform::MouseEvent>(platform::MouseEvent::CLICK, false, 0, 0));
    tap(right);
    EXPECT_EQ(game->correctcount, 2);
    EXPECT_FALSE(game->answerOpen());
}

// The clock runs out: the cross without a wrong sound, the right answer blinks, and the clock
// goes on measuring until it stops itself.
TEST_F(AdditionTest, ATimeOutCountsAsAWrongAnswer)
{
    start("e", 5);
    chooseLevel(3);
    answerNotes(true);
    ASSERT_TRUE(untilAnswerOpen());
    const double opened = now();
    EXPECT_TRUE(game->basket(3).visible());
    EXPECT_EQ(
        equation(), std::to_string(qty(1)) + " + " + std::to_string(qty(2)) + " + " + std::to_string(qty(3)) + " = ");
    ASSERT_TRUE(advanceUntil([&] { return game->eqpanel->wrong()->visible(); }, 31000));
    EXPECT_NEAR(now() - opened, 30000, 150);
    EXPECT_FALSE(anyWrongSound(opened));
    EXPECT_FALSE(game->answeroptions->visible());
    EXPECT_FALSE(game->eqpanel->okbut()->visible());
    EXPECT_EQ(game->focusbasket, 0);
    advance(4500);
    EXPECT_EQ(game->eqpanel->edit()->text(), std::to_string(total()));
    EXPECT_GT(game->nav_bar->getTimelapsed(), 30000);
    EXPECT_EQ(game->correctcount, 3);
    EXPECT_EQ(playCount("woosh3.mp3"), 0);
    advance(1000 + kFrame);
    EXPECT_EQ(playCount("woosh3.mp3"), 1);
}

// The counting help takes the slot nearest the pointer within 75 px, the lower number on a tie,
// and refuses it, without trying the next, when it is not the fruit asked for.
TEST_F(AdditionTest, TheCountingHelpTakesTheNearestSlot)
{
    start("e", 2);
    chooseLevel(1);
    ASSERT_TRUE(untilNote(1));
    auto& b = game->basket(1);
    const int asked = game->question().baskets[0].fruit;
    const int other = asked == FruitKind::kApple ? FruitKind::kPear : FruitKind::kApple;
    // Slot 1 lies in the middle of the bottom row, slot 2 62 px to its left, slot 3 to its right.
    for (auto& slot : b.slots())
        slot->show(FruitKind::kEmpty);
    b.slot(1)->show(other);
    b.slot(2)->show(asked);
    b.slot(3)->show(asked);
    const platform::Point s1 { b.slot(1)->x(), b.slot(1)->y() };
    struct Case {
        double dx;
        double dy;
        int slot;
    };
    for (Case c : { Case { 0, 0, -1 }, Case { -30, 0, -1 }, Case { -31, 0, -1 }, Case { -32, 0, 2 }, Case { -62, 0, 2 },
             Case { 40, 0, 3 }, Case { 62, 80, -1 }, Case { -62, 74, 2 }, Case { -62, 76, -1 }, Case { -124, 0, -1 } })
        EXPECT_EQ(game->getfruitnearmouse(b, { s1.x + c.dx, s1.y + c.dy }), c.slot) << c.dx << "," << c.dy;

    // A tap on the other fruit counts nothing, though a fruit to count lies 62 px away.
    tap(b.slot(1));
    EXPECT_FALSE(b.arrow()->visible());
    tap(b.slot(2));
    EXPECT_TRUE(b.arrow()->visible());
    EXPECT_EQ(find<platform::TextField>("txt", b.arrow().get())->text(), "1");
    EXPECT_TRUE(vk::test::played(*rec, "3_1.mp3"));
    tap(b.slot(2));
    tap(b.slot(3));
    EXPECT_EQ(find<platform::TextField>("txt", b.arrow().get())->text(), "2") << "a counted fruit counts once";
    // The other basket's note is not open: its fruit count nothing yet.
    auto& b2 = game->basket(2);
    for (auto& slot : b2.slots())
        if (slot->holdsFruit()) {
            tap(slot);
            break;
        }
    EXPECT_FALSE(b2.arrow()->visible());
    // The arrow fades a second after the last count.
    advance(1000 + 500 + 2 * kFrame);
    EXPECT_NEAR(b.arrow()->alpha(), 0, 0.01);
}

// On medium the fruit take no taps at all.
TEST_F(AdditionTest, TheCountingHelpIsForTheEasyLevelOnly)
{
    start("e", 2);
    chooseLevel(2);
    ASSERT_TRUE(untilNote(1));
    for (auto& slot : game->basket(1).slots())
        if (slot->holdsFruit())
            tap(slot);
    EXPECT_FALSE(game->basket(1).arrow()->visible());
}

// A whole game: every banner names its round, all answers right store 15 of 15; Yes and another
// level start again from round 1 with new questions.
TEST_F(AdditionTest, AGameStoresItsResultAndCanStartAgain)
{
    start("e", 21);
    chooseLevel(1);
    std::vector<std::string> banners;
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(untilNote(1));
        banners.push_back(game->roundpanel->txt()->text());
        playRound(true, true);
    }
    ASSERT_TRUE(advanceUntil([&] { return !host->results.empty(); }, 10000));
    advance(5000);
    EXPECT_FALSE(game->roundpanel->visible()) << "no sixth banner";
    EXPECT_EQ(banners.back(), "Round\r5 of 5");
    EXPECT_EQ(banners.front(), "Round\r1 of 5");
    ASSERT_EQ(host->results.size(), 1u);
    const auto& r = host->results[0];
    EXPECT_EQ(r.sectionid, 10);
    EXPECT_EQ(r.correct, 15);
    EXPECT_EQ(r.total, 15);
    EXPECT_EQ(r.level, 1);
    EXPECT_GE(r.elapsed, 1000);
    EXPECT_LE(r.elapsed, 1200);
    ASSERT_TRUE(game->respanel);
    EXPECT_EQ(game->roundcount, 4);

    const auto firstGame = game->questions;
    advance(1500);
    tap(game->respanel->yesButton());
    advance(kFrame);
    tap(game->nav_bar->levelOption(3));
    advance(kFrame);
    EXPECT_EQ(game->roundcount, 0);
    EXPECT_EQ(game->correctcount, 0);
    EXPECT_EQ(game->totalscore, 20);
    EXPECT_EQ(game->roundpanel->txt()->text(), "Round\r1 of 5");
    EXPECT_EQ(game->questions[0].baskets.size(), 3u);
}

// A time-out in the fifth round stores what the clock measured, beyond the limit.
TEST_F(AdditionTest, ATimeOutInTheLastRoundStoresTheClocksMeasure)
{
    start("e", 4);
    chooseLevel(3);
    for (int round = 0; round < 4; ++round)
        playRound(true, round != 1);
    answerNotes(true);
    ASSERT_TRUE(untilAnswerOpen());
    ASSERT_TRUE(advanceUntil([&] { return !host->results.empty(); }, 45000));
    const auto& r = host->results[0];
    EXPECT_EQ(r.correct, 18);
    EXPECT_EQ(r.total, 20);
    EXPECT_EQ(r.level, 3);
    EXPECT_GT(r.elapsed, 30000);
}

// Closing during the answer's blink: silence at once, every timer stopped, the maths menu 500 ms
// later, and nothing of the game sounds or moves on afterwards.
TEST_F(AdditionTest, ClosingStopsEveryTimerAndSound)
{
    start("e", 9);
    chooseLevel(1);
    answerNotes(true);
    ASSERT_TRUE(untilAnswerOpen());
    answerWith(total(), false);
    advance(1600);
    EXPECT_TRUE(game->focustimer->running());
    tap(game->nav_bar->part("closebut"));
    const double closed = now();
    for (auto* t : { &game->playnextinstructtimer, &game->focustimer, &game->nextnotetimer, &game->nextsteptimer,
             &game->flashcorrecttimer, &game->flashanswertimer, &game->nextroundtimer, &game->hidearrowtimer })
        EXPECT_FALSE((*t)->running());
    // Only the bar's own click may still sound; the game's narration and effects are stopped.
    for (const auto& file : rec->playingFiles())
        EXPECT_EQ(file.find(".mp3"), std::string::npos) << file;
    advance(500 + kFrame);
    EXPECT_EQ(host->places, std::vector<std::string> { "WISKUNDE" });
    const double x = game->basket(1).x();
    advance(10000);
    for (const auto& p : rec->records(platform::SoundRecord::Kind::Play))
        EXPECT_LT(p.timeMs, closed + 1) << p.file << " played after the close";
    EXPECT_EQ(game->basket(1).x(), x);
    EXPECT_EQ(host->places.size(), 1u);
}

// A word that cannot be played counts as said: with no recordings at all the first instruction
// runs through its words and the round goes on.
TEST_F(AdditionTest, AWordThatCannotPlayCountsAsSaid)
{
    vk::test::TempFolder empty;
    start("e", 1, empty.str());
    rec->setPlayMissingFiles(false);
    chooseLevel(1);
    ASSERT_TRUE(untilNote(1));
    ASSERT_TRUE(advanceUntil([&] { return game->istidx >= game->isttot; }, 2000));
    int missing = 0;
    for (const auto& r : rec->records(platform::SoundRecord::Kind::Missing))
        missing += std::filesystem::path(r.file).filename().string().rfind("3_", 0) == 0 ? 1 : 0;
    EXPECT_GE(missing, 5);
    tap(noteButton(1, qty(1)));
    EXPECT_TRUE(untilNote(2));
}

} // namespace
