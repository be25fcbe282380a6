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
    int windowWidth = 1024;
    int windowHeight = 768;
};

// Understands --fullscreen, --headless, --app-dir PATH and --documents-dir PATH (also written
// --app-dir=PATH). Anything else, or a folder option without its value, is refused with one line
// on stderr.
VK_API std::optional<Settings> parseCommandLine(std::span<const std::string_view> args);
VK_API std::optional<Settings> parseCommandLine(int argc, char** argv);

} // namespace platform
