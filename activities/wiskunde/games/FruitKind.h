#pragma once

#include <functional>
#include <string>

namespace fruitmaths {

// Uniform numbers in [0, 1): every draw of the maths games comes from one of these, so that tests
// can make a game repeatable.
using Random = std::function<double()>;

// What a fruit slot shows, as the number of the slot clip's frame: 1 an empty slot, then the five
// fruit. A question asks for -1 when every fruit counts, whatever its kind.
namespace FruitKind {
inline constexpr int kEmpty = 1;
inline constexpr int kApple = 2;
inline constexpr int kBanana = 3;
inline constexpr int kOrange = 4;
inline constexpr int kPeach = 5;
inline constexpr int kPear = 6;
inline constexpr int kMixed = -1;
inline constexpr int kFirst = kApple;
inline constexpr int kLast = kPear;
inline constexpr int kCount = kLast - kFirst + 1;
}

// A fruit kind, each of the five as likely: int(5 x random) + 2.
int randomKind(const Random& random);
// A whole number 0 .. n-1: int(n x random).
int randomIndex(int n, const Random& random);

// The word for `count` fruit of `kind` in the language `lang` ("a" Afrikaans, else English): the
// plural when count is above 1, else the singular; empty for anything that is no fruit.
std::string getFruitName(int kind, int count, const std::string& lang);

// The narration of a fruit word ("3_appels.mp3"); mixed fruit is "3_vrugte.mp3" or "3_fruit.mp3".
std::string fruitWord(int kind, int count, const std::string& lang);
// The narration of a number ("3_7.mp3").
std::string numberWord(int n);

} // namespace fruitmaths
