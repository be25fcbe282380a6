#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Render.h"
#include "platform/Shape.h"
#include "support/RuntimeFixture.h"

#include <cairo.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

using namespace platform;

namespace {

struct Rgba {
    int a, r, g, b;
};

Rgba unpack(std::uint32_t argb)
{
    return { int(argb >> 24), int((argb >> 16) & 255), int((argb >> 8) & 255), int(argb & 255) };
}

std::string describe(std::uint32_t argb)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", argb);
    return buf;
}

// Whether two colours (0xAARRGGBB, not premultiplied) differ by at most `tolerance` per channel.
bool near(std::uint32_t got, std::uint32_t want, int tolerance)
{
    Rgba g = unpack(got), w = unpack(want);
    return std::abs(g.a - w.a) <= tolerance && std::abs(g.r - w.r) <= tolerance && std::abs(g.g - w.g) <= tolerance
        && std::abs(g.b - w.b) <= tolerance;
}

std::uint32_t pixelOf(cairo_surface_t* s, int x, int y)
{
    cairo_surface_flush(s);
    auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
    std::uint32_t p = row[x];
    std::uint32_t a = p >> 24;
    if (a == 0)
        return 0;
    auto ch = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 255) * 255 + a / 2) / a); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

// The largest difference of any channel of any pixel between two surfaces of the same size.
int largestDifference(cairo_surface_t* a, cairo_surface_t* b)
{
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    int worst = 0;
    for (int y = 0; y < h; ++y) {
        auto* ra = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a));
        auto* rb = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b));
        for (int x = 0; x < w; ++x)
            for (int sh = 0; sh < 32; sh += 8)
                worst = std::max(worst, std::abs(int((ra[x] >> sh) & 255) - int((rb[x] >> sh) & 255)));
    }
    return worst;
}

cairo_surface_t* copyOf(cairo_surface_t* s)
{
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_surface_t* c = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(c);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return c;
}

struct Probe {
    int x, y;
    std::uint32_t argb;
    int tolerance = 8;
};

std::shared_ptr<Shape> shape(const std::function<void(Graphics&)>& draw)
{
    auto s = std::make_shared<Shape>();
    draw(s->graphics());
    return s;
}

} // namespace

class Rendering : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        setRenderCaching(true);
        resetRenderStats();
    }
    void TearDown() override
    {
        setRenderCaching(true);
        RuntimeTest::TearDown();
    }

    std::uint32_t pixel(int x, int y) { return pixelOf(renderer.surface(), x, y); }
    void render() { renderer.render(stage()); }
    // Also keeps a picture for a look, when VK_RENDER_PNG_DIR names a folder.
    void renderAndKeep(const std::string& name)
    {
        render();
        if (const char* dir = std::getenv("VK_RENDER_PNG_DIR")) {
            std::filesystem::create_directories(dir);
            renderer.writePng(std::string(dir) + "/" + name + ".png");
        }
    }
    void expectProbes(const std::vector<Probe>& probes, const std::string& what)
    {
        for (auto& p : probes)
            EXPECT_TRUE(near(pixel(p.x, p.y), p.argb, p.tolerance))
                << what << " at (" << p.x << ", " << p.y << "): got " << describe(pixel(p.x, p.y)) << ", want "
                << describe(p.argb);
    }

    StageRenderer renderer;
};

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kGreen = 0xFF00FF00;

struct DrawingCase {
    const char* name;
    std::function<void(Graphics&)> draw;
    std::vector<Probe> probes;
};

