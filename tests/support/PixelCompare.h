#pragma once

#include "platform/Render.h"
#include "platform/Stage.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace testsupport {

// A copy of a picture, to compare with what its surface shows later.
inline cairo_surface_t* copyOf(cairo_surface_t* s)
{
    cairo_surface_t* c = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    cairo_t* cr = cairo_create(c);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(c);
    return c;
}

// Calls `visit(x, y, pixelOfA, pixelOfB)` for every pixel of two pictures of the same size.
template <class Visit> void forEachPixelPair(cairo_surface_t* a, cairo_surface_t* b, Visit visit)
{
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    for (int y = 0; y < h; ++y) {
        auto* ra = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a));
        auto* rb = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b));
        for (int x = 0; x < w; ++x)
            visit(x, y, ra[x], rb[x]);
    }
}

// The pixels in which two pictures of the same size differ, and the first of them.
struct Difference {
    long long pixels = 0;
    int x = -1, y = -1;
};

inline Difference differenceOf(cairo_surface_t* a, cairo_surface_t* b)
{
    Difference d;
    forEachPixelPair(a, b, [&](int x, int y, std::uint32_t pa, std::uint32_t pb) {
        if (pa != pb && d.pixels++ == 0) {
            d.x = x;
            d.y = y;
        }
    });
    return d;
}

// The largest difference of any channel of any pixel between two pictures of the same size.
inline int largestDifference(cairo_surface_t* a, cairo_surface_t* b)
{
    int worst = 0;
    forEachPixelPair(a, b, [&](int, int, std::uint32_t pa, std::uint32_t pb) {
        for (int sh = 0; sh < 32; sh += 8)
            worst = std::max(worst, std::abs(int((pa >> sh) & 255) - int((pb >> sh) & 255)));
    });
    return worst;
}

// How what `renderer` shows differs from the stage drawn whole from scratch, with nothing kept
// from an earlier frame.
inline Difference differenceFromAWholeDrawing(const platform::StageRenderer& renderer, platform::Stage& stage)
{
    cairo_surface_t* shown = copyOf(renderer.surface());
    platform::setRenderCaching(false);
    platform::StageRenderer whole;
    whole.render(stage);
    Difference d = differenceOf(shown, whole.surface());
    platform::setRenderCaching(true);
    cairo_surface_destroy(shown);
    return d;
}

} // namespace testsupport
