#include "platform/BrushStroke.h"

#include <cmath>

namespace platform {

namespace {

constexpr double kSqrt2 = 1.4142135623730951;
// A sample this close to the last one adds nothing to the path.
constexpr double kSamePlace = 0.25;

Point mid(Point a, Point b) { return { (a.x + b.x) / 2, (a.y + b.y) / 2 }; }

double roundDistance(Point p, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The distance in the city-block measure, whose unit circle is a diamond: sweeping a diamond
// along the segment covers the points this close to it. Along the segment the measure is convex
// and piecewise straight, so its least value lies at an end or where one of the two differences
// passes zero.
double diamondDistance(Point p, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    auto at = [&](double t) { return std::abs(p.x - a.x - t * dx) + std::abs(p.y - a.y - t * dy); };
    double best = std::min(at(0), at(1));
    if (dx != 0)
        best = std::min(best, at(std::clamp((p.x - a.x) / dx, 0.0, 1.0)));
    if (dy != 0)
        best = std::min(best, at(std::clamp((p.y - a.y) / dy, 0.0, 1.0)));
    return best;
}

}

BrushStroke::BrushStroke(int width, int height)
    : m_width(std::max(1, width))
    , m_height(std::max(1, height))
    , m_coverage(std::size_t(m_width) * std::size_t(m_height), 0)
{
}

PixelBox BrushStroke::begin(const PaintBrush& brush, Point p)
{
    // Only what the last stroke covered needs clearing.
    for (int y = m_bounds.y0; y < m_bounds.y1; ++y)
        std::fill_n(m_coverage.begin() + std::ptrdiff_t(y) * m_width + m_bounds.x0, m_bounds.width(), 0);
    m_bounds = {};
    m_changed = {};

    m_color = brush.eraseMode ? 0xFFFFFFFFu : opaque(brush.color);
    m_alpha = unsigned(std::lround(std::clamp(brush.alpha, 0.0, 1.0) * 255));
    m_diamond = brush.tip == BrushTip::Diamond;
    const double radius = std::max(brush.size, 1.0) / 2;
    const double blur = std::max(brush.blur, 0.0);
    // Without blur the edge is one pixel of anti-aliasing; with it, the edge softens over `blur`
    // pixels on either side of the brush's rim. The diamond's measure runs faster than the
    // distance across its slanted sides, so its edge is widened to match.
    const double half = (blur > 0 ? blur : 0.5) * (m_diamond ? kSqrt2 : 1);
    m_inner = radius - half;
    m_outer = radius + half;
    m_soft = blur > 0;
    m_step = std::clamp(radius / 2, 0.5, 4.0);

    m_active = true;
    m_samples = 1;
    m_sample = m_last = p;
    sweep(p, p);
    return takeChanged();
}

PixelBox BrushStroke::add(Point p)
{
    if (!m_active || std::hypot(p.x - m_sample.x, p.y - m_sample.y) < kSamePlace)
        return {};
    const Point m = mid(m_sample, p);
    if (m_samples == 1)
        lineTo(m);
    else
        curveTo(m_sample, m);
    m_sample = p;
    m_samples++;
    return takeChanged();
}

PixelBox BrushStroke::end()
{
    if (!m_active)
        return {};
    lineTo(m_sample);
    m_active = false;
    return takeChanged();
}

PixelBox BrushStroke::takeChanged()
{
    PixelBox c = m_changed;
    m_changed = {};
    return c;
}

void BrushStroke::lineTo(Point to)
{
    const double len = std::hypot(to.x - m_last.x, to.y - m_last.y);
    const int n = std::max(1, int(std::ceil(len / m_step)));
    const Point from = m_last;
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n;
        const Point q { from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t };
        sweep(m_last, q);
        m_last = q;
    }
}

void BrushStroke::curveTo(Point c, Point to)
{
    const Point from = m_last;
    const double len = std::hypot(c.x - from.x, c.y - from.y) + std::hypot(to.x - c.x, to.y - c.y);
    const int n = std::max(1, int(std::ceil(len / m_step)));
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        const Point q { u * u * from.x + 2 * u * t * c.x + t * t * to.x,
            u * u * from.y + 2 * u * t * c.y + t * t * to.y };
        sweep(m_last, q);
        m_last = q;
    }
}

double BrushStroke::distance(Point p, Point a, Point b) const
{
    return m_diamond ? diamondDistance(p, a, b) : roundDistance(p, a, b);
}

void BrushStroke::sweep(Point a, Point b)
{
    const PixelBox box
        = PixelBox { int(std::floor(std::min(a.x, b.x) - m_outer)), int(std::floor(std::min(a.y, b.y) - m_outer)),
              int(std::ceil(std::max(a.x, b.x) + m_outer)) + 1, int(std::ceil(std::max(a.y, b.y) + m_outer)) + 1 }
              .intersected({ 0, 0, m_width, m_height });
    if (box.empty())
        return;
    const double ramp = m_outer - m_inner;
    bool touched = false;
    for (int y = box.y0; y < box.y1; ++y) {
        std::uint8_t* row = m_coverage.data() + std::ptrdiff_t(y) * m_width;
        for (int x = box.x0; x < box.x1; ++x) {
            if (row[x] == 255)
                continue;
            const double d = distance({ x + 0.5, y + 0.5 }, a, b);
            if (d >= m_outer)
                continue;
            double c = std::min(1.0, (m_outer - d) / ramp);
            if (m_soft)
                c = c * c * (3 - 2 * c);
            const auto v = std::uint8_t(std::lround(c * 255));
            if (v > row[x]) {
                row[x] = v;
                touched = true;
            }
        }
    }
    if (touched) {
        m_changed = m_changed.united(box);
        m_bounds = m_bounds.united(box);
    }
}

void BrushStroke::paintRow(int y, int x0, int x1, const std::uint32_t* before, std::uint32_t* out) const
{
    const std::uint8_t* cov = m_coverage.data() + std::ptrdiff_t(y) * m_width;
    for (int x = x0; x < x1; ++x) {
        const unsigned a = (unsigned(cov[x]) * m_alpha + 127) / 255;
        out[x - x0] = mixOpaque(before[x - x0], m_color, a);
    }
}

void BrushStroke::paintOver(PixelPlane plane, PixelBox box) const
{
    box = box.intersected(plane.box()).intersected({ 0, 0, m_width, m_height });
    for (int y = box.y0; y < box.y1; ++y) {
        std::uint32_t* p = plane.row(y) + box.x0;
        paintRow(y, box.x0, box.x1, p, p);
    }
}

} // namespace platform
