// The ZIP reader over untrusted bytes: opening and reading every entry must never crash or read
// outside the buffer, whatever the archive claims.

#include "platform/ZipArchive.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    auto archive = platform::ZipArchive::open(bytes);
    if (!archive)
        return 0;
    for (std::size_t i = 0; i < archive->entryCount() && i < 64; ++i) {
        (void)archive->entry(i);
        (void)archive->read(i, 1 << 20);
    }
    return 0;
}
