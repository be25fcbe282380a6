/*
 * Builds the menu's pictures as SVG text and sets the words on them. Small helpers return
 * fragments for windows, doors, roofs, plants and clouds, and each house function joins them in
 * its own coordinates, later fragments covering earlier ones. makeLandscape puts the scenery and
 * the six houses on one sheet and adds labels whose positions repeat numbers from the house
 * functions. The doors table in landscapeSvg repeats them too, so moving a house or its door means
 * changing several places together. The toucan and the report button are separate pictures made in
 * the same way.
 */
#include "screens/menu/MenuArt.h"

#include "vk/Palette.h"
#include "vk/SvgText.h"

#include <cmath>
#include <vector>

namespace menu {

using screens::art::ArtSheet;
using screens::art::Label;
using vk::svg::format;
using vk::svg::hex;
namespace pal = vk::palette;

namespace {

// Made during static initialisation, so the functions below must not be called from another file's
// static initialiser, which may run before this string exists.
const std::string kLine = hex(pal::kOutline);
constexpr double kStroke = 4;

// Pieces that several houses share. Coordinates are the house's own.

std::string window(double x, double y, double w, double h, bool flowers = true)
{
    // The fragment reaches past the w by h given: the sill sticks out 6 on either side and down to
    // y + h + 7, and the flower box ends at y + h + 26. In the reading house y 314 and h 88 put
    // the box from 416 to 428, so whatever stands below has to leave that room.
    std::string s;
    s += format("<rect x='%g' y='%g' width='%g' height='%g' rx='7' fill='{white}' stroke='%s' stroke-width='4'/>", x, y,
        w, h, kLine.c_str());
    // The glass lies 7 inside the frame all round, so w and h both have to be more than 14.
    s += format("<rect x='%g' y='%g' width='%g' height='%g' rx='4' fill='#BDE6FB'/>", x + 7, y + 7, w - 14, h - 14);
    // The shine on the upper left of the glass goes in before the bars, so that they cross over
    // it.
    s += format("<path d='M%g,%g L%g,%g L%g,%g L%g,%g Z' fill='{white}' fill-opacity='0.65'/>", x + 10, y + h - 16,
        x + 10, y + 10, x + w * 0.45, y + 10, x + 10, y + h * 0.7);
    s += format("<path d='M%g,%g V%g M%g,%g H%g' stroke='{white}' stroke-width='6'/>", x + w / 2, y + 7, y + h - 7,
        x + 7, y + h / 2, x + w - 7);
    s += format("<rect x='%g' y='%g' width='%g' height='10' rx='3' fill='#E9DCC6' stroke='%s' stroke-width='3'/>",
        x - 6, y + h - 3, w + 12, kLine.c_str());
    if (flowers) {
        const char* colours[] = { "{coral}", "{sun}", "{pink}" };
        for (int i = 0; i < 3; ++i) {
            // The blossoms sit at 22, 50 and 78 per cent of the width, which keeps the row centred
            // for any w. With x 60 and w 84 they fall at 78.48, 102 and 125.52.
            double cx = x + w * (0.22 + 0.28 * i), cy = y + h + 12;
            s += format("<circle cx='%g' cy='%g' r='7' fill='%s' stroke='%s' stroke-width='2.5'/>", cx, cy, colours[i],
                kLine.c_str());
            s += format("<circle cx='%g' cy='%g' r='2.5' fill='{cream}'/>", cx, cy);
        }
        // The box is added after the blossoms and hides their lower part, so they seem to grow out
        // of it.
        s += format("<rect x='%g' y='%g' width='%g' height='12' rx='3' fill='%s' stroke='%s' stroke-width='3'/>", x - 2,
            y + h + 14, w + 4, hex(pal::kBrown).c_str(), kLine.c_str());
    }
    return s;
}

// An arched door standing on its step at the bottom of the house.
std::string door(double x, double bottom, double w, double h, std::uint32_t colour)
{
    // The height h counts the step as well. For the reading house, bottom 544, w 90 and h 132 give
    // r 45 and top 412: the arch springs at 457 and the door itself ends on the step at 532. h has
    // to be more than r + 12, or the straight sides would run upwards.
    double r = w / 2, top = bottom - h;
    std::string s;
    s += format("<rect x='%g' y='%g' width='%g' height='12' rx='3' fill='#CFC7BA' stroke='%s' stroke-width='3'/>",
        x - 14, bottom - 12, w + 28, kLine.c_str());
    // Both radii of the arc are half the width, which makes the arch an exact half circle; the
    // sweep flag of 1 bends it upwards.
    s += format("<path d='M%g,%g V%g A%g,%g 0 0 1 %g,%g V%g Z' fill='%s' stroke='%s' stroke-width='4'/>", x,
        bottom - 12, top + r, r, r, x + w, top + r, bottom - 12, hex(colour).c_str(), kLine.c_str());
    // The plank lines start 0.6 r below the top, which at a third of the width is well inside the
    // curve of the arch.
    s += format("<path d='M%g,%g V%g M%g,%g V%g' stroke='#000000' stroke-opacity='0.18' stroke-width='4'/>", x + w / 3,
        top + r * 0.6, bottom - 16, x + 2 * w / 3, top + r * 0.6, bottom - 16);
    s += format("<circle cx='%g' cy='%g' r='9' fill='#BDE6FB' stroke='%s' stroke-width='3'/>", x + r, top + r * 0.85,
        kLine.c_str());
    // The knob's height is a share of h - r, so it stays below the arch on tall and low doors
    // alike. In the example above it lands at 532 - 87 * 0.45 = 492.85.
    s += format("<circle cx='%g' cy='%g' r='5' fill='%s' stroke='%s' stroke-width='2.5'/>", x + w - 12,
        bottom - 12 - (h - r) * 0.45, hex(pal::kSun).c_str(), kLine.c_str());
    return s;
}

// A board framed in wood, for the house's word.
std::string plaque(double x, double y, double w, double h)
{
    // Only the board is drawn here. makeLandscape centres the word on it, so a plaque and its
    // label have to move together: the reading house's board at (103, 224), 180 by 62, has its
    // middle at (193, 255), the very numbers of its label.
    std::string s;
    s += format("<rect x='%g' y='%g' width='%g' height='%g' rx='10' fill='%s' stroke='%s' stroke-width='4'/>", x, y, w,
        h, hex(pal::kBrown).c_str(), kLine.c_str());
    s += format("<rect x='%g' y='%g' width='%g' height='%g' rx='6' fill='%s'/>", x + 6, y + 6, w - 12, h - 12,
        hex(pal::kCream).c_str());
    s += format("<circle cx='%g' cy='%g' r='3' fill='%s'/><circle cx='%g' cy='%g' r='3' fill='%s'/>", x + 12, y + h / 2,
        kLine.c_str(), x + w - 12, y + h / 2, kLine.c_str());
    return s;
}

// Lines of tiles across a gable roof whose apex is (ax, ay) and whose eaves run from (lx, by) to
// (rx, by), at the heights given.
std::string roofTiles(
    double ax, double ay, double lx, double rx, double by, std::vector<double> rows, const std::string& colour)
{
    // All rows go into one path element as separate strokes, so the colour is written once, after
    // the loop.
    std::string s = "<path d='";
    for (double y : rows) {
        // The share of the way down from apex to eaves, 0 to 1, also gives the roof's width at
        // that height. For the reading house's row at 168 it is 144 / 182, about 0.79, so the line
        // runs from about 60 to 327 after the 10 taken off at either end. by must differ from ay,
        // and a row too near the apex would have its ends cross over.
        double t = (y - ay) / (by - ay);
        s += format("M%g,%g L%g,%g ", ax + (lx - ax) * t + 10, y, ax + (rx - ax) * t - 10, y);
    }
    s += format("' stroke='%s' stroke-width='5' fill='none'/>", colour.c_str());
    return s;
}

// Takes the same apex and eaves as roofTiles, and a house has to give both calls the same numbers
// or the tile lines leave the roof.
std::string gableRoof(double ax, double ay, double lx, double rx, double by, std::uint32_t fill)
{
    return format("<path d='M%g,%g L%g,%g L%g,%g Z' fill='%s' stroke='%s' stroke-width='4'/>", lx, by, ax, ay, rx, by,
        hex(fill).c_str(), kLine.c_str());
}

// The board is 16 deep and the houses place it 8 above the top of the wall, so it covers the joint
// of roof and wall. With the wall at 206 it runs from 198 to 214.
std::string eave(double x, double y, double w, const std::string& colour)
{
    return format("<rect x='%g' y='%g' width='%g' height='16' rx='6' fill='%s' stroke='%s' stroke-width='4'/>", x, y, w,
        colour.c_str(), kLine.c_str());
}

// The fill goes into the text as it stands, so a caller may pass a hex colour or a colour name in
// braces.
std::string wall(double x, double y, double w, double h, const char* fill)
{
    return format("<rect x='%g' y='%g' width='%g' height='%g' fill='%s' stroke='%s' stroke-width='4'/>", x, y, w, h,
        fill, kLine.c_str());
}

// A round bush: its circles are outlined together, as one shape.
std::string bush(double cx, double cy, double r, std::uint32_t colour = pal::kGrassDeep)
{
    // Each row is an offset across, an offset down and a radius, all in multiples of r. With r 30
    // at (24, 676) the first circle is centred at (0, 680.5) with radius 21, so the bush spreads
    // about one and a half r to either side.
    double parts[][3] = { { -0.8, 0.15, 0.7 }, { 0, -0.25, 1 }, { 0.85, 0.1, 0.72 } };
    std::string outline, fill;
    for (auto& p : parts) {
        outline += format("<circle cx='%g' cy='%g' r='%g'/>", cx + p[0] * r, cy + p[1] * r, p[2] * r);
        fill += format("<circle cx='%g' cy='%g' r='%g'/>", cx + p[0] * r, cy + p[1] * r, p[2] * r);
    }
    // The circles are written twice: first with a stroke of 8, then without one on top. The second
    // set hides the inner half of the strokes and the lines where circles overlap, which leaves a
    // single outline 4 wide.
    return format("<g fill='%s' stroke='%s' stroke-width='8'>", hex(colour).c_str(), kLine.c_str()) + outline
        + format("</g><g fill='%s'>", hex(colour).c_str()) + fill
        + format("</g><circle cx='%g' cy='%g' r='%g' fill='{white}' fill-opacity='0.25'/>", cx - 0.2 * r, cy - 0.55 * r,
            0.28 * r);
}

// The three blades start side by side on the line y and reach at most 24 above it, so y is the
// ground and not the middle.
std::string tuft(double x, double y, std::uint32_t colour = pal::kGrassDeep)
{
    return format("<path d='M%g,%g q3,-16 8,-20 M%g,%g q1,-12 -5,-17 M%g,%g q0,-18 2,-24' stroke='%s' stroke-width='4' "
                  "fill='none'/>",
        x, y, x + 2, y, x + 4, y, hex(colour).c_str());
}

std::string flower(double x, double y, std::uint32_t petals)
{
    // The point given is the middle of the head. The stalk hangs 16 below it and goes in first, so
    // the petals cover its upper end.
    std::string s = format("<path d='M%g,%g v16' stroke='%s' stroke-width='3'/>", x, y, hex(pal::kGrassDeep).c_str());
    for (int i = 0; i < 5; ++i) {
        // Petals stand 72 degrees apart, starting straight up; the cosine is subtracted because y
        // grows downwards. The first is at (x, y - 6), the second near (x + 5.7, y - 1.9).
        double a = i * 2 * M_PI / 5;
        s += format("<circle cx='%.1f' cy='%.1f' r='5' fill='%s' stroke='%s' stroke-width='2'/>", x + 6 * std::sin(a),
            y - 6 * std::cos(a), hex(petals).c_str(), kLine.c_str());
    }
    return s
        + format("<circle cx='%g' cy='%g' r='3.5' fill='%s' stroke='%s' stroke-width='1.5'/>", x, y,
            hex(pal::kSun).c_str(), kLine.c_str());
}

std::string cloud(double cx, double cy, double scale)
{
    // Offsets across and down and a radius, all multiplied by scale. At scale 1 the cloud reaches
    // from 94 left of cx to 92 right of it.
    double parts[][3] = { { -60, 10, 34 }, { -22, -14, 44 }, { 26, -6, 40 }, { 62, 12, 30 }, { 0, 18, 34 } };
    std::string outline, fill;
    for (auto& p : parts) {
        outline += format("<circle cx='%g' cy='%g' r='%g'/>", cx + p[0] * scale, cy + p[1] * scale, p[2] * scale);
        fill += format("<circle cx='%g' cy='%g' r='%g'/>", cx + p[0] * scale, cy + p[1] * scale, p[2] * scale);
    }
    // Same two passes as in bush, here leaving 3.5 of the stroke showing. The stroke is not
    // scaled, so small clouds have the same line as large ones.
    return format("<g fill='{white}' stroke='%s' stroke-width='7'>", kLine.c_str()) + outline + "</g><g fill='{white}'>"
        + fill + "</g>";
}

// A smooth line through points, level at each of them: the top of the ground and the hills.
std::string smoothThrough(const std::vector<std::pair<double, double>>& points)
{
    // Reads the first point unasked, so the list must not be empty. The result is an open line;
    // the caller adds the corners that close it into a filled shape.
    std::string d = format("M%g,%g", points[0].first, points[0].second);
    for (std::size_t i = 1; i < points.size(); ++i) {
        auto [x0, y0] = points[i - 1];
        auto [x1, y1] = points[i];
        // Both control points lie halfway across, one at the height of either end, which makes the
        // curve level at the points and keeps it between their heights. From (0, 470) to (330,
        // 400) dx is 165 and the text is C165,470 165,400 330,400. The points have to run from
        // left to right.
        double dx = (x1 - x0) / 2;
        d += format(" C%g,%g %g,%g %g,%g", x0 + dx, y0, x1 - dx, y1, x1, y1);
    }
    return d;
}

std::string tree(double x, double groundY, double crownY, double r)
{
    // The trunk narrows from 22 at the ground to 14 at the crown, and its upper end disappears
    // behind the bush added after it.
    std::string s = format("<path d='M%g,%g L%g,%g L%g,%g L%g,%g Z' fill='%s' stroke='%s' stroke-width='4'/>", x - 11,
        groundY, x - 7, crownY, x + 7, crownY, x + 11, groundY, hex(pal::kBrown).c_str(), kLine.c_str());
    return s + bush(x, crownY, r, 0x5DB442);
}

// Sky, sun, hills, ground, paths, a brook with its pond, trees and flowers: everything of the
// landscape except the houses.
std::string landscapeSvg()
{
    // Written from back to front: sky, sun, clouds, hills, trees, ground, water, paths, plants.
    // Moving a piece up or down in this function changes what covers it.
    std::string s = vk::svg::open(kLandscapeWidth, kLandscapeHeight);
    // The gradients run from top to bottom of whichever shape uses them, not of the whole picture,
    // so the grass is lightest at the highest point of the ground. The names in braces are no SVG
    // colours and have to be replaced before the text is parsed.
    s += "<defs><linearGradient id='sky' x1='0' y1='0' x2='0' y2='1'>"
         "<stop offset='0' stop-color='#5DB8EE'/><stop offset='0.7' stop-color='#BFE7FB'/>"
         "<stop offset='1' stop-color='#E4F6FF'/></linearGradient>"
         "<linearGradient id='grass' x1='0' y1='0' x2='0' y2='1'>"
         "<stop offset='0' stop-color='#86D15A'/><stop offset='1' stop-color='#63B53F'/></linearGradient>"
         "<linearGradient id='water' x1='0' y1='0' x2='0' y2='1'>"
         "<stop offset='0' stop-color='#7FD0F5'/><stop offset='1' stop-color='{skyDeep}'/></linearGradient>"
         "</defs>";
    // The size 2700 by 768 is written out here and again in the closing corners of both hills, the
    // ground and the main path, so a new size has to reach all of them.
    s += "<rect width='2700' height='768' fill='url(#sky)'/>";

    // The sun, smiling; far enough right that the back button, top left, stays clear of its face
    // where the landscape comes to rest when the menu opens.
    s += "<g transform='translate(310 96)'><circle r='96' fill='#FFF3B0' fill-opacity='0.5'/>";
    // Twelve rays, 30 degrees apart, around the origin that the group's translate has moved to the
    // sun's middle. They run from 64 to 84, between the face of radius 52 and the edge of the halo
    // at 96.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        s += format("<path d='M%.1f,%.1f L%.1f,%.1f' stroke='%s' stroke-width='8'/>", 64 * std::cos(a),
            64 * std::sin(a), 84 * std::cos(a), 84 * std::sin(a), hex(pal::kOrange).c_str());
    }
    // From here to the closing tag the coordinates still count from the sun's middle, so eyes and
    // cheeks are mirrored by a change of sign.
    s += format("<circle r='52' fill='%s' stroke='%s' stroke-width='4'/>", hex(pal::kSun).c_str(), kLine.c_str());
    s += format("<circle cx='-17' cy='-8' r='6' fill='%s'/><circle cx='17' cy='-8' r='6' fill='%s'/>", kLine.c_str(),
        kLine.c_str());
    s += format("<path d='M-22,12 Q0,32 22,12' stroke='%s' stroke-width='5' fill='none'/>", kLine.c_str());
    s += "<circle cx='-30' cy='10' r='7' fill='#FF9F7A' fill-opacity='0.7'/><circle cx='30' cy='10' r='7' "
         "fill='#FF9F7A' fill-opacity='0.7'/></g>";

