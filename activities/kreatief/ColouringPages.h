#pragma once

#include <memory>

namespace platform {
class DisplayObject;
class Library;
class Shape;
}

namespace kreatief {

inline constexpr int kPages = 36;

// Registers the colouring pages' line art as the library pictures `img1` to `img36`.
void registerColouringPages(platform::Library& library);
// A new instance of page `number`'s line art, 1024 x 768, drawn sharp at any zoom and named after
// its picture; null for a page the library does not hold.
std::shared_ptr<platform::DisplayObject> makeColouringPage(const platform::Library& library, int number);
// The white sheet a page without an autosave starts from.
std::shared_ptr<platform::Shape> whiteSheet(double width, double height);

} // namespace kreatief
