#pragma once

#include "platform/DisplayObjectContainer.h"

#include <string>

namespace names {

// Puts the art of the learner-name screen on `screen`, with its texts in the language of `lang`
// ("a" Afrikaans, anything else English). The instances the screen's code uses, bottom to top:
//   bg          the landscape with the name board (a clip; the mascot is placed in it)
//   delbut      the help button beside the name box
//   okbut       accepts the name
//   backbut     back to the intro
//   mutebut, unmutebut  the music buttons, one over the other
//   msgbox      the help panel about removing names, with its own okbut
//   blackscreen a black cover over the whole screen, for the fades
// The name box itself is the drop-down list, which the screen places at (335, 436).
void addNameScreenArt(platform::DisplayObjectContainer& screen, const std::string& lang);

}
