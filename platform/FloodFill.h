#pragma once

#include "platform/DrawingPixels.h"
#include "platform/Export.h"

#include <cstdint>
#include <vector>

namespace platform {

// The region a fill bucket covers, found before anything is painted so that the history can keep
// the pixels first. `mask` holds one byte per pixel of the drawing, non-zero inside the region.
struct FillRegion {
    PixelBox bounds;
    std::vector<std::uint8_t> mask;
    bool empty() const { return bounds.empty(); }
};

// Finds the region of `seedX`, `seedY`: the pixels joined to it side by side (not corner to
// corner, which would leak through a diagonal gap in a line) whose colour differs from the seed's
// by at most `tolerance` in every channel, and which no wall covers.
//
// `walls`, when given, is the alpha of the line art (one byte per pixel of the drawing): a pixel
// at least half covered by a line is a wall. Pixels under the soft rim of a line, less than half
// covered, belong to the region they border, so the fill shows through the rim. With `underEdges`
// the region then grows `kUnderEdge` pixels into the walls around it, under the line itself: the
// more-than-half-covered rim pixels then show the new colour through them as well, and no strip of
// the old colour stays between the fill and the line.
//
// A seed outside the drawing or on a wall gives an empty region.
class VK_API FloodFill {
public:
    static constexpr int kUnderEdge = 3;
    static constexpr std::uint8_t kWall = 128;

    static FillRegion find(
        PixelPlane drawing, const std::uint8_t* walls, int seedX, int seedY, int tolerance, bool underEdges);
    // Paints the region opaque in `color` (0xRRGGBB, an alpha byte ignored).
    static void paint(PixelPlane drawing, const FillRegion& region, std::uint32_t color);
};

} // namespace platform
