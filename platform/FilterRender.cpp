/*
 * Applies glow, drop shadow, blur and colour changes straight to the 32-bit premultiplied pixels
 * of a cairo image surface. applyFilters takes the filters in list order, each working on the
 * result of the one before. Shadows and glows share applyShadow, which blurs a copy of the alpha
 * channel and blends it with the picture; plain blurs go to boxBlur directly. Nothing is drawn
 * outside the surface, so the picture needs the margins from filterPadding beforehand, worked out
 * with the same filters and stage quality.
 */
#include "platform/FilterRender.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace platform {

namespace {
struct Offset {
    int dx = 0;
    int dy = 0;
};

// The angle is in degrees, and since rows run downwards a positive one moves the shadow down.
// Distance 4 at 45 degrees gives 2.83 both ways, rounded to (3, 3).
Offset shadowOffset(const DropShadowFilter& f)
{
    double radians = f.angle * std::numbers::pi / 180;
    return { int(std::lround(f.distance * std::cos(radians))), int(std::lround(f.distance * std::sin(radians))) };
}

// One box pass along rows: each output is the mean of the 2r + 1 inputs around it.
void blurRows(
    std::uint8_t* data, int width, int height, int stride, int channels, int r, std::vector<std::uint8_t>& row)
{
    // Division by the window size is done as a multiplication by a 24-bit fixed-point fraction.
    // For r = 1 it is 5592405; three inputs of 255 sum to 765, and the rounded product shifted
    // down is 255 again. The fraction is rounded down, so the mean cannot pass 255.
    const std::uint64_t mul = (std::uint64_t(1) << 24) / (2 * r + 1);
    row.resize(std::size_t(width) * channels);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* line = data + std::size_t(y) * stride;
        // The line is overwritten from left to right while older inputs still have to be
        // subtracted, so they are read from this copy.
        std::memcpy(row.data(), line, row.size());
        for (int ch = 0; ch < channels; ++ch) {
            std::uint32_t sum = 0;
            // The window for x = 0. Inputs beyond the edges count as zero while the divisor stays
            // 2r + 1, so the picture fades towards its borders.
            for (int i = 0; i <= r && i < width; ++i)
                sum += row[std::size_t(i) * channels + ch];
            for (int x = 0; x < width; ++x) {
                line[std::size_t(x) * channels + ch] = std::uint8_t((sum * mul + (1 << 23)) >> 24);
                // Moves the window one step: for r = 1, going from x = 1 to x = 2 adds input 3 and
                // drops input 0.
                if (x + r + 1 < width)
                    sum += row[std::size_t(x + r + 1) * channels + ch];
                if (x - r >= 0)
                    sum -= row[std::size_t(x - r) * channels + ch];
            }
        }
    }
}

// One box pass along columns, keeping a running sum per column so that rows are read in order.
void blurColumns(std::uint8_t* data, int width, int height, int stride, int channels, int r,
    std::vector<std::uint8_t>& copy, std::vector<std::uint32_t>& sums)
{
    const std::uint64_t mul = (std::uint64_t(1) << 24) / (2 * r + 1);
    const std::size_t rowBytes = std::size_t(width) * channels;
    // The whole picture is copied, since a row is needed again r rows after it was overwritten.
    copy.resize(rowBytes * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(copy.data() + rowBytes * y, data + std::size_t(y) * stride, rowBytes);
    sums.assign(rowBytes, 0);
    for (int y = 0; y <= r && y < height; ++y) {
        const std::uint8_t* src = copy.data() + rowBytes * y;
        for (std::size_t i = 0; i < rowBytes; ++i)
            sums[i] += src[i];
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = data + std::size_t(y) * stride;
        for (std::size_t i = 0; i < rowBytes; ++i)
            out[i] = std::uint8_t((sums[i] * mul + (1 << 23)) >> 24);
        if (y + r + 1 < height) {
            const std::uint8_t* add = copy.data() + rowBytes * (y + r + 1);
            for (std::size_t i = 0; i < rowBytes; ++i)
                sums[i] += add[i];
        }
        if (y - r >= 0) {
            const std::uint8_t* sub = copy.data() + rowBytes * (y - r);
            for (std::size_t i = 0; i < rowBytes; ++i)
                sums[i] -= sub[i];
        }
    }
}

// A plain view of the surface's memory. It owns nothing and must not outlive the cairo surface.
// The stride is in bytes and may exceed the width of the pixels.
struct Surface {
    std::uint8_t* data;
    int width;
    int height;
    int stride;
    explicit Surface(cairo_surface_t* s)
        : data(cairo_image_surface_get_data(s))
        , width(cairo_image_surface_get_width(s))
        , height(cairo_image_surface_get_height(s))
        , stride(cairo_image_surface_get_stride(s))
    {
    }
    std::uint32_t* row(int y) const { return reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride); }
};

struct ShadowParams {
    std::uint32_t color;
    double alpha;
    double blurX;
    double blurY;
    double strength;
    int quality;
    Offset offset;
    bool inner;
    bool knockout;
    bool hideObject;
};

