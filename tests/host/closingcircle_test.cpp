#include "host/ClosingCircle.h"
#include "platform/Harness.h"
#include "platform/Shape.h"
#include "platform/Stage.h"

#include <gtest/gtest.h>

// The closing circle on its own: its radii over time, the mask it lays on what is shown, and the
// one call when it has closed.

namespace {

TEST(ClosingCircle, ClosesOverWhatIsShownAndReportsOnce)
{
    platform::Harness harness;
    auto first = harness.stage().addChild(std::make_shared<platform::Sprite>());
    auto second = harness.stage().addChild(std::make_shared<platform::Sprite>());
    std::shared_ptr<platform::DisplayObject> shown = first;
    int closed = 0;
    host::ClosingCircle circle([&] { return shown; }, [&] { ++closed; });
    EXPECT_EQ(circle.shape(), nullptr);

    circle.start();
    ASSERT_NE(circle.shape(), nullptr);
    EXPECT_DOUBLE_EQ(circle.radius(), 1200);
    EXPECT_EQ(first->mask(), circle.shape());
    EXPECT_FALSE(circle.shape()->onStage()) << "a mask only";

    harness.advance(1551); // the first frame after 1.5 s
    EXPECT_DOUBLE_EQ(circle.radius(), 200);
    shown = second; // another module is shown while the circle pauses
    harness.advance(900);
    EXPECT_DOUBLE_EQ(circle.radius(), 200);
    harness.advance(1000);
    EXPECT_GT(circle.radius(), 0);
    EXPECT_LT(circle.radius(), 200);
    EXPECT_EQ(second->mask(), circle.shape()) << "the mask follows what is shown";
    EXPECT_EQ(closed, 0);
    harness.advance(1200);
    EXPECT_DOUBLE_EQ(circle.radius(), 0);
    EXPECT_EQ(closed, 1);
    harness.advance(3000);
    EXPECT_EQ(closed, 1);
}

TEST(ClosingCircle, DroppedItStillEndsWithNothingToMask)
{
    platform::Harness harness;
    auto shown = harness.stage().addChild(std::make_shared<platform::Sprite>());
    int closed = 0;
    host::ClosingCircle circle([&] { return shown; }, [&] { ++closed; });
    circle.start();
    circle.drop();
    EXPECT_EQ(circle.shape(), nullptr);
    harness.advance(5000);
    EXPECT_EQ(closed, 1);
}

}
