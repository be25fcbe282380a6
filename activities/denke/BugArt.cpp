/*
 * Builds the pictures of the insect board in two ways. The leaf and the wood are SVG texts put
 * together from loops and fixed pieces, passed through vk::svg::paint, made into a picture on
 * first use and then shared by every caller. The ground and the insects are drawn straight into a
 * Graphics, where later shapes cover earlier ones, so the order of the calls is the stacking
 * order. makeWalker and makeFlier give each leg, wing and body a named Shape with its origin at
 * the joint or on the body's axis, so a part can be turned or scaled without being drawn again.
 */
#include "activities/denke/BugArt.h"

#include "vk/Palette.h"
#include "vk/SvgText.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace denke::art {

using namespace vk::palette;
using platform::Graphics;

namespace {

constexpr std::uint32_t kAnt = 0xB4552D; // a red-brown ant
constexpr std::uint32_t kAntDark = 0x7E3A1E;
constexpr std::uint32_t kLadybird = 0xE63B2E;
constexpr std::uint32_t kLeg = 0x4A3B35;
constexpr std::uint32_t kButterflyBody = 0x4B3F72;
constexpr double kLine = 6;

// Draws in coordinates mirrored by the signs sx and sy, so one drawing serves both sides.
struct Pen {
    // Only a reference: the current point, line style and fill live in the Graphics, so Pen calls
    // and direct calls on g can be mixed freely within one shape.
    Graphics& g;
    double sx = 1;
    double sy = 1;
    void move(double x, double y) { g.moveTo(sx * x, sy * y); }
    void line(double x, double y) { g.lineTo(sx * x, sy * y); }
    void curve(double cx, double cy, double x, double y) { g.curveTo(sx * cx, sy * cy, sx * x, sy * y); }
    void cubic(double c1x, double c1y, double c2x, double c2y, double x, double y)
    {
        g.cubicCurveTo(sx * c1x, sy * c1y, sx * c2x, sy * c2y, sx * x, sy * y);
    }
    void circle(double x, double y, double r) { g.drawCircle(sx * x, sy * y, r); }
    void ellipse(double cx, double cy, double w, double h) { g.drawEllipse(sx * cx - w / 2, sy * cy - h / 2, w, h); }
};

// Numbers written into SVG text; every argument is passed as a double.
template <class... Numbers> std::string format(const char* pattern, Numbers... numbers)
{
    // snprintf cuts a piece off at 255 characters, so longer markup has to be split over several
    // calls, as woodSvg does. Because of the cast to double, patterns may hold only floating-point
    // conversions such as %.0f; a %d would be undefined behaviour.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, double(numbers)...);
    return buffer;
}

// A leaf seen from close by: veins branching from the midrib towards the tip, two holes that
// something has nibbled and a few drops of dew.
std::string leafSvg()
{
    std::string veins;
    for (int k = 0; k < 9; ++k) {
        double y = 10 + 105 * k;
        // Follows the lean of the midrib drawn below, which runs from x 424 at the top to 436 at
        // the bottom. At k = 4, y is 430 and mid is 430, so the veins start on the midrib all the
        // way down.
        double mid = 424 + 12 * (y / 860);
        veins += format("M%.0f %.0f C%.0f %.0f %.0f %.0f %.0f %.0f ", mid, y, mid - 70, y - 20, mid - 190, y - 70,
            mid - 360, y - 160);
        // The right-hand vein leaves the midrib 40 lower than the left-hand one, so the two sides
        // alternate instead of meeting in pairs.
        veins += format("M%.0f %.0f C%.0f %.0f %.0f %.0f %.0f %.0f ", mid, y + 40, mid + 70, y + 20, mid + 190, y - 30,
            mid + 360, y - 120);
        // Small veins that branch off the large ones.
        veins += format("M%.0f %.0f Q%.0f %.0f %.0f %.0f ", mid - 150, y - 50, mid - 170, y - 10, mid - 200, y + 20);
        // Starts at y - 5 where the left twig starts at y - 50, because it has to sit on the
        // right-hand vein, which lies lower.
        veins += format("M%.0f %.0f Q%.0f %.0f %.0f %.0f ", mid + 150, y - 5, mid + 170, y + 35, mid + 200, y + 65);
    }
    std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="860" height="860">
<defs><radialGradient id="g" cx="0.45" cy="0.42" r="0.72">
<stop offset="0" stop-color="#8FD763"/><stop offset="0.6" stop-color="#6CBF45"/><stop offset="1" stop-color="{grassDeep}"/>
</radialGradient></defs>
<rect width="860" height="860" fill="url(#g)"/>
)svg";
    // The same veins are stroked twice, 13 wide in dark green and then 6 wide in light green,
    // which leaves a dark rim of 3.5 on each side. Swapping the two would bury the light line. The
    // midrib below is built the same way with 32 and 18.
    svg += "<path d=\"" + veins
        + "\" fill=\"none\" stroke=\"#3F8526\" stroke-width=\"13\" stroke-linecap=\"round\"/>\n";
    svg += "<path d=\"" + veins + "\" fill=\"none\" stroke=\"#B9E38E\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n";
    svg += R"svg(<path d="M424 -20 C432 280 444 580 436 880" fill="none" stroke="#3F8526" stroke-width="32"/>
<path d="M424 -20 C432 280 444 580 436 880" fill="none" stroke="#CDEFA4" stroke-width="18"/>
<path d="M250 520 a28 28 0 0 1 40 14 a22 22 0 0 1 -2 42 a26 26 0 0 1 -42 6 a22 22 0 0 1 -12 -42 a20 20 0 0 1 16 -20 Z" fill="#8A5A32" stroke="{outline}" stroke-width="5"/>
<path d="M600 276 a18 18 0 0 1 28 8 a16 16 0 0 1 0 28 a18 18 0 0 1 -30 2 a16 16 0 0 1 2 -38 Z" fill="#8A5A32" stroke="{outline}" stroke-width="5"/>
<g stroke="{outline}" stroke-width="3">
<circle cx="330" cy="250" r="17" fill="#E4F7FF" fill-opacity="0.85"/>
<circle cx="560" cy="560" r="22" fill="#E4F7FF" fill-opacity="0.85"/>
<circle cx="190" cy="360" r="12" fill="#E4F7FF" fill-opacity="0.85"/>
<circle cx="650" cy="450" r="13" fill="#E4F7FF" fill-opacity="0.85"/>
<circle cx="480" cy="170" r="11" fill="#E4F7FF" fill-opacity="0.85"/>
<circle cx="380" cy="660" r="15" fill="#E4F7FF" fill-opacity="0.85"/>
</g>
<g fill="{white}">
<circle cx="324" cy="244" r="5"/><circle cx="553" cy="552" r="7"/><circle cx="186" cy="356" r="4"/>
<circle cx="646" cy="446" r="4"/><circle cx="477" cy="166" r="3.5"/><circle cx="375" cy="655" r="5"/>
</g>
</svg>)svg";
    return svg;
}

