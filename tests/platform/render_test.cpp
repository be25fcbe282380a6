/*
 * Builds small scenes from display objects, draws them and checks the pixels, either at probe
 * points with a colour and a tolerance or by comparing whole pictures. Tests on Rendering go from
 * stage through a StageRenderer to its surface, and pixel() reads what the last render left there.
 * Tests on BitmapDrawing draw or copy straight into BitmapData and read that back. Cache tests
 * compare a picture drawn from caches with one drawn with caching off, and use the render
 * statistics to tell which route was taken. Caching, statistics and cache budget are set through
 * free functions, so a test that changes them affects what runs later unless they are put back.
 */
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Fonts.h"
#include "platform/Render.h"
#include "platform/Shape.h"
#include "platform/SimpleButton.h"
#include "platform/TextField.h"
#include "support/PixelCompare.h"
#include "support/RuntimeFixture.h"
#include "support/TestFonts.h"

#include <cairo.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

using namespace platform;
using testsupport::copyOf;
using testsupport::largestDifference;

namespace {

// Signed channels, so that near() can subtract a larger value from a smaller one and still get a
// usable difference.
struct Rgba {
    int a, r, g, b;
};

Rgba unpack(std::uint32_t argb)
{
    return { int(argb >> 24), int((argb >> 16) & 255), int((argb >> 8) & 255), int(argb & 255) };
}

// Prints eight hex digits in the same AARRGGBB order as the expected colours, so a failure message
// can be compared with the table directly. Digits and terminator take nine of the sixteen bytes.
std::string describe(std::uint32_t argb)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", argb);
    return buf;
}

// Whether two colours (0xAARRGGBB, not premultiplied) differ by at most `tolerance` per channel.
bool near(std::uint32_t got, std::uint32_t want, int tolerance)
{
    // Alpha is compared like the other channels, so a tolerance of 0 asks for identical pixels.
    Rgba g = unpack(got), w = unpack(want);
    return std::abs(g.a - w.a) <= tolerance && std::abs(g.r - w.r) <= tolerance && std::abs(g.g - w.g) <= tolerance
        && std::abs(g.b - w.b) <= tolerance;
}

// Reads one pixel of a 32-bit image surface and undoes cairo's premultiplied alpha, so that the
// result compares with plain colours. Neither x nor y is checked against the surface's size;
// callers must stay inside it.
std::uint32_t pixelOf(cairo_surface_t* s, int x, int y)
{
    // Cairo may still hold drawing back; the bytes may be read directly only after a flush.
    cairo_surface_flush(s);
    // The stride counts bytes, so the row offset is added to the byte pointer before the cast.
    // Only then does x count whole pixels.
    auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
    std::uint32_t p = row[x];
    std::uint32_t a = p >> 24;
    // A fully transparent pixel has no colour to recover, and the division below would be by zero.
    if (a == 0)
        return 0;
    // Adding a / 2 rounds to the nearest value. A stored 64 at alpha 128 gives (64 * 255 + 64) /
    // 128 = 128. The limit of 255 keeps a channel larger than its alpha from spilling into the
    // neighbouring channel when the parts are shifted together.
    auto ch = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 255) * 255 + a / 2) / a); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

// A place on the surface in pixels and the plain colour expected there. Leave the tolerance out
// for colours that depend on blending or rounding, and give 0 where the pixel must be exact.
struct Probe {
    int x, y;
    std::uint32_t argb;
    int tolerance = 8;
};

// Calls draw once, before returning, and does not keep it, so the callback may safely refer to the
// caller's locals.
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
        // Caching and statistics do not belong to the renderer, so a fresh fixture alone would not
        // reset them. Each test starts with caching on and its counts cleared.
        setRenderCaching(true);
        resetRenderStats();
    }
    void TearDown() override
    {
        // Several tests end with caching switched off; this keeps that from reaching the next
        // test.
        setRenderCaching(true);
        RuntimeTest::TearDown();
    }

    // Reads the surface as the last render left it. A change to the stage shows here only after
    // another render().
    std::uint32_t pixel(int x, int y) { return pixelOf(renderer.surface(), x, y); }
    void render() { renderer.render(stage()); }
    // Also keeps a picture for a look, when VK_RENDER_PNG_DIR names a folder.
    void renderAndKeep(const std::string& name)
    {
        render();
        // Without the variable nothing is written. The case name becomes part of the file name, so
        // it must be usable as one.
        if (const char* dir = std::getenv("VK_RENDER_PNG_DIR")) {
            std::filesystem::create_directories(dir);
            renderer.writePng(std::string(dir) + "/" + name + ".png");
        }
    }
    void expectProbes(const std::vector<Probe>& probes, const std::string& what)
    {
        // EXPECT rather than ASSERT, so one wrong probe does not hide the others; together they
        // show how far a shape is off.
        for (auto& p : probes)
            EXPECT_TRUE(near(pixel(p.x, p.y), p.argb, p.tolerance))
                << what << " at (" << p.x << ", " << p.y << "): got " << describe(pixel(p.x, p.y)) << ", want "
                << describe(p.argb);
    }

    // Lives as long as one test. Within the test its surface and what it remembers of the last
    // frame carry over from render to render, which the tests of caching and of skipped frames
    // depend on.
    StageRenderer renderer;
};

