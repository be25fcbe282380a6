/*
 * Holds the key tags' pictures as SVG text with named colour slots and turns them into bitmaps. A
 * picture's text first gets the colours of its variant from coloured(), then rasterPicture()
 * passes it through vk::svg::paint, parses it and draws it at a higher resolution than its size.
 * registerPictures() does this once for the tag, the key and the icon and lets the library hand
 * out bitmaps that share the pixels, while makeRing() builds the ring directly.
 */
#include "activities/wiskunde/keyswing/KeySwingArt.h"

#include "platform/Bitmap.h"
#include "platform/Library.h"
#include "platform/SvgPicture.h"
#include "vk/Palette.h"
#include "vk/SvgText.h"

#include <cstdio>

namespace keyswing::art {

namespace {

namespace pal = vk::palette;

// Writes a colour the way SVG expects it, padded with zeros to six digits: 0x0000FF becomes
// "#0000FF". Bits above the lowest 24 are dropped, so the text never grows past seven characters.
std::string hex(std::uint32_t rgb)
{
    // Room for the "#", six digits and the closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", unsigned(rgb & 0xFFFFFF));
    return text;
}

// Replaces every "{name}" in `text` with its value.
std::string fill(std::string text, std::initializer_list<std::pair<const char*, std::string>> values)
{
    for (const auto& [name, value] : values) {
        std::string key = std::string("{") + name + "}";
        // The search goes on after the inserted value, so a value that held its own key would not
        // be replaced over and over without end.
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    // Names that are not in the list, such as {white} or {coral}, stay in the text for
    // vk::svg::paint to deal with.
    return text;
}

// The colour of each game's tag, and a deeper shade of it for its details.
struct TagColours {
    std::uint32_t face;
    std::uint32_t deep;
};
// A variant other than 1 or 2 gets the third game's colours, just as iconSvg() falls back to the
// third icon, so the two agree.
TagColours coloursOf(int variant)
{
    switch (variant) {
    case 1:
        return { pal::kGreen, 0x2A8A55 };
    case 2:
        return { pal::kSkyDeep, 0x2A78B0 };
    default:
        return { pal::kPurple, 0x7440B8 };
    }
}

// The brass is the same for each variant, so the rings and keys match across the three tags.
constexpr std::uint32_t kBrass = pal::kSun;
constexpr std::uint32_t kBrassDeep = 0xE0A800;

// The tag: chamfered at the top, with a hole below the top edge (hung from a peg that shows
// through it), a white panel for the icon and a brass eyelet around the hole at its foot. The
// holes are cut out, so what lies behind shows through them.
const char* const kTag = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="132" height="170" stroke-linejoin="round">
<path d="M26 4 L98 4 L120 26 L120 150 Q120 158 112 158 L12 158 Q4 158 4 150 L4 26 Z M53.2 22.65 a6.5 6.5 0 1 0 13 0 a6.5 6.5 0 1 0 -13 0 Z M54.2 146 a5.5 5.5 0 1 0 11 0 a5.5 5.5 0 1 0 -11 0 Z" transform="translate(5 8)" fill="#000000" opacity="0.2" fill-rule="evenodd"/>
<path d="M26 4 L98 4 L120 26 L120 150 Q120 158 112 158 L12 158 Q4 158 4 150 L4 26 Z M53.2 22.65 a6.5 6.5 0 1 0 13 0 a6.5 6.5 0 1 0 -13 0 Z M54.2 146 a5.5 5.5 0 1 0 11 0 a5.5 5.5 0 1 0 -11 0 Z" fill="{face}" stroke="{line}" stroke-width="5" fill-rule="evenodd"/>
<path d="M28 12 L50 12 M16 30 L16 60" stroke="{white}" stroke-width="5" stroke-linecap="round" opacity="0.45"/>
<rect x="14" y="40" width="96" height="94" rx="16" fill="{white}" stroke="{line}" stroke-width="3.5"/>
<rect x="20" y="46" width="84" height="10" rx="5" fill="{face}" opacity="0.18"/>
<circle cx="59.7" cy="22.65" r="9.5" fill="none" stroke="{line}" stroke-width="9"/>
<circle cx="59.7" cy="22.65" r="9.5" fill="none" stroke="{brass}" stroke-width="4"/>
<circle cx="59.7" cy="146" r="8.5" fill="none" stroke="{line}" stroke-width="8"/>
<circle cx="59.7" cy="146" r="8.5" fill="none" stroke="{brass}" stroke-width="3.5"/>
<circle cx="24" cy="146" r="3" fill="{deep}"/><circle cx="100" cy="146" r="3" fill="{deep}"/>
</svg>)svg";

// The key: a round bow with a hole near its top, where the ring holds it, a ring of the tag's
// colour on the bow, the shaft and the bit.
const char* const kKey = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="116" stroke-linejoin="round">
<rect x="24" y="48" width="11" height="58" rx="5" fill="{brass}" stroke="{line}" stroke-width="4.5"/>
<path d="M35 78 L47 78 L47 86 L41 86 L41 92 L47 92 L47 104 L35 104 Z" fill="{brass}" stroke="{line}" stroke-width="4.5"/>
<path d="M8.5 32 a21 21 0 1 0 42 0 a21 21 0 1 0 -42 0 Z M22.5 30.15 a7 7 0 1 0 14 0 a7 7 0 1 0 -14 0 Z" fill="{brass}" stroke="{line}" stroke-width="4.5" fill-rule="evenodd"/>
<circle cx="29.5" cy="31.5" r="13.5" fill="none" stroke="{face}" stroke-width="4"/>
<path d="M15 24 Q19 15 28 13" stroke="{white}" stroke-width="3.5" fill="none" stroke-linecap="round" opacity="0.6"/>
<path d="M29.5 64 L29.5 98" stroke="{brassDeep}" stroke-width="3" stroke-linecap="round"/>
</svg>)svg";

// Addition: a plus over two apples.
const char* const kIconAddition
    = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="108" stroke-linejoin="round">
<path d="M40 6 L60 6 L60 26 L80 26 L80 46 L60 46 L60 66 L40 66 L40 46 L20 46 L20 26 L40 26 Z" fill="{face}" stroke="{line}" stroke-width="5"/>
<path d="M45 12 L55 12" stroke="{white}" stroke-width="4" stroke-linecap="round" opacity="0.5"/>
<g stroke="{line}" stroke-width="4" transform="translate(0 -5)">
<path d="M24 80 Q16 74 11 82 Q5 94 14 102 Q19 106 24 103 Q29 106 34 102 Q43 94 37 82 Q32 74 24 80 Z" fill="{coral}"/>
<path d="M24 80 Q25 73 29 70" fill="none" stroke-width="3.5"/>
<path d="M76 80 Q68 74 63 82 Q57 94 66 102 Q71 106 76 103 Q81 106 86 102 Q95 94 89 82 Q84 74 76 80 Z" fill="{coral}"/>
<path d="M76 80 Q77 73 81 70" fill="none" stroke-width="3.5"/>
<path d="M29 72 Q35 66 40 70 Q35 76 29 72 Z M81 72 Q87 66 92 70 Q87 76 81 72 Z" fill="{grass}" stroke-width="2.5"/>
</g>
</svg>)svg";

