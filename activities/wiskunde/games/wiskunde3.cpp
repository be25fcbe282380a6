// The module `wiskunde3`: the grouping game.
#include "activities/wiskunde/games/GroupingGame.h"

VK_MODULE(fruitmaths::GroupingGame)