    s += cloud(700, 86, 1) + cloud(1440, 130, 0.8) + cloud(2080, 74, 1.1) + cloud(2560, 150, 0.7);

    // Far hills, then near hills, each a little darker.
    s += "<path d='"
        + smoothThrough({ { 0, 470 }, { 330, 400 }, { 700, 455 }, { 1050, 385 }, { 1400, 440 }, { 1750, 380 },
            { 2100, 430 }, { 2420, 390 }, { 2700, 430 } })
        + " L2700,768 L0,768 Z' fill='#B5E39A' stroke='#7FBF63' stroke-width='4'/>";
    // One foot height serves all the small trees: the far hill's top line lies above 430 at each
    // of these places, so every trunk starts on the green. The near hills follow later and stay
    // below them.
    for (double x : { 260.0, 300.0, 980.0, 1030.0, 1720.0, 1770.0, 2380.0 }) {
        double y = 430;
        s += format("<path d='M%g,%g v-26' stroke='#7FBF63' stroke-width='4'/><circle cx='%g' cy='%g' r='14' "
                    "fill='#8ED16F' stroke='#6FAF55' stroke-width='3'/>",
            x, y, x, y - 30);
    }
    s += "<path d='"
        + smoothThrough(
            { { 0, 540 }, { 420, 500 }, { 880, 545 }, { 1300, 480 }, { 1700, 470 }, { 2150, 520 }, { 2700, 490 } })
        + " L2700,768 L0,768 Z' fill='#9DD97C' stroke='#6FB35A' stroke-width='4'/>";

