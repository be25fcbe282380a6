/*
 * Draws a character's dressed body as SVG text from its BodyLook. bodySvg joins fragments in
 * painting order: a shadow on the ground, the legs with trousers or shorts, the shoes, then the
 * top. It wraps them in a document of the body canvas's size. SVG paints in text order, so a later
 * piece hides the edge of an earlier one. Coordinates are relative to the bottom of the neck with
 * y growing downwards, and no state is kept between calls.
 */
#include "activities/geheue/CharacterArt.h"

#include "activities/geheue/CharacterLooks.h"
#include "activities/geheue/SvgShapes.h"

#include <cmath>
#include <numbers>

// The bodies stand with their hands behind their backs and are dressed down to the shoes, so that
// every head, of whatever skin, sits on every body without a hand or a knee of another colour.
namespace geheue::art {

namespace {

using namespace svg;

// The fill, the clip of a pattern and the outline drawn again over that pattern share this one
// shape, so they line up. Its hem at y 208 lies 12 below the waist of the trousers, shorts and
// skirt at 196, which leaves no gap.
const char* const kTorso = "M -108 6 C -80 -6 -52 -8 -38 -6 Q 0 16 38 -6 C 52 -8 80 -6 108 6 C 118 60 106 140 98 208 L "
                           "-98 208 C -106 140 -118 60 -108 6 Z";
const char* const kSkirt = "M -96 196 L -128 300 C -44 314 44 314 128 300 L 96 196 Z";

std::string arms(std::uint32_t sleeve)
{
    return path("M -100 14 C -144 34 -158 104 -144 164 C -138 188 -110 194 -94 178 Z", sleeve)
        + path("M 100 14 C 144 34 158 104 144 164 C 138 188 110 194 94 178 Z", sleeve)
        + line("M -132 150 C -126 170 -112 176 -102 170 M 132 150 C 126 170 112 176 102 170", darker(sleeve, 0.25), 8);
}

std::string shoes(std::uint32_t colour)
{
    std::string s;
    for (double side : { -1.0, 1.0 }) {
        // Mirrors the right shoe for the left foot: with side -1, x(84) gives -84. The shoes start
        // at y 348 and so cover the ends of the legs at 354.
        auto x = [&](double v) { return num(side * v); };
        s += path("M " + x(18) + " 348 L " + x(84) + " 348 C " + x(96) + " 362 " + x(106) + " 374 " + x(98) + " 386 L "
                + x(18) + " 390 C " + x(12) + " 376 " + x(12) + " 360 " + x(18) + " 348 Z",
            colour, 11);
        s += line("M " + x(40) + " 360 L " + x(72) + " 360", lighter(colour, 0.45), 7, 0.8);
    }
    return s;
}

std::string legs(const BodyLook& b)
{
    std::string s;
    switch (b.bottom) {
    case Bottom::Trousers:
        s += path("M -94 196 L -88 354 L -10 354 L -4 252 L 4 252 L 10 354 L 88 354 L 94 196 Z", b.bottomColour);
        s += line("M -50 250 L -50 340 M 50 250 L 50 340", darker(b.bottomColour, 0.25), 6, 0.6);
        break;
    case Bottom::Shorts:
        s += path("M -78 262 L -74 354 L -22 354 L -18 262 Z M 18 262 L 22 354 L 74 354 L 78 262 Z", b.legs, 10);
        s += line("M -76 300 L -20 300 M 20 300 L 76 300", darker(b.legs, 0.25), 8);
        s += path("M -94 196 L -92 274 L -8 274 L 0 238 L 8 274 L 92 274 L 94 196 Z", b.bottomColour);
        break;
    // The legs begin at 270 and count on a skirt reaching 300 to hide their tops. Bottom::None
    // therefore needs a Dress or a Pinafore, which draw that skirt themselves; another top would
    // leave a gap from 208 to 270.
    case Bottom::Skirt:
    case Bottom::None:
        s += path("M -74 270 L -70 354 L -22 354 L -20 270 Z M 20 270 L 22 354 L 70 354 L 74 270 Z", b.legs, 10);
        break;
    }
    return s;
}

// A pattern clipped to the shape of the shirt.
std::string clipped(const std::string& id, const std::string& shape, const std::string& pattern)
{
    // The id must be unique within one document. The callers share "t", which works because they
    // are separate cases of one switch, so a body holds one clip at most.
    return "<clipPath id=\"" + id + "\"><path d=\"" + shape + "\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n"
        + pattern + "</g>\n";
}

std::string stripes(std::uint32_t colour, double top = 40, double bottom = 200)
{
    std::string s;
    // With the default range the stripes start at 40, 88, 136 and 184, each 22 high. They run
    // wider than the shirt and rely on the clip to trim them.
    for (double y = top; y < bottom; y += 48)
        s += fill("M -140 " + num(y) + " L 140 " + num(y) + " L 140 " + num(y + 22) + " L -140 " + num(y + 22) + " Z",
            colour);
    return s;
}

std::string dots(std::uint32_t colour)
{
    std::string s;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col)
            s += circle(-120 + col * 48 + (row % 2) * 24, 30 + row * 44, 11, colour, 0);
    return s;
}

std::string star(double cx, double cy, double r, std::uint32_t colour)
{
    std::string d;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, the first straight up, lie in turn at r and 0.45 r: a
        // radius of 56 gives tips at 56 and notches at 25.2.
        double a = (i * 36 - 90) * std::numbers::pi / 180, rr = i % 2 ? r * 0.45 : r;
        d += (i ? " L " : "M ") + num(cx + rr * std::cos(a)) + " " + num(cy + rr * std::sin(a));
    }
    return path(d + " Z", colour, 9);
}