// A glow is a shadow that stays in place: the picture's alpha, moved, blurred, strengthened
// and coloured, goes beneath the picture (outer) or over it inside its shape (inner).
void applyShadow(const Surface& s, const ShadowParams& p, StageQuality quality)
{
    const int w = s.width, h = s.height;
    // One byte per pixel, starting at zero: places whose source lies outside the picture after the
    // move stay without shadow.
    std::vector<std::uint8_t> shade(std::size_t(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        int sy = y - p.offset.dy;
        if (sy < 0 || sy >= h)
            continue;
        const std::uint32_t* src = s.row(sy);
        std::uint8_t* dst = shade.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            int sx = x - p.offset.dx;
            if (sx >= 0 && sx < w)
                dst[x] = std::uint8_t(src[sx] >> 24);
        }
    }
    boxBlur(shade.data(), w, h, w, 1, blurRadius(p.blurX), blurRadius(p.blurY), blurPasses(p.quality, quality));

    const double strength = std::clamp(p.strength, 0.0, 255.0);
    const double alpha = std::clamp(p.alpha, 0.0, 1.0);
    const int cr = (p.color >> 16) & 255, cg = (p.color >> 8) & 255, cb = p.color & 255;
    // The glow's opacity for each blurred alpha value, worked out once.
    std::uint8_t level[256];
    // Strength is capped at 255 before alpha is applied, so alpha sets the highest opacity. With
    // strength 2 and alpha 0.5, a value of 100 gives 100, while 200 is capped at 255 and gives
    // 128.
    for (int v = 0; v < 256; ++v)
        level[v] = std::uint8_t(std::lround(std::min(255.0, v * strength) * alpha));

    for (int y = 0; y < h; ++y) {
        std::uint32_t* px = s.row(y);
        const std::uint8_t* sh = shade.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            std::uint32_t pix = px[x];
            std::uint32_t pa = pix >> 24;
            // An inner shadow uses the inverse of the blurred shape, so it is strongest at the
            // edges and fades inwards. Scaling by the pixel's own alpha keeps it off the
            // transparent parts.
            std::uint32_t g = level[p.inner ? 255 - sh[x] : sh[x]];
            if (p.inner)
                g = (g * pa + 127) / 255;
            // The colour is multiplied by the opacity because the surface holds premultiplied
            // pixels. Adding 127 before dividing by 255 rounds to the nearest value.
            std::uint32_t gr = (cr * g + 127) / 255, gg = (cg * g + 127) / 255, gb = (cb * g + 127) / 255;
            std::uint32_t glow = (g << 24) | (gr << 16) | (gg << 8) | gb;
            std::uint32_t out;
            auto scale = [](std::uint32_t c, std::uint32_t f) {
                std::uint32_t a = (((c >> 24) & 255) * f + 127) / 255, r = (((c >> 16) & 255) * f + 127) / 255;
                std::uint32_t gg2 = (((c >> 8) & 255) * f + 127) / 255, b = ((c & 255) * f + 127) / 255;
                return (a << 24) | (r << 16) | (gg2 << 8) | b;
            };
            auto add = [](std::uint32_t a, std::uint32_t b) {
                std::uint32_t r = 0;
                for (int sh2 = 0; sh2 < 32; sh2 += 8)
                    r |= std::min<std::uint32_t>(255, ((a >> sh2) & 255) + ((b >> sh2) & 255)) << sh2;
                return r;
            };
            // The outer glow is weakened by the picture's alpha, so it lies beneath. Knockout
            // keeps just what falls outside the shape, and hideObject shows the full glow without
            // the picture.
            if (!p.inner) {
                if (p.knockout)
                    out = scale(glow, 255 - pa);
                else if (p.hideObject)
                    out = glow;
                else
                    out = add(pix, scale(glow, 255 - pa));
            } else {
                // Inside the shape the glow lies on top, so the picture is weakened by the glow's
                // opacity. Knockout and hideObject both leave the glow alone.
                if (p.knockout || p.hideObject)
                    out = glow;
                else
                    out = add(glow, scale(pix, 255 - g));
            }
            px[x] = out;
        }
    }
}
}

// Shared by filterPadding and the drawing, so that margins and blur agree. Low stage quality
// always means one pass; otherwise the count is held to 1 to 15.
int blurPasses(int filterQuality, StageQuality quality)
{
    int passes = std::clamp(filterQuality, 1, 15);
    return quality == StageQuality::Low ? 1 : passes;
}

int blurRadius(double amount)
{
    // Written as a negation so that NaN also gives 0. Above 1 the amount is halved and cut: 4
    // gives radius 2, a window of 5, and 255 or more gives 127.
    if (!(amount > 1))
        return 0;
    return int(std::min(amount, 255.0) / 2);
}