// Boards of wood side by side: each plank with its grain, a joint where two lengths meet, nails,
// and here and there a knot.
std::string woodSvg()
{
    static constexpr std::array<const char*, 3> kPlanks { "#D39A5F", "#C48A50", "#DDA86C" };
    // Eight planks of 108 make 864, just over the 860 of the picture, so no bare strip is left at
    // the right edge.
    constexpr double kPlank = 108;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"860\" height=\"860\">\n";
    for (int i = 0; i < 8; ++i) {
        double x = i * kPlank;
        svg += format("<rect x=\"%.0f\" y=\"0\" width=\"%.0f\" height=\"860\" fill=\"", x, kPlank)
            + kPlanks[std::size_t(i) % kPlanks.size()] + "\"/>\n";
        for (int line = 0; line < 3; ++line) {
            // Three grain lines per plank, at 22, 52 and 82 from its left edge, and 6 further
            // right on odd planks, so that neighbours don't look copied.
            double gx = x + 22 + line * 30 + (i % 2) * 6;
            svg += format("<path d=\"M%.0f -10 C%.0f 200 %.0f 420 %.0f 620 S%.0f 800 %.0f 870\" ", gx, gx + 10, gx - 12,
                       gx + 6, gx - 6, gx + 2)
                + "fill=\"none\" stroke=\"#A8703F\" stroke-width=\"4\" stroke-opacity=\"0.7\"/>\n";
        }
        // Spreads the joints without a random source, so the wood comes out the same each time.
        // The remainder keeps them from 90 to below 790: planks 0 to 4 get 90, 323, 556, 789 and
        // 322, and joints side by side never line up.
        double joint = 90 + std::fmod(i * 233.0, 700);
        svg += format(
            "<path d=\"M%.0f %.0f L%.0f %.0f\" stroke=\"{outline}\" stroke-width=\"5\" stroke-opacity=\"0.8\"/>\n", x,
            joint, x + kPlank, joint);
        // Two nails above and two below the joint, 18 away from it and 20 in from the plank's
        // edges, so each board end is held at both corners.
        for (double side : { -18.0, 18.0 })
            svg += format("<circle cx=\"%.0f\" cy=\"%.0f\" r=\"6\" fill=\"#8D99AE\" stroke=\"{outline}\" "
                          "stroke-width=\"2.5\"/>\n",
                       x + 20, joint + side)
                + format("<circle cx=\"%.0f\" cy=\"%.0f\" r=\"6\" fill=\"#8D99AE\" stroke=\"{outline}\" "
                         "stroke-width=\"2.5\"/>\n",
                    x + kPlank - 20, joint + side);
        // Planks 1, 4 and 7 stay without a knot.
        if (i % 3 != 1) {
            // Places the knot between 150 and 710 by the same remainder method: plank 2 gives 754,
            // less 560 is 194, so its knot lies at 344. Sideways it stays within the plank, as its
            // half width of 30 fits around a centre at 44 or 66.
            double ky = 150 + std::fmod(i * 317.0 + 120, 560);
            double kx = x + 54 + (i % 2 ? -10 : 12);
            svg += format("<ellipse cx=\"%.0f\" cy=\"%.0f\" rx=\"30\" ry=\"46\" fill=\"none\" stroke=\"#A8703F\" "
                          "stroke-width=\"4\"/>\n",
                       kx, ky)
                + format("<ellipse cx=\"%.0f\" cy=\"%.0f\" rx=\"15\" ry=\"24\" fill=\"#8A5A32\" stroke=\"#6B4226\" "
                         "stroke-width=\"4\"/>\n",
                    kx, ky);
        }
    }
    // The seams come after all the planks, since each plank's rectangle would otherwise paint over
    // half of the line on its left. They also cover the ends of the joints.
    for (int i = 1; i < 8; ++i)
        svg += format(
            "<path d=\"M%.0f 0 L%.0f 860\" stroke=\"{outline}\" stroke-width=\"5\" stroke-opacity=\"0.85\"/>\n",
            i * kPlank, i * kPlank);
    svg += "</svg>";
    return svg;
}

