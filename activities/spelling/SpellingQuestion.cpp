#include "activities/spelling/SpellingQuestion.h"

#include <algorithm>
#include <cmath>

namespace spelling {

namespace {

// Far more tries than any honest random source needs to find a new letter; past it the draw
// takes the first new letter of the pool, so a stuck source cannot hang the game.
constexpr int kMaxDraws = 10000;

bool holds(const std::vector<std::string>& options, const std::string& letter)
{
    return std::find(options.begin(), options.end(), letter) != options.end();
}

std::size_t indexFor(double r, std::size_t count)
{
    return std::min(static_cast<std::size_t>(std::floor(r * double(count))), count - 1);
}

// Adds one letter of `pool` that the options do not hold yet; nothing when the pool is used up.
void addNewFrom(std::string_view pool, std::vector<std::string>& options, const Random& random)
{
    for (int attempt = 0; attempt < kMaxDraws; ++attempt) {
        std::string letter(1, pool[indexFor(random(), pool.size())]);
        if (!holds(options, letter)) {
            options.push_back(letter);
            return;
        }
    }
    for (char c : pool)
        if (!holds(options, std::string(1, c))) {
            options.emplace_back(1, c);
            return;
        }
}

bool isConsonant(const std::string& letter)
{
    return letter.size() == 1 && kConsonants.find(letter[0]) != std::string_view::npos;
}

}

std::array<bool, 3> gapsForLevel(int level)
{
    if (level <= 1)
        return { true, false, false };
    if (level == 2)
        return { true, true, false };
    return { true, true, true };
}

void addoptionletter(std::vector<std::string>& options, const std::string& letter)
{
    if (!holds(options, letter))
        options.push_back(letter);
}

void adddummyoptions(std::vector<std::string>& options, const Random& random)
{
    const std::vector<std::string> missing = options;
    for (const std::string& letter : missing)
        addNewFrom(isConsonant(letter) ? kConsonants : kVowels, options, random);
    while (options.size() < std::size_t(kOptionCount)) {
        std::size_t before = options.size();
        addNewFrom(kAlphabet, options, random);
        if (options.size() == before)
            break;
    }
    for (int i = 0; i < 100; ++i)
        std::swap(options[0], options[indexFor(random(), options.size())]);
}

SpellingQuestion makeQuestion(const std::string& word, int level, const Random& random)
{
    SpellingQuestion q;
    q.word = word;
    const auto characters = splitCharacters(word);
    const auto gaps = gapsForLevel(level);
    for (int cell = 0; cell < 3; ++cell) {
        // A short entry has nothing for its last cells: they stay empty strings, which show
        // nothing, take no letter and add nothing to the answer.
        if (std::size_t(cell) >= characters.size())
            continue;
        q.twords[cell] = characters[cell];
        if (gaps[cell]) {
            addoptionletter(q.letoptions, characters[cell]);
            q.twords[cell] = kEmptyCell;
            q.gaps[cell] = true;
        }
    }
    adddummyoptions(q.letoptions, random);
    return q;
}

} // namespace spelling
