/*
 * Draws a head's hair, hat or scarf as SVG fragments. drawHair passes the look to `boys` or
 * `girls` by the place of its style in the Hair enum, and these fill a HairLayers: `back` for hair
 * behind the head, `front` for what is drawn over it, and flags for the ears. The builders above
 * them return bare path data or finished shapes, which are joined in painting order, later over
 * earlier. Coordinates are relative to the bottom of the neck with y growing downwards, so a
 * smaller y is higher on the head.
 */
#include "activities/geheue/HairStyles.h"

#include "activities/geheue/SvgShapes.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace geheue {

namespace {

using namespace svg;

struct Pt {
    double x, y;
};

std::string at(Pt p) { return num(p.x) + " " + num(p.y); }

// Points on an ellipse from angle a0 to a1 (degrees, 0 to the right, 90 down), n + 1 of them.
std::vector<Pt> arcPoints(double cx, double cy, double rx, double ry, double a0, double a1, int n)
{
    std::vector<Pt> pts;
    // Both ends are included, so a full turn from 0 to 360 ends where it began. n must be at least
    // 1, as it is the divisor below.
    for (int i = 0; i <= n; ++i) {
        // Evaluated from the left, the product is already a double when it is divided by n.
        // Grouping i / n first would be an integer division and give 0 for each point but the
        // last.
        double a = (a0 + (a1 - a0) * i / n) * std::numbers::pi / 180;
        pts.push_back({ cx + rx * std::cos(a), cy + ry * std::sin(a) });
    }
    return pts;
}

// Round bumps from each point to the next; with `outward` they bulge to the left of the way they
// are walked (outwards on a clockwise outline), else to the right.
std::string bumps(const std::vector<Pt>& pts, bool outward, double roundness = 0.62)
{
    // Returns only the arcs, without a starting point: the caller writes "M" and the first point
    // itself. Fewer than two points give an empty string.
    std::string d;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        // The radius follows the distance between the points, so wider gaps get bigger bumps. A
        // roundness of 0.5 would be a half circle and larger values are flatter: for a chord of
        // 100, 0.62 gives a radius of 62 and a bump about 25 high, 0.7 one about 21 high.
        double chord = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
        d += " A " + num(chord * roundness) + " " + num(chord * roundness) + " 0 0 " + (outward ? "1 " : "0 ")
            + at(pts[i]);
    }
    return d;
}

// A closed cloud of curls around an ellipse.
std::string cloud(double cx, double cy, double rx, double ry, int n)
{
    // The last of the n + 1 points falls on the first, so n bumps close the ring. The ellipse runs
    // through the dips between the curls, and the curls themselves stand out beyond it.
    auto pts = arcPoints(cx, cy, rx, ry, 0, 360, n);
    return "M " + at(pts[0]) + bumps(pts, true) + " Z";
}

// The weighted brightness of a 0xRRGGBB colour, from 0 to 1, as the weights add up to 1. Dark
// brown 0x4E2F1E comes to about 0.21, so strandOf lightens its strands.
double luminance(std::uint32_t c)
{
    return (0.3 * ((c >> 16) & 0xFF) + 0.59 * ((c >> 8) & 0xFF) + 0.11 * (c & 0xFF)) / 255;
}

// The colour of the strands drawn on hair: lighter on dark hair, darker on light hair.
std::uint32_t strandOf(std::uint32_t hair) { return luminance(hair) < 0.35 ? lighter(hair, 0.32) : darker(hair, 0.28); }

// The shine across the top of a head of hair.
std::string shine(std::uint32_t hair, double y = -350, double half = 62)
{
    // The curve peaks halfway between its ends and its control point, 2 above y: the default of
    // -350 gives ends at -342 and a peak at -352. Callers with a higher or lower crown pass a y
    // just under it, as Crop does with -362 for a top of -378.
    return line("M " + num(-half) + " " + num(y + 8) + " Q 0 " + num(y - 12) + " " + num(half) + " " + num(y + 8),
        lighter(hair, 0.5), 12, 0.55);
}

// A small bow of ribbon centred on (x, y).
std::string ribbonBow(double x, double y, std::uint32_t colour, double size = 1)
{
    // Scales offsets about the centre, so a size of 0.8 brings the loops' corners from 48 to 38.4.
    // The outline width of 9 is not scaled. The knot is painted last and covers the point where
    // the loops meet.
    auto p = [&](double dx, double dy) { return num(x + dx * size) + " " + num(y + dy * size); };
    std::string d = "M " + p(0, 0) + " L " + p(-48, -30) + " Q " + p(-60, 0) + " " + p(-48, 30) + " Z M " + p(0, 0)
        + " L " + p(48, -30) + " Q " + p(60, 0) + " " + p(48, 30) + " Z";
    return path(d, colour, 9) + circle(x, y, 14 * size, darker(colour, 0.15), 9);
}

