#pragma once

// The SVG text of the colouring pages, twelve to a gallery page, and the pieces they share. Every
// page is 1024 x 768 of bold outlines on nothing; its regions are closed so that a fill stays
// where the child taps, and the strip on the right where the toolbar rests holds only the ends of
// lines that close regions.
namespace kreatief::pages {

extern const char* const kHomeAndGarden[12];
extern const char* const kAnimals[12];
extern const char* const kThingsThatGo[12];

} // namespace kreatief::pages

#define VK_PAGE(defs, body)                                                                                            \
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"1024\" "           \
    "height=\"768\"><defs>" defs "</defs>"                                                                             \
    "<g fill=\"none\" stroke=\"{outline}\" stroke-width=\"8\" stroke-linejoin=\"round\" "                              \
    "stroke-linecap=\"round\">" body "</g></svg>"
#define VK_USE(id, x, y) "<use xlink:href=\"#" id "\" transform=\"translate(" #x " " #y ")\"/>"
#define VK_USE_SCALED(id, x, y, s) "<use xlink:href=\"#" id "\" transform=\"translate(" #x " " #y ") scale(" #s ")\"/>"

// A cloud about 180 x 90, its origin at its bottom-left.
#define VK_CLOUD_DEF                                                                                                   \
    "<path id=\"cloud\" d=\"M20 0 C-6 0 -8 -40 22 -44 C24 -80 80 -92 100 -62 C120 -90 170 -76 164 -38 C190 -36 192 0 " \
    "164 0 Z\"/>"
// The sun with eight rays, its origin at its middle.
#define VK_SUN_DEF                                                                                                     \
    "<g id=\"sun\"><circle r=\"52\"/><path d=\"M0 -72 L0 -98 M0 72 L0 98 M-72 0 L-98 0 M72 0 L98 0 M51 -51 L69 -69 "   \
    "M-51 -51 L-69 -69 M51 51 L69 69 M-51 51 L-69 69\"/></g>"
// A five-petalled flower on its stem, its origin at its middle; the stem reaches 80 down.
#define VK_FLOWER_DEF                                                                                                  \
    "<g id=\"flower\"><path d=\"M0 14 L0 80\"/><path d=\"M0 56 C14 40 30 42 34 48 C26 60 12 62 0 56 Z\"/>"             \
    "<ellipse cx=\"0\" cy=\"-24\" rx=\"13\" ry=\"17\"/>"                                                               \
    "<ellipse cx=\"0\" cy=\"-24\" rx=\"13\" ry=\"17\" transform=\"rotate(72)\"/>"                                      \
    "<ellipse cx=\"0\" cy=\"-24\" rx=\"13\" ry=\"17\" transform=\"rotate(144)\"/>"                                     \
    "<ellipse cx=\"0\" cy=\"-24\" rx=\"13\" ry=\"17\" transform=\"rotate(216)\"/>"                                     \
    "<ellipse cx=\"0\" cy=\"-24\" rx=\"13\" ry=\"17\" transform=\"rotate(288)\"/>"                                     \
    "<circle r=\"14\" fill=\"{white}\"/></g>"
// A five-pointed star about 60 across, its origin at its middle.
#define VK_STAR_DEF "<path id=\"star\" d=\"M0 -30 L9 -10 L30 -9 L14 5 L19 27 L0 15 L-19 27 L-14 5 L-30 -9 L-9 -10 Z\"/>"
// A tuft of grass: three blades from one root.
#define VK_GRASS_DEF                                                                                                   \
    "<path id=\"grass\" d=\"M-12 0 C-12 -14 -18 -26 -28 -34 M0 0 C0 -16 2 -30 -2 -44 M12 0 C12 -14 18 -26 28 -34\" "   \
    "stroke-width=\"6\"/>"
// A flower of five round petals round a middle, its origin at its middle.
#define VK_BLOOM_DEF                                                                                                   \
    "<g id=\"bloom\"><path d=\"M-8.2 -11.3C-30.7 -49.2 30.7 -49.2 8.2 -11.3C37.3 -44.4 56.3 14.0 13.3 4.3C53.8 21.7 "  \
    "4.0 57.9 0.0 14.0C-4.0 57.9 -53.8 21.7 -13.3 4.3C-56.3 14.0 -37.3 -44.4 -8.2 -11.3Z\"/><circle r=\"14\"/></g>"
// The bloom on a stem with a leaf; the stem reaches 90 down.
#define VK_STEMMED_DEF                                                                                                 \
    "<g id=\"stemmed\"><path d=\"M0 38 L0 128\"/><path d=\"M0 96 C16 74 40 74 46 82 C36 100 16 104 0 96 Z\"/>"         \
    "<use xlink:href=\"#bloom\"/></g>"