// Every leg, wing and body is made here. The names given to it are listed in the header as part of
// the drawings' interface, so a renamed part has to be changed there and wherever it is looked up.
std::shared_ptr<platform::Shape> part(const char* name)
{
    auto s = std::make_shared<platform::Shape>();
    s->setName(name);
    return s;
}

} // namespace

std::shared_ptr<platform::SvgPicture> leaf()
{
    // A local static is set up on the first call only. Every caller gets the same picture, so a
    // change made through one pointer would show everywhere the leaf is used.
    static std::shared_ptr<platform::SvgPicture> picture = platform::SvgPicture::fromString(vk::svg::paint(leafSvg()));
    return picture;
}

std::shared_ptr<platform::SvgPicture> wood()
{
    static std::shared_ptr<platform::SvgPicture> picture = platform::SvgPicture::fromString(vk::svg::paint(woodSvg()));
    return picture;
}

void drawGround(Graphics& g, double size)
{
    g.beginFill(0xDFF1FB);
    g.drawRect(0, 0, size, size);
    g.endFill();
    g.beginFill(0xC6E6F7);
    // Each 50 pixel square holds a dot of radius 4 at (12.5, 12.5) and one of 2.5 at (37.5, 37.5).
    // Neither touches the edge of its square, so a tile that starts on a multiple of 50 never cuts
    // through a dot.
    for (double y = 0; y < size; y += kGroundRepeat)
        for (double x = 0; x < size; x += kGroundRepeat) {
            g.drawCircle(x + kGroundRepeat / 4, y + kGroundRepeat / 4, 4);
            g.drawCircle(x + kGroundRepeat * 3 / 4, y + kGroundRepeat * 3 / 4, 2.5);
        }
    g.endFill();
}

