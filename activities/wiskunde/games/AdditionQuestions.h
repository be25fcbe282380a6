#pragma once

#include "activities/wiskunde/games/FruitKind.h"

#include <vector>

namespace fruitmaths {

// One basket of an addition question: the kind to count (-1: every fruit), how many of it lie in
// the basket, and the count the child confirmed on the basket's note.
struct BasketQuestion {
    int fruit = FruitKind::kApple;
    int qty = 1;
    int userqty = 0;
};

// One round of the addition game: its baskets and their sum, the right answer.
struct AdditionQuestion {
    std::vector<BasketQuestion> baskets;
    int total = 0;
};

// What a level of the addition game asks: two baskets of one kind on easy, two baskets of two
// different kinds on medium, three baskets of mixed fruit on hard.
struct AdditionLevel {
    int nBaskets = 2;
    int maxtotal = 15;
    static AdditionLevel forLevel(int level);
};

inline constexpr int kAdditionSlots = 10;

// The five questions of a game: every total at most the level's `maxtotal` and each different;
// on easy and medium the first baskets of the five questions show the five kinds, one each.
std::vector<AdditionQuestion> createAdditionQuestions(int level, const Random& random);

// What the slots of a basket show: `qty` fruit of the basket's kind and, for a kind, a few extra
// fruit of other kinds (none for a count of 10, at most one for 1 or 2), shuffled; mixed fruit
// gets `qty` fruit of random kinds and nothing else. At most 10 entries, one per filled slot.
std::vector<int> additionFruitList(const BasketQuestion& basket, const Random& random);

} // namespace fruitmaths
