/*
 * Drives a drop-down name list with simulated taps, drags, keys and clock steps, and checks what
 * it shows, stores and dispatches. The fixture's make() puts one widget on the stage with a
 * listener that copies the value and index seen at SELECT, and small helpers turn points inside
 * the widget into stage points for the harness. A pick changes the widget's fields at once but
 * raises SELECT 300 ms later, so the tests step the clock to just before and onto that moment.
 * Rows exist only after the list has been opened, so openList() has to come before anything that
 * addresses a row.
 */
#include "platform/Event.h"
#include "platform/Harness.h"
#include "platform/Input.h"
#include "platform/Library.h"
#include "platform/MovieClip.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/TouchScroller.h"
#include "vk/dropdowncomboBox.h"

#include <gtest/gtest.h>

using namespace platform;
using vk::dropdowncomboBox;

namespace {

// One drop-down list on a harness stage, at (100, 100), counting its SELECT events.
class DropdownTest : public ::testing::Test {
protected:
    // Replaces the earlier widget, so one test can run several cases. The counter starts again at
    // 0, but seenValue and seenIndex keep what the last SELECT left and mean something only once
    // selects has risen.
    std::shared_ptr<dropdowncomboBox> make(std::string_view items, bool dispatchOnPick = true, double width = 320,
        std::string value = "", Library& library = Library::global(), std::string platform = "MOBILE")
    {
        // A widget left here would lie beneath the new one, and a pick still waiting in it would
        // count into the same selects.
        if (combo)
            h.stage().removeChild(combo);
        combo = std::make_shared<dropdowncomboBox>(items, value, platform, width, dispatchOnPick, library);
        combo->setPosition(100, 100);
        selects = 0;
        // The copies are taken during the dispatch, so a test can tell what a handler sees from
        // what the widget holds later.
        combo->addEventListener(Event::SELECT, [this](Event&) {
            selects++;
            seenValue = combo->combovalue;
            seenIndex = combo->comboidx;
        });
        // Joining the stage makes the widget build its parts, so the position and the listener are
        // in place before that.
        h.stage().addChild(combo);
        return combo;
    }

    std::shared_ptr<Sprite> box() { return combo->child<Sprite>("box"); }
    std::shared_ptr<Sprite> panel() { return combo->child<Sprite>("panel"); }
    std::shared_ptr<TextField> boxText() { return box()->child<TextField>("txt"); }
    // Rows are named by their index. The spacer takes the index after the last entry: with three
    // entries it is row 3.
    std::shared_ptr<Sprite> row(int i) { return combo->list()->child<Sprite>(std::to_string(i)); }
    // Frame 2 marks the picked row, frame 1 every other one.
    int rowFrame(int i) { return row(i)->child<MovieClip>("but")->currentFrame(); }

    Point onStage(const DisplayObject& o, double x, double y) { return o.localToGlobal({ x, y }); }
    // Half-way down a row of 36. The point moves with the list, so it has to be asked for again
    // after scrolling.
    Point rowPoint(int i) { return onStage(*row(i), 60, 18); }
    // This toggles: a second call closes the list, so a test that needs rows calls it while the
    // list is closed.
    void openList()
    {
        auto p = onStage(*box()->getChildByName("but"), 19, 22);
        h.tap(p.x, p.y);
    }
    void tapRow(int i)
    {
        auto p = rowPoint(i);
        h.tap(p.x, p.y);
    }
    // The tap puts the caret into the field before the typing starts. A "\r" in the text acts as
    // Enter.
    void typeInBox(std::string_view text)
    {
        // At the field's right end, so that the caret goes behind the text already there.
        auto p = onStage(*boxText(), boxText()->width() - 8, 20);
        h.tap(p.x, p.y);
        h.typeText(text);
    }

