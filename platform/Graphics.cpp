/*
 * Records drawing calls as a list of operations and replays that list on demand. The fill, line
 * and path calls append through push(), which raises the revision and tells the owner; the path
 * calls also move the pen and grow the bounds. Rectangles, ellipses and the like are built from
 * the basic path calls, so they need no operation kind of their own. Both render() and hitTest()
 * go through walk(), which groups operations into fills and stroke runs, so a change there affects
 * what is seen and what can be hit alike. A fill or line setting applies to the path recorded
 * after it.
 */
#include "platform/Graphics.h"

#include "platform/BitmapData.h"
#include "platform/RenderGradient.h"

#include <algorithm>
#include <cairo.h>
#include <deque>

namespace platform {

namespace {
// Half the side of the gradient square, so a full side is 1638.4 units; gradientBox() divides by
// that to get its scale.
constexpr double kGradientHalf = 819.2;
// Handle length per unit of radius: a corner of radius 10 gets control points about 5.52 units
// from its ends.
constexpr double kKappa = 0.5522847498307936; // quarter circle as a cubic curve

// Splits a 0xRRGGBB value into channels of 0..1, so 0xFF8000 becomes 1, about 0.502 and 0. Alpha
// is limited here, at draw time; the recorded value stays as the caller passed it.
void setSourceColor(cairo_t* cr, std::uint32_t rgb, double alpha)
{
    cairo_set_source_rgba(
        cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, std::clamp(alpha, 0.0, 1.0));
}

// Replays a list of path operations into the context's current path.
void tracePath(cairo_t* cr, const std::vector<const Graphics::Op*>& path)
{
    for (auto* op : path) {
        switch (op->kind) {
        case Graphics::Op::Kind::Move:
            cairo_move_to(cr, op->v[0], op->v[1]);
            break;
        case Graphics::Op::Kind::LineTo:
            cairo_line_to(cr, op->v[0], op->v[1]);
            break;
        case Graphics::Op::Kind::Cubic:
            cairo_curve_to(cr, op->v[0], op->v[1], op->v[2], op->v[3], op->v[4], op->v[5]);
            break;
        case Graphics::Op::Kind::Close:
            cairo_close_path(cr);
            break;
        default:
            break;
        }
    }
}

// Only chooses the source: render() has laid down the path before this call and fills it
// afterwards.
void applyFill(cairo_t* cr, const Fill& f)
{
    switch (f.kind) {
    case Fill::Kind::Solid:
        setSourceColor(cr, f.color, f.alpha);
        break;
    case Fill::Kind::Gradient: // painted by fillPathWithGradient
        break;
    case Fill::Kind::Bitmap:
        if (f.bitmap && f.bitmap->surface()) {
            cairo_pattern_t* p = cairo_pattern_create_for_surface(f.bitmap->surface());
            // A Cairo pattern matrix maps drawing coordinates to pattern coordinates, the opposite
            // of bitmapMatrix. For a bitmap drawn at double size the inverse scales by 0.5, so x =
            // 10 in the drawing reads pixel column 5.
            Matrix inv = f.bitmapMatrix.inverted();
            cairo_matrix_t cm { inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty };
            cairo_pattern_set_matrix(p, &cm);
            cairo_pattern_set_extend(p, f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
            cairo_pattern_set_filter(p, f.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
            cairo_set_source(cr, p);
            // The context holds its own reference after cairo_set_source, so this releases just
            // the one taken at creation.
            cairo_pattern_destroy(p);
        }
        break;
    case Fill::Kind::None:
        break;
    }
}

// Needs the context's transform to be in place already, because fixed-width lines are converted
// through it. A NaN thickness does not get here: walk() passes on only runs begun with a visible
// line.
void applyLine(cairo_t* cr, const LineStyle& l)
{
    // Gradient lines get their colours when they are stroked.
    if (!l.hasGradient)
        setSourceColor(cr, l.color, l.alpha);
    double w = l.thickness;
    if (w <= 0 || !l.scaleWithObject) {
        // Hairlines and unscaled lines keep their width in device pixels.
        double dx = std::max(w, 1.0), dy = 0;
        // Under a scale of 2, a hairline's one device pixel becomes 0.5 user units, which is one
        // pixel again when stroked. The length of the vector is taken because a rotation spreads
        // it over both dx and dy.
        cairo_device_to_user_distance(cr, &dx, &dy);
        w = std::hypot(dx, dy);
    }
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr,
        l.caps == CapsStyle::None        ? CAIRO_LINE_CAP_BUTT
            : l.caps == CapsStyle::Round ? CAIRO_LINE_CAP_ROUND
                                         : CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr,
        l.joints == JointStyle::Round       ? CAIRO_LINE_JOIN_ROUND
            : l.joints == JointStyle::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                            : CAIRO_LINE_JOIN_MITER);
    // A miter is at least as long as the line is wide, so a limit below 1 has no meaning and is
    // raised.
    cairo_set_miter_limit(cr, std::max(1.0, l.miterLimit));
}

// Walks the drawing: calls `onFill` with each fill and its path, and `onStroke` with each run
// of line segments and their style, in drawing order.
template <class FillFn, class StrokeFn>
void walk(const std::vector<Graphics::Op>& ops, FillFn onFill, StrokeFn onStroke)
{
    using Op = Graphics::Op;
    // A replay starts with no fill, an invisible line and the pen at the origin, the same state
    // that clear() leaves for new drawing.
    Fill fill;
    LineStyle line;
    std::vector<const Op*> fillPath;
    struct Run {
        LineStyle style;
        std::vector<const Op*> path;
    };
    std::vector<Run> runs;
    std::deque<Op> penMoves; // synthetic moves that start a run where the pen stands (stable addresses)
    double penX = 0, penY = 0, startX = 0, startY = 0;

    // Paints the fill before its runs, which is what puts lines on top. A run of one entry holds
    // just its opening move, so it has nothing to stroke.
    auto flush = [&]() {
        if (fill.kind != Fill::Kind::None && !fillPath.empty())
            onFill(fill, fillPath);
        for (auto& r : runs)
            if (r.path.size() > 1)
                onStroke(r.style, r.path);
        fillPath.clear();
        runs.clear();
    };
    // Begins a run at the pen, so a style changed halfway along a path carries on from the last
    // point: after a line to (10, 0), the new run opens with a move to (10, 0).
    auto startRun = [&]() {
        penMoves.push_back(Op { Op::Kind::Move, { penX, penY } });
        runs.push_back(Run { line, { &penMoves.back() } });
    };

    for (auto& op : ops) {
        switch (op.kind) {
        case Op::Kind::Fill:
            flush();
            fill = op.fill;
            break;
        case Op::Kind::EndFill:
            // With a path (0, 0), (10, 0), (10, 10), the pen stands away from the start, so a line
            // back to (0, 0) joins the last run. The fill itself needs no such edge, since Cairo
            // closes open sub-paths when filling.
            if (fill.kind != Fill::Kind::None && (penX != startX || penY != startY) && line.visible()) {
                // Ending a fill closes its outline, and a visible pen draws the closing edge.
                if (runs.empty())
                    startRun();
                penMoves.push_back(Op { Op::Kind::LineTo, { startX, startY } });
                runs.back().path.push_back(&penMoves.back());
            }
            flush();
            fill = Fill {};
            penX = startX;
            penY = startY;
            break;
        case Op::Kind::Line:
            // A new style splits the strokes but leaves fillPath alone, so a single fill can be
            // outlined in several styles.
            line = op.line;
            runs.push_back(Run { line, {} });
            if (line.visible())
                startRun();
            break;
        case Op::Kind::Move:
            fillPath.push_back(&op);
            // Remembers where this sub-path starts, which is the point EndFill draws its closing
            // edge to.
            penX = startX = op.v[0];
            penY = startY = op.v[1];
            if (line.visible())
                startRun();
            break;
        case Op::Kind::LineTo:
        case Op::Kind::Cubic: {
            fillPath.push_back(&op);
            if (line.visible()) {
                if (runs.empty())
                    startRun();
                runs.back().path.push_back(&op);
            }
            // Index of the end point: v[0] and v[1] for a line, v[4] and v[5] for a cubic.
            int last = op.kind == Op::Kind::LineTo ? 0 : 4;
            penX = op.v[last];
            penY = op.v[last + 1];
            break;
        }
        default:
            break;
        }
    }
    // Draws what is still pending when the list ends without an EndFill.
    flush();
}
}

// The square is centred on the origin, so the box's centre becomes the translation. Without
// rotation, width 200 and tx 10 give m.tx = 110, and the square's edges at -819.2 and 819.2 land
// on 10 and 210.
Matrix Graphics::gradientBox(double width, double height, double rotation, double tx, double ty)
{
    Matrix m
        = Matrix::scaling(width / (2 * kGradientHalf), height / (2 * kGradientHalf)).then(Matrix::rotation(rotation));
    m.tx = tx + width / 2;
    m.ty = ty + height / 2;
    return m;
}

void Graphics::changed()
{
    // Raised before the callback runs, so the owner already sees the new revision there.
    m_revision++;
    if (m_onChange)
        m_onChange();
}

void Graphics::push(Op op)
{
    m_ops.push_back(std::move(op));
    changed();
}

void Graphics::grow(double x, double y)
{
    Rect r { x - m_lineHalf, y - m_lineHalf, 2 * m_lineHalf, 2 * m_lineHalf };
    if (!m_hasBounds) {
        m_bounds = r;
        m_hasBounds = true;
    } else {
        double l = std::min(m_bounds.x, r.x), t = std::min(m_bounds.y, r.y);
        double rr = std::max(m_bounds.right(), r.right()), bb = std::max(m_bounds.bottom(), r.bottom());
        m_bounds = { l, t, rr - l, bb - t };
    }
}

// Resets the pen, the line margin and the bounds along with the list, as a replay of an empty list
// also starts without them. The revision still goes up, so a picture kept for an older revision
// counts as outdated.
void Graphics::clear()
{
    m_ops.clear();
    m_bounds = {};
    m_hasBounds = false;
    m_lineHalf = 0;
    m_penX = m_penY = 0;
    changed();
}

void Graphics::beginFill(std::uint32_t color, double alpha)
{
    Op op { Op::Kind::Fill };
    op.fill.kind = Fill::Kind::Solid;
    // Drops the top byte, as opacity travels separately in alpha.
    op.fill.color = color & 0xFFFFFF;
    op.fill.alpha = alpha;
    push(std::move(op));
}

void Graphics::beginGradientFill(GradientType type, std::vector<std::uint32_t> colors, std::vector<double> alphas,
    std::vector<double> ratios, const Matrix& matrix, SpreadMethod spread, double focalPointRatio)
{
    Op op { Op::Kind::Fill };
    op.fill.kind = Fill::Kind::Gradient;
    op.fill.gradient
        = Gradient { type, std::move(colors), std::move(alphas), std::move(ratios), matrix, spread, focalPointRatio };
    push(std::move(op));
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix, bool repeat, bool smooth)
{
    Op op { Op::Kind::Fill };
    op.fill.kind = Fill::Kind::Bitmap;
    // The operation shares ownership, keeping the bitmap alive at least until clear(); its surface
    // is asked for again at each render.
    op.fill.bitmap = std::move(bitmap);
    op.fill.bitmapMatrix = matrix;
    op.fill.repeat = repeat;
    op.fill.smooth = smooth;
    push(std::move(op));
}

void Graphics::endFill() { push(Op { Op::Kind::EndFill }); }

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha, bool scaleWithObject, CapsStyle caps,
    JointStyle joints, double miterLimit)
{
    Op op { Op::Kind::Line };
    op.line = LineStyle { thickness, color & 0xFFFFFF, alpha, scaleWithObject, caps, joints, miterLimit };
    // A hairline counts as one unit wide. NaN has to be caught first, because std::max would hand
    // it through and spoil the bounds.
    m_lineHalf = std::isnan(thickness) ? 0 : std::max(thickness, 1.0) / 2;
    push(std::move(op));
}

void Graphics::lineGradientStyle(GradientType type, std::vector<std::uint32_t> colors, std::vector<double> alphas,
    std::vector<double> ratios, const Matrix& matrix)
{
    // Changes the colour of the current line style only.
    LineStyle style;
    // Takes width, caps and joints from the latest line operation. If there is none, the default
    // style's NaN thickness remains and the line stays invisible.
    for (auto it = m_ops.rbegin(); it != m_ops.rend(); ++it)
        if (it->kind == Op::Kind::Line) {
            style = it->line;
            break;
        }
    style.hasGradient = true;
    style.gradient = Gradient { type, std::move(colors), std::move(alphas), std::move(ratios), matrix };
    Op op { Op::Kind::Line };
    op.line = style;
    push(std::move(op));
}

void Graphics::moveTo(double x, double y)
{
    push(Op { Op::Kind::Move, { x, y } });
    m_penX = x;
    m_penY = y;
    grow(x, y);
}

void Graphics::lineTo(double x, double y)
{
    // Drawing may begin without a moveTo(), in which case the pen's resting point is part of the
    // line and must be in the bounds.
    if (m_ops.empty() || !m_hasBounds)
        grow(m_penX, m_penY);
    push(Op { Op::Kind::LineTo, { x, y } });
    m_penX = x;
    m_penY = y;
    grow(x, y);
}

void Graphics::curveTo(double cx, double cy, double ax, double ay)
{
    // A quadratic segment is kept as the equivalent cubic one.
    double c1x = m_penX + 2.0 / 3.0 * (cx - m_penX), c1y = m_penY + 2.0 / 3.0 * (cy - m_penY);
    // From (0, 0) with control (30, 0) and anchor (30, 30), the cubic's control points are (20, 0)
    // and (30, 10).
    double c2x = ax + 2.0 / 3.0 * (cx - ax), c2y = ay + 2.0 / 3.0 * (cy - ay);
    if (!m_hasBounds)
        grow(m_penX, m_penY);
    push(Op { Op::Kind::Cubic, { c1x, c1y, c2x, c2y, ax, ay } });
    // The curve stays inside the triangle of its points.
    grow(cx, cy);
    grow(ax, ay);
    m_penX = ax;
    m_penY = ay;
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay)
{
    if (!m_hasBounds)
        grow(m_penX, m_penY);
    push(Op { Op::Kind::Cubic, { c1x, c1y, c2x, c2y, ax, ay } });
    // A cubic lies within the hull of its four points, so the bounds may be larger than the
    // visible curve but not smaller.
    grow(c1x, c1y);
    grow(c2x, c2y);
    grow(ax, ay);
    m_penX = ax;
    m_penY = ay;
}

void Graphics::drawRect(double x, double y, double w, double h)
{
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    // Returns to the first corner explicitly, so the fourth side is stroked even outside a fill.
    lineTo(x, y);
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh)
{
    if (std::isnan(eh))
        eh = ew;
    // Corners can take up at most half a side. A 100 by 40 box with 60 by 60 corners gets rx = 30
    // but ry = 20, leaving no straight part on the left and right.
    double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2), ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, w, h);
        return;
    }
    double kx = rx * kKappa, ky = ry * kKappa, r = x + w, b = y + h;
    moveTo(x + rx, y);
    lineTo(r - rx, y);
    cubicCurveTo(r - rx + kx, y, r, y + ry - ky, r, y + ry);
    lineTo(r, b - ry);
    cubicCurveTo(r, b - ry + ky, r - rx + kx, b, r - rx, b);
    lineTo(x + rx, b);
    cubicCurveTo(x + rx - kx, b, x, b - ry + ky, x, b - ry);
    lineTo(x, y + ry);
    cubicCurveTo(x, y + ry - ky, x + rx - kx, y, x + rx, y);
}

