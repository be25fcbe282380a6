#pragma once

#include "activities/wiskunde/games/FruitKind.h"

#include <array>

namespace fruitmaths {

// The choices a child picks an answer from: the right value once among distinct whole numbers of
// at least 1, near the right one, in a shuffled order.

// Five choices for an answer `c` (at least 1): the others within 6 of it, or from c + 1 to 2c
// where the nearby ones would drop below 1.
std::array<int, 5> populateAnswerOptions(int c, const Random& random);

// Four choices for a counting note whose right count is `c` (at least 1): the others within 4 of
// it, or from 1 to 9 where the nearby ones would drop below 1.
std::array<int, 4> populateNoteOptions(int c, const Random& random);

} // namespace fruitmaths
