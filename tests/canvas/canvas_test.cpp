#include "canvas/CanvasTestSupport.h"

#include "platform/BitmapData.h"
#include "platform/DrawingCanvas.h"
#include "platform/Harness.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "platform/Tween.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace canvas::test;

namespace {

// A canvas of 200 x 150 on a harness stage, with a red brush and a blue bucket at hand.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<Harness>();
        canvas = harness->stage().addChild(std::make_shared<DrawingCanvas>(200, 150, 25));
        brush->color = 0xFF0000;
        brush->size = 9;
        bucket->fillColor = 0x0000FF;
        canvas->setActiveTool(brush);
    }

    std::uint32_t pixel(int x, int y) const { return canvas->drawing()->getPixel32(x, y); }
    void drag(Point from, Point to) { harness->drag(from, to, 8); }

    // A ring of line art, its inside and outside both white on the drawing.
    std::shared_ptr<Shape> ring()
    {
        auto s = std::make_shared<Shape>();
        s->graphics().lineStyle(5, 0x202020);
        s->graphics().drawCircle(100, 75, 40);
        return s;
    }

    std::unique_ptr<Harness> harness;
    std::shared_ptr<DrawingCanvas> canvas;
    std::shared_ptr<PaintBrush> brush = std::make_shared<PaintBrush>();
    std::shared_ptr<FillBucket> bucket = std::make_shared<FillBucket>();
};

}

// A stroke made with the pointer paints the drawing, shows at once, is one step of the history,
// and goes back and forth with it.
TEST_F(CanvasTest, AStrokeIsOneStepOfTheHistory)
{
    EXPECT_EQ(canvas->historyLength(), 1);
    const int rendersBefore = harness->immediateRenders();
    drag({ 20, 40 }, { 180, 40 });
    EXPECT_EQ(pixel(100, 40), kRed);
    EXPECT_EQ(pixel(100, 60), kWhite);
    EXPECT_GT(harness->immediateRenders(), rendersBefore + 4) << "each move shows before the next frame";
    EXPECT_EQ(canvas->historyLength(), 2);
    EXPECT_EQ(canvas->historyPosition(), 1);

    canvas->historyBack();
    EXPECT_EQ(pixel(100, 40), kWhite);
    EXPECT_EQ(canvas->historyPosition(), 0);
    canvas->historyForward();
    EXPECT_EQ(pixel(100, 40), kRed);

    // Clearing is a step too: the drawing comes back with undo.
    canvas->clearDrawing();
    EXPECT_EQ(pixel(100, 40), kWhite);
    EXPECT_EQ(canvas->historyLength(), 3);
    canvas->historyBack();
    EXPECT_EQ(pixel(100, 40), kRed);
}

// A stroke that runs on over another object on top of the canvas keeps drawing there and ends
// where the pointer lets go, even off the canvas's own objects.
TEST_F(CanvasTest, AStrokeFollowsThePointerOverOtherObjects)
{
    auto cover = harness->stage().addChild(std::make_shared<Sprite>());
    cover->graphics().beginFill(0x00FF00);
    cover->graphics().drawRect(120, 0, 80, 150);
    drag({ 20, 100 }, { 190, 100 });
    EXPECT_EQ(pixel(160, 100), kRed) << "painted under the object the pointer crossed";
    EXPECT_FALSE(canvas->pressed());
    harness->pointerMove(60, 20);
    EXPECT_EQ(pixel(60, 20), kWhite) << "nothing after the release";
}

// The fill stays inside the overlay's line art; the export lays the line art over the drawing.
TEST_F(CanvasTest, TheFillIsBoundedByTheOverlay)
{
    canvas->setOverlay(ring());
    canvas->setActiveTool(bucket);
    harness->tap(100, 75);
    EXPECT_EQ(pixel(100, 75), kBlue);
    EXPECT_EQ(pixel(100, 110), kBlue);
    EXPECT_EQ(pixel(5, 5), kWhite);
    EXPECT_EQ(pixel(100, 75 - 40), kBlue) << "under the line, so its rim shows over blue";
    EXPECT_EQ(canvas->historyLength(), 2);
    harness->tap(100, 75);
    EXPECT_EQ(canvas->historyLength(), 2) << "filling a region with its own colour changes nothing";

    auto exported = canvas->exportDrawing();
    EXPECT_EQ(exported->getPixel32(100, 35), 0xFF202020) << "the line art is in the export";
    EXPECT_EQ(exported->getPixel32(100, 75), kBlue);
    canvas->removeOverlay();
    EXPECT_EQ(canvas->exportDrawing()->getPixel32(100, 35), kBlue);
    harness->tap(5, 5);
    EXPECT_EQ(pixel(100, 75), kBlue) << "without line art nothing walls the white off";
    EXPECT_EQ(pixel(5, 5), kBlue);
}

