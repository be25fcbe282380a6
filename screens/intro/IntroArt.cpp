/*
 * Draws the intro's pictures by assembling SVG text from coordinates and palette colours. logoSvg
 * returns that text as it is, while the badge, the seaside and the button pass theirs to helpers
 * that turn it into display objects or an art sheet. In SVG, later shapes cover earlier ones, so
 * the order in which the strings are appended is the order from back to front.
 */
#include "screens/intro/IntroArt.h"

#include "vk/Palette.h"
#include "vk/SvgText.h"

#include <cmath>

namespace intro {

using screens::art::Label;
using vk::svg::format;
using vk::svg::hex;
namespace pal = vk::palette;

namespace {
// The outline colour as SVG text, converted once and shared by all the drawings here.
const std::string kLine = hex(pal::kOutline);
// The badge's number: the purple of its star, a shade deeper so that it reads on the cream.
constexpr std::uint32_t kBadgeNumber = 0x7B3FC4;

// A letter drawn as a thick round stroke: a dark rim, the colour, and a shine along its top.
std::string letter(const char* path, std::uint32_t colour)
{
    // The same path is stroked three times. The rim is 48 wide and the colour over it 34, which
    // leaves 7 of the rim visible on each side; the shine is moved up and to the left. Without
    // fill='none', SVG would fill the open shapes in black.
    return format("<path d='%s' stroke='%s' stroke-width='48' fill='none'/>"
                  "<path d='%s' stroke='%s' stroke-width='34' fill='none'/>"
                  "<path d='%s' stroke='#FFFFFF' stroke-width='7' fill='none' opacity='0.45' "
                  "transform='translate(-5 -6)'/>",
        path, kLine, path, hex(colour), path);
}

// A star with four points at distance r from its centre. The curves between them are pulled in to
// 0.18 r on each axis, which makes the sides hollow: with r 18 the control points lie 3.24 from
// the centre in x and in y.
std::string sparkle(double x, double y, double r, std::uint32_t colour)
{
    return format("<path d='M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z' fill='%s' stroke='%s' "
                  "stroke-width='3'/>",
        x, y - r, x + r * 0.18, y - r * 0.18, x + r, y, x + r * 0.18, y + r * 0.18, x, y + r, x - r * 0.18,
        y + r * 0.18, x - r, y, x - r * 0.18, y - r * 0.18, x, y - r, hex(colour), kLine);
}
}

std::string logoSvg()
{
    std::string s = vk::svg::open(kLogoWidth, kLogoHeight);
    s += letter("M36,52 L80,146 L124,52", pal::kCoral);
    s += letter("M172,52 V108 A40,40 0 0 0 252,108 V52", pal::kSun);
    // The second subpath starts again at 364,94, where the first arch ends, so both arches share
    // the middle stem.
    s += letter("M300,148 V94 A32,32 0 0 1 364,94 V148 M364,94 A32,32 0 0 1 428,94 V148", pal::kGreen);
    s += sparkle(150, 26, 18, pal::kSun) + sparkle(444, 34, 14, pal::kPink) + sparkle(18, 160, 10, pal::kSkyDeep);
    return s + vk::svg::close();
}

// Puts the badge together from an SVG picture and two text labels. The picture is drawn in a box
// of 180 by 200 with the rosette centred at 90,88.
std::shared_ptr<platform::Sprite> makeBadge()
{
    std::string s = vk::svg::open(180, 200);
    // Two ribbons hang below a rosette with twelve points.
    s += format("<path d='M62,120 L40,192 L64,180 L78,198 L92,128 Z' fill='%s' stroke='%s' stroke-width='4'/>",
        hex(pal::kCoral), kLine);
    // The second ribbon mirrors the first about x 90: 62 becomes 118 and 40 becomes 140. Both come
    // before the rosette, which hides their upper ends.
    s += format("<path d='M118,120 L140,192 L116,180 L102,198 L88,128 Z' fill='%s' stroke='%s' stroke-width='4'/>",
        hex(pal::kCoral), kLine);
    std::string star = "M";
    for (int i = 0; i < 24; ++i) {
        // The 24 corners are 15° apart and alternate between radius 82 and 66, which gives the
        // twelve points. Subtracting a quarter turn puts the first one straight up, at 90,6.
        double a = i * M_PI / 12 - M_PI / 2, r = i % 2 ? 66 : 82;
        star += format("%.1f,%.1f ", 90 + r * std::cos(a), 88 + r * std::sin(a));
    }
    s += format("<path d='%sZ' fill='%s' stroke='%s' stroke-width='4'/>", star, hex(pal::kPurple), kLine);
    s += format("<circle cx='90' cy='88' r='56' fill='%s' stroke='%s' stroke-width='4'/>", hex(pal::kCream), kLine);
    s += format("<circle cx='90' cy='88' r='47' fill='none' stroke='%s' stroke-width='3' stroke-dasharray='6 6'/>",
        hex(pal::kPurple));
    s += vk::svg::close();

    auto badge = std::make_shared<platform::Sprite>();
    // The offset moves the rosette's centre onto the sprite's origin, so the badge can be placed
    // or scaled about that centre. If no picture comes back, the labels are still added.
    if (auto picture = screens::art::makeSvgImage(s, -90, -88))
        badge->addChild(picture);
    // Both labels are added after the picture so that they lie on top of it, and their positions
    // count from the rosette's centre.
    badge->addChild(screens::art::makeLabel(Label { "Graad", 0, -22, 100, 24, pal::kOutline }));
    badge->addChild(screens::art::makeLabel(Label { "1", 0, 16, 80, 56, kBadgeNumber }));
    return badge;
}

// Paints the whole scene in one SVG of 1024 by 768, from the back forwards: sky, sun, islands, sea
// and beach. The caller owns the sheet it gets.
std::unique_ptr<screens::art::ArtSheet> makeSeaside()
{
    std::string s = vk::svg::open(1024, 768);
    // All three gradients run from top to bottom. The shapes below refer to them by id, so an id
    // changed here has to change there too.
    s += "<defs><linearGradient id='sky' x1='0' y1='0' x2='0' y2='1'>"
         "<stop offset='0' stop-color='#5DB8EE'/><stop offset='1' stop-color='#D4F0FF'/></linearGradient>"
         "<linearGradient id='sea' x1='0' y1='0' x2='0' y2='1'>"
         "<stop offset='0' stop-color='#6CC6F2'/><stop offset='1' stop-color='#2A7FC4'/></linearGradient>"
         "<linearGradient id='sand' x1='0' y1='0' x2='0' y2='1'>"
         "<stop offset='0' stop-color='#FBE3AE'/><stop offset='1' stop-color='#EFC97E'/></linearGradient></defs>";
    // The sky ends at y 360, which is the horizon: the sea begins at the same height and fills the
    // remaining 408 down to 768.
    s += "<rect width='1024' height='360' fill='url(#sky)'/>";

    // The sun in the top left corner.
    s += "<g transform='translate(96 104)'><circle r='88' fill='#FFF3B0' fill-opacity='0.5'/>";
    // Twelve rays, 30° apart, run from 58 to 76 from the sun's centre. The disc has radius 46, so
    // a gap stays open between it and the rays. The group's translation lets all of this be
    // reckoned from 0,0.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        s += format("<path d='M%.1f,%.1f L%.1f,%.1f' stroke='%s' stroke-width='8' stroke-linecap='round'/>",
            58 * std::cos(a), 58 * std::sin(a), 76 * std::cos(a), 76 * std::sin(a), hex(pal::kOrange));
    }
    s += format("<circle r='46' fill='%s' stroke='%s' stroke-width='4'/></g>", hex(pal::kSun), kLine);

    // An island with a lighthouse on the horizon, and a smaller one far off.
    s += format("<path d='M0,344 C30,318 90,300 150,304 C206,308 246,334 262,362 H0 Z' fill='#8ED16F' stroke='%s' "
                "stroke-width='4'/>",
        kLine);
    // The tower comes first, then its two coloured bands, the lantern and the roof, each covering
    // part of what stands before it.
    s += format("<path d='M112,310 L119,246 H141 L148,310 Z' fill='#FFFFFF' stroke='%s' stroke-width='4'/>"
                "<path d='M114,290 H146 L144,274 H116 Z M118,262 H142 L141,250 H119 Z' fill='%s'/>"
                "<rect x='114' y='230' width='32' height='18' rx='4' fill='%s' stroke='%s' stroke-width='4'/>"
                "<path d='M110,232 L130,214 L150,232 Z' fill='%s' stroke='%s' stroke-width='4'/>",
        kLine, hex(pal::kCoral), hex(pal::kSun), kLine, hex(pal::kCoral), kLine);
    // Both islands reach down to y 362, just past the horizon, so the sea drawn next covers their
    // lower edges and no sky shows between.
    s += format("<path d='M800,362 C826,338 900,334 940,362 Z' fill='#A9DC8F' stroke='%s' stroke-width='3'/>", kLine);

    // The sea, with a few waves.
    s += format("<rect y='360' width='1024' height='408' fill='url(#sea)'/><path d='M0,360 H1024' stroke='%s' "
                "stroke-width='4'/>",
        kLine);
    // Each row holds x, y and a scale. The scale tends to grow further down the picture, which
    // makes those waves look nearer.
    const double waves[][3] = { { 320, 392, 0.8 }, { 620, 404, 0.9 }, { 120, 440, 1 }, { 470, 470, 1.1 },
        { 840, 452, 1 }, { 260, 540, 1.2 }, { 700, 560, 1.3 }, { 940, 600, 1.2 }, { 80, 620, 1.3 }, { 480, 630, 1.4 } };
    for (auto& w : waves)
        s += format("<path d='M%g,%g q%g,-%g %g,0 q%g,-%g %g,0' stroke='#FFFFFF' stroke-width='%g' fill='none' "
                    "stroke-linecap='round' opacity='0.75'/>",
            w[0], w[1], 14 * w[2], 10 * w[2], 28 * w[2], 14 * w[2], 10 * w[2], 28 * w[2], 3.5 * w[2]);

    // The beach in front, with a palm tree, a starfish and a shell.
    s += format("<path d='M0,676 C180,650 360,700 560,684 C760,668 900,650 1024,668 V768 H0 Z' fill='url(#sand)' "
                "stroke='%s' stroke-width='4'/>",
        kLine);
    // The foam follows the same curve as the upper edge of the sand, moved up by 8, so the two
    // paths have to be changed together.
    s += format("<path d='M0,676 C180,650 360,700 560,684 C760,668 900,650 1024,668' stroke='#FFFFFF' stroke-width='6' "
                "fill='none' opacity='0.7' transform='translate(0 -8)'/>");
    s += format("<path d='M96,740 C92,660 110,590 150,530 L166,538 C132,600 118,668 124,740 Z' fill='%s' stroke='%s' "
                "stroke-width='4'/>",
        hex(pal::kBrown), kLine);
    // Every frond starts and ends at 158,532, the top of the trunk, so moving the trunk means
    // moving all five.
    const char* fronds[] = { "M158,532 C120,500 70,500 40,530 C80,516 120,520 158,532 Z",
        "M158,532 C140,480 100,456 60,462 C100,476 130,500 158,532 Z",
        "M158,532 C176,480 216,462 256,470 C216,484 186,504 158,532 Z",
        "M158,532 C200,510 250,516 276,548 C240,532 200,528 158,532 Z",
        "M158,532 C150,500 160,466 186,446 C174,480 168,506 158,532 Z" };
    for (const char* d : fronds)
        s += format("<path d='%s' fill='%s' stroke='%s' stroke-width='4'/>", d, hex(pal::kGreen), kLine);
    // The coconuts come after the fronds to cover the spot where these meet.
    s += format("<circle cx='150' cy='540' r='10' fill='%s' stroke='%s' stroke-width='3'/><circle cx='168' cy='544' "
                "r='10' fill='%s' stroke='%s' stroke-width='3'/>",
        hex(pal::kBrown), kLine, hex(pal::kBrown), kLine);
    std::string starfish = "M";
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36° apart, alternate between radius 22 and 9 and make five arms, the first
        // pointing straight up to 880,704.
        double a = i * M_PI / 5 - M_PI / 2, r = i % 2 ? 9 : 22;
        starfish += format("%.1f,%.1f ", 880 + r * std::cos(a), 726 + r * std::sin(a));
    }
    s += format("<path d='%sZ' fill='%s' stroke='%s' stroke-width='3'/>", starfish, hex(pal::kOrange), kLine);
    s += format("<path d='M300,736 C300,714 330,710 336,730 C338,740 326,746 314,744 Z' fill='%s' stroke='%s' "
                "stroke-width='3'/><path d='M306,738 L320,716 M314,742 L328,720' stroke='%s' stroke-width='2'/>",
        hex(pal::kPink), kLine, kLine);
    s += vk::svg::close();

    // The sheet has the same size as the SVG, which is added at its corner, so coordinates in the
    // drawing are coordinates on the sheet.
    auto sheet = std::make_unique<screens::art::ArtSheet>(1024, 768);
    sheet->addSvg(s, 0, 0);
    return sheet;
}

