#pragma once

#include "platform/Export.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// How the application was asked to run, from its command line.
struct Settings {
    bool fullscreen = false;
    // No visible window (SDL's dummy video driver); time still runs on the real clock.
    bool headless = false;
    // Empty means the built-in default of the files layer.
    std::string appDir;
    std::string documentsDir;
    // A script of input steps to run headless on the manual clock instead of a window, and the
    // folder its screenshots go to.
    std::string script;
    std::string screenshotDir;
    int windowWidth = 1024;
    int windowHeight = 768;
};

// Understands --fullscreen, --headless, --app-dir PATH, --documents-dir PATH, --script FILE and
// --screenshots FOLDER (each value also written --app-dir=PATH). Anything else, or a folder option without its value,
// is refused with one line on stderr.
VK_API std::optional<Settings> parseCommandLine(std::span<const std::string_view> args);
VK_API std::optional<Settings> parseCommandLine(int argc, char** argv);

} // namespace platform
