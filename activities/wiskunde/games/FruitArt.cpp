/*
 * Holds the drawings of the fruit-maths games as SVG text and turns them into pictures on demand.
 * A plain drawing goes straight to `parsed`; the basket and the bowl first have their upper-case
 * markers swapped for colours by `replaced`. `parsed` then has `paint` deal with the colour names
 * in braces, parses the result and keeps it in one cache that all the functions share. Later calls
 * with the same text get the same picture back, so nothing needs to be loaded beforehand.
 */
#include "activities/wiskunde/games/FruitArt.h"

#include "activities/wiskunde/games/FruitKind.h"
#include "vk/SvgText.h"

#include <map>
#include <string>

namespace fruitmaths::art {

using platform::SvgPicture;

namespace {

// Returns the shared picture for an SVG text, parsing it the first time that text is seen. The
// cache lives until the program ends and has no lock, so calls must come one at a time. Callers
// hold the same object, not a copy: a change made to it by one would show for every other.
std::shared_ptr<SvgPicture> parsed(const std::string& svg)
{
    // Keyed by the text itself: the variants made from one drawing (ribbons, colours) are few.
    static std::map<std::string, std::shared_ptr<SvgPicture>> cache;
    // A new text gets a null entry here, filled in just below. The reference stays good because a
    // `std::map` does not move its elements.
    auto& p = cache[svg];
    // `paint` has to run before the parser, since a fill such as `{green}` is no colour in SVG.
    // The key is the text before painting, so a drawing already in the cache keeps the colours it
    // was first painted with.
    if (!p)
        p = SvgPicture::fromString(vk::svg::paint(svg));
    return p;
}

// Swaps every occurrence of `key` for `value` in its own copy of the text, so the drawing
// constants stay as they are. `key` must not be empty: an empty one is found at every position and
// the loop would not end.
std::string replaced(std::string text, const std::string& key, const std::string& value)
{
    // The search goes on behind the inserted value, so a value that holds the key itself is not
    // replaced again. With RIBBON found at 10 and a colour of 7 characters put in, it resumes at
    // 17.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// Each fruit fills most of its 64 x 64 box and keeps clear of its edges, so that fruit standing
// side by side never touch; a leaf or a stem and one highlight make the kind plain at a glance.
const char* const kApple = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<path d="M33 20 C31 13 33 8 37 4" fill="none" stroke="#6B4226" stroke-width="4.5" stroke-linecap="round"/>
<path d="M36 13 C41 5 51 5 55 9 C50 16 42 17 36 13 Z" fill="{green}" stroke="{outline}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M32 20 C24 14 9 15 8 32 C7 48 19 60 32 58 C45 60 57 48 56 32 C55 15 40 14 32 20 Z" fill="#E63946" stroke="{outline}" stroke-width="3" stroke-linejoin="round"/>
<path d="M17 31 C17 25 21 22 25 22" fill="none" stroke="{white}" stroke-width="4" stroke-linecap="round" opacity="0.6"/>
</svg>)svg";

// The inner curve of the body passes about (31, 35.5), so the middle of the box at (32, 32) lies
// just outside the fruit. This is why a slot takes the pointer on a disc of its own and not on the
// drawing. The brown cap comes after the body, to cover its open upper end.
const char* const kBanana = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<path d="M12 11 C4 37 22 59 54 54 C59 53 60 46 55 45 C34 45 23 31 22 11 Z" fill="{sun}" stroke="{outline}" stroke-width="3" stroke-linejoin="round"/>
<path d="M20 22 C21 34 30 43 44 47" fill="none" stroke="#E0A800" stroke-width="3" stroke-linecap="round"/>
<path d="M11 12 L22 12 L21 5 L13 5 Z" fill="#6B4226" stroke="{outline}" stroke-width="2.5" stroke-linejoin="round"/>
<circle cx="56.5" cy="49.5" r="2.8" fill="#6B4226"/>
<path d="M11 30 C12 38 16 44 21 48" fill="none" stroke="{white}" stroke-width="3.5" stroke-linecap="round" opacity="0.6"/>
</svg>)svg";

// The circle sits 5 below the middle of the box to leave room for the leaf. With its outline it
// reaches down to 37 + 23 + 1.5 = 61.5, still inside the 64. Leaf and stem dot come last, so that
// they lie over the peel.
const char* const kOrange = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<circle cx="32" cy="37" r="23" fill="{orange}" stroke="{outline}" stroke-width="3"/>
<g fill="#E0870C"><circle cx="41" cy="30" r="1.7"/><circle cx="46" cy="41" r="1.7"/><circle cx="37" cy="49" r="1.7"/><circle cx="25" cy="47" r="1.7"/><circle cx="31" cy="26" r="1.7"/><circle cx="40" cy="39" r="1.7"/></g>
<path d="M33 15 C37 7 47 6 51 9 C47 16 39 18 33 15 Z" fill="{green}" stroke="{outline}" stroke-width="2.5" stroke-linejoin="round"/>
<circle cx="31" cy="15" r="2.5" fill="#6B4226"/>
<path d="M17 34 C17 27 22 22 28 21" fill="none" stroke="{white}" stroke-width="4" stroke-linecap="round" opacity="0.6"/>
</svg>)svg";