platform::Point legRoot(Leg leg)
{
    switch (leg) {
    case Leg::Front:
        return { -12, -24 };
    case Leg::Middle:
        return { -14, -2 };
    case Leg::Back:
        return { -12, 20 };
    }
    // Reached only by a value outside the three enumerators; it gives the origin.
    return {};
}

void drawLeg(Graphics& g, Leg leg, bool right)
{
    // Knee and foot of the left leg at rest: the front leg reaches forward, the back one back.
    struct LegShape {
        platform::Point knee, foot, toe;
    };
    static constexpr LegShape kFront { { -46, -20 }, { -70, -56 }, { -80, -64 } };
    static constexpr LegShape kMiddle { { -56, -8 }, { -92, 10 }, { -104, 12 } };
    static constexpr LegShape kBack { { -48, 14 }, { -70, 58 }, { -76, 70 } };
    const LegShape& s = leg == Leg::Front ? kFront : leg == Leg::Middle ? kMiddle : kBack;
    // Mirrors y, not x, for a right leg, because makeWalker then turns it by 180 degrees. The
    // front foot at (-70, -56) is drawn at (-70, 56) and the turn brings it to (70, -56), the
    // exact mirror of the left foot.
    Pen p { g, 1, right ? -1.0 : 1.0 };
    // The whole leg is stroked once at 14 in the outline colour and again at 7 in the leg colour,
    // leaving a rim of 3.5 on both sides. Doing each segment in turn would put outline across the
    // knee.
    for (auto [width, colour] : { std::pair { 14.0, kOutline }, std::pair { 7.0, kLeg } }) {
        g.lineStyle(width, colour);
        p.move(0, 0);
        p.line(s.knee.x, s.knee.y);
        p.line(s.foot.x, s.foot.y);
        p.line(s.toe.x, s.toe.y);
    }
    // Switches the line off, so that whatever is drawn into the same Graphics next doesn't inherit
    // the leg's stroke.
    g.lineStyle();
}

void drawAntBody(Graphics& g)
{
    // Feelers first, so the head covers where they grow from.
    for (double side : { -1.0, 1.0 }) {
        Pen p { g, side, 1 };
        g.lineStyle(5, kOutline);
        p.move(10, -88);
        p.curve(18, -130, 46, -140);
        g.beginFill(kAnt);
        p.circle(46, -140, 6);
        g.endFill();
        // Jaws.
        p.move(8, -92);
        p.curve(14, -104, 4, -110);
    }
    // From here the body is built from back to front: abdomen, waist, thorax, head. Each overlaps
    // the one before and hides part of its outline, so the order decides which segment appears on
    // top.
    g.lineStyle(kLine, kOutline);
    g.beginFill(kAnt);
    g.drawEllipse(-42, 22, 84, 116);
    g.endFill();
    // The stripe ends are fitted to the abdomen's ellipse. At y 58 its edge is about 39 from the
    // middle and the stripe stops at 36; a change to the ellipse needs new end points here.
    g.lineStyle(5, kAntDark);
    g.moveTo(-36, 58);
    g.curveTo(0, 72, 36, 58);
    g.moveTo(-41, 88);
    g.curveTo(0, 104, 41, 88);
    g.moveTo(-34, 116);
    g.curveTo(0, 130, 34, 116);
    g.lineStyle();
    g.beginFill(kWhite, 0.35);
    g.drawEllipse(-28, 34, 16, 40);
    g.endFill();

    g.lineStyle(kLine, kOutline);
    g.beginFill(kAnt);
    g.drawEllipse(-12, 10, 24, 20);
    g.endFill();
    g.beginFill(kAnt);
    g.drawEllipse(-22, -38, 44, 62);
    g.endFill();
    g.beginFill(kAnt);
    g.drawEllipse(-33, -96, 66, 58);
    g.endFill();
    g.lineStyle();
    g.beginFill(kWhite, 0.35);
    g.drawEllipse(-14, -30, 10, 26);
    g.endFill();

    for (double side : { -1.0, 1.0 }) {
        Pen p { g, side, 1 };
        g.lineStyle(3, kOutline);
        g.beginFill(kWhite);
        p.circle(14, -74, 10);
        g.endFill();
        g.lineStyle();
        g.beginFill(kOutline);
        // The pupil sits 4 above the eye's centre, so the ant looks the way it walks. With radius
        // 5 it reaches 9 from that centre and stays inside the white of radius 10.
        p.circle(14, -78, 5);
        g.endFill();
    }
}