    // Trees standing behind the houses, in the gaps between them.
    s += tree(448, 660, 470, 52) + tree(796, 630, 468, 46) + tree(1248, 575, 452, 48) + tree(1712, 560, 440, 52)
        + tree(2222, 600, 470, 48);

    // The ground the houses stand on.
    s += "<path d='"
        + smoothThrough({ { 0, 650 }, { 238, 690 }, { 448, 645 }, { 624, 655 }, { 800, 612 }, { 1004, 606 },
            { 1240, 562 }, { 1483, 506 }, { 1720, 546 }, { 1966, 556 }, { 2222, 588 }, { 2465, 598 }, { 2700, 622 } })
        + " L2700,768 L0,768 Z' fill='url(#grass)' stroke='{grassDeep}' stroke-width='4'/>";

    // The brook runs down the hill into the pond.
    s += "<path d='M1236,556 C1250,590 1226,610 1250,640 C1262,656 1300,650 1320,660 L1262,668 C1230,650 1206,620 "
         "1222,590 C1228,575 1222,566 1220,558 Z' fill='url(#water)' stroke='{outline}' stroke-width='4'/>";
    // The pond goes in after the brook and covers its lower end, which finishes inside this
    // ellipse.
    s += "<ellipse cx='1318' cy='684' rx='112' ry='40' fill='url(#water)' stroke='{outline}' stroke-width='4'/>";
    s += "<path d='M1250,676 q22,-8 44,0 M1330,694 q22,-8 44,0 M1290,704 q16,-6 32,0' stroke='{white}' "
         "stroke-width='4' fill='none' stroke-opacity='0.8'/>";
    // A lily pad with its flower, then the duck: they come after the water and the ripples so that
    // they float on top.
    s += "<ellipse cx='1378' cy='676' rx='22' ry='9' fill='{green}' stroke='{outline}' stroke-width='3'/>"
         "<circle cx='1382' cy='670' r='6' fill='{pink}' stroke='{outline}' stroke-width='2'/>";
    // A duck on the pond.
    s += "<g transform='translate(1268 672)'><path d='M-22,0 Q-24,-14 -8,-12 Q-4,-26 8,-24 Q20,-22 16,-10 Q26,-8 "
         "24,2 Q0,10 -22,0 Z' fill='{sun}' stroke='{outline}' stroke-width='3'/>"
         "<path d='M16,-18 l10,2 -10,4 Z' fill='{orange}' stroke='{outline}' stroke-width='2'/>"
         "<circle cx='9' cy='-18' r='2.5' fill='{outline}'/></g>";

