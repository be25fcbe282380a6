#pragma once

#include "activities/wiskunde/games/FruitKind.h"

#include <vector>

namespace fruitmaths {

// One round of the subtraction game: `qty` fruit in the first bowl, `deduct` of them to move into
// the second, of one kind on easy and of mixed kinds otherwise; the answer is what is left. The
// counts confirmed on the two notes are kept as the equation's operands.
struct SubtractionQuestion {
    int qty = 2;
    int deduct = 1;
    int fruit = FruitKind::kApple;
    int answer = 1;
    int step1userqty = 0;
    int step2userqty = 0;
};

// The largest count of a level and the smallest difference it asks for.
struct SubtractionLevel {
    int maxtotal = 10;
    int mindiff = 1;
    static SubtractionLevel forLevel(int level);
    // How many (qty, deduct) pairs the level can ask: 45, 91 and 136.
    int validPairs() const;
};

inline constexpr int kBowlSlots = 20;

// The five questions of a game: every valid pair as likely, no pair twice, and on easy the five
// kinds once each.
std::vector<SubtractionQuestion> createSubtractionQuestions(int level, const Random& random);

// What the first bowl's twenty slots hold at the round's start: the kind (on mixed fruit a random
// kind per fruit) in `qty` scattered slots, 0 in the others.
std::vector<int> subtractionFruitList(const SubtractionQuestion& question, const Random& random);

} // namespace fruitmaths
