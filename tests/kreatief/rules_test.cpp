#include "activities/kreatief/ColorPicker.h"
#include "activities/kreatief/DrawingRules.h"

#include "support/RuntimeFixture.h"

#include "platform/BitmapData.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kreatief;
using platform::BrushTip;

// Every preset's settings lead back to its own number, and the numbers the activity's panel is
// laid out by hold: across sizes, then blur, half opacity and the diamond tip.
TEST(BrushPresets, TheFormulaForAllTwentyFour)
{
    for (int n = 1; n <= kPresets; ++n)
        EXPECT_EQ(presetNumber(presetSettings(n)), n) << n;

    struct Case {
        int n;
        BrushSettings settings;
    };
    const Case cases[] = {
        { 1, { SMALLbrush, 0, 1, BrushTip::Round } },
        { 2, { MEDbrush, 0, 1, BrushTip::Round } },
        { 3, { BIGbrush, 0, 1, BrushTip::Round } },
        { 4, { SMALLbrush, 4, 1, BrushTip::Round } },
        { 7, { SMALLbrush, 0, 0.5, BrushTip::Round } },
        { 13, { SMALLbrush, 0, 1, BrushTip::Diamond } },
        { 24, { BIGbrush, 4, 0.5, BrushTip::Diamond } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(presetSettings(c.n), c.settings) << c.n;
        EXPECT_EQ(presetNumber(c.settings), c.n) << c.n;
    }

    // Any blur counts as blurred and any opacity above 0.99 as opaque; another size has none.
    EXPECT_EQ(presetNumber({ MEDbrush, 2, 0.995, BrushTip::Round }), 5);
    EXPECT_EQ(presetNumber({ MEDbrush, 0, 0.99, BrushTip::Round }), 8);
    EXPECT_EQ(presetNumber({ 5, 0, 1, BrushTip::Round }), std::nullopt);
}

// Undo and redo at every position of histories of one to four states.
TEST(ToolbarPoll, UndoAndRedoAtEveryHistoryPosition)
{
    for (int length = 1; length <= 4; ++length)
        for (int position = 0; position < length; ++position) {
            const HistoryButtons b = historyButtons(position, length);
            EXPECT_EQ(b.undo, position > 0) << position << " of " << length;
            EXPECT_EQ(b.redo, position < length - 1) << position << " of " << length;
        }
}

// The zoom buttons at, near and between the bounds.
TEST(ToolbarPoll, ZoomButtonsAtAndNearTheBounds)
{
    struct Case {
        double zoom;
        bool out, in, move, smallest;
    };
    const Case cases[] = {
        { 1, false, true, false, true },
        { 1.009, false, true, false, true },
        { 1.02, true, true, true, false },
        { 2.25, true, true, true, false },
        { 3.995, true, false, true, false },
        { 4, true, false, true, false },
    };
    for (const Case& c : cases) {
        const ZoomButtons z = zoomButtons(c.zoom, 1, 4);
        EXPECT_EQ(z.zoomOut, c.out) << c.zoom;
        EXPECT_EQ(z.zoomIn, c.in) << c.zoom;
        EXPECT_EQ(z.move, c.move) << c.zoom;
        EXPECT_EQ(z.atSmallest, c.smallest) << c.zoom;
    }
}

// Steps of 1.5 up to the largest zoom, the last step landing on it exactly and none beyond; the
// same down to the smallest.
TEST(ZoomSteps, ByHalvesToTheBoundsAndNoFurther)
{
    std::vector<double> in;
    for (auto z = std::optional<double>(1); z; z = zoomInTarget(*z, 4))
        in.push_back(*z);
    EXPECT_EQ(in, (std::vector<double> { 1, 1.5, 2.25, 3.375, 4 }));
    EXPECT_EQ(zoomInTarget(3.995, 4), std::nullopt) << "within 0.01 of the bound counts as at it";
    EXPECT_EQ(zoomInTarget(3.98, 4), 4);

    std::vector<double> out;
    for (auto z = std::optional<double>(4); z; z = zoomOutTarget(*z, 1))
        out.push_back(*z);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_DOUBLE_EQ(out[1], 4 / 1.5);
    EXPECT_DOUBLE_EQ(out[3], 4 / 1.5 / 1.5 / 1.5);
    EXPECT_EQ(out.back(), 1);
}

class ColorPickerTest : public RuntimeTest { };

// The picture colours are sampled from shows each pot's colour at its middle, white where the
// panel draws nothing, and gives black outside itself.
TEST_F(ColorPickerTest, SamplesComeFromThePanelsPicture)
{
    ColorPicker picker;
    auto picture = picker.snapshot();
    ASSERT_EQ(picture->width(), ColorPicker::kWidth);
    ASSERT_EQ(picture->height(), ColorPicker::kHeight);
    for (int i = 1; i <= ColorPicker::kSwatches; ++i) {
        const auto& pot = picker.swatch(i);
        const auto r = pot->getBounds(&picker);
        EXPECT_EQ(picture->getPixel32(int(pot->x() + r.width / 2), int(pot->y() + r.height / 2)) & 0xFFFFFF,
            ColorPicker::kSwatchColours[std::size_t(i - 1)])
            << "c" << i;
    }
    EXPECT_EQ(picture->getPixel32(ColorPicker::kWidth - 1, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(picture->getPixel32(ColorPicker::kWidth, 10), 0u);

    // The field: white along its top, the full hues in the middle, black at its bottom.
    const auto& field = picker.spectrum();
    const auto f = field->getBounds(&picker);
    auto at = [&](double u, double v) {
        return picture->getPixel32(int(f.x + u * f.width), int(f.y + v * f.height)) & 0xFFFFFF;
    };
    const std::uint32_t top = at(0.5, 0.02);
    EXPECT_GT(std::min({ top >> 16, (top >> 8) & 255, top & 255 }), 0xE0u) << "near white at the top";
    EXPECT_GT(at(0.02, 0.5) >> 16, 0xF0u) << "red at the left in the middle";
    EXPECT_LT(at(0.02, 0.5) & 255, 0x20u);
    EXPECT_LT(at(0.5, 0.97) >> 16, 0x20u) << "near black at the bottom";
}
