#pragma once

#include <vector>

// The arithmetic of the bar chart: the bar area inside the chart, the scale of the bars and
// marks, where each bar stands, and the scroll bar that shows when the bars are wider than the
// area.
namespace charts {

struct BarArea {
    static constexpr double paddingLeft = 70;
    static constexpr double paddingRight = 50;
    static constexpr double bottomSpace = 100;
    static constexpr double scrollbar_barHeight = 35;
    // The band of the x labels under the base line.
    static constexpr double labelBand = 40;

    double chartWidth = 0;
    double chartHeight = 0;

    double width() const { return chartWidth - paddingLeft - paddingRight; }
    double height() const { return chartHeight - (bottomSpace + 70); }
    double baseLine() const { return chartHeight - bottomSpace; }
};

// The top of the scale: the largest bar value when it is above the largest mark, else the largest
// mark. Values that are no number count as nothing; 0 or less means there is nothing to scale.
double yMaxOf(const std::vector<double>& bars, const std::vector<double>& marks);

// A value's height in an area `areaHeight` high under `yMax`: 0 for values of 0 or less (and all
// values when yMax is 0 or less), so bars never hang below the base line.
double scaledHeight(double value, double areaHeight, double yMax);

// The left edge of each bar: the widths before it plus one spacing after each of them.
std::vector<double> barPositions(const std::vector<double>& widths, double spacing);
// From the first bar's left edge to the last bar's right edge.
double barsTotalWidth(const std::vector<double>& widths, double spacing);

// The scroll bar under an area too narrow for its bars.
struct ScrollBarLayout {
    double scale = 1; // area width ÷ total width
    double thumbWidth = 0;
    double thumbLeft = 0; // the thumb's leftmost place, the area's left edge
    double thumbRight = 0; // its rightmost place

    // Where the bars go when the thumb stands at `thumbX`.
    double barsX(double thumbX) const { return thumbLeft - (thumbX - thumbLeft) / scale; }
    double clampThumb(double x) const { return x < thumbLeft ? thumbLeft : (x > thumbRight ? thumbRight : x); }
};

// The thumb is as much narrower than the area as the area is than the bars, and it may be
// dragged until its drawn right edge (its 1-pixel outline included) stands 5 pixels beyond the
// area's right end.
ScrollBarLayout scrollBarLayout(const BarArea& area, double totalWidth);

// Whether the bars need the scroll bar.
inline bool needsScrollBar(const BarArea& area, double totalWidth) { return totalWidth > area.width(); }

} // namespace charts