// Four quarter curves from the rightmost point, by way of the bottom, left and top. A box of 20 by
// 10 at the origin starts and ends at (20, 5).
void Graphics::drawEllipse(double x, double y, double w, double h)
{
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry, kx = rx * kKappa, ky = ry * kKappa;
    moveTo(cx + rx, cy);
    cubicCurveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cubicCurveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cubicCurveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cubicCurveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
}

void Graphics::drawCircle(double x, double y, double radius)
{
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::render(cairo_t* cr) const
{
    walk(
        m_ops,
        [&](const Fill& f, const std::vector<const Op*>& path) {
            cairo_new_path(cr);
            tracePath(cr, path);
            // Under the even-odd rule, a shape drawn inside another in the same fill cuts a hole
            // in it.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            if (f.kind == Fill::Kind::Gradient) {
                fillPathWithGradient(cr, f.gradient);
                return;
            }
            applyFill(cr, f);
            cairo_fill(cr);
        },
        [&](const LineStyle& l, const std::vector<const Op*>& path) {
            cairo_new_path(cr);
            tracePath(cr, path);
            applyLine(cr, l);
            if (l.hasGradient)
                strokePathWithGradient(cr, l.gradient);
            else
                cairo_stroke(cr);
        });
    // Leaves no path behind for whoever uses the context next.
    cairo_new_path(cr);
}

// Tests geometry alone, so a fill with zero alpha still counts as hit. The bounds check comes
// first to spare most misses the full walk.
bool Graphics::hitTest(Point p) const
{
    if (!m_hasBounds || !m_bounds.inflated(1, 1).contains(p.x, p.y))
        return false;
    // A one-pixel surface is enough: only the path geometry is asked.
    static thread_local cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    // Each thread keeps one context for repeated calls. Its transform is left at identity, so p is
    // in the drawing's own units.
    static thread_local cairo_t* cr = cairo_create(surface);
    bool hit = false;
    walk(
        m_ops,
        [&](const Fill&, const std::vector<const Op*>& path) {
            // walk() cannot be stopped early, so after a hit the remaining callbacks just return.
            if (hit)
                return;
            cairo_new_path(cr);
            tracePath(cr, path);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            hit = cairo_in_fill(cr, p.x, p.y);
        },
        [&](const LineStyle& l, const std::vector<const Op*>& path) {
            if (hit)
                return;
            cairo_new_path(cr);
            tracePath(cr, path);
            cairo_set_line_width(cr, std::max(l.thickness, 1.0));
            hit = cairo_in_stroke(cr, p.x, p.y);
        });
    cairo_new_path(cr);
    return hit;
}

} // namespace platform
