#pragma once

#include "platform/Geometry.h"

#include <vector>

// The arithmetic of the pie: where each wedge starts and ends, how its rim is drawn and whether
// a tag fits inside it. Angles are in radians, clockwise from 12 o'clock; positions are relative
// to the pie's centre with y pointing down, as the screen has it.
namespace charts {

struct WedgeArc {
    double start = 0;
    double arc = 0;
    double middle = 0;
    double end() const { return start + arc; }
};

// A value the pie can draw: negative values and values that are no finite number count as 0.
double drawableValue(double value);

// One arc per value, the first starting at 12 o'clock and each next one where the one before
// ends, sized by its share of the sum of the drawable values. When that sum is 0 every arc is 0.
std::vector<WedgeArc> wedgeArcs(const std::vector<double>& values);

// One quadratic segment of a wedge's rim.
struct RimSegment {
    platform::Point control;
    platform::Point anchor;
};

// The point on a circle of `radius` at `angle`.
platform::Point pointAt(double radius, double angle);

// The rim of a wedge from `start` over `arc`, in ⌈arc ÷ 45°⌉ equal segments whose control points
// lie on each segment's middle angle at radius ÷ cos(segment ÷ 2), so the curves touch the circle
// at both ends. No segments for an arc of 0 or less.
std::vector<RimSegment> wedgeRim(double radius, double start, double arc);

// The angle of a point seen from the centre, from 0 up to (not including) 2π.
double clockwiseAngle(platform::Point p);

// Whether a tag's box lies within a wedge's angles: the smallest angle of its four corners is not
// below `start` and the largest not beyond `end`. The distance from the centre does not count,
// and a box that straddles 12 o'clock fits only a wedge that reaches all the way round.
bool tagFits(const platform::Rect& box, double start, double end);

} // namespace charts