TEST_F(Rendering, VectorDrawingLandsOnThePixelsItShould)
{
    const std::vector<DrawingCase> cases = {
        { "solid rectangle",
            [](Graphics& g) {
                g.beginFill(0xFF0000);
                g.drawRect(10, 10, 50, 40);
                g.endFill();
            },
            { { 30, 30, kRed }, { 10, 10, kRed, 0 }, { 59, 49, kRed, 0 }, { 60, 30, kWhite, 0 },
                { 30, 50, kWhite, 0 } } },
        { "half-transparent fill",
            [](Graphics& g) {
                g.beginFill(0x0000FF, 0.5);
                g.drawRect(0, 0, 100, 100);
            },
            { { 50, 50, 0xFF8080FF, 2 } } },
        { "linear gradient across a gradient box",
            [](Graphics& g) {
                g.beginGradientFill(GradientType::Linear, { 0xFF0000, 0x0000FF }, { 1, 1 }, { 0, 255 },
                    Graphics::gradientBox(200, 50, 0, 100, 100));
                g.drawRect(100, 100, 200, 50);
            },
            { { 100, 120, kRed, 6 }, { 299, 120, kBlue, 6 }, { 200, 120, 0xFF800080, 6 } } },
        { "linear gradient turned upright",
            [](Graphics& g) {
                g.beginGradientFill(GradientType::Linear, { 0xFF0000, 0x0000FF }, { 1, 1 }, { 0, 255 },
                    Graphics::gradientBox(100, 200, std::numbers::pi / 2, 0, 0));
                g.drawRect(0, 0, 100, 200);
            },
            { { 50, 1, kRed, 8 }, { 50, 198, kBlue, 8 }, { 2, 100, 0xFF800080, 8 } } },
        { "gradient ratios and alphas",
            [](Graphics& g) {
                g.beginGradientFill(GradientType::Linear, { 0x00FF00, 0x00FF00 }, { 1, 0 }, { 128, 255 },
                    Graphics::gradientBox(256, 20, 0, 0, 0));
                g.drawRect(0, 0, 256, 20);
            },
            { { 60, 10, kGreen, 4 }, { 254, 10, kWhite, 6 }, { 192, 10, 0xFF80FF80, 10 } } },
        { "radial gradient from the centre",
            [](Graphics& g) {
                g.beginGradientFill(GradientType::Radial, { 0xFFFFFF, 0x0000FF }, { 1, 1 }, { 0, 255 },
                    Graphics::gradientBox(200, 200, 0, 300, 300));
                g.drawRect(300, 300, 200, 200);
            },
            { { 400, 400, kWhite, 4 }, { 301, 400, kBlue, 6 }, { 450, 400, 0xFF8080FF, 10 }, { 302, 302, kBlue, 4 } } },
        { "radial gradient squeezed by its box",
            [](Graphics& g) {
                g.beginGradientFill(GradientType::Radial, { 0xFF0000, 0x000000 }, { 1, 1 }, { 0, 255 },
                    Graphics::gradientBox(400, 100, 0, 0, 0));
                g.drawRect(0, 0, 400, 100);
            },
            { { 200, 50, kRed, 4 }, { 300, 50, 0xFF800000, 8 }, { 200, 75, 0xFF800000, 8 } } },
        { "thick line with round caps",
            [](Graphics& g) {
                g.lineStyle(10, 0x000000);
                g.moveTo(100, 200);
                g.lineTo(300, 200);
            },
            { { 200, 200, kBlack, 0 }, { 200, 204, kBlack, 0 }, { 200, 206, kWhite, 0 }, { 97, 200, kBlack, 0 } } },
        { "thick line without caps",
            [](Graphics& g) {
                g.lineStyle(10, 0x000000, 1, true, CapsStyle::None);
                g.moveTo(100, 200);
                g.lineTo(300, 200);
            },
            { { 200, 200, kBlack, 0 }, { 97, 200, kWhite, 0 } } },
        { "hairline keeps one pixel",
            [](Graphics& g) {
                g.lineStyle(0, 0xFF0000);
                g.moveTo(10, 10.5);
                g.lineTo(200, 10.5);
            },
            { { 100, 10, kRed, 0 }, { 100, 12, kWhite, 0 } } },
        { "outlined and filled rectangle",
            [](Graphics& g) {
                g.lineStyle(4, 0x0000FF);
                g.beginFill(0xFF0000);
                g.drawRect(50, 50, 100, 100);
                g.endFill();
            },
            { { 100, 100, kRed, 0 }, { 50, 100, kBlue, 0 }, { 51, 100, kBlue, 0 }, { 100, 148, kBlue, 0 },
                { 100, 153, kWhite, 0 } } },
        { "quadratic curve fills the bulge",
            [](Graphics& g) {
                g.beginFill(0x00FF00);
                g.moveTo(100, 300);
                g.curveTo(200, 100, 300, 300);
                g.lineTo(100, 300);
            },
            // The curve's top is at y = 200, halfway to the control point.
            { { 200, 205, kGreen, 0 }, { 200, 195, kWhite, 0 }, { 120, 280, kGreen, 0 }, { 110, 250, kWhite, 0 } } },
        { "rounded rectangle corners",
            [](Graphics& g) {
                g.beginFill(0x0000FF);
                g.drawRoundRect(100, 100, 200, 100, 60);
            },
            { { 101, 101, kWhite, 0 }, { 110, 110, kBlue, 40 }, { 200, 101, kBlue, 0 }, { 101, 150, kBlue, 0 },
                { 298, 198, kWhite, 0 } } },
        { "circle",
            [](Graphics& g) {
                g.beginFill(0xFF0000);
                g.drawCircle(400, 300, 50);
            },
            { { 400, 300, kRed, 0 }, { 400, 252, kRed, 0 }, { 400, 247, kWhite, 0 }, { 440, 340, kWhite, 0 },
                { 434, 334, kRed, 0 } } },
        { "ellipse",
            [](Graphics& g) {
                g.beginFill(0x0000FF);
                g.drawEllipse(100, 100, 200, 60);
            },
            { { 200, 130, kBlue, 0 }, { 102, 130, kBlue, 0 }, { 200, 98, kWhite, 0 }, { 110, 105, kWhite, 0 } } },
        { "overlapping drawing in one fill leaves a hole",
            [](Graphics& g) {
                g.beginFill(0x000000);
                g.drawRect(0, 0, 100, 100);
                g.drawRect(25, 25, 50, 50);
            },
            { { 10, 10, kBlack, 0 }, { 50, 50, kWhite, 0 } } },
    };
    for (auto& c : cases) {
        stage().removeChildren();
        stage().addChild(shape(c.draw));
        renderAndKeep(std::string("drawing-") + c.name);
        expectProbes(c.probes, c.name);
    }
}
