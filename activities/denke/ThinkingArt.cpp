/*
 * Builds the garden and the two faces as SVG text with colours written as palette names in braces,
 * and turns each text into a picture when it is first asked for. `sceneSvg` joins fixed markup
 * with computed petals, seeds and flowers; `once` passes a text through `vk::svg::paint`, parses
 * it and keeps the result for later callers. The frame and the backdrop are instead drawn straight
 * into the caller's `Graphics`, in the board's own coordinates.
 */
#include "activities/denke/ThinkingArt.h"

#include "activities/denke/BugArt.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"
#include "vk/SvgText.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace denke::art {

using namespace vk::palette;

namespace {

// Numbers written into SVG text; every argument is passed as a double.
template <class... Numbers> std::string format(const char* pattern, Numbers... numbers)
{
    // A piece longer than 255 characters would be cut short without notice, so long elements are
    // joined from several calls. As every argument becomes a double, a pattern may hold only
    // floating-point conversions such as %.1f, and colour names are added outside.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, double(numbers)...);
    return buffer;
}

// A daisy of five petals round a yellow middle, `r` the size of a petal.
std::string daisy(double x, double y, double r, const char* colour)
{
    std::string s = std::string("<g fill=\"") + colour + "\" stroke=\"{outline}\" stroke-width=\"1.5\">";
    for (int i = 0; i < 5; ++i) {
        // The first petal points straight up, since y grows downwards, and the others follow 72
        // degrees apart. For r = 6 their centres lie 7.8 from the middle and about 9.2 from each
        // other, so neighbours overlap.
        double a = i * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
        s += format(
            "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\"/>", x + std::cos(a) * r * 1.3, y + std::sin(a) * r * 1.3, r);
    }
    s += format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"{sun}\"/></g>\n", x, y, r * 0.8);
    return s;
}

std::string sceneSvg()
{
    // The sunflower's group is still open where this literal ends, so that the computed head
    // shares its transform. That takes (862, 300) to (900, 548) at three quarters of the size; the
    // stem's foot at (858, 700) lands at (897, 848), below the picture's lower edge.
    std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="768">
<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="{sky}"/><stop offset="1" stop-color="{cream}"/>
</linearGradient></defs>
<rect width="1024" height="768" fill="url(#sky)"/>
<circle cx="952" cy="80" r="46" fill="{sun}" stroke="{outline}" stroke-width="5"/>
<g stroke="{orange}" stroke-width="9" stroke-linecap="round">
<path d="M952 14 L952 2 M952 146 L952 158 M886 80 L874 80 M1018 80 L1030 80 M905 33 L896 24 M999 127 L1008 136 M905 127 L896 136 M999 33 L1008 24"/>
</g>
<g fill="{white}" stroke="{outline}" stroke-width="5" stroke-linejoin="round">
<path d="M716 142 a34 34 0 0 1 60 -26 a42 42 0 0 1 76 8 a30 30 0 0 1 16 54 L726 178 a26 26 0 0 1 -10 -36 Z"/>
</g>
<path d="M0 610 C220 548 420 566 640 616 C800 652 900 586 1024 566 L1024 768 L0 768 Z" fill="{grass}" stroke="{outline}" stroke-width="5"/>
<path d="M0 690 C260 650 520 668 760 706 C880 724 960 706 1024 698 L1024 768 L0 768 Z" fill="{grassDeep}" stroke="{outline}" stroke-width="5"/>
<g transform="translate(900 548) scale(0.75) translate(-862 -300)">
<path d="M858 700 C872 590 846 470 862 360" fill="none" stroke="{outline}" stroke-width="20" stroke-linecap="round"/>
<path d="M858 700 C872 590 846 470 862 360" fill="none" stroke="{green}" stroke-width="10" stroke-linecap="round"/>
<g stroke="{outline}" stroke-width="5" stroke-linejoin="round">
<path d="M860 560 C900 520 960 516 990 540 C960 580 900 590 860 560 Z" fill="{green}"/>
<path d="M858 480 C820 444 764 442 736 466 C764 504 822 510 858 480 Z" fill="{green}"/>
</g>
<path d="M872 552 C910 536 946 534 972 542" fill="none" stroke="{grass}" stroke-width="4" stroke-linecap="round"/>
<path d="M846 474 C810 460 780 460 756 466" fill="none" stroke="{grass}" stroke-width="4" stroke-linecap="round"/>
)svg";
    // The sunflower's head: two rings of petals round a brown middle full of seeds.
    constexpr double cx = 862, cy = 300;
    // The orange ring is painted first and the yellow one over it, turned by half a step (12.9 of
    // 25.7 degrees) so that its petals fall between the orange ones. Each petal is placed above
    // the middle, then rotated about it.
    for (int ring = 0; ring < 2; ++ring) {
        const char* fill = ring == 0 ? "{orange}" : "{sun}";
        for (int i = 0; i < 14; ++i) {
            double deg = i * 360.0 / 14 + ring * 360.0 / 28;
            svg += format("<ellipse cx=\"%.0f\" cy=\"%.0f\" rx=\"17\" ry=\"44\" transform=\"rotate(%.1f %.0f ", cx,
                       cy - 62 + ring * 6, deg, cx)
                + format("%.0f)\" fill=\"", cy) + fill + "\" stroke=\"{outline}\" stroke-width=\"4\"/>\n";
        }
    }
    // Has to follow the petals: they reach in to 18 and 12 from the centre, and this disc of
    // radius 44 hides those ends.
    svg += format(
        "<circle cx=\"%.0f\" cy=\"%.0f\" r=\"44\" fill=\"{brown}\" stroke=\"{outline}\" stroke-width=\"5\"/>\n", cx,
        cy);
    svg += "<g fill=\"#6B4226\">";
    for (int i = 0; i < 26; ++i) {
        double a = i * 2.39996; // the golden angle spreads the seeds evenly
        // The square root keeps the seeds equally dense from centre to rim. The last one, i = 25,
        // lies at about 29.6, inside the disc's 44.
        double r = 5.8 * std::sqrt(i + 1);
        svg += format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3.2\"/>", cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    svg += "</g>\n";
    // A face, for the sunflower watches the puzzle too.
    svg += format(R"(<g fill="{outline}"><circle cx="%.0f" cy="%.0f" r="5"/><circle cx="%.0f" cy="%.0f" r="5"/></g>)",
        cx - 14, cy - 8, cx + 14, cy - 8);
    svg += format(R"(<path d="M%.0f %.0f Q%.0f %.0f )", cx - 16, cy + 12, cx, cy + 26)
        + format(
            R"(%.0f %.0f" fill="none" stroke="{outline}" stroke-width="5" stroke-linecap="round"/>)", cx + 16, cy + 12)
        + "\n";
    struct Flower {
        double x, y, r;
        const char* colour;
    };
    static constexpr Flower kFlowers[] = { { 720, 640, 6, "{white}" }, { 760, 668, 5, "{pink}" },
        { 980, 640, 6, "{white}" }, { 944, 676, 5, "{purple}" }, { 700, 726, 6, "{white}" }, { 820, 740, 5, "{pink}" },
        { 990, 740, 6, "{white}" }, { 40, 724, 6, "{white}" }, { 300, 736, 5, "{purple}" }, { 560, 744, 5, "{pink}" } };
    // Closes the sunflower's group, so the daisies that follow are placed in plain picture
    // coordinates, unscaled.
    svg += "</g>\n";
    for (const Flower& f : kFlowers)
        svg += daisy(f.x, f.y, f.r, f.colour);
    svg += "</svg>";
    return svg;
}

