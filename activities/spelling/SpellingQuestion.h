#pragma once

#include "activities/spelling/SpellingWords.h"

#include <array>
#include <string>
#include <vector>

namespace spelling {

// What one cell of the word strip holds: one character, or kEmptyCell.
using Cells = std::array<std::string, 3>;
inline constexpr const char* kEmptyCell = " ";

// The number of letter buttons under the picture.
inline constexpr int kOptionCount = 7;

inline constexpr std::string_view kConsonants = "bcdfghjklmnpqrstvwxz";
inline constexpr std::string_view kVowels = "aeiouy";
inline constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz";

// One word as a question: the cells the child starts with and the letters offered.
struct SpellingQuestion {
    std::string word;
    // The cells as set at the start: the given letters, and kEmptyCell for every gap. A cell
    // past the end of a short entry holds "" and is neither a letter nor a gap.
    Cells twords;
    // Which cells are gaps the child fills.
    std::array<bool, 3> gaps { false, false, false };
    // The seven option letters, all different, in their shuffled order.
    std::vector<std::string> letoptions;

    bool isGap(int cell) const { return cell >= 0 && cell < 3 && gaps[cell]; }
};

// Which cells a level leaves out: level 1 the first letter, level 2 the first two, level 3 all
// three. Levels below 1 count as 1, above 3 as 3.
std::array<bool, 3> gapsForLevel(int level);

// The question of a word at a level: the first three characters of the word are its cells; each
// gap adds its letter to the options, once; then adddummyoptions completes and shuffles them.
SpellingQuestion makeQuestion(const std::string& word, int level, const Random& random);

// Adds `letter` unless the options hold it already.
void addoptionletter(std::vector<std::string>& options, const std::string& letter);

// Completes the options of a word: one more letter of the same kind for each missing letter (a
// consonant for a consonant, a vowel of "aeiouy" for anything else), then random letters until
// there are seven, all different; then shuffles them.
void adddummyoptions(std::vector<std::string>& options, const Random& random);

} // namespace spelling
