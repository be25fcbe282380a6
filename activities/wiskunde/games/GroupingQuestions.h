#pragma once

#include "activities/wiskunde/games/FruitKind.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace fruitmaths {

// One round of the grouping game: `qty` fruit of one kind in the big bowl, to be shared equally
// among `nbowls` dishes, `nitems` each; `bowlqty` keeps the count confirmed on each dish's note.
struct GroupingQuestion {
    int qty = 2;
    int nbowls = 2;
    int nitems = 1;
    int fruit = FruitKind::kApple;
    std::array<int, 4> bowlqty {};
};

inline constexpr int kBigBowlSlots = 20;
inline constexpr int kDishSlots = 10;

// The number of dishes of the five rounds of a level: easy 2, 2, 2, 2, 2; medium 2, 2, 3, 3, 3;
// hard 2, 3, 3, 4, 4.
std::array<int, 5> dishPlan(int level);
// What can be shared among a number of dishes: the multiples of it up to 20.
std::vector<int> quantities(int dishes);

// The five questions of a game: the level's dish plan, and five different quantities.
std::vector<GroupingQuestion> createGroupingQuestions(int level, const Random& random);

// The big bowl's twenty slots at the round's start: the kind in `qty` scattered slots, 0 in the
// others.
std::vector<int> groupingFruitList(const GroupingQuestion& question, const Random& random);

// Where the dealt correction puts the j-th fruit (from 0, in the big bowl's slot order): the dish
// (1 to 4) and its slot (1 to `nitems`).
std::pair<int, int> dealPlace(int j, int nitems);

// The spoken sum of a share, word by word: the share, "plus" and the share for every further dish,
// "equals", the whole quantity and "is the same as", in the language `lang`.
std::vector<std::string> spokenSum(const GroupingQuestion& question, const std::string& lang);

} // namespace fruitmaths
