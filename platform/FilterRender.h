#pragma once

#include "platform/Filters.h"
#include "platform/Geometry.h"
#include "platform/Stage.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>

namespace platform {

// How far, in device pixels, a list of filters can spread a picture beyond what it draws.
struct FilterPad {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int largest() const { return std::max({ left, top, right, bottom }); }
};
FilterPad filterPadding(const FilterList& filters, StageQuality quality);

// The number of box-blur passes for a filter's quality (1 to 15) at a render quality: low quality
// makes do with one.
int blurPasses(int filterQuality, StageQuality quality);
// The radius of one box pass for a blur amount: a blur of 4 averages 5 pixels, one of 1 or less
// none.
int blurRadius(double amount);

// Blurs `channels` interleaved bytes per pixel (1 for alpha, 4 for ARGB) with `passes` box blurs
// of the given radii; pixels outside the buffer count as 0.
void boxBlur(std::uint8_t* data, int width, int height, int stride, int channels, int rx, int ry, int passes);

// Filters a premultiplied ARGB32 picture in place, each filter working on what the one before it
// made. The picture must already have room for what the filters spread (see filterPadding).
void applyFilters(cairo_surface_t* picture, const FilterList& filters, StageQuality quality);

// Transforms the colour of every drawn pixel of a premultiplied ARGB32 picture; pixels where
// nothing was drawn stay empty, whatever the offsets.
void applyColorTransform(cairo_surface_t* picture, const ColorTransform& ct);

} // namespace platform
