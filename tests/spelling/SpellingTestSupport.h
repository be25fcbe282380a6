#pragma once

#include "support/TempFolder.h"

#include "activities/spelling/SpellingWords.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace spelling::test {

// Plays back the numbers it was given, then goes on with a seeded generator, so a test can fix
// the draws it cares about and leave the rest to chance.
inline Random scripted(std::vector<double> numbers, unsigned seed = 7)
{
    struct State {
        std::vector<double> numbers;
        std::size_t next = 0;
        std::mt19937 engine;
    };
    auto state = std::make_shared<State>(State { std::move(numbers), 0, std::mt19937(seed) });
    return [state] {
        if (state->next < state->numbers.size())
            return state->numbers[state->next++];
        return std::uniform_real_distribution<double>(0, 1)(state->engine);
    };
}

inline Random seeded(unsigned seed) { return scripted({}, seed); }

// The number that makes a draw of floor(r × size) pick `index`.
inline double pick(std::size_t index, std::size_t size) { return (double(index) + 0.5) / double(size); }

// A folder of its own for one test, removed afterwards.
class TempFolder : public vk::test::TempFolder {
public:
    TempFolder()
        : vk::test::TempFolder("vum-spelling")
    {
    }
};

using vk::test::readFile;
using vk::test::writeFile;

} // namespace spelling::test
