#pragma once

#include "platform/Geometry.h"

#include <memory>
#include <string>

namespace platform {
class DisplayObject;
class Library;
}

// The pictures of the three key tags: a luggage tag in the colour of its game with the game's
// icon on it, a brass ring through the hole at its foot and a brass key on the ring. The points
// below are where the drawings have their holes, in each part's own coordinates.
namespace keyswing::art {

inline constexpr double kTagWidth = 124;
inline constexpr double kTagHeight = 162;
// The tag hangs from the top of its upper hole and the ring goes through the lower one.
inline constexpr platform::Point kTagPivot { 59.7, 16.15 };
inline constexpr platform::Point kTagRingHole { 59.7, 146 };
// The ring is hung at its top and the key at its foot.
inline constexpr platform::Point kRingPivot { 2.5, 0 };
inline constexpr platform::Point kRingFoot { 2.5, 24 };
// The key turns about the top of its bow's hole; its tip is the end of the chain.
inline constexpr platform::Point kKeyPivot { 12.5, 11.15 };
inline constexpr platform::Point kKeyTip { 12.5, 97 };

// The tags hang in the menu at this scale, and their icons zoom to this much of their size. The
// pictures are bitmaps rasterised for those sizes: a resting tag shows its pixels one to one, and
// a swinging one costs a turned bitmap, not a drawing, each frame.
inline constexpr double kShownScale = 0.8;
inline constexpr double kIconZoomedScale = 1.1;

// The three picture classes of tag `variant` (1 addition, 2 subtraction, 3 grouping) under the
// names given: the tag, the key and the icon.
void registerPictures(
    platform::Library& library, int variant, const char* tagName, const char* keyName, const char* iconName);

// The ring, drawn about its own coordinates (pivot at the top).
std::shared_ptr<platform::DisplayObject> makeRing();

// The SVG text of each picture, for the tests that look at them.
std::string tagSvg(int variant);
std::string keySvg(int variant);
std::string iconSvg(int variant);

} // namespace keyswing::art