void drawLadybugBody(Graphics& g)
{
    for (double side : { -1.0, 1.0 }) {
        Pen p { g, side, 1 };
        g.lineStyle(5, kOutline);
        p.move(10, -80);
        p.curve(14, -100, 30, -108);
        g.beginFill(kOutline);
        p.circle(30, -108, 5);
        g.endFill();
    }
    // Head and shoulders go down before the wing case, whose circle of radius 66 around (0, 24)
    // starts at y -42 and so overlaps the lower part of both.
    g.lineStyle(kLine, kOutline);
    g.beginFill(kOutline);
    g.drawEllipse(-32, -86, 64, 44);
    g.endFill();
    g.beginFill(kOutline);
    g.drawEllipse(-48, -66, 96, 44);
    g.endFill();
    g.lineStyle();
    g.beginFill(kWhite);
    g.drawEllipse(-38, -58, 20, 16);
    g.drawEllipse(18, -58, 20, 16);
    g.endFill();

    g.lineStyle(kLine, kOutline);
    g.beginFill(kLadybird);
    g.drawCircle(0, 24, 66);
    g.endFill();
    g.lineStyle(5, kOutline);
    g.moveTo(0, -40);
    g.lineTo(0, 88);
    g.lineStyle();
    // One fill covers all six spots. None of them touches another, the middle line or the rim: the
    // largest reaches about 54 from the shell's centre, well within 66.
    g.beginFill(kOutline);
    for (double side : { -1.0, 1.0 }) {
        Pen p { g, side, 1 };
        p.circle(28, -6, 13);
        p.circle(40, 36, 11);
        p.circle(18, 64, 10);
    }
    g.endFill();
    g.beginFill(kWhite, 0.45);
    g.drawEllipse(-46, -20, 20, 32);
    g.endFill();

    for (double side : { -1.0, 1.0 }) {
        Pen p { g, side, 1 };
        g.lineStyle(3, kOutline);
        g.beginFill(kWhite);
        p.circle(13, -70, 8);
        g.endFill();
        g.lineStyle();
        g.beginFill(kOutline);
        p.circle(13, -73, 4);
        g.endFill();
    }
}

void drawWing(Graphics& g, bool right)
{
    // The left wing is the master drawing and the right one flips x. x = 0 is the body's axis, so
    // scaling the finished part in width folds the wing towards the body.
    Pen p { g, right ? -1.0 : 1.0, 1 };
    // The fore wing.
    g.lineStyle(kLine, kOutline);
    g.beginFill(kOrange);
    p.move(-4, -36);
    p.cubic(-30, -120, -120, -170, -178, -150);
    p.cubic(-210, -138, -204, -70, -168, -40);
    p.cubic(-128, -8, -60, -2, -4, -8);
    // Closes the outline along the wing's root at x -4, so the stroke runs right round. The body,
    // drawn later, hides this edge.
    p.line(-4, -36);
    g.endFill();
    g.lineStyle(4, kOutline);
    g.beginFill(kSun);
    p.move(-24, -36);
    p.cubic(-50, -96, -106, -128, -146, -118);
    p.cubic(-168, -110, -164, -78, -140, -58);
    p.cubic(-110, -36, -60, -26, -24, -36);
    g.endFill();
    g.lineStyle(3, kOutline);
    g.beginFill(kWhite);
    p.circle(-176, -128, 8);
    p.circle(-190, -96, 7);
    p.circle(-176, -64, 6);
    g.endFill();

    // The hind wing.
    g.lineStyle(kLine, kOutline);
    g.beginFill(kPink);
    p.move(-4, -2);
    p.cubic(-70, 0, -150, 20, -158, 70);
    p.cubic(-164, 118, -110, 140, -70, 120);
    p.cubic(-30, 100, -10, 50, -4, 20);
    p.line(-4, -2);
    g.endFill();
    g.lineStyle(4, kOutline);
    g.beginFill(kPurple);
    p.circle(-100, 72, 22);
    g.endFill();
    g.lineStyle();
    g.beginFill(kSun);
    p.circle(-100, 72, 10);
    g.endFill();
}

