#include "platform/RenderGradient.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <numeric>
#include <vector>

namespace platform {

namespace {

constexpr double kGradientHalf = 819.2;
constexpr int kTableSize = 512;

struct ColorTable {
    std::vector<std::uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;
    std::array<std::uint32_t, kTableSize> pixels {};
};

void buildTable(ColorTable& t)
{
    std::size_t n = std::min({ t.colors.size(), t.alphas.size(), t.ratios.size() });
    if (n == 0) {
        t.pixels.fill(0);
        return;
    }
    // Stops in order of their ratios; stops at the same ratio keep their order.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(
        order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return t.ratios[a] < t.ratios[b]; });
    struct Stop {
        double at, a, r, g, b;
    };
    std::vector<Stop> stops;
    for (std::size_t i : order) {
        std::uint32_t c = t.colors[i];
        stops.push_back({ std::clamp(t.ratios[i], 0.0, 255.0) / 255.0, std::clamp(t.alphas[i], 0.0, 1.0),
            double((c >> 16) & 255), double((c >> 8) & 255), double(c & 255) });
    }
    std::size_t k = 0;
    for (int i = 0; i < kTableSize; ++i) {
        double at = i / double(kTableSize - 1);
        while (k + 1 < stops.size() && stops[k + 1].at < at)
            ++k;
        // Colours mix unpremultiplied, then take their alpha.
        Stop s = stops[k];
        if (at > s.at && k + 1 < stops.size()) {
            const Stop& e = stops[k + 1];
            double f = e.at > s.at ? (at - s.at) / (e.at - s.at) : 1;
            s = { at, s.a + (e.a - s.a) * f, s.r + (e.r - s.r) * f, s.g + (e.g - s.g) * f, s.b + (e.b - s.b) * f };
        } else if (at < s.at) {
            s = stops.front();
        }
        auto ch = [&](double v) { return std::uint32_t(v * s.a + 0.5); };
        std::uint32_t a = std::uint32_t(s.a * 255 + 0.5);
        t.pixels[i] = (a << 24) | (ch(s.r) << 16) | (ch(s.g) << 8) | ch(s.b);
    }
}

// The colour tables of the gradients drawn last; art repeats a few gradients many times.
const ColorTable& tableFor(const Gradient& g)
{
    static std::array<ColorTable, 64> tables;
    static std::array<bool, 64> used {};
    static std::size_t next = 0;
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (used[i] && tables[i].colors == g.colors && tables[i].alphas == g.alphas && tables[i].ratios == g.ratios)
            return tables[i];
    ColorTable& t = tables[next];
    used[next] = true;
    next = (next + 1) % tables.size();
    t.colors = g.colors;
    t.alphas = g.alphas;
    t.ratios = g.ratios;
    buildTable(t);
    return t;
}

template <SpreadMethod S> inline double spread(double t)
{
    if constexpr (S == SpreadMethod::Pad) {
        return t < 0 ? 0 : t > 1 ? 1 : t;
    } else if constexpr (S == SpreadMethod::Repeat) {
        return t - std::floor(t);
    } else {
        t = std::abs(t);
        double k = std::floor(t), f = t - k;
        return (static_cast<long long>(k) & 1) ? 1 - f : f;
    }
}

template <SpreadMethod S> inline std::uint32_t lookup(const ColorTable& table, double t)
{
    if (!(t == t)) // NaN where the focal point sits on the rim
        t = 1;
    return table.pixels[int(spread<S>(t) * (kTableSize - 1) + 0.5)];
}

template <SpreadMethod S>
void paintRows(const Gradient& g, const ColorTable& table, const Matrix& inv, int x0, int y0, int width, int height,
    std::uint32_t* out)
{
    for (int row = 0; row < height; ++row) {
        std::uint32_t* px = out + std::size_t(row) * width;
        Point p = inv.apply({ x0 + 0.5, y0 + row + 0.5 });
        if (g.type == GradientType::Linear) {
            double t = (p.x + kGradientHalf) / (2 * kGradientHalf), dt = inv.a / (2 * kGradientHalf);
            for (int i = 0; i < width; ++i, t += dt)
                px[i] = lookup<S>(table, t);
            continue;
        }
        double u = p.x / kGradientHalf, v = p.y / kGradientHalf;
        const double du = inv.a / kGradientHalf, dv = inv.b / kGradientHalf;
        const double f = std::clamp(g.focalPointRatio, -1.0, 1.0);
        if (f == 0) {
            for (int i = 0; i < width; ++i, u += du, v += dv)
                px[i] = lookup<S>(table, std::sqrt(u * u + v * v));
        } else {
            // The colour at a point is how far it lies from the focal point, as a share of the way
            // from the focal point through it to the rim.
            const double rim = 1 - f * f;
            for (int i = 0; i < width; ++i, u += du, v += dv) {
                double dx = u - f, d2 = dx * dx + v * v, fd = f * dx;
                double t = d2 > 0 ? d2 / (-fd + std::sqrt(fd * fd + d2 * rim)) : 0;
                px[i] = lookup<S>(table, t);
            }
        }
    }
}

