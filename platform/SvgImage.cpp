#include "platform/SvgImage.h"

#include "platform/BitmapData.h"
#include "platform/Render.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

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
    }
    return m_raster;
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
    cairo_rectangle(cr, 0, 0, raster->width(), raster->height());
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace platform
