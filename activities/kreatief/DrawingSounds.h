#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Library;
}

// The drawing activity's library sounds, synthesised in code as short WAV files: soft, friendly
// clicks, chirps and swishes for the tools and the panels.
namespace kreatief {

// The names of the library sounds, in the order the module registers them.
const std::vector<std::string>& drawingSoundNames();
// Registers every one of them in the module's library.
void registerDrawingSounds(platform::Library& library);

// Each sound's WAV bytes, for the names above.
std::vector<std::uint8_t> drawingSoundWav(const std::string& name);

} // namespace kreatief
