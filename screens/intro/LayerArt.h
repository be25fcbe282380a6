#pragma once

#include "platform/Shape.h"

#include <memory>
#include <string>

// The art of the intro's two layers: three clouds, and the ship with its language label.
namespace intro {

// Cloud 1, 2 or 3: white clouds of different sizes, their top-left corner at their origin.
std::string cloudSvg(int which);

// The ship, its origin where the front of its hull meets the water: it stands above y = 0 and to
// the right of x = 0, 357 wide and 289 high. The label it shows when the pointer is over it is the child "lang".
std::shared_ptr<platform::Sprite> makeShip();

} // namespace intro
