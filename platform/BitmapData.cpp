/*
 * Holds a picture as premultiplied pixels in a Cairo image surface and lets display objects show
 * it. Colours come in and go out unpremultiplied, so single reads and writes convert at the edge,
 * while copying and drawing work on the stored form. Direct writes flush the surface before
 * touching its memory and mark it dirty afterwards, and changes end in touch(), which raises the
 * revision. Filling, setting, copying and drawing force full alpha in a non-transparent picture,
 * and do nothing once dispose() has dropped the surface.
 */
#include "platform/BitmapData.h"

#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/Render.h"
#include "platform/RenderTree.h"
#include "platform/Runtime.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>

namespace platform {

namespace {
std::uint32_t premultiply(std::uint32_t argb)
{
    std::uint32_t a = argb >> 24;
    // The added 127 rounds to the nearest value: channel 129 at alpha 128 gives 16639 / 255 = 65,
    // where plain division would give 64.
    auto ch = [&](int shift) { return (((argb >> shift) & 255) * a + 127) / 255; };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}
std::uint32_t unpremultiply(std::uint32_t p)
{
    std::uint32_t a = p >> 24;
    // At alpha 0 the colour is already lost, and the division below would be by zero.
    if (a == 0)
        return 0;
    // Reverses premultiply with rounding: 65 at alpha 128 gives 16639 / 128 = 129. The cap keeps a
    // channel larger than its alpha from spilling into the neighbouring byte.
    auto ch = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 255) * 255 + a / 2) / a); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}
}

// Sizes below 1 become 1. The surface is created from the members, not the arguments, which relies
// on m_width and m_height being declared before m_surface.
BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : m_width(std::max(1, width))
    , m_height(std::max(1, height))
    , m_transparent(transparent)
    , m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height))
{
    fillRect(rect(), fillColor);
}

// The object now owns the surface and destroys it in dispose(). It must be an image surface with
// 32-bit pixels, since the other methods address its rows that way.
BitmapData::BitmapData(cairo_surface_t* adopted, bool transparent)
    : m_width(cairo_image_surface_get_width(adopted))
    , m_height(cairo_image_surface_get_height(adopted))
    , m_transparent(transparent)
    , m_surface(adopted)
{
}

BitmapData::~BitmapData() { dispose(); }

void BitmapData::dispose()
{
    // Makes a second call harmless, which the destructor needs after an explicit dispose(). The
    // size stays as it was.
    if (!m_surface)
        return;
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    // Bitmaps that showed the pixels show nothing from now on.
    touch();
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb)
{
    if (!m_surface)
        return;
    if (!m_transparent)
        argb |= 0xFF000000;
    std::uint32_t p = premultiply(argb);
    cairo_surface_flush(m_surface);
    // Edges are cut towards zero, not rounded: x 1.5 with width 2 fills columns 1 and 2.
    int x0 = std::max(0, int(r.x)), y0 = std::max(0, int(r.y));
    int x1 = std::min(m_width, int(r.x + r.width)), y1 = std::min(m_height, int(r.y + r.height));
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    int stride = cairo_image_surface_get_stride(m_surface);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        // When the rectangle lies right of the picture or has negative width, x1 is below x0; the
        // max turns that into an empty range.
        std::fill(row + x0, row + std::max(x0, x1), p);
    }
    cairo_surface_mark_dirty(m_surface);
    touch();
}

