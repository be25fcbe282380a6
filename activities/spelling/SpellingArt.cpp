/*
 * Keeps the activity's drawings as SVG text and turns each into a picture the first time it is
 * asked for. A picture function owns a static slot and hands it, with its text, to once(), which
 * paints and parses the text, fills the slot and returns the same object from then on. Within a
 * drawing later shapes cover earlier ones, so shadows come first and symbols last. Tile colours
 * come from a fixed table, and the text helpers pass straight on to vk::art.
 */
#include "activities/spelling/SpellingArt.h"

#include "vk/ArtKit.h"
#include "vk/Palette.h"
#include "vk/SvgText.h"

#include <array>

namespace spelling::art {

namespace {

// The slot is a reference because the caller's static has to keep the picture; the returned copy
// only adds an owner, so the picture outlives the last object that shows it.
std::shared_ptr<platform::SvgPicture> once(std::shared_ptr<platform::SvgPicture>& slot, const char* svg)
{
    // The {name} colours are not valid SVG, so the text goes through paint before it is parsed. A
    // filled slot makes svg irrelevant; if fromString gave null, the slot would stay empty and the
    // next call would try again.
    if (!slot)
        slot = platform::SvgPicture::fromString(vk::svg::paint(svg));
    return slot;
}

// A summer day: sky, sun, soft clouds and two green hills, with a few letter blocks in the grass.
const char* const kBackground = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="768">
<defs>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="{sky}"/><stop offset="1" stop-color="{cream}"/>
</linearGradient>
</defs>
<rect width="1024" height="768" fill="url(#sky)"/>
<circle cx="900" cy="110" r="62" fill="{sun}" stroke="{outline}" stroke-width="5"/>
<g stroke="{orange}" stroke-width="10" stroke-linecap="round">
<path d="M900 22 L900 2 M900 198 L900 218 M812 110 L792 110 M988 110 L1008 110 M838 48 L824 34 M962 48 L976 34 M838 172 L824 186 M962 172 L976 186"/>
</g>
<g fill="{white}" stroke="{outline}" stroke-width="5" stroke-linejoin="round">
<path d="M90 150 a40 40 0 0 1 70 -30 a50 50 0 0 1 90 10 a36 36 0 0 1 20 66 L100 196 a30 30 0 0 1 -10 -46 Z"/>
<path d="M560 90 a34 34 0 0 1 60 -24 a42 42 0 0 1 76 8 a30 30 0 0 1 16 54 L570 128 a26 26 0 0 1 -10 -38 Z"/>
</g>
<path d="M0 560 C200 480 380 500 560 560 C740 620 880 540 1024 500 L1024 768 L0 768 Z" fill="{grass}" stroke="{outline}" stroke-width="5"/>
<path d="M0 640 C240 590 460 610 700 660 C840 690 940 660 1024 640 L1024 768 L0 768 Z" fill="{grassDeep}" stroke="{outline}" stroke-width="5"/>
<g transform="translate(-10 64)">
<g stroke="{outline}" stroke-width="4" stroke-linejoin="round" font-family="Andika" font-weight="bold" font-size="46" text-anchor="middle">
<rect x="40" y="596" width="70" height="70" rx="10" fill="{coral}" transform="rotate(-8 75 631)"/>
<text x="75" y="648" fill="{white}" stroke-width="2" transform="rotate(-8 75 631)">a</text>
<rect x="104" y="612" width="70" height="70" rx="10" fill="{sun}" transform="rotate(6 139 647)"/>
<text x="139" y="664" fill="{outline}" stroke="none" transform="rotate(6 139 647)">b</text>
<rect x="72" y="540" width="70" height="70" rx="10" fill="{skyDeep}" transform="rotate(3 107 575)"/>
<text x="107" y="592" fill="{white}" stroke-width="2" transform="rotate(3 107 575)">c</text>
</g>
</g>
<g stroke="{outline}" stroke-width="1.5">
<g fill="{white}"><circle cx="960" cy="693" r="5.25"/><circle cx="966.7" cy="697.8" r="5.25"/><circle cx="964.1" cy="705.7" r="5.25"/><circle cx="955.9" cy="705.7" r="5.25"/><circle cx="953.3" cy="697.8" r="5.25"/><circle cx="960" cy="700" r="4.2" fill="{sun}"/></g>
<g fill="{pink}"><circle cx="936" cy="716" r="4.5"/><circle cx="941.7" cy="720.1" r="4.5"/><circle cx="939.5" cy="726.9" r="4.5"/><circle cx="932.5" cy="726.9" r="4.5"/><circle cx="930.3" cy="720.1" r="4.5"/><circle cx="936" cy="722" r="3.6" fill="{sun}"/></g>
<g fill="{white}"><circle cx="300" cy="709" r="5.25"/><circle cx="306.7" cy="713.8" r="5.25"/><circle cx="304.1" cy="721.7" r="5.25"/><circle cx="295.9" cy="721.7" r="5.25"/><circle cx="293.3" cy="713.8" r="5.25"/><circle cx="300" cy="716" r="4.2" fill="{sun}"/></g>
<g fill="{purple}"><circle cx="600" cy="724" r="4.5"/><circle cx="605.7" cy="728.1" r="4.5"/><circle cx="603.5" cy="734.9" r="4.5"/><circle cx="596.5" cy="734.9" r="4.5"/><circle cx="594.3" cy="728.1" r="4.5"/><circle cx="600" cy="730" r="3.6" fill="{sun}"/></g>
</g>
</svg>)svg";

// The same hills at dusk, with a moon and stars: the game's stage once the overlay has come.
const char* const kDarkBackground = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="768">
<defs>
<linearGradient id="night" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="{skyDeep}"/><stop offset="1" stop-color="{purple}"/>
</linearGradient>
</defs>
<rect width="1024" height="768" fill="url(#night)"/>
<path d="M930 60 a60 60 0 1 0 40 100 a48 48 0 1 1 -40 -100 Z" fill="{cream}" stroke="{outline}" stroke-width="5"/>
<g fill="{sun}" stroke="{outline}" stroke-width="3" stroke-linejoin="round">
<path d="M120 80 l8 18 l20 2 l-15 13 l5 20 l-18 -10 l-18 10 l5 -20 l-15 -13 l20 -2 Z"/>
<path d="M420 50 l6 13 l14 2 l-10 9 l3 14 l-13 -7 l-13 7 l3 -14 l-10 -9 l14 -2 Z"/>
<path d="M700 130 l6 13 l14 2 l-10 9 l3 14 l-13 -7 l-13 7 l3 -14 l-10 -9 l14 -2 Z"/>
<path d="M260 220 l5 11 l12 2 l-9 8 l3 12 l-11 -6 l-11 6 l3 -12 l-9 -8 l12 -2 Z"/>
<path d="M980 330 l5 11 l12 2 l-9 8 l3 12 l-11 -6 l-11 6 l3 -12 l-9 -8 l12 -2 Z"/>
<path d="M40 380 l5 11 l12 2 l-9 8 l3 12 l-11 -6 l-11 6 l3 -12 l-9 -8 l12 -2 Z"/>
</g>
<path d="M0 560 C200 480 380 500 560 560 C740 620 880 540 1024 500 L1024 768 L0 768 Z" fill="{grassDeep}" stroke="{outline}" stroke-width="5"/>
<path d="M0 640 C240 590 460 610 700 660 C840 690 940 660 1024 640 L1024 768 L0 768 Z" fill="{green}" stroke="{outline}" stroke-width="5"/>
</svg>)svg";

