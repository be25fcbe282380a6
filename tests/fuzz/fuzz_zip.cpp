// The ZIP reader over untrusted bytes: opening and reading every entry must never crash or read
// outside the buffer, whatever the archive claims, and an entry is handed over in bounded chunks
// that never add up to more than it claims.

#include "platform/ZipArchive.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    auto archive = platform::ZipArchive::open(bytes);
    if (!archive)
        return 0;
    for (std::size_t i = 0; i < archive->entryCount() && i < 64; ++i) {
        auto entry = archive->entry(i);
        std::uint64_t handed = 0;
        bool whole = archive->readChunks(
            i,
            [&](std::span<const std::uint8_t> chunk) {
                if (chunk.size() > platform::ZipArchive::kChunkSize)
                    std::abort();
                handed += chunk.size();
                return true;
            },
            1 << 20);
        if (handed > entry.size || (whole && handed != entry.size))
            std::abort();
    }
    return 0;
}