// The blush on the right is half transparent, so the body colour shows through it. It is painted
// after the outline and therefore has to stay within the body, whose right edge is at x 56.
const char* const kPeach = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<path d="M32 19 C22 11 8 19 8 36 C8 51 20 60 32 59 C44 60 56 51 56 36 C56 19 42 11 32 19 Z" fill="#FFB38A" stroke="{outline}" stroke-width="3" stroke-linejoin="round"/>
<path d="M40 25 C50 27 54 37 51 47 C47 54 41 56 37 55 C45 47 45 33 40 25 Z" fill="#FF6F61" opacity="0.55"/>
<path d="M31 21 C25 31 25 47 31 57" fill="none" stroke="#E07A5F" stroke-width="2.5" stroke-linecap="round"/>
<path d="M32 19 C30 11 22 6 15 8 C17 15 25 20 32 19 Z" fill="{green}" stroke="{outline}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M15 36 C15 30 18 26 22 25" fill="none" stroke="{white}" stroke-width="4" stroke-linecap="round" opacity="0.6"/>
</svg>)svg";

// The stem is painted first, so that the body covers its lower end. The body comes closest to the
// edge of the box: 61 plus half the outline makes 62.5, which leaves little room to enlarge it.
const char* const kPear = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<path d="M32 12 C32 8 34 5 37 3" fill="none" stroke="#6B4226" stroke-width="4" stroke-linecap="round"/>
<path d="M32 10 C26 10 25 16 24 22 C23 29 12 33 12 45 C12 55 21 61 32 61 C43 61 52 55 52 45 C52 33 41 29 40 22 C39 16 38 10 32 10 Z" fill="#A7D65A" stroke="{outline}" stroke-width="3" stroke-linejoin="round"/>
<path d="M36 10 C41 3 50 4 53 8 C48 13 41 14 36 10 Z" fill="{green}" stroke="{outline}" stroke-width="2.5" stroke-linejoin="round"/>
<g fill="#7FAF3A"><circle cx="38" cy="44" r="1.6"/><circle cx="44" cy="50" r="1.6"/><circle cx="33" cy="53" r="1.6"/></g>
<path d="M18 46 C18 40 21 37 24 36" fill="none" stroke="{white}" stroke-width="4" stroke-linecap="round" opacity="0.6"/>
</svg>)svg";

