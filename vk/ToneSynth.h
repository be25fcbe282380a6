#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <vector>

// The frame's short effects, synthesised from a few bell-like notes as 16-bit mono WAV files, so
// that the frame sounds the same in every module without shipping sound files of its own.
namespace vk::tonesynth {

VK_API std::vector<std::uint8_t> startClickWav();
VK_API std::vector<std::uint8_t> backClickWav();
VK_API std::vector<std::uint8_t> levelClickWav();
VK_API std::vector<std::uint8_t> alarmWav();

} // namespace vk::tonesynth
