#pragma once

#include "screens/menu/ArtKit.h"

#include <memory>
#include <string>

// The art of the activity menu: the landscape with its six houses, the toucan and the buttons.
// The words on the houses and the report button are in the module's language ('a' or 'e').
namespace menu {

inline constexpr double kLandscapeWidth = 2700;
inline constexpr double kLandscapeHeight = 768;

// The landscape, every house standing in its hotspot, with its words.
std::unique_ptr<screens::art::ArtSheet> makeLandscape(char language);

// The toucan seen from the side, flying to the right, with its wings up or down.
std::string toucanSvg(bool wingsUp);

// The report button's face; its word is laid over it (reportWord).
std::string reportButtonSvg();
std::string reportWord(char language);

} // namespace menu
