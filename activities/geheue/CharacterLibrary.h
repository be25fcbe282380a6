#pragma once

#include "platform/Library.h"
#include "platform/Shape.h"

#include <memory>
#include <string>

namespace platform {
class SvgPicture;
}

namespace geheue {

// A library picture placed about its own origin: the drawing inside it is shifted so that the
// point the art is drawn about lies at the picture's (0, 0). It takes no pointer input of its own.
class OriginPicture : public platform::Sprite {
public:
    OriginPicture(std::shared_ptr<platform::SvgPicture> picture, double originX, double originY);
    ~OriginPicture() override;
};

// Registers the memory game's own symbols in the module's library: the bodies and heads
// "malebody1" to "malebody19", "femalebody1" to "femalebody19", "maleface1" to "maleface19",
// "femaleface1" to "femaleface19", the silhouette head "shadowmaleface" (all about the bottom of
// the neck), and the signs "correctsign" and "wrongsign" (about their centres). Each made
// picture carries its symbol's name.
void registerCharacterLibrary(platform::Library& library);

// The names of the two signs and of the silhouette head.
inline constexpr const char* kSilhouette = "shadowmaleface";
inline constexpr const char* kCorrectSign = "correctsign";
inline constexpr const char* kWrongSign = "wrongsign";

} // namespace geheue
