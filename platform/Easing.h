#pragma once

#include <cmath>
#include <numbers>

namespace platform {

// An easing maps the time `t` (0 to `d`) of a movement of `c` starting at `b` to the value at
// that time: b at t = 0, b + c at t = d. Durations may be in seconds or in frames; only the ratio
// t / d matters. A null easing means the default, a quadratic ease-out.
using Easing = double (*)(double t, double b, double c, double d);

namespace easing {

// Linear: every name moves at one speed.
struct None {
    static double easeNone(double t, double b, double c, double d) { return c * t / d + b; }
    static double easeIn(double t, double b, double c, double d) { return c * t / d + b; }
    static double easeOut(double t, double b, double c, double d) { return c * t / d + b; }
    static double easeInOut(double t, double b, double c, double d) { return c * t / d + b; }
};

// Quadratic, the "regular" ease.
struct Regular {
    static double easeIn(double t, double b, double c, double d) { return c * (t / d) * (t / d) + b; }
    static double easeOut(double t, double b, double c, double d) { return -c * (t / d) * (t / d - 2) + b; }
    static double easeInOut(double t, double b, double c, double d)
    {
        double u = t / (d / 2);
        return u < 1 ? c / 2 * u * u + b : -c / 2 * ((u - 1) * (u - 3) - 1) + b;
    }
};

// Quintic, the "strong" ease.
struct Strong {
    static double easeIn(double t, double b, double c, double d) { return c * std::pow(t / d, 5) + b; }
    static double easeOut(double t, double b, double c, double d) { return c * (std::pow(t / d - 1, 5) + 1) + b; }
    static double easeInOut(double t, double b, double c, double d)
    {
        double u = t / (d / 2);
        return u < 1 ? c / 2 * std::pow(u, 5) + b : c / 2 * (std::pow(u - 2, 5) + 2) + b;
    }
};

// Falls onto the end value and bounces three times, each bounce lower (ease-out); ease-in is
// the same movement played backwards.
struct Bounce {
    static double easeOut(double t, double b, double c, double d)
    {
        double u = t / d;
        auto arc = [](double v, double top) { return 7.5625 * v * v + top; };
        if (u < 1 / 2.75)
            return c * arc(u, 0) + b;
        if (u < 2 / 2.75)
            return c * arc(u - 1.5 / 2.75, 0.75) + b;
        if (u < 2.5 / 2.75)
            return c * arc(u - 2.25 / 2.75, 0.9375) + b;
        return c * arc(u - 2.625 / 2.75, 0.984375) + b;
    }
    static double easeIn(double t, double b, double c, double d) { return c - easeOut(d - t, 0, c, d) + b; }
    static double easeInOut(double t, double b, double c, double d)
    {
        return t < d / 2 ? easeIn(t * 2, 0, c, d) * 0.5 + b : easeOut(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
    }
};

// A decaying sine around the end value (ease-out overshoots and settles). The amplitude is
// the change itself and the period 0.3 of the duration (0.45 for in-out) unless given.
struct Elastic {
    static double easeOutWith(double t, double b, double c, double d, double a, double p)
    {
        double u = t / d;
        if (u == 0)
            return b;
        if (u == 1)
            return b + c;
        if (!p)
            p = d * 0.3;
        double s = shift(c, a, p);
        return a * std::pow(2, -10 * u) * std::sin((u * d - s) * (2 * std::numbers::pi) / p) + c + b;
    }
    static double easeInWith(double t, double b, double c, double d, double a, double p)
    {
        double u = t / d;
        if (u == 0)
            return b;
        if (u == 1)
            return b + c;
        if (!p)
            p = d * 0.3;
        double s = shift(c, a, p);
        u -= 1;
        return -(a * std::pow(2, 10 * u) * std::sin((u * d - s) * (2 * std::numbers::pi) / p)) + b;
    }
    static double easeInOutWith(double t, double b, double c, double d, double a, double p)
    {
        double u = t / (d / 2);
        if (u == 0)
            return b;
        if (u == 2)
            return b + c;
        if (!p)
            p = d * (0.3 * 1.5);
        double s = shift(c, a, p);
        u -= 1;
        double wave = std::sin((u * d - s) * (2 * std::numbers::pi) / p);
        return u < 0 ? -0.5 * (a * std::pow(2, 10 * u) * wave) + b : a * std::pow(2, -10 * u) * wave * 0.5 + c + b;
    }
    static double easeIn(double t, double b, double c, double d) { return easeInWith(t, b, c, d, 0, 0); }
    static double easeOut(double t, double b, double c, double d) { return easeOutWith(t, b, c, d, 0, 0); }
    static double easeInOut(double t, double b, double c, double d) { return easeInOutWith(t, b, c, d, 0, 0); }

private:
    // Moves the phase so that the wave passes through the start value; updates `a` to the
    // amplitude actually used (at least the size of the change).
    static double shift(double c, double& a, double p)
    {
        if (!a || a < std::abs(c)) {
            a = c;
            return p / 4;
        }
        return p / (2 * std::numbers::pi) * std::asin(c / a);
    }
};

// Backs up a little before it starts (in) or shoots past the end and comes back (out); the
// overshoot is about 10 % with the usual 1.70158.
struct Back {
    static constexpr double kOvershoot = 1.70158;
    static double easeIn(double t, double b, double c, double d)
    {
        double u = t / d, s = kOvershoot;
        return c * u * u * ((s + 1) * u - s) + b;
    }
    static double easeOut(double t, double b, double c, double d)
    {
        double u = t / d - 1, s = kOvershoot;
        return c * (u * u * ((s + 1) * u + s) + 1) + b;
    }
    static double easeInOut(double t, double b, double c, double d)
    {
        double u = t / (d / 2), s = kOvershoot * 1.525;
        if (u < 1)
            return c / 2 * (u * u * ((s + 1) * u - s)) + b;
        u -= 2;
        return c / 2 * (u * u * ((s + 1) * u + s) + 2) + b;
    }
};

} // namespace easing

} // namespace platform
