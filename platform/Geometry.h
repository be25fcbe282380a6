#pragma once

#include "platform/Export.h"

#include <algorithm>
#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool intersects(const Rect& o) const
    {
        return !isEmpty() && !o.isEmpty() && o.x < right() && x < o.right() && o.y < bottom() && y < o.bottom();
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& o) const
    {
        if (isEmpty())
            return o;
        if (o.isEmpty())
            return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return { l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t };
    }
    Rect inflated(double dx, double dy) const { return { x - dx, y - dy, width + 2 * dx, height + 2 * dy }; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// An affine transform mapping (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return { 1, 0, 0, 1, x, y }; }
    static Matrix scaling(double sx, double sy) { return { sx, 0, 0, sy, 0, 0 }; }
    static Matrix rotation(double radians)
    {
        double co = std::cos(radians), si = std::sin(radians);
        return { co, si, -si, co, 0, 0 };
    }
    // Scale, then rotate, then translate: the box of a gradient or a display object's transform.
    static Matrix box(double sx, double sy, double radians, double x, double y)
    {
        Matrix m = scaling(sx, sy).then(rotation(radians));
        m.tx = x;
        m.ty = y;
        return m;
    }

    Point apply(Point p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty }; }
    Point applyVector(Point p) const { return { a * p.x + c * p.y, b * p.x + d * p.y }; }
    // This transform followed by `next`.
    Matrix then(const Matrix& n) const
    {
        return { a * n.a + b * n.c, a * n.b + b * n.d, c * n.a + d * n.c, c * n.b + d * n.d, tx * n.a + ty * n.c + n.tx,
            tx * n.b + ty * n.d + n.ty };
    }
    double determinant() const { return a * d - b * c; }
    Matrix inverted() const
    {
        double det = determinant();
        if (det == 0)
            return { 0, 0, 0, 0, -tx, -ty };
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return { ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty) };
    }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool sameLinearPart(const Matrix& o) const { return a == o.a && b == o.b && c == o.c && d == o.d; }
    // Whether the transform scales both ways by `scale` alone, turned left to right or not, and
    // moves by whole pixels (within what rounding leaves of a sum of whole numbers).
    bool scalesOnWholePixels(double scale) const
    {
        auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
        return b == 0 && c == 0 && d == scale && std::abs(a) == scale && whole(tx) && whole(ty);
    }
    // The axis-aligned bounds of a transformed rectangle.
    Rect mapRect(const Rect& r) const
    {
        if (r.isEmpty())
            return {};
        Point p[4] = { apply({ r.x, r.y }), apply({ r.right(), r.y }), apply({ r.x, r.bottom() }),
            apply({ r.right(), r.bottom() }) };
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return { l, t, rr - l, bb - t };
    }
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

// Colour multipliers and offsets applied to everything an object draws (offsets in 0..255).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const
    {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1
            && redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    ColorTransform then(const ColorTransform& n) const
    {
        return { redMultiplier * n.redMultiplier, greenMultiplier * n.greenMultiplier,
            blueMultiplier * n.blueMultiplier, alphaMultiplier * n.alphaMultiplier,
            redOffset * n.redMultiplier + n.redOffset, greenOffset * n.greenMultiplier + n.greenOffset,
            blueOffset * n.blueMultiplier + n.blueOffset, alphaOffset * n.alphaMultiplier + n.alphaOffset };
    }
    friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

// A rectangle of whole device pixels.
struct IntRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    IntRect intersected(const IntRect& o) const
    {
        int l = std::max(x, o.x), t = std::max(y, o.y);
        int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return r > l && b > t ? IntRect { l, t, r - l, b - t } : IntRect {};
    }
    bool contains(const IntRect& o) const
    {
        return o.empty() || (o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom());
    }
    IntRect inflated(int dx, int dy) const { return { x - dx, y - dy, w + 2 * dx, h + 2 * dy }; }
    IntRect translated(int dx, int dy) const { return { x + dx, y + dy, w, h }; }
    // The whole pixels that a rectangle touches; far-off coordinates are clamped so that sizes
    // stay representable.
    static IntRect covering(const Rect& r)
    {
        if (r.isEmpty() || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width)
            || !std::isfinite(r.height))
            return {};
        constexpr double kFar = 1 << 24;
        double l = std::clamp(std::floor(r.x), -kFar, kFar), t = std::clamp(std::floor(r.y), -kFar, kFar);
        double rr = std::clamp(std::ceil(r.right()), -kFar, kFar), b = std::clamp(std::ceil(r.bottom()), -kFar, kFar);
        return { int(l), int(t), int(rr - l), int(b - t) };
    }
    // The whole pixels that lie wholly inside a rectangle, less `inset` pixels on every side.
    static IntRect within(const Rect& r, int inset = 0)
    {
        const IntRect outer = covering(r);
        if (outer.empty())
            return {};
        const double l = std::ceil(r.x - 1e-6) + inset, t = std::ceil(r.y - 1e-6) + inset;
        const double rr = std::floor(r.right() + 1e-6) - inset, b = std::floor(r.bottom() + 1e-6) - inset;
        if (rr <= l || b <= t)
            return {};
        return IntRect { int(l), int(t), int(rr - l), int(b - t) }.intersected(outer);
    }
    friend bool operator==(const IntRect&, const IntRect&) = default;
};

} // namespace platform
