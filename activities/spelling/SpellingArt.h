#pragma once

#include "platform/SvgPicture.h"
#include "platform/TextField.h"

#include <cstdint>
#include <memory>
#include <string>

// The spelling activity's own drawings: the two backgrounds, the tick and the cross, the buttons
// of the picture frame, and the text styles of its letters and panels. Each picture is read once
// and shared by every instance that shows it.
namespace spelling::art {

// The daytime scene shown while the info panel is up.
std::shared_ptr<platform::SvgPicture> background();
// The evening scene behind the game, under the dark overlay.
std::shared_ptr<platform::SvgPicture> darkBackground();
std::shared_ptr<platform::SvgPicture> tick();
std::shared_ptr<platform::SvgPicture> cross();
// The faces of the OK button (190 x 96) and the replay button (96 x 96).
std::shared_ptr<platform::SvgPicture> okButton();
std::shared_ptr<platform::SvgPicture> replayButton();
// The ribbon that carries a panel's title, 440 x 84.
std::shared_ptr<platform::SvgPicture> ribbon();
// Letter blocks that decorate the info panel.
std::shared_ptr<platform::SvgPicture> letterBlocks();

// The colour of letter button `index` (0..6), so the row reads as seven different tiles.
std::uint32_t tileColour(int index);

// A text field in the activity's font, showing nothing until its text is set, that takes no
// pointer input. Its box is `width` x `height`; `align` places the text inside it.
std::shared_ptr<platform::TextField> label(double size, std::uint32_t colour, double width, double height,
    platform::TextFormatAlign align = platform::TextFormatAlign::Center, bool bold = true);

// Puts a one-line label's text in the middle of its box, up and down as well as across.
void centreVertically(platform::TextField& field, double boxTop, double boxHeight);

} // namespace spelling::art
