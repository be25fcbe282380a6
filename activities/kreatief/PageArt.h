#pragma once

#include <memory>

namespace platform {
class SvgPicture;
}

namespace kreatief {

// The line art of colouring page `number` (1 to 36), 1024 x 768: bold dark outlines on nothing,
// every region closed, so that a fill stays where the child taps. The right edge, where the
// toolbar rests, holds nothing but lines that close the regions. Parsed once per process; null
// for a number without a page.
std::shared_ptr<platform::SvgPicture> pageArt(int number);
// The SVG text itself.
const char* pageSvg(int number);

} // namespace kreatief
