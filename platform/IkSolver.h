#pragma once

#include "platform/Export.h"
#include "platform/Geometry.h"

#include <span>

namespace platform {

// How hard the solver tries: it stops once the end is this close to the target, or after this
// many passes, whichever comes first, so one request costs a bounded amount of work.
struct IkSolverLimits {
    int maxIterations = 16;
    double tolerance = 0.01;
};

struct IkSolveResult {
    int iterations = 0;
    // How far the end joint stands from the target afterwards.
    double distance = 0;
    // Whether the end got within the tolerance; a target beyond the chain's reach is never reached.
    bool reached = false;
};

// Brings the last of `joints` towards `target` by turning the bones between them, without
// changing any bone's length (`lengths[i]` is the distance from joints[i] to joints[i + 1]); the
// first joint stays where it is. A target out of reach leaves the chain stretched straight
// towards it. This is FABRIK (forward and backward reaching): each pass pulls the chain from the
// end to the target and then back to its root, which converges in a few passes for the short
// chains the system has. Coinciding joints keep the direction of the bone before them.
VK_API IkSolveResult solveChain(
    std::span<Point> joints, std::span<const double> lengths, Point target, IkSolverLimits limits = {});

} // namespace platform
