// The installer's and the host's parsers of outside text: the content-info file, the size
// query's reply and archive entry names. None may crash, and a name that passes the safety check
// must never climb out of the content folder.

#include "vk/AssetDownloaderText.h"
#include "vk/ContentInfo.h"

#include <cstdint>
#include <cstdlib>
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
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)vk::parseContentInfo(text);
    (void)vk::assetdownloader::parseSizeReply(text);
    (void)vk::assetdownloader::escapeFileName(text);

    auto place = vk::assetdownloader::splitEntryName(text);
    using vk::assetdownloader::isSafeEntryPart;
    if (isSafeEntryPart(place.folder) && isSafeEntryPart(place.file)) {
        if (!place.folder.empty() && (place.folder[0] == '/' || place.folder[0] == '\\'))
            std::abort();
        if (!staysInside(place.folder) || !staysInside(place.file))
            std::abort();
    }
    return 0;
}
