#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text with A to Z made lower case and every other byte as it is: for names, keys and
// codes compared without regard to case, whatever the locale.
inline std::string asciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

} // namespace platform
