/*
 * Turns brush settings into a preset number and back, and history and zoom values into button
 * states and the next zoom. The functions keep no state, so each result depends on the arguments
 * alone.
 */
#include "activities/kreatief/DrawingRules.h"

#include <algorithm>
#include <cmath>

namespace kreatief {

std::optional<int> presetNumber(const BrushSettings& brush)
{
    int s;
    switch (brush.size) {
    case SMALLbrush:
        s = 0;
        break;
    case MEDbrush:
        s = 1;
        break;
    case BIGbrush:
        s = 2;
        break;
    default:
        return std::nullopt;
    }
    const int b = brush.blur != 0 ? 1 : 0;
    const int a = brush.alpha > 0.99 ? 0 : 1;
    const int t = brush.tip == platform::BrushTip::Diamond ? 1 : 0;
    return 1 + s + 3 * b + 6 * a + 12 * t;
}

// Takes apart the sum that presetNumber builds, after clamping n into range. Preset 17 gives k =
// 16: middle size, blurred, full opacity, diamond tip.
BrushSettings presetSettings(int n)
{
    static constexpr int kSizes[] = { SMALLbrush, MEDbrush, BIGbrush };
    const int k = std::clamp(n, 1, kPresets) - 1;
    BrushSettings s;
    s.size = kSizes[k % 3];
    s.blur = (k / 3) % 2 ? kBlurredBrush : 0;
    s.alpha = (k / 6) % 2 ? kHalfOpacity : 1;
    s.tip = k / 12 ? platform::BrushTip::Diamond : platform::BrushTip::Round;
    return s;
}

HistoryButtons historyButtons(int position, int length)
{
    // This test comes first so that a history of one state, or none, leaves both buttons off.
    if (position == 0)
        return { false, length - 1 > 0 };
    if (position == length - 1)
        return { true, false };
    return { position > 0, position > 0 };
}

ZoomButtons zoomButtons(double zoom, double smallest, double largest)
{
    if (std::abs(zoom - smallest) <= kZoomNear)
        return { false, true, false, true };
    if (std::abs(zoom - largest) <= kZoomNear)
        return { true, false, true, false };
    return { true, true, true, false };
}

std::optional<double> zoomInTarget(double zoom, double largest)
{
    // With a largest zoom of 4, presses from 1 give 1.5, 2.25, 3.375, then 4, then nothing.
    if (zoom * kZoomStep < largest)
        return zoom * kZoomStep;
    if (std::abs(zoom - largest) > kZoomNear)
        return largest;
    return std::nullopt;
}

std::optional<double> zoomOutTarget(double zoom, double smallest)
{
    if (zoom / kZoomStep > smallest)
        return zoom / kZoomStep;
    if (std::abs(zoom - smallest) > kZoomNear)
        return smallest;
    return std::nullopt;
}

} // namespace kreatief
