#pragma once

#include "platform/Export.h"

#include <array>
#include <string>

namespace vk {

// The outside addresses the content installer and the splash use. None of them is a real
// company's: each has a neutral default and can be set from the environment, which is how tests
// point the installer at a server on this machine and how a build for real use names its own.
//
//   VUM_CONTENT_SERVER      base address of the content server that answers the size query
//   VUM_EDITION_PAGE_100 .. VUM_EDITION_PAGE_103
//                           the pages opened for the size query's reply codes 100 to 103
//   VUM_MAKER_SITE          the maker's web site (the splash's web button)
//
// The download itself goes to the content-info file's `downloadbaseurl`, not to these.
struct VK_API ContentSettings {
    static constexpr const char* kSizeQueryPath = "/apps-zolt/getzipfilesize.php";
    // The size query's reply codes that open a page, and the one that names this edition.
    static constexpr int kFirstPageCode = 100;
    static constexpr int kLastPageCode = 103;
    static constexpr int kThisEditionCode = 101;

    std::string contentServer = "https://content.example.org";
    std::array<std::string, 4> editionPages { "https://www.example.org/vum/editions/100",
        "https://www.example.org/vum/editions/101", "https://www.example.org/vum/editions/102",
        "https://www.example.org/vum/editions/103" };
    std::string makerSite = "https://www.example.org/vum/";

    // The defaults with every variable that is set and not empty taken from the environment.
    // Read afresh on every call, so a change shows at the next use.
    static ContentSettings current();

    // The address of the size query: the server with the query's path appended (a "/" at the end
    // of the server's address is not doubled).
    std::string sizeQueryUrl() const;
    // The page for a reply code from 100 to 103; "" for any other code.
    std::string editionPage(int code) const;
};

} // namespace vk