    // Declared before combo, so the widget reference is released before the harness is destroyed.
    Harness h;
    std::shared_ptr<dropdowncomboBox> combo;
    int selects = 0;
    std::string seenValue;
    // Neither a row nor the -1 of "nothing picked", so an index that no handler wrote cannot pass
    // for either.
    int seenIndex = -2;
};

TEST_F(DropdownTest, SplitsTheItemsAtEverySeparatorAndWaitsForTheStage)
{
    struct Case {
        std::string_view items;
        std::vector<std::string> entries;
    };
    // Empty pieces are kept, so n separators give n + 1 entries: the empty string gives one empty
    // entry, and a trailing separator adds one at the end.
    const Case cases[] = {
        { "", { "" } },
        { "ANNA", { "ANNA" } },
        { "ANNA;;BEN", { "ANNA", "", "BEN" } },
        { "ANNA;BEN;", { "ANNA", "BEN", "" } },
    };
    for (const Case& c : cases) {
        // Made directly, since make() would put it on the stage and so have its parts built.
        dropdowncomboBox list(c.items, "START");
        EXPECT_EQ(list.entries(), c.entries) << c.items;
        EXPECT_EQ(list.combovalue, "START");
        EXPECT_EQ(list.comboidx, -1);
        EXPECT_EQ(list.numChildren(), 0) << "nothing is built before the stage";
    }
}

TEST_F(DropdownTest, BuildsItsPartsToTheWidthAndTheNumberOfEntries)
{
    make("ANNA;BEN;CARL", true, 320, "ZOE");
    // For a width of 320 the text gets 283, the mask 322, and both buttons start 39 before the
    // mask's right end, at 283.
    EXPECT_DOUBLE_EQ(boxText()->width(), 320 - 37);
    EXPECT_EQ(boxText()->text(), "ZOE");
    EXPECT_DOUBLE_EQ(box()->getChildByName("mask1")->width(), 322);
    EXPECT_DOUBLE_EQ(box()->getChildByName("but")->x(), 322 - 39);
    EXPECT_DOUBLE_EQ(panel()->getChildByName("but")->x(), 322 - 39);
    EXPECT_FALSE(combo->isListOpen());
    auto frame = panel()->getChildByName("frame");
    EXPECT_DOUBLE_EQ(frame->width(), 320);
    EXPECT_DOUBLE_EQ(frame->height(), 4 * 41) << "(3 entries + 1) × 41, below the art's tallest";

    // Ten entries would need 11 × 41 = 451, but the height stops at 6 × 41 = 246, which five
    // entries already reach.
    make("A;B;C;D;E;F;G;H;I;J");
    EXPECT_DOUBLE_EQ(panel()->getChildByName("frame")->height(), 6 * 41) << "never taller than the art's frame";
}

TEST_F(DropdownTest, OpeningBuildsARowPerEntryAndASpacerInAWindowOnTheList)
{
    make("ANNA;BEN;CARL");
    openList();
    ASSERT_TRUE(combo->isListOpen());
    ASSERT_EQ(combo->list()->numChildren(), 4);
    // Four rounds for three entries, as the spacer is laid out like a row: the tops are at 5, 46,
    // 87 and 128.
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(row(i)->x(), 1);
        EXPECT_DOUBLE_EQ(row(i)->y(), 5 + 41 * i);
    }
    EXPECT_EQ(row(1)->child<TextField>("txt")->text(), "BEN");
    EXPECT_FALSE(row(1)->child<TextField>("txt")->mouseEnabled());
    EXPECT_EQ(row(3)->alpha(), 0);
    EXPECT_EQ(row(3)->child<TextField>("txt")->text(), "");
    EXPECT_FALSE(row(3)->hasEventListener(MouseEvent::CLICK));