// These carry an alpha byte, as probes need; fills take the colour without one and get their alpha
// separately.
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
                // A rectangle from x = 10 that is 50 wide covers pixels 10 to 59, so 59 must be
                // pure red and 60 untouched. The probes at both edges catch a shift of a single
                // pixel.
                g.beginFill(0xFF0000);
                g.drawRect(10, 10, 50, 40);
                g.endFill();
            },
            { { 30, 30, kRed }, { 10, 10, kRed, 0 }, { 59, 49, kRed, 0 }, { 60, 30, kWhite, 0 },
                { 30, 50, kWhite, 0 } } },
        { "half-transparent fill",
            [](Graphics& g) {
                // Half blue over the white background leaves half of the red and green: 255 * 0.5
                // is about 0x80, and blue stays 0xFF.
                g.beginFill(0x0000FF, 0.5);
                g.drawRect(0, 0, 100, 100);
            },
            { { 50, 50, 0xFF8080FF, 2 } } },
        { "linear gradient across a gradient box",
            [](Graphics& g) {
                // The box starts at x = 100 and is 200 wide, so x = 200 is the middle of the ramp,
                // where red and blue are both about 0x80.
                g.beginGradientFill(GradientType::Linear, { 0xFF0000, 0x0000FF }, { 1, 1 }, { 0, 255 },
                    Graphics::gradientBox(200, 50, 0, 100, 100));
                g.drawRect(100, 100, 200, 50);
            },
            { { 100, 120, kRed, 6 }, { 299, 120, kBlue, 6 }, { 200, 120, 0xFF800080, 6 } } },
        { "linear gradient turned upright",
            [](Graphics& g) {
                // The quarter turn makes the ramp run downwards. The probe at x = 2, far from the
                // middle column, must still show the mix that belongs to y = 100.
                g.beginGradientFill(GradientType::Linear, { 0xFF0000, 0x0000FF }, { 1, 1 }, { 0, 255 },
                    Graphics::gradientBox(100, 200, std::numbers::pi / 2, 0, 0));
                g.drawRect(0, 0, 100, 200);
            },
            { { 50, 1, kRed, 8 }, { 50, 198, kBlue, 8 }, { 2, 100, 0xFF800080, 8 } } },
        { "gradient ratios and alphas",
            [](Graphics& g) {
                // Up to ratio 128 the first stop holds, so x = 60 is solid green. At x = 192 the
                // alpha has fallen by (192 - 128) / 127, about half, and white shows through as
                // 0x80 in red and blue.
                g.beginGradientFill(GradientType::Linear, { 0x00FF00, 0x00FF00 }, { 1, 0 }, { 128, 255 },
                    Graphics::gradientBox(256, 20, 0, 0, 0));
                g.drawRect(0, 0, 256, 20);
            },
            { { 60, 10, kGreen, 4 }, { 254, 10, kWhite, 6 }, { 192, 10, 0xFF80FF80, 10 } } },
        { "radial gradient from the centre",
            [](Graphics& g) {
                // The box gives a centre of (400, 400) and a radius of 100. A probe 50 pixels out
                // gets the even mix, and the corner at (302, 302), about 138 pixels out, keeps the
                // last colour.
                g.beginGradientFill(GradientType::Radial, { 0xFFFFFF, 0x0000FF }, { 1, 1 }, { 0, 255 },
                    Graphics::gradientBox(200, 200, 0, 300, 300));
                g.drawRect(300, 300, 200, 200);
            },
            { { 400, 400, kWhite, 4 }, { 301, 400, kBlue, 6 }, { 450, 400, 0xFF8080FF, 10 }, { 302, 302, kBlue, 4 } } },
        { "radial gradient squeezed by its box",
            [](Graphics& g) {
                // The box is 400 by 100, so the radii are 200 and 50. Going 100 pixels sideways or
                // 25 down is halfway in both cases and must give the same dark red.
                g.beginGradientFill(GradientType::Radial, { 0xFF0000, 0x000000 }, { 1, 1 }, { 0, 255 },
                    Graphics::gradientBox(400, 100, 0, 0, 0));
                g.drawRect(0, 0, 400, 100);
            },
            { { 200, 50, kRed, 4 }, { 300, 50, 0xFF800000, 8 }, { 200, 75, 0xFF800000, 8 } } },
        { "thick line with round caps",
            [](Graphics& g) {
                // A width of 10 puts 5 pixels on each side of y = 200, so 204 is black and 206 is
                // white. The round cap reaches back from x = 100 to 95, which covers the probe at
                // 97.
                g.lineStyle(10, 0x000000);
                g.moveTo(100, 200);
                g.lineTo(300, 200);
            },
            { { 200, 200, kBlack, 0 }, { 200, 204, kBlack, 0 }, { 200, 206, kWhite, 0 }, { 97, 200, kBlack, 0 } } },
        { "thick line without caps",
            [](Graphics& g) {
                // With no cap the line stops at x = 100, so the probe at 97, black in the case
                // before, stays white.
                g.lineStyle(10, 0x000000, 1, true, CapsStyle::None);
                g.moveTo(100, 200);
                g.lineTo(300, 200);
            },
            { { 200, 200, kBlack, 0 }, { 97, 200, kWhite, 0 } } },
        { "hairline keeps one pixel",
            [](Graphics& g) {
                // Thickness 0 still paints a line one pixel wide. Placing it at y = 10.5, the
                // middle of row 10, makes it cover that row exactly, so the colour is pure.
                g.lineStyle(0, 0xFF0000);
                g.moveTo(10, 10.5);
                g.lineTo(200, 10.5);
            },
            { { 100, 10, kRed, 0 }, { 100, 12, kWhite, 0 } } },
        { "outlined and filled rectangle",
            [](Graphics& g) {
                // The outline lies half inside and half outside the edge and on top of the fill.
                // On the left it covers x from 48 to 52, so 50 and 51 are blue; at the bottom it
                // ends at 152, so 153 is white.
                g.lineStyle(4, 0x0000FF);
                g.beginFill(0xFF0000);
                g.drawRect(50, 50, 100, 100);
                g.endFill();
            },
            { { 100, 100, kRed, 0 }, { 50, 100, kBlue, 0 }, { 51, 100, kBlue, 0 }, { 100, 148, kBlue, 0 },
                { 100, 153, kWhite, 0 } } },
        { "quadratic curve fills the bulge",
            [](Graphics& g) {
                // At x = 100 + 200t the curve's height is 300 - 400t(1 - t). At x = 120 that is
                // 264, so a probe at 280 is inside; at x = 110 it is 281, so a probe at 250 is
                // outside.
                g.beginFill(0x00FF00);
                g.moveTo(100, 300);
                g.curveTo(200, 100, 300, 300);
                g.lineTo(100, 300);
            },
            // The curve's top is at y = 200, halfway to the control point.
            { { 200, 205, kGreen, 0 }, { 200, 195, kWhite, 0 }, { 120, 280, kGreen, 0 }, { 110, 250, kWhite, 0 } } },
        { "rounded rectangle corners",
            [](Graphics& g) {
                // The 60 is the full width of the corner's ellipse, so its radius is 30 around
                // (130, 130). The probe at (110, 110) is about 28 pixels from there and is filled;
                // the one at (101, 101) is about 40 away and is not.
                g.beginFill(0x0000FF);
                g.drawRoundRect(100, 100, 200, 100, 60);
            },
            { { 101, 101, kWhite, 0 }, { 110, 110, kBlue, 40 }, { 200, 101, kBlue, 0 }, { 101, 150, kBlue, 0 },
                { 298, 198, kWhite, 0 } } },
        { "circle",
            [](Graphics& g) {
                // The diagonal probes tell a circle from a square: (434, 334) is about 49 pixels
                // from the centre and inside the radius of 50, (440, 340) is about 57 away and
                // outside.
                g.beginFill(0xFF0000);
                g.drawCircle(400, 300, 50);
            },
            { { 400, 300, kRed, 0 }, { 400, 252, kRed, 0 }, { 400, 247, kWhite, 0 }, { 440, 340, kWhite, 0 },
                { 434, 334, kRed, 0 } } },
        { "ellipse",
            [](Graphics& g) {
                // The arguments are the corner and size of the surrounding box, not a centre and
                // radii, so the middle is at (200, 130).
                g.beginFill(0x0000FF);
                g.drawEllipse(100, 100, 200, 60);
            },
            { { 200, 130, kBlue, 0 }, { 102, 130, kBlue, 0 }, { 200, 98, kWhite, 0 }, { 110, 105, kWhite, 0 } } },
        { "overlapping drawing in one fill leaves a hole",
            [](Graphics& g) {
                // Both rectangles belong to one fill, and an area enclosed twice counts as
                // outside. Starting a second fill before the inner rectangle would paint it
                // instead.
                g.beginFill(0x000000);
                g.drawRect(0, 0, 100, 100);
                g.drawRect(25, 25, 50, 50);
            },
            { { 10, 10, kBlack, 0 }, { 50, 50, kWhite, 0 } } },
    };
    for (auto& c : cases) {
        // The renderer and its surface are reused from case to case, so anything left over from
        // the case before would show where a probe expects white.
        stage().removeChildren();
        stage().addChild(shape(c.draw));
        renderAndKeep(std::string("drawing-") + c.name);
        expectProbes(c.probes, c.name);
    }
}

namespace {

// The coordinates go into the drawing, while the object itself stays at (0, 0). A later
// setPosition adds to them, so rect(100, ...) after setX(120) appears at x = 220, and rotation
// turns around the object's origin, not the rectangle's middle.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1)
{
    return shape([=](Graphics& g) {
        g.beginFill(rgb, alpha);
        g.drawRect(x, y, w, h);
        g.endFill();
    });
}

std::shared_ptr<Shape> circle(double x, double y, double r, std::uint32_t rgb)
{
    return shape([=](Graphics& g) {
        g.beginFill(rgb);
        g.drawCircle(x, y, r);
    });
}

} // namespace

struct MaskCase {
    const char* name;
    // Builds the mask for a red square covering (0, 0)-(400, 400) and puts it where it belongs.
    std::function<std::shared_ptr<DisplayObject>(Stage&, Sprite& content)> makeMask;
    std::vector<Probe> probes;
};

TEST_F(Rendering, MasksLetThroughOnlyWhatTheyCover)
{
    // The masks in this table are green while the probes expect only red or white, so a mask that
    // is itself painted makes a case fail.
    const std::vector<MaskCase> cases = {
        { "rectangle on the tree", [](Stage& s, Sprite&) { return s.addChild(rect(100, 100, 100, 100, 0x00FF00)); },
            { { 150, 150, kRed, 0 }, { 100, 100, kRed, 0 }, { 99, 150, kWhite, 0 }, { 200, 150, kWhite, 0 } } },
        { "rectangle off the tree, placed by its own position",
            [](Stage&, Sprite&) {
                // This mask has no parent to place it, so its own position alone moves it to (250,
                // 50)-(350, 150).
                auto m = rect(0, 0, 100, 100, 0x00FF00);
                m->setPosition(250, 50);
                return m;
            },
            { { 300, 100, kRed, 0 }, { 240, 100, kWhite, 0 }, { 300, 160, kWhite, 0 } } },
        { "circle off the tree", [](Stage&, Sprite&) { return circle(200, 200, 50, 0x00FF00); },
            { { 200, 200, kRed, 0 }, { 200, 153, kRed, 0 }, { 160, 160, kWhite, 0 }, { 200, 260, kWhite, 0 } } },
        { "rotated rectangle",
            [](Stage& s, Sprite&) {
                // Drawn around its own origin, so that the rotation turns it about its middle.
                // After the turn a point is inside when its horizontal and vertical distances from
                // (200, 200) add up to less than 70.7: about 59 for (170, 170), about 79 for (160,
                // 160).
                auto m = rect(-50, -50, 100, 100, 0x00FF00);
                m->setPosition(200, 200);
                m->setRotation(45);
                return s.addChild(m);
            },
            // A diamond reaching 70.7 pixels from its centre along the axes.
            { { 200, 200, kRed, 0 }, { 265, 200, kRed, 0 }, { 275, 200, kWhite, 0 }, { 170, 170, kRed, 0 },
                { 160, 160, kWhite, 0 }, { 250, 250, kWhite, 0 } } },
        { "sprite of two shapes",
            [](Stage& s, Sprite&) {
                // The mask is the union of its children. The probe at (300, 250) is 50 pixels from
                // the circle's centre, outside its radius of 40.
                auto m = std::make_shared<Sprite>();
                m->addChild(rect(0, 0, 50, 50, 0x00FF00));
                m->addChild(circle(300, 300, 40, 0x00FF00));
                return s.addChild(m);
            },
            { { 25, 25, kRed, 0 }, { 300, 300, kRed, 0 }, { 150, 150, kWhite, 0 }, { 300, 250, kWhite, 0 } } },
        { "mask inside a moved container masks a moved object",
            [](Stage& s, Sprite& content) {
                // Content and mask sit under different parents, so each must be placed by its own
                // chain. If the mask followed the content's shift of -100, it would cover x from 0
                // to 100 and the probe at (150, 150) would be white.
                content.setPosition(-100, 0);
                auto holder = s.addChild(std::make_shared<Sprite>());
                holder->setPosition(100, 100);
                return holder->addChild(rect(0, 0, 100, 100, 0x00FF00));
            },
            // The content's square now spans x -100..300; the mask stands at (100, 100)-(200, 200).
            { { 150, 150, kRed, 0 }, { 250, 150, kWhite, 0 }, { 150, 250, kWhite, 0 } } },
    };
    for (auto& c : cases) {
        stage().removeChildren();
        auto content = stage().addChild(std::make_shared<Sprite>());
        content->addChild(rect(0, 0, 400, 400, 0xFF0000));
        // The content is on the stage with its square before the mask is made, so a case can move
        // it, and a mask added to the stage lands above it.
        content->setMask(c.makeMask(stage(), *content));
        renderAndKeep(std::string("mask-") + c.name);
        expectProbes(c.probes, c.name);
    }
}