// Draws the button's face as one SVG and leaves the word on it to a separate label.
std::shared_ptr<platform::SimpleButton> makeAfrikaansButton()
{
    std::string s = vk::svg::open(320, 104);
    // The shadow has the shape of the button but lies 8 lower, so only a strip along the bottom
    // stays visible. The corner radius of 42 is half the height of 84, which makes the ends fully
    // round.
    s += "<rect x='6' y='14' width='308' height='84' rx='42' fill='#000000' fill-opacity='0.2'/>";
    s += format("<rect x='6' y='6' width='308' height='84' rx='42' fill='%s' stroke='%s' stroke-width='5'/>",
        hex(pal::kGreen), kLine);
    s += "<path d='M40,30 Q60,16 110,16' stroke='#FFFFFF' stroke-width='7' fill='none' opacity='0.45' "
         "stroke-linecap='round'/>";
    // A speech bubble: the button chooses the language.
    s += format("<path d='M30,30 H84 Q94,30 94,40 V62 Q94,72 84,72 H56 L42,84 L44,72 H30 Q20,72 20,62 V40 Q20,30 30,30 "
                "Z' fill='#FFFFFF' stroke='%s' stroke-width='4'/>",
        kLine);
    // The three dots are 15 apart and centred on x 57, the middle of the bubble between 20 and 94.
    s += format("<circle cx='42' cy='51' r='5' fill='%s'/><circle cx='57' cy='51' r='5' fill='%s'/><circle cx='72' "
                "cy='51' r='5' fill='%s'/>",
        hex(pal::kGreen), hex(pal::kGreen), hex(pal::kGreen));
    s += vk::svg::close();
    return screens::art::makeSvgButton(s, Label { "Afrikaans", 200, 48, 210, 38, pal::kWhite });
}

} // namespace intro