    auto scroller = combo->scroller();
    EXPECT_DOUBLE_EQ(scroller->windowWidth(), 320 - 2);
    // Four rows of 36 with gaps of 5 come to 4 × 41 − 5 = 159, exactly the frame's 164 less 5. No
    // room is left over, so the window sits at 0.
    EXPECT_DOUBLE_EQ(scroller->windowHeight(), 164 - 5) << "the list is as tall as the frame allows";
    EXPECT_DOUBLE_EQ(scroller->y(), 0);
    EXPECT_EQ(scroller->parent(), panel()->getChildByName("swin").get());

    // The spot that opened the list closes it.
    openList();
    EXPECT_FALSE(combo->isListOpen());
}

TEST_F(DropdownTest, AListShorterThanTheFrameIsCentredInIt)
{
    // Rows of 20 instead of 36: four rows make a list of 4 × 25 − 5 = 95 in a frame of 164.
    Library small("small", &Library::global());
    small.addClip("dropdownlistitem", [] {
        auto item = std::make_shared<Sprite>();
        auto but = item->addChild(std::make_shared<MovieClip>());
        but->setName("but");
        but->graphics().beginFill(0xFFFFFF);
        but->graphics().drawRect(0, 0, 100, 20);
        auto txt = item->addChild(std::make_shared<TextField>());
        txt->setName("txt");
        // The text has to stay as low as the button, or it would make the row taller than 20 and
        // upset the sum above.
        txt->setHeight(20);
        return item;
    });
    make("ANNA;BEN;CARL", true, 320, "", small);
    openList();
    EXPECT_DOUBLE_EQ(combo->scroller()->windowHeight(), 95);
    // The usable height is 159, so 64 is left over and half of it, 32, goes above the list.
    EXPECT_DOUBLE_EQ(combo->scroller()->y(), (164 - 5 - 95) / 2.0);
}

TEST_F(DropdownTest, APickFillsTheBoxAtOnceAndSelectsOnly300MsLater)
{
    make("ANNA;BEN;CARL");
    openList();
    tapRow(1);
    EXPECT_EQ(combo->combovalue, "BEN");
    EXPECT_EQ(combo->comboidx, 1);
    EXPECT_EQ(boxText()->text(), "BEN");
    EXPECT_EQ(panel()->child<TextField>("txt")->text(), "BEN");
    EXPECT_EQ(rowFrame(1), 2);
    EXPECT_EQ(rowFrame(0), 1);
    EXPECT_TRUE(combo->isListOpen());
    // One millisecond short of the delay, then exactly on it, so a SELECT that comes early or late
    // fails.
    h.advance(299);
    EXPECT_EQ(selects, 0);
    h.advance(1);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(seenIndex, 1) << "the index is set before SELECT";
    EXPECT_FALSE(combo->isListOpen());
}

TEST_F(DropdownTest, TwoQuickPicksSelectOnceAfterTheSecond)
{
    make("ANNA;BEN;CARL");
    openList();
    tapRow(0);
    // The first pick has 100 ms left here. If the second did not restart the wait, SELECT would
    // fall within the next 299 ms.
    h.advance(200);
    tapRow(2);
    EXPECT_EQ(rowFrame(0), 1);
    EXPECT_EQ(rowFrame(2), 2);
    h.advance(299);
    EXPECT_EQ(selects, 0);
    h.advance(1);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(seenValue, "CARL");
    h.advance(1000);
    EXPECT_EQ(selects, 1);
}

TEST_F(DropdownTest, CloselistHidesAtOnceButAWaitingPickStillSelects)
{
    make("ANNA;BEN");
    openList();
    tapRow(0);
    combo->closelist();
    EXPECT_FALSE(combo->isListOpen());
    EXPECT_EQ(selects, 0);
    h.advance(300);
    EXPECT_EQ(selects, 1);
}

TEST_F(DropdownTest, WithoutDispatchOnPickOnlyEnterSelects)
{
    make("ANNA;BEN", false);
    openList();
    tapRow(1);
    // Far beyond the 300 ms, so a SELECT that was merely late would show too.
    h.advance(1000);
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(boxText()->text(), "BEN");
    EXPECT_FALSE(combo->isListOpen()) << "the panel still closes after the pick";

    // Enter alone adds no text, so the handler gets the value and index of the pick.
    typeInBox("\r");
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(seenValue, "BEN");
    EXPECT_EQ(seenIndex, 1);
}