// Subtraction: a minus over a bunch of bananas.
const char* const kIconSubtraction
    = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="108" stroke-linejoin="round">
<rect x="14" y="28" width="72" height="24" rx="9" fill="{face}" stroke="{line}" stroke-width="5"/>
<path d="M22 35 L48 35" stroke="{white}" stroke-width="4" stroke-linecap="round" opacity="0.5"/>
<g stroke="{line}" stroke-width="4">
<path d="M18 74 Q30 102 62 98 Q80 95 86 80 Q70 90 50 86 Q30 82 24 70 Z" fill="{sun}"/>
<path d="M22 70 Q38 88 66 84 Q80 80 84 70 Q66 78 48 74 Q32 70 28 62 Z" fill="#FFE47A"/>
<path d="M24 70 L20 62" fill="none" stroke-width="5" stroke-linecap="round"/>
</g>
</svg>)svg";

// Grouping and sharing: a division sign whose dots are oranges.
const char* const kIconGrouping
    = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="108" stroke-linejoin="round">
<rect x="12" y="45" width="76" height="20" rx="8" fill="{face}" stroke="{line}" stroke-width="5"/>
<path d="M20 51 L44 51" stroke="{white}" stroke-width="4" stroke-linecap="round" opacity="0.5"/>
<g stroke="{line}" stroke-width="4">
<circle cx="50" cy="22" r="15" fill="{orange}"/>
<circle cx="50" cy="89" r="15" fill="{orange}"/>
</g>
<path d="M50 8 Q56 1 63 4 Q58 11 50 8 Z M50 75 Q56 68 63 71 Q58 78 50 75 Z" fill="{grass}" stroke="{line}" stroke-width="2.5"/>
<path d="M42 16 Q44 12 48 11 M42 83 Q44 79 48 78" stroke="{white}" stroke-width="3" fill="none" stroke-linecap="round" opacity="0.6"/>
</svg>)svg";

