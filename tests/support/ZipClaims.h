#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace testsupport {

// Makes an entry of a ZIP archive claim another uncompressed size, in its local header and in the
// central directory alike, so that the archive still opens consistently and only reading the
// entry shows the lie. The archive must hold `name` once, without a data descriptor. False when
// the entry is not found.
inline bool claimSize(std::string& zip, const std::string& name, std::uint32_t size)
{
    auto put32 = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i)
            zip[at + std::size_t(i)] = char((size >> (8 * i)) & 0xFF);
    };
    auto get16 = [&](std::size_t at) {
        return std::size_t(std::uint8_t(zip[at])) | std::size_t(std::uint8_t(zip[at + 1])) << 8;
    };
    int patched = 0;
    // Local header: signature, then the name at 30 (length at 26), the size at 22.
    // Central directory: signature, then the name at 46 (length at 28), the size at 24.
    struct Header {
        const char* signature;
        std::size_t nameLength, nameAt, sizeAt;
    };
    for (Header h : { Header { "PK\3\4", 26, 30, 22 }, Header { "PK\1\2", 28, 46, 24 } }) {
        for (std::size_t at = zip.find(h.signature, 0, 4); at != std::string::npos;
             at = zip.find(h.signature, at + 1, 4)) {
            if (at + h.nameAt > zip.size())
                break;
            std::size_t length = get16(at + h.nameLength);
            if (length == name.size() && zip.compare(at + h.nameAt, length, name) == 0) {
                put32(at + h.sizeAt);
                ++patched;
                break;
            }
        }
    }
    return patched == 2;
}

} // namespace testsupport
