#include "fruitmaths/FruitTestSupport.h"

#include "activities/wiskunde/games/SubtractionGame.h"
#include "activities/wiskunde/games/SubtractionQuestions.h"

#include <gtest/gtest.h>

#include <set>

using namespace fruittest;

namespace {

// Every level over many games: the ranges, no pair twice in a game, the kinds, and over all games
// every valid pair (45, 91 and 136 of them) drawn and nothing else.
TEST(SubtractionQuestions, EveryLevelDrawsEveryValidPairAndNoOther)
{
    struct Case {
        int level;
        int qtyMin, qtyMax, deductMax, diffMin, diffMax, pairs;
    };
    for (Case c :
        { Case { 1, 2, 10, 9, 1, 9, 45 }, Case { 2, 3, 15, 13, 2, 14, 91 }, Case { 3, 5, 20, 16, 4, 19, 136 } }) {
        EXPECT_EQ(SubtractionLevel::forLevel(c.level).validPairs(), c.pairs);
        std::set<std::pair<int, int>> seen;
        for (unsigned seed = 0; seed < 600; ++seed) {
            auto questions = createSubtractionQuestions(c.level, seeded(seed + 7000 * unsigned(c.level)));
            ASSERT_EQ(questions.size(), 5u);
            std::set<std::pair<int, int>> game;
            std::set<int> kinds;
            for (const auto& q : questions) {
                EXPECT_TRUE(q.qty >= c.qtyMin && q.qty <= c.qtyMax) << c.level << ": qty " << q.qty;
                EXPECT_TRUE(q.deduct >= 1 && q.deduct <= c.deductMax) << c.level << ": deduct " << q.deduct;
                EXPECT_EQ(q.answer, q.qty - q.deduct);
                EXPECT_TRUE(q.answer >= c.diffMin && q.answer <= c.diffMax) << c.level << ": answer " << q.answer;
                game.insert({ q.qty, q.deduct });
                seen.insert({ q.qty, q.deduct });
                kinds.insert(q.fruit);
            }
            EXPECT_EQ(game.size(), 5u) << "level " << c.level << ": a pair once a game";
            if (c.level == 1) {
                EXPECT_EQ(kinds.size(), 5u) << "easy: the five kinds once each";
                EXPECT_FALSE(kinds.count(FruitKind::kMixed));
            } else {
                EXPECT_EQ(kinds, std::set<int> { FruitKind::kMixed });
            }
        }
        EXPECT_EQ(int(seen.size()), c.pairs) << "level " << c.level;
    }
}

TEST(SubtractionQuestions, TheFirstBowlHoldsTheCountScattered)
{
    std::set<int> places;
    for (unsigned seed = 0; seed < 200; ++seed) {
        SubtractionQuestion one { 7, 3, FruitKind::kBanana, 4 };
        auto list = subtractionFruitList(one, seeded(seed));
        ASSERT_EQ(list.size(), 20u);
        EXPECT_EQ(std::count(list.begin(), list.end(), FruitKind::kBanana), 7);
        EXPECT_EQ(std::count(list.begin(), list.end(), 0), 13);
        places.insert(int(std::find(list.begin(), list.end(), FruitKind::kBanana) - list.begin()));

        SubtractionQuestion mixed { 20, 4, FruitKind::kMixed, 16 };
        for (int kind : subtractionFruitList(mixed, seeded(seed)))
            EXPECT_TRUE(kind >= FruitKind::kFirst && kind <= FruitKind::kLast);
    }
    EXPECT_GT(places.size(), 5u);
}

class SubtractionTest : public GameTest<SubtractionGame> {
protected:
    const SubtractionQuestion& q() { return game->question(); }
    std::string equation() { return game->eqpanel->eqtxt()->text(); }
    platform::Point stageOf(const platform::DisplayObject& o) { return o.localToGlobal({ 0, 0 }); }
    platform::Point bowl2Centre() { return stageOf(game->bowl(2)); }

