#pragma once

#include "platform/Geometry.h"

#include <string_view>
#include <vector>

namespace denke {

// The insect's two built-in looping paths, in board pixels: points written "x,y" and joined by
// ";". After the last point the insect goes on to the first.
extern const char* const pointstr1;
extern const char* const pointstr2;
inline constexpr int numPaths = 2;

// The text of path 1 or 2; any other number gives path 1.
const char* pathText(int pathid);

// The points of a path text, in order.
std::vector<platform::Point> buildxy_array(std::string_view text);

} // namespace denke
