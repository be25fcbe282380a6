// The module `wiskunde1`: the addition game.
#include "activities/wiskunde/games/AdditionGame.h"

VK_MODULE(fruitmaths::AdditionGame)
