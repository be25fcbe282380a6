/*
 * Makes up a game's questions by drawing numbers at random and throwing away those that break the
 * level's rules, and scatters a question's fruit over the bowl's slots. Randomness comes in
 * through the Random argument.
 */
#include "activities/wiskunde/games/SubtractionQuestions.h"

#include <algorithm>

namespace fruitmaths {

SubtractionLevel SubtractionLevel::forLevel(int level)
{
    switch (level) {
    case 1:
        return { 10, 1 };
    case 2:
        return { 15, 2 };
    default:
        return { 20, 4 };
    }
}

int SubtractionLevel::validPairs() const
{
    // The deduct value 1 leaves n choices of qty, 2 leaves n - 1, and so on down to 1. For { 15, 2
    // } n is 13, giving 13 * 14 / 2 = 91.
    const int n = maxtotal - mindiff;
    return n * (n + 1) / 2;
}

std::vector<SubtractionQuestion> createSubtractionQuestions(int level, const Random& random)
{
    const SubtractionLevel settings = SubtractionLevel::forLevel(level);
    std::vector<SubtractionQuestion> questions;
    while (questions.size() < 5) {
        SubtractionQuestion q;
        do {
            q.qty = randomIndex(settings.maxtotal, random) + 1;
            // Redrawing the whole pair, not just one number, keeps all valid pairs equally likely.
            q.deduct = randomIndex(settings.maxtotal, random) + 1;
        } while (q.qty - q.deduct < settings.mindiff);
        q.fruit = level == 1 ? randomKind(random) : FruitKind::kMixed;
        const bool repeats = std::any_of(questions.begin(), questions.end(), [&](const SubtractionQuestion& earlier) {
            return (earlier.qty == q.qty && earlier.deduct == q.deduct) || (level == 1 && earlier.fruit == q.fruit);
        });
        if (repeats)
            continue;
        q.answer = q.qty - q.deduct;
        questions.push_back(q);
    }
    return questions;
}

std::vector<int> subtractionFruitList(const SubtractionQuestion& question, const Random& random)
{
    std::vector<int> list(kBowlSlots, 0);
    for (int i = 0; i < question.qty && i < kBowlSlots; ++i)
        list[std::size_t(i)] = question.fruit == FruitKind::kMixed ? randomKind(random) : question.fruit;
    // The fruit start in the front slots; swapping through slot 0 scatters them without changing
    // their number.
    for (int swap = 0; swap < 100; ++swap)
        std::swap(list[0], list[std::size_t(randomIndex(kBowlSlots, random))]);
    return list;
}

} // namespace fruitmaths
