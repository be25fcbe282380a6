/*
 * Turns command-line arguments into settings in one left-to-right pass. The argc/argv overload
 * wraps its strings as views and hands them to the span overload, which does the parsing. The
 * first bad argument ends the parse with an empty optional, so callers never get half-filled
 * settings.
 */
#include "platform/Settings.h"

#include "platform/Log.h"

#include <cstdio>
#include <vector>

namespace platform {

std::optional<Settings> parseCommandLine(std::span<const std::string_view> args)
{
    Settings s;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--fullscreen") {
            s.fullscreen = true;
            continue;
        }
        if (arg == "--headless") {
            s.headless = true;
            continue;
        }
        std::string* folder = nullptr;
        // Without an '=' the whole argument is the name. --fullscreen=1 fails the exact matches
        // above and ends up refused as unknown.
        std::string_view name = arg.substr(0, arg.find('='));
        if (name == "--app-dir")
            folder = &s.appDir;
        else if (name == "--documents-dir")
            folder = &s.documentsDir;
        else if (name == "--script")
            folder = &s.script;
        else if (name == "--screenshots")
            folder = &s.screenshotDir;
        if (!folder) {
            platform::logf("vum: unknown option %.*s", int(arg.size()), arg.data());
            return std::nullopt;
        }
        std::string_view value;
        // An '=' settles where the value is: --app-dir=a=b gives a=b, and --app-dir= is refused
        // even if another argument follows.
        if (name.size() < arg.size())
            value = arg.substr(name.size() + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        if (value.empty()) {
            platform::logf("vum: %.*s needs a value", int(name.size()), name.data());
            return std::nullopt;
        }
        *folder = std::string(value);
    }
    return s;
}

std::optional<Settings> parseCommandLine(int argc, char** argv)
{
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parseCommandLine(std::span<const std::string_view>(args));
}

} // namespace platform
