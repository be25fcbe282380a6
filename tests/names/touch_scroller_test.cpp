#include "platform/Event.h"
#include "platform/Harness.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "platform/TouchScroller.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A column of `rows` bars 40 high, in a 200 × 100 window at (100, 100): the scroll range is
// rows × 40 − 100 pixels.
class TouchScrollerTest : public ::testing::Test {
protected:
    void make(int rows, TouchScrollSettings settings = {})
    {
        scroller = std::make_shared<TouchScroller>(200, 100, settings);
        scroller->setPosition(100, 100);
        content = std::make_shared<Sprite>();
        for (int i = 0; i < rows; ++i) {
            auto bar = content->addChild(std::make_shared<Sprite>());
            bar->setName(std::to_string(i));
            bar->graphics().beginFill(0x3366CC);
            bar->graphics().drawRect(0, i * 40, 200, 40);
            bar->graphics().endFill();
        }
        scroller->setContent(content);
        h.stage().addChild(scroller);
    }

    Harness h;
    std::shared_ptr<TouchScroller> scroller;
    std::shared_ptr<Sprite> content;
};

TEST_F(TouchScrollerTest, PositionIsPerCentOfTheRangeAndShortContentHasNone)
{
    make(10); // range 300
    EXPECT_DOUBLE_EQ(scroller->verticalRange(), 300);
    scroller->setVerticalPosition(50);
    EXPECT_DOUBLE_EQ(content->y(), -150);
    EXPECT_DOUBLE_EQ(scroller->verticalPosition(), 50);
    scroller->setVerticalPosition(250);
    EXPECT_DOUBLE_EQ(scroller->verticalPosition(), 100) << "positions set by code are clamped";

    make(2); // 80 high in a 100 window
    EXPECT_DOUBLE_EQ(scroller->verticalRange(), 0);
    h.drag({ 150, 150 }, { 150, 110 }, 8, 200);
    EXPECT_DOUBLE_EQ(scroller->verticalPosition(), 0);
}

TEST_F(TouchScrollerTest, TheContentWaitsOutTheHoldAreaThenFollowsTheFingerWithoutAJump)
{
    make(10);
    h.pointerDown(150, 180);
    h.pointerMove(150, 172); // 8 pixels: still a tap
    EXPECT_DOUBLE_EQ(content->y(), 0);
    EXPECT_FALSE(scroller->dragged());
    h.pointerMove(150, 169); // past the hold area: the drag starts here
    EXPECT_TRUE(scroller->dragged());
    EXPECT_DOUBLE_EQ(content->y(), 0);
    h.pointerMove(150, 120);
    EXPECT_DOUBLE_EQ(content->y(), -49) << "one to one with the finger from where the drag began";
    h.pointerMove(250, 120); // sideways changes nothing in a vertical list
    EXPECT_DOUBLE_EQ(content->x(), 0);
    h.pointerUp(250, 120);
}

TEST_F(TouchScrollerTest, PullingPastAnEndGivesAtMostTheScrollSpaceAndSpringsBack)
{
    make(10);
    h.pointerDown(150, 110);
    h.pointerMove(150, 125);
    h.pointerMove(150, 600); // far down past the top
    EXPECT_GT(content->y(), 0);
    EXPECT_LT(content->y(), 50);
    h.advance(200); // let the finger rest, so the release is no flick
    h.pointerMove(150, 600);
    h.advance(200);
    h.pointerUp(150, 600);
    EXPECT_TRUE(scroller->isGliding());
    h.advance(500);
    EXPECT_DOUBLE_EQ(content->y(), 0);
    EXPECT_FALSE(scroller->isGliding());
}

TEST_F(TouchScrollerTest, AFlickGlidesOnWithAnEaseOutAndStopsAtTheEnd)
{
    make(40); // range 1500
    // 60 pixels in 60 ms upwards: a flick of 1 pixel per millisecond.
    h.drag({ 150, 190 }, { 150, 120 }, 7, 70);
    double released = content->y();
    EXPECT_TRUE(scroller->isGliding());
    h.advance(100);
    double early = content->y() - released;
    h.advance(100);
    double later = content->y() - released - early;
    EXPECT_LT(early, 0);
    EXPECT_GT(later, early) << "the glide slows down";
    h.advance(2000);
    EXPECT_FALSE(scroller->isGliding());
    EXPECT_LT(content->y(), released - 150);
    EXPECT_GE(content->y(), -1500);

    // A flick near the end stops at the end.
    scroller->setVerticalPosition(98);
    h.drag({ 150, 190 }, { 150, 120 }, 7, 70);
    h.advance(2000);
    EXPECT_DOUBLE_EQ(scroller->verticalPosition(), 100);
}

TEST_F(TouchScrollerTest, OnlyTheWindowShowsAndTakesTaps)
{
    make(10);
    int clicks = 0;
    content->addEventListener(MouseEvent::CLICK, [&](Event&) { clicks++; });
    h.tap(150, 250); // below the window, over bar 3 of the content
    EXPECT_EQ(clicks, 0);
    h.tap(150, 150);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchScrollerTest, TheWheelScrollsByItsSpeedWithinTheRange)
{
    TouchScrollSettings wheel;
    wheel.wheelSpeed = 5; // 40 pixels a notch
    make(10, wheel); // range 300
    h.pointerMove(150, 150);
    h.input().wheel(-2);
    EXPECT_DOUBLE_EQ(content->y(), -80) << "turned towards the user: down the list";
    h.input().wheel(1);
    EXPECT_DOUBLE_EQ(content->y(), -40);
    h.input().wheel(-20);
    EXPECT_DOUBLE_EQ(scroller->verticalPosition(), 100) << "no further than the end, and no glide";
    EXPECT_FALSE(scroller->isGliding());
    h.input().wheel(20);
    EXPECT_DOUBLE_EQ(content->y(), 0);
    // Outside the window the wheel is not the scroller's.
    h.pointerMove(150, 250);
    h.input().wheel(-1);
    EXPECT_DOUBLE_EQ(content->y(), 0);

    make(10); // no wheel speed
    h.pointerMove(150, 150);
    h.input().wheel(-2);
    EXPECT_DOUBLE_EQ(content->y(), 0);
}

TEST_F(TouchScrollerTest, TakenOffTheStageMidDragItLetsGoOfThePointer)
{
    make(10);
    h.pointerDown(150, 180);
    h.pointerMove(150, 160);
    h.pointerMove(150, 150);
    double y = content->y();
    h.stage().removeChild(scroller);
    h.pointerMove(150, 100);
    h.pointerUp(150, 100);
    EXPECT_DOUBLE_EQ(content->y(), y);
    EXPECT_FALSE(scroller->isGliding());
}

}