TEST_F(DropdownTest, EnterSelectsWhatWasTypedWithTheLastPicksIndex)
{
    make("ANNA;BEN");
    typeInBox("zo");
    EXPECT_EQ(combo->combovalue, "zo") << "every key release takes the whole text";
    EXPECT_EQ(selects, 0);
    h.key(Keyboard::ENTER);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(seenValue, "zo");
    EXPECT_EQ(seenIndex, -1);

    openList();
    tapRow(0);
    h.advance(300);
    // Takes the pick's own SELECT out of the count, leaving only the one from Enter.
    selects = 0;
    typeInBox("X");
    h.key(Keyboard::ENTER);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(seenValue, "ANNAX");
    // Typing changes the value but not the index: "ANNAX" is no entry, yet the index still points
    // at ANNA. A handler must not take the index as proof of the value.
    EXPECT_EQ(seenIndex, 0);
}

TEST_F(DropdownTest, TheBoxRefusesPunctuationButTakesNamesSpacesAndTheStar)
{
    struct Case {
        std::string_view typed;
        std::string_view kept;
    };
    // Refused characters are dropped and the rest is kept. The semicolon matters most, as it
    // separates the items: a name that held one would come back as two entries. The double quote,
    // the backslash and the caret are let through.
    const Case cases[] = {
        { "Anne-Marie", "Anne-Marie" },
        { "DELETE ALL", "DELETE ALL" },
        { "BEN*", "BEN*" },
        { "a;b", "ab" },
        { "~!@#$%&()_+=|<>,.?/';:`{}[]", "" },
        { "\"\\^9", "\"\\^9" },
        { "Zoë", "Zoë" },
    };
    for (const Case& c : cases) {
        // A new widget for each case, as typing goes behind the text already in the box.
        make("ANNA");
        typeInBox(c.typed);
        EXPECT_EQ(boxText()->text(), c.kept) << c.typed;
        EXPECT_EQ(combo->combovalue, c.kept) << c.typed;
    }
}

TEST_F(DropdownTest, OnlyAListThatMovedATenthOrAReleaseElsewhereIsNoPick)
{
    std::string many;
    // The separator goes before every name but the first, as a leading one would make an empty
    // entry.
    for (int i = 0; i < 30; ++i)
        many += (i ? ";NAME" : "NAME") + std::to_string(i);
    make(many);
    openList();
    double range = combo->scroller()->verticalRange();
    // With a range above 1000 a tenth is more than 100 pixels, so the 30-pixel drag below stays
    // under the limit and a fifth of the range goes over it.
    ASSERT_GT(range, 1000);

    // A drag of a fifth of the range.
    Point start = rowPoint(4);
    h.drag(start, { start.x, start.y - range / 5 }, 10, 500);
    h.advance(2000);
    EXPECT_EQ(combo->comboidx, -1);
    // A slow drag past the hold area that moves the list by less than a tenth, released on the
    // row that was pressed: a tap that wobbled, so a pick.
    combo->scroller()->setVerticalPosition(0);
    start = rowPoint(3);
    h.drag(start, { start.x, start.y - 30 }, 5, 1000);
    // The scroller calls this a drag and the row is picked all the same, so its flag alone does
    // not decide.
    EXPECT_TRUE(combo->scroller()->dragged());
    EXPECT_GT(combo->scroller()->verticalPosition(), 0);
    EXPECT_LT(combo->scroller()->verticalPosition(), 10);
    EXPECT_EQ(combo->comboidx, 3);
    EXPECT_EQ(combo->combovalue, "NAME3");

    // On a list of one name, which cannot scroll, a tap that wobbles by 16 pixels picks it.
    make("ANNA");
    openList();
    Point only = rowPoint(0);
    h.pointerDown(only.x, only.y);
    h.pointerMove(only.x + 4, only.y + 16);
    h.pointerUp(only.x + 4, only.y + 16);
    EXPECT_EQ(combo->comboidx, 0);

    // Pressed on one row, released on the next.
    make("ANNA;BEN;CARL");
    openList();
    Point a = rowPoint(0), b = rowPoint(1);
    h.pointerDown(a.x, a.y);
    h.pointerUp(b.x, b.y);
    EXPECT_EQ(combo->comboidx, -1);
    // The spacer row.
    tapRow(3);
    h.advance(300);
    EXPECT_EQ(combo->comboidx, -1);
    EXPECT_EQ(selects, 0);
}

