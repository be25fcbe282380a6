/*
 * Finds a colouring page's SVG text by number and turns it into a picture, kept in a map for later
 * calls. pageArt relies on pageSvg for the range check.
 */
#include "activities/kreatief/PageArt.h"

#include "activities/kreatief/PageArtSources.h"
#include "platform/SvgPicture.h"
#include "vk/SvgText.h"

#include <map>

namespace kreatief {

const char* pageSvg(int number)
{
    if (number < 1 || number > 36)
        return nullptr;
    // Number 19 gives group 1 and index 6, so kAnimals[6]. The check above leaves 25 to 36 for the
    // default case.
    const int k = (number - 1) % 12;
    switch ((number - 1) / 12) {
    case 0:
        return pages::kHomeAndGarden[k];
    case 1:
        return pages::kAnimals[k];
    default:
        return pages::kThingsThatGo[k];
    }
}

std::shared_ptr<platform::SvgPicture> pageArt(int number)
{
    static std::map<int, std::shared_ptr<platform::SvgPicture>> parsed;
    const char* svg = pageSvg(number);
    if (!svg)
        return nullptr;
    // Reached only for a valid number, so bad ones add no entries to the map.
    auto& p = parsed[number];
    if (!p)
        p = platform::SvgPicture::fromString(vk::svg::paint(svg));
    return p;
}

} // namespace kreatief