// A flower of five petals centred on (x, y).
std::string flower(double x, double y, std::uint32_t petals, double r = 20)
{
    std::string s;
    for (int i = 0; i < 5; ++i) {
        // Petals stand 72 degrees apart, the first on top. Neighbouring centres are about 1.18 r
        // apart while two petal radii make 1.44 r, so they overlap, and the heart painted last
        // closes the middle.
        double a = (i * 72 - 90) * std::numbers::pi / 180;
        s += circle(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.72, petals, 7);
    }
    return s + circle(x, y, r * 0.55, 0xFFD23F, 7);
}

// A plait from (x, top) down to (x, bottom): a chain of lobes with a tie and a tuft at the end.
std::string plait(double x, double top, double bottom, std::uint32_t hair, std::uint32_t tie)
{
    std::string s;
    const int links = 5;
    double step = (bottom - top) / links;
    for (int i = 0; i < links; ++i) {
        double y = top + step * (i + 0.5);
        // A half-height of 0.62 of the step makes neighbouring lobes overlap. From -200 to -22 the
        // step is 35.6 and the half-height about 22, so lobes share some 8.5 units.
        s += ellipse(x, y, 30, step * 0.62, hair, 10);
    }
    s += path("M " + num(x - 18) + " " + num(bottom + 8) + " L " + num(x - 30) + " " + num(bottom + 58) + " L " + num(x)
            + " " + num(bottom + 42) + " L " + num(x + 30) + " " + num(bottom + 58) + " L " + num(x + 18) + " "
            + num(bottom + 8) + " Z",
        hair, 10);
    // The tie is painted last because it hides the join: the lowest lobe of that same plait ends
    // near -17.7 and the tuft starts at -14, while the tie spans -30 to -2.
    s += ellipse(x, bottom + 6, 26, 14, tie, 9);
    return s;
}

// The usual short cap of hair, with its hairline lifted on one side.
std::string crop(std::uint32_t hair, double top = -378)
{
    // `top` moves only the crown. The ends at the temples and the hairline stay put, so a hat or
    // crown can be fitted by lowering the top without touching the forehead.
    return path("M -146 -170 C -168 -300 -100 " + num(top) + " 0 " + num(top) + " C 100 " + num(top)
            + " 168 -300 146 -170 C 138 -230 118 -262 84 -272 C 40 -262 -30 -292 -84 -274 C -118 -262 -138 -225 -146 "
              "-170 Z",
        hair);
}

// A thin cap of hair pulled back tight or cut very short.
std::string closeCap(std::uint32_t hair)
{
    // The thin base under the styles whose shape comes from something added, such as a crest,
    // twists, puffs or a bun. They draw it first and put the rest over it.
    return path("M -141 -198 C -152 -305 -85 -354 0 -354 C 85 -354 152 -305 141 -198 C 130 -258 80 -287 0 -287 C -80 "
                "-287 -130 -258 -141 -198 Z",
        hair);
}

// Hair parted in the middle, falling to both sides over the temples.
std::string partedCap(std::uint32_t hair, double side = 146, double low = -185)
{
    // `side` and `low` place the two ends of the hair: a larger `low` brings them further down, as
    // FlowerCrown does with -120. The parting and the hairline around it do not move.
    return path("M " + num(-side) + " " + num(low) + " C " + num(-side - 20) + " -300 -95 -380 0 -380 C 95 -380 "
            + num(side + 20) + " -300 " + num(side) + " " + num(low)
            + " C 135 -240 100 -272 50 -278 C 25 -282 8 -300 0 -322 C -8 -300 -25 -282 -50 -278 C -100 -272 -135 -240 "
            + num(-side) + " " + num(low) + " Z",
        hair);
}

// Long hair behind the head, open in the middle below the chin so that the neck and the shirt show.
std::string longBack(std::uint32_t hair, double bottom = 50, double width = 178)
{
    // The outer tips follow `bottom`, but the opening's upper edge is fixed at y -50, between x
    // -85 and 85. This shape belongs in `back`: it has no opening for the face, so in front it
    // would cover it.
    return path("M " + num(-width) + " " + num(bottom) + " C " + num(-width - 18) + " -300 -110 -392 0 -392 C 110 -392 "
            + num(width + 18) + " -300 " + num(width) + " " + num(bottom) + " C " + num(width - 30) + " "
            + num(bottom + 12) + " 115 " + num(bottom + 5) + " 100 " + num(bottom - 10)
            + " C 95 0 92 -30 85 -50 L -85 -50 C -92 -30 -95 0 -100 " + num(bottom - 10) + " C -115 " + num(bottom + 5)
            + " " + num(-width + 30) + " " + num(bottom + 12) + " " + num(-width) + " " + num(bottom) + " Z",
        hair);
}