    // A shown fruit of the first bowl that a press would take.
    std::shared_ptr<FruitSlot> takeable()
    {
        for (auto& slot : game->bowl(1).slots())
            if (slot->visible() && slot->holdsFruit())
                return slot;
        return nullptr;
    }
    void dragTo(const std::shared_ptr<FruitSlot>& slot, platform::Point to)
    {
        ASSERT_TRUE(slot);
        harness->drag(stageOf(*slot), to, 6, 0);
    }
    // Up to the drag step of the round, both notes answered as asked.
    void untilDrag(bool noteRight = true)
    {
        ASSERT_TRUE(untilNote(1));
        tap(noteButton(1, q().qty, noteRight));
        ASSERT_TRUE(advanceUntil([&] { return game->fruitmode == FruitMode::Drag; }, 6000));
    }
    void dropAll()
    {
        for (int i = 0; i < q().deduct; ++i) {
            dragTo(takeable(), bowl2Centre());
            advance(kFrame);
        }
    }
    void playRound(bool right)
    {
        untilDrag();
        dropAll();
        ASSERT_TRUE(untilNote(2));
        tap(noteButton(2, q().deduct));
        ASSERT_TRUE(untilAnswerOpen());
        answerWith(q().answer, right);
    }
};

// The drop rule: strictly inside the second bowl's box, the nearest empty slot closer than 350 px.
TEST_F(SubtractionTest, TheDropRuleAtTheBoxEdgesAndAt350)
{
    start("e", 3);
    chooseLevel(2);
    ASSERT_TRUE(untilNote(1));
    auto& b2 = game->bowl(2);
    const platform::Point c = stageOf(b2);
    const double w = b2.boxWidth() / 2, h = b2.boxHeight() / 2;
    struct Edge {
        double dx, dy;
        bool takes;
    };
    for (Edge e : { Edge { 0, 0, true }, Edge { -w + 0.5, 0, true }, Edge { -w, 0, false }, Edge { w, 0, false },
             Edge { w - 0.5, 0, true }, Edge { 0, -h, false }, Edge { 0, -h + 0.5, true }, Edge { 0, h, false },
             Edge { 0, h - 0.5, true } })
        EXPECT_EQ(game->getnearestfruitpos({ c.x + e.dx, c.y + e.dy }) > 0, e.takes) << e.dx << "," << e.dy;

    // Only the far right slot of the bottom row left empty: 349 px away it is taken, 350 not.
    int last = 0;
    for (auto& slot : b2.slots())
        if (!last || slot->x() > b2.slot(last)->x() + 0.1
            || (slot->x() > b2.slot(last)->x() - 0.1 && slot->y() > b2.slot(last)->y()))
            last = slot->number();
    for (auto& slot : b2.slots())
        slot->show(slot->number() == last ? FruitKind::kEmpty : FruitKind::kApple);
    const platform::Point s { b2.slot(last)->x(), b2.slot(last)->y() };
    EXPECT_EQ(game->getnearestfruitpos({ c.x + s.x - 349, c.y + s.y }), last);
    EXPECT_EQ(game->getnearestfruitpos({ c.x + s.x - 350, c.y + s.y }), -1);
    EXPECT_EQ(game->getnumberoffruitinbowl(b2), 19);
}

// Dragging: a fruit dropped anywhere in the second bowl sits in its nearest empty slot; one
// released outside goes back with "pong1.mp3"; after the asked number nothing more moves, and
// note 2 comes 1000 ms later.
TEST_F(SubtractionTest, FruitMoveOneWayUpToTheAskedNumber)
{
    start("e", 4);
    chooseLevel(2);
    untilDrag();
    ASSERT_GE(q().deduct, 2);
    auto first = takeable();
    const platform::Point home { first->x(), first->y() };
    // Back over the first bowl: it jumps back.
    double before = now();
    dragTo(first, stageOf(game->bowl(1)));
    EXPECT_EQ(playCount("puzzleup.mp3", before), 1);
    EXPECT_EQ(playCount("pong1.mp3", before), 1);
    EXPECT_EQ(first->x(), home.x);
    EXPECT_EQ(first->y(), home.y);
    EXPECT_TRUE(first->visible());
    EXPECT_EQ(game->getnumberoffruitinbowl(game->bowl(2)), 0);

    // Into the bowl, near its top left: the nearest empty slot there takes it.
    advance(kFrame);
    const int kind = first->kind();
    auto& b2 = game->bowl(2);
    const platform::Point drop { stageOf(b2).x - 150, stageOf(b2).y - 140 };
    const int expected = game->getnearestfruitpos(drop);
    before = now();
    dragTo(first, drop);
    EXPECT_FALSE(first->visible());
    EXPECT_EQ(b2.slot(expected)->kind(), kind);
    EXPECT_EQ(playCount("pong1.mp3", before), 1) << "medium: a drop sounds pong1";
    EXPECT_EQ(game->getnumberoffruitinbowl(b2), 1);

    for (int i = 1; i < q().deduct; ++i) {
        advance(kFrame);
        dragTo(takeable(), bowl2Centre());
    }
    EXPECT_EQ(game->fruitmode, FruitMode::None);
    dragTo(takeable(), bowl2Centre());
    EXPECT_EQ(game->getnumberoffruitinbowl(b2), q().deduct) << "nothing more moves";
    advance(1000 - kFrame);
    EXPECT_FALSE(game->note(2).visible());
    advance(2 * kFrame);
    EXPECT_TRUE(game->note(2).visible());
    EXPECT_TRUE(vk::test::played(*rec, "3_type in amount.mp3"));
}

// A release that lands on no slot still ends the drag; a release with no drag only sounds.
TEST_F(SubtractionTest, EveryReleaseEndsTheDrag)
{
    start("e", 4);
    chooseLevel(2);
    untilDrag();
    auto fruit = takeable();
    const platform::Point home { fruit->x(), fruit->y() };
    const platform::Point at = stageOf(*fruit);
    harness->pointerDown(at.x, at.y);
    ASSERT_TRUE(game->dragfruit == fruit);
    ASSERT_EQ(platform::Sprite::dragged(), fruit.get());
    platform::MouseEvent offEverySlot(platform::MouseEvent::MOUSE_UP, true, 20, 20);
    harness->stage().dispatchEvent(offEverySlot);
    EXPECT_EQ(platform::Sprite::dragged(), nullptr);
    EXPECT_EQ(fruit->x(), home.x);
    EXPECT_EQ(fruit->y(), home.y);

    advance(kFrame);
    double before = now();
    game->onFruit_MouseUp(offEverySlot);
    EXPECT_EQ(playCount("pong1.mp3", before), 1);
    EXPECT_EQ(game->getnumberoffruitinbowl(game->bowl(2)), 0);
}

// On easy a drop during the drag instruction cuts the word, says the count in the second bowl and
// then goes on with the next word.
TEST_F(SubtractionTest, ADropOnEasyIsCountedAloudAndTheInstructionGoesOn)
{
    start("a", 2);
    chooseLevel(1);
    untilDrag();
    ASSERT_GE(q().deduct, 2);
    const double dragFrom = now();
    // While the number word of the instruction is being said.
    ASSERT_TRUE(
        advanceUntil([&] { return game->istidx == 1 && playCount(numberWord(q().deduct), dragFrom) == 1; }, 3000));
    const double dropped = now();
    dragTo(takeable(), bowl2Centre());
    ASSERT_TRUE(advanceUntil([&] { return game->istidx >= game->isttot; }, 10000));
    std::vector<std::string> words;
    for (const auto& f : playedFiles(dropped))
        if (f.rfind("3_", 0) == 0)
            words.push_back(f);
    EXPECT_EQ(words,
        (std::vector<std::string> { "3_1.mp3", fruitWord(q().fruit, q().deduct, "a"), "3_in die tweede bak.mp3" }));
}

// The counting help on easy counts the first bowl while its note waits, and in the answer step
// only the fruit left in it; the second bowl takes no taps.
TEST_F(SubtractionTest, TheCountingHelpCountsWhatIsLeftInTheFirstBowl)
{
    start("e", 2);
    chooseLevel(1);
    ASSERT_TRUE(untilNote(1));
    auto& b1 = game->bowl(1);
    tap(takeable());
    EXPECT_TRUE(b1.arrow()->visible());
    tap(noteButton(1, q().qty));
    ASSERT_TRUE(advanceUntil([&] { return game->fruitmode == FruitMode::Drag; }, 6000));
    dropAll();
    ASSERT_TRUE(untilNote(2));
    for (auto& slot : game->bowl(2).slots())
        if (slot->holdsFruit()) {
            tap(slot);
            break;
        }
    EXPECT_FALSE(game->bowl(2).arrow()->visible());
    tap(noteButton(2, q().deduct));
    ASSERT_TRUE(untilAnswerOpen());
    EXPECT_EQ(equation(), std::to_string(q().qty) + " - " + std::to_string(q().deduct) + " = ");
    EXPECT_TRUE(vk::test::played(*rec, "3_count number of fruit.mp3"));
    int counted = 0;
    for (auto& slot : b1.slots())
        if (slot->visible() && slot->holdsFruit()) {
            tap(slot);
            ++counted;
        }
    EXPECT_EQ(counted, q().answer);
    EXPECT_EQ(find<platform::TextField>("txt", b1.arrow().get())->text(), std::to_string(q().answer));
}

// A wrong count on the first note blinks the right one and the equation still reads it.
TEST_F(SubtractionTest, AWrongNoteStillGivesTheRightEquation)
{
    start("e", 6);
    chooseLevel(3);
    untilDrag(false);
    EXPECT_EQ(equation(), std::to_string(q().qty) + " - ");
    EXPECT_EQ(playCount("pong2.mp3"), 5);
    EXPECT_EQ(game->correctcount, 0);
}

// A game with every step right stores 15 of 15 under its own section.
TEST_F(SubtractionTest, AGameStoresFifteenOfFifteen)
{
    start("e", 8);
    chooseLevel(1);
    for (int round = 0; round < 5; ++round)
        playRound(true);
    ASSERT_TRUE(advanceUntil([&] { return !host->results.empty(); }, 10000));
    const auto& r = host->results[0];
    EXPECT_EQ(r.sectionid, 11);
    EXPECT_EQ(r.correct, 15);
    EXPECT_EQ(r.total, 15);
    EXPECT_EQ(r.level, 1);
    EXPECT_TRUE(vk::test::played(*rec, "3_type in the difference.mp3"));
}

} // namespace
