#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vk {

// What the content-info file says about the content package.
struct ContentInfo {
    std::string zipfile;
    bool hasZipfile = false;
    std::int32_t size = 0;
    std::string contentid;
    std::string downloadbaseurl;
    std::string intromovie;
    bool hasIntromovie = false;
};

// Reads key=value lines ended by CR LF until the first empty line. A key is found anywhere in
// the lower-cased line, in the order zipfile, size, contentid, downloadbaseurl, intromovie, and
// only the first found counts; the value is the rest of the line as written. A later line
// with the same key replaces the earlier value. Lines ended by a bare LF or CR are taken as
// lines too, and a last line without its end is read.
VK_API ContentInfo parseContentInfo(std::string_view text);

} // namespace vk
