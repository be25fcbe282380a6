/*
 * Plays the addition, subtraction and grouping games through scripted rounds and saves a picture
 * at chosen moments. Each game has its own fixture on the shared GameTest, with small helpers that
 * find fruit, drag them and answer notes. The tests mostly wait for a game state, such as an open
 * note or a visible button, and then advance a short fixed time so that the picture catches the
 * wanted moment. The steps must follow the game's own order, because a later step opens only after
 * the earlier one is answered. The assertions mainly guard those waits; the look of a picture is
 * not compared here.
 */
#include "fruitmaths/FruitTestSupport.h"

#include "activities/wiskunde/games/AdditionGame.h"

#include <gtest/gtest.h>

using namespace fruittest;

namespace {

// Pictures of the games in their steps, written to the build folder to be looked at.
class AdditionShots : public GameTest<AdditionGame> {
protected:
    // Baskets are numbered from 1, like the notes, while the question's list starts at 0: basket 1
    // reads entry 0.
    int qty(int b) { return game->question().baskets.at(std::size_t(b - 1)).qty; }
};

TEST_F(AdditionShots, AGameFromInfoToResult)
{
    start("a", 12);
    advance(2600);
    shot("add_01_info_a");
    chooseLevel(1);
    // Waits for the banner to be almost opaque, so the picture does not catch it early in its
    // fade.
    ASSERT_TRUE(advanceUntil([&] { return game->roundpanel->alpha() > 0.97; }, 4000));
    shot("add_02_banner_a");
    ASSERT_TRUE(untilNote(1));
    advance(300);
    shot("add_03_easy_baskets_a");
    // The counting help on two fruit of the asked kind.
    auto& b = game->basket(1);
    // Only slots holding the kind the question asks for in basket 1 are tapped, and no more than
    // two of them, since a basket can hold other kinds too.
    int counted = 0;
    for (auto& slot : b.slots())
        if (counted < 2 && slot->kind() == game->question().baskets[0].fruit) {
            tap(slot);
            ++counted;
        }
    harness->pointerMove(b.slot(1)->localToGlobal({ 0, 0 }).x, b.slot(1)->localToGlobal({ 0, 0 }).y);
    advance(100);
    shot("add_04_counting_help_a");
    tap(noteButton(1, qty(1)));
    advance(300);
    shot("add_05_note_right_a");
    ASSERT_TRUE(untilNote(2));
    // The false asks for a wrong choice, and the picture 350 ms later shows the blinking
    // correction.
    tap(noteButton(2, qty(2), false));
    advance(350);
    shot("add_06_note_wrong_blink_a");
    ASSERT_TRUE(untilAnswerOpen());
    advance(1200);
    shot("add_07_equation_a");
    answerWith(game->question().total, false);
    advance(1500 + 300 + 50);
    shot("add_08_answer_blink_a");
    // Round 0 was played above with its mistakes, so four more rounds complete the game of five.
    for (int round = 1; round < 5; ++round) {
        for (int n = 1; n <= 2; ++n) {
            ASSERT_TRUE(untilNote(n));
            tap(noteButton(n, qty(n)));
        }
        ASSERT_TRUE(untilAnswerOpen());
        answerWith(game->question().total, true);
        if (round == 1) {
            advance(200);
            shot("add_09_answer_right_a");
        }
    }
    // The host receives its result only when the game is over, so this wait marks the end of the
    // last round.
    ASSERT_TRUE(advanceUntil([&] { return !host->results.empty(); }, 10000));
    advance(1500);
    shot("add_10_result_a");
}

TEST_F(AdditionShots, TitlesShowWhole) { expectTitlesWhole(); }

TEST_F(AdditionShots, MediumBaskets)
{
    start("e", 8);
    chooseLevel(2);
    ASSERT_TRUE(untilNote(1));
    advance(300);
    shot("add_11_medium_baskets_e");
}

TEST_F(AdditionShots, HardBasketsAndEquation)
{
    start("e", 9);
    chooseLevel(3);
    ASSERT_TRUE(untilNote(1));
    advance(300);
    shot("add_12_hard_baskets_e");
    tap(noteButton(1, qty(1)));
    ASSERT_TRUE(untilNote(2));
    tap(noteButton(2, qty(2)));
    // The hard level has a third basket, so a third note has to be answered before the equation
    // opens.
    ASSERT_TRUE(untilNote(3));
    advance(300);
    shot("add_13_hard_third_note_e");
    tap(noteButton(3, qty(3)));
    ASSERT_TRUE(untilAnswerOpen());
    advance(1200);
    shot("add_14_hard_equation_e");
}

} // namespace

#include "activities/wiskunde/games/SubtractionGame.h"