TEST_F(DropdownTest, OnADesktopTheWheelScrollsTheListAndOnATouchScreenItDoesNot)
{
    std::string many;
    for (int i = 0; i < 30; ++i)
        many += (i ? ";NAME" : "NAME") + std::to_string(i);
    struct Case {
        const char* platform;
        double pixelsPerNotch;
    };
    for (Case c : { Case { "DESKTOP", 40 }, Case { "MOBILE", 0 } }) {
        SCOPED_TRACE(c.platform);
        make(many, true, 320, "", Library::global(), c.platform);
        openList();
        Point p = rowPoint(2);
        // The wheel call carries no position, so the pointer has to be over the list first.
        h.pointerMove(p.x, p.y);
        double before = combo->list()->y();
        h.input().wheel(-3);
        // Three notches move the list up by 3 × 40 = 120 on the desktop and by nothing on the
        // touch screen.
        EXPECT_DOUBLE_EQ(before - combo->list()->y(), 3 * c.pixelsPerNotch);
    }
}

TEST_F(DropdownTest, ReopeningRebuildsTheListFromTheConstructionEntries)
{
    make("ANNA;BEN");
    openList();
    tapRow(1);
    h.advance(300);
    typeInBox("NEW");
    openList();
    // Two entries and the spacer: the typed name was not added to the list.
    EXPECT_EQ(combo->list()->numChildren(), 3);
    EXPECT_EQ(rowFrame(1), 1) << "the earlier pick is not shown again";
    EXPECT_EQ(panel()->child<TextField>("txt")->text(), "BENNEW");
}

TEST_F(DropdownTest, TakenOffTheStageItRaisesNothingMoreAndIsFinished)
{
    make("ANNA;BEN");
    openList();
    tapRow(0);
    // The pick is still waiting at this point, so leaving the stage has to cancel it.
    h.stage().removeChild(combo);
    h.advance(1000);
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(combo->numChildren(), 0);
    EXPECT_TRUE(combo->entries().empty());

    h.stage().addChild(combo);
    EXPECT_EQ(combo->numChildren(), 0) << "a finished widget builds nothing";
}

TEST_F(DropdownTest, AnOwnerMayDropTheWidgetInItsSelectHandler)
{
    make("ANNA;BEN");
    // Added after the counting listener, which reads through combo and so has to run before this
    // one resets it.
    combo->addEventListener(Event::SELECT, [this](Event&) {
        h.stage().removeChild(combo);
        // This drops the fixture's reference in the middle of the dispatch, so the widget has to
        // survive until its own code has returned.
        combo.reset();
    });
    openList();
    tapRow(0);
    h.advance(300);
    EXPECT_EQ(selects, 1);
    EXPECT_FALSE(combo);

    make("ANNA");
    combo->addEventListener(Event::SELECT, [this](Event&) {
        h.stage().removeChild(combo);
        combo.reset();
    });
    // The same by way of Enter, where SELECT is raised while a key is handled and not after the
    // pick's delay.
    typeInBox("B\r");
    EXPECT_FALSE(combo);
}

}
