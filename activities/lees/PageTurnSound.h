#pragma once

#include <cstdint>
#include <vector>

namespace lees {

// The rustle of a turning page, made here as a short 16-bit mono WAV file: the library sound
// `pageturnsound` of the module.
std::vector<std::uint8_t> pageTurnWav();

} // namespace lees
