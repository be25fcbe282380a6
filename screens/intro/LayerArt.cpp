/*
 * Draws the pictures of the intro's moving layers as SVG text and assembles the ship from them.
 * cloudSvg returns bare text, while makeShip turns the ship and its banner into images and joins
 * them in one sprite. SVG paints in document order, so the order in which the strings are appended
 * decides what covers what.
 */
#include "screens/intro/LayerArt.h"

#include "screens/menu/ArtKit.h"
#include "vk/Palette.h"
#include "vk/SvgText.h"

#include <vector>

namespace intro {

using vk::svg::format;
using vk::svg::hex;
namespace pal = vk::palette;

namespace {
// The outline colour as SVG text, worked out once and shared by all the drawings here.
const std::string kLine = hex(pal::kOutline);
}

// Any number other than 1, 2 or 3 gives the first cloud, so the index below stays inside the three
// tables.
std::string cloudSvg(int which)
{
    // Puffs as (x, y, radius), outlined together as one shape.
    struct Puff {
        double x, y, r;
    };
    static const std::vector<Puff> shapes[3] = {
        { { 50, 66, 34 }, { 98, 44, 40 }, { 152, 48, 36 }, { 200, 68, 30 }, { 124, 76, 34 } },
        { { 44, 56, 30 }, { 88, 38, 34 }, { 132, 50, 32 }, { 160, 64, 24 }, { 96, 66, 28 } },
        { { 52, 74, 36 }, { 104, 48, 44 }, { 164, 40, 46 }, { 222, 56, 38 }, { 262, 76, 28 }, { 150, 82, 36 } },
    };
    // Widths and heights belong to the shapes by index and must leave room for the outline. The
    // third cloud's last puff ends at 262 + 28 = 290, and half the stroke adds 4: 294 of 300.
    const double widths[] = { 244, 194, 300 };
    const double heights[] = { 112, 96, 124 };
    int i = which >= 1 && which <= 3 ? which - 1 : 0;
    std::string outline, fill;
    for (const Puff& p : shapes[i]) {
        outline += format("<circle cx='%g' cy='%g' r='%g'/>", p.x, p.y, p.r);
        fill += format("<circle cx='%g' cy='%g' r='%g'/>", p.x, p.y, p.r);
    }
    std::string s = vk::svg::open(widths[i], heights[i]);
    // The circles are painted twice: first with a stroke, then plain white on top. The second
    // layer hides the lines inside the cloud and the inner half of the stroke, which leaves one
    // outline 4 wide around the whole group.
    s += format("<g fill='#FFFFFF' stroke='%s' stroke-width='8'>", kLine) + outline + "</g><g fill='#FFFFFF'>" + fill
        + "</g>";
    // A soft fold placed in proportion to the cloud: for the first one it starts at 244 × 0.3 =
    // 73.2 and 112 × 0.78 = 87.36.
    s += format("<path d='M%g,%g q30,10 60,0' stroke='#D6EEFB' stroke-width='6' fill='none' stroke-linecap='round'/>",
        widths[i] * 0.3, heights[i] * 0.78);
    return s + vk::svg::close();
}

namespace {
std::string shipSvg()
{
    // 420 × 380; the waterline at the front of the hull is at (0, 340).
    std::string s = vk::svg::open(420, 380);
    // Masts, then the sails on them, then the hull in front.
    s += format("<path d='M150,330 V60 M290,330 V30' stroke='%s' stroke-width='10'/>"
                "<path d='M150,330 V60 M290,330 V30' stroke='%s' stroke-width='5'/>",
        kLine, hex(pal::kBrown));
    s += format(
        "<path d='M290,30 L340,46 L290,62 Z' fill='%s' stroke='%s' stroke-width='4'/>", hex(pal::kCoral), kLine);
    s += format("<path d='M150,60 L190,72 L150,84 Z' fill='%s' stroke='%s' stroke-width='4'/>", hex(pal::kSun), kLine);
    const char* sails[] = { "M160,92 C214,120 222,200 200,262 H160 Z", "M140,92 C96,130 88,200 100,262 H140 Z",
        "M300,66 C372,104 384,200 360,276 H300 Z", "M280,66 C220,112 210,200 224,276 H280 Z" };
    // The sails come after the masts and cover them where they overlap.
    for (const char* d : sails)
        s += format("<path d='%s' fill='#FFFFFF' stroke='%s' stroke-width='4'/>", d, kLine);
    // This band and the next colour the sails of the taller mast. They stop at x = 300 and x =
    // 280, which leaves the mast at 290 free between them.
    s += format("<path d='M300,170 C346,176 372,182 376,190 L376,214 C360,206 330,204 300,204 Z' fill='%s' "
                "opacity='0.9'/>",
        hex(pal::kSkyDeep));
    s += format("<path d='M280,170 C250,176 226,182 218,190 L216,214 C240,206 260,204 280,204 Z' fill='%s' "
                "opacity='0.9'/>",
        hex(pal::kSkyDeep));
    // The hull: bow on the left, a stripe of portholes, the stern raised on the right.
    s += format("<path d='M0,262 H408 L396,300 C390,328 370,340 340,340 H44 C22,340 10,318 0,262 Z' fill='%s' "
                "stroke='%s' stroke-width='5'/>",
        hex(pal::kCoral), kLine);
    s += format(
        "<path d='M340,262 V236 H412 L408,262 Z' fill='%s' stroke='%s' stroke-width='4'/>", hex(pal::kCoral), kLine);
    s += format("<path d='M6,282 H402' stroke='#FFFFFF' stroke-width='10'/><path d='M8,302 H396' stroke='%s' "
                "stroke-width='6' opacity='0.25'/>",
        kLine);
    // The portholes sit on the white stripe, whose middle is also y = 282, and so must be painted
    // after it.
    for (double x : { 80.0, 150.0, 220.0, 290.0 })
        s += format(
            "<circle cx='%g' cy='282' r='11' fill='%s' stroke='%s' stroke-width='4'/>", x, hex(pal::kSky), kLine);
    // A little sailor waves from the stern.
    s += format(
        "<circle cx='372' cy='214' r='14' fill='#F6C9A0' stroke='%s' stroke-width='3'/>"
        "<path d='M356,208 Q372,190 388,208 Z' fill='#FFFFFF' stroke='%s' stroke-width='3'/>"
        "<circle cx='367' cy='214' r='2.2' fill='%s'/><circle cx='377' cy='214' r='2.2' fill='%s'/>"
        "<path d='M366,220 Q372,225 378,220' stroke='%s' stroke-width='2' fill='none'/>"
        "<path d='M386,226 L400,202' stroke='%s' stroke-width='7'/><path d='M386,226 L400,202' stroke='#F6C9A0' "
        "stroke-width='4'/>",
        kLine, kLine, kLine, kLine, kLine, kLine);
    // The spray at the bow.
    s += "<path d='M-2,338 q-10,-8 -6,-20 M6,344 q-14,0 -18,-10' stroke='#FFFFFF' stroke-width='5' fill='none' "
         "stroke-linecap='round'/>";
    return s + vk::svg::close();
}

// A speech bubble whose tail points down to (150, 98). Its body runs from y = 8 to 80, so its
// middle is y = 44, where makeShip centres the word.
std::string bannerSvg()
{
    std::string s = vk::svg::open(300, 104);
    s += format(
        "<path d='M20,8 H280 Q294,8 294,22 V66 Q294,80 280,80 H162 L150,98 L138,80 H20 Q6,80 6,66 V22 Q6,8 20,8 "
        "Z' fill='%s' stroke='%s' stroke-width='5'/>",
        hex(pal::kSun), kLine);
    return s + vk::svg::close();
}
}

std::shared_ptr<platform::Sprite> makeShip()
{
    auto ship = std::make_shared<platform::Sprite>();
    ship->setName("ship");
    // The picture is drawn a little smaller than its own size, so that its masts stay clear of
    // the intro's logo.
    constexpr double kScale = 0.85;
    // The offset is in the sprite's units, which the picture's scale does not touch, so it has to
    // be scaled by hand: 340 × 0.85 = 289 lifts the waterline to y = 0.
    if (auto picture = screens::art::makeSvgImage(shipSvg(), 0, -340 * kScale)) {
        picture->setScale(kScale);
        ship->addChild(picture);
    }

    auto lang = std::make_shared<platform::Sprite>();
    // ShipLayer finds the banner by this name in order to show and hide it.
    lang->setName("lang");
    if (auto banner = screens::art::makeSvgImage(bannerSvg()))
        lang->addChild(banner);
    lang->addChild(screens::art::makeLabel({ "Afrikaans", 150, 44, 280, 46, pal::kOutline }));
    // The banner's middle is at 28 + 150 = 178, about half the ship's width of 357, and its tail
    // ends at -400 + 98 = -302, 13 above the picture. These numbers do not follow kScale.
    lang->setPosition(28, -400);
    ship->addChild(lang);
    return ship;
}

} // namespace intro
