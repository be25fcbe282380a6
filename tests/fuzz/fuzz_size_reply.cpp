// The content server's reply to the size query, and the archive name the query sends: neither
// may crash, the escaped name holds only what a form field may, and a reply read as a number
// reads the same again from the number written back.

#include "vk/AssetDownloaderText.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vk::assetdownloader;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    auto number = parseSizeReply(text);
    if (number && text.find("ZIPSIZE=") == std::string_view::npos)
        std::abort();
    if (number) {
        auto again = parseSizeReply("ZIPSIZE=" + std::to_string(*number));
        if (!again || *again != *number)
            std::abort();
    }

    static constexpr const char* kKept = "@*_+-./%";
    for (char c : escapeFileName(text)) {
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || !(std::isalnum(u) || std::strchr(kKept, c)))
            std::abort();
    }
    return 0;
}
