#include "vk/ContentInfo.h"
#include "platform/AsciiCase.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vk {

namespace {

// The number at the start of the text (after white space), cut to 32 bits; 0 when the text
// is not a number or has anything but white space after it.
std::int32_t toInt32(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(begin, &end);
    if (end == begin)
        return 0;
    while (*end && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (*end || !std::isfinite(v))
        return 0;
    // Cut toward zero and wrap into 32 bits, as an integer conversion of the number does.
    double t = std::trunc(v);
    double m = std::fmod(t, 4294967296.0);
    if (m < 0)
        m += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m));
}

}

ContentInfo parseContentInfo(std::string_view text)
{
    static constexpr std::string_view kKeys[]
        = { "zipfile=", "size=", "contentid=", "downloadbaseurl=", "intromovie=" };
    ContentInfo info;
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t end = rest.find_first_of("\r\n");
        std::string_view line = rest.substr(0, end);
        if (end == std::string_view::npos)
            rest = {};
        else if (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n')
            rest.remove_prefix(end + 2);
        else
            rest.remove_prefix(end + 1);
        if (line.empty())
            break;
        std::string low = platform::asciiLower(line);
        for (size_t k = 0; k < std::size(kKeys); ++k) {
            size_t at = low.find(kKeys[k]);
            if (at == std::string::npos)
                continue;
            std::string value(line.substr(at + kKeys[k].size()));
            switch (k) {
            case 0:
                info.zipfile = value;
                info.hasZipfile = true;
                break;
            case 1:
                info.size = toInt32(value);
                break;
            case 2:
                info.contentid = value;
                break;
            case 3:
                info.downloadbaseurl = value;
                break;
            case 4:
                info.intromovie = value;
                info.hasIntromovie = true;
                break;
            }
            break;
        }
    }
    return info;
}

} // namespace vk
