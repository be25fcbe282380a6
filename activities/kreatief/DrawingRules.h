#pragma once

#include "platform/DrawingTools.h"

#include <optional>

// The drawing activity's rules apart from its display: the brush presets and the toolbar's
// enabling and zoom steps.
namespace kreatief {

// The three brush sizes, in pixels of the drawing.
inline constexpr int SMALLbrush = 3;
inline constexpr int MEDbrush = 9;
inline constexpr int BIGbrush = 20;
inline constexpr int kBlurredBrush = 4;
inline constexpr double kHalfOpacity = 0.5;
inline constexpr int kPresets = 24;

struct BrushSettings {
    int size = MEDbrush;
    int blur = 0;
    double alpha = 1;
    platform::BrushTip tip = platform::BrushTip::Round;
    friend bool operator==(const BrushSettings&, const BrushSettings&) = default;
};

// Preset n = 1 + S + 3B + 6A + 12T: S is 0, 1 or 2 for the small, middle and big size; B is 1
// for a blurred brush; A is 1 for half opacity; T is 1 for the diamond tip. Any blur counts as
// blurred, any opacity up to 0.99 as half; a size that is none of the three has no preset.
std::optional<int> presetNumber(const BrushSettings& brush);
// The settings of preset 1 to 24.
BrushSettings presetSettings(int n);

// Undo and redo from the history's position (0 = the first state) and length.
struct HistoryButtons {
    bool undo = false;
    bool redo = false;
};
HistoryButtons historyButtons(int position, int length);

// Zoom out, zoom in and the move tool from the zoom and its bounds; at the smallest zoom the
// activity also goes back from the move tool to the last drawing tool.
inline constexpr double kZoomStep = 1.5;
inline constexpr double kZoomNear = 0.01;
struct ZoomButtons {
    bool zoomOut = false;
    bool zoomIn = false;
    bool move = false;
    bool atSmallest = false;
};
ZoomButtons zoomButtons(double zoom, double smallest, double largest);
// Where one press zooms to: a step of 1.5, or the bound when a step would reach or pass it;
// nothing at the bound itself.
std::optional<double> zoomInTarget(double zoom, double largest);
std::optional<double> zoomOutTarget(double zoom, double smallest);

} // namespace kreatief
