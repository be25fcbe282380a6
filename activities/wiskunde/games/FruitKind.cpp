/*
 * Turns random draws into fruit kinds, and a kind, count and language into a word or a narration
 * file name. The file names of single kinds are built from the same word tables.
 */
#include "activities/wiskunde/games/FruitKind.h"

#include <array>

namespace fruitmaths {

namespace {

struct Words {
    const char* plural;
    const char* singular;
};

// Rows follow the kinds from kFirst to kLast, so row 0 is kind 2; both tables must keep this
// order.
constexpr std::array<Words, FruitKind::kCount> kAfrikaans { {
    { "appels", "appel" },
    { "piesangs", "piesang" },
    { "lemoene", "lemoen" },
    { "perskes", "perske" },
    { "pere", "peer" },
} };

constexpr std::array<Words, FruitKind::kCount> kEnglish { {
    { "apples", "apple" },
    { "bananas", "banana" },
    { "oranges", "orange" },
    { "peaches", "peach" },
    { "pears", "pear" },
} };

}

int randomIndex(int n, const Random& random)
{
    // With n = 5 a draw of 0.73 gives 3.65, cut to 3, which randomKind makes kind 5.
    int i = int(n * random());
    // A source that gives 1 itself must not reach past the end.
    return i < n ? i : n - 1;
}

int randomKind(const Random& random) { return randomIndex(FruitKind::kCount, random) + FruitKind::kFirst; }

std::string getFruitName(int kind, int count, const std::string& lang)
{
    if (kind < FruitKind::kFirst || kind > FruitKind::kLast)
        return "";
    // The check above keeps this unchecked index in bounds: kind 4 reads row 2.
    const auto& words = (lang == "a" ? kAfrikaans : kEnglish)[std::size_t(kind - FruitKind::kFirst)];
    return count > 1 ? words.plural : words.singular;
}

std::string fruitWord(int kind, int count, const std::string& lang)
{
    if (kind == FruitKind::kMixed)
        return lang == "a" ? "3_vrugte.mp3" : "3_fruit.mp3";
    return "3_" + getFruitName(kind, count, lang) + ".mp3";
}

std::string numberWord(int n) { return "3_" + std::to_string(n) + ".mp3"; }

} // namespace fruitmaths