// Zoom is clamped to its bounds and keeps the middle of the canvas in place; panning moves the
// zoomed view but never past the drawing's edges; a press in pan mode draws nothing.
TEST_F(CanvasTest, ZoomAndPan)
{
    canvas->setZoom(10);
    EXPECT_EQ(canvas->zoom(), canvas->maxZoom());
    canvas->setZoom(0.2);
    EXPECT_EQ(canvas->zoom(), canvas->minZoom());

    canvas->setZoom(2);
    const Point middle = canvas->toDrawing({ 100, 75 });
    EXPECT_NEAR(middle.x, 100, 1e-9);
    EXPECT_NEAR(middle.y, 75, 1e-9);
    EXPECT_NEAR(canvas->toDrawing({ 0, 0 }).x, 50, 1e-9);

    canvas->setPanMode(true);
    drag({ 100, 75 }, { 130, 75 });
    EXPECT_NEAR(canvas->toDrawing({ 0, 0 }).x, 35, 1e-9) << "30 screen pixels are 15 of the drawing";
    drag({ 10, 10 }, { 190, 140 });
    EXPECT_NEAR(canvas->toDrawing({ 0, 0 }).x, 0, 1e-9) << "stopped at the left edge";
    EXPECT_NEAR(canvas->toDrawing({ 0, 0 }).y, 0, 1e-9) << "stopped at the top edge";
    EXPECT_EQ(canvas->historyLength(), 1);
    EXPECT_EQ(pixel(50, 40), kWhite);

    // A stroke while zoomed lands where the finger is on the drawing.
    canvas->setPanMode(false);
    drag({ 40, 40 }, { 60, 40 });
    EXPECT_EQ(pixel(25, 20), kRed);

    // Zooming out to the smallest brings the whole drawing back into view.
    canvas->setZoom(1);
    EXPECT_NEAR(canvas->toDrawing({ 0, 0 }).x, 0, 1e-9);
    EXPECT_NEAR(canvas->toDrawing({ 200, 150 }).y, 150, 1e-9);
}

// An animated zoom moves from where the zoom stands to its target in its time; a new animation
// takes over from the zoom reached.
TEST_F(CanvasTest, AnimatedZoom)
{
    auto tween = canvas->animateZoom(3, 0.5);
    bool finished = false;
    tween->addEventListener(TweenEvent::MOTION_FINISH, [&](Event&) { finished = true; });
    harness->advance(250);
    const double halfway = canvas->zoom();
    EXPECT_GT(halfway, 2);
    EXPECT_LT(halfway, 3);
    canvas->animateZoom(1.5, 0.5);
    harness->advance(60);
    EXPECT_LT(canvas->zoom(), halfway);
    harness->advance(600);
    EXPECT_DOUBLE_EQ(canvas->zoom(), 1.5);
    EXPECT_FALSE(finished) << "the first animation was stopped";
}

// A picture drawn in as the base starts the history again; drawn in as a step it can be undone.
TEST_F(CanvasTest, DrawingPicturesIn)
{
    drag({ 20, 40 }, { 180, 40 });
    auto sheet = std::make_shared<Shape>();
    sheet->graphics().beginFill(0x00FF00);
    sheet->graphics().drawRect(0, 0, 200, 150);
    canvas->drawObject(*sheet, {}, DrawingCanvas::DrawInto::Base);
    EXPECT_EQ(pixel(100, 40), 0xFF00FF00);
    EXPECT_EQ(canvas->historyLength(), 1);
    canvas->historyBack();
    EXPECT_EQ(pixel(100, 40), 0xFF00FF00) << "nothing before the base";

    auto dot = std::make_shared<Shape>();
    dot->graphics().beginFill(0x0000FF);
    dot->graphics().drawRect(0, 0, 10, 10);
    canvas->drawObject(*dot, Matrix::translation(50, 50));
    EXPECT_EQ(pixel(55, 55), kBlue);
    EXPECT_EQ(canvas->historyLength(), 2);
    canvas->historyBack();
    EXPECT_EQ(pixel(55, 55), 0xFF00FF00);
}
