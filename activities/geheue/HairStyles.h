#pragma once

#include "activities/geheue/CharacterLooks.h"

#include <string>

namespace geheue {

// The face every head shares, about the head's origin at the bottom of the neck: an oval whose
// centre, half width and half height are these.
inline constexpr double kFaceCy = -185;
inline constexpr double kFaceRx = 140;
inline constexpr double kFaceRy = 148;

// What a hair style (or hat, or scarf) draws: behind the face, and over it.
struct HairLayers {
    std::string back;
    std::string front;
    bool ears = true;
    bool bigEars = false;
};

HairLayers drawHair(const HeadLook& look);

} // namespace geheue
