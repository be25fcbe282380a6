// The module `wiskunde2`: the subtraction game.
#include "activities/wiskunde/games/SubtractionGame.h"

VK_MODULE(fruitmaths::SubtractionGame)
