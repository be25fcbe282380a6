/*
 * The arithmetic behind the bar chart, free of state: each function works only from its arguments.
 * The top of the scale from yMaxOf is what scaledHeight divides by, and barsTotalWidth gives the
 * width that scrollBarLayout turns into the thumb's size and travel.
 */
#include "report/charts/BarLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace charts {

namespace {
constexpr double kThumbOutline = 1;
constexpr double kDragBeyond = 5;
}

double yMaxOf(const std::vector<double>& bars, const std::vector<double>& marks)
{
    // Starting at minus infinity lets an empty list lose to the other one; when both are empty the
    // result is not finite and the scale is 0.
    auto largest = [](const std::vector<double>& v) {
        double m = -std::numeric_limits<double>::infinity();
        for (double x : v)
            if (std::isfinite(x))
                m = std::max(m, x);
        return m;
    };
    double bar = largest(bars), mark = largest(marks);
    double top = bar > mark ? bar : mark;
    return std::isfinite(top) && top > 0 ? top : 0;
}

double scaledHeight(double value, double areaHeight, double yMax)
{
    // The negated comparisons also catch NaN, and the first one keeps the division from meeting a
    // zero.
    if (!(yMax > 0) || !(value > 0) || !std::isfinite(value))
        return 0;
    return value * areaHeight / yMax;
}

std::vector<double> barPositions(const std::vector<double>& widths, double spacing)
{
    std::vector<double> x;
    x.reserve(widths.size());
    double at = 0;
    for (double w : widths) {
        x.push_back(at);
        at += w + spacing;
    }
    return x;
}

double barsTotalWidth(const std::vector<double>& widths, double spacing)
{
    if (widths.empty())
        return 0;
    double total = 0;
    for (double w : widths)
        total += w;
    return total + spacing * double(widths.size() - 1);
}

ScrollBarLayout scrollBarLayout(const BarArea& area, double totalWidth)
{
    ScrollBarLayout s;
    // A chart 520 wide has an area of 400; for bars 800 wide the scale is 0.5, the thumb 200 wide,
    // and it travels from 70 to 70 + 400 - 201 + 5 = 274.
    s.scale = totalWidth > 0 ? area.width() / totalWidth : 1;
    s.thumbWidth = s.scale * area.width();
    s.thumbLeft = BarArea::paddingLeft;
    s.thumbRight = std::max(s.thumbLeft, s.thumbLeft + area.width() - (s.thumbWidth + kThumbOutline) + kDragBeyond);
    return s;
}

} // namespace charts
