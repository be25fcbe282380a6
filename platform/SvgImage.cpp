#include "platform/SvgImage.h"

#include "platform/BitmapData.h"
#include "platform/Render.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace platform {

namespace {
constexpr double kStepsPerOctave = 8;
// Below this a picture covers less than a pixel in a thousand of its own size: nothing to draw.
constexpr double kSmallestScale = 1.0 / 1024;
}

SvgImage::SvgImage(std::shared_ptr<SvgPicture> picture)
    : m_picture(std::move(picture))
{
}

SvgImage::~SvgImage() = default;

void SvgImage::setPicture(std::shared_ptr<SvgPicture> picture)
{
    if (picture == m_picture)
        return;
    m_picture = std::move(picture);
    m_raster.reset();
    m_rasterScale = 0;
    invalidateContent();
}

Rect SvgImage::contentBounds() const
{
    if (!m_picture)
        return {};
    return { 0, 0, m_picture->width(), m_picture->height() };
}

double SvgImage::rasterScaleFor(double scale)
{
    if (!(scale > 0) || !std::isfinite(scale))
        return 0;
    // The small tolerance keeps a scale of 1 computed through a few matrix products at 1.
    double step = std::ceil(std::log2(scale) * kStepsPerOctave - 1e-6);
    return std::exp2(step / kStepsPerOctave);
}

std::shared_ptr<BitmapData> SvgImage::rasterAt(double rasterScale) const
{
    if (!m_picture)
        return nullptr;
    if (!m_raster || m_rasterScale != rasterScale) {
        m_raster = m_picture->rasterise(rasterScale);
        m_rasterScale = rasterScale;
        m_artKnown = false;
    }
    return m_raster;
}

IntRect SvgImage::artPart() const
{
    if (!m_raster || !m_raster->surface())
        return {};
    if (m_artKnown)
        return m_art;
    cairo_surface_t* surface = m_raster->surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        int first = 0;
        while (first < w && (row[first] >> 24) == 0)
            ++first;
        if (first == w)
            continue;
        int last = w - 1;
        while ((row[last] >> 24) == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    m_artKnown = true;
    m_art = right < 0 ? IntRect {} : IntRect { left, top, right - left + 1, bottom - top + 1 };
    return m_art;
}

bool SvgImage::hitTestContent(Point local) const
{
    if (!m_picture || local.x < 0 || local.y < 0 || local.x >= m_picture->width() || local.y >= m_picture->height())
        return false;
    // The raster last drawn answers as well as any, without making a new one.
    double scale = m_raster ? m_rasterScale : 1;
    auto raster = rasterAt(scale);
    if (!raster)
        return false;
    std::uint32_t pixel = raster->getPixel32(int(local.x * scale), int(local.y * scale));
    return (pixel >> 24) != 0;
}

void SvgImage::renderContent(RenderContext& ctx) const
{
    if (!m_picture)
        return;
    const Matrix& m = ctx.matrix;
    double scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    if (scale < kSmallestScale)
        return;
    double rasterScale = rasterScaleFor(scale);
    auto raster = rasterAt(rasterScale);
    if (!raster)
        return;
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    cairo_scale(cr, 1 / rasterScale, 1 / rasterScale);
    cairo_set_source_surface(cr, raster->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Only the art and what smoothing spreads of it are painted. A screen pixel takes its colour
    // from the raster pixels under it and within a pixel or two around (more where the picture is
    // drawn far smaller along one axis, as a blinking eye is): the margin is twice that reach, so
    // every screen pixel that gets anything lies wholly inside the painted rectangle and comes out
    // as it would with the whole raster painted.
    const IntRect art = artPart();
    if (!art.empty()) {
        const Matrix toRaster = Matrix::scaling(1 / rasterScale, 1 / rasterScale).then(m).inverted();
        // The raster pixels one screen pixel spans along each axis.
        const double spanX = std::abs(toRaster.a) + std::abs(toRaster.c);
        const double spanY = std::abs(toRaster.b) + std::abs(toRaster.d);
        const int reachX = int(std::ceil(2 * (1 + spanX))), reachY = int(std::ceil(2 * (1 + spanY)));
        const IntRect part = art.inflated(reachX, reachY).intersected({ 0, 0, raster->width(), raster->height() });
        cairo_rectangle(cr, part.x, part.y, part.w, part.h);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

} // namespace platform
