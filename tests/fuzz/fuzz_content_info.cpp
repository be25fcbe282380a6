// The content-info file of the application folder: reading it must not crash, and no value it
// gives may hold a line end (each value is the rest of one line).

#include "vk/ContentInfo.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    vk::ContentInfo info = vk::parseContentInfo(text);
    for (const std::string* value : { &info.zipfile, &info.contentid, &info.downloadbaseurl, &info.intromovie })
        if (value->find_first_of("\r\n") != std::string::npos)
            std::abort();
    if (!info.hasZipfile && !info.zipfile.empty())
        std::abort();
    if (!info.hasIntromovie && !info.intromovie.empty())
        std::abort();
    return 0;
}