    // The main path along the bottom and a path up to each door.
    struct Door {
        // The middle of a door's foot in landscape coordinates, and the width that its path is
        // worked out from.
        double x, y, w;
    };
    // These follow from the houses placed in makeLandscape, to within one unit. The reading house
    // stands at (45, 180) and its door has its middle at 148 + 45 and its foot at 544, which gives
    // (238, 724). The ground's points use the same x values, 25 to 35 higher, so that each house
    // stands in the grass.
    const Door doors[] = { { 238, 724, 120 }, { 624, 680, 110 }, { 1004, 637, 100 }, { 1483, 536, 96 },
        { 1966, 584, 100 }, { 2465, 633, 104 } };
    std::string path = "M0,742 C300,730 500,748 800,738 C1100,728 1400,748 1700,738 C2000,728 2300,748 2700,736 "
                       "L2700,768 L0,768 Z";
    for (const Door& d : doors) {
        // The path is half of w wide at the door and w + 60 wide at y 746, where it meets the main
        // path. For the door at 1483 with w 96 it goes from 1459 to 1507 at the top and from 1405
        // to 1561 at the bottom.
        double half = d.w / 2;
        path += format(" M%g,%g C%g,%g %g,%g %g,746 L%g,746 C%g,%g %g,%g %g,%g Z", d.x - half / 2, d.y, d.x - half / 2,
            d.y + 40, d.x - half - 30, 700, d.x - half - 30, d.x + half + 30, d.x + half + 30, 700.0, d.x + half / 2,
            d.y + 40, d.x + half / 2, d.y);
    }
    s += "<path d='" + path + "' fill='#F3D9A4' stroke='#C9A46A' stroke-width='4' fill-rule='nonzero'/>";
    s += "<path d='M120,756 h10 M520,752 h14 M900,758 h10 M1350,754 h12 M1800,757 h10 M2250,753 h14 M2600,758 h10' "
         "stroke='#C9A46A' stroke-width='4'/>";

    // Flowers, bushes and tufts in the grass.
    s += bush(24, 676, 30) + bush(1120, 690, 26) + bush(1655, 690, 28) + bush(2690, 650, 30) + bush(2160, 690, 24);
    // Petal colours are dealt out in turn by the order of the flowers, starting again after five,
    // so putting a flower in the middle of the list recolours those after it.
    const std::uint32_t petals[] = { pal::kCoral, pal::kWhite, pal::kPink, pal::kPurple, pal::kOrange };
    const double flowers[][2] = { { 30, 716 }, { 400, 712 }, { 452, 700 }, { 760, 704 }, { 860, 690 }, { 1180, 710 },
        { 1420, 716 }, { 1600, 620 }, { 1640, 650 }, { 1700, 700 }, { 1780, 640 }, { 2050, 690 }, { 2200, 650 },
        { 2330, 700 }, { 2600, 690 }, { 2660, 716 } };
    int i = 0;
    for (auto& p : flowers)
        s += flower(p[0], p[1], petals[i++ % 5]);
    // Each pair is the foot of the first blade, so a tuft has to be given a point on the grass.
    const double tufts[][2] = { { 90, 730 }, { 340, 724 }, { 560, 712 }, { 700, 730 }, { 930, 712 }, { 1080, 724 },
        { 1450, 730 }, { 1560, 600 }, { 1820, 700 }, { 1900, 628 }, { 2100, 720 }, { 2300, 650 }, { 2560, 724 } };
    for (auto& p : tufts)
        s += tuft(p[0], p[1]);
    return s + vk::svg::close();
}

// 1, reading: a red-roofed house with an open book in its gable.
std::string readingHouse()
{
    // The picture's height, 544, is also the foot of the wall and of the door. The other houses
    // follow the same rule, which lets makeLandscape stand them on the ground by their top-left
    // corner alone.
    std::string s = vk::svg::open(387, 544);
    // The chimney comes before the roof. It goes down to 146, while the roof's edge passes it
    // between 93 and 133, so the slope cuts off its foot.
    s += format("<rect x='262' y='50' width='40' height='96' fill='#C8553D' stroke='%s' stroke-width='4'/>"
                "<rect x='254' y='40' width='56' height='16' rx='4' fill='#A8432F' stroke='%s' stroke-width='4'/>",
        kLine.c_str(), kLine.c_str());
    s += gableRoof(193, 24, 12, 375, 206, pal::kCoral) + roofTiles(193, 24, 12, 375, 206, { 168, 112 }, "#E04F4F");
    s += wall(36, 206, 315, 338, "{cream}");
    // The eave has to follow both roof and wall, because it covers the edges of the two.
    s += eave(12, 198, 363, "#E04F4F");
    // The open book.
    s += format("<path d='M103,116 Q148,100 193,120 Q238,100 283,116 L283,194 Q238,180 193,198 Q148,180 103,194 Z' "
                "fill='%s' stroke='%s' stroke-width='4'/>",
        hex(pal::kSkyDeep).c_str(), kLine.c_str());
    // The pages mirror each other about x 193, the line under the apex. They lie a little higher
    // and narrower than the blue cover, which shows around them as a border.
    s += format("<path d='M111,110 Q152,96 193,114 L193,188 Q152,172 111,186 Z M275,110 Q234,96 193,114 L193,188 "
                "Q234,172 275,186 Z' fill='{white}' stroke='%s' stroke-width='3.5'/>",
        kLine.c_str());
    s += "<path d='M124,128 Q152,118 182,130 M124,144 Q152,134 182,146 M124,160 Q152,150 182,162 M204,130 Q234,118 "
         "262,128 M204,146 Q234,134 262,144 M204,162 Q234,150 262,160' stroke='#9AA5B1' stroke-width='3.5' "
         "fill='none'/>";
    // The word is centred at (193, 255) by makeLandscape.
    s += plaque(103, 224, 180, 62);
    s += window(60, 314, 84, 88) + window(243, 314, 84, 88);
    // The door's middle is 148 + 45 = 193, in line with the apex and the plaque; the path in the
    // landscape leads to this point.
    s += door(148, 544, 90, 132, pal::kBrown);
    s += bush(26, 520, 26) + bush(362, 522, 24);
    return s + vk::svg::close();
}