// An orchard on a sunny day: sky, clouds, two fruit trees at the edges and a meadow, calm enough
// behind the baskets that the fruit stand out.
const char* const kBackground = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="768">
<defs>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="{sky}"/><stop offset="1" stop-color="#E4F5FF"/>
</linearGradient>
<linearGradient id="meadow" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#9BDA6E"/><stop offset="1" stop-color="{grass}"/>
</linearGradient>
</defs>
<rect width="1024" height="768" fill="url(#sky)"/>
<g fill="{white}" stroke="{outline}" stroke-width="4" stroke-linejoin="round">
<path d="M250 120 a34 34 0 0 1 60 -22 a44 44 0 0 1 78 10 a30 30 0 0 1 14 56 L262 164 a26 26 0 0 1 -12 -44 Z"/>
<path d="M640 190 a28 28 0 0 1 50 -18 a36 36 0 0 1 64 8 a25 25 0 0 1 12 46 L650 226 a22 22 0 0 1 -10 -36 Z"/>
</g>
<path d="M0 430 C160 380 320 400 512 430 C700 460 860 400 1024 420 L1024 768 L0 768 Z" fill="#B5E48C" stroke="{outline}" stroke-width="4"/>
<path d="M0 500 C220 460 420 480 620 500 C800 520 920 490 1024 480 L1024 768 L0 768 Z" fill="url(#meadow)" stroke="{outline}" stroke-width="4"/>
<g stroke="{outline}" stroke-width="5" stroke-linejoin="round">
<path d="M40 520 L46 330 L70 330 L78 520 Z" fill="{brown}"/>
<circle cx="20" cy="300" r="62" fill="{green}"/><circle cx="100" cy="270" r="70" fill="{green}"/><circle cx="50" cy="220" r="58" fill="{green}"/>
<path d="M948 530 L956 320 L980 320 L990 530 Z" fill="{brown}"/>
<circle cx="930" cy="280" r="66" fill="{green}"/><circle cx="1010" cy="300" r="60" fill="{green}"/><circle cx="975" cy="215" r="60" fill="{green}"/>
</g>
<g stroke="{outline}" stroke-width="3">
<circle cx="30" cy="250" r="11" fill="#E63946"/><circle cx="96" cy="232" r="11" fill="#E63946"/><circle cx="120" cy="300" r="11" fill="#E63946"/><circle cx="60" cy="306" r="11" fill="#E63946"/>
<circle cx="940" cy="250" r="11" fill="{orange}"/><circle cx="1000" cy="200" r="11" fill="{orange}"/><circle cx="905" cy="300" r="11" fill="{orange}"/><circle cx="992" cy="300" r="11" fill="{orange}"/>
</g>
<g fill="{grassDeep}">
<path d="M150 700 l6 -22 l6 22 Z M300 660 l6 -20 l6 20 Z M700 690 l6 -22 l6 22 Z M860 650 l6 -20 l6 20 Z M520 720 l6 -22 l6 22 Z"/>
</g>
<g stroke="{outline}" stroke-width="1.5">
<g fill="{white}"><circle cx="230" cy="735" r="5"/><circle cx="236" cy="740" r="5"/><circle cx="233" cy="747" r="5"/><circle cx="226" cy="747" r="5"/><circle cx="224" cy="740" r="5"/><circle cx="230" cy="742" r="4" fill="{sun}"/></g>
<g fill="{pink}"><circle cx="640" cy="742" r="4.5"/><circle cx="645" cy="746" r="4.5"/><circle cx="643" cy="752" r="4.5"/><circle cx="637" cy="752" r="4.5"/><circle cx="635" cy="746" r="4.5"/><circle cx="640" cy="748" r="3.6" fill="{sun}"/></g>
</g>
</svg>)svg";

