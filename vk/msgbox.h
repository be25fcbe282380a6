#pragma once

#include "platform/Export.h"
#include "platform/Library.h"
#include "platform/MovieClip.h"

#include <memory>

namespace vk {

// The message panel of the content installer and of the intro's storage message: a cream card
// with a sky-blue title band, a round badge, a progress gauge and three big buttons, drawn in
// the art palette. Its origin is its centre and it is 480 units wide at most, so a caller scales
// it by the screen's width over 480 and centres it.
//
// Named parts, found with `child<T>(name)`:
//   titletxt, bodytxt    text fields; the body wraps and may hold a carriage return
//   gauge                a sprite holding the bars `bar`, `installbar` and `errorbar`, each a
//                        sprite that shows a share from 0 to 1 by its horizontal scale
//   okbut, retrybut, cancelbut   SimpleButtons, all showing at first
//
// The library symbol's name is "msgbox"; libvk registers it in the global library when it loads.
class VK_API msgbox {
public:
    static constexpr const char* kSymbol = "msgbox";
    // Where a button stands on the clip's horizontal axis when two show, and alone.
    static constexpr double kLeftButtonX = -50;
    static constexpr double kRightButtonX = 50;
    static constexpr double kLoneButtonX = 0;
    // The clip's own size, for scaling and hit tests.
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 220;

    static std::shared_ptr<platform::MovieClip> create();
    // Makes "msgbox" a clip symbol of the library (the global one unless told otherwise).
    static void registerSymbol(platform::Library& library = platform::Library::global());
};

} // namespace vk
