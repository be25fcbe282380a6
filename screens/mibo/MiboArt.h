#pragma once

#include <string_view>

// The parts of Mibo, the round purple friend of the learner-name screen, as SVG pictures. All
// of them are drawn on one canvas (kCanvasLeft, 0) to (kCanvasLeft + kCanvasWidth, kCanvasHeight)
// in Mibo's own coordinates, so that they line up when placed at the canvas origin.
namespace mibo {

inline constexpr double kCanvasLeft = -40;
inline constexpr double kCanvasWidth = 260;
inline constexpr double kCanvasHeight = 290;

std::string_view torsoSvg();
std::string_view wavingArmSvg();
std::string_view antennaSvg();
std::string_view eyesSvg();
std::string_view smileSvg();
std::string_view helloMouthSvg();

}
