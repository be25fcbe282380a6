#pragma once

#include <memory>
#include <string>

namespace platform {
class SvgPicture;
}

// The scenery of the memory game: a little theatre. The characters appear on a screen that comes
// down from behind the pelmet, lit by three spotlights.
namespace geheue::art {

// The back wall, the side curtains and the wooden stage, 1024 x 768.
std::shared_ptr<platform::SvgPicture> theatre();
// The pelmet across the top with its fringe and the three lamps, 1024 x kPelmetHeight; it is
// drawn over the screen panel, which hides behind it when it is up.
std::shared_ptr<platform::SvgPicture> pelmet();
inline constexpr double kPelmetHeight = 102;
// Where the lamps hang, and where their light starts.
inline constexpr double kLampX[3] = { 200, 512, 824 };
inline constexpr double kLightTop = 80;
// The light of one spotlight, kBeamWidth wide at the bottom, its top centred.
std::shared_ptr<platform::SvgPicture> beam();
inline constexpr double kBeamWidth = 300;

// The right and the wrong sign, kSignSize across.
inline constexpr double kSignSize = 96;
std::string correctSignSvg();
std::string wrongSignSvg();

} // namespace geheue::art