// 2, spelling: a tall purple-roofed house with alphabet blocks on its front.
std::string spellingHouse()
{
    std::string s = vk::svg::open(310, 512);
    // Roof, wall and eave go in this order here as well, and what hangs on the front comes after
    // them.
    s += gableRoof(155, 12, 8, 302, 198, pal::kPurple) + roofTiles(155, 12, 8, 302, 198, { 160, 106 }, "#8447D0");
    s += format("<circle cx='155' cy='118' r='26' fill='{white}' stroke='%s' stroke-width='4'/>"
                "<circle cx='155' cy='118' r='18' fill='#BDE6FB'/>"
                "<path d='M155,100 V136 M137,118 H173' stroke='{white}' stroke-width='5'/>",
        kLine.c_str());
    s += wall(28, 198, 254, 314, "#FFE9A8");
    s += eave(8, 190, 294, "#8447D0");
    // These colours are repeated in makeLandscape for the letters, so that each letter matches the
    // frame of its block.
    const std::uint32_t blocks[] = { pal::kCoral, pal::kGreen, pal::kSkyDeep };
    for (int i = 0; i < 3; ++i) {
        // Blocks are 68 wide with gaps of 8, and the middle one is raised by 8. Their middles are
        // at x 79, 155 and 231 and at y 250, or 242 for the raised one; makeLandscape works out
        // the same places for A, B and C.
        double x = 45 + i * 76, y = 216 - (i == 1 ? 8 : 0);
        s += format("<rect x='%g' y='%g' width='68' height='68' rx='8' fill='%s' stroke='%s' stroke-width='4'/>", x, y,
            hex(blocks[i]).c_str(), kLine.c_str());
        // The cream face lies 8 inside the block and gives the letter a light ground.
        s += format("<rect x='%g' y='%g' width='52' height='52' rx='6' fill='{cream}'/>", x + 8, y + 8);
    }
    s += plaque(58, 300, 194, 58);
    // No flower boxes here: the sills of windows this low already end at 443, beside the top of
    // the door.
    s += window(42, 372, 62, 64, false) + window(206, 372, 62, 64, false);
    s += door(115, 512, 80, 128, pal::kOrange);
    return s + vk::svg::close();
}

// 3, thinking: a green-roofed house whose front is a jigsaw puzzle with a ladybird on it.
std::string thinkingHouse()
{
    std::string s = vk::svg::open(391, 432);
    // The tile rows at 158 and 88 are chosen to pass below and above the plaque, which takes up 98
    // to 152 in the gable. The memory and maths houses do likewise, so moving a plaque there means
    // looking at the rows too.
    s += gableRoof(195, 14, 8, 383, 178, pal::kGreen) + roofTiles(195, 14, 8, 383, 178, { 158, 88 }, "#2E9A5E");
    s += plaque(122, 98, 147, 54);
    s += wall(30, 178, 331, 254, "#DDF3FF");
    s += eave(8, 170, 375, "#2E9A5E");
    // Four puzzle pieces, each with a knob into its neighbour.
    const double px = 52, py = 194, pw = 144, ph = 68;
    // Indexed by row * 2 + column: top left, top right, bottom left, bottom right. The knobs reuse
    // the entry of the piece they belong to.
    const char* colours[] = { "{orange}", "{sky}", "{pink}", "{sun}" };
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            s += format("<rect x='%g' y='%g' width='%g' height='%g' fill='%s' stroke='%s' stroke-width='4'/>",
                px + c * pw, py + r * ph, pw, ph, colours[r * 2 + c], kLine.c_str());
    // The top left piece sends a knob to the right and one down, the bottom right piece one to the
    // left and one up. Each is centred 11 past the edge with radius 14, so it still overlaps its
    // own piece by 3. This one is at (207, 228).
    s += format("<circle cx='%g' cy='%g' r='14' fill='%s' stroke='%s' stroke-width='4'/>", px + pw + 11, py + ph / 2,
        colours[0], kLine.c_str());
    s += format("<circle cx='%g' cy='%g' r='14' fill='%s' stroke='%s' stroke-width='4'/>", px + pw - 11, py + 1.5 * ph,
        colours[3], kLine.c_str());
    s += format("<circle cx='%g' cy='%g' r='14' fill='%s' stroke='%s' stroke-width='4'/>", px + pw / 2, py + ph + 11,
        colours[0], kLine.c_str());
    s += format("<circle cx='%g' cy='%g' r='14' fill='%s' stroke='%s' stroke-width='4'/>", px + 1.5 * pw, py + ph - 11,
        colours[3], kLine.c_str());
    // The knobs' roots hide the seam where they join their piece.
    s += format("<rect x='%g' y='%g' width='6' height='20' fill='%s'/>", px + pw - 4, py + ph / 2 - 10, colours[0]);
    // The patch covers the edge line across the knob's neck, so piece and knob look like one. The
    // line at x 196 is 4 wide, from 194 to 198, and this patch runs from 194 to 200, reaching into
    // the piece on the right that owns the knob.
    s += format("<rect x='%g' y='%g' width='6' height='20' fill='%s'/>", px + pw - 2, py + 1.5 * ph - 10, colours[3]);
    s += format("<rect x='%g' y='%g' width='20' height='6' fill='%s'/>", px + pw / 2 - 10, py + ph - 4, colours[0]);
    s += format("<rect x='%g' y='%g' width='20' height='6' fill='%s'/>", px + 1.5 * pw - 10, py + ph - 2, colours[3]);
    // The ladybird, crawling up the puzzle.
    s += format("<g transform='translate(300 206) rotate(-25)'>"
                "<path d='M-18,-6 l-14,-8 M-18,6 l-16,4 M0,14 l-4,16 M14,12 l8,14 M0,-14 l-4,-16 M14,-12 l8,-14' "
                "stroke='%s' stroke-width='4'/>"
                "<circle cx='28' cy='0' r='13' fill='%s' stroke='%s' stroke-width='3'/>"
                "<path d='M36,-8 q10,-14 18,-10 M36,8 q10,14 18,10' stroke='%s' stroke-width='3' fill='none'/>"
                "<circle cx='33' cy='-5' r='3.5' fill='{white}'/><circle cx='33' cy='5' r='3.5' fill='{white}'/>"
                "<ellipse cx='0' cy='0' rx='27' ry='22' fill='#E63946' stroke='%s' stroke-width='4'/>"
                "<path d='M26,0 H-26' stroke='%s' stroke-width='3'/>"
                "<circle cx='-10' cy='-11' r='5' fill='%s'/><circle cx='8' cy='-10' r='4' fill='%s'/>"
                "<circle cx='-10' cy='11' r='5' fill='%s'/><circle cx='8' cy='10' r='4' fill='%s'/>"
                "<circle cx='-4' cy='-14' r='4' fill='{white}' fill-opacity='0.5'/></g>",
        kLine.c_str(), kLine.c_str(), kLine.c_str(), kLine.c_str(), kLine.c_str(), kLine.c_str(), kLine.c_str(),
        kLine.c_str(), kLine.c_str(), kLine.c_str());
    // These come after the ladybird and the puzzle, though they lie lower and touch neither.
    s += window(56, 350, 70, 58, false) + window(265, 350, 70, 58, false);
    s += door(158, 432, 76, 94, pal::kPurple);
    return s + vk::svg::close();
}