// A deep wicker basket seen from the front: its woven back wall and dark inside behind the
// fruit, the body in front with the ribbon round it and a bow on the left, clear of the note that
// covers the middle of the body.
const char* const kBasket = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="360" height="220">
<ellipse cx="180" cy="212" rx="140" ry="7" fill="#000000" opacity="0.18"/>
<path d="M10 118 L22 44 C90 22 270 22 338 44 L350 118 Z" fill="#B57A4A" stroke="{outline}" stroke-width="5" stroke-linejoin="round"/>
<g fill="none" stroke="{brown}" stroke-width="3" stroke-linecap="round">
<path d="M20 66 C90 48 270 48 340 66"/><path d="M16 90 C90 72 270 72 344 90"/>
<path d="M70 34 L66 112 M125 29 L123 112 M180 28 L180 112 M235 29 L237 112 M290 34 L294 112"/>
</g>
<path d="M14 112 C70 92 290 92 346 112 L346 118 L14 118 Z" fill="#7A4E2D"/>
<path d="M22 44 C90 22 270 22 338 44" fill="none" stroke="{outline}" stroke-width="16" stroke-linecap="round"/>
<path d="M22 44 C90 22 270 22 338 44" fill="none" stroke="#E0A370" stroke-width="8" stroke-linecap="round"/>
<path d="M10 118 C16 160 40 206 82 208 L278 208 C320 206 344 160 350 118 C300 142 60 142 10 118 Z" fill="#C98B5A" stroke="{outline}" stroke-width="5" stroke-linejoin="round"/>
<g fill="none" stroke="{brown}" stroke-width="3.5" stroke-linecap="round">
<path d="M30 176 C100 196 260 196 330 176"/><path d="M50 198 C110 210 250 210 310 198"/>
<path d="M60 142 L70 204 M100 146 L106 208 M140 148 L142 208 M180 148 L180 208 M220 148 L218 208 M260 146 L254 208 M300 142 L290 204"/>
</g>
<path d="M16 150 C90 178 270 178 344 150" fill="none" stroke="{outline}" stroke-width="20" stroke-linecap="round"/>
<path d="M16 150 C90 178 270 178 344 150" fill="none" stroke="RIBBON" stroke-width="12" stroke-linecap="round"/>
<path d="M10 118 C60 142 300 142 350 118" fill="none" stroke="{outline}" stroke-width="18" stroke-linecap="round"/>
<path d="M10 118 C60 142 300 142 350 118" fill="none" stroke="#E0A370" stroke-width="10" stroke-linecap="round"/>
<g stroke="{outline}" stroke-width="4" stroke-linejoin="round" fill="RIBBON">
<path d="M40 154 L24 190 L34 187 L38 198 L46 158 Z"/>
<path d="M44 154 L60 188 L50 186 L48 197 L40 158 Z"/>
<path d="M42 152 C20 128 2 138 10 158 C16 170 32 166 42 152 Z"/>
<path d="M42 152 C64 128 82 138 74 158 C68 170 52 166 42 152 Z"/>
<circle cx="42" cy="153" r="8"/>
</g>
<path d="M22 146 C22 140 26 136 31 136" fill="none" stroke="{white}" stroke-width="3" stroke-linecap="round" opacity="0.5"/>
</svg>)svg";

// A round glass fruit bowl on a foot: the fruit show through it wherever they lie, and a
// coloured band low on the glass tells the two bowls apart.
const char* const kBowl = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="460" height="340">
<ellipse cx="230" cy="334" rx="130" ry="6" fill="#000000" opacity="0.18"/>
<path d="M176 298 L160 332 L300 332 L284 298 Z" fill="MAIN" stroke="{outline}" stroke-width="5" stroke-linejoin="round"/>
<path d="M16 30 C4 150 60 300 230 304 C400 300 456 150 444 30 Z" fill="#EAF6FF" opacity="0.95"/>
<path d="M16 30 C4 150 60 300 230 304 C400 300 456 150 444 30" fill="none" stroke="{outline}" stroke-width="5" stroke-linejoin="round"/>
<path d="M40 244 C110 292 350 292 420 244" fill="none" stroke="{outline}" stroke-width="20" stroke-linecap="round"/>
<path d="M40 244 C110 292 350 292 420 244" fill="none" stroke="MAIN" stroke-width="12" stroke-linecap="round"/>
<path d="M40 70 C34 130 48 180 84 222" fill="none" stroke="{white}" stroke-width="9" stroke-linecap="round" opacity="0.9"/>
<path d="M414 90 C418 130 410 160 396 186" fill="none" stroke="{white}" stroke-width="6" stroke-linecap="round" opacity="0.9"/>
<ellipse cx="230" cy="30" rx="214" ry="20" fill="none" stroke="{outline}" stroke-width="12"/>
<ellipse cx="230" cy="30" rx="214" ry="20" fill="none" stroke="LIGHT" stroke-width="6"/>
</svg>)svg";