TEST_F(Rendering, APictureFollowsItsMaskAndItsContent)
{
    auto content = stage().addChild(std::make_shared<Sprite>());
    auto square = content->addChild(rect(0, 0, 400, 400, 0xFF0000));
    // The mask is never added to the stage. Changes to it below reach the picture only if the
    // renderer watches masks as well as the tree.
    auto mask = circle(0, 0, 50, 0);
    mask->setPosition(100, 100);
    content->setMask(mask);
    render();
    expectProbes({ { 100, 100, kRed, 0 }, { 300, 300, kWhite, 0 } }, "first");

    mask->setPosition(300, 300);
    render();
    expectProbes({ { 100, 100, kWhite, 0 }, { 300, 300, kRed, 0 } }, "mask moved");

    // With radius 150 around (300, 300) the circle's top is at y = 150, so 180 is now inside and
    // 140 is not. The mask's position is unchanged, so this tests its drawing alone.
    mask->graphics().clear();
    mask->graphics().beginFill(0);
    mask->graphics().drawCircle(0, 0, 150);
    render();
    expectProbes({ { 300, 180, kRed, 0 }, { 300, 140, kWhite, 0 } }, "mask redrawn");

    square->graphics().clear();
    square->graphics().beginFill(0x0000FF);
    square->graphics().drawRect(0, 0, 400, 400);
    render();
    expectProbes({ { 300, 300, kBlue, 0 } }, "content redrawn");

    // Moving the masked object alone changes what the mask lets through.
    content->setPosition(-150, 0);
    render();
    // The square now spans x from -150 to 250, so (300, 300) is past its edge even though the mask
    // still covers it. At (200, 300) both overlap, since that point is 100 pixels from the mask's
    // centre.
    expectProbes({ { 300, 300, kWhite, 0 }, { 200, 300, kBlue, 0 } }, "content moved");
}

struct FilterCase {
    const char* name;
    FilterList filters;
    std::vector<Probe> probes;
};

// Exact probes rest on simple geometry. A blur of 6 reaches 3 pixels out, and strength 100 makes
// that band solid: 198 is blue, 195 white. A shadow at distance 10 and 45 degrees moves by about 7
// pixels each way, so it covers 207 to 307. At 180 degrees it moves 10 to the left. An inner
// shadow darkens the strip that the shifted square leaves uncovered, up to about 207 on the left
// and top.
TEST_F(Rendering, FiltersDrawAroundAndInsideTheObject)
{
    // A red square from (200, 200) to (300, 300) on white.
    const std::vector<FilterCase> cases = {
        { "outer glow", { GlowFilter { 0x0000FF, 1, 8, 8, 2, 1 } },
            { { 250, 250, kRed, 0 }, { 199, 250, 0xFF1C1CFF, 8 }, { 197, 250, 0xFF8D8DFF, 8 },
                { 180, 250, kWhite, 0 } } },
        { "solid glow outline", { GlowFilter { 0x0000FF, 1, 6, 6, 100, 1 } },
            { { 198, 250, kBlue, 0 }, { 250, 250, kRed, 0 }, { 195, 250, kWhite, 0 } } },
        { "inner glow", { GlowFilter { 0x0000FF, 1, 8, 8, 2, 1, true } },
            { { 250, 250, kRed, 0 }, { 200, 250, 0xFF0000FF, 100 }, { 198, 250, kWhite, 0 } } },
        { "knocked-out glow", { GlowFilter { 0x0000FF, 1, 8, 8, 100, 1, false, true } },
            { { 250, 250, kWhite, 0 }, { 198, 250, kBlue, 0 } } },
        { "drop shadow", { DropShadowFilter { 10, 45, 0x000000, 1, 0, 0 } },
            { { 250, 250, kRed, 0 }, { 303, 303, kBlack, 0 }, { 210, 303, kBlack, 0 }, { 203, 305, kWhite, 0 } } },
        { "blurred drop shadow", { DropShadowFilter { 10, 45, 0x000000, 1, 8, 8 } },
            { { 250, 250, kRed, 0 }, { 280, 305, 0xFF555555, 8 }, { 250, 320, kWhite, 0 } } },
        { "shadow at 180 degrees", { DropShadowFilter { 10, 180, 0x000000, 1, 0, 0 } },
            { { 195, 250, kBlack, 0 }, { 305, 250, kWhite, 0 } } },
        { "drop shadow without its object",
            { DropShadowFilter { 10, 45, 0x000000, 1, 0, 0, 1, 1, false, false, true } },
            { { 250, 250, kBlack, 0 }, { 203, 203, kWhite, 0 }, { 303, 303, kBlack, 0 } } },
        { "knocked-out drop shadow", { DropShadowFilter { 10, 45, 0x000000, 1, 0, 0, 1, 1, false, true } },
            { { 250, 250, kWhite, 0 }, { 303, 303, kBlack, 0 } } },
        { "inner shadow", { DropShadowFilter { 10, 45, 0x000000, 1, 0, 0, 1, 1, true } },
            { { 203, 203, kBlack, 0 }, { 203, 260, kBlack, 0 }, { 250, 250, kRed, 0 }, { 295, 295, kRed, 0 },
                { 303, 303, kWhite, 0 } } },
        { "blur", { BlurFilter { 8, 8, 1 } },
            { { 250, 250, kRed, 0 }, { 200, 250, 0xFFFF8080, 30 }, { 190, 250, kWhite, 0 } } },
        { "glow then shadow",
            { GlowFilter { 0x0000FF, 1, 6, 6, 100, 1 }, DropShadowFilter { 10, 90, 0x000000, 1, 0, 0 } },
            // The shadow is cast by the square and its outline together.
            { { 198, 250, kBlue, 0 }, { 250, 305, kBlack, 0 }, { 250, 250, kRed, 0 } } },
    };
    for (auto& c : cases) {
        stage().removeChildren();
        auto s = stage().addChild(rect(200, 200, 100, 100, 0xFF0000));
        s->setFilters(c.filters);
        renderAndKeep(std::string("filter-") + c.name);
        expectProbes(c.probes, c.name);
    }
}

TEST_F(Rendering, MoreBlurPassesSpreadFurther)
{
    auto s = stage().addChild(rect(200, 200, 100, 100, 0xFF0000));
    s->setFilters({ GlowFilter { 0x0000FF, 1, 8, 8, 1, 1 } });
    render();
    // One pass of width 8 reaches 4 pixels from the edge at x = 200, so 193 stays white. Three
    // passes can reach 12, which is why the same pixel must take on colour below.
    EXPECT_TRUE(near(pixel(193, 250), kWhite, 0));
    s->setFilters({ GlowFilter { 0x0000FF, 1, 8, 8, 1, 3 } });
    render();
    EXPECT_FALSE(near(pixel(193, 250), kWhite, 4)) << describe(pixel(193, 250));
    // Low quality makes do with a single pass.
    stage().setQuality(StageQuality::Low);
    render();
    EXPECT_TRUE(near(pixel(193, 250), kWhite, 0));
}

struct ColorCase {
    const char* name;
    ColorTransform ct;
    std::vector<Probe> probes;
};

TEST_F(Rendering, ColourTransformsChangeDrawnPixelsOnly)
{
    // The first four numbers multiply red, green, blue and alpha, the last four are then added,
    // and results stop at 255. "Brightened" turns blue (0, 0, 255) into (0, 128, 255), since 255 +
    // 128 is cut off. The probe at (250, 50) lies outside both squares: an offset must not colour
    // what was never painted.
    const std::vector<ColorCase> cases = {
        { "red halved", { 0.5, 1, 1, 1 }, { { 50, 50, 0xFF800000, 1 }, { 150, 50, kBlue, 0 } } },
        { "offsets paint blue", { 0, 0, 0, 1, 0, 0, 255, 0 },
            { { 50, 50, kBlue, 0 }, { 150, 50, kBlue, 0 }, { 250, 50, kWhite, 0 } } },
        { "alpha multiplier", { 1, 1, 1, 0.5 }, { { 50, 50, 0xFFFF8080, 2 } } },
        { "brightened", { 1, 1, 1, 1, 0, 128, 128, 0 }, { { 50, 50, 0xFFFF8080, 1 }, { 150, 50, 0xFF0080FF, 1 } } },
    };
    for (auto& c : cases) {
        stage().removeChildren();
        auto group = stage().addChild(std::make_shared<Sprite>());
        group->addChild(rect(0, 0, 100, 100, 0xFF0000));
        group->addChild(rect(100, 0, 100, 100, 0x0000FF));
        // Set on the group rather than on the squares, so the probes on the two squares also show
        // that it reaches each child.
        group->setColorTransform(c.ct);
        renderAndKeep(std::string("color-") + c.name);
        expectProbes(c.probes, c.name);
    }
    // Transforms of nested objects add up.
    stage().removeChildren();
    auto outer = stage().addChild(std::make_shared<Sprite>());
    auto inner = outer->addChild(rect(0, 0, 100, 100, 0xFFFFFF));
    // Multipliers combine channel by channel: green is 0.5 * 1 and blue 0.5 * 0, so white becomes
    // 0xFF8000.
    inner->setColorTransform({ 1, 0.5, 0.5, 1 });
    outer->setColorTransform({ 1, 1, 0, 1 });
    render();
    expectProbes({ { 50, 50, 0xFFFF8000, 1 } }, "nested");
}