// 4, drawing: a low house with a painter's palette for a roof and a brush leaning on it.
std::string drawingHouse()
{
    std::string s = vk::svg::open(398, 328);
    // Unlike in the other houses the wall goes first, since the palette that serves as a roof
    // hangs down over its upper edge at 128.
    s += wall(36, 128, 326, 200, "#FFE0EC");
    // Splashes of paint on the wall.
    s += "<circle cx='60' cy='300' r='8' fill='{skyDeep}'/><circle cx='74' cy='310' r='5' fill='{skyDeep}'/>"
         "<circle cx='330' cy='296' r='9' fill='{coral}'/><circle cx='344' cy='306' r='5' fill='{sun}'/>"
         "<circle cx='140' cy='150' r='6' fill='{purple}'/><circle cx='262' cy='148' r='6' fill='{green}'/>";
    // The palette.
    s += format(
        "<path d='M40,122 C-2,92 10,18 112,10 C224,2 366,12 390,64 C404,98 380,136 332,144 C292,150 284,120 "
        "244,124 C206,128 216,150 170,152 C110,156 70,146 40,122 Z' fill='#F2C57C' stroke='%s' stroke-width='4'/>",
        kLine.c_str());
    // The thumb hole is no real hole but an ellipse in the wall's colour, so the two colours have
    // to be changed together.
    s += format(
        "<ellipse cx='300' cy='106' rx='22' ry='15' fill='#FFE0EC' stroke='%s' stroke-width='4'/>", kLine.c_str());
    // Each row is x, y and a colour. The colour shares an array of doubles with the places, which
    // is exact for 24-bit numbers, and is turned back into an integer for hex.
    const double blobs[][3] = { { 76, 76, 0xFF6B6B }, { 132, 44, 0xFFD23F }, { 196, 36, 0x3CB371 },
        { 262, 44, 0x3A9AD9 }, { 334, 68, 0x9B5DE5 }, { 122, 110, 0xF15BB5 } };
    for (auto& b : blobs) {
        s += format("<circle cx='%g' cy='%g' r='21' fill='%s' stroke='%s' stroke-width='3.5'/>", b[0], b[1],
            hex(std::uint32_t(b[2])).c_str(), kLine.c_str());
        // A small highlight up and to the left of the middle makes the paint look wet.
        s += format("<circle cx='%g' cy='%g' r='6' fill='{white}' fill-opacity='0.55'/>", b[0] - 7, b[1] - 7);
    }
    // The brush, its bristles wet with blue.
    s += format("<g transform='translate(146 74) rotate(-70)'>"
                "<rect x='-8' y='0' width='16' height='124' rx='7' fill='#E63946' stroke='%s' stroke-width='4'/>"
                "<rect x='-10' y='-18' width='20' height='22' fill='#C9CED6' stroke='%s' stroke-width='4'/>"
                "<path d='M-10,-18 C-12,-40 -4,-56 0,-62 C4,-56 12,-40 10,-18 Z' fill='{skyDeep}' stroke='%s' "
                "stroke-width='4'/></g>",
        kLine.c_str(), kLine.c_str(), kLine.c_str());
    // The plaque hangs below the palette, not in a gable as in the three houses that have it
    // there.
    s += plaque(124, 160, 150, 50);
    s += window(58, 196, 70, 62) + window(270, 196, 70, 62);
    s += door(162, 328, 74, 100, pal::kSkyDeep);
    return s + vk::svg::close();
}

// A face looking out of a round window of the memory house.
std::string face(double cx, double cy, const char* skin, const char* hair, int style)
{
    // The clip circle has the radius of the glass, 38. The shoulders reach down to cy + 56 and
    // would otherwise hang out of the window.
    std::string s = format("<g><clipPath id='w%g'><circle cx='%g' cy='%g' r='38'/></clipPath>", style, cx, cy);
    // Frame and glass stay outside the clipped group, because the frame's radius of 46 is larger
    // than the clip.
    s += format("<circle cx='%g' cy='%g' r='46' fill='{white}' stroke='%s' stroke-width='4'/>", cx, cy, kLine.c_str());
    s += format("<circle cx='%g' cy='%g' r='38' fill='#BDE6FB' stroke='%s' stroke-width='3'/>", cx, cy, kLine.c_str());
    s += format("<g clip-path='url(#w%g)'>", style);
    // Shoulders, then the head.
    s += format("<ellipse cx='%g' cy='%g' rx='30' ry='16' fill='%s' stroke='%s' stroke-width='3'/>", cx, cy + 40,
        style == 0       ? "{coral}"
            : style == 1 ? "{green}"
                         : "{purple}",
        kLine.c_str());
    // The pigtails go in before the head, which covers their inner sides and makes them look
    // attached.
    if (style == 0) // pigtails
        s += format(
            "<circle cx='%g' cy='%g' r='9' fill='%s' stroke='%s' stroke-width='3'/><circle cx='%g' cy='%g' r='9' "
            "fill='%s' stroke='%s' stroke-width='3'/>",
            cx - 25, cy - 2, hair, kLine.c_str(), cx + 25, cy - 2, hair, kLine.c_str());
    s += format(
        "<circle cx='%g' cy='%g' r='22' fill='%s' stroke='%s' stroke-width='3'/>", cx, cy + 2, skin, kLine.c_str());
    // Hair over the forehead comes after the head so that it covers the head's upper edge.
    if (style == 0)
        s += format("<path d='M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z' fill='%s' stroke='%s' stroke-width='3'/>", cx - 22,
            cy - 6, cx - 20, cy - 30, cx, cy - 24, cx + 20, cy - 30, cx + 22, cy - 6, hair, kLine.c_str());
    else if (style == 1)
        for (int i = -2; i <= 2; ++i)
            s += format("<circle cx='%g' cy='%g' r='8' fill='%s' stroke='%s' stroke-width='2.5'/>", cx + i * 8,
                cy - 20 + std::abs(i) * 3, hair, kLine.c_str());
    else {
        // Any style other than 0 and 1 ends here: the hair is one thick line over the head,
        // without an outline, and the face gets glasses.
        s += format("<path d='M%g,%g Q%g,%g %g,%g' stroke='%s' stroke-width='8' fill='none'/>", cx - 22, cy - 2, cx,
            cy - 34, cx + 22, cy - 2, hair);
        s += format(
            "<circle cx='%g' cy='%g' r='7' fill='none' stroke='%s' stroke-width='2.5'/><circle cx='%g' cy='%g' "
            "r='7' fill='none' stroke='%s' stroke-width='2.5'/><path d='M%g,%g h4' stroke='%s' stroke-width='2.5'/>",
            cx - 9, cy + 1, kLine.c_str(), cx + 9, cy + 1, kLine.c_str(), cx - 2, cy + 1, kLine.c_str());
    }
    // The eyes come after the hair and the glasses. They are 8 from the middle and the lenses 9,
    // so each falls inside its lens.
    s += format("<circle cx='%g' cy='%g' r='3' fill='%s'/><circle cx='%g' cy='%g' r='3' fill='%s'/>", cx - 8, cy + 1,
        kLine.c_str(), cx + 8, cy + 1, kLine.c_str());
    s += format("<path d='M%g,%g Q%g,%g %g,%g' stroke='%s' stroke-width='3' fill='none'/>", cx - 9, cy + 11, cx,
        cy + 18, cx + 9, cy + 11, kLine.c_str());
    s += format("<circle cx='%g' cy='%g' r='4' fill='#FF8A8A' fill-opacity='0.6'/><circle cx='%g' cy='%g' r='4' "
                "fill='#FF8A8A' fill-opacity='0.6'/>",
        cx - 14, cy + 9, cx + 14, cy + 9);
    s += "</g></g>";
    return s;
}

// 5, memory: an orange-roofed house with faces at its round windows.
std::string memoryHouse()
{
    // The front is wide and low: a row of faces above, then the windows and the door below them.
    std::string s = vk::svg::open(455, 392);
    s += gableRoof(227, 12, 8, 447, 164, pal::kOrange) + roofTiles(227, 12, 8, 447, 164, { 150, 70 }, "#E58A0C");
    s += plaque(127, 88, 200, 54);
    s += wall(30, 164, 395, 228, "#CFE9FB");
    s += eave(8, 156, 439, "#E58A0C");
    // The faces stand 127 apart with the middle one under the apex. Each has a style of its own,
    // which sets clothes and hair.
    s += face(100, 236, "#F6C9A0", "#8B5A2B", 0) + face(227, 236, "#8D5524", "{outline}", 1)
        + face(354, 236, "#F1C27D", "#D9DDE3", 2);
    s += window(62, 304, 74, 56) + window(319, 304, 74, 56);
    s += door(190, 392, 76, 98, pal::kGreen);
    return s + vk::svg::close();
}

