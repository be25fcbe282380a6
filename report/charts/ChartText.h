#pragma once

#include "platform/Filters.h"

#include <string>
#include <string_view>

// Texts the charts write and show: numbers in the forms the descriptions and the labels use, and
// the escaping that keeps any text, a learner's name included, from changing a description's
// structure.
namespace charts {

// The shortest decimal text that reads back as the same double ("50", "0.7", "66.66666666666667").
// A value that is not a finite number is written "0", so a description always reads back.
std::string shortestNumber(double value);

// The value with exactly `decimals` digits after the point, halves rounded up (towards +∞):
// fixedDecimals(2.5, 0) is "3", fixedDecimals(-2.5, 0) is "-2". Not a number shows "0".
std::string fixedDecimals(double value, unsigned decimals);

// The text made safe inside an XML attribute or element: the five markup characters become
// entities and line breaks and tabs become character references, so that an attribute keeps
// them instead of turning them into spaces. Other control characters, which XML cannot hold, are
// left out.
std::string xmlEscape(std::string_view text);

// A label as the charts show it: every backslash followed by "n" becomes a line break. A carriage
// return or a line feed already breaks the line.
std::string breakLabel(std::string_view label);

// A dark halo around light text, wide enough that white tags and tooltips stand on the outline's
// colour and read on the light wedges (yellow, cyan, orange) as well as on the dark ones.
platform::GlowFilter readableHalo();

} // namespace charts
