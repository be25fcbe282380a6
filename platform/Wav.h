#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A whole WAV file holding `samples` as 16-bit mono PCM at `rate` samples a second: how the
// effects that are synthesised in code become sounds the mixer can play.
VK_API std::vector<std::uint8_t> wavMono16(std::span<const std::int16_t> samples, int rate);

} // namespace platform
