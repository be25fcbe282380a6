#include "kreatief/DrawingFixture.h"

#include "activities/kreatief/ColorPicker.h"
#include "activities/kreatief/DrawingSounds.h"

#include "platform/SoundBackendRecorder.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace kreatief::test;

namespace {

class DrawingActivityTest : public DrawingModuleTest {
protected:
    PaintBrush* brush() { return dynamic_cast<PaintBrush*>(canvas()->activeTool().get()); }
    FillBucket* bucket() { return dynamic_cast<FillBucket*>(canvas()->activeTool().get()); }
    std::uint32_t tintOf(const std::string& name)
    {
        const auto& ct = find(name)->colorTransform();
        return (std::uint32_t(ct.redOffset) << 16) | (std::uint32_t(ct.greenOffset) << 8)
            | std::uint32_t(ct.blueOffset);
    }
    void strokeAcross(double y)
    {
        harness->drag({ 80, y }, { 400, y }, 12);
        advance(kStep);
    }
    // Waits one poll of the toolbar.
    void poll() { advance(3 * kStep); }
};

}

// Right after the set-up: the fill bucket in red is active and marked, the brush is preset 2,
// the welcome is spoken from the language's folder, and the first poll has set the toolbar for a
// fresh page at the smallest zoom.
TEST_F(DrawingActivityTest, TheStateRightAfterTheSetUp)
{
    start("a");
    ASSERT_TRUE(canvas());
    ASSERT_TRUE(bucket());
    EXPECT_EQ(bucket()->fillColor & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(marked("filltool"));
    for (const char* other : { "brushtool", "erasetool", "movetool" })
        EXPECT_FALSE(marked(other)) << other;
    EXPECT_TRUE(vk::test::played(*rec, "1_welkom.mp3"));
    bool fromAfr = false;
    for (const auto& r : rec->records(SoundRecord::Kind::Play))
        fromAfr = fromAfr || r.file.find("/sounds/afr/1_welkom.mp3") != std::string::npos;
    EXPECT_TRUE(fromAfr);

    for (const char* off : { "undobut", "redobut", "zoomoutbut", "movetool" })
        EXPECT_TRUE(disabled(off)) << off;
    EXPECT_FALSE(disabled("zoominbut"));
    EXPECT_TRUE(button("closebut_a")->visible());
    EXPECT_FALSE(button("closebut_e")->visible());
    ASSERT_TRUE(canvas()->overlay()) << "a colouring page at random";
    EXPECT_EQ(canvas()->overlay()->name().rfind("img", 0), 0u);

    press("brushtool");
    ASSERT_TRUE(brush());
    EXPECT_EQ(brush()->size, 9);
    EXPECT_EQ(brush()->alpha, 1);
    EXPECT_EQ(brush()->blur, 0);
    EXPECT_EQ(brush()->tip, BrushTip::Round);
    EXPECT_EQ(brush()->color & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(marked("brushtool"));
    EXPECT_FALSE(marked("filltool"));
}

// A stroke enables undo within one poll; undo to the start disables it at once and enables redo;
// redo to the end disables redo at once. The brush paints the chosen colour and the eraser rubs it
// back to the paper.
TEST_F(DrawingActivityTest, UndoRedoAndTheToolsOnThePage)
{
    start("e");
    press("brushtool");
    strokeAcross(700);
    EXPECT_EQ(drawingPixel(240, 700), 0xFF0000u);
    strokeAcross(740);
    poll();
    EXPECT_FALSE(disabled("undobut"));
    EXPECT_TRUE(disabled("redobut"));

    const double t = now();
    press("undobut");
    EXPECT_FALSE(disabled("undobut"));
    EXPECT_FALSE(disabled("redobut"));
    press("undobut");
    EXPECT_TRUE(disabled("undobut")) << "at once, before the next poll";
    EXPECT_FALSE(disabled("redobut"));
    EXPECT_EQ(drawingPixel(240, 700), 0xFFFFFFu);
    press("undobut");
    EXPECT_EQ(librarySoundsSince(t), (std::vector<std::string> { "blirpsound", "blirpsound" }))
        << "a disabled button plays nothing";
    press("redobut");
    press("redobut");
    EXPECT_TRUE(disabled("redobut"));
    EXPECT_EQ(drawingPixel(240, 740), 0xFF0000u);

    press("erasetool");
    strokeAcross(700);
    const std::uint32_t rubbed = drawingPixel(240, 700);
    EXPECT_EQ(rubbed >> 16, 0xFFu);
    EXPECT_GT(rubbed & 255, 0xE0u) << "mostly paper again";

    press("cleartool");
    EXPECT_EQ(drawingPixel(240, 740), 0xFFFFFFu);
    EXPECT_TRUE(canvas()->overlay()) << "clearing keeps the line art";
    press("undobut");
    EXPECT_EQ(drawingPixel(240, 740), 0xFF0000u) << "a clear can be undone";
}

// Zoom in by steps to the largest and out to the smallest, a sound for each step that starts and
// none at a bound; the move tool chosen while zoomed in ends at the smallest zoom within one poll.
TEST_F(DrawingActivityTest, ZoomStepsAndTheMoveTool)
{
    start();
    press("brushtool");
    double t = now();
    for (int i = 0; i < 4; ++i) {
        tap(button("zoominbut"));
        settleSlides();
    }
    EXPECT_DOUBLE_EQ(canvas()->zoom(), canvas()->maxZoom());
    EXPECT_EQ(librarySoundsSince(t).size(), 4u);
    EXPECT_TRUE(canvas()->smoothing()) << "smoothing is back once the animation ends";
    t = now();
    tap(button("zoominbut"));
    advance(kStep);
    EXPECT_TRUE(librarySoundsSince(t).empty());
    EXPECT_DOUBLE_EQ(canvas()->zoom(), canvas()->maxZoom());
    EXPECT_TRUE(disabled("zoominbut"));
    EXPECT_FALSE(disabled("movetool"));

    press("movetool");
    EXPECT_TRUE(canvas()->panMode());
    EXPECT_TRUE(marked("movetool"));
    EXPECT_FALSE(marked("brushtool"));

    // Half an animation in, smoothing is off.
    tap(button("zoomoutbut"));
    advance(200);
    EXPECT_FALSE(canvas()->smoothing());
    settleSlides();
    for (int i = 0; i < 3; ++i) {
        tap(button("zoomoutbut"));
        settleSlides();
    }
    EXPECT_DOUBLE_EQ(canvas()->zoom(), canvas()->minZoom());
    EXPECT_FALSE(canvas()->panMode());
    EXPECT_TRUE(disabled("movetool"));
    EXPECT_FALSE(marked("movetool"));
    EXPECT_TRUE(marked("brushtool"));
    EXPECT_TRUE(brush());
}

// Colours from the picker: a pot closes the picker and colours all three tools without changing
// the one in use; the field follows a drag; the swatches show the colour picked.
TEST_F(DrawingActivityTest, PickingColours)
{
    start();
    EXPECT_EQ(tintOf("bcolor"), 0u) << "the swatch keeps its drawn colour until the first pick";
    press("erasetool");
    press("colorselect");
    settleSlides();
    auto picker = panel("colorpicker");
    EXPECT_TRUE(picker->visible());
    EXPECT_DOUBLE_EQ(picker->x(), 613);

    double t = now();
    tap(find("c3", picker.get()));
    EXPECT_EQ(librarySoundsSince(t), (std::vector<std::string> { "shrinksound" }));
    const std::uint32_t yellow = kreatief::ColorPicker::kSwatchColours[2];
    EXPECT_EQ(tintOf("bcolor"), yellow);
    EXPECT_EQ(tintOf("colorindicator"), yellow);
    ASSERT_TRUE(brush()) << "still the eraser";
    EXPECT_TRUE(brush()->eraseMode);
    EXPECT_EQ(brush()->color, yellow);
    settleSlides();
    EXPECT_FALSE(picker->visible());
    press("filltool");
    EXPECT_EQ(bucket()->fillColor & 0xFFFFFF, yellow);

    // The field: a press at its left edge halfway down picks red, a drag to its bottom dark.
    press("colorselect");
    settleSlides();
    auto field = find("spectrum", picker.get());
    const Rect f = field->getBounds(nullptr);
    t = now();
    harness->pointerDown(f.x + 3, f.y + f.height / 2);
    EXPECT_GT(bucket()->fillColor >> 16 & 255, 0xF0u);
    EXPECT_LT(bucket()->fillColor & 255, 0x20u);
    harness->pointerMove(f.x + 3, f.y + f.height - 4);
    harness->pointerUp(f.x + 3, f.y + f.height - 4);
    EXPECT_LT(bucket()->fillColor >> 16 & 255, 0x30u);
    EXPECT_EQ(librarySoundsSince(t), (std::vector<std::string> { "shrinksound" })) << "one sound for the press";
    EXPECT_TRUE(picker->visible()) << "the field leaves the picker open";

    // A touch on the canvas closes it and still fills.
    advance(kStep);
    t = now();
    harness->tap(6, 6);
    EXPECT_EQ(librarySoundsSince(t), (std::vector<std::string> { "swishsound" }));
    EXPECT_NE(drawingPixel(6, 6), 0xFFFFFFu) << "the sheet round the picture is filled";
    settleSlides();
    EXPECT_FALSE(picker->visible());
}

// The brush panel: its pin on the preset in use, a preset picked while the bucket is active makes
// the brush active with that preset's settings, and the pin follows when the panel next opens.
TEST_F(DrawingActivityTest, BrushPresets)
{
    start();
    press("brushesbut");
    settleSlides();
    auto brushes = panel("brushpanel");
    EXPECT_DOUBLE_EQ(brushes->x(), 590);
    auto pinAt = [&](int n) {
        auto cell = find("s" + std::to_string(n), brushes.get());
        auto pin = find("pin", brushes.get());
        return pin->x() == cell->x() + 50 && pin->y() == cell->y() + 10;
    };
    EXPECT_TRUE(pinAt(2));
    tap(find("s24", brushes.get()));
    advance(kStep);
    ASSERT_TRUE(brush());
    EXPECT_EQ(brush()->size, 20);
    EXPECT_EQ(brush()->blur, 4);
    EXPECT_EQ(brush()->alpha, 0.5);
    EXPECT_EQ(brush()->tip, BrushTip::Diamond);
    EXPECT_TRUE(marked("brushtool"));
    settleSlides();
    EXPECT_FALSE(brushes->visible());
    press("erasetool");
    EXPECT_EQ(brush()->size, 20);
    EXPECT_EQ(brush()->blur, 6);
    EXPECT_EQ(brush()->alpha, 0.9);
    press("brushesbut");
    EXPECT_TRUE(pinAt(24));

    // Each button that opens one panel closes the other.
    settleSlides();
    press("colorselect");
    settleSlides();
    EXPECT_FALSE(brushes->visible());
    EXPECT_TRUE(panel("colorpicker")->visible());
}

// A drag on the canvas sends the toolbar away; letting go, even over another part of the screen,
// brings it back.
TEST_F(DrawingActivityTest, TheToolbarMakesWayForAStroke)
{
    start();
    press("brushtool");
    harness->pointerDown(200, 300);
    harness->pointerMove(260, 320);
    advance(400);
    EXPECT_FALSE(toolbar()->visible());
    EXPECT_DOUBLE_EQ(toolbar()->x(), 1500);
    harness->pointerMove(700, 320);
    // Let go below the screen, where nothing of the activity is: only the stage hears it.
    harness->pointerUp(700, 900);
    EXPECT_TRUE(toolbar()->visible());
    EXPECT_EQ(toolbar()->alpha(), 1);
    advance(400);
    EXPECT_DOUBLE_EQ(toolbar()->x(), 843);
    EXPECT_EQ(drawingPixel(400, 320), 0xFF0000u) << "the stroke went on under the toolbar's place";
}

// The close button twice within the close time leads to one way back; the back key closes too.
TEST_F(DrawingActivityTest, CloseOnceWhateverIsPressed)
{
    start("e");
    const double t = now();
    press("closebut_e");
    tap(button("closebut_e"));
    harness->key(Keyboard::BACK);
    advance(1000);
    EXPECT_EQ(host->places, std::vector<std::string> { "GAME" });
    EXPECT_EQ(librarySoundsSince(t).front(), "backsound");
}

// Every sound the activity plays is there: the welcome in both folders and the library sounds.
TEST_F(DrawingActivityTest, EverySoundIsThere)
{
    for (const char* path : { "sounds/afr/1_welkom.mp3", "sounds/eng/1_welkom.mp3" })
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(VK_CONTENT_STAGE) / path)) << path;
    start();
    for (const auto& name : kreatief::drawingSoundNames()) {
        auto sound = loader->library()->sound(name);
        ASSERT_TRUE(sound) << name;
        EXPECT_GT(sound->bytes->size(), 1000u) << name;
    }
}
