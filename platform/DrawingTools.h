#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace platform {

// The tools a DrawingCanvas draws with. The canvas reads a tool's fields when a stroke or a fill
// begins, so whoever holds the tool may change them at any time; the change shows from the next
// stroke or fill on.
class VK_API DrawingTool {
public:
    virtual ~DrawingTool();
};

enum class BrushTip { Round, Diamond };

// A brush that paints along the path of the pointer. `size` is the width of the line in pixels
// of the drawing; `blur` widens its soft edge by that many pixels on each side; `alpha` is the
// opacity of the whole stroke, the same where the stroke crosses itself. In erase mode the brush
// paints the paper back (white) instead of its colour.
class VK_API PaintBrush : public DrawingTool {
public:
    ~PaintBrush() override;

    double size = 9;
    std::uint32_t color = 0xFF0000; // 0xRRGGBB; an alpha byte, if any, is ignored
    double alpha = 1;
    double blur = 0;
    BrushTip tip = BrushTip::Round;
    bool eraseMode = false;
};

// Fills the region under the touch: the touched pixel and every pixel joined to it, side by side,
// whose colour is within `tolerance` (per channel, 0 to 255) of the touched one. The fill is
// always opaque in `fillColor`, given as 0xRRGGBB or 0xAARRGGBB alike.
//
// With `boundedByOverlay` the line art of the canvas's overlay picture walls regions off, so that
// a fill stays inside the outline a child colours in even though the drawing under it is one
// white sheet. With `underEdges` the fill also reaches a few pixels under the line art, so that
// the soft, half-transparent rim of a line shows over the new colour and not over a seam of the
// old one.
class VK_API FillBucket : public DrawingTool {
public:
    ~FillBucket() override;

    std::uint32_t fillColor = 0xFFFF0000;
    bool boundedByOverlay = true;
    bool underEdges = true;
    int tolerance = 8;
};

} // namespace platform