// Takes the styles that stand before Hair::Bunches. The Afro is the only one here to use `back`;
// the others draw in `front` alone. Styles drawn over the sides of the head, such as Shaggy and
// Bowl, turn `ears` off.
HairLayers boys(const HeadLook& look)
{
    const std::uint32_t h = look.hairColour, strand = strandOf(h), acc = look.accent;
    HairLayers l;
    switch (look.hair) {
    case Hair::Crop:
        l.front = crop(h) + shine(h, -362);
        break;
    case Hair::Spiky:
        l.front
            = path("M -148 -175 L -170 -292 L -128 -288 L -132 -372 L -72 -332 L -38 -420 L 6 -342 L 62 -412 L 80 "
                   "-332 L 142 -372 L 136 -292 L 174 -280 L 148 -175 C 130 -240 70 -262 10 -258 C -50 -262 -118 -245 "
                   "-148 -175 Z",
                h);
        break;
    case Hair::Afro: {
        l.back = path(cloud(0, -245, 205, 172, 14), h);
        // The hairline runs from 192 to 348 degrees, over the top from left to right, starting
        // near (-147, -180) and ending at the mirrored point.
        auto hair = arcPoints(0, -152, 150, 135, 192, 348, 7);
        // Walked this way, bumps that are not outward bulge down towards the face, so the curls
        // hang over the forehead.
        std::string edge = "M " + at(hair.front()) + bumps(hair, false, 0.6);
        // The fill closes the hairline with an arc leading back over the top from right to left.
        // Only `edge` is outlined, so no line is drawn along that closing arc, where the fringe
        // meets the rest of the hair.
        l.front = fill(edge + " A 158 168 0 0 0 " + at(hair.front()) + " Z", h) + outlineLine(edge)
            + line("M -110 -300 a 22 22 0 1 1 30 -10 M 60 -330 a 22 22 0 1 1 30 10 M -20 -370 a 20 20 0 1 1 30 -6",
                strand, 9);
        l.ears = false;
        break;
    }
    case Hair::CurlyTop: {
        auto top = arcPoints(0, -200, 152, 178, 182, 358, 9);
        // The curls form the upper edge from left to right; the two curves after them come back
        // along the forehead to the very first point.
        l.front = path("M " + at(top.front()) + bumps(top, true) + " C 130 -250 60 -272 0 -262 C -60 -272 -130 -250 "
                + at(top.front()) + " Z",
            h);
        l.front += line("M -70 -320 a 18 18 0 1 1 24 -8 M 30 -335 a 18 18 0 1 1 24 6", strand, 8);
        break;
    }
    case Hair::Swoop:
        l.front = path("M -146 -172 C -165 -300 -95 -380 5 -380 C 110 -380 172 -300 146 -168 C 140 -215 126 -248 102 "
                       "-265 C 62 -228 -16 -212 -96 -226 C -118 -228 -138 -206 -146 -172 Z",
            h);
        l.front += line("M 95 -340 C 60 -290 0 -262 -70 -252 M 120 -300 C 90 -262 40 -240 -10 -236", strand, 9);
        break;
    case Hair::Buzz:
        l.front = closeCap(h)
            + line("M -90 -320 L -84 -308 M -40 -336 L -36 -322 M 10 -340 L 12 -326 M 60 -332 L 58 "
                   "-318 M 100 -312 L 95 -300",
                strand, 8);
        l.bigEars = true;
        break;
    case Hair::Mohawk:
        // The shaved sides are a shade darker than the crest, which is painted over them and hides
        // the cap's top edge.
        l.front = closeCap(darker(h, 0.05))
            + path("M -48 -318 L -60 -372 L -32 -366 L -38 -420 L -12 -398 L 0 -452 L 16 -398 L 40 -420 L 34 -366 L 62 "
                   "-374 L 48 -318 C 20 -300 -20 -300 -48 -318 Z",
                h);
        break;
    case Hair::Shaggy:
        l.front = path("M -160 -140 C -188 -300 -110 -394 0 -394 C 110 -394 188 -300 160 -140 L 138 -178 L 124 -146 L "
                       "118 -216 C 80 -232 52 -216 36 -242 L 10 -212 L -16 -242 L -42 -214 L -68 -242 C -92 -226 -110 "
                       "-234 -120 -216 L -126 -146 L -140 -178 Z",
            h);
        l.front += line("M -70 -360 C -90 -320 -100 -290 -100 -260 M 40 -372 C 60 -330 70 -300 70 -270", strand, 9);
        l.ears = false;
        break;
    case Hair::Cap:
        // Painted from back to front: the tufts of hair at the sides, the dome, the peak over the
        // dome's lower edge, then the badge and the button. The tufts are the only hair that
        // shows.
        l.front = path("M -146 -232 L -146 -176 L -130 -214 Z", h, 9) + path("M 146 -232 L 146 -176 L 130 -214 Z", h, 9)
            + path("M -152 -228 C -152 -345 -82 -392 0 -392 C 82 -392 152 -345 152 -228 Z", acc)
            + path("M -160 -232 C -80 -262 80 -262 160 -232 C 158 -198 100 -205 0 -205 C -100 -205 -158 -198 -160 -232 "
                   "Z",
                darker(acc, 0.22))
            + circle(0, -305, 30, 0xFFFFFF, 9)
            + path(
                "M 0 -322 L 8 -310 L 22 -308 L 12 -298 L 14 -284 L 0 -291 L -14 -284 L -12 -298 L -22 -308 L -8 -310 Z",
                0xFFD23F, 5)
            + circle(0, -392, 12, darker(acc, 0.22), 8);
        break;
    case Hair::Beanie:
        l.front
            = path("M -148 -188 L -142 -250 L 142 -250 L 148 -188 L 120 -214 L 100 -198 L 78 -228 L 40 -208 L 0 -230 "
                   "L -40 -208 L -78 -228 L -100 -198 L -120 -214 Z",
                h);
        // The hat covers the roots of the fringe drawn before it. Its own straight edge at -245 is
        // hidden by the folded band, and the pompom comes last.
        l.front += path("M -152 -245 C -150 -372 -80 -402 0 -402 C 80 -402 150 -372 152 -245 Z", acc)
            + line("M -90 -260 L -80 -370 M -30 -262 L -27 -396 M 30 -262 L 27 -396 M 90 -260 L 80 -370",
                darker(acc, 0.2), 9)
            + path(
                "M -162 -250 C -80 -278 80 -278 162 -250 L 160 -212 C 80 -238 -80 -238 -160 -212 Z", lighter(acc, 0.35))
            + path(cloud(0, -412, 36, 34, 9), 0xFFFFFF, 9);
        break;
    case Hair::Quiff:
        l.front = path("M -146 -175 C -160 -292 -112 -352 -42 -362 C -22 -428 84 -432 114 -372 C 152 -332 166 -272 146 "
                       "-175 C 136 -236 112 -262 72 -272 C 22 -262 -40 -280 -90 -262 C -120 -250 -138 -220 -146 -175 Z",
            h);
        l.front += line("M -30 -362 C 0 -400 60 -405 90 -372 M 10 -330 C 30 -355 70 -360 95 -340", strand, 9);
        break;
    case Hair::Twists:
        // Short twists standing out all round the top of the head.
        l.front = closeCap(h);
        for (int i = 0; i <= 8; ++i) {
            // Nine twists fan out evenly about straight up: 196 + 4 * 18.5 is 270 degrees, and the
            // last stands at 344. The middle one runs from (0, -346) to (0, -418).
            double a = (196 + i * 18.5) * std::numbers::pi / 180;
            Pt from { 128 * std::cos(a), -196 + 150 * std::sin(a) }, to { 196 * std::cos(a), -206 + 212 * std::sin(a) };
            std::string d = "M " + at(from) + " L " + at(to);
            // Three strokes on one line, from wide to narrow: the 50 wide outline shows 11 on each
            // side of the 28 wide hair, and the strand runs down the middle. Another order would
            // bury the narrower ones.
            l.front += outlineLine(d, 50) + line(d, h, 28) + line(d, strand, 6, 0.6);
        }
        l.ears = true;
        break;
    case Hair::FlatTop:
        l.front
            = path("M -146 -178 L -152 -332 C -152 -404 -142 -414 -100 -414 L 100 -414 C 142 -414 152 -404 152 -332 "
                   "L 146 -178 C 135 -240 100 -262 0 -262 C -100 -262 -135 -240 -146 -178 Z",
                h);
        l.front += line("M -110 -392 L 110 -392", strand, 9);
        break;
    case Hair::Headphones:
        // The headband is a 24 wide stroke on a 40 wide outline, leaving a rim of 8 on each side.
        // The ear cups follow it and cover its ends at x -150 and 150; they also take the place of
        // the ears.
        l.front = partedCap(h, 150, -170) + line("M 0 -322 L 0 -376", strand, 8)
            + outlineLine("M -150 -196 C -170 -420 170 -420 150 -196", 40)
            + line("M -150 -196 C -170 -420 170 -420 150 -196", acc, 24)
            + path(
                "M -176 -236 L -136 -236 C -126 -236 -120 -228 -120 -218 L -120 -150 C -120 -140 -126 -132 -136 -132 L "
                "-176 -132 C -186 -132 -192 -140 -192 -150 L -192 -218 C -192 -228 -186 -236 -176 -236 Z",
                acc)
            + path("M 176 -236 L 136 -236 C 126 -236 120 -228 120 -218 L 120 -150 C 120 -140 126 -132 136 -132 L 176 "
                   "-132 C "
                   "186 -132 192 -140 192 -150 L 192 -218 C 192 -228 186 -236 176 -236 Z",
                acc)
            + line("M -168 -216 L -168 -152 M 168 -216 L 168 -152", lighter(acc, 0.4), 9);
        l.ears = false;
        break;
    case Hair::Bowl:
        l.front = path("M -154 -175 C -166 -322 -95 -388 0 -388 C 95 -388 166 -322 154 -175 L 141 -176 C 140 -200 134 "
                       "-222 126 -234 L -126 -234 C -134 -222 -140 -200 -141 -176 Z",
            h);
        l.front
            += line("M -80 -240 L -84 -300 M -30 -240 L -30 -320 M 30 -240 L 30 -320 M 80 -240 L 84 -300", strand, 8)
            + shine(h, -366, 56);
        l.ears = false;
        break;
    case Hair::Sweatband:
        // The spikes exist only above the band and end in a straight edge at -272, which the band
        // drawn next has to cover.
        l.front = path("M -140 -272 L -152 -322 L -112 -340 L -104 -392 L -56 -356 L -20 -408 L 16 -356 L 62 -402 L 76 "
                       "-346 L 126 -366 L 122 -312 L 152 -300 L 140 -272 Z",
            h);
        l.front += path("M -148 -302 C -80 -324 80 -324 148 -302 L 146 -250 C 80 -272 -80 -272 -146 -250 Z", acc)
            + line("M -140 -276 C -80 -296 80 -296 140 -276", 0xFFFFFF, 9);
        break;
    case Hair::Crown:
        // The hair is kept 8 lower than the usual crop. The jewels have fixed colours and do not
        // follow the accent of the crown.
        l.front = crop(h, -370)
            + path("M -122 -322 L -130 -428 L -72 -378 L -36 -446 L 0 -386 L 36 -446 L 72 -378 L 130 -428 L 122 -322 C "
                   "60 -340 -60 -340 -122 -322 Z",
                acc)
            + circle(-60, -344, 13, 0xE63946, 7) + circle(0, -350, 14, 0x3A86FF, 7) + circle(60, -344, 13, 0x3CB371, 7);
        break;
    case Hair::TightCurls: {
        auto top = arcPoints(0, -196, 148, 166, 184, 356, 13);
        l.front = path("M " + at(top.front()) + bumps(top, true, 0.7)
                + " C 130 -262 60 -286 0 -280 C -60 -286 -130 -262 " + at(top.front()) + " Z",
            h);
        // Small marks placed by hand within the hair; they have to be moved along with it if the
        // outline above changes.
        for (Pt p : { Pt { -80, -320 }, Pt { -30, -338 }, Pt { 25, -336 }, Pt { 75, -318 }, Pt { -110, -280 },
                 Pt { 110, -282 }, Pt { -50, -300 }, Pt { 5, -305 }, Pt { 55, -295 } })
            l.front += circle(p.x, p.y, 7, strand, 0);
        break;
    }
    case Hair::BucketHat:
        // The brim is painted after the crown of the hat and laps over its lower edge, so the hat
        // seems to come down towards the viewer.
        l.front = path("M -152 -248 L -162 -172 L -138 -202 L -146 -158 L -120 -228 Z", h, 9)
            + path("M 152 -248 L 162 -172 L 138 -202 L 146 -158 L 120 -228 Z", h, 9)
            + path("M -120 -282 C -116 -372 -70 -398 0 -398 C 70 -398 116 -372 120 -282 Z", acc)
            + path("M -196 -222 C -176 -276 -120 -292 0 -292 C 120 -292 176 -276 196 -222 C 130 -250 -130 -250 -196 "
                   "-222 Z",
                darker(acc, 0.15))
            + line("M -116 -300 C -40 -314 40 -314 116 -300", darker(acc, 0.3), 9);
        break;
    // A style placed before Bunches in the enum but given no case here ends up with the plain
    // crop.
    default:
        l.front = crop(h);
        break;
    }
    return l;
}

