/*
 * Holds each tool icon as SVG text and hands it out as a parsed picture. The texts are joined from
 * string literals and macros when the code is compiled, with names in braces such as {outline}
 * where a house colour belongs. On the first request for an icon, picture looks its text up in the
 * table, passes it through vk::svg::paint, parses the result and keeps it; later requests share
 * that one object. Shapes in an icon are painted in the order written, so what should lie on top
 * comes last.
 */
#include "activities/kreatief/ToolIcons.h"

#include "platform/SvgPicture.h"
#include "vk/SvgText.h"

#include <map>

namespace kreatief::icons {

namespace {

// Every icon is 56 x 56, drawn white and bright on the button's face with the house's dark
// outline, so that it reads on any of the faces' colours.
#define VK_ICON(body) "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"56\" height=\"56\">" body "</svg>"
// A run of attributes to paste inside an element, after a space and before the closing slash. It
// sets the stroke and leaves the fill to each shape. A shape that needs another stroke width
// writes its own stroke attributes in full instead, since XML does not allow the same attribute
// twice in one element.
#define VK_LINE "stroke=\"{outline}\" stroke-width=\"3.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\""

// A paint bucket tipping out a drop of blue.
const char* const kFill
    = VK_ICON("<g transform=\"rotate(-28 30 32)\">"
              "<path d=\"M17 22 Q30 -2 43 22\" fill=\"none\" " VK_LINE "/>"
              "<path d=\"M15 22 L45 22 L40 48 Q30 53 20 48 Z\" fill=\"{white}\" " VK_LINE "/>"
              "<ellipse cx=\"30\" cy=\"22\" rx=\"15\" ry=\"5\" fill=\"{skyDeep}\" " VK_LINE "/>"
              "<path d=\"M22 30 L22 42\" stroke=\"{sky}\" stroke-width=\"3\" "
              "stroke-linecap=\"round\"/>"
              "</g>"
              "<path d=\"M9 33 Q3 43 6 48 Q10 53 14 48 Q16 43 9 33 Z\" fill=\"{skyDeep}\" " VK_LINE "/>");

// A paint brush with a red tip.
const char* const kBrush
    = VK_ICON("<g transform=\"rotate(40 28 28)\">"
              "<rect x=\"23.5\" y=\"1\" width=\"9\" height=\"29\" rx=\"4.5\" fill=\"#C98A5B\" " VK_LINE "/>"
              "<rect x=\"21.5\" y=\"29\" width=\"13\" height=\"9\" rx=\"2\" fill=\"#D9DDE3\" " VK_LINE "/>"
              "<path d=\"M21.5 38 L34.5 38 Q36 48 28 55 Q20 48 21.5 38 Z\" fill=\"{coral}\" " VK_LINE "/>"
              "</g>");

// A pink rubber in a blue sleeve, with crumbs.
const char* const kEraser
    = VK_ICON("<g transform=\"rotate(-35 28 26)\">"
              "<rect x=\"6\" y=\"15\" width=\"44\" height=\"22\" rx=\"6\" fill=\"#F7A8D4\" " VK_LINE "/>"
              "<path d=\"M27 15 L44 15 Q50 15 50 21 L50 31 Q50 37 44 37 L27 37 Z\" "
              "fill=\"{skyDeep}\" " VK_LINE "/>"
              "</g>"
              "<g fill=\"{outline}\"><circle cx=\"34\" cy=\"50\" r=\"2\"/><circle cx=\"42\" "
              "cy=\"47\" r=\"1.6\"/><circle cx=\"47\" cy=\"52\" r=\"1.8\"/></g>");

// Four arrows: the view moves every way.
const char* const kMove = VK_ICON(
    "<path d=\"M28 6 L38 16 L32 16 L32 24 L40 24 L40 18 L50 28 L40 38 L40 32 L32 32 L32 40 L38 40 L28 50 "
    "L18 40 L24 40 L24 32 L16 32 L16 38 L6 28 L16 18 L16 24 L24 24 L24 16 L18 16 Z\" fill=\"{white}\" " VK_LINE "/>");

// A magnifying glass, with a plus or a minus in its lens.
#define VK_LENS                                                                                                        \
    "<path d=\"M34 34 L47 47\" stroke=\"{outline}\" stroke-width=\"11\" stroke-linecap=\"round\"/>"                    \
    "<path d=\"M35 35 L46 46\" stroke=\"#C98A5B\" stroke-width=\"4.5\" stroke-linecap=\"round\"/>"                     \
    "<circle cx=\"24\" cy=\"24\" r=\"15\" fill=\"#DDF2FF\" stroke=\"{outline}\" stroke-width=\"4\"/>"                  \
    "<path d=\"M15 19 A11 11 0 0 1 22 13\" fill=\"none\" stroke=\"{white}\" stroke-width=\"3\" "                       \
    "stroke-linecap=\"round\"/>"
// Both bars run from 17 to 31, so they cross at (24, 24), the middle of the lens. With their round
// ends they reach 9.25 from it, inside the rim, whose inner edge is at 13. The lens comes first in
// the text, so the plus is painted over the glass.
const char* const kZoomIn = VK_ICON(VK_LENS
    "<path d=\"M17 24 L31 24 M24 17 L24 31\" stroke=\"{outline}\" stroke-width=\"4.5\" stroke-linecap=\"round\"/>");
// The same lens with the level bar alone, so the two zoom icons differ by one stroke. A change to
// VK_LENS changes both.
const char* const kZoomOut
    = VK_ICON(VK_LENS "<path d=\"M17 24 L31 24\" stroke=\"{outline}\" stroke-width=\"4.5\" stroke-linecap=\"round\"/>");

// A round arrow turning back, and the same turning on.
#define VK_TURN                                                                                                        \
    "<path d=\"M44 44 C50 26 38 13 22 17\" fill=\"none\" stroke=\"{outline}\" stroke-width=\"12\" "                    \
    "stroke-linecap=\"round\"/>"                                                                                       \
    "<path d=\"M44 44 C50 26 38 13 22 17\" fill=\"none\" stroke=\"{white}\" stroke-width=\"5\" "                       \
    "stroke-linecap=\"round\"/>"                                                                                       \
    "<path d=\"M25 5 L8 19 L27 30 Z\" fill=\"{white}\" " VK_LINE "/>"
// The tail is one curve stroked twice, 12 wide in dark and then 5 wide in white, which leaves a
// dark rim of 3.5 on each side. The head is painted last, and its fill hides the round end of the
// tail at (22, 17).
const char* const kUndo = VK_ICON(VK_TURN);
// Mirrors the undo arrow instead of drawing a second one. The scale acts first and turns x into
// -x, which alone would put the arrow left of the image; the shift by 56, the icon's width, brings
// it back. The tip at (8, 19) lands at (48, 19), and heights stay as they were.
const char* const kRedo = VK_ICON("<g transform=\"translate(56 0) scale(-1 1)\">" VK_TURN "</g>");

// An artist's palette with three dabs of paint; the big dab is the toolbar's colour swatch, drawn
// on top of it.
const char* const kPalette
    = VK_ICON("<path d=\"M28 6 C44 6 53 16 52 27 C51 35 43 34 40 38 C37 42 43 47 37 50 "
              "C33 52 30 52 26 52 C13 51 4 42 4 29 C4 16 14 6 28 6 Z\" fill=\"#F4D6A0\" " VK_LINE "/>"
              "<circle cx=\"17\" cy=\"34\" r=\"4.5\" fill=\"{white}\" " VK_LINE "/>"
              "<circle cx=\"16\" cy=\"20\" r=\"4.5\" fill=\"{sun}\" " VK_LINE "/>"
              "<circle cx=\"27\" cy=\"14\" r=\"4.5\" fill=\"{skyDeep}\" " VK_LINE "/>"
              "<circle cx=\"30\" cy=\"40\" r=\"4.5\" fill=\"{grass}\" " VK_LINE "/>"
              "<circle cx=\"38\" cy=\"23\" r=\"9\" fill=\"none\" " VK_LINE "/>");

// Three dots, small to big: the brush sizes.
const char* const kBrushes = VK_ICON("<circle cx=\"10\" cy=\"40\" r=\"4\" fill=\"{white}\" " VK_LINE "/>"
                                     "<circle cx=\"22\" cy=\"30\" r=\"7\" fill=\"{white}\" " VK_LINE "/>"
                                     "<circle cx=\"38\" cy=\"18\" r=\"11\" fill=\"{white}\" " VK_LINE "/>"
                                     "<path d=\"M8 52 Q20 44 30 48 T50 42\" fill=\"none\" stroke=\"{outline}\" "
                                     "stroke-width=\"3.5\" stroke-linecap=\"round\"/>");

// A fresh sheet with a sparkle: everything wiped clean.
const char* const kClear = VK_ICON("<path d=\"M10 8 L34 8 L44 18 L44 50 L10 50 Z\" fill=\"{white}\" " VK_LINE "/>"
                                   "<path d=\"M34 8 L34 18 L44 18\" fill=\"#D9DDE3\" " VK_LINE "/>"
                                   "<path d=\"M40 26 L43 34 L51 37 L43 40 L40 48 L37 40 L29 37 L37 34 Z\" "
                                   "fill=\"{sun}\" " VK_LINE "/>"
                                   "<path d=\"M16 22 L28 22 M16 30 L24 30\" stroke=\"{sky}\" stroke-width=\"3\" "
                                   "stroke-linecap=\"round\"/>");

// A framed picture of a sunny hill: the colouring pages.
const char* const kGallery
    = VK_ICON("<rect x=\"5\" y=\"9\" width=\"46\" height=\"38\" rx=\"5\" fill=\"{white}\" " VK_LINE "/>"
              "<rect x=\"11\" y=\"15\" width=\"34\" height=\"26\" rx=\"2\" fill=\"{sky}\"/>"
              "<path d=\"M11 41 L11 33 Q20 24 30 32 Q37 27 45 32 L45 41 Z\" fill=\"{grass}\" "
              "stroke=\"{outline}\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>"
              "<circle cx=\"36\" cy=\"22\" r=\"4.5\" fill=\"{sun}\" stroke=\"{outline}\" "
              "stroke-width=\"2.5\"/>"
              "<rect x=\"11\" y=\"15\" width=\"34\" height=\"26\" rx=\"2\" fill=\"none\" "
              "stroke=\"{outline}\" stroke-width=\"2.5\"/>");

// A folder taking a picture in: keep the drawing.
const char* const kSave = VK_ICON("<path d=\"M5 18 L5 48 L51 48 L51 20 L28 20 L23 14 L9 14 Q5 14 5 18 Z\" "
                                  "fill=\"{orange}\" " VK_LINE "/>"
                                  "<path d=\"M5 26 L51 26\" stroke=\"{outline}\" stroke-width=\"3\"/>"
                                  "<path d=\"M28 4 L28 28\" stroke=\"{outline}\" stroke-width=\"11\" "
                                  "stroke-linecap=\"round\"/>"
                                  "<path d=\"M17 23 L28 36 L39 23 Z\" fill=\"{green}\" " VK_LINE "/>"
                                  "<path d=\"M28 4 L28 27\" stroke=\"{green}\" stroke-width=\"4.5\" "
                                  "stroke-linecap=\"round\"/>");

// An arrow pointing back, above the button's word.
const char* const kBack = VK_ICON("<path d=\"M6 16 L20 4 L20 11 L44 11 Q50 11 50 17 Q50 23 44 23 L20 23 L20 30 Z\" "
                                  "fill=\"{white}\" " VK_LINE "/>");

// The table that joins the enum to the texts above. It is built on the first call and lives until
// the program ends, so the reference returned stays valid. A new icon needs a row here as well as
// its text: the lookup in picture uses at(), which throws std::out_of_range for an icon without
// one.
const std::map<Icon, const char*>& sources()
{
    // Keyed by icon, so the order of the rows does not matter, but each icon may have one row
    // only, as a map keeps a single entry per key.
    static const std::map<Icon, const char*> s {
        { Icon::Fill, kFill },
        { Icon::Brush, kBrush },
        { Icon::Eraser, kEraser },
        { Icon::Move, kMove },
        { Icon::ZoomIn, kZoomIn },
        { Icon::ZoomOut, kZoomOut },
        { Icon::Undo, kUndo },
        { Icon::Redo, kRedo },
        { Icon::Palette, kPalette },
        { Icon::Brushes, kBrushes },
        { Icon::Clear, kClear },
        { Icon::Gallery, kGallery },
        { Icon::Save, kSave },
        { Icon::Back, kBack },
    };
    return s;
}

}

// Returns the icon's picture, parsed when first asked for. All callers get the same object, so a
// change made to it through one pointer would show wherever that icon is used.
std::shared_ptr<platform::SvgPicture> picture(Icon icon)
{
    static std::map<Icon, std::shared_ptr<platform::SvgPicture>> parsed;
    // Indexing adds a null entry for an icon not seen before. Holding it by reference lets the
    // parsed picture go straight into the map without a second lookup.
    auto& p = parsed[icon];
    // Null means not parsed yet. If parsing gives null, the entry stays null and the next request
    // tries again.
    if (!p)
        p = platform::SvgPicture::fromString(vk::svg::paint(sources().at(icon)));
    // The map keeps its own share of the picture, so it outlives the callers that let theirs go.
    return p;
}

} // namespace kreatief::icons