namespace {

class SubtractionShots : public GameTest<SubtractionGame> {
protected:
    const SubtractionQuestion& q() { return game->question(); }
    // Finds the first fruit still lying in bowl 1, or nullptr when none is left. Callers ask again
    // for every drag, because a moved fruit leaves its slot.
    std::shared_ptr<FruitSlot> takeable()
    {
        for (auto& slot : game->bowl(1).slots())
            if (slot->visible() && slot->holdsFruit())
                return slot;
        return nullptr;
    }
    platform::Point stageOf(const platform::DisplayObject& o) { return o.localToGlobal({ 0, 0 }); }
    // Brings a round to its dragging step: the first note must be answered with the full quantity
    // before fruit can be moved. It returns void because ASSERT_TRUE cannot be used in a function
    // that returns a value.
    void untilDrag()
    {
        ASSERT_TRUE(untilNote(1));
        tap(noteButton(1, q().qty));
        ASSERT_TRUE(advanceUntil([&] { return game->fruitmode == FruitMode::Drag; }, 6000));
    }
};

TEST_F(SubtractionShots, EasyRoundWithADragAndTheDifference)
{
    start("a", 14);
    advance(2600);
    shot("sub_01_info_a");
    chooseLevel(1);
    ASSERT_TRUE(untilNote(1));
    advance(300);
    shot("sub_02_easy_bowls_a");
    untilDrag();
    advance(600);
    // Stops one fruit short so that the last one is left for the picture in mid-drag. With deduct
    // = 3 two fruit move here; with deduct = 1 none do.
    for (int i = 0; i + 1 < q().deduct; ++i) {
        harness->drag(stageOf(*takeable()), stageOf(game->bowl(2)), 6, 0);
        advance(kFrame);
    }
    auto fruit = takeable();
    platform::Point from = stageOf(*fruit), to = stageOf(game->bowl(2));
    // The last drag is split into press, move and release so that a picture can be taken while the
    // fruit is held. The pointer stops halfway and 60 px higher: from (200, 300) to (600, 500) it
    // waits at (400, 340).
    harness->pointerDown(from.x, from.y);
    harness->pointerMove((from.x + to.x) / 2, (from.y + to.y) / 2 - 60);
    advance(kFrame);
    shot("sub_03_fruit_mid_drag_a");
    harness->pointerUp(to.x, to.y);
    // The second note opens once the last fruit to be deducted has landed in bowl 2.
    ASSERT_TRUE(untilNote(2));
    advance(300);
    shot("sub_04_second_note_a");
    tap(noteButton(2, q().deduct));
    ASSERT_TRUE(untilAnswerOpen());
    advance(1100);
    // The difference is typed in and then confirmed with the panel's own button, so the picture
    // between the two shows the entry before it is graded.
    harness->typeText(std::to_string(q().answer));
    advance(kFrame);
    shot("sub_05_difference_typed_a");
    tap(game->eqpanel->okbut());
    advance(300);
    shot("sub_06_right_a");
}

TEST_F(SubtractionShots, TitlesShowWhole) { expectTitlesWhole(); }

TEST_F(SubtractionShots, MediumBowls)
{
    start("e", 15);
    chooseLevel(2);
    ASSERT_TRUE(untilNote(1));
    advance(300);
    shot("sub_11_medium_bowls_e");
}

TEST_F(SubtractionShots, HardBowlsAndTheResult)
{
    start("e", 16);
    chooseLevel(3);
    ASSERT_TRUE(untilNote(1));
    advance(300);
    shot("sub_12_hard_bowls_e");
    for (int round = 0; round < 5; ++round) {
        untilDrag();
        for (int i = 0; i < q().deduct; ++i) {
            harness->drag(stageOf(*takeable()), stageOf(game->bowl(2)), 6, 0);
            advance(kFrame);
        }
        ASSERT_TRUE(untilNote(2));
        if (round == 0) {
            advance(300);
            shot("sub_13_hard_moved_e");
        }
        // Round 2 gets a wrong second note and round 3 a wrong difference, so the result picture
        // shows a game with mistakes.
        tap(noteButton(2, q().deduct, round != 2));
        ASSERT_TRUE(untilAnswerOpen());
        answerWith(q().answer, round != 3);
    }
    ASSERT_TRUE(advanceUntil([&] { return !host->results.empty(); }, 10000));
    advance(1500);
    shot("sub_14_result_e");
}

} // namespace

#include "activities/wiskunde/games/GroupingGame.h"
#include "activities/wiskunde/games/MulPanel.h"
#include "platform/SimpleButton.h"