// Paints the gradient over a rectangle of device pixels into `out` (row stride `width`).
void paint(const Gradient& g, const cairo_matrix_t& ctm, int x0, int y0, int width, int height, std::uint32_t* out)
{
    const ColorTable& table = tableFor(g);
    // Device pixel centres mapped back into the gradient square.
    Matrix toDevice = g.matrix.then({ ctm.xx, ctm.yx, ctm.xy, ctm.yy, ctm.x0, ctm.y0 });
    Matrix inv = toDevice.inverted();
    switch (g.spread) {
    case SpreadMethod::Pad:
        paintRows<SpreadMethod::Pad>(g, table, inv, x0, y0, width, height, out);
        break;
    case SpreadMethod::Repeat:
        paintRows<SpreadMethod::Repeat>(g, table, inv, x0, y0, width, height, out);
        break;
    case SpreadMethod::Reflect:
        paintRows<SpreadMethod::Reflect>(g, table, inv, x0, y0, width, height, out);
        break;
    }
}

// The device pixels that painting the path can touch, given its bounds in device space.
bool deviceArea(cairo_t* cr, double x1, double y1, double x2, double y2, int& x, int& y, int& w, int& h)
{
    double cx1, cy1, cx2, cy2;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
    cairo_restore(cr);
    double l = std::max(std::floor(x1), std::floor(cx1)), t = std::max(std::floor(y1), std::floor(cy1));
    double r = std::min(std::ceil(x2), std::ceil(cx2)), b = std::min(std::ceil(y2), std::ceil(cy2));
    if (!(r > l && b > t))
        return false;
    x = int(l);
    y = int(t);
    w = int(r - l);
    h = int(b - t);
    return true;
}

void paintPath(cairo_t* cr, const Gradient& g, bool stroke)
{
    double x1, y1, x2, y2;
    if (stroke) {
        // The stroke's width counts in the current user space, so its bounds are taken there and
        // carried over to the device.
        cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
        double xs[4] = { x1, x2, x1, x2 }, ys[4] = { y1, y1, y2, y2 };
        for (int i = 0; i < 4; ++i)
            cairo_user_to_device(cr, &xs[i], &ys[i]);
        x1 = *std::min_element(xs, xs + 4);
        x2 = *std::max_element(xs, xs + 4);
        y1 = *std::min_element(ys, ys + 4);
        y2 = *std::max_element(ys, ys + 4);
    } else {
        // The path is kept in device space, so with the identity its bounds come out there.
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
        cairo_restore(cr);
    }
    int x, y, w, h;
    if (!deviceArea(cr, x1, y1, x2, y2, x, y, w, h)) {
        cairo_new_path(cr);
        return;
    }
    static std::vector<std::uint32_t> buffer;
    buffer.resize(std::size_t(w) * h);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    paint(g, ctm, x, y, w, h, buffer.data());
    cairo_surface_t* picture = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(buffer.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(picture);
    // User space to the picture's pixels: through the current transform to the device, then to
    // the picture's corner.
    cairo_matrix_t pm = ctm;
    pm.x0 -= x;
    pm.y0 -= y;
    cairo_pattern_set_matrix(p, &pm);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, p);
    if (stroke)
        cairo_stroke(cr);
    else
        cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_pattern_destroy(p);
    cairo_surface_finish(picture);
    cairo_surface_destroy(picture);
}

} // namespace

void fillPathWithGradient(cairo_t* cr, const Gradient& g) { paintPath(cr, g, false); }

void strokePathWithGradient(cairo_t* cr, const Gradient& g) { paintPath(cr, g, true); }

} // namespace platform
