#pragma once

#include "platform/DrawingPixels.h"
#include "platform/DrawingTools.h"
#include "platform/Export.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <vector>

namespace platform {

// One stroke of a PaintBrush over a drawing, built up as the pointer moves.
//
// The pointer's samples are joined by a smooth curve (quadratic pieces through the midpoints of
// the samples), so a fast finger that leaves big gaps between samples still draws one smooth line.
// The curve is swept with the brush's tip into a coverage mask the size of the drawing, each pixel
// keeping the most coverage any part of the curve gives it: the stroke is one shape, with no
// darker beads where its pieces overlap, at any opacity. The mask is then laid over the pixels
// the drawing had before the stroke, so repainting a part of the stroke never darkens it twice.
class VK_API BrushStroke {
public:
    BrushStroke(int width, int height);

    // Starts a stroke with the brush's settings as they are now, at `p` in drawing coordinates:
    // a touch alone leaves a dot. Each call returns the pixels whose coverage changed.
    PixelBox begin(const PaintBrush& brush, Point p);
    PixelBox add(Point p);
    // The last piece, up to the last sample; the stroke is then no longer active.
    PixelBox end();
    bool active() const { return m_active; }

    // Everything the stroke has covered so far.
    PixelBox bounds() const { return m_bounds; }
    std::uint8_t coverage(int x, int y) const { return m_coverage[std::size_t(y) * m_width + x]; }

    // Row `y` of the stroke from x0 to x1: `before` (the drawing's pixels there before the stroke)
    // with the stroke laid over it, written to `out`. `before` and `out` may be the same.
    void paintRow(int y, int x0, int x1, const std::uint32_t* before, std::uint32_t* out) const;
    // The same for a box of a plane whose pixels are still those from before the stroke.
    void paintOver(PixelPlane plane, PixelBox box) const;

private:
    void sweep(Point a, Point b);
    void curveTo(Point control, Point to);
    void lineTo(Point to);
    double distance(Point p, Point a, Point b) const;
    PixelBox takeChanged();

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_coverage;
    bool m_active = false;
    // The brush as the stroke began.
    std::uint32_t m_color = 0xFF000000;
    unsigned m_alpha = 255;
    bool m_diamond = false;
    double m_inner = 0; // distance up to which the coverage is full
    double m_outer = 1; // distance from which it is none
    bool m_soft = false; // a blurred edge falls off smoothly rather than in a straight ramp
    double m_step = 1; // longest straight piece the curve is cut into
    // The path so far.
    Point m_last; // the last point swept to
    Point m_sample; // the last sample
    int m_samples = 0;
    PixelBox m_bounds;
    PixelBox m_changed;
};

} // namespace platform
