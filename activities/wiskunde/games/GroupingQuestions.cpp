/*
 * Draws up the questions of a game and turns a question into the fruit list, the dealt places and
 * the spoken words that the game uses. The functions keep no state, and chance comes only from the
 * Random passed in. Quantities are multiples of the number of dishes, so nitems divides without a
 * remainder.
 */
#include "activities/wiskunde/games/GroupingQuestions.h"

#include <algorithm>

namespace fruitmaths {

std::array<int, 5> dishPlan(int level)
{
    switch (level) {
    case 1:
        return { 2, 2, 2, 2, 2 };
    case 2:
        return { 2, 2, 3, 3, 3 };
    default:
        return { 2, 3, 3, 4, 4 };
    }
}

// Three dishes give 3, 6 and so on to 18. The number must be positive, or the loop would not
// advance.
std::vector<int> quantities(int dishes)
{
    std::vector<int> out;
    for (int q = dishes; q <= kBigBowlSlots; q += dishes)
        out.push_back(q);
    return out;
}

std::vector<GroupingQuestion> createGroupingQuestions(int level, const Random& random)
{
    std::vector<GroupingQuestion> questions;
    for (int dishes : dishPlan(level)) {
        const auto list = quantities(dishes);
        GroupingQuestion q;
        // Draws again until the quantity is new. This ends, since the shortest list, for four
        // dishes, has five entries and at most four are taken.
        do {
            q.qty = list[std::size_t(randomIndex(int(list.size()), random))];
            q.nbowls = dishes;
            q.nitems = q.qty / dishes;
            q.fruit = randomKind(random);
        } while (std::any_of(
            questions.begin(), questions.end(), [&](const GroupingQuestion& earlier) { return earlier.qty == q.qty; }));
        questions.push_back(q);
    }
    return questions;
}

std::vector<int> groupingFruitList(const GroupingQuestion& question, const Random& random)
{
    std::vector<int> list(kBigBowlSlots, 0);
    for (int i = 0; i < question.qty && i < kBigBowlSlots; ++i)
        list[std::size_t(i)] = question.fruit;
    // Swapping through the first slot scatters the fruit without changing their number.
    for (int swap = 0; swap < 100; ++swap)
        std::swap(list[0], list[std::size_t(randomIndex(kBigBowlSlots, random))]);
    return list;
}

// With 4 to a dish, fruit 5 goes to dish 2, slot 2; nitems must not be 0.
std::pair<int, int> dealPlace(int j, int nitems) { return { j / nitems + 1, j % nitems + 1 }; }

std::vector<std::string> spokenSum(const GroupingQuestion& q, const std::string& lang)
{
    const bool a = lang == "a";
    std::vector<std::string> words { numberWord(q.nitems) };
    for (int dish = 1; dish < q.nbowls; ++dish) {
        words.push_back("3b_plus.mp3");
        words.push_back(numberWord(q.nitems));
    }
    words.push_back(a ? "3b_is gelyk aan.mp3" : "3b_equals.mp3");
    words.push_back(numberWord(q.qty));
    // Leads over to the multiplication, which opens by speaking nitems.
    words.push_back(a ? "3b_is dieselfde as.mp3" : "3b_is the same as.mp3");
    return words;
}

} // namespace fruitmaths