TEST_F(Rendering, AlphaAppliesToTheObjectAsAWhole)
{
    // Two overlapping opaque squares in a half-transparent group: the overlap shows the top
    // square only, as if the group were one picture.
    auto group = stage().addChild(std::make_shared<Sprite>());
    group->addChild(rect(0, 0, 100, 100, 0xFF0000));
    group->addChild(rect(50, 0, 100, 100, 0x0000FF));
    group->setAlpha(0.5);
    // A single object's alpha passes down without a group.
    auto single = stage().addChild(std::make_shared<Sprite>());
    single->addChild(rect(0, 200, 100, 100, 0xFF0000));
    single->setAlpha(0.5);
    // Nested alphas multiply.
    auto nested = stage().addChild(std::make_shared<Sprite>());
    auto child = nested->addChild(rect(200, 200, 100, 100, 0x000000));
    nested->setAlpha(0.5);
    child->setAlpha(0.5);
    auto hidden = stage().addChild(rect(400, 0, 100, 100, 0x000000));
    hidden->setVisible(false);
    auto clear = stage().addChild(rect(400, 200, 100, 100, 0x000000));
    clear->setAlpha(0);
    renderAndKeep("alpha");
    // At x = 75 blue over red, faded as one picture, gives 0x8080FF. Fading each square by itself
    // would let the red show through and give about 0x8040C0. The nested black square ends at 0.5
    // * 0.5 = 0.25, which leaves 255 * 0.75, or 0xBF, of the white.
    expectProbes(
        { { 25, 50, 0xFFFF8080, 2 }, { 75, 50, 0xFF8080FF, 2 }, { 125, 50, 0xFF8080FF, 2 }, { 50, 250, 0xFFFF8080, 2 },
            { 250, 250, 0xFFBFBFBF, 2 }, { 450, 50, kWhite, 0 }, { 450, 250, kWhite, 0 } },
        "alpha");
}

// The two fill colours have no alpha byte, while expected has one; the test adds 0xFF000000 before
// probing the untouched lower square.
struct BlendCase {
    const char* name;
    BlendMode mode;
    std::uint32_t below;
    std::uint32_t above;
    std::uint32_t expected;
};

TEST_F(Rendering, BlendModesMixWithWhatIsBelow)
{
    // The colours make the sums easy to check: multiply keeps the channels both have, so cyan and
    // yellow leave green, while add and screen keep what either has.
    const std::vector<BlendCase> cases = {
        { "multiply", BlendMode::Multiply, 0x00FFFF, 0xFFFF00, kGreen },
        { "screen", BlendMode::Screen, 0x0000FF, 0xFF0000, 0xFFFF00FF },
        { "add", BlendMode::Add, 0x00FF00, 0xFF0000, 0xFFFFFF00 },
        { "normal", BlendMode::Normal, 0x00FF00, 0xFF0000, kRed },
    };
    for (auto& c : cases) {
        stage().removeChildren();
        stage().addChild(rect(0, 0, 200, 200, c.below));
        auto top = stage().addChild(rect(50, 50, 100, 100, c.above));
        top->setBlendMode(c.mode);
        // The same mode on a container applies to its picture as a whole.
        stage().addChild(rect(300, 0, 200, 200, c.below));
        auto group = stage().addChild(std::make_shared<Sprite>());
        group->addChild(rect(350, 50, 100, 100, c.above));
        // Overlaps the first square in its upper left quarter. Probes at (375, 75) and (400, 100),
        // inside and outside the overlap, must agree.
        group->addChild(rect(350, 50, 50, 50, c.above));
        group->setBlendMode(c.mode);
        render();
        expectProbes({ { 100, 100, c.expected, 1 }, { 20, 20, 0xFF000000 | c.below, 0 }, { 400, 100, c.expected, 1 },
                         { 375, 75, c.expected, 1 } },
            c.name);
    }
}

TEST_F(Rendering, EraseCutsHolesInItsLayer)
{
    stage().addChild(rect(0, 0, 300, 300, 0x00FF00));
    auto layer = stage().addChild(std::make_shared<Sprite>());
    layer->setBlendMode(BlendMode::Layer);
    layer->addChild(rect(0, 0, 200, 200, 0xFF0000));
    auto hole = layer->addChild(circle(100, 100, 50, 0x000000));
    // The eraser removes pixels of its layer and nothing beneath it, so the hole shows the green
    // square and not the white background. Its own black is never painted.
    hole->setBlendMode(BlendMode::Erase);
    // Without a layer to act on, an eraser draws nothing.
    auto stray = stage().addChild(rect(250, 250, 40, 40, 0x000000));
    stray->setBlendMode(BlendMode::Erase);
    renderAndKeep("erase");
    expectProbes({ { 100, 100, kGreen, 0 }, { 20, 20, kRed, 0 }, { 260, 260, kGreen, 0 } }, "erase");
}

TEST_F(Rendering, LowQualityDrawsWithoutSmoothEdges)
{
    // The fractional radius keeps the outline from falling neatly on pixel borders, so a smoothing
    // quality has partly covered pixels to show.
    stage().addChild(circle(200, 200, 50.3, 0xFF0000));
    // Counts the pixels that are neither pure red nor pure white in a window that holds the whole
    // circle, which spans about 149.7 to 250.3. A count of 0 means each pixel was either painted
    // fully or left alone.
    auto countMixed = [&] {
        int mixed = 0;
        for (int y = 140; y < 260; ++y)
            for (int x = 140; x < 260; ++x) {
                std::uint32_t p = pixel(x, y);
                mixed += p != kRed && p != kWhite;
            }
        return mixed;
    };
    stage().setQuality(StageQuality::Low);
    render();
    EXPECT_EQ(countMixed(), 0);
    for (StageQuality q : { StageQuality::Medium, StageQuality::High, StageQuality::Best }) {
        stage().setQuality(q);
        render();
        // The outline is about 316 pixels long (2 * pi * 50.3), so 100 mixed pixels is a loose
        // lower limit that does not depend on how finely a quality samples.
        EXPECT_GT(countMixed(), 100) << int(q);
    }
}

namespace {

// A scene that uses most of what the renderer does: gradients, strokes, curves, filters, masks on
// and off the tree, colour transforms, group alpha, blend modes and bitmaps.
struct Scene {
    // What move() shifts. The sky and the clipped sprite with its mask are left out on purpose of
    // staying still beside the moving objects; maskShape is included though it is not on the
    // stage, so that it travels with the object it masks.
    std::vector<std::shared_ptr<DisplayObject>> movers;
    std::shared_ptr<BitmapData> pixels;

    explicit Scene(Stage& stage)
    {
        auto sky = stage.addChild(shape([](Graphics& g) {
            g.beginGradientFill(GradientType::Linear, { 0x3080FF, 0xFFFFFF }, { 1, 1 }, { 0, 255 },
                Graphics::gradientBox(1024, 768, std::numbers::pi / 2, 0, 0));
            g.drawRect(0, 0, 1024, 768);
        }));
        (void)sky;
        for (int i = 0; i < 12; ++i) {
            // The index picks the variant: i % 3 chooses the outline and a line width from 2 to 4,
            // i % 4 == 1 turns the shape and i % 5 == 2 enlarges it. Because 4 and 5 differ from
            // 3, the turned and enlarged shapes are not all of one kind.
            auto s = stage.addChild(shape([i](Graphics& g) {
                g.lineStyle(2 + i % 3, 0x202020);
                g.beginGradientFill(GradientType::Radial, { 0xFFFF00, 0xFF4000 }, { 1, 1 }, { 0, 255 },
                    Graphics::gradientBox(60, 60, 0, -30, -30));
                if (i % 3 == 0)
                    g.drawCircle(0, 0, 30);
                else if (i % 3 == 1)
                    g.drawRoundRect(-30, -20, 60, 40, 16);
                else {
                    g.moveTo(-30, 20);
                    g.curveTo(0, -40, 30, 20);
                    g.lineTo(-30, 20);
                }
            }));
            s->setPosition(60 + 80 * i, 80 + 40 * (i % 4));
            if (i % 4 == 1)
                s->setRotation(20 * i);
            if (i % 5 == 2)
                s->setScale(1.5);
            // The first entry is the plain circle, neither turned nor enlarged.
            // MovingAnObjectReusesItsPicture scales movers[0], so putting something else first
            // changes what that test measures.
            movers.push_back(s);
        }
        auto glowing = stage.addChild(std::make_shared<Sprite>());
        glowing->graphics().beginFill(0x40C040);
        glowing->graphics().drawRoundRect(0, 0, 200, 120, 40);
        glowing->addChild(circle(100, 60, 30, 0xFFFFFF));
        glowing->setPosition(100, 350);
        glowing->setFilters({ GlowFilter { 0xFFFFFF, 1, 8, 8, 3, 2 }, DropShadowFilter { 6, 45, 0, 0.6, 6, 6 } });
        movers.push_back(glowing);

        auto masked = stage.addChild(std::make_shared<Sprite>());
        masked->addChild(rect(0, 0, 300, 200, 0xC03030));
        masked->addChild(circle(150, 100, 60, 0x3030C0));
        masked->setPosition(400, 350);
        // Drawn directly in stage coordinates and kept off the tree, unlike the rectangular mask
        // further down, so the scene covers both ways of placing a mask.
        auto maskShape = circle(520, 440, 90, 0);
        masked->setMask(maskShape);
        movers.push_back(masked);
        movers.push_back(maskShape);

        auto clipped = stage.addChild(std::make_shared<Sprite>());
        clipped->addChild(rect(0, 0, 300, 100, 0x8040C0));
        clipped->setPosition(700, 350);
        auto clip = stage.addChild(rect(720, 360, 120, 60, 0));
        clipped->setMask(clip);

        auto tinted = stage.addChild(std::make_shared<Sprite>());
        tinted->addChild(rect(0, 0, 120, 80, 0xFFFFFF));
        tinted->addChild(rect(60, 40, 120, 80, 0x00FF00));
        tinted->setColorTransform({ 1, 0.5, 0.5, 1, 40, 0, 0, 0 });
        // The children overlap, so fading them needs them combined into one picture first, on top
        // of the colour transform set just above.
        tinted->setAlpha(0.7);
        tinted->setPosition(80, 560);
        movers.push_back(tinted);

        // A half-transparent border around an opaque middle, shown smoothed and at 1.5 times its
        // size, brings alpha, scaling and interpolation together in one object.
        pixels = std::make_shared<BitmapData>(64, 64, true, 0x80FF00FF);
        pixels->fillRect({ 16, 16, 32, 32 }, 0xFF00FFFF);
        auto bmp = stage.addChild(std::make_shared<Bitmap>(pixels, true));
        bmp->setPosition(400, 600);
        bmp->setScale(1.5);
        movers.push_back(bmp);

        auto multiply = stage.addChild(rect(600, 560, 150, 120, 0xFFFF00));
        multiply->setBlendMode(BlendMode::Multiply);
        movers.push_back(multiply);
    }