// The mark is one path drawn twice: 22 wide in the outline colour, then 12 wide in white, which
// leaves a rim of 5 on each side. Swapping the two would hide the white.
const char* const kTick = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="130" height="130">
<circle cx="65" cy="68" r="58" fill="#000000" opacity="0.2"/>
<circle cx="65" cy="63" r="58" fill="{green}" stroke="{outline}" stroke-width="6"/>
<path d="M36 66 L56 88 L96 42" fill="none" stroke="{outline}" stroke-width="22" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M36 66 L56 88 L96 42" fill="none" stroke="{white}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)svg";

// Disc and shadow match those of kTick, so either mark fits the same place. Both bars share one
// path, so the whole outline lies under the white; drawn bar by bar, the second outline would cut
// across the first bar.
const char* const kCross = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="130" height="130">
<circle cx="65" cy="68" r="58" fill="#000000" opacity="0.2"/>
<circle cx="65" cy="63" r="58" fill="{coral}" stroke="{outline}" stroke-width="6"/>
<path d="M42 40 L88 86 M88 40 L42 86" fill="none" stroke="{outline}" stroke-width="22" stroke-linecap="round"/>
<path d="M42 40 L88 86 M88 40 L42 86" fill="none" stroke="{white}" stroke-width="12" stroke-linecap="round"/>
</svg>)svg";

// The corner radius of 40 is half the height of 80, which makes the ends full half circles; a
// change of height needs a new radius.
const char* const kOk = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="190" height="96">
<rect x="5" y="10" width="180" height="80" rx="40" fill="#000000" opacity="0.2"/>
<rect x="5" y="4" width="180" height="80" rx="40" fill="{green}" stroke="{outline}" stroke-width="6"/>
<rect x="34" y="14" width="122" height="12" rx="6" fill="{white}" opacity="0.45"/>
<path d="M52 46 L74 66 L108 28" fill="none" stroke="{white}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)svg";

// The sound waves need fill="none", since SVG would otherwise fill the open curves with black.
const char* const kReplay = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96">
<circle cx="48" cy="52" r="42" fill="#000000" opacity="0.2"/>
<circle cx="48" cy="46" r="42" fill="{orange}" stroke="{outline}" stroke-width="6"/>
<path d="M22 38 L34 38 L50 24 L50 68 L34 54 L22 54 Z" fill="{white}" stroke="{outline}" stroke-width="4" stroke-linejoin="round"/>
<path d="M60 34 C66 40 66 52 60 58 M68 26 C78 36 78 56 68 66" fill="none" stroke="{white}" stroke-width="6" stroke-linecap="round"/>
</svg>)svg";

