/*
 * Each function hands back one piece of the figure as SVG text together with the left and top of
 * its canvas. The viewBox has the canvas's own size and offset, so shapes are written directly in
 * Mibo's coordinates and the pieces line up without scaling. Mibo.cpp runs the text through
 * vk::svg::paint, which deals with the names in braces, then places each picture by its left and
 * top. These must therefore repeat the first two arguments of MIBO_SVG_OPEN, or the piece shifts.
 */
#include "MiboArt.h"

// Flat shapes with the palette's dark outline: a purple ball with a lavender belly, orange feet,
// pink cheeks and a sunny antenna. The arms are outlined limbs: a wide dark stroke under a
// narrower purple one.

// The opening of a part's picture: its canvas is (x, y) to (x + w, y + h) of Mibo's coordinates.
#define MIBO_SVG_OPEN(x, y, w, h)                                                                                      \
    R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" #w R"(" height=")" #h R"(" viewBox=")" #x " " #y " " #w       \
    " " #h R"(">)"

namespace mibo {

Part torso()
{
    // The macro turns its arguments into text unexpanded, so they must be plain numbers:
    // kCanvasLeft would land in the SVG as a word. Later shapes cover earlier ones, so the ball
    // hides the shoulder end of the still arm.
    static constexpr std::string_view svg = MIBO_SVG_OPEN(-40, 0, 260, 290) R"(
<g stroke="{outline}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
  <ellipse cx="56" cy="270" rx="30" ry="14" fill="{orange}"/>
  <ellipse cx="124" cy="270" rx="30" ry="14" fill="{orange}"/>
  <path d="M162 188 Q184 204 182 232" fill="none" stroke-width="24"/>
  <path d="M162 188 Q184 204 182 232" fill="none" stroke="{purple}" stroke-width="13"/>
  <circle cx="90" cy="170" r="88" fill="{purple}"/>
  <path d="M40 112 Q58 92 86 88" fill="none" stroke="#C9A7F5" stroke-width="8" opacity="0.8"/>
  <ellipse cx="90" cy="212" rx="50" ry="38" fill="#C9A7F5" stroke="none"/>
  <ellipse cx="36" cy="188" rx="15" ry="9" fill="{pink}" opacity="0.55" stroke="none"/>
  <ellipse cx="144" cy="188" rx="15" ry="9" fill="{pink}" opacity="0.55" stroke="none"/>
</g>
</svg>)";
    return { svg, -40, 0 };
}

// The path starts at the shoulder (14, 182), the point Mibo.cpp turns it about; move both
// together, or the arm swings loose.
Part wavingArm()
{
    static constexpr std::string_view svg = MIBO_SVG_OPEN(-40, 166, 70, 82) R"(
<g fill="none" stroke-linecap="round">
  <path d="M14 182 Q-12 194 -24 232" stroke="{outline}" stroke-width="24"/>
  <path d="M14 182 Q-12 194 -24 232" stroke="{purple}" stroke-width="13"/>
</g>
</svg>)";
    return { svg, -40, 166 };
}

Part antenna()
{
    static constexpr std::string_view svg = MIBO_SVG_OPEN(76, 4, 44, 100) R"(
<path d="M90 96 Q82 60 98 34" fill="none" stroke="{outline}" stroke-width="8" stroke-linecap="round"/>
<circle cx="99" cy="26" r="15" fill="{sun}" stroke="{outline}" stroke-width="5"/>
<circle cx="94" cy="21" r="4" fill="{white}"/>
</svg>)";
    return { svg, 76, 4 };
}

// Both centres lie at y 148, the line a blink squashes the eyes towards.
Part eyeWhites()
{
    static constexpr std::string_view svg = MIBO_SVG_OPEN(32, 116, 116, 64) R"(
<g stroke="{outline}" stroke-width="5">
  <ellipse cx="60" cy="148" rx="21" ry="25" fill="{white}"/>
  <ellipse cx="120" cy="148" rx="21" ry="25" fill="{white}"/>
</g>
</svg>)";
    return { svg, 32, 116 };
}

// At rest the pupils sit 7 right of the eyes' centres; the look of -7 brings the left one from 67
// to 60, the middle of its white.
Part pupils()
{
    static constexpr std::string_view svg = MIBO_SVG_OPEN(52, 138, 90, 30) R"(
<circle cx="67" cy="153" r="11" fill="{outline}"/>
<circle cx="127" cy="153" r="11" fill="{outline}"/>
<circle cx="71" cy="148" r="4" fill="{white}"/>
<circle cx="131" cy="148" r="4" fill="{white}"/>
</svg>)";
    return { svg, 52, 138 };
}

Part smile()
{
    // The curve goes only halfway to its control point: down to 209, or 212 with half the stroke,
    // inside the canvas's end at 218.
    static constexpr std::string_view svg = MIBO_SVG_OPEN(58, 188, 64, 30) R"(
<path d="M66 196 Q90 222 114 196" fill="none" stroke="{outline}" stroke-width="6" stroke-linecap="round"/>
</svg>)";
    return { svg, 58, 188 };
}

Part helloMouth()
{
    static constexpr std::string_view svg = MIBO_SVG_OPEN(54, 184, 72, 50) R"(
<path d="M62 192 Q90 246 118 192 Q90 200 62 192 Z" fill="#7A1F3D" stroke="{outline}" stroke-width="5"
  stroke-linejoin="round"/>
<ellipse cx="90" cy="219" rx="12" ry="6" fill="#FF8FA3"/>
</svg>)";
    return { svg, 54, 184 };
}

}