const char* const kSmiley = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="220" height="220">
<circle cx="114" cy="118" r="98" fill="#000000" opacity="0.2"/>
<circle cx="110" cy="110" r="98" fill="{sun}" stroke="{outline}" stroke-width="7"/>
<path d="M44 76 a60 60 0 0 1 60 -48" fill="none" stroke="{white}" stroke-width="10" stroke-linecap="round" opacity="0.5"/>
<path d="M62 90 Q76 70 90 90" fill="none" stroke="{outline}" stroke-width="9" stroke-linecap="round"/>
<path d="M130 90 Q144 70 158 90" fill="none" stroke="{outline}" stroke-width="9" stroke-linecap="round"/>
<ellipse cx="56" cy="124" rx="14" ry="9" fill="{pink}" opacity="0.55"/>
<ellipse cx="164" cy="124" rx="14" ry="9" fill="{pink}" opacity="0.55"/>
<path d="M58 122 Q110 196 162 122 Z" fill="{coral}" stroke="{outline}" stroke-width="7" stroke-linejoin="round"/>
<path d="M76 124 L144 124 L140 134 L80 134 Z" fill="{white}"/>
</svg>)svg";

// Later elements paint over earlier ones, so the shadow, shifted by (4, 6), lies under the clock.
// Body, dial and hands share the centre (110, 122) and have to be moved together.
const char* const kSmileyTime = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="220" height="220">
<g stroke="{outline}" stroke-width="6" stroke-linejoin="round">
<path d="M40 62 a34 34 0 0 1 44 -40 Z" fill="{coral}"/>
<path d="M180 62 a34 34 0 0 0 -44 -40 Z" fill="{coral}"/>
<path d="M64 196 L50 214 M156 196 L170 214" fill="none" stroke-linecap="round" stroke-width="9"/>
</g>
<circle cx="114" cy="128" r="86" fill="#000000" opacity="0.2"/>
<circle cx="110" cy="122" r="86" fill="{orange}" stroke="{outline}" stroke-width="7"/>
<circle cx="110" cy="122" r="68" fill="{cream}" stroke="{outline}" stroke-width="5"/>
<g fill="{outline}"><circle cx="110" cy="64" r="5"/><circle cx="168" cy="122" r="5"/><circle cx="110" cy="180" r="5"/><circle cx="52" cy="122" r="5"/></g>
<path d="M110 122 L110 78 M110 122 L140 108" fill="none" stroke="{outline}" stroke-width="7" stroke-linecap="round"/>
<circle cx="84" cy="132" r="7" fill="{outline}"/>
<circle cx="136" cy="132" r="7" fill="{outline}"/>
<ellipse cx="110" cy="160" rx="11" ry="13" fill="{coral}" stroke="{outline}" stroke-width="5"/>
</svg>)svg";

