/*
 * Draws the questions of the addition game and the fruit that fill each basket, with all chance
 * coming from the caller's `random`. A question is built whole, basket by basket, and then kept or
 * thrown away as a whole. The fruit list is made separately from a finished basket and changes
 * nothing in it.
 */
#include "activities/wiskunde/games/AdditionQuestions.h"

#include <algorithm>

namespace fruitmaths {

AdditionLevel AdditionLevel::forLevel(int level)
{
    switch (level) {
    case 1:
        return { 2, 15 };
    case 2:
        return { 2, 20 };
    default:
        return { 3, 30 };
    }
}

std::vector<AdditionQuestion> createAdditionQuestions(int level, const Random& random)
{
    const AdditionLevel settings = AdditionLevel::forLevel(level);
    std::vector<AdditionQuestion> questions;
    while (questions.size() < 5) {
        AdditionQuestion q;
        const int fruit = randomKind(random);
        for (int b = 0; b < settings.nBaskets; ++b) {
            BasketQuestion basket;
            if (level == 1) {
                basket.fruit = fruit;
            } else if (level == 2) {
                // Redraws until no earlier basket of this question has the kind.
                do
                    basket.fruit = randomKind(random);
                while (std::any_of(q.baskets.begin(), q.baskets.end(),
                    [&](const BasketQuestion& earlier) { return earlier.fruit == basket.fruit; }));
            } else {
                basket.fruit = FruitKind::kMixed;
            }
            basket.qty = randomIndex(kAdditionSlots, random) + 1;
            q.total += basket.qty;
            q.baskets.push_back(basket);
        }
        // On easy and medium the five first baskets use up the five kinds, so a sixth question
        // could never be found.
        const bool repeats = std::any_of(questions.begin(), questions.end(), [&](const AdditionQuestion& earlier) {
            return earlier.total == q.total || (level <= 2 && earlier.baskets[0].fruit == q.baskets[0].fruit);
        });
        // The limit bites only on easy: two baskets reach at most 20 and three at most 30.
        if (q.total > settings.maxtotal || repeats)
            continue;
        questions.push_back(q);
    }
    return questions;
}

std::vector<int> additionFruitList(const BasketQuestion& basket, const Random& random)
{
    const int q = basket.qty;
    std::vector<int> list;
    if (basket.fruit == FruitKind::kMixed) {
        for (int i = 0; i < q; ++i)
            list.push_back(randomKind(random));
    } else {
        int n = 0;
        if (q < 3)
            n = q + randomIndex(2, random);
        else if (q < 5)
            n = q + 1 + randomIndex(3, random);
        else if (q < 7)
            n = q + 1 + randomIndex(4, random);
        else
            n = q + (q < kAdditionSlots ? randomIndex(kAdditionSlots - q, random) : 0);
        list.assign(std::size_t(q), basket.fruit);
        while (int(list.size()) < n) {
            int other = 0;
            do
                other = randomKind(random);
            while (other == basket.fruit);
            list.push_back(other);
        }
    }
    // Needs a non-empty list, which a `qty` of at least 1 ensures.
    for (int swap = 0; swap < 100; ++swap)
        std::swap(list[0], list[std::size_t(randomIndex(int(list.size()), random))]);
    return list;
}

} // namespace fruitmaths
