#pragma once

#include "platform/Export.h"
#include "platform/Library.h"

#include <memory>
#include <string>

namespace platform {
class Sound;
}

namespace vk {

// The symbols that the navigation bar, the count-down clock and the result panel are built from:
// the clips `navPanel`, `clockAlarm` and `Sparkle`, the buttons `YesButton` and `NoButton`, the
// font `IslandFont` and the sounds `s1_sound`, `s2_sound`, `s3_sound` and `alarmsound`. Every
// activity module that uses the frame registers them in its own library, from its
// `registerLibrary`:
//
//     static void registerLibrary(platform::Library& library) { vk::registerFrameLibrary(library); }
//
// A module may register its own drawing of a symbol afterwards; the last registration wins.
VK_API void registerFrameLibrary(platform::Library& library);

// A new sound of the library's sound symbol `name`, ready to play; null when there is none.
VK_API std::shared_ptr<platform::Sound> makeLibrarySound(const platform::Library& library, const std::string& name);

} // namespace vk
