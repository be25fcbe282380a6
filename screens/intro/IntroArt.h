#pragma once

#include "platform/Shape.h"
#include "screens/menu/ArtKit.h"

#include <memory>
#include <string>

// The art of the start-up screens: the application's name drawn as a logo, the grade badge, the
// intro's seaside scene and its Afrikaans button. The splash shows the same logo.
namespace intro {

inline constexpr double kLogoWidth = 460;
inline constexpr double kLogoHeight = 200;

// The name of the application in big round letters, 460 × 200.
std::string logoSvg();

// The grade badge, centred on its origin, with its words.
std::shared_ptr<platform::Sprite> makeBadge();

// The scene behind the intro: sky, sun, the sea with an island and a lighthouse, a beach in
// front. 1024 × 768.
std::unique_ptr<screens::art::ArtSheet> makeSeaside();

// The Afrikaans button, centred on its origin.
std::shared_ptr<platform::SimpleButton> makeAfrikaansButton();

} // namespace intro