// The big bowl of the grouping game: the same glass, smaller.
const char* const kBigBowl = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="330" height="280">
<ellipse cx="165" cy="275" rx="96" ry="5" fill="#000000" opacity="0.18"/>
<path d="M126 246 L114 274 L216 274 L204 246 Z" fill="{skyDeep}" stroke="{outline}" stroke-width="5" stroke-linejoin="round"/>
<path d="M12 22 C2 120 44 250 165 252 C286 250 328 120 318 22 Z" fill="#EAF6FF" opacity="0.95"/>
<path d="M12 22 C2 120 44 250 165 252 C286 250 328 120 318 22" fill="none" stroke="{outline}" stroke-width="5" stroke-linejoin="round"/>
<path d="M30 200 C90 240 240 240 300 200" fill="none" stroke="{outline}" stroke-width="18" stroke-linecap="round"/>
<path d="M30 200 C90 240 240 240 300 200" fill="none" stroke="{skyDeep}" stroke-width="10" stroke-linecap="round"/>
<path d="M32 60 C28 110 38 150 64 182" fill="none" stroke="{white}" stroke-width="8" stroke-linecap="round" opacity="0.9"/>
<ellipse cx="165" cy="22" rx="153" ry="15" fill="none" stroke="{outline}" stroke-width="11"/>
<ellipse cx="165" cy="22" rx="153" ry="15" fill="none" stroke="{sky}" stroke-width="5"/>
</svg>)svg";

// A small flat dish: a plate with a rim, on which the fruit of one share lie.
const char* const kDish = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="280" height="150">
<ellipse cx="140" cy="102" rx="134" ry="46" fill="#000000" opacity="0.15"/>
<ellipse cx="140" cy="94" rx="134" ry="50" fill="{white}" stroke="{outline}" stroke-width="5"/>
<ellipse cx="140" cy="90" rx="104" ry="34" fill="{cream}" stroke="{pink}" stroke-width="4"/>
<path d="M18 110 C56 148 224 148 262 110" fill="none" stroke="{pink}" stroke-width="5" stroke-linecap="round" opacity="0.8"/>
</svg>)svg";

// The tick is drawn twice along one path, 12 wide in the outline colour and then 6 wide in white,
// which leaves an edge of 3 on each side. Both paths must be changed together. The shadow is the
// same disc 4 lower and ends at y 63, just inside the picture.
const char* const kTick = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<circle cx="32" cy="35" r="28" fill="#000000" opacity="0.2"/>
<circle cx="32" cy="31" r="28" fill="{green}" stroke="{outline}" stroke-width="4"/>
<path d="M18 32 L28 43 L47 21" fill="none" stroke="{outline}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M18 32 L28 43 L47 21" fill="none" stroke="{white}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)svg";

// Shadow and disc have the place and size of the tick's, so the two marks cover the same spot when
// one is shown instead of the other. The arms run from 21 to 43 across and 20 to 42 down, which
// centres them on the disc at (32, 31).
const char* const kCross = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<circle cx="32" cy="35" r="28" fill="#000000" opacity="0.2"/>
<circle cx="32" cy="31" r="28" fill="{coral}" stroke="{outline}" stroke-width="4"/>
<path d="M21 20 L43 42 M43 20 L21 42" fill="none" stroke="{outline}" stroke-width="12" stroke-linecap="round"/>
<path d="M21 20 L43 42 M43 20 L21 42" fill="none" stroke="{white}" stroke-width="6" stroke-linecap="round"/>
</svg>)svg";

// The counting tag sits on the fruit just counted and covers no other.
const char* const kArrowTag = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="52" height="52">
<circle cx="27" cy="28" r="22" fill="#000000" opacity="0.25"/>
<circle cx="26" cy="26" r="22" fill="{sun}" stroke="{outline}" stroke-width="4"/>
<path d="M12 20 A15 15 0 0 1 24 10" fill="none" stroke="{white}" stroke-width="4" stroke-linecap="round" opacity="0.7"/>
</svg>)svg";

// The disc is centred on the middle of the box, (48, 48), and only the shadow lies lower; a
// container can thus centre the badge by half its size. The white inner disc of radius 32 is the
// ground for the number, which is a separate label and not part of the drawing.
const char* const kBadge = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96">
<circle cx="48" cy="52" r="42" fill="#000000" opacity="0.2"/>
<circle cx="48" cy="48" r="42" fill="{green}" stroke="{outline}" stroke-width="5"/>
<circle cx="48" cy="48" r="32" fill="{white}" stroke="{outline}" stroke-width="3"/>
</svg>)svg";

