#pragma once

#include <memory>

namespace platform {
class SimpleButton;
}

namespace kreatief {

// The round green button with a tick that closes the colour picker and the brush panel, its
// origin at its middle.
std::shared_ptr<platform::SimpleButton> makeOkButton(double radius = 30);

} // namespace kreatief