FilterPad filterPadding(const FilterList& filters, StageQuality quality)
{
    FilterPad pad;
    for (const Filter& f : filters) {
        int ex = 0, ey = 0, dx = 0, dy = 0;
        bool spreads = true;
        if (auto* g = std::get_if<GlowFilter>(&f)) {
            spreads = !g->inner;
            // A pass carries colour outwards by one radius, so the reach is radius times passes.
            ex = blurRadius(g->blurX) * blurPasses(g->quality, quality);
            ey = blurRadius(g->blurY) * blurPasses(g->quality, quality);
        } else if (auto* d = std::get_if<DropShadowFilter>(&f)) {
            spreads = !d->inner;
            ex = blurRadius(d->blurX) * blurPasses(d->quality, quality);
            ey = blurRadius(d->blurY) * blurPasses(d->quality, quality);
            Offset o = shadowOffset(*d);
            dx = o.dx;
            dy = o.dy;
        } else if (auto* b = std::get_if<BlurFilter>(&f)) {
            ex = blurRadius(b->blurX) * blurPasses(b->quality, quality);
            ey = blurRadius(b->blurY) * blurPasses(b->quality, quality);
        }
        // Inner effects stay within the shape and need no margin.
        if (!spreads)
            continue;
        // The offset takes from one side and adds to the other: reach 6 with dx 3 needs 3 on the
        // left and 9 on the right. Sides are held at zero, and filters add up because a later one
        // spreads what an earlier one drew.
        pad.left += std::max(0, ex - dx);
        pad.right += std::max(0, ex + dx);
        pad.top += std::max(0, ey - dy);
        pad.bottom += std::max(0, ey + dy);
    }
    return pad;
}

void boxBlur(std::uint8_t* data, int width, int height, int stride, int channels, int rx, int ry, int passes)
{
    if (width <= 0 || height <= 0)
        return;
    // Scratch buffers shared by the passes, so their memory is allocated once and used again.
    std::vector<std::uint8_t> row, copy;
    std::vector<std::uint32_t> sums;
    for (int i = 0; i < passes; ++i) {
        if (rx > 0)
            blurRows(data, width, height, stride, channels, rx, row);
        if (ry > 0)
            blurColumns(data, width, height, stride, channels, ry, copy, sums);
    }
}

void applyFilters(cairo_surface_t* picture, const FilterList& filters, StageQuality quality)
{
    if (filters.empty() || cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS)
        return;
    // cairo must finish pending drawing before the pixels are touched directly, and must be told
    // by mark_dirty afterwards that they have changed.
    cairo_surface_flush(picture);
    Surface s(picture);
    for (const Filter& f : filters) {
        if (auto* g = std::get_if<GlowFilter>(&f)) {
            applyShadow(s,
                { g->color, g->alpha, g->blurX, g->blurY, g->strength, g->quality, {}, g->inner, g->knockout, false },
                quality);
        } else if (auto* d = std::get_if<DropShadowFilter>(&f)) {
            applyShadow(s,
                { d->color, d->alpha, d->blurX, d->blurY, d->strength, d->quality, shadowOffset(*d), d->inner,
                    d->knockout, d->hideObject },
                quality);
        } else if (auto* b = std::get_if<BlurFilter>(&f)) {
            // Four channels, alpha included, are blurred alike. That is right for premultiplied
            // pixels, where transparent neighbours add no colour of their own.
            boxBlur(s.data, s.width, s.height, s.stride, 4, blurRadius(b->blurX), blurRadius(b->blurY),
                blurPasses(b->quality, quality));
        }
    }
    cairo_surface_mark_dirty(picture);
}

// Undoes the premultiplication, applies multiplier and offset to the plain values, and
// premultiplies with the new alpha. With alpha 128 unchanged, a stored red of 64 is 127.5 in plain
// terms; multiplied by 2 it is 255 and is stored as 128.
void applyColorTransform(cairo_surface_t* picture, const ColorTransform& ct)
{
    if (ct.isIdentity() || cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_surface_flush(picture);
    Surface s(picture);
    auto channel = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < s.height; ++y) {
        std::uint32_t* px = s.row(y);
        for (int x = 0; x < s.width; ++x) {
            std::uint32_t p = px[x];
            std::uint32_t a = p >> 24;
            // Avoids dividing by zero. It also means that fully transparent pixels stay so, even
            // with a positive alpha offset.
            if (a == 0)
                continue;
            double inv = 255.0 / a;
            double r = ((p >> 16) & 255) * inv, g = ((p >> 8) & 255) * inv, b = (p & 255) * inv;
            std::uint32_t na = channel(a * ct.alphaMultiplier + ct.alphaOffset);
            std::uint32_t nr = channel(r * ct.redMultiplier + ct.redOffset);
            std::uint32_t ng = channel(g * ct.greenMultiplier + ct.greenOffset);
            std::uint32_t nb = channel(b * ct.blueMultiplier + ct.blueOffset);
            // Clamping to 0 to 255 came first, so no stored colour can exceed the new alpha, as
            // premultiplied pixels require.
            px[x] = (na << 24) | (((nr * na + 127) / 255) << 16) | (((ng * na + 127) / 255) << 8)
                | ((nb * na + 127) / 255);
        }
    }
    cairo_surface_mark_dirty(picture);
}

} // namespace platform
