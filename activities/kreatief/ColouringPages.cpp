/*
 * Files each page's line art in the library under a name made from its number, and later makes
 * display objects by building the same name again. Both functions must keep to that one pattern,
 * or no page is found.
 */
#include "activities/kreatief/ColouringPages.h"

#include "activities/kreatief/PageArt.h"
#include "platform/Library.h"
#include "platform/Shape.h"
#include "platform/SvgVectorImage.h"

#include <string>

namespace kreatief {

void registerColouringPages(platform::Library& library)
{
    for (int n = 1; n <= kPages; ++n)
        if (auto picture = pageArt(n))
            library.addPicture("img" + std::to_string(n), picture);
}

std::shared_ptr<platform::DisplayObject> makeColouringPage(const platform::Library& library, int number)
{
    const std::string name = "img" + std::to_string(number);
    auto picture = library.picture(name);
    if (!picture)
        return nullptr;
    auto page = std::make_shared<platform::SvgVectorImage>(picture);
    page->setName(name);
    return page;
}

std::shared_ptr<platform::Shape> whiteSheet(double width, double height)
{
    auto sheet = std::make_shared<platform::Shape>();
    auto& g = sheet->graphics();
    // The white border is centred on the edge, so the sheet reaches 1.5 beyond its size on each
    // side.
    g.lineStyle(3, 0xFFFFFF);
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, width, height);
    g.endFill();
    return sheet;
}

} // namespace kreatief