HairLayers girls(const HeadLook& look)
{
    const std::uint32_t h = look.hairColour, strand = strandOf(h), acc = look.accent;
    HairLayers l;
    switch (look.hair) {
    case Hair::Bunches:
        // The bunches lie behind the head, while the bows are in front, over the places where the
        // bunches meet the cap.
        l.back = path(cloud(-186, -262, 56, 76, 8), h) + path(cloud(186, -262, 56, 76, 8), h);
        l.front = partedCap(h) + ribbonBow(-146, -306, acc, 0.8) + ribbonBow(146, -306, acc, 0.8);
        break;
    case Hair::Ponytail:
        // The tail starts behind the head, and the tie in `front` covers the spot where it leaves
        // the hair. The strand on the tail is drawn in `front` too.
        l.back = path(
            "M 50 -372 C 150 -420 236 -346 222 -236 C 212 -166 184 -120 206 -70 C 148 -96 140 -196 130 -262 Z", h);
        l.front = path("M -146 -180 C -166 -300 -95 -382 10 -382 C 110 -382 168 -300 146 -180 C 138 -236 116 -262 80 "
                       "-270 C 20 -250 -60 -246 -110 -262 C -128 -240 -140 -212 -146 -180 Z",
                      h)
            + ellipse(96, -366, 22, 30, acc, 9) + line("M 150 -330 C 190 -290 196 -220 190 -160", strand, 8);
        break;
    case Hair::Bob:
        l.front = path("M -172 -118 C -192 -300 -110 -392 0 -392 C 110 -392 192 -300 172 -118 C 150 -104 138 -110 125 "
                       "-118 C 128 -170 128 -215 122 -246 L -122 -246 C -128 -215 -128 -170 -125 -118 C -138 -110 -150 "
                       "-104 -172 -118 Z",
            h);
        l.front
            += line("M -80 -252 L -82 -300 M -30 -252 L -30 -320 M 30 -252 L 30 -320 M 80 -252 L 82 -300", strand, 8)
            + shine(h, -370, 60);
        l.ears = false;
        break;
    case Hair::Long:
        l.back = longBack(h, 34);
        l.front = path("M -150 -110 C -172 -300 -100 -382 10 -382 C 112 -382 172 -300 150 -110 C 142 -180 132 -232 102 "
                       "-262 C 40 -248 -40 -266 -102 -250 C -126 -220 -138 -180 -150 -110 Z",
            h);
        l.front += line("M 60 -360 C 20 -320 -20 -290 -60 -282", strand, 8);
        l.ears = false;
        break;
    case Hair::Puffs:
        l.back = path(cloud(-118, -344, 78, 72, 10), h) + path(cloud(118, -344, 78, 72, 10), h);
        l.front = closeCap(h)
            + path("M -90 -316 C -76 -300 -60 -296 -46 -306 L -56 -330 C -70 -322 -80 -324 -90 -336 Z", acc, 8)
            + path("M 90 -316 C 76 -300 60 -296 46 -306 L 56 -330 C 70 -322 80 -324 90 -336 Z", acc, 8);
        break;
    case Hair::Plaits:
        l.front = partedCap(h) + plait(-156, -200, -22, h, acc) + plait(156, -200, -22, h, acc);
        break;
    case Hair::TopBun:
        // The bun reaches down to -330 and so overlaps the cap, whose top is at -354. The ribbon
        // painted last lies across that seam.
        l.front = closeCap(h) + circle(0, -396, 66, h)
            + line("M -34 -400 C -20 -430 30 -430 36 -396 C 36 -370 0 -366 -6 -386", strand, 9)
            + path("M -56 -350 C -20 -338 20 -338 56 -350 L 52 -334 C 20 -322 -20 -322 -52 -334 Z", acc, 8);
        break;
    case Hair::LongCurls: {
        // These points go clockwise, up the left side, over the top and down the right, so the
        // outward bumps bulge away from the head. Listing them the other way round would turn the
        // curls inwards.
        l.back = path("M -186 40"
                + bumps({ { -186, 40 }, { -210, -60 }, { -218, -160 }, { -200, -270 }, { -140, -360 }, { -50, -402 },
                            { 50, -402 }, { 140, -360 }, { 200, -270 }, { 218, -160 }, { 210, -60 }, { 186, 40 } },
                    true, 0.66)
                + " C 150 50 110 30 100 -10 L 88 -52 L -88 -52 L -100 -10 C -110 30 -150 50 -186 40 Z",
            h);
        // The same hairline as the Afro's with six bumps instead of seven, which makes each span
        // 26 degrees and the curls larger.
        auto fringe = arcPoints(0, -152, 150, 135, 192, 348, 6);
        std::string edge = "M " + at(fringe.front()) + bumps(fringe, false, 0.6);
        l.front = fill(edge + " A 160 170 0 0 0 " + at(fringe.front()) + " Z", h) + outlineLine(edge)
            + line("M -160 -120 a 20 20 0 1 1 26 -10 M 150 -60 a 20 20 0 1 1 26 10 M -170 0 a 18 18 0 1 1 24 -8",
                strand, 8);
        l.ears = false;
        break;
    }
    case Hair::Pixie:
        l.front
            = path("M -148 -168 C -170 -300 -100 -384 5 -384 C 110 -384 170 -300 148 -196 L 130 -220 L 126 -250 L "
                   "96 -236 L 70 -272 L 30 -232 L 0 -262 L -44 -222 L -70 -250 L -100 -216 L -124 -236 L -138 -196 Z",
                h);
        l.front += line("M 80 -350 C 40 -320 0 -290 -40 -272", strand, 8);
        break;
    case Hair::Headscarf:
        // The second outline is the opening for the face, an ellipse of 124 by 140 about (0,
        // -182). It takes two half arcs because SVG draws nothing for an arc that ends where it
        // starts. The hair colour is not used by this style.
        l.front = path(
            "M -196 16 C -214 -300 -124 -408 0 -408 C 124 -408 214 -300 196 16 C 110 36 -110 36 -196 16 Z M -124 "
            "-182 A 124 140 0 1 0 124 -182 A 124 140 0 1 0 -124 -182 Z",
            acc, 12, true);
        l.front
            += line("M -150 -20 C -90 10 60 12 150 -30 M 132 -300 C 160 -230 168 -150 160 -60", darker(acc, 0.22), 9);
        l.ears = false;
        break;
    case Hair::SidePony:
        l.front
            = path("M -146 -178 C -166 -300 -95 -382 10 -382 C 110 -382 168 -300 146 -178 C 138 -236 110 -268 60 -276 "
                   "C 0 -262 -70 -258 -120 -240 C -132 -222 -140 -204 -146 -178 Z",
                  h)
            + path("M -140 -236 C -200 -220 -214 -140 -196 -60 C -186 -10 -196 14 -214 36 C -160 30 -150 -10 -150 -60 "
                   "C -150 "
                   "-120 -146 -180 -126 -222 Z",
                h)
            + ellipse(-146, -228, 24, 30, acc, 9);
        break;
    case Hair::Bow:
        l.front
            = path(
                  "M -150 -140 C -172 -300 -100 -384 0 -384 C 100 -384 172 -300 150 -140 C 140 -196 124 -240 92 -264 C "
                  "40 -252 -40 -252 -92 -264 C -124 -240 -140 -196 -150 -140 Z",
                  h)
            + ribbonBow(78, -368, acc, 1.35);
        l.ears = false;
        break;
    case Hair::SunHat:
        l.back = longBack(h, 20, 170);
        // Unlike the bucket hat, the brim goes first and the crown stands on it, hiding its far
        // edge. The band's pink and the white flower are fixed; the accent colours the straw
        // alone.
        l.front = ellipse(0, -290, 222, 46, acc)
            + path("M -112 -300 C -112 -380 -60 -404 0 -404 C 60 -404 112 -380 112 -300 Z", acc)
            + path("M -114 -316 C -40 -334 40 -334 114 -316 L 112 -292 C 40 -308 -40 -308 -112 -292 Z", 0xF15BB5, 8)
            + flower(96, -322, 0xFFFFFF, 18);
        l.ears = false;
        break;
    case Hair::BigAfro: {
        l.back = path(cloud(0, -226, 226, 192, 16), h);
        auto hair = arcPoints(0, -152, 150, 135, 192, 348, 7);
        // The same hairline and closing arc as the Afro's. The arc's radii are fitted to the
        // points above, so the two have to be changed together.
        std::string edge = "M " + at(hair.front()) + bumps(hair, false, 0.6);
        l.front = fill(edge + " A 158 168 0 0 0 " + at(hair.front()) + " Z", h) + outlineLine(edge)
            + path("M -196 -300 C -100 -352 100 -352 196 -300 L 190 -270 C 100 -320 -100 -320 -190 -270 Z", acc, 9);
        l.ears = false;
        break;
    }
    case Hair::FlowerCrown:
        l.back = longBack(h, 30);
        l.front = partedCap(h, 150, -120);
        for (int i = 0; i < 5; ++i) {
            // The flowers follow half a sine wave: y goes from -322 through about -337.6 to -344
            // in the middle and back. The 4.0 keeps i / 4 from being an integer division, which
            // would flatten the first four.
            double x = -120 + i * 60, y = -322 - 22 * std::sin((i / 4.0) * std::numbers::pi);
            // Accent and white take turns, beginning and ending with the accent.
            l.front += flower(x, y, i % 2 ? 0xFFFFFF : acc, 16);
        }
        l.ears = false;
        break;
    case Hair::AliceBand:
        l.back
            = path("M -176 -60 C -196 -300 -110 -392 0 -392 C 110 -392 196 -300 176 -60 C 200 -40 170 -20 150 -30 L 90 "
                   "-60 L -90 -60 L -150 -30 C -170 -20 -200 -40 -176 -60 Z",
                h);
        l.front
            = path("M -150 -110 C -172 -300 -100 -382 0 -382 C 100 -382 172 -300 150 -110 C 140 -180 126 -232 96 -262 "
                   "C 40 -270 -40 -270 -96 -262 C -126 -232 -140 -180 -150 -110 Z",
                  h)
            + path("M -156 -250 C -120 -370 120 -370 156 -250 L 138 -240 C 110 -338 -110 -338 -138 -240 Z", acc, 9);
        l.ears = false;
        break;
    case Hair::CurlyBob: {
        // An end angle of 390 is 30 degrees beyond a full turn, so the curls run from the lower
        // left over the top to the lower right, from about (-158, -115) to (158, -115).
        auto out = arcPoints(0, -205, 182, 180, 150, 390, 14);
        l.front = path("M " + at(out.front()) + bumps(out, true, 0.7)
                + " C 140 -160 130 -230 100 -256 C 40 -240 -40 -240 -100 -256 C -130 -230 -140 -160 " + at(out.front())
                + " Z",
            h);
        l.front += line(
            "M -60 -330 a 18 18 0 1 1 24 -8 M 40 -345 a 18 18 0 1 1 24 6 M -150 -180 a 16 16 0 1 1 20 -8", strand, 8);
        l.ears = false;
        break;
    }
    case Hair::LowTails:
        // The tails hang behind the head from near y -150; the bows in `front`, at -134, cover
        // where they begin.
        l.back = path("M -150 -150 C -200 -120 -210 -20 -180 40 C -170 0 -150 -60 -130 -100 Z", h)
            + path("M 150 -150 C 200 -120 210 -20 180 40 C 170 0 150 -60 130 -100 Z", h);
        l.front
            = path("M -148 -130 C -170 -300 -100 -384 0 -384 C 100 -384 170 -300 148 -130 C 140 -180 130 -220 120 -240 "
                   "L "
                   "90 -226 L 70 -250 L 40 -228 L 10 -252 L -20 -228 L -50 -252 L -80 -228 L -104 -248 L -120 -240 C "
                   "-130 -220 -140 -180 -148 -130 Z",
                  h)
            + ribbonBow(-152, -134, acc, 0.7) + ribbonBow(152, -134, acc, 0.7);
        l.ears = false;
        break;
    case Hair::CatEars:
        // The ears come before the hair, which covers their feet, and the band is painted last
        // over both, so the ears seem fixed to it.
        l.front = path("M -132 -300 L -150 -420 L -56 -352 Z", acc, 10)
            + path("M 132 -300 L 150 -420 L 56 -352 Z", acc, 10)
            + fill("M -124 -322 L -134 -390 L -80 -350 Z", 0xF8A5C2)
            + fill("M 124 -322 L 134 -390 L 80 -350 Z", 0xF8A5C2);
        l.front += path(
            "M -150 -160 C -172 -300 -100 -380 0 -380 C 100 -380 172 -300 150 -160 C 146 -200 136 -236 116 -252 C "
            "90 -236 70 -262 40 -246 C 10 -264 -20 -240 -50 -258 C -80 -240 -106 -256 -120 -246 C -138 -226 -146 "
            "-196 -150 -160 Z",
            h);
        l.front += path("M -148 -300 C -90 -370 90 -370 148 -300 L 136 -288 C 90 -350 -90 -350 -136 -288 Z", acc, 8);
        break;
    // A style from Bunches on without a case of its own gets the plain parted hair.
    default:
        l.front = partedCap(h);
        break;
    }
    return l;
}

}

// The enum's order decides here: values before Bunches go to `boys`, Bunches and later ones to
// `girls`. A new style put on the wrong side would miss its case and silently get the other
// function's default.
HairLayers drawHair(const HeadLook& look) { return look.hair < Hair::Bunches ? boys(look) : girls(look); }

} // namespace geheue