void BitmapData::copyPixels(const BitmapData& source, const Rect& sourceRect, Point destination)
{
    if (!m_surface || !source.m_surface)
        return;
    // The limit of 1e9 leaves room in an int for the sums below: a shift of 1e9 by another 1e9
    // still fits.
    auto whole = [](double v) { return int(std::clamp(std::round(v), -1e9, 1e9)); };
    int sx = whole(sourceRect.x), sy = whole(sourceRect.y), w = whole(sourceRect.width), h = whole(sourceRect.height);
    int dx = whole(destination.x), dy = whole(destination.y);
    // Clip to both pictures.
    if (sx < 0) {
        // What is cut off the source also moves the destination: sx -3, dx 10, w 8 become sx 0, dx
        // 13, w 5.
        dx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        h += sy;
        sy = 0;
    }
    if (dx < 0) {
        // The same the other way round: a destination starting at -2 skips the first two source
        // columns.
        sx -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        h += dy;
        dy = 0;
    }
    // Both origins are now at least 0, so only the right and bottom edges remain to be limited.
    w = std::min({ w, source.m_width - sx, m_width - dx });
    h = std::min({ h, source.m_height - sy, m_height - dy });
    if (w <= 0 || h <= 0)
        return;
    cairo_surface_flush(source.m_surface);
    cairo_surface_flush(m_surface);
    const unsigned char* src = cairo_image_surface_get_data(source.m_surface);
    unsigned char* dst = cairo_image_surface_get_data(m_surface);
    int ss = cairo_image_surface_get_stride(source.m_surface), ds = cairo_image_surface_get_stride(m_surface);
    // Within one picture, rows that move down are copied from the bottom up so that none is
    // overwritten before it has been read.
    bool upwards = &source == this && dy > sy;
    for (int i = 0; i < h; ++i) {
        int row = upwards ? h - 1 - i : i;
        // Overlap within a single row is left to memmove, so only the row order needs choosing.
        std::memmove(dst + (dy + row) * ds + dx * 4, src + (sy + row) * ss + sx * 4, size_t(w) * 4);
    }
    if (!m_transparent)
        for (int row = 0; row < h; ++row) {
            // An opaque picture keeps the colours of what it was given, at full opacity.
            auto* p = reinterpret_cast<std::uint32_t*>(dst + (dy + row) * ds) + dx;
            // Half-transparent 0x80400000 becomes 0xFF800000, its unpremultiplied red; a fully
            // transparent pixel becomes opaque black.
            for (int i = 0; i < w; ++i)
                if ((p[i] >> 24) != 255)
                    p[i] = unpremultiply(p[i]) | 0xFF000000;
        }
    cairo_surface_mark_dirty(m_surface);
    touch();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, bool smoothing, const Rect* clip)
{
    if (!m_surface)
        return;
    IntRect visible { 0, 0, m_width, m_height };
    cairo_t* cr = cairo_create(m_surface);
    if (clip) {
        cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr);
        // Limits both the render pass and the opacity repair below to pixels the clip can reach.
        visible = visible.intersected(IntRect::covering(*clip));
    }
    if (!visible.empty()) {
        // The source is drawn in its own coordinates, transformed by the matrix only: its own
        // transform, alpha, colour transform, blend mode and visibility are left out. Masks in it
        // stand where they stand relative to it.
        RenderPass pass(Runtime::instance().stage().quality(), source.concatenatedMatrix().inverted().then(matrix));
        pass.setSmoothBitmaps(smoothing);
        RenderTarget target { cr, 0, 0, visible, false, visible };
        pass.draw(target, source, matrix, 1, {}, kRootIgnoresVisibility | kRootIgnoresMatrix | kRootIgnoresColor);
    }
    // The context must be finished and the surface flushed before the pixels are read directly.
    cairo_destroy(cr);
    cairo_surface_flush(m_surface);
    if (!m_transparent) {
        // Blends such as erase could have left holes; an opaque picture has none.
        unsigned char* data = cairo_image_surface_get_data(m_surface);
        int stride = cairo_image_surface_get_stride(m_surface);
        for (int y = visible.y; y < visible.bottom(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
            for (int x = visible.x; x < visible.right(); ++x)
                if ((row[x] >> 24) != 255)
                    row[x] = unpremultiply(row[x]) | 0xFF000000;
        }
        cairo_surface_mark_dirty(m_surface);
    }
    touch();
}

// Gives 0 outside the picture or after dispose(). Low alphas lose colour in storage: 0x01640000
// written by setPixel32 reads back as 0x01000000.
std::uint32_t BitmapData::getPixel32(int x, int y) const
{
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    cairo_surface_flush(m_surface);
    auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface));
    return unpremultiply(row[x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb)
{
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    if (!m_transparent)
        argb |= 0xFF000000;
    cairo_surface_flush(m_surface);
    auto* row = reinterpret_cast<std::uint32_t*>(
        cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface));
    row[x] = premultiply(argb);
    cairo_surface_mark_dirty(m_surface);
    touch();
}

std::shared_ptr<BitmapData> BitmapData::clone() const
{
    // The copy starts as all zero, or opaque black when not transparent, and keeps that if this
    // picture has been disposed of. Its revision counts separately.
    auto copy = std::make_shared<BitmapData>(m_width, m_height, m_transparent, 0);
    copy->copyPixels(*this, rect(), { 0, 0 });
    return copy;
}

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing)
    : m_data(std::move(data))
    , m_smoothing(smoothing)
{
}

Bitmap::~Bitmap() = default;

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data)
{
    m_data = std::move(data);
    invalidateContent();
}

void Bitmap::setSmoothing(bool v)
{
    m_smoothing = v;
    invalidateContent();
}

Rect Bitmap::contentBounds() const { return m_data ? m_data->rect() : Rect {}; }

// Tests the rectangle only, so transparent pixels count as hits.
bool Bitmap::hitTestContent(Point local) const { return contentBounds().contains(local.x, local.y); }

void Bitmap::renderContent(RenderContext& ctx) const
{
    // The renderer draws bitmaps itself; this serves code that draws a bitmap's content directly.
    if (!m_data || !m_data->surface())
        return;
    const Matrix& m = ctx.matrix;
    // A pure shift by whole pixels puts each source pixel on exactly one target pixel, so
    // smoothing has nothing to blend. A tx of 12 qualifies, 12.5 does not.
    bool exact = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
    cairo_set_source_surface(ctx.cr, m_data->surface(), 0, 0);
    cairo_pattern_t* p = cairo_get_source(ctx.cr);
    if (m_smoothing && !exact && ctx.quality != StageQuality::Low) {
        cairo_pattern_set_filter(p, ctx.quality == StageQuality::Best ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
        // Filtering at the border then blends with the edge pixels repeated outwards; otherwise it
        // would mix in transparency and fade the rim.
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    } else {
        cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    }
    cairo_rectangle(ctx.cr, 0, 0, m_data->width(), m_data->height());
    cairo_fill(ctx.cr);
}

} // namespace platform