    // Takes whole numbers, so each object keeps its fraction of a pixel and a cached picture can
    // be copied without drawing it again.
    void move(int dx, int dy)
    {
        for (auto& m : movers)
            m->setPosition(m->x() + dx, m->y() + dy);
    }
};

} // namespace

TEST_F(Rendering, CachedPicturesMatchDrawingAfresh)
{
    Scene scene(stage());
    // Draws the current scene three times: once to fill the caches, once from them, and once with
    // caching off as the reference. It leaves caching off, so whoever draws next must turn it on
    // again if caches matter.
    auto compare = [&](const char* when) {
        setRenderCaching(true);
        // Without this an unchanged stage is not drawn again, and the comparison would look at an
        // old surface.
        renderer.invalidate();
        render();
        // A second frame is drawn from the caches the first one filled.
        renderer.invalidate();
        render();
        // The next render reuses the renderer's surface, so the cached result has to be copied
        // first. The copy belongs to this test and is destroyed below.
        cairo_surface_t* cached = copyOf(renderer.surface());
        setRenderCaching(false);
        renderer.invalidate();
        render();
        // Two steps per channel allow for rounding when stored pictures are blended instead of
        // drawn in place.
        EXPECT_LE(largestDifference(cached, renderer.surface()), 2) << when;
        cairo_surface_destroy(cached);
    };
    for (StageQuality q : { StageQuality::Low, StageQuality::Medium, StageQuality::High, StageQuality::Best }) {
        stage().setQuality(q);
        compare("as built");
    }
    // The last compare() left caching off.
    setRenderCaching(true);
    renderAndKeep("scene");
    scene.move(37, -21);
    compare("moved by whole pixels");
    scene.move(-300, 200);
    compare("moved far");
}

TEST_F(Rendering, MovingAnObjectReusesItsPicture)
{
    Scene scene(stage());
    render();
    // The first frame fills the caches. Clearing the counts here means that the checks below see
    // the work of the move alone.
    resetRenderStats();
    scene.move(5, 3);
    render();
    RenderStats moved = renderStats();
    EXPECT_EQ(moved.contentRasterised, 0u);
    EXPECT_EQ(moved.picturesRendered, 0u);
    EXPECT_GT(moved.contentBlits, 10u);
    EXPECT_GT(moved.pictureBlits, 2u);

    // A new scale asks for a new rasterisation of what was scaled.
    resetRenderStats();
    // Just this one circle changes size, so exactly one new rasterisation is allowed; more would
    // mean that unrelated caches were thrown away.
    scene.movers[0]->setScale(2);
    render();
    EXPECT_EQ(renderStats().contentRasterised, 1u);
}

TEST_F(Rendering, ACachedPictureRefreshesAfterAChange)
{
    auto s = stage().addChild(rect(100, 100, 100, 100, 0xFF0000));
    auto group = stage().addChild(std::make_shared<Sprite>());
    auto inner = group->addChild(rect(300, 100, 100, 100, 0x0000FF));
    group->setFilters({ GlowFilter { 0x000000, 1, 4, 4, 1, 1 } });
    auto data = std::make_shared<BitmapData>(50, 50, false, 0xFF00FF00);
    auto bmp = group->addChild(std::make_shared<Bitmap>(data));
    bmp->setPosition(500, 100);
    render();
    expectProbes({ { 150, 150, kRed, 0 }, { 350, 150, kBlue, 0 }, { 525, 125, kGreen, 0 } }, "first");

    // Three different kinds of change before one render: a shape redrawn, a property of a child
    // inside a filtered group, and the pixels behind a bitmap in that group. The last two must
    // also refresh the group's stored picture, not just the child.
    s->graphics().clear();
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawRect(100, 100, 100, 100);
    inner->setColorTransform({ 0, 0, 0, 1, 255, 0, 0, 0 });
    data->fillRect({ 0, 0, 50, 50 }, 0xFFFF0000);
    render();
    expectProbes({ { 150, 150, kGreen, 0 }, { 350, 150, kRed, 0 }, { 525, 125, kRed, 0 } }, "changed");

    // A filter's own change shows too.
    group->setFilters({ GlowFilter { 0x0000FF, 1, 8, 8, 100, 1 } });
    render();
    // A glow 8 wide reaches 4 pixels out from the blue square's old edge at x = 300, and strength
    // 100 makes it solid, so 297 shows the new glow's colour.
    expectProbes({ { 297, 150, kBlue, 0 } }, "filter changed");
}

TEST_F(Rendering, AnUnchangedStageIsNotDrawnAgain)
{
    auto data = std::make_shared<BitmapData>(20, 20, false, 0xFF0000FF);
    stage().addChild(std::make_shared<Bitmap>(data));
    auto s = stage().addChild(rect(100, 100, 50, 50, 0xFF0000));
    // render() returns whether it drew anything. Each change is followed by a true; the repeated
    // calls check that the change is noticed once and not on later frames.
    EXPECT_TRUE(renderer.render(stage()));
    EXPECT_FALSE(renderer.render(stage()));
    s->setX(120);
    EXPECT_TRUE(renderer.render(stage()));
    EXPECT_FALSE(renderer.render(stage()));
    // Pixels of a bitmap are no part of the tree, but they are watched.
    data->setPixel32(5, 5, 0xFFFFFFFF);
    EXPECT_TRUE(renderer.render(stage()));
    EXPECT_EQ(pixel(5, 5), kWhite);
    // The background belongs to the renderer and not to the stage, so here too a redraw must
    // happen without any change in the tree.
    renderer.setBackground(0x000000);
    EXPECT_TRUE(renderer.render(stage()));
    EXPECT_EQ(pixel(500, 500), kBlack);
    // A new stage is a new picture, whatever its revision.
    runtime = &Runtime::reset(std::make_unique<ManualClock>());
    EXPECT_TRUE(renderer.render(stage()));
    EXPECT_EQ(pixel(130, 120), kBlack);
}

TEST_F(Rendering, ContentThatChangesEveryFrameIsDrawnStraight)
{
    auto s = stage().addChild(std::make_shared<Shape>());
    for (int frame = 0; frame < 6; ++frame) {
        s->graphics().clear();
        s->graphics().beginFill(0xFF0000);
        s->graphics().drawCircle(200, 200, 20 + frame * 10);
        render();
        // The probe is 5 pixels inside the present radius and 5 pixels outside the one before: at
        // frame 1 the radius is 30, the probe 25 out, the earlier radius 20. A picture left from
        // the last frame would show white.
        EXPECT_TRUE(near(pixel(200, 200 + 15 + frame * 10), kRed, 0)) << frame;
    }
    // The counts cover all six frames. At most two may go through the cache before the renderer
    // stops storing pictures that are out of date a frame later.
    EXPECT_LE(renderStats().contentRasterised, 2u);
    EXPECT_GE(renderStats().directDraws, 4u);
    // Once it has held still for two frames it is cached again.
    resetRenderStats();
    // Forces a frame although nothing changed. This is the first frame in which the content held
    // still, so it must not be cached yet.
    renderer.invalidate();
    render();
    EXPECT_EQ(renderStats().contentRasterised, 0u);
    // Moving the shape is no change to its content, so this is the second still frame and the
    // picture is stored. The move to 20 below then has to copy it, and the rasterised count stays
    // at 1.
    s->setX(10);
    render();
    EXPECT_EQ(renderStats().contentRasterised, 1u);
    s->setX(20);
    render();
    EXPECT_EQ(renderStats().contentRasterised, 1u);
    EXPECT_EQ(renderStats().contentBlits, 1u);
    EXPECT_TRUE(near(pixel(220, 200 + 15 + 50), kRed, 0));
}

TEST_F(Rendering, CachesStayWithinTheirBudget)
{
    // TearDown does not restore the budget, so the test must put it back itself; that is why it
    // uses EXPECT, which does not leave early.
    std::size_t old = renderCacheBudget();
    // 4 MiB. A full 600 x 600 picture at four bytes a pixel takes 1.44 million bytes, so the
    // twelve circles cannot all be stored and the limit really comes into play.
    setRenderCacheBudget(4u << 20);
    std::vector<std::shared_ptr<Shape>> shapes;
    for (int i = 0; i < 12; ++i)
        shapes.push_back(stage().addChild(circle(100 + 70 * i, 380, 300, 0x101010 * (i + 1))));
    render();
    EXPECT_LE(renderStats().cacheBytes, std::size_t(4u << 20));
    // Staying within the budget must not cost correctness: the picture is compared with one drawn
    // without caches.
    cairo_surface_t* cached = copyOf(renderer.surface());
    setRenderCaching(false);
    renderer.invalidate();
    render();
    EXPECT_LE(largestDifference(cached, renderer.surface()), 2);
    cairo_surface_destroy(cached);
    setRenderCacheBudget(old);
}

