#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class Stage;
class TextField;
}

namespace testsupport {

// The contrast ratio of two colours (0xRRGGBB) by their relative luminance: 1 to 21.
double contrastRatio(std::uint32_t a, std::uint32_t b);

// The stage as it draws now, 0xRRGGBB by row.
struct StagePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};
StagePicture drawStage(platform::Stage& stage);

// How well letters of `colour` read in `area` (stage coordinates) of a picture: the colour
// against the pixels 2 to 3 pixels out from the letters, past their smoothed edges, which are the
// halo when the text has one and the background when it has none. The ratio is the one that nine
// in ten of those pixels reach at least; 0 when the area holds no pixel of that colour.
double contrastAround(const StagePicture& picture, const platform::Rect& area, std::uint32_t colour);

// The same for a text field where the stage draws it; its letters are told from the rest by
// drawing the stage with and without it.
double textContrast(platform::Stage& stage, platform::TextField& field);

struct TextReading {
    std::string name;
    std::string text;
    double ratio = 0;
};

// Every shown text field below `part` (on the stage) with text in it, with its contrast, in tree
// order.
std::vector<TextReading> textContrasts(platform::Stage& stage, platform::DisplayObject& part);

// The readings below `minimum`, one line each ("name "text" 1.60 : 1"); empty when all reach it.
// Readings of 0 are of fields that draw nothing of their own (masked away, or lying over the
// same words drawn in the same place) and are left out.
std::string unreadable(const std::vector<TextReading>& readings, double minimum = 4.5);

} // namespace testsupport