void drawButterflyBody(Graphics& g)
{
    for (double side : { -1.0, 1.0 }) {
        Pen p { g, side, 1 };
        g.lineStyle(4, kOutline);
        p.move(5, -70);
        p.curve(12, -112, 40, -130);
        g.beginFill(kOutline);
        p.circle(40, -130, 6);
        g.endFill();
    }
    // The abdomen comes first, then the thorax and the head over it, so each joint is covered by
    // the part further forward.
    g.lineStyle(kLine, kOutline);
    g.beginFill(kButterflyBody);
    g.drawEllipse(-11, -12, 22, 112);
    g.endFill();
    g.lineStyle(4, 0x7A6BB0);
    // Rings 16 wide fit inside the abdomen even where it narrows: at y 78 its half width is still
    // about 8.7, against the 8 used here.
    for (double y : { 14.0, 36.0, 58.0, 78.0 }) {
        g.moveTo(-8, y);
        g.lineTo(8, y);
    }
    g.lineStyle(kLine, kOutline);
    g.beginFill(kButterflyBody);
    g.drawEllipse(-15, -54, 30, 52);
    g.endFill();
    g.beginFill(kButterflyBody);
    g.drawCircle(0, -64, 14);
    g.endFill();
    g.lineStyle();
    g.beginFill(kWhite);
    g.drawCircle(-6, -68, 4.5);
    g.drawCircle(6, -68, 4.5);
    g.endFill();
}

std::shared_ptr<platform::Sprite> makeWalker(bool ladybug)
{
    auto walker = std::make_shared<platform::Sprite>();
    walker->setName("ant");
    static constexpr const char* kNames[6]
        = { "legfront_l", "legmid_l", "legback_l", "legfront_r", "legmid_r", "legback_r" };
    static constexpr Leg kKinds[3] = { Leg::Front, Leg::Middle, Leg::Back };
    // The first three entries are left legs and the last three right ones, in the same order of
    // kinds. i = 4 gives right and Middle, which matches "legmid_r"; kNames and kKinds must keep
    // that order.
    for (int i = 0; i < 6; ++i) {
        const bool right = i >= 3;
        const Leg kind = kKinds[i % 3];
        auto leg = walker->addChild(part(kNames[i]));
        drawLeg(leg->graphics(), kind, right);
        platform::Point root = legRoot(kind);
        // legRoot speaks for the left side only, so x changes sign here: the middle right leg goes
        // to (14, -2). The half turn on the next line belongs with the y mirroring in drawLeg, and
        // neither works without the other.
        leg->setPosition(right ? -root.x : root.x, root.y);
        leg->setRotation(right ? 180 : 0);
    }
    auto antbody = walker->addChild(part("antbody"));
    drawAntBody(antbody->graphics());
    auto lady = walker->addChild(part("ladybug"));
    drawLadybugBody(lady->graphics());
    // Both bodies are always built over the same six legs and only their visibility differs, so
    // the insect can be changed later without a new walker. The sprite is called "ant" in either
    // case.
    antbody->setVisible(!ladybug);
    lady->setVisible(ladybug);
    return walker;
}

std::shared_ptr<platform::Sprite> makeFlier()
{
    auto flier = std::make_shared<platform::Sprite>();
    flier->setName("butterfly");
    // The wings are added first because later children lie on top, and the body has to hide both
    // wing roots.
    drawWing(flier->addChild(part("bwing_l"))->graphics(), false);
    drawWing(flier->addChild(part("bwing_r"))->graphics(), true);
    drawButterflyBody(flier->addChild(part("body"))->graphics());
    return flier;
}

} // namespace denke::art
