/*
 * Lays environment values over the built-in addresses, then derives the size query's address and
 * the page of a reply code from them.
 */
#include "vk/ContentSettings.h"

#include <cstdlib>

namespace vk {

namespace {

void takeFromEnvironment(std::string& value, const char* name)
{
    const char* set = std::getenv(name);
    if (set && *set)
        value = set;
}

}

ContentSettings ContentSettings::current()
{
    ContentSettings s;
    takeFromEnvironment(s.contentServer, "VUM_CONTENT_SERVER");
    for (int code = kFirstPageCode; code <= kLastPageCode; ++code)
        takeFromEnvironment(
            s.editionPages[code - kFirstPageCode], ("VUM_EDITION_PAGE_" + std::to_string(code)).c_str());
    takeFromEnvironment(s.makerSite, "VUM_MAKER_SITE");
    return s;
}

std::string ContentSettings::sizeQueryUrl() const
{
    std::string base = contentServer;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + kSizeQueryPath;
}

std::string ContentSettings::editionPage(int code) const
{
    if (code < kFirstPageCode || code > kLastPageCode)
        return {};
    // Code 102 reads index 2; the check above keeps the index inside the array.
    return editionPages[code - kFirstPageCode];
}

} // namespace vk
