// The archive entry names of the content package: however a name is made, the split into folder
// and file must not crash, a name that passes the safety check must never climb out of the
// content folder, and the name as a log line shows it holds no control character.

#include "vk/AssetDownloaderText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// True when a relative path, split at "/" and "\", never goes above where it starts.
bool staysInside(std::string_view path)
{
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            std::string_view part = path.substr(start, i - start);
            if (part == "..")
                depth--;
            else if (!part.empty() && part != ".")
                depth++;
            if (depth < 0)
                return false;
            start = i + 1;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vk::assetdownloader;
    std::string_view name(reinterpret_cast<const char*>(data), size);

    auto place = splitEntryName(name);
    if (place.folder.size() + place.file.size() != name.size())
        std::abort(); // the split neither loses nor adds a character
    if (isSafeEntryPart(place.folder) && isSafeEntryPart(place.file)) {
        if (!place.folder.empty() && (place.folder[0] == '/' || place.folder[0] == '\\'))
            std::abort();
        if (!staysInside(place.folder) || !staysInside(place.file))
            std::abort();
        if (!staysInside(place.folder + place.file))
            std::abort();
    }

    std::string shown = printableName(name);
    for (char c : shown) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            std::abort();
    }
    return 0;
}