std::string apple(double cx, double cy)
{
    // The outline is two mirrored curves, from the notch at cy - 14 down to cy + 22 and back up,
    // so the stalk and the leaf can start from the notch. The values below have to stay in the
    // order of the format text.
    return format(
        "<path d='M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z' fill='#E63946' stroke='%s' stroke-width='3.5'/>"
        "<path d='M%g,%g q2,-12 8,-16' stroke='%s' stroke-width='3.5' fill='none'/>"
        "<path d='M%g,%g q12,-10 18,-2 q-10,8 -18,2 Z' fill='{green}' stroke='%s' stroke-width='2.5'/>"
        "<circle cx='%g' cy='%g' r='4' fill='{white}' fill-opacity='0.6'/>",
        cx, cy - 14, cx - 26, cy - 30, cx - 30, cy + 22, cx, cy + 22, cx + 30, cy + 22, cx + 26, cy - 30, cx, cy - 14,
        kLine.c_str(), cx, cy - 14, kLine.c_str(), cx + 3, cy - 22, kLine.c_str(), cx - 11, cy - 6);
}

std::string banana(double cx, double cy)
{
    // One curve sags deep from the upper left to the tip at the right, and a flatter one leads
    // back; the space between them is the fruit. The stalk starts at the point where they meet.
    return format(
        "<path d='M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z' fill='{sun}' stroke='%s' stroke-width='3.5'/>"
        "<path d='M%g,%g l-4,-4' stroke='%s' stroke-width='5'/>",
        cx - 26, cy - 18, cx - 24, cy + 22, cx + 18, cy + 26, cx + 28, cy - 4, cx + 14, cy + 10, cx - 14, cy + 8,
        cx - 26, cy - 18, kLine.c_str(), cx - 26, cy - 18, kLine.c_str());
}

std::string pear(double cx, double cy)
{
    // Three curves: down the left of the neck to cy + 8, around the belly and up the right side as
    // a mirror of the left. The control points at cy + 26 only pull the belly down; the curve does
    // not reach them.
    return format("<path d='M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z' fill='#A7D84B' "
                  "stroke='%s' stroke-width='3.5'/><path d='M%g,%g q1,-8 5,-12' stroke='%s' stroke-width='3.5' "
                  "fill='none'/><circle cx='%g' cy='%g' r='4' fill='{white}' fill-opacity='0.6'/>",
        cx, cy - 22, cx - 10, cy - 22, cx - 8, cy - 4, cx - 22, cy + 8, cx - 30, cy + 26, cx + 30, cy + 26, cx + 22,
        cy + 8, cx + 8, cy - 4, cx + 10, cy - 22, cx, cy - 22, kLine.c_str(), cx, cy - 22, kLine.c_str(), cx - 10,
        cy + 6);
}

// 6, maths: the tallest house, with a sum over windows full of fruit.
std::string mathsHouse()
{
    std::string s = vk::svg::open(435, 560);
    // The gable leaves room for the plaque between the tile rows at 104 and 196.
    s += gableRoof(217, 38, 8, 427, 214, pal::kPink) + roofTiles(217, 38, 8, 427, 214, { 196, 104 }, "#D94A9F");
    s += plaque(117, 130, 200, 54);
    s += wall(30, 214, 375, 346, "#FFF0B3");
    s += eave(8, 206, 419, "#D94A9F");
    // The tiles for the numbers of the sum; their middles are at x 95, 217 and 339 and at y 271.
    // makeLandscape sets the numbers there and the signs on the bare wall between.
    const std::uint32_t tiles[] = { pal::kGreen, pal::kSkyDeep, pal::kOrange };
    for (int i = 0; i < 3; ++i)
        s += format("<rect x='%g' y='236' width='74' height='70' rx='10' fill='%s' stroke='%s' stroke-width='4'/>",
            58 + i * 122, hex(tiles[i]).c_str(), kLine.c_str());
    // The window middles, 97, 218 and 339, are the places of the fruit in the next line, which
    // goes in afterwards and so hides the crossing of the bars.
    s += window(56, 330, 82, 84, false) + window(177, 330, 82, 84, false) + window(298, 330, 82, 84, false);
    s += apple(97, 372) + banana(218, 372) + pear(339, 374);
    s += door(180, 560, 76, 104, pal::kCoral);
    // A basket of oranges by the door.
    s += format("<path d='M300,520 H392 L382,556 H310 Z' fill='%s' stroke='%s' stroke-width='4'/>",
        hex(pal::kBrown).c_str(), kLine.c_str());
    // The first four are the lower row and the last three the upper one, in the order they are
    // added, so the upper oranges lie over the lower.
    for (double x : { 316.0, 338.0, 360.0, 380.0, 327.0, 350.0, 371.0 }) {
        // True for 316, 338, 360 and 380, which lie at 514 with their undersides in front of the
        // basket's rim at 520. 327, 350 and 371 lie at 500, in the gaps.
        double y = x < 325 || x == 338 || x == 360 || x == 380 ? 514 : 500;
        s += format("<circle cx='%g' cy='%g' r='11' fill='%s' stroke='%s' stroke-width='3'/>", x, y,
            hex(pal::kOrange).c_str(), kLine.c_str());
    }
    s += format(
        "<path d='M306,532 H388 M304,544 H386' stroke='%s' stroke-width='3' stroke-opacity='0.4'/>", kLine.c_str());
    return s + vk::svg::close();
}

// One word for each house's plaque.
struct Words {
    const char* reading;
    const char* spelling;
    const char* thinking;
    const char* drawing;
    const char* memory;
    const char* maths;
};

// Filled by position, so the words must keep the order of the fields above; a swap would compile
// and put a word on the wrong house.
const Words kAfrikaans { "Lees", "Spel", "Dink", "Teken", "Onthou", "Wiskunde" };
const Words kEnglish { "Read", "Spell", "Think", "Draw", "Remember", "Maths" };

} // namespace

