#pragma once

#include <string_view>

// The parts of Mibo, the round purple friend of the learner-name screen, as SVG pictures, all in
// Mibo's own coordinates. The body is drawn on the whole canvas (kCanvasLeft, 0) to
// (kCanvasLeft + kCanvasWidth, kCanvasHeight); the parts that move while Mibo waits each have a
// canvas just large enough for them, so that moving one draws again only the little it covers.
namespace mibo {

inline constexpr double kCanvasLeft = -40;
inline constexpr double kCanvasWidth = 260;
inline constexpr double kCanvasHeight = 290;

// A picture and where its canvas's top left corner lies in Mibo's coordinates.
struct Part {
    std::string_view svg;
    double left;
    double top;
};

Part torso();
Part wavingArm();
Part antenna();
Part eyeWhites();
Part pupils();
Part smile();
Part helloMouth();

}