// `slot` is a static variable of the calling function, one for each picture. All callers get the
// same object, so a change made to it would show wherever it is used. A null result is not kept as
// final: the next call tries again.
std::shared_ptr<platform::SvgPicture> once(std::shared_ptr<platform::SvgPicture>& slot, const std::string& svg)
{
    if (!slot)
        slot = platform::SvgPicture::fromString(vk::svg::paint(svg));
    return slot;
}

} // namespace

std::shared_ptr<platform::SvgPicture> scene()
{
    static std::shared_ptr<platform::SvgPicture> picture;
    return once(picture, sceneSvg());
}

std::shared_ptr<platform::SvgPicture> smiley()
{
    static std::shared_ptr<platform::SvgPicture> picture;
    return once(picture, kSmiley);
}

std::shared_ptr<platform::SvgPicture> smileyTime()
{
    static std::shared_ptr<platform::SvgPicture> picture;
    return once(picture, kSmileyTime);
}

void drawBoardFrame(platform::Graphics& g, double width, double height)
{
    // The wood reaches `b` beyond the board on every side, so a 600 x 600 board gets a panel of
    // 640 x 640 starting at (-20, -20).
    const double b = kFrameBorder;
    vk::art::drawPanel(g, -b, -b, width + 2 * b, height + 2 * b, 26, kBrown, 7);
    // A lighter bevel along the inside of the wood, and a screw in each corner.
    g.lineStyle(5, 0xC48A50);
    g.drawRoundRect(-b + 7, -b + 7, width + 2 * b - 14, height + 2 * b - 14, 18);
    g.lineStyle(3, kOutline);
    g.beginFill(0xD9D9E3);
    // Halfway across the 20 pixel border, so screws of radius 5 stay clear of the board and of the
    // outer edge.
    const platform::Point corners[] = { { -b / 2, -b / 2 }, { width + b / 2, -b / 2 }, { -b / 2, height + b / 2 },
        { width + b / 2, height + b / 2 } };
    for (const platform::Point& p : corners)
        g.drawCircle(p.x, p.y, 5);
    g.endFill();
    g.lineStyle();
}

void drawBackdrop(platform::Graphics& g, int columns, int rows, double cellWidth, double cellHeight)
{
    // Cells repeat every `cellWidth + 2` pixels, but only one pixel of the last gap is kept: three
    // cells of 100 end at 304 and the width is 305.
    const double width = (cellWidth + 2) * columns - 1, height = (cellHeight + 2) * rows - 1;
    g.beginFill(kOutline);
    g.drawRect(0, 0, width, height);
    g.endFill();
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const double x = c * (cellWidth + 2), y = r * (cellHeight + 2);
            // Drops the line style left by the previous cell's inner outline, which would
            // otherwise border this fill too.
            g.lineStyle();
            g.beginFill(0x3B3F5E);
            g.drawRoundRect(x + 6, y + 6, cellWidth - 12, cellHeight - 12, 18);
            g.endFill();
            g.lineStyle(3, 0x4E5378);
            // Inset by 14 on each side, so cells must be larger than 28 both ways; a cell of 100
            // gets an outline of 72.
            g.drawRoundRect(x + 14, y + 14, cellWidth - 28, cellHeight - 28, 12);
        }
    g.lineStyle();
}

// Makes new sprites on every call, unlike the shared pictures above, so each caller can place and
// scale its own group.
std::shared_ptr<platform::Sprite> infoPicture()
{
    auto picture = std::make_shared<platform::Sprite>();
    auto lady = picture->addChild(makeWalker(true));
    lady->setScale(0.42);
    lady->setPosition(-170, 6);
    lady->setRotation(-18);
    auto ant = picture->addChild(makeWalker(false));
    ant->setScale(0.36);
    ant->setPosition(0, 10);
    ant->setRotation(12);
    auto fly = picture->addChild(makeFlier());
    fly->setScale(0.3);
    fly->setPosition(180, 8);
    fly->setRotation(-10);
    return picture;
}

} // namespace denke::art
