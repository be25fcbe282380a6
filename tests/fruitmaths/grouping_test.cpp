#include "fruitmaths/FruitTestSupport.h"

#include "activities/wiskunde/games/GroupingGame.h"
#include "activities/wiskunde/games/GroupingQuestions.h"
#include "activities/wiskunde/games/MulPanel.h"
#include "platform/SimpleButton.h"

#include <gtest/gtest.h>

#include <set>

using namespace fruittest;

namespace {

// Every level over many games: its dish plan in order, a quantity that shares out whole from the
// dish count's list, five different quantities, one real kind a round.
TEST(GroupingQuestions, EveryLevelSharesWholeQuantitiesOnItsDishPlan)
{
    struct Case {
        int level;
        std::array<int, 5> plan;
    };
    for (const Case& c :
        { Case { 1, { 2, 2, 2, 2, 2 } }, Case { 2, { 2, 2, 3, 3, 3 } }, Case { 3, { 2, 3, 3, 4, 4 } } }) {
        std::set<int> seen;
        for (unsigned seed = 0; seed < 300; ++seed) {
            auto questions = createGroupingQuestions(c.level, seeded(seed + 100 * unsigned(c.level)));
            ASSERT_EQ(questions.size(), 5u);
            std::set<int> qtys;
            for (std::size_t i = 0; i < 5; ++i) {
                const auto& q = questions[i];
                EXPECT_EQ(q.nbowls, c.plan[i]) << "level " << c.level << " question " << i;
                EXPECT_EQ(q.qty % q.nbowls, 0);
                EXPECT_EQ(q.nitems * q.nbowls, q.qty);
                EXPECT_TRUE(q.qty >= q.nbowls && q.qty <= 20) << q.qty;
                EXPECT_TRUE(q.nitems >= 1 && q.nitems <= 10) << q.nitems;
                EXPECT_TRUE(q.fruit >= FruitKind::kFirst && q.fruit <= FruitKind::kLast);
                qtys.insert(q.qty);
                seen.insert(q.qty);
            }
            EXPECT_EQ(qtys.size(), 5u) << "level " << c.level << ": five different quantities";
        }
        if (c.level == 1) {
            EXPECT_EQ(seen, (std::set<int> { 2, 4, 6, 8, 10, 12, 14, 16, 18, 20 }));
        }
    }
    EXPECT_EQ(quantities(3), (std::vector<int> { 3, 6, 9, 12, 15, 18 }));
    EXPECT_EQ(quantities(4), (std::vector<int> { 4, 8, 12, 16, 20 }));
}

TEST(GroupingQuestions, TheDealFillsTheDishesInTurn)
{
    struct Case {
        int j, nitems, dish, slot;
    };
    for (Case c : { Case { 0, 1, 1, 1 }, Case { 1, 1, 2, 1 }, Case { 3, 4, 1, 4 }, Case { 4, 4, 2, 1 },
             Case { 11, 4, 3, 4 }, Case { 19, 5, 4, 5 }, Case { 19, 10, 2, 10 } })
        EXPECT_EQ(dealPlace(c.j, c.nitems), std::make_pair(c.dish, c.slot)) << c.j << "/" << c.nitems;
}

// The spoken sum for every dish count and both languages, at the smallest and largest shares.
TEST(GroupingQuestions, TheSpokenSumForEveryDishCount)
{
    using Words = std::vector<std::string>;
    struct Case {
        GroupingQuestion q;
        const char* lang;
        Words words;
    };
    for (const Case& c : {
             Case { { 2, 2, 1, 2 }, "a",
                 { "3_1.mp3", "3b_plus.mp3", "3_1.mp3", "3b_is gelyk aan.mp3", "3_2.mp3", "3b_is dieselfde as.mp3" } },
             Case { { 20, 2, 10, 3 }, "e",
                 { "3_10.mp3", "3b_plus.mp3", "3_10.mp3", "3b_equals.mp3", "3_20.mp3", "3b_is the same as.mp3" } },
             Case { { 12, 3, 4, 4 }, "a",
                 { "3_4.mp3", "3b_plus.mp3", "3_4.mp3", "3b_plus.mp3", "3_4.mp3", "3b_is gelyk aan.mp3", "3_12.mp3",
                     "3b_is dieselfde as.mp3" } },
             Case { { 8, 4, 2, 5 }, "e",
                 { "3_2.mp3", "3b_plus.mp3", "3_2.mp3", "3b_plus.mp3", "3_2.mp3", "3b_plus.mp3", "3_2.mp3",
                     "3b_equals.mp3", "3_8.mp3", "3b_is the same as.mp3" } },
         })
        EXPECT_EQ(spokenSum(c.q, c.lang), c.words) << c.q.qty << "/" << c.q.nbowls << " " << c.lang;
}

class GroupingTest : public GameTest<GroupingGame> {
protected:
    const GroupingQuestion& q() { return game->question(); }
    platform::Point stageOf(const platform::DisplayObject& o) { return o.localToGlobal({ 0, 0 }); }
    std::string equation() { return game->eqpanel->eqtxt()->text(); }