// Only 'a' gives the Afrikaans words; any other letter gives the English ones. Each call builds a
// new sheet, which then belongs to the caller.
std::unique_ptr<ArtSheet> makeLandscape(char language)
{
    const Words& words = language == 'a' ? kAfrikaans : kEnglish;
    auto sheet = std::make_unique<ArtSheet>(kLandscapeWidth, kLandscapeHeight);
    // The scenery starts at the sheet's own corner, so its coordinates are the sheet's. Those of a
    // house need the house's corner added, which is what the label helper does.
    sheet->addSvg(landscapeSvg(), 0, 0);

    // Each house stands in its hotspot: the top-left corner of the picture is the hotspot's.
    auto label = [&](double houseX, double houseY, double cx, double cy, double width, const char* text,
                     double size = 36, std::uint32_t colour = pal::kOutline) {
        // Coloured letters on the cream tiles read by the dark line around them.
        sheet->addLabel(Label { text, houseX + cx, houseY + cy, width, size, colour, true, colour != pal::kOutline });
    };
    // The corner given here is repeated in the label call. The word lands at (45 + 193, 180 + 255)
    // = (238, 435). Moving the house also means moving its door in landscapeSvg.
    sheet->addSvg(readingHouse(), 45, 180);
    label(45, 180, 193, 255, 170, words.reading);

    sheet->addSvg(spellingHouse(), 469, 168);
    label(469, 168, 155, 329, 180, words.spelling);
    const char* letters[] = { "A", "B", "C" };
    const std::uint32_t letterColours[] = { pal::kCoral, pal::kGreen, pal::kSkyDeep };
    // Repeats the block positions of spellingHouse, with the middle letter raised by 8 like its
    // block: the B lands at (624, 410).
    for (int i = 0; i < 3; ++i)
        label(469, 168, 79 + i * 76, 250 - (i == 1 ? 8 : 0), 60, letters[i], 42, letterColours[i]);

    // The plaque of this house is in the gable, so the word sits above the wall that starts at
    // 178.
    sheet->addSvg(thinkingHouse(), 809, 205);
    label(809, 205, 195, 125, 136, words.thinking);

    sheet->addSvg(drawingHouse(), 1283, 208);
    // Smaller letters than the usual 36, as this plaque is only 150 wide.
    label(1283, 208, 199, 185, 128, words.drawing, 32);

    sheet->addSvg(memoryHouse(), 1739, 192);
    // The English word has eight letters against six in Afrikaans, so it is set smaller to suit
    // the same board.
    label(1739, 192, 227, 115, 180, words.memory, language == 'a' ? 36 : 31);

    sheet->addSvg(mathsHouse(), 2248, 73);
    label(2248, 73, 217, 157, 170, words.maths, 32);
    const char* sum[] = { "1", "+", "2", "=", "3" };
    for (int i = 0; i < 5; ++i) {
        // Even places hold the numbers, large and white on their tiles; odd places hold the signs,
        // smaller and dark on the wall. Steps of 61 are half the distance between tiles, so i 0, 2
        // and 4 fall on 95, 217 and 339.
        bool number = i % 2 == 0;
        label(2248, 73, 95 + i * 61, 271, 60, sum[i], number ? 50 : 40, number ? pal::kWhite : pal::kOutline);
    }
    return sheet;
}

// One picture for each position of the wing. All the rest is the same in both, so the bird's body
// stays in place when one is swapped for the other.
std::string toucanSvg(bool wingsUp)
{
    std::string s = vk::svg::open(160, 110);
    const std::string line = kLine;
    // Tail, then the far wing when it is down, body, head, beak and the near wing.
    s += format(
        "<path d='M34,58 L4,70 L8,82 L40,70 Z' fill='%s' stroke='%s' stroke-width='3'/>", line.c_str(), line.c_str());
    s += format("<ellipse cx='62' cy='60' rx='34' ry='20' fill='#1D1E2C' stroke='%s' stroke-width='3'/>", line.c_str());
    s += "<path d='M40,70 Q48,80 58,76' stroke='#E63946' stroke-width='6' fill='none'/>";
    s += format("<circle cx='94' cy='46' r='19' fill='#1D1E2C' stroke='%s' stroke-width='3'/>", line.c_str());
    s += format("<path d='M84,52 C86,68 100,72 108,60 C106,52 100,48 94,48 Z' fill='#FFE066' stroke='%s' "
                "stroke-width='2.5'/>",
        line.c_str());
    // The beak starts at x 106, inside the head whose edge is at 113, and comes after it, so no
    // gap shows between them.
    s += format(
        "<path d='M106,34 C124,22 150,26 156,46 C146,48 128,54 108,56 Z' fill='%s' stroke='%s' stroke-width='3'/>",
        hex(pal::kOrange).c_str(), line.c_str());
    // The red tip shares the beak's point at (156, 46) and has to be reshaped with it.
    s += format("<path d='M140,30 C150,34 155,40 156,46 C150,47 146,48 142,49 Z' fill='#E63946' stroke='%s' "
                "stroke-width='2.5'/>",
        line.c_str());
    s += format("<path d='M110,46 C124,44 138,44 152,46' stroke='%s' stroke-width='2' fill='none'/>", line.c_str());
    // Three circles make the eye; the pupil is set one unit towards the beak, so the bird looks
    // ahead.
    s += format("<circle cx='98' cy='40' r='7' fill='%s'/><circle cx='98' cy='40' r='4' fill='{white}'/>"
                "<circle cx='99' cy='40' r='2.2' fill='%s'/>",
        hex(pal::kSkyDeep).c_str(), line.c_str());
    // The wing comes last and lies over the body. Raised it reaches up to y 2, lowered down to
    // 108, and the picture's height of 110 has room for both.
    if (wingsUp)
        s += format(
            "<path d='M50,50 C44,24 52,6 74,2 C76,20 74,40 72,52 Z' fill='#2E3044' stroke='%s' stroke-width='3'/>"
            "<path d='M56,40 C54,26 60,14 70,10' stroke='{white}' stroke-width='2.5' fill='none' "
            "stroke-opacity='0.6'/>",
            line.c_str());
    else
        s += format("<path d='M48,62 C40,86 46,102 66,108 C72,92 74,76 74,62 Z' fill='#2E3044' stroke='%s' "
                    "stroke-width='3'/><path d='M54,72 C52,86 56,96 64,100' stroke='{white}' stroke-width='2.5' "
                    "fill='none' stroke-opacity='0.6'/>",
            line.c_str());
    return s + vk::svg::close();
}

std::string reportButtonSvg()
{
    std::string s = vk::svg::open(210, 92);
    // The shadow has the button's size and lies 6 lower. It ends at 88, so the picture has to be
    // taller than the button itself.
    s += "<rect x='4' y='10' width='202' height='78' rx='24' fill='#000000' opacity='0.2'/>";
    s += format("<rect x='4' y='4' width='202' height='78' rx='24' fill='%s' stroke='%s' stroke-width='5'/>",
        hex(pal::kPurple).c_str(), kLine.c_str());
    // The white card with the chart ends at x 76, which leaves the rest of the button free; the
    // word is not part of this picture but comes from reportWord.
    s += format("<rect x='18' y='14' width='58' height='58' rx='10' fill='{white}' stroke='%s' stroke-width='3.5'/>",
        kLine.c_str());
    // Each bar's top and height add up to 64, so the three stand on one line: 44 + 20, 32 + 32 and
    // 22 + 42.
    s += format("<rect x='27' y='44' width='11' height='20' fill='%s' stroke='%s' stroke-width='2.5'/>"
                "<rect x='42' y='32' width='11' height='32' fill='%s' stroke='%s' stroke-width='2.5'/>"
                "<rect x='57' y='22' width='11' height='42' fill='%s' stroke='%s' stroke-width='2.5'/>",
        hex(pal::kCoral).c_str(), kLine.c_str(), hex(pal::kSun).c_str(), kLine.c_str(), hex(pal::kGreen).c_str(),
        kLine.c_str());
    return s + vk::svg::close();
}

// Follows the same rule for the language as makeLandscape.
std::string reportWord(char language) { return language == 'a' ? "Verslag" : "Report"; }

} // namespace menu
