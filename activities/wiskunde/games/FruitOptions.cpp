#include "activities/wiskunde/games/FruitOptions.h"

#include <algorithm>
#include <cmath>

namespace fruitmaths {

namespace {

// The first value is the right one; each further one lies up to `spread` away on a random side
// (cut toward zero), or comes from `fallback` when that would be below 1, and is drawn again
// while it repeats a value already chosen. A hundred swaps of the first value then hide where the
// right one is.
template <std::size_t N, class Fallback>
std::array<int, N> populate(int c, double spread, const Random& random, Fallback fallback)
{
    std::array<int, N> values {};
    values[0] = c;
    for (std::size_t i = 1; i < N; ++i) {
        int v = 0;
        do {
            double sign = int(random() * 10) < 5 ? -1 : 1;
            v = int(std::trunc(c + random() * spread * sign));
            if (v < 1)
                v = fallback();
        } while (
            std::find(values.begin(), values.begin() + std::ptrdiff_t(i), v) != values.begin() + std::ptrdiff_t(i));
        values[i] = v;
    }
    for (int swap = 0; swap < 100; ++swap)
        std::swap(values[0], values[std::size_t(randomIndex(int(N), random))]);
    return values;
}

}

std::array<int, 5> populateAnswerOptions(int c, const Random& random)
{
    return populate<5>(c, 6, random, [&] { return int(c + random() * c + 1); });
}

std::array<int, 4> populateNoteOptions(int c, const Random& random)
{
    return populate<4>(c, 4, random, [&] { return int(random() * 9 + 1); });
}

} // namespace fruitmaths