TEST_F(Rendering, AWideLandscapeScrollsThroughAWindowOfItself)
{
    // 2700 pixels of hills: cached only around the screen, and drawn again as it scrolls on.
    auto land = stage().addChild(shape([](Graphics& g) {
        g.beginGradientFill(GradientType::Linear, { 0x00A000, 0xA0FF40 }, { 1, 1 }, { 0, 255 },
            Graphics::gradientBox(2700, 768, 0, 0, 0));
        g.moveTo(0, 768);
        // The control point's height alternates between 300 and 500 while each curve ends at 500,
        // so hills and flat stretches take turns, and the content differs along its whole width.
        for (int x = 0; x <= 2700; x += 300)
            g.curveTo(x + 150, 300 + (x % 600 == 0 ? 0 : 200), x + 300, 500);
        g.lineTo(2700, 768);
        g.lineTo(0, 768);
    }));
    std::uint64_t rasterised = 0;
    // Scrolls in 77 frames of 22 pixels towards 1676, which is the land's 2700 less the screen's
    // 1024, so nearly the full width passes by.
    for (int x = 0; x >= -1676; x -= 22) {
        land->setX(x);
        render();
        // The counts are not reset inside the loop, so this ends up as the total for the whole
        // scroll: at most six rasterisations in 77 frames.
        rasterised = renderStats().contentRasterised;
    }
    EXPECT_LE(rasterised, 6u);
    // Two screens of 1024 x 768 at four bytes a pixel, about 6.3 million bytes. The whole
    // landscape would need about 8.3 million, so storing it in one piece fails here.
    EXPECT_LE(renderStats().cacheBytes, std::size_t(2 * 1024 * 768 * 4));
    cairo_surface_t* cached = copyOf(renderer.surface());
    setRenderCaching(false);
    renderer.invalidate();
    render();
    EXPECT_LE(largestDifference(cached, renderer.surface()), 2);
    cairo_surface_destroy(cached);
}

TEST_F(Rendering, ScaledBitmapsAreSmoothedOnlyWhenAsked)
{
    auto data = std::make_shared<BitmapData>(2, 1, false, 0xFF000000);
    data->setPixel32(1, 0, 0xFFFFFFFF);
    auto sharp = stage().addChild(std::make_shared<Bitmap>(data));
    // Two pixels become 200 x 100 on the stage, with their centres at x = 50 and x = 150. Without
    // smoothing the colour switches at x = 100; with it the ramp runs between the centres, and
    // outside them the pure colours remain.
    sharp->setScale(100);
    auto smooth = stage().addChild(std::make_shared<Bitmap>(data, true));
    smooth->setScale(100);
    smooth->setY(200);
    render();
    // Halfway between the two pixels' centres the smoothed picture is grey, the other black.
    EXPECT_EQ(pixel(75, 50), kBlack);
    Rgba g = unpack(pixel(100, 250));
    EXPECT_GT(g.r, 80);
    EXPECT_LT(g.r, 180);
    EXPECT_EQ(pixel(10, 250), kBlack);
    EXPECT_EQ(pixel(190, 250), kWhite);
}

// Needs the runtime but no StageRenderer, since these tests draw into bitmaps and never render the
// stage.
class BitmapDrawing : public RuntimeTest { };

TEST_F(BitmapDrawing, DrawsASubtreeOffTheTreeOverWhatIsThere)
{
    auto target = std::make_shared<BitmapData>(200, 200, true, 0xFF0000FF);
    auto source = std::make_shared<Sprite>();
    source->addChild(rect(0, 0, 10, 10, 0xFF0000));
    auto half = source->addChild(rect(10, 0, 10, 10, 0x00FF00));
    half->setAlpha(0.5);
    // The source's own place, scale and alpha are not used: only the matrix is.
    source->setPosition(500, 500);
    source->setScale(3);
    source->setAlpha(0.2);
    // Scaling comes first, so the offset is not doubled. The red square lands on x from 50 to 70
    // and y from 60 to 80, the green one on x from 70 to 90. The green square's own alpha does
    // count, as it lies below the source: half green over blue gives 0x008080.
    target->draw(*source, Matrix::scaling(2, 2).then(Matrix::translation(50, 60)));
    EXPECT_EQ(target->getPixel32(60, 70), kRed);
    EXPECT_EQ(target->getPixel32(49, 70), kBlue);
    EXPECT_TRUE(near(target->getPixel32(80, 70), 0xFF008080, 2)) << describe(target->getPixel32(80, 70));
    EXPECT_EQ(target->getPixel32(100, 70), kBlue);
    EXPECT_EQ(target->getPixel32(60, 81), kBlue);
}

TEST_F(BitmapDrawing, AClipKeepsTheDrawInside)
{
    auto target = std::make_shared<BitmapData>(100, 100, true, 0);
    auto source = rect(0, 0, 100, 100, 0xFF0000);
    Rect clip { 10, 20, 30, 40 };
    // The clip is in the target's pixels and covers x from 10 to 39 and y from 20 to 59. The
    // probes sit on its first and last pixels and just beyond.
    target->draw(*source, {}, false, &clip);
    EXPECT_EQ(target->getPixel32(10, 20), kRed);
    EXPECT_EQ(target->getPixel32(39, 59), kRed);
    EXPECT_EQ(target->getPixel32(40, 30), 0u);
    EXPECT_EQ(target->getPixel32(20, 60), 0u);
    EXPECT_EQ(target->getPixel32(9, 30), 0u);
}

TEST_F(BitmapDrawing, MasksAndFiltersInsideTheSourceApply)
{
    auto target = std::make_shared<BitmapData>(300, 300, false, 0xFFFFFFFF);
    auto board = std::make_shared<Sprite>();
    auto content = board->addChild(std::make_shared<Sprite>());
    content->addChild(rect(0, 0, 200, 200, 0xFF0000));
    auto mask = board->addChild(rect(50, 50, 100, 100, 0));
    mask->setRotation(0);
    content->setMask(mask);
    auto glow = board->addChild(rect(220, 220, 40, 40, 0x0000FF));
    glow->setFilters({ GlowFilter { 0x00FF00, 1, 6, 6, 100, 1 } });
    board->setPosition(1000, 1000);
    // The board's position of 1000 is ignored, and the matrix moves everything by 10. The mask
    // then covers 60 to 160, which leaves (40, 40) white though the red square reaches it, and the
    // blue square starts at 230, with its outline at 228.
    target->draw(*board, Matrix::translation(10, 10));
    EXPECT_EQ(target->getPixel32(100, 100), kRed);
    EXPECT_EQ(target->getPixel32(40, 40), kWhite);
    EXPECT_EQ(target->getPixel32(250, 250), kBlue);
    EXPECT_EQ(target->getPixel32(228, 250), kGreen);

    // Far from the picture's origin too, where a large picture keeps its far corner.
    auto large = std::make_shared<BitmapData>(1600, 1200, false, 0xFFFFFFFF);
    auto far = rect(0, 0, 40, 40, 0x0000FF);
    far->setFilters({ GlowFilter { 0x00FF00, 1, 6, 6, 100, 1 } });
    large->draw(*far, Matrix::translation(1500, 1100));
    EXPECT_EQ(large->getPixel32(1520, 1120), kBlue);
    EXPECT_EQ(large->getPixel32(1498, 1120), kGreen);
}

TEST_F(BitmapDrawing, AnOpaquePictureStaysOpaque)
{
    auto target = std::make_shared<BitmapData>(20, 20, false, 0xFF000000);
    auto source = rect(0, 0, 20, 20, 0xFFFFFF, 0.5);
    target->draw(*source);
    EXPECT_TRUE(near(target->getPixel32(5, 5), 0xFF808080, 1)) << describe(target->getPixel32(5, 5));
    auto glass = std::make_shared<BitmapData>(4, 4, true, 0x80FF0000);
    // Copying replaces pixels instead of blending them. The half-transparent red comes out as full
    // red, not mixed with the grey already there, because an opaque target keeps its alpha at FF.
    // The fill below follows the same rule: alpha 00 still gives solid white.
    target->copyPixels(*glass, glass->rect(), { 0, 0 });
    EXPECT_EQ(target->getPixel32(1, 1), kRed);
    target->fillRect({ 10, 10, 4, 4 }, 0x00FFFFFF);
    EXPECT_EQ(target->getPixel32(11, 11), kWhite);
}

TEST_F(BitmapDrawing, SmoothingBlendsScaledBitmapsInTheDraw)
{
    auto checker = std::make_shared<BitmapData>(2, 1, false, 0xFF000000);
    checker->setPixel32(1, 0, 0xFFFFFFFF);
    auto bmp = std::make_shared<Bitmap>(checker);
    auto plain = std::make_shared<BitmapData>(200, 100, false, 0);
    plain->draw(*bmp, Matrix::scaling(100, 100));
    auto smoothed = std::make_shared<BitmapData>(200, 100, false, 0);
    // The last argument asks for smoothing in this draw. The bitmap object was made without it, so
    // any grey at the middle comes from the argument.
    smoothed->draw(*bmp, Matrix::scaling(100, 100), true);
    EXPECT_EQ(plain->getPixel32(90, 50), kBlack);
    Rgba g = unpack(smoothed->getPixel32(100, 50));
    EXPECT_GT(g.r, 80);
    EXPECT_LT(g.r, 180);
}