std::string buttons(std::uint32_t colour, double x = 0)
{
    return circle(x, 60, 8, colour, 6) + circle(x, 110, 8, colour, 6) + circle(x, 160, 8, colour, 6);
}

std::string top(const BodyLook& b)
{
    const std::uint32_t c = b.topColour, d = b.detail;
    std::string s;
    switch (b.top) {
    case Top::Tee:
        s += arms(c) + path(kTorso, c) + path("M 36 70 L 76 70 L 76 112 C 76 120 36 120 36 112 Z", d, 8);
        break;
    case Top::Striped:
        s += arms(c) + path(kTorso, c) + clipped("t", kTorso, stripes(d)) + outlineLine(kTorso);
        break;
    case Top::Star:
        s += arms(c) + path(kTorso, c) + star(0, 100, 56, d);
        break;
    case Top::Dotted:
        s += arms(c) + path(kTorso, c) + clipped("t", kTorso, dots(d)) + outlineLine(kTorso);
        break;
    case Top::Hoodie:
        s += path("M -84 8 C -90 -46 90 -46 84 8 Z", darker(c, 0.18)) + arms(c) + path(kTorso, c)
            + path("M -60 136 L 60 136 L 72 200 L -72 200 Z", darker(c, 0.12), 9)
            + line("M -20 16 L -24 76 M 20 16 L 24 76", d, 9) + circle(-24, 80, 8, d, 6) + circle(24, 80, 8, d, 6);
        break;
    case Top::Sweater:
        s += arms(c) + path(kTorso, c)
            + clipped("t", kTorso,
                fill("M -140 70 L -110 96 L -80 70 L -50 96 L -20 70 L 10 96 L 40 70 L 70 96 L 100 70 L 130 96 L 140 "
                     "86 L 140 118 L 130 128 L 100 102 L 70 128 L 40 102 L 10 128 L -20 102 L -50 128 L -80 102 L -110 "
                     "128 L -140 102 Z",
                    d))
            + outlineLine(kTorso) + line("M -96 196 L 96 196", darker(c, 0.2), 10);
        break;
    case Top::Dress:
        s += arms(c) + path(kSkirt, c) + path(kTorso, c) + line("M -100 182 L 100 182", d, 18)
            + line("M -110 286 C -40 298 40 298 110 286", lighter(c, 0.4), 10);
        break;
    case Top::Pinafore:
        // The two colours swap roles here: `detail` is the shirt underneath, `topColour` the bib
        // and skirt of the pinafore.
        s += arms(d) + path(kTorso, d) + path(kSkirt, c) + path("M -62 60 L 62 60 L 74 200 L -74 200 Z", c)
            + line("M -60 62 L -74 6 M 60 62 L 74 6", c, 16) + circle(-48, 76, 8, 0xFFFFFF, 6)
            + circle(48, 76, 8, 0xFFFFFF, 6);
        break;
    case Top::Overalls:
        s += arms(c) + path(kTorso, c) + path("M -66 84 L 66 84 L 74 206 L -74 206 Z", d)
            + line("M -62 88 L -80 8 M 62 88 L 80 8", d, 18) + circle(-50, 100, 9, 0xFFD23F, 6)
            + circle(50, 100, 9, 0xFFD23F, 6) + path("M -26 120 L 26 120 L 26 160 L -26 160 Z", darker(d, 0.15), 7);
        break;
    case Top::Blouse:
        s += arms(c) + path(kTorso, c) + buttons(d)
            + path("M -44 -4 C -60 30 -20 44 0 16 C 20 44 60 30 44 -4 C 20 10 -20 10 -44 -4 Z", d, 9);
        break;
    }
    // A separate skirt is painted last, over the shirt's hem. Dress and Pinafore have already
    // drawn kSkirt in their own colour, which a second skirt would cover.
    if (b.top != Top::Dress && b.top != Top::Pinafore && b.bottom == Bottom::Skirt)
        s += path(kSkirt, b.bottomColour)
            + line("M -60 220 L -76 296 M 0 220 L 0 304 M 60 220 L 76 296", darker(b.bottomColour, 0.25), 7, 0.7);
    return s;
}

}

std::string bodySvg(int pictureId)
{
    const BodyLook& b = bodyLook(pictureId);
    std::string s = spot(0, 392, 124, 13, 0x000000, 0.16);
    s += legs(b);
    s += shoes(b.shoes);
    s += top(b);
    return document(kBodyCanvas.width, kBodyCanvas.height, kBodyCanvas.originX, kBodyCanvas.originY, s);
}

} // namespace geheue::art
