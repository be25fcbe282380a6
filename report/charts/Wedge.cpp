#include "report/charts/Wedge.h"

#include "report/charts/PieGeometry.h"

#include <algorithm>
#include <cmath>

namespace charts {

using namespace platform;

namespace {

// The gradient mixes its two colours in linear light, which keeps the middle of a red-to-blue
// wedge from turning muddy; the renderer mixes stops in sRGB, so the mix is laid down as stops
// close enough together that the difference between them does not show.
constexpr int kGradientStops = 9;

double toLinear(double c)
{
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double toSrgb(double c)
{
    c = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return std::round(std::clamp(c, 0.0, 1.0) * 255);
}

std::uint32_t mixLinear(std::uint32_t a, std::uint32_t b, double f)
{
    std::uint32_t out = 0;
    for (int shift : { 16, 8, 0 }) {
        double ca = toLinear((a >> shift) & 255), cb = toLinear((b >> shift) & 255);
        out |= std::uint32_t(toSrgb(ca + (cb - ca) * f)) << shift;
    }
    return out;
}

}

Wedge::Wedge(int index, double radius, std::uint32_t innerColor, std::uint32_t outerColor)
    : m_index(index)
    , m_radius(radius)
    , m_innerColor(innerColor & 0xFFFFFF)
    , m_outerColor(outerColor & 0xFFFFFF)
{
    setName("wedge" + std::to_string(index));
}

Wedge::~Wedge() = default;

void Wedge::drawWedge(double start, double arc)
{
    m_start = start;
    m_arc = arc > 0 && std::isfinite(arc) ? arc : 0;
    Graphics& g = graphics();
    g.clear();
    auto rim = wedgeRim(m_radius, start, m_arc);
    if (rim.empty())
        return;
    std::vector<std::uint32_t> colors;
    std::vector<double> alphas, ratios;
    for (int i = 0; i < kGradientStops; ++i) {
        double f = double(i) / (kGradientStops - 1);
        colors.push_back(mixLinear(m_innerColor, m_outerColor, f));
        alphas.push_back(1);
        ratios.push_back(255 * f);
    }
    g.beginGradientFill(GradientType::Radial, std::move(colors), std::move(alphas), std::move(ratios),
        Graphics::gradientBox(2 * m_radius, 2 * m_radius, 0, -m_radius, -m_radius));
    g.moveTo(0, 0);
    Point first = pointAt(m_radius, start);
    g.lineTo(first.x, first.y);
    for (const auto& s : rim)
        g.curveTo(s.control.x, s.control.y, s.anchor.x, s.anchor.y);
    g.lineTo(0, 0);
    g.endFill();
}

} // namespace charts