    // A round with its explanation lasts about half a minute; one after a wrong answer a little more.
    bool untilSharing()
    {
        return advanceUntil([&] { return game->okbut->visible(); }, 60000);
    }
    std::vector<std::shared_ptr<FruitSlot>> bigBowlFruit()
    {
        std::vector<std::shared_ptr<FruitSlot>> out;
        for (auto& slot : game->bigBowl().slots())
            if (slot->visible() && slot->holdsFruit())
                out.push_back(slot);
        return out;
    }
    void drag(const std::shared_ptr<FruitSlot>& slot, platform::Point to)
    {
        ASSERT_TRUE(slot);
        harness->drag(stageOf(*slot), to, 6, 0);
    }
    // Shares the big bowl out as asked, or everything into dish 1 when `right` is false.
    void share(bool right)
    {
        int j = 0;
        for (auto& fruit : bigBowlFruit()) {
            int d = right ? j / q().nitems + 1 : 1;
            drag(fruit, stageOf(game->dish(d)));
            ++j;
        }
    }
    void tapShare() { tap(game->okbut); }
    // Every note of the round answered right, waiting for each.
    void countDishes()
    {
        for (int n = 2; n <= q().nbowls + 1; ++n) {
            ASSERT_TRUE(untilNote(n, 12000)) << "note " << n;
            tap(noteButton(n, q().nitems));
        }
    }
    void playRound(bool right)
    {
        ASSERT_TRUE(untilSharing());
        share(true);
        tapShare();
        countDishes();
        ASSERT_TRUE(untilAnswerOpen());
        answerWith(q().qty, right);
    }
};

// The drop rule: dish 1 is tried first, the pointer strictly inside a dish's box and the nearest
// empty slot closer than 350 px; fruit move from dish to dish and within a dish, never back into
// the big bowl, and every release sounds "pong1.mp3".
TEST_F(GroupingTest, FruitGoIntoDishesOnly)
{
    start("e", 3);
    chooseLevel(2);
    ASSERT_TRUE(untilSharing());
    EXPECT_TRUE(vk::test::played(*rec, "3b_place equal.mp3"));
    auto& d1 = game->dish(1);
    const platform::Point c = stageOf(d1);
    const double w = d1.boxWidth() / 2, h = d1.boxHeight() / 2;
    for (auto [dx, dy, takes] :
        { std::tuple { 0.0, 0.0, true }, std::tuple { -w, 0.0, false }, std::tuple { -w + 0.5, 0.0, true },
            std::tuple { 0.0, h, false }, std::tuple { 0.0, h - 0.5, true }, std::tuple { w, 0.0, false } })
        EXPECT_EQ(game->getnearestfruitpos(d1, { c.x + dx, c.y + dy }) > 0, takes) << dx << "," << dy;

    auto fruit = bigBowlFruit().front();
    const platform::Point home { fruit->x(), fruit->y() };
    double before = now();
    drag(fruit, stageOf(game->bigBowl()));
    EXPECT_EQ(playCount("pong1.mp3", before), 1);
    EXPECT_EQ(fruit->x(), home.x) << "never back into the big bowl";
    EXPECT_TRUE(fruit->visible());

    advance(kFrame);
    before = now();
    drag(fruit, c);
    EXPECT_EQ(playCount("pong1.mp3", before), 1);
    EXPECT_FALSE(fruit->visible());
    EXPECT_EQ(fruit->x(), home.x) << "the emptied slot waits at home";
    EXPECT_EQ(game->getnumberoffruitinbowl(d1), 1);
    // Within the dish to another slot, then on to dish 2.
    std::shared_ptr<FruitSlot> inDish;
    for (auto& slot : d1.slots())
        if (slot->holdsFruit())
            inDish = slot;
    drag(inDish, { c.x + 100, c.y + 20 });
    EXPECT_EQ(game->getnumberoffruitinbowl(d1), 1);
    EXPECT_FALSE(inDish->holdsFruit());
    for (auto& slot : d1.slots())
        if (slot->holdsFruit())
            inDish = slot;
    drag(inDish, stageOf(game->dish(2)));
    EXPECT_EQ(game->getnumberoffruitinbowl(d1), 0);
    EXPECT_EQ(game->getnumberoffruitinbowl(game->dish(2)), 1);

    // A full dish takes nothing more: the fruit goes back.
    for (auto& slot : d1.slots())
        slot->show(q().fruit);
    auto next = bigBowlFruit().front();
    const platform::Point nextHome { next->x(), next->y() };
    drag(next, c);
    EXPECT_TRUE(next->visible());
    EXPECT_EQ(next->x(), nextHome.x);
}

// A right share: ticks on every dish, one point of one graded step, and dish 1's note a second
// later.
TEST_F(GroupingTest, ARightShareLeadsToTheFirstNote)
{
    start("e", 5);
    chooseLevel(1);
    ASSERT_TRUE(untilSharing());
    share(true);
    const double checked = now();
    tapShare();
    EXPECT_FALSE(game->okbut->visible());
    EXPECT_TRUE(game->dish(1).correct()->visible());
    EXPECT_TRUE(game->dish(2).correct()->visible());
    EXPECT_FALSE(game->dish(1).wrong()->visible());
    EXPECT_TRUE(anyCorrectSound(checked));
    EXPECT_EQ(game->correctcount, 1);
    EXPECT_EQ(game->totalscore, 1);
    EXPECT_EQ(game->fruitmode, FruitMode::None);
    advance(1000 - kFrame);
    EXPECT_FALSE(game->note(2).visible());
    advance(2 * kFrame);
    EXPECT_TRUE(game->note(2).visible());
    EXPECT_FALSE(game->dish(1).correct()->visible()) << "the ticks go as the first note opens";
    EXPECT_EQ(game->focuscontainer, 2);
    EXPECT_NEAR(game->note(2).y(), game->dish(1).y() + 72, 0.01);
    EXPECT_LE(game->note(2).getBounds(nullptr).bottom(), 768) << "the note under a dish ends on the screen";
}

// OK before any fruit moved: every dish wrong, and the fruit dealt out on the correction's ticks:
// shown at 2.0, 3.0 ... 7.0 s and hidden between, the first note at 8.0 s.
TEST_F(GroupingTest, AWrongShareIsDealtOut)
{
    start("e", 6);
    chooseLevel(3);
    ASSERT_TRUE(untilSharing());
    ASSERT_EQ(q().nbowls, 2);
    const double checked = now();
    tapShare();
    EXPECT_TRUE(game->dish(1).wrong()->visible());
    EXPECT_TRUE(game->dish(2).wrong()->visible());
    EXPECT_TRUE(anyWrongSound(checked));
    EXPECT_EQ(game->correctcount, 0);
    auto dealtShown = [&] { return game->dish(2).slot(q().nitems)->visible(); };
    advance(2000 - kFrame);
    EXPECT_FALSE(dealtShown());
    EXPECT_TRUE(game->dish(1).wrong()->visible());
    for (int tick = 1; tick <= 11; ++tick) {
        advance(tick == 1 ? kFrame : 500);
        EXPECT_EQ(dealtShown(), tick % 2 == 1) << "tick " << tick;
        EXPECT_TRUE(bigBowlFruit().empty());
    }
    EXPECT_EQ(playCount("pong2.mp3", checked), 5);
    for (int d = 1; d <= 2; ++d)
        EXPECT_EQ(game->getnumberoffruitinbowl(game->dish(d)), q().nitems);
    EXPECT_FALSE(game->dish(1).wrong()->visible());
    advance(1000 - 2 * kFrame);
    EXPECT_FALSE(game->note(2).visible());
    advance(2 * kFrame);
    EXPECT_TRUE(game->note(2).visible());
    EXPECT_EQ(game->totalscore, 1);
}

// The notes and the repeated addition; a wrong count blinks on its dish and the equation still
// reads the share; the answer step counts on over every dish on easy.
TEST_F(GroupingTest, TheNotesBuildTheRepeatedAddition)
{
    start("a", 8);
    chooseLevel(2);
    for (int round = 0; round < 2; ++round)
        playRound(true);
    ASSERT_TRUE(untilSharing());
    ASSERT_EQ(q().nbowls, 3);
    share(true);
    tapShare();
    const std::string n = std::to_string(q().nitems);
    ASSERT_TRUE(untilNote(2, 3000));
    EXPECT_TRUE(vk::test::played(*rec, "3_tik aantal.mp3"));
    tap(noteButton(2, q().nitems));
    ASSERT_TRUE(untilNote(3, 3000));
    EXPECT_EQ(equation(), n + " + ");
    const double wrong = now();
    tap(noteButton(3, q().nitems, false));
    ASSERT_TRUE(untilNote(4, 6000));
    EXPECT_NEAR(now() - wrong, 3300 + 1000 + 1000, 2 * kFrame);
    EXPECT_EQ(playCount("pong2.mp3", wrong), 5);
    EXPECT_EQ(equation(), n + " + " + n + " + ");
    tap(noteButton(4, q().nitems));
    ASSERT_TRUE(untilAnswerOpen());
    EXPECT_EQ(equation(), n + " + " + n + " + " + n + " = ");
    EXPECT_TRUE(vk::test::played(*rec, "3_tik nou totaal.mp3"));
    // Medium: the fruit glow but count nothing.
    tap(game->dish(1).slot(1));
    EXPECT_FALSE(game->dish(1).arrow()->visible());
    EXPECT_EQ(game->totalscore, 2 * 4 + 1 + 3);
}

TEST_F(GroupingTest, OnEasyTheAnswerStepCountsAcrossTheDishes)
{
    start("e", 9);
    chooseLevel(1);
    ASSERT_TRUE(untilSharing());
    share(true);
    tapShare();
    ASSERT_TRUE(untilNote(2, 3000));
    tap(game->dish(1).slot(1));
    EXPECT_EQ(find<platform::TextField>("txt", game->dish(1).arrow().get())->text(), "1");
    countDishes();
    ASSERT_TRUE(untilAnswerOpen());
    int count = 0;
    for (int d = 1; d <= 2; ++d)
        for (auto& slot : game->dish(d).slots())
            if (slot->holdsFruit()) {
                tap(slot);
                ++count;
                EXPECT_EQ(find<platform::TextField>("txt", game->dish(d).arrow().get())->text(), std::to_string(count));
            }
    EXPECT_EQ(count, q().qty);
}

// The explanation on the clock: the first word 1.5 s after a right answer, each next one 200 ms
// after the last one's end, the panel's slide (0.7 s) after the last word, its steps every 1.5 s
// and the containers' leaving 3.5 s after the last step.
TEST_F(GroupingTest, TheExplanationsTimeline)
{
    start("e", 10);
    rec->setDefaultDuration(400);
    chooseLevel(1);
    ASSERT_TRUE(untilSharing());
    share(true);
    tapShare();
    countDishes();
    ASSERT_TRUE(untilAnswerOpen());
    const auto words = spokenSum(q(), "e");
    for (const auto& w : words)
        rec->setDuration(w, 400);
    advance(1100);
    tap(optionButton(q().qty));
    const double answered = now();
    EXPECT_FALSE(game->eqpanel->correct()->visible()) << "a right answer leaves no tick";
    ASSERT_TRUE(advanceUntil([&] { return game->instructidx == 0 && game->mulpanel->y() > 58; }, 10000));
    std::vector<double> at;
    for (const auto& r : rec->records(platform::SoundRecord::Kind::Play))
        if (r.timeMs >= answered && r.file.find("/eng/") != std::string::npos)
            at.push_back(r.timeMs - answered);
    ASSERT_GE(at.size(), words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
        EXPECT_NEAR(at[i], 1500 + i * 600, 1) << "word " << i;
    const double slideStart = now();
    EXPECT_NEAR(slideStart - answered, 1500 + words.size() * 600 - 200, 2 * kFrame);
    ASSERT_TRUE(advanceUntil([&] { return game->mulstep == 1; }, 2000));
    const double slid = now();
    EXPECT_NEAR(game->mulpanel->y(), 131, 0.01);
    EXPECT_TRUE(game->mulpanel->value1()->visible());
    EXPECT_FALSE(game->mulpanel->mulsign()->visible());
    advance(1500);
    EXPECT_TRUE(game->mulpanel->mulsign()->visible());
    EXPECT_TRUE(vk::test::played(*rec, "3b_times.mp3"));
    advance(1500);
    EXPECT_TRUE(game->mulpanel->bowl1()->visible());
    EXPECT_EQ(game->mulpanel->value2()->text(), "2");
    advance(1500);
    EXPECT_TRUE(game->mulpanel->equalsign()->visible());
    advance(1500);
    EXPECT_EQ(game->mulpanel->value3()->text(), std::to_string(q().qty));
    EXPECT_TRUE(game->mulpanel->fruit2()->visible());
    EXPECT_EQ(playCount("woosh3.mp3"), 0);
    advance(1500 + 3500 - 2 * kFrame - (now() - slid - 6000));
    EXPECT_EQ(playCount("woosh3.mp3"), 0);
    advance(3 * kFrame);
    EXPECT_EQ(playCount("woosh3.mp3"), 1);
}

// A wrong answer blinks the right one for 4.5 s, then the explanation starts as after a right one.
TEST_F(GroupingTest, AWrongAnswerExplainsAfterTheBlink)
{
    start("e", 11);
    chooseLevel(1);
    ASSERT_TRUE(untilSharing());
    share(true);
    tapShare();
    countDishes();
    ASSERT_TRUE(untilAnswerOpen());
    answerWith(q().qty, false);
    const double answered = now();
    EXPECT_TRUE(game->eqpanel->wrong()->visible());
    EXPECT_EQ(game->eqpanel->edit()->type(), platform::TextFieldType::Dynamic) << "locked";
    ASSERT_TRUE(advanceUntil([&] { return playCount(numberWord(q().nitems), answered) > 0; }, 8000));
    EXPECT_NEAR(now() - answered, 6000, kFrame + 1);
    EXPECT_EQ(playCount("ding.mp3", answered), 5);
    EXPECT_EQ(game->eqpanel->edit()->text(), std::to_string(q().qty));
}

// With no recordings at all the explanation still runs through its words to the panel.
TEST_F(GroupingTest, AWordThatCannotPlayStillLetsTheExplanationGoOn)
{
    vk::test::TempFolder empty;
    start("e", 12, empty.str());
    rec->setPlayMissingFiles(false);
    chooseLevel(1);
    ASSERT_TRUE(untilSharing());
    share(true);
    tapShare();
    countDishes();
    ASSERT_TRUE(untilAnswerOpen());
    answerWith(q().qty, true);
    ASSERT_TRUE(advanceUntil([&] { return game->mulstep == 1; }, 6000));
    EXPECT_TRUE(advanceUntil([&] { return playCount("woosh3.mp3") == 0 && game->roundpanel->visible(); }, 15000));
}

// A whole game counts every graded step: 20, 23 and 26 in the end, whatever was answered.
TEST_F(GroupingTest, TheStoredTotalCountsEveryGradedStep)
{
    struct Case {
        int level;
        int total;
    };
    for (Case c : { Case { 1, 20 }, Case { 2, 23 }, Case { 3, 26 } }) {
        start("e", unsigned(20 + c.level));
        chooseLevel(c.level);
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            playRound(round != 2);
        }
        ASSERT_TRUE(advanceUntil([&] { return !host->results.empty(); }, 30000)) << c.level;
        const auto& r = host->results[0];
        EXPECT_EQ(r.sectionid, 12);
        EXPECT_EQ(r.total, c.total) << c.level;
        EXPECT_EQ(r.correct, c.total - 1) << c.level;
        EXPECT_EQ(r.level, c.level);
        game.reset();
        TearDown();
    }
}

} // namespace