// A brass ring, centred 12 below its top point.
const char* const kRing = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
<circle cx="20" cy="20" r="12" fill="none" stroke="{line}" stroke-width="9.5"/>
<circle cx="20" cy="20" r="12" fill="none" stroke="{brass}" stroke-width="4.5"/>
<path d="M11.5 15 Q14 10 19 9" stroke="{white}" stroke-width="2" fill="none" stroke-linecap="round" opacity="0.7"/>
</svg>)svg";

std::string coloured(const char* svg, int variant)
{
    TagColours c = coloursOf(variant);
    // The closing brace is part of each key, so "{brass}" does not match the start of
    // "{brassDeep}" and the order of the entries does not matter.
    return fill(svg,
        { { "face", hex(c.face) }, { "deep", hex(c.deep) }, { "line", hex(pal::kOutline) }, { "brass", hex(kBrass) },
            { "brassDeep", hex(kBrassDeep) } });
}

} // namespace

std::string tagSvg(int variant) { return coloured(kTag, variant); }
std::string keySvg(int variant) { return coloured(kKey, variant); }

std::string iconSvg(int variant)
{
    switch (variant) {
    case 1:
        return coloured(kIconAddition, variant);
    case 2:
        return coloured(kIconSubtraction, variant);
    default:
        return coloured(kIconGrouping, variant);
    }
}

// Draws the picture `scale` times as large and shrinks the bitmap by the same factor: at scale 2
// the 132 by 170 tag has 264 by 340 pixels but still measures 132 by 170. The scale must not be
// zero. The result is a Bitmap, which registerPictures() relies on.
std::shared_ptr<platform::DisplayObject> rasterPicture(const std::string& svg, double scale)
{
    auto picture = platform::SvgPicture::fromString(vk::svg::paint(svg));
    // Text that does not parse gives no picture, and the bitmap is then made with null data.
    auto data = picture ? picture->rasterise(scale) : nullptr;
    auto bitmap = std::make_shared<platform::Bitmap>(data, true);
    bitmap->setScale(1 / scale);
    return bitmap;
}

void registerPictures(
    platform::Library& library, int variant, const char* tagName, const char* keyName, const char* iconName)
{
    auto add = [&](const char* name, const std::string& svg, double scale) {
        // One raster for every instance, made when the module is loaded.
        auto data = rasterPicture(svg, scale);
        // The cast is unchecked and holds only because rasterPicture() returns a Bitmap. Just its
        // pixels are kept; the bitmap around them is dropped.
        auto raster = std::static_pointer_cast<platform::Bitmap>(data)->bitmapData();
        // The maker holds its own share of the pixels, so they live as long as the maker does.
        // Each call wraps them in a new Bitmap, since a display object can hang in only one place
        // at a time.
        library.addClip(name, [raster, scale] {
            auto bitmap = std::make_shared<platform::Bitmap>(raster, true);
            bitmap->setScale(1 / scale);
            return bitmap;
        });
    };
    add(tagName, tagSvg(variant), kShownScale);
    add(keyName, keySvg(variant), kShownScale);
    // The icon grows to kIconZoomedScale under the pointer, so it is drawn finer by that factor.
    // If the scales were 2 and 1.5, it would have 3 pixels to a unit, and still 2 when zoomed in.
    add(iconName, iconSvg(variant), kShownScale * kIconZoomedScale);
}

// The ring uses none of the variant's own colours, so any variant would give the same picture and
// 1 is passed. Each call draws it afresh, without the library.
std::shared_ptr<platform::DisplayObject> makeRing()
{
    // The middle of the ring in its 40 by 40 picture.
    static constexpr double kCentre = 20;
    auto image = rasterPicture(coloured(kRing, 1), kShownScale);
    // Puts the ring's centre halfway between its pivot and its foot. With the foot 24 below the
    // pivot, the centre lies 12 below it and the picture starts at 12 - 20, which is 8 above the
    // pivot. Across, only the pivot counts, so the foot is taken to be straight below it.
    image->setPosition(kRingPivot.x - kCentre, kRingPivot.y + (kRingFoot.y - kRingPivot.y) / 2 - kCentre);
    return image;
}

} // namespace keyswing::art
