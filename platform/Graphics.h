#pragma once

#include "platform/Export.h"
#include "platform/Geometry.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

typedef struct _cairo cairo_t;

namespace platform {

class BitmapData;

enum class GradientType { Linear, Radial };
enum class SpreadMethod { Pad, Reflect, Repeat };
enum class CapsStyle { None, Round, Square };
enum class JointStyle { Round, Bevel, Miter };

// A gradient: colours at ratios 0..255 along the gradient square of ±819.2 units, which the
// matrix maps into place (see `gradientBox`).
struct Gradient {
    GradientType type = GradientType::Linear;
    std::vector<std::uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;
    Matrix matrix;
    SpreadMethod spread = SpreadMethod::Pad;
    double focalPointRatio = 0;
};

struct Fill {
    enum class Kind { None, Solid, Gradient, Bitmap } kind = Kind::None;
    std::uint32_t color = 0;
    double alpha = 1;
    Gradient gradient;
    std::shared_ptr<BitmapData> bitmap;
    Matrix bitmapMatrix;
    bool repeat = true;
    bool smooth = false;
};

struct LineStyle {
    double thickness = std::numeric_limits<double>::quiet_NaN(); // NaN: no line
    std::uint32_t color = 0;
    double alpha = 1;
    bool scaleWithObject = true;
    CapsStyle caps = CapsStyle::Round;
    JointStyle joints = JointStyle::Round;
    double miterLimit = 3;
    bool hasGradient = false;
    Gradient gradient;
    bool visible() const { return !std::isnan(thickness); }
};

// Vector drawing instructions of a shape or sprite, kept as a list and replayed when drawn.
// Each fill collects the path drawn until the next fill, end of fill or clear; lines are drawn
// over their fill, as the pen moves.
class VK_API Graphics {
public:
    // The transform that maps the gradient square onto a box of the given size and place.
    static Matrix gradientBox(double width, double height, double rotation = 0, double tx = 0, double ty = 0);

    void clear();
    void beginFill(std::uint32_t color, double alpha = 1);
    void beginGradientFill(GradientType type, std::vector<std::uint32_t> colors, std::vector<double> alphas,
        std::vector<double> ratios, const Matrix& matrix = {}, SpreadMethod spread = SpreadMethod::Pad,
        double focalPointRatio = 0);
    void beginBitmapFill(
        std::shared_ptr<BitmapData> bitmap, const Matrix& matrix = {}, bool repeat = true, bool smooth = false);
    void endFill();
    // A thickness of NaN turns the line off; 0 is a hairline.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), std::uint32_t color = 0,
        double alpha = 1, bool scaleWithObject = true, CapsStyle caps = CapsStyle::Round,
        JointStyle joints = JointStyle::Round, double miterLimit = 3);
    void lineGradientStyle(GradientType type, std::vector<std::uint32_t> colors, std::vector<double> alphas,
        std::vector<double> ratios, const Matrix& matrix = {});

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay);
    void drawRect(double x, double y, double w, double h);
    // Corners are quarter ellipses of the given full width and height (height defaults to width).
    void drawRoundRect(double x, double y, double w, double h, double ellipseWidth,
        double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);

    bool empty() const { return m_ops.empty(); }
    // Bounds of everything drawn, lines included.
    Rect bounds() const { return m_bounds; }
    // Whether a point falls inside a fill or on a line.
    bool hitTest(Point p) const;
    // Replays the drawing into a Cairo context whose transform is already set.
    void render(cairo_t* cr) const;

    std::uint64_t revision() const { return m_revision; }
    // Told whenever the drawing changes (the owning shape invalidates its picture).
    void setChangeCallback(std::function<void()> fn) { m_onChange = std::move(fn); }

    struct Op {
        enum class Kind { Fill, EndFill, Line, Move, LineTo, Curve, Cubic, Close } kind;
        double v[6] {};
        Fill fill;
        LineStyle line;
    };
    const std::vector<Op>& ops() const { return m_ops; }

private:
    void push(Op op);
    void grow(double x, double y);
    void changed();

    std::vector<Op> m_ops;
    Rect m_bounds;
    bool m_hasBounds = false;
    double m_lineHalf = 0;
    double m_penX = 0, m_penY = 0;
    std::uint64_t m_revision = 0;
    std::function<void()> m_onChange;
};

} // namespace platform
