#pragma once

#include "platform/Export.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// SHA-256, for the integrity value of the content package.
class VK_API Sha256 {
public:
    Sha256();
    void update(const void* data, std::size_t size);
    std::array<std::uint8_t, 32> finish();
    // Lower-case hexadecimal of the digest.
    std::string finishHex();

    static std::string hex(const void* data, std::size_t size);

private:
    void block(const std::uint8_t* p);
    std::uint32_t m_h[8];
    std::uint8_t m_buffer[64];
    std::size_t m_buffered = 0;
    std::uint64_t m_length = 0;
};

} // namespace platform
