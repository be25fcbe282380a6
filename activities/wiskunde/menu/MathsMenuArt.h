#pragma once

#include "platform/Geometry.h"

#include <memory>
#include <string>

namespace platform {
class DisplayObject;
class SimpleButton;
class Sprite;
}

// The maths menu's art: the inside of the maths house, with a wooden key rack whose pegs the three
// key tags hang from, caption plaques below them, a bench with an abacus, a bowl of fruit and
// counting blocks, and a back button.
namespace wiskunde::art {

// Where a key tag placed at (x, kTagTop) at kTagScale hangs from its peg, relative to (x, kTagTop).
inline constexpr double kTagTop = 70;
inline constexpr double kTagScale = 0.8;
inline constexpr platform::Point kHangingPoint { 129.36, 132.92 };
// The middle of a tag below its peg, where its caption goes.
inline constexpr double kTagMiddle = 131.2;
inline constexpr double kCaptionWidth = 184;
inline constexpr double kCaptionHeight = 78;
inline constexpr double kCaptionTop = 428;

// The whole room; `tagX` are where the three tags are placed, whose pegs it draws.
std::shared_ptr<platform::DisplayObject> makeBackground(const double (&tagX)[3]);
// The opaque black curtain over the whole screen; it takes no pointer input.
std::shared_ptr<platform::Sprite> makeCurtain();
// A caption plaque centred on its origin's x, with its text field `txt`.
std::shared_ptr<platform::Sprite> makeCaption();
// Writes a caption, on one line or two, in the middle of its plaque.
void setCaption(platform::Sprite& caption, const std::string& text);
// The back button with its word ("Terug", "Back"); its origin is its top-left corner.
std::shared_ptr<platform::SimpleButton> makeBackButton(const std::string& word);

} // namespace wiskunde::art
