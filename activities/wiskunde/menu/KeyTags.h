#pragma once

#include <array>
#include <string>
#include <string_view>

namespace wiskunde {

// One key tag of the maths menu and the game behind it.
struct KeyTag {
    const char* module; // the key-tag module below "/modules/wiskunde/" of the content folder
    const char* param; // the number its loader is given
    const char* hitArea; // the name of its hit area, which tells a tap on it from other taps
    const char* exit; // the way out a tap on it chooses
    const char* game; // the game's module path, for the host's modulespath
    double x; // where it hangs in the background
    const char* captionA; // its caption in Afrikaans and in every other language
    const char* captionOther;
};

inline constexpr std::array<KeyTag, 3> kKeyTags { {
    { "Keyswing1", "1", "mousetrack1", "KEY1", "wiskunde/wiskunde1", 191, "Optelling", "Addition" },
    { "Keyswing2", "2", "mousetrack2", "KEY2", "wiskunde/wiskunde2", 381, "Aftrekking", "Subtraction" },
    { "Keyswing3", "3", "mousetrack3", "KEY3", "wiskunde/wiskunde3", 574, "Groepering & Deling",
        "Grouping & Division" },
} };

inline constexpr const char* kBackExit = "BACK";

// The key tag whose hit area bears `name`, or null: a tap on anything else chooses nothing.
const KeyTag* keyTagHit(std::string_view name);
// The key tag that `exit` ("KEY1" to "KEY3") opens the game of, or null (for "BACK").
const KeyTag* keyTagForExit(std::string_view exit);

// The integrity value that the application folder carries for a key-tag module (the SHA-256 of
// the module file as it was built), or "" when it carries none: then the tag is not loaded.
std::string carriedIntegrity(const KeyTag& tag);

} // namespace wiskunde
