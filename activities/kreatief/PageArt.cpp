#include "activities/kreatief/PageArt.h"

#include "platform/SvgPicture.h"

#include <map>

namespace kreatief {

namespace {

#define VK_PAGE(body)                                                                                                  \
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"768\">"                                         \
    "<g fill=\"none\" stroke=\"#2B2D42\" stroke-width=\"8\" stroke-linejoin=\"round\" stroke-linecap=\"round\">" body  \
    "</g></svg>"

// A house with a smoking chimney, a tree, the sun and flowers in the grass.
const char* const kHouse = VK_PAGE(
    // The ground, from edge to edge, and a path to the door.
    "<path d=\"M0 612 C180 590 360 606 520 600 C700 594 860 606 1024 598\"/>"
    "<path d=\"M372 620 C360 680 330 730 300 768 M448 620 C470 680 510 730 540 768\"/>"
    // The house, its roof, chimney, door and windows.
    "<path d=\"M240 606 L240 360 M570 360 L570 602\"/>"
    "<path d=\"M210 360 L405 190 L600 360 Z\"/>"
    "<path d=\"M480 258 L480 184 L536 184 L536 306\"/>"
    "<path d=\"M468 184 L548 184\"/>"
    "<path d=\"M372 606 L372 486 Q410 450 448 486 L448 606\"/>"
    "<circle cx=\"434\" cy=\"548\" r=\"7\"/>"
    "<rect x=\"268\" y=\"392\" width=\"84\" height=\"84\" rx=\"6\"/>"
    "<path d=\"M310 392 L310 476 M268 434 L352 434\"/>"
    "<rect x=\"462\" y=\"392\" width=\"84\" height=\"84\" rx=\"6\"/>"
    "<path d=\"M504 392 L504 476 M462 434 L546 434\"/>"
    "<circle cx=\"405\" cy=\"290\" r=\"30\"/>"
    // Smoke from the chimney.
    "<path d=\"M506 150 C480 140 486 110 510 112 C508 86 546 82 552 104 C576 96 592 122 574 136 C570 156 530 162 "
    "506 150 Z\"/>"
    // The sun and its rays.
    "<circle cx=\"120\" cy=\"112\" r=\"56\"/>"
    "<path d=\"M120 30 L120 8 M120 194 L120 216 M38 112 L16 112 M202 112 L224 112 M62 54 L46 38 M178 54 L194 38 "
    "M62 170 L46 186 M178 170 L194 186\"/>"
    // A cloud.
    "<path d=\"M612 120 C600 84 650 66 672 90 C690 54 750 60 754 100 C790 98 800 144 766 152 L630 152 C600 152 596 "
    "124 612 120 Z\"/>"
    // A round tree beside the house.
    "<path d=\"M688 600 L696 452 M744 600 L736 452\"/>"
    "<path d=\"M696 452 C640 460 610 410 640 376 C620 330 670 290 706 310 C726 270 790 280 796 324 C836 336 830 400 "
    "800 414 C806 450 770 470 736 452 Z\"/>"
    "<circle cx=\"676\" cy=\"368\" r=\"12\"/><circle cx=\"756\" cy=\"340\" r=\"12\"/><circle cx=\"760\" cy=\"410\" "
    "r=\"12\"/>"
    // Flowers in the grass.
    "<path d=\"M110 700 L110 650 M190 720 L190 664 M630 712 L630 656 M760 700 L760 648\"/>"
    "<circle cx=\"110\" cy=\"640\" r=\"14\"/><circle cx=\"190\" cy=\"654\" r=\"14\"/><circle cx=\"630\" cy=\"646\" "
    "r=\"14\"/><circle cx=\"760\" cy=\"638\" r=\"14\"/>"
    "<path d=\"M96 640 C80 620 100 606 110 626 C120 606 140 620 124 640 C140 660 120 674 110 654 C100 674 80 660 96 "
    "640 Z\"/>"
    "<path d=\"M616 646 C600 626 620 612 630 632 C640 612 660 626 644 646 C660 666 640 680 630 660 C620 680 600 666 "
    "616 646 Z\"/>");

const std::map<int, const char*>& pages()
{
    static const std::map<int, const char*> p { { 1, kHouse } };
    return p;
}

}

const char* pageSvg(int number)
{
    auto it = pages().find(number);
    return it == pages().end() ? nullptr : it->second;
}

std::shared_ptr<platform::SvgPicture> pageArt(int number)
{
    static std::map<int, std::shared_ptr<platform::SvgPicture>> parsed;
    const char* svg = pageSvg(number);
    if (!svg)
        return nullptr;
    auto& p = parsed[number];
    if (!p)
        p = platform::SvgPicture::fromString(svg);
    return p;
}

} // namespace kreatief