namespace {

class GroupingShots : public GameTest<GroupingGame> {
protected:
    const GroupingQuestion& q() { return game->question(); }
    platform::Point stageOf(const platform::DisplayObject& o) { return o.localToGlobal({ 0, 0 }); }
    // The OK button is visible only in the sharing step. The long limit leaves room for the
    // previous round's explanation to finish.
    bool untilSharing()
    {
        return advanceUntil([&] { return game->okbut->visible(); }, 60000);
    }
    // Returns a list made before any dragging starts, so a loop over it is not disturbed as the
    // bowl's slots empty.
    std::vector<std::shared_ptr<FruitSlot>> bigBowlFruit()
    {
        std::vector<std::shared_ptr<FruitSlot>> out;
        for (auto& slot : game->bigBowl().slots())
            if (slot->visible() && slot->holdsFruit())
                out.push_back(slot);
        return out;
    }
    // Moves up to `upTo` fruit, each into the first dish that still lacks some.
    void share(int upTo = 1000)
    {
        int moved = 0;
        for (auto& fruit : bigBowlFruit()) {
            if (moved++ >= upTo)
                break;
            int d = 1;
            // Dishes are filled in order by what they already hold, so a second call carries on
            // where the first stopped. With 2 dishes of 4, the fifth fruit finds dish 1 full and
            // goes to dish 2. The last dish is taken without a check of its count.
            while (d < q().nbowls && game->getnumberoffruitinbowl(game->dish(d)) >= q().nitems)
                ++d;
            harness->drag(stageOf(*fruit), stageOf(game->dish(d)), 6, 0);
        }
    }
    void countDishes()
    {
        // Note n belongs to dish n - 1, so two dishes use notes 2 and 3. Every dish holds the same
        // share, which makes nitems the right count for each note.
        for (int n = 2; n <= q().nbowls + 1; ++n) {
            ASSERT_TRUE(untilNote(n, 12000));
            tap(noteButton(n, q().nitems));
        }
    }
};

TEST_F(GroupingShots, EasyShareNotesAndExplanation)
{
    start("a", 31);
    advance(2600);
    shot("grp_01_info_a");
    chooseLevel(1);
    ASSERT_TRUE(advanceUntil([&] { return game->roundpanel->alpha() > 0.97; }, 4000));
    shot("grp_01b_banner_a");
    ASSERT_TRUE(untilSharing());
    advance(300);
    shot("grp_02_easy_dishes_a");
    // Leaves one fruit in the big bowl for the picture; the share() after it moves that one, and
    // the check then finds equal dishes.
    share(q().qty - 1);
    advance(100);
    shot("grp_03_sharing_a");
    share();
    tap(game->okbut);
    advance(500);
    shot("grp_04_right_share_a");
    ASSERT_TRUE(untilNote(2, 3000));
    advance(300);
    shot("grp_05_first_note_a");
    countDishes();
    ASSERT_TRUE(untilAnswerOpen());
    advance(1200);
    shot("grp_06_equation_a");
    tap(optionButton(q().qty));
    // The explanation advances mulstep as it builds up the multiplication, so waiting for 3
    // catches it partway and waiting for 6 shows it complete.
    ASSERT_TRUE(advanceUntil([&] { return game->mulstep == 3; }, 20000));
    advance(200);
    shot("grp_07_multiplication_mid_a");
    ASSERT_TRUE(advanceUntil([&] { return game->mulstep == 6; }, 20000));
    shot("grp_08_multiplication_done_a");
}

TEST_F(GroupingShots, TitlesShowWhole) { expectTitlesWhole(); }

TEST_F(GroupingShots, MediumThreeDishesAndAWrongShareDealt)
{
    start("e", 32);
    chooseLevel(2);
    // The first two rounds of the medium level have two dishes; the third is the first with three.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(untilSharing());
        share();
        tap(game->okbut);
        countDishes();
        ASSERT_TRUE(untilAnswerOpen());
        answerWith(q().qty, true);
    }
    ASSERT_TRUE(untilSharing());
    advance(300);
    shot("grp_11_medium_three_dishes_e");
    // Most of the fruit into the first dish: a wrong share.
    for (auto& fruit : bigBowlFruit())
        harness->drag(stageOf(*fruit), stageOf(game->dish(1)), 6, 0);
    // Dishes 2 and 3 are still empty here, so the share is wrong however many fruit dish 1 took.
    tap(game->okbut);
    advance(600);
    shot("grp_12_wrong_share_e");
    // Brings the time since the check to 600 + 1500 = 2100 ms. The dealt fruit first appear at
    // 2000 ms and are hidden again at 2500 ms, so the picture falls while they are shown.
    advance(1400 + 100);
    shot("grp_13_wrong_share_dealt_e");
}

TEST_F(GroupingShots, HardFourDishes)
{
    start("e", 33);
    chooseLevel(3);
    // The hard level has 2, 3 and 3 dishes in its first three rounds, so those are played through
    // to reach the first round with four.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(untilSharing());
        share();
        tap(game->okbut);
        countDishes();
        ASSERT_TRUE(untilAnswerOpen());
        answerWith(q().qty, true);
    }
    ASSERT_TRUE(untilSharing());
    ASSERT_EQ(q().nbowls, 4);
    share();
    advance(300);
    shot("grp_14_hard_four_dishes_e");
    tap(game->okbut);
    ASSERT_TRUE(untilNote(2, 3000));
    advance(300);
    shot("grp_15_hard_first_note_e");
}

} // namespace