TEST_F(BitmapDrawing, CopyPixelsCutsABoardIntoBlocks)
{
    // A 600 x 600 board cut into 16 blocks of 150 x 150, each coloured by where it was.
    auto board = std::make_shared<BitmapData>(600, 600, false, 0xFF000000);
    for (int by = 0; by < 4; ++by)
        for (int bx = 0; bx < 4; ++bx)
            board->fillRect({ bx * 150.0, by * 150.0, 150, 150 }, 0xFF000000 | (bx * 60 << 16) | (by * 60 << 8));
    // A single marked pixel to prove that blocks are cut at the right offset. Block 9 is column 1,
    // row 2 and starts at (150, 300), so the mark must turn up at (1, 2) within it.
    board->setPixel32(151, 302, 0xFFFFFFFF);
    std::vector<std::shared_ptr<BitmapData>> blocks;
    for (int i = 0; i < 16; ++i) {
        auto b = std::make_shared<BitmapData>(150, 150, false, 0);
        b->copyPixels(*board, { (i % 4) * 150.0, (i / 4) * 150.0, 150, 150 }, { 0, 0 });
        blocks.push_back(b);
    }
    for (int i = 0; i < 16; ++i) {
        std::uint32_t want = 0xFF000000 | ((i % 4) * 60 << 16) | ((i / 4) * 60 << 8);
        EXPECT_EQ(blocks[i]->getPixel32(75, 75), want) << i;
        // The last pixel of the block, which would be black or missing its colour if the copy
        // stopped one row or column short.
        EXPECT_EQ(blocks[i]->getPixel32(149, 149), want) << i;
    }
    EXPECT_EQ(blocks[9]->getPixel32(1, 2), kWhite);
}

struct CopyCase {
    const char* name;
    Rect source;
    Point destination;
    std::vector<std::pair<Point, std::uint32_t>> expected;
};

TEST_F(BitmapDrawing, CopyPixelsClipsToBothPictures)
{
    // Whatever is cut from the source's left or top must move the destination by the same amount.
    // With the source starting at (-2, -2), the first red pixel lands on (2, 2), not (0, 0). With
    // the destination at (-2, -3), just columns 2 and 3 of row 3 remain, at (0, 0) and (1, 0).
    const std::vector<CopyCase> cases = {
        { "inside", { 0, 0, 4, 4 }, { 2, 2 }, { { { 2, 2 }, kRed }, { { 5, 5 }, kRed }, { { 6, 6 }, kBlue } } },
        { "off the left and top of the target", { 0, 0, 4, 4 }, { -2, -3 },
            { { { 0, 0 }, kRed }, { { 1, 0 }, kRed }, { { 2, 0 }, kBlue }, { { 0, 1 }, kBlue } } },
        { "past the right of the target", { 0, 0, 4, 4 }, { 8, 0 }, { { { 9, 0 }, kRed }, { { 7, 0 }, kBlue } } },
        { "source rectangle reaching outside the source", { -2, -2, 4, 4 }, { 0, 0 },
            { { { 1, 1 }, kBlue }, { { 2, 2 }, kRed }, { { 3, 3 }, kRed }, { { 4, 4 }, kBlue } } },
        { "empty", { 0, 0, 0, 4 }, { 0, 0 }, { { { 0, 0 }, kBlue } } },
    };
    auto red = std::make_shared<BitmapData>(4, 4, false, kRed);
    for (auto& c : cases) {
        BitmapData target(10, 10, false, kBlue);
        target.copyPixels(*red, c.source, c.destination);
        for (auto& [p, want] : c.expected)
            EXPECT_EQ(target.getPixel32(int(p.x), int(p.y)), want) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(BitmapDrawing, CopyPixelsWithinOnePictureMovesRowsIntact)
{
    BitmapData b(3, 10, false, 0);
    // Each row carries its own number in the blue channel, so a row that is copied twice or lost
    // can be recognised.
    for (int y = 0; y < 10; ++y)
        b.fillRect({ 0, double(y), 3, 1 }, 0xFF000000 | y);
    // Source and destination overlap. Copying downwards from the top row would overwrite row 2
    // before it is read, and row 4 would then receive row 0. The second copy goes upwards, where
    // starting from the bottom would do the same damage, so both directions are tested.
    b.copyPixels(b, { 0, 0, 3, 8 }, { 0, 2 });
    for (int y = 2; y < 10; ++y)
        EXPECT_EQ(b.getPixel32(1, y), 0xFF000000u | (y - 2)) << y;
    b.copyPixels(b, { 0, 2, 3, 8 }, { 0, 0 });
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(b.getPixel32(1, y), 0xFF000000u | y) << y;
}

TEST_F(BitmapDrawing, FillRectClipsAndKeepsColoursExact)
{
    BitmapData b(10, 10, true, 0);
    // Starts at -5 and is 8 wide, so it ends before pixel 3. The half-transparent colour must read
    // back unchanged, which means it is written as it is and not blended with the empty bitmap.
    b.fillRect({ -5, -5, 8, 8 }, 0x80FF0000);
    EXPECT_EQ(b.getPixel32(2, 2), 0x80FF0000u);
    EXPECT_EQ(b.getPixel32(3, 3), 0u);
    b.fillRect({ 8, 8, 100, 100 }, 0xFF00FF00);
    EXPECT_EQ(b.getPixel32(9, 9), kGreen);
    EXPECT_EQ(b.getPixel32(7, 9), 0u);
}

struct GradientCase {
    const char* name;
    Gradient gradient;
    Matrix objectMatrix;
};

// Gradients are worked out by the renderer itself; they must agree with the general gradient
// sources of the drawing library, which take the same definition.
TEST_F(Rendering, GradientsMatchTheReferenceRasteriser)
{
    auto box = Graphics::gradientBox(300, 200, 0.4, 100, 80);
    const std::vector<std::uint32_t> colors { 0xFF0000, 0x00FF00, 0x0000FF };
    const std::vector<double> alphas { 1, 0.5, 1 }, ratios { 0, 100, 255 };
    const std::vector<GradientCase> cases = {
        { "linear pad", { GradientType::Linear, colors, alphas, ratios, box }, {} },
        { "linear reflect",
            { GradientType::Linear, colors, alphas, ratios, Graphics::gradientBox(60, 60, 0.3, 200, 200),
                SpreadMethod::Reflect },
            {} },
        { "linear repeat",
            { GradientType::Linear, colors, alphas, ratios, Graphics::gradientBox(60, 60, -1, 200, 200),
                SpreadMethod::Repeat },
            {} },
        { "radial pad", { GradientType::Radial, colors, alphas, ratios, box }, {} },
        { "radial repeat",
            { GradientType::Radial, colors, alphas, ratios, Graphics::gradientBox(80, 50, 0, 150, 150),
                SpreadMethod::Repeat },
            {} },
        { "radial with a focal point", { GradientType::Radial, colors, alphas, ratios, box, SpreadMethod::Pad, 0.7 },
            {} },
        { "radial reflected with a focal point",
            { GradientType::Radial, colors, alphas, ratios, Graphics::gradientBox(120, 90, 0.5, 150, 150),
                SpreadMethod::Reflect, -0.5 },
            {} },
        { "linear under a turned object", { GradientType::Linear, colors, alphas, ratios, box },
            Matrix::box(0.7, 1.3, 0.6, 50, -20) },
    };
    for (auto& c : cases) {
        const Gradient& g = c.gradient;
        // New image surfaces start fully transparent, so the comparison also covers the alpha of
        // the gradients and not just their colour.
        cairo_surface_t* ours = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 500, 400);
        cairo_surface_t* theirs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 500, 400);
        auto s = std::make_shared<Shape>();
        s->graphics().beginGradientFill(g.type, g.colors, g.alphas, g.ratios, g.matrix, g.spread, g.focalPointRatio);
        s->graphics().drawRect(0, 0, 500, 400);
        // The reference below sets the same matrix on its cairo context. Unlike the source of
        // BitmapData::draw, the object drawn by renderDisplayObject is therefore expected to use
        // its own matrix.
        s->setMatrix(c.objectMatrix);
        cairo_t* cr = cairo_create(ours);
        renderDisplayObject(cr, *s, {});
        cairo_destroy(cr);

        cr = cairo_create(theirs);
        const Matrix& m = c.objectMatrix;
        // Cairo's matrix lists its fields in the same order (xx, yx, xy, yy, x0, y0), so the six
        // values carry over one to one.
        cairo_matrix_t cm { m.a, m.b, m.c, m.d, m.tx, m.ty };
        cairo_set_matrix(cr, &cm);
        // Gradients are defined on a square from -819.2 to 819.2 around the origin, which the
        // gradient's matrix then places. The focal ratio moves the inner point along the x axis:
        // 0.7 puts it at 573.44.
        cairo_pattern_t* p = g.type == GradientType::Linear
            ? cairo_pattern_create_linear(-819.2, 0, 819.2, 0)
            : cairo_pattern_create_radial(g.focalPointRatio * 819.2, 0, 0, 0, 0, 819.2);
        for (std::size_t i = 0; i < colors.size(); ++i)
            cairo_pattern_add_color_stop_rgba(p, ratios[i] / 255, ((colors[i] >> 16) & 255) / 255.0,
                ((colors[i] >> 8) & 255) / 255.0, (colors[i] & 255) / 255.0, alphas[i]);
        cairo_pattern_set_extend(p,
            g.spread == SpreadMethod::Pad           ? CAIRO_EXTEND_PAD
                : g.spread == SpreadMethod::Reflect ? CAIRO_EXTEND_REFLECT
                                                    : CAIRO_EXTEND_REPEAT);
        // A cairo pattern matrix leads from drawing coordinates to pattern coordinates, the
        // opposite way to the gradient's matrix, so it has to be inverted.
        Matrix inv = g.matrix.inverted();
        cairo_matrix_t pm { inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty };
        cairo_pattern_set_matrix(p, &pm);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, 0, 500, 400);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_destroy(cr);
        if (const char* dir = std::getenv("VK_RENDER_PNG_DIR")) {
            std::filesystem::create_directories(dir);
            cairo_surface_write_to_png(ours, (std::string(dir) + "/gradient-" + c.name + ".png").c_str());
            cairo_surface_write_to_png(theirs, (std::string(dir) + "/gradient-" + c.name + "-reference.png").c_str());
        }
        // Repeating gradients jump at each seam, where one sampling differs from the other by a
        // whole band for a pixel or two; everywhere else they agree closely.
        int w = 500, h = 400, off = 0;
        cairo_surface_flush(ours);
        cairo_surface_flush(theirs);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint32_t a = reinterpret_cast<std::uint32_t*>(
                    cairo_image_surface_get_data(ours) + y * cairo_image_surface_get_stride(ours))[x];
                std::uint32_t b = reinterpret_cast<std::uint32_t*>(
                    cairo_image_surface_get_data(theirs) + y * cairo_image_surface_get_stride(theirs))[x];
                // The break counts a pixel once, however many channels differ by more than 3. Both
                // values are compared premultiplied, as stored. The limit of one in a hundred
                // allows 2000 of the 200000 pixels.
                for (int sh = 0; sh < 32; sh += 8)
                    if (std::abs(int((a >> sh) & 255) - int((b >> sh) & 255)) > 3) {
                        off++;
                        break;
                    }
            }
        EXPECT_LT(off, w * h / 100) << c.name;
        cairo_surface_destroy(ours);
        cairo_surface_destroy(theirs);
    }
}

