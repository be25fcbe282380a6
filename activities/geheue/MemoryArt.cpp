/*
 * Writes the scenery as SVG text, shape after shape in painting order, so that a later shape
 * covers an earlier one. The wall, the pelmet and the light beam are parsed into pictures that are
 * kept for the life of the program, and callers share the same object. The two signs leave as
 * plain text, put together anew at each call. Lamp places, pelmet height and sign size come from
 * the header's constants, while most other coordinates are fixed numbers in the drawings.
 */
#include "activities/geheue/MemoryArt.h"

#include "activities/geheue/SvgShapes.h"
#include "platform/SvgPicture.h"

namespace geheue::art {

namespace {

using namespace svg;

constexpr std::uint32_t kCurtain = 0xE63946;
constexpr std::uint32_t kCurtainFold = 0xB52A36;
constexpr std::uint32_t kGold = 0xFFD23F;

// `slot` is the caller's function static, taken by reference so that the picture stays there for
// the next call. If parsing gives null, the next call tries again.
std::shared_ptr<platform::SvgPicture> once(std::shared_ptr<platform::SvgPicture>& slot, const std::string& svg)
{
    if (!slot)
        slot = platform::SvgPicture::fromString(svg);
    return slot;
}

std::string sparkle(double x, double y, double r)
{
    // Four tips at distance r, joined by curves whose control points lie only 0.18 r from the
    // centre, which pulls the sides inwards. With x 180, y 160 and r 16 the top tip is at (180,
    // 144) and the first control point at (182.88, 157.12).
    return fill("M " + num(x) + " " + num(y - r) + " Q " + num(x + r * 0.18) + " " + num(y - r * 0.18) + " "
            + num(x + r) + " " + num(y) + " Q " + num(x + r * 0.18) + " " + num(y + r * 0.18) + " " + num(x) + " "
            + num(y + r) + " Q " + num(x - r * 0.18) + " " + num(y + r * 0.18) + " " + num(x - r) + " " + num(y) + " Q "
            + num(x - r * 0.18) + " " + num(y - r * 0.18) + " " + num(x) + " " + num(y - r) + " Z",
        kGold, 0.85);
}

// One side curtain, gathered by a gold rope; the right one is its mirror image.
std::string curtain()
{
    // The outer edges run 10 px past the picture, so their outline is cut off and only the inner
    // edge shows one.
    return path("M -10 -10 L 150 -10 C 130 150 100 300 72 420 C 112 520 132 640 122 778 L -10 778 Z", kCurtain, 5)
        + line("M 40 0 C 40 200 32 330 26 420 M 92 0 C 86 200 62 330 52 420 M 30 444 C 40 560 50 660 44 768 M 82 452 "
               "C 92 560 102 660 96 768",
            kCurtainFold, 7)
        + ellipse(70, 430, 30, 13, kGold, 5) + path("M 62 440 L 56 486 L 84 486 L 78 440 Z", kGold, 5);
}

std::string theatreSvg()
{
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"768\">\n"
                    "<defs><linearGradient id=\"wall\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                    "<stop offset=\"0\" stop-color=\"#4B2C8F\"/><stop offset=\"1\" stop-color=\"#8A5CD6\"/>"
                    "</linearGradient></defs>\n"
                    "<rect width=\"1024\" height=\"768\" fill=\"url(#wall)\"/>\n";
    for (auto [x, y, r] : { std::tuple { 180.0, 160.0, 16.0 }, { 300.0, 300.0, 11.0 }, { 420.0, 130.0, 9.0 },
             { 610.0, 250.0, 14.0 }, { 760.0, 140.0, 10.0 }, { 860.0, 320.0, 15.0 }, { 520.0, 390.0, 9.0 },
             { 240.0, 420.0, 12.0 }, { 700.0, 420.0, 11.0 } })
        s += sparkle(x, y, r);
    // The wooden stage, its boards and its front edge.
    s += path("M -10 486 L 1034 486 L 1034 778 L -10 778 Z", 0xD48A47, 5);
    s += line("M 0 540 L 1024 540 M 0 604 L 1024 604 M 0 676 L 1024 676", 0xA8642C, 5);
    s += line("M 200 486 L 170 540 M 460 540 L 452 604 M 690 486 L 700 540 M 300 604 L 280 676 M 820 604 L 850 676 M "
              "560 676 L 556 740",
        0xA8642C, 4);
    s += path("M -10 738 L 1034 738 L 1034 778 L -10 778 Z", 0xA8642C, 5);
    // The footlights along the front of the stage.
    for (int x = 150; x < 800; x += 100) {
        // The glow goes down first, then the dome of the lamp over it; seven lamps, at x 150 to
        // 750.
        s += spot(x, 730, 46, 14, 0xFFF3B0, 0.35);
        s += path("M " + num(x - 24) + " 740 A 24 16 0 0 1 " + num(x + 24) + " 740 Z", 0xFFE680, 4);
    }
    s += curtain();
    // The mirror sends x to 1024 - x, so the top inner corner at 150 lands on 874. The translation
    // is needed because the flip alone would put the curtain left of the picture.
    s += "<g transform=\"translate(1024 0) scale(-1 1)\">\n" + curtain() + "</g>\n";
    return s + "</svg>\n";
}

std::string pelmetSvg()
{
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"" + num(kPelmetHeight) + "\">\n";
    std::string scallops = "M -10 70 L -10 76";
    for (int x = -10; x < 1034; x += 64)
        scallops += " Q " + num(x + 32) + " 104 " + num(x + 64) + " 76";
    scallops += " L 1034 70 Z";
    // Each scallop's control point is at y 104 but the curve itself only sinks to 90, halfway
    // between 76 and 104. That is why the gold tassels start at 90, in the middle of each scallop.
    s += path(scallops, 0xC9303C, 5);
    for (int x = -10; x < 1034; x += 64)
        s += line("M " + num(x + 32) + " 90 L " + num(x + 32) + " 97", kGold, 7);
    // Painted after the scallops, this band reaches down to 78 and hides their joints at 76.
    s += path("M -10 -10 L 1034 -10 L 1034 78 L -10 78 Z", 0xC9303C, 5);
    // The folds start at 22, which is -10 + 32, so each one stands above a tassel.
    for (int x = 22; x < 1024; x += 64)
        s += line("M " + num(x) + " 4 L " + num(x) + " 66", 0xE0505B, 8, 0.8);
    s += line("M -10 70 L 1034 70", kGold, 9);
    for (double x : kLampX) {
        s += line("M " + num(x) + " 0 L " + num(x) + " 24", vk::palette::kOutline, 8);
        s += path(
            "M " + num(x - 36) + " 22 L " + num(x + 36) + " 22 L " + num(x + 28) + " 76 L " + num(x - 28) + " 76 Z",
            0x4A4E69, 5);
        s += line("M " + num(x - 24) + " 34 L " + num(x - 20) + " 66", 0x8D99AE, 6);
        // The lit opening covers the shade's lower edge at 76 and spans y 69 to 87, so a beam that
        // starts at kLightTop, 80, comes out of it.
        s += ellipse(x, 78, 30, 9, 0xFFF3B0, 4);
    }
    return s + "</svg>\n";
}

std::string beamSvg()
{
    // The top edge, 122 to 178, is 56 wide like the bottom of a lamp shade and centred on 150. The
    // width is written out here, so it must change together with kBeamWidth.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"400\">\n"
           "<defs><linearGradient id=\"light\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
           "<stop offset=\"0\" stop-color=\"#FFF6C8\" stop-opacity=\"0.22\"/>"
           "<stop offset=\"1\" stop-color=\"#FFF6C8\" stop-opacity=\"0.02\"/></linearGradient></defs>\n"
           "<path d=\"M 122 0 L 178 0 L 300 400 L 0 400 Z\" fill=\"url(#light)\"/>\n"
           "</svg>\n";
}

std::string sign(std::uint32_t face, const std::string& mark)
{
    const double c = kSignSize / 2;
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(kSignSize) + "\" height=\""
        + num(kSignSize) + "\">\n";
    // The shadow's centre is 6 px below that of the disc; with radius 44 around y 52 it ends
    // exactly at the picture's bottom, 96.
    s += spot(c, c + 4, c - 4, c - 4, 0x000000, 0.22);
    s += circle(c, c - 2, c - 8, face, 6);
    // The same mark is drawn twice, first about 18 px wide and then 10 px in white, which leaves a
    // rim of about 4 px around the white.
    s += outlineLine(mark, kSignSize * 0.19);
    s += line(mark, 0xFFFFFF, kSignSize * 0.1);
    return s + "</svg>\n";
}

}

std::shared_ptr<platform::SvgPicture> theatre()
{
    static std::shared_ptr<platform::SvgPicture> p;
    return once(p, theatreSvg());
}

std::shared_ptr<platform::SvgPicture> pelmet()
{
    static std::shared_ptr<platform::SvgPicture> p;
    return once(p, pelmetSvg());
}

std::shared_ptr<platform::SvgPicture> beam()
{
    static std::shared_ptr<platform::SvgPicture> p;
    return once(p, beamSvg());
}

std::string correctSignSvg()
{
    auto p = [](double fx, double fy) { return num(fx * kSignSize) + " " + num(fy * kSignSize); };
    return sign(0x3CB371, "M " + p(0.27, 0.5) + " L " + p(0.43, 0.68) + " L " + p(0.75, 0.32));
}

std::string wrongSignSvg()
{
    // Turns fractions of the sign into pixels. The second M lifts the pen between the two strokes,
    // which cross at (0.5, 0.48), about (48, 46), the centre of the disc.
    auto p = [](double fx, double fy) { return num(fx * kSignSize) + " " + num(fy * kSignSize); };
    return sign(0xFF6B6B, "M " + p(0.32, 0.3) + " L " + p(0.68, 0.66) + " M " + p(0.68, 0.3) + " L " + p(0.32, 0.66));
}

} // namespace geheue::art