// The tails come before the band, which hides their inner 14 units (30 to 44 on the left, 396 to
// 410 on the right). Their darker orange is a literal, so it does not follow a change of {orange}.
const char* const kRibbon = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="440" height="84">
<path d="M4 22 L44 22 L44 74 L4 74 L22 48 Z" fill="#E0870C" stroke="{outline}" stroke-width="5" stroke-linejoin="round"/>
<path d="M436 22 L396 22 L396 74 L436 74 L418 48 Z" fill="#E0870C" stroke="{outline}" stroke-width="5" stroke-linejoin="round"/>
<rect x="30" y="6" width="380" height="62" rx="16" fill="{orange}" stroke="{outline}" stroke-width="5"/>
<rect x="50" y="14" width="340" height="9" rx="4" fill="{white}" opacity="0.4"/>
</svg>)svg";

// Each letter turns about the centre of its own block: the first block starts at 6, 14 and is 68
// wide, so both rotate about 40, 48. Moving a block means changing its corner, the text position
// and both rotation centres together.
const char* const kLetterBlocks = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="230" height="96">
<g stroke="{outline}" stroke-width="5" stroke-linejoin="round" font-family="Andika" font-weight="bold" font-size="54" text-anchor="middle">
<rect x="6" y="14" width="68" height="68" rx="12" fill="{coral}" transform="rotate(-6 40 48)"/>
<text x="40" y="66" fill="{white}" stroke="none" transform="rotate(-6 40 48)">k</text>
<rect x="82" y="8" width="68" height="68" rx="12" fill="{white}" stroke-dasharray="10 8" transform="rotate(3 116 42)"/>
<text x="116" y="60" fill="{orange}" stroke="none" transform="rotate(3 116 42)">?</text>
<rect x="158" y="16" width="68" height="68" rx="12" fill="{skyDeep}" transform="rotate(7 192 50)"/>
<text x="192" y="68" fill="{white}" stroke="none" transform="rotate(7 192 50)">t</text>
</g>
</svg>)svg";

}

std::shared_ptr<platform::SvgPicture> background()
{
    // Each function needs a slot of its own: once() looks only at whether the slot is filled, so a
    // shared one would return whichever picture was loaded first.
    static std::shared_ptr<platform::SvgPicture> p;
    return once(p, kBackground);
}

// Its two hill paths are the same as in background(), so an edit to one scene's hills belongs in
// the other too if they are to line up.
std::shared_ptr<platform::SvgPicture> darkBackground()
{
    static std::shared_ptr<platform::SvgPicture> p;
    return once(p, kDarkBackground);
}

std::shared_ptr<platform::SvgPicture> tick()
{
    static std::shared_ptr<platform::SvgPicture> p;
    return once(p, kTick);
}

std::shared_ptr<platform::SvgPicture> cross()
{
    static std::shared_ptr<platform::SvgPicture> p;
    return once(p, kCross);
}

// The shadow takes up the bottom of the picture, so the pill's middle is at y 44 (4 to 84), not at
// 48.
std::shared_ptr<platform::SvgPicture> okButton()
{
    static std::shared_ptr<platform::SvgPicture> p;
    return once(p, kOk);
}

std::shared_ptr<platform::SvgPicture> replayButton()
{
    static std::shared_ptr<platform::SvgPicture> p;
    return once(p, kReplay);
}

// The title is not part of the drawing. The band runs from y 6 to 68, so its middle is at 37,
// while the middle of the whole picture is at 42.
std::shared_ptr<platform::SvgPicture> ribbon()
{
    static std::shared_ptr<platform::SvgPicture> p;
    return once(p, kRibbon);
}

std::shared_ptr<platform::SvgPicture> letterBlocks()
{
    static std::shared_ptr<platform::SvgPicture> p;
    return once(p, kLetterBlocks);
}

std::uint32_t tileColour(int index)
{
    using namespace vk::palette;
    // The order is the order of the tiles along the row. The size is repeated as the 7s in the
    // return below, so all of them change together.
    static constexpr std::array<std::uint32_t, 7> colours { kSkyDeep, kOrange, kGreen, kPurple, kPink, kCoral,
        kGrassDeep };
    // In C++ the remainder of a negative number is negative, so 7 is added before the second
    // remainder: -1 gives -1, then 6, the last colour; 8 gives 1, then 8, then 1 again.
    return colours[std::size_t(((index % 7) + 7) % 7)];
}

// The defaults for align and bold stand in the header's declaration, so all six values are passed
// on explicitly here.
std::shared_ptr<platform::TextField> label(
    double size, std::uint32_t colour, double width, double height, platform::TextFormatAlign align, bool bold)
{
    return vk::art::label(size, colour, width, height, align, bold);
}

// Top comes before height; both are doubles, so the compiler will not notice them swapped.
void centreVertically(platform::TextField& field, double boxTop, double boxHeight)
{
    vk::art::centreVertically(field, boxTop, boxHeight);
}

} // namespace spelling::art
