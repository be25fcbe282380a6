#pragma once

#include "platform/Fonts.h"

#include <filesystem>
#include <string>

namespace vk::test {

// The fonts the build lays out in the application folder, so text measures as it will on the
// child's screen.
inline void registerTestFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    std::string appFonts = std::string(VK_TEST_APP_DIR) + "/fonts";
    if (std::filesystem::is_directory(appFonts) && platform::registerApplicationFonts(appFonts))
        return;
    for (const char* folder : { "/usr/share/fonts/truetype/andika", "/usr/share/fonts/truetype/liberation",
             "/usr/share/fonts/truetype/dejavu" })
        platform::registerApplicationFonts(folder);
}

} // namespace vk::test
