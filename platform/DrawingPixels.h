#pragma once

#include "platform/Export.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace platform {

class BitmapData;

// A rectangle of whole pixels from (x0, y0) up to, not including, (x1, y1).
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return empty() ? 0 : x1 - x0; }
    int height() const { return empty() ? 0 : y1 - y0; }
    long long area() const { return (long long)width() * height(); }
    PixelBox united(const PixelBox& o) const
    {
        if (empty())
            return o;
        if (o.empty())
            return *this;
        return { std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1) };
    }
    PixelBox intersected(const PixelBox& o) const
    {
        PixelBox r { std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1) };
        return r.empty() ? PixelBox {} : r;
    }
    PixelBox inflated(int d) const { return empty() ? *this : PixelBox { x0 - d, y0 - d, x1 + d, y1 + d }; }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Pixels of a drawing as 32-bit words 0xAARRGGBB (Cairo's ARGB32 layout), rows `stride` words
// apart. The drawings of a canvas are opaque, so their words need no premultiplying.
struct PixelPlane {
    std::uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // in pixels

    std::uint32_t* row(int y) const { return data + std::ptrdiff_t(y) * stride; }
    std::uint32_t& at(int x, int y) const { return row(y)[x]; }
    PixelBox box() const { return { 0, 0, width, height }; }
};

// The pixels of a picture, to read and write directly; call pixelsChanged once they have been
// written, so that everything showing the picture draws it again.
VK_API PixelPlane pixelPlane(const BitmapData& data);
VK_API void pixelsChanged(BitmapData& data, const PixelBox& box);

// The opaque colour of a 0xRRGGBB or 0xAARRGGBB value.
inline std::uint32_t opaque(std::uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }

// `over` laid on the opaque `under` with an opacity of `a` out of 255.
inline std::uint32_t mixOpaque(std::uint32_t under, std::uint32_t over, unsigned a)
{
    if (a >= 255)
        return over | 0xFF000000u;
    if (a == 0)
        return under;
    const unsigned keep = 255 - a;
    auto ch = [&](int s) { return ((((under >> s) & 255u) * keep + ((over >> s) & 255u) * a + 127u) / 255u) << s; };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

} // namespace platform
