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

std::shared_ptr<BitmapData> SvgImage::rasterAt(double rasterScale, bool mirrored) const
{
    if (!m_picture)
        return nullptr;
    if (!m_raster || m_rasterScale != rasterScale || m_rasterMirrored != mirrored) {
        m_raster = m_picture->rasterise(rasterScale);
        if (m_raster && mirrored) {
            // Turned over once, pixel for pixel, so that it is painted unmirrored every frame.
            auto turned = std::make_shared<BitmapData>(m_raster->width(), m_raster->height(), true, 0);
            cairo_t* cr = cairo_create(turned->surface());
            cairo_translate(cr, m_raster->width(), 0);
            cairo_scale(cr, -1, 1);
            cairo_set_source_surface(cr, m_raster->surface(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_flush(turned->surface());
            m_raster = std::move(turned);
        }
        m_rasterScale = rasterScale;
        m_rasterMirrored = mirrored;
        m_artKnown = false;
    }
    return m_raster;
}

IntRect SvgImage::artPart() const
{
    if (!m_raster)
        return {};
    if (!m_artKnown) {
        m_art = SvgPicture::artPixels(*m_raster);
        m_artKnown = true;
    }
    return m_art;
}

bool SvgImage::hitTestContent(Point local) const
{
    if (!m_picture || local.x < 0 || local.y < 0 || local.x >= m_picture->width() || local.y >= m_picture->height())
        return false;
    // The raster last drawn answers as well as any, without making a new one.
    double scale = m_raster ? m_rasterScale : 1;
    auto raster = rasterAt(scale, m_rasterMirrored);
    if (!raster)
        return false;
    int x = int(local.x * scale);
    if (m_rasterMirrored)
        x = raster->width() - 1 - x;
    std::uint32_t pixel = raster->getPixel32(x, int(local.y * scale));
    return (pixel >> 24) != 0;
}

bool SvgImage::drawsOwnPixelsAsTheyAre(const Matrix& m) const
{
    const double scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    return m_picture && scale >= kSmallestScale && m.scalesOnWholePixels(rasterScaleFor(scale));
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
    // A picture drawn mirrored left to right (a figure facing the other way) is painted from a
    // raster turned over once: the pixel library has fast smoothed paths only for pictures that
    // run left to right, and takes a general path several times slower for a mirrored one.
    const bool mirrored = m.a < 0 && m.b == 0 && m.c == 0 && m.d > 0;
    auto raster = rasterAt(rasterScale, mirrored);
    if (!raster)
        return;
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    cairo_scale(cr, 1 / rasterScale, 1 / rasterScale);
    Matrix fromRaster = Matrix::scaling(1 / rasterScale, 1 / rasterScale).then(m);
    if (mirrored) {
        cairo_translate(cr, raster->width(), 0);
        cairo_scale(cr, -1, 1);
        fromRaster = Matrix { -1, 0, 0, 1, double(raster->width()), 0 }.then(fromRaster);
    }
    cairo_set_source_surface(cr, raster->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Only the art and what smoothing spreads of it are painted. A screen pixel takes its colour
    // from the raster pixels under it and within a pixel or two around (more where the picture is
    // drawn far smaller along one axis, as a blinking eye is): the margin is twice that reach, so
    // every screen pixel that gets anything lies wholly inside the painted part and comes out as
    // it would with the whole raster painted. The part is painted through a clip of whole screen
    // pixels around it, in one composite: a turned rectangle filled as a shape would be
    // composited a row at a time.
    const IntRect art = artPart();
    if (!art.empty()) {
        const Matrix toRaster = fromRaster.inverted();
        // The raster pixels one screen pixel spans along each axis.
        const double spanX = std::abs(toRaster.a) + std::abs(toRaster.c);
        const double spanY = std::abs(toRaster.b) + std::abs(toRaster.d);
        const int reachX = int(std::ceil(2 * (1 + spanX))), reachY = int(std::ceil(2 * (1 + spanY)));
        const IntRect whole { 0, 0, raster->width(), raster->height() };
        const IntRect part = art.inflated(reachX, reachY).intersected(whole);
        // Smoothing reaches the canvas's edge only from art closer to it than one reach; art
        // further in leaves transparent pixels there, and its part is painted through the clip.
        const IntRect near = art.inflated(reachX / 2, reachY / 2);
        if (near.x <= 0 || near.y <= 0 || near.right() >= whole.right() || near.bottom() >= whole.bottom()) {
            // Art that reaches the edge of its canvas is cut there, smoothly, where the edge falls:
            // the whole raster is filled, as its edge is where the cut lies.
            cairo_rectangle(cr, 0, 0, whole.w, whole.h);
            cairo_fill(cr);
        } else {
            Rect box = fromRaster.mapRect({ double(part.x), double(part.y), double(part.w), double(part.h) });
            cairo_identity_matrix(cr);
            cairo_rectangle(cr, std::floor(box.x), std::floor(box.y), std::ceil(box.right()) - std::floor(box.x),
                std::ceil(box.bottom()) - std::floor(box.y));
            cairo_clip(cr);
            cairo_paint(cr);
        }
    }
    cairo_restore(cr);
}

} // namespace platform
