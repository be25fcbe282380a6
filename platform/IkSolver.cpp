/*
 * Solves a chain purely on points and lengths, writing the new positions into the caller's span. A
 * target out of reach is settled by one straight pass from the root; otherwise backward and
 * forward passes alternate until the end is close enough or the passes run out.
 */
#include "platform/IkSolver.h"

#include <cassert>
#include <cmath>

namespace platform {

namespace {

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The point `length` away from `from` in the direction of `towards`; when the two coincide the
// direction is `fallback` (a unit vector).
Point along(Point from, Point towards, double length, Point& fallback)
{
    double dx = towards.x - from.x, dy = towards.y - from.y;
    double d = std::hypot(dx, dy);
    // Closer points give no usable direction. As fallback is a reference, the last good direction
    // carries over to the next bone.
    if (d > 1e-12)
        fallback = { dx / d, dy / d };
    return { from.x + fallback.x * length, from.y + fallback.y * length };
}

} // namespace

IkSolveResult solveChain(std::span<Point> joints, std::span<const double> lengths, Point target, IkSolverLimits limits)
{
    assert(joints.size() == lengths.size() + 1);
    IkSolveResult result;
    // Bad sizes leave the joints untouched, with reached false.
    if (joints.size() < 2 || joints.size() != lengths.size() + 1) {
        if (!joints.empty())
            result.distance = distance(joints.back(), target);
        return result;
    }
    const std::size_t n = lengths.size();
    const Point root = joints[0];
    double reach = 0;
    for (double l : lengths)
        reach += l;
    Point direction { 1, 0 };

    // With lengths 3 and 2, the root at 0 and a target at 10 on the x axis, the joints land at 3
    // and 5 and the distance left is 5.
    if (distance(root, target) >= reach) {
        for (std::size_t i = 0; i < n; ++i)
            joints[i + 1] = along(joints[i], target, lengths[i], direction);
        result.iterations = 1;
    } else {
        while (result.iterations < limits.maxIterations && distance(joints[n], target) > limits.tolerance) {
            ++result.iterations;
            joints[n] = target;
            for (std::size_t i = n; i-- > 0;)
                joints[i] = along(joints[i + 1], joints[i], lengths[i], direction);
            // The backward pass has usually pulled the first joint away; it goes back before the
            // forward pass lays the bones out from it.
            joints[0] = root;
            for (std::size_t i = 0; i < n; ++i)
                joints[i + 1] = along(joints[i], joints[i + 1], lengths[i], direction);
        }
    }
    result.distance = distance(joints[n], target);
    result.reached = result.distance <= limits.tolerance;
    return result;
}

} // namespace platform