// The sheet ends at 231 across and 110 down, and its shadow at 236 and 114, so both fit the 240 x
// 116 picture. The tape is turned about its own middle, (118, 10); without those two numbers it
// would turn about the picture's corner and slip sideways.
const char* const kNote = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="116">
<rect x="8" y="14" width="228" height="100" rx="10" fill="#000000" opacity="0.2"/>
<rect x="3" y="8" width="228" height="102" rx="10" fill="#FFF3B0" stroke="{outline}" stroke-width="4"/>
<path d="M14 63 L220 63" stroke="#F2C94C" stroke-width="2"/>
<rect x="88" y="1" width="60" height="18" rx="3" fill="{white}" opacity="0.75" stroke="{outline}" stroke-width="2" transform="rotate(-4 118 10)"/>
</svg>)svg";

}

// Chooses by the named kinds and not by position in a table, so the order of the drawings above
// does not matter. `FruitSlot` asks for every kind from `kFirst` to `kLast`, and a kind added in
// that range needs a case here.
std::shared_ptr<SvgPicture> fruit(int kind)
{
    switch (kind) {
    case FruitKind::kApple:
        return parsed(kApple);
    case FruitKind::kBanana:
        return parsed(kBanana);
    case FruitKind::kOrange:
        return parsed(kOrange);
    case FruitKind::kPeach:
        return parsed(kPeach);
    case FruitKind::kPear:
        return parsed(kPear);
    // Reached by the empty slot and by mixed fruit too, as neither has a drawing of its own.
    default:
        return nullptr;
    }
}

// In this text `{sky}` is a colour name for `paint`, while `url(#sky)` points to the gradient
// defined in the same drawing; renaming one leaves the other alone. The shapes are painted from
// back to front, the far hill, the meadow and then the trees, so the trunks stand on the grass.
std::shared_ptr<SvgPicture> background() { return parsed(kBackground); }

// Colours one drawing three ways. RIBBON stands in it twice, as the stroke of the band and as the
// fill of the group that holds the bow, so band and bow cannot differ. Each colour gives another
// text and with it its own cache entry.
std::shared_ptr<SvgPicture> basket(Ribbon ribbon)
{
    // Green is what is left after red and blue, so a ribbon added to the enum would come out green
    // until it is given a colour here.
    const char* colour = ribbon == Ribbon::Red ? "#E63946" : ribbon == Ribbon::Blue ? "#3A86E0" : "#2FA84F";
    return parsed(replaced(kBasket, "RIBBON", colour));
}

// Works like `basket`, with two colours: MAIN fills the foot and the band on the glass, LIGHT the
// rim. A colour added to the enum needs its own case, or the markers would reach the parser as
// they stand.
std::shared_ptr<SvgPicture> bowl(BowlColour colour)
{
    std::string svg = kBowl;
    switch (colour) {
    case BowlColour::Blue:
        // A value may itself be a name in braces, because `parsed` paints the text only after
        // these swaps. No value contains a marker, so the order of the swaps is free.
        svg = replaced(replaced(replaced(svg, "MAIN", "{skyDeep}"), "DARK", "#2A6FA8"), "LIGHT", "{sky}");
        break;
    case BowlColour::Purple:
        svg = replaced(replaced(replaced(svg, "MAIN", "{purple}"), "DARK", "#6E3FB0"), "LIGHT", "#C9A6F5");
        break;
    case BowlColour::Orange:
        svg = replaced(replaced(replaced(svg, "MAIN", "{orange}"), "DARK", "#C46F00"), "LIGHT", "#FFD08A");
        break;
    }
    return parsed(svg);
}

// These drawings have no markers and so take one cache entry each. The width and height in the
// text must agree with the constants in the header, because containers centre a picture by the
// constants and not by the picture itself.
std::shared_ptr<SvgPicture> bigBowl() { return parsed(kBigBowl); }
std::shared_ptr<SvgPicture> dish() { return parsed(kDish); }
std::shared_ptr<SvgPicture> tick() { return parsed(kTick); }
std::shared_ptr<SvgPicture> cross() { return parsed(kCross); }
std::shared_ptr<SvgPicture> arrowTag() { return parsed(kArrowTag); }
std::shared_ptr<SvgPicture> badge() { return parsed(kBadge); }
std::shared_ptr<SvgPicture> note() { return parsed(kNote); }

} // namespace fruitmaths::art