namespace {

std::shared_ptr<TextField> label(const std::string& text, double x, double y, double size = 30)
{
    auto t = std::make_shared<TextField>();
    t->setDefaultTextFormat(TextFormat("Andika", size, 0x000000, true));
    t->setText(text);
    t->setAutoSize(TextFieldAutoSize::Left);
    t->setPosition(x, y);
    return t;
}

// How many pixels in a rectangle are closer to `rgb` than to white.
int inkOf(cairo_surface_t* s, int x0, int y0, int w, int h, std::uint32_t rgb)
{
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Rgba p = unpack(pixelOf(s, x, y)), c = unpack(0xFF000000 | rgb);
            // Sums the channel distances to the ink and to white, so smoothed edge pixels count
            // when they are more ink than paper. For black ink a grey of 96 is 288 from the ink
            // and 477 from white, so it counts. A tie does not.
            int toInk = std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b);
            int toWhite = (255 - p.r) + (255 - p.g) + (255 - p.b);
            n += toInk < toWhite;
        }
    return n;
}

} // namespace

TEST_F(Rendering, TextIsCachedLikeAnyDrawing)
{
    // Must come before the labels are made and measured, since their format asks for a font by
    // name.
    vk::test::registerTestFonts();
    auto a = stage().addChild(label("Huis van Lees", 50, 50));
    auto b = stage().addChild(label("Spelling", 50, 150, 48));
    b->setRotation(-90);
    // Turned by -90 degrees, the text runs upwards from its origin; starting at y = 400 keeps it
    // on the screen.
    b->setY(400);
    auto glowing = stage().addChild(label("Goed gedoen!", 300, 300, 40));
    glowing->setTextColor(0xFFFF00);
    glowing->setFilters({ GlowFilter { 0x000000, 1, 6, 6, 100, 1 } });
    renderAndKeep("text");
    EXPECT_GT(inkOf(renderer.surface(), 50, 50, 250, 50, 0x000000), 200);
    // The outline makes the yellow text stand out in black.
    EXPECT_GT(inkOf(renderer.surface(), 300, 300, 300, 60, 0x000000), 300);
    EXPECT_GT(inkOf(renderer.surface(), 300, 300, 300, 60, 0xFFFF00), 300);

    cairo_surface_t* cached = copyOf(renderer.surface());
    setRenderCaching(false);
    renderer.invalidate();
    render();
    EXPECT_LE(largestDifference(cached, renderer.surface()), 2);
    cairo_surface_destroy(cached);
    setRenderCaching(true);

    // Moving text copies its picture; new text draws a new one.
    renderer.invalidate();
    // The comparison above drew without caches, so this frame fills them again before the counts
    // are cleared.
    render();
    resetRenderStats();
    a->setPosition(60, 60);
    render();
    EXPECT_EQ(renderStats().contentRasterised, 0u);
    // The window is wide enough for the longer text as well, so the same area can be counted
    // before and after the change.
    int before = inkOf(renderer.surface(), 50, 50, 400, 60, 0x000000);
    a->setText("Huis van Lees en Spelling");
    render();
    EXPECT_GT(inkOf(renderer.surface(), 50, 50, 400, 60, 0x000000), before + 100);
}

TEST_F(Rendering, AButtonShowsChangesInsideItsPictures)
{
    auto up = std::make_shared<Sprite>();
    auto face = up->addChild(rect(0, 0, 100, 50, 0xFF0000));
    auto button = stage().addChild(std::make_shared<SimpleButton>(up));
    button->setPosition(100, 100);
    EXPECT_TRUE(renderer.render(stage()));
    EXPECT_EQ(pixel(150, 125), kRed);
    EXPECT_FALSE(renderer.render(stage()));

    // The picture is no child of the button: its change reaches neither the button nor the stage.
    face->graphics().clear();
    face->graphics().beginFill(0x0000FF);
    face->graphics().drawRect(0, 0, 100, 50);
    // The renderer must look into the button's current picture by itself, because neither the
    // stage nor the button reports the change.
    EXPECT_TRUE(renderer.render(stage()));
    EXPECT_EQ(pixel(150, 125), kBlue);
    button->setX(200);
    render();
    EXPECT_EQ(pixel(250, 125), kBlue);
    EXPECT_EQ(pixel(150, 125), kWhite);

    // The picture for the pointer over it, with a glow reaching out of the picture's bounds.
    auto over = rect(0, 0, 100, 50, 0x00FF00);
    over->setFilters({ GlowFilter { 0x000000, 1, 6, 6, 100, 1 } });
    button->setOverState(over);
    // Sent directly to the button, so no pointer position has to be worked out. The button stands
    // at x = 200, and the outline reaches 3 pixels beyond it, which makes 198 black though it is
    // outside the picture's rectangle.
    MouseEvent enter(MouseEvent::MOUSE_OVER, false, 250, 125);
    button->dispatchEvent(enter);
    render();
    EXPECT_EQ(pixel(250, 125), kGreen);
    EXPECT_EQ(pixel(198, 125), kBlack);
    MouseEvent leave(MouseEvent::MOUSE_OUT, false, 0, 0);
    button->dispatchEvent(leave);
    render();
    EXPECT_EQ(pixel(250, 125), kBlue);
    // The outline lay outside the picture's bounds, so going back to the first picture must clear
    // that area as well.
    EXPECT_EQ(pixel(198, 125), kWhite);
}

TEST_F(Rendering, AnObjectScaledToNothingDrawsNothingAndStopsNothing)
{
    // A bar at scale 0 (a progress bar at 0%, a clip shrunk away) must not keep what comes after it
    // from drawing.
    struct Case {
        const char* name;
        std::function<void(DisplayObject&)> flatten;
    } cases[] = {
        { "scaleX 0", [](DisplayObject& o) { o.setScaleX(0); } },
        { "scaleY 0", [](DisplayObject& o) { o.setScaleY(0); } },
        { "both 0", [](DisplayObject& o) { o.setScale(0); } },
        { "degenerate matrix",
            [](DisplayObject& o) {
                // No entry is 0, but the determinant is 1 * 4 - 2 * 2 = 0: the square collapses
                // onto a line and the matrix has no inverse. A check for zero scales alone would
                // miss it.
                o.setMatrix({ 1, 2, 2, 4, 0, 0 });
            } },
    };
    // Caching and filters can send an object along different drawing routes, so each flattening is
    // tried with all four combinations.
    for (bool caching : { true, false }) {
        for (bool glow : { true, false })
            for (auto& c : cases) {
                stage().removeChildren();
                setRenderCaching(caching);
                auto flat = std::make_shared<Sprite>();
                flat->graphics().beginFill(0xFF0000);
                flat->graphics().drawRect(0, 0, 100, 100);
                if (glow)
                    flat->setFilters({ GlowFilter {} });
                c.flatten(*flat);
                auto after = std::make_shared<Shape>();
                after->graphics().beginFill(0x0000FF);
                after->graphics().drawRect(200, 200, 50, 50);
                // The flat object is added first and so is drawn first. A cairo context given a
                // matrix without an inverse goes into an error state and ignores all later
                // drawing, in which case the blue square would be missing.
                stage().addChild(flat);
                stage().addChild(after);
                renderer.invalidate();
                render();
                EXPECT_EQ(pixel(225, 225), kBlue)
                    << c.name << (caching ? " cached" : " uncached") << (glow ? " glow" : "");
            }
    }
}
