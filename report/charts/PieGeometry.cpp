/*
 * Computes the pie's angles and points with free functions that share no state. wedgeArcs turns
 * values into arcs, wedgeRim turns one arc into curve segments by way of pointAt, and tagFits goes
 * the other way, from a box's corners back to angles through clockwiseAngle.
 */
#include "report/charts/PieGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace charts {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kLongestSegment = std::numbers::pi / 4;
}

double drawableValue(double value) { return std::isfinite(value) && value > 0 ? value : 0; }

std::vector<WedgeArc> wedgeArcs(const std::vector<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += drawableValue(v);
    std::vector<WedgeArc> arcs;
    arcs.reserve(values.size());
    double start = 0;
    for (double v : values) {
        // Values 1, 1 and 2 add up to 4 and give arcs of π/2, π/2 and π, starting at 0, π/2 and π.
        // The test on the sum prevents a division by 0 and covers a sum that overflowed to
        // infinity.
        double arc = sum > 0 && std::isfinite(sum) ? kTwoPi * drawableValue(v) / sum : 0;
        arcs.push_back({ start, arc, start + arc / 2 });
        start += arc;
    }
    return arcs;
}

platform::Point pointAt(double radius, double angle) { return { radius * std::sin(angle), -radius * std::cos(angle) }; }

std::vector<RimSegment> wedgeRim(double radius, double start, double arc)
{
    std::vector<RimSegment> rim;
    // Written as a negation so that an arc that is not a number is turned away too.
    if (!(arc > 0) || !std::isfinite(arc))
        return rim;
    // An arc of 100° gives 3 segments of about 33.3°, a full circle gives 8 of 45°.
    int n = int(std::ceil(arc / kLongestSegment));
    double segment = arc / n;
    double controlRadius = radius / std::cos(segment / 2);
    rim.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        double a = start + segment * i;
        rim.push_back({ pointAt(controlRadius, a + segment / 2), pointAt(radius, a + segment) });
    }
    return rim;
}

double clockwiseAngle(platform::Point p)
{
    // Passing x first and -y second turns the usual angle into a clockwise one from the top: the
    // point (1, 0) gives π/2.
    double a = std::atan2(p.x, -p.y);
    if (a < 0)
        a += kTwoPi;
    // A tiny negative angle plus 2π can round to 2π itself, which has to count as 0.
    return a >= kTwoPi ? 0 : a;
}

bool tagFits(const platform::Rect& box, double start, double end)
{
    const platform::Point corners[4]
        = { { box.x, box.y }, { box.right(), box.y }, { box.x, box.bottom() }, { box.right(), box.bottom() } };
    double lowest = kTwoPi, highest = 0;
    for (const auto& c : corners) {
        double a = clockwiseAngle(c);
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
    }
    return lowest >= start && highest <= end;
}

} // namespace charts
