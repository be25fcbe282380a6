#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spelling {

// A source of uniform random numbers in [0, 1). The game draws everything it varies through one,
// so that tests can give it a fixed sequence.
using Random = std::function<double()>;
Random defaultRandom();

// The number of words in one game.
inline constexpr int kWordsPerGame = 5;

// "wordlist_" + the language code + ".txt".
std::string wordListFileName(std::string_view language);

// The entries of a word list, exactly as written between its commas: no trimming, no line
// splitting, no filtering. A leading UTF-8 byte-order mark is not part of the first entry.
std::vector<std::string> splitWordList(std::string_view text);

// Whether a list gives a game anything to spell: at least one entry that is not empty.
bool hasPlayableEntry(const std::vector<std::string>& entries);

// Draws the five words of a game: each place takes a random entry, drawn again until it differs
// as text from every word already drawn, so no game holds a word twice. A list with fewer than
// five different entries cannot fill five places that way; it then uses every different entry
// once before any of them comes again, so the game still has its five rounds. Nothing for a list
// without entries.
std::optional<std::vector<std::string>> select5Words(const std::vector<std::string>& entries, const Random& random);

// The words joined with ",", as the words log and the questions take them.
std::string joinWords(const std::vector<std::string>& words);

// The characters (UTF-8 sequences) of a text, one string each.
std::vector<std::string> splitCharacters(std::string_view text);

// ASCII letters lower-cased; everything else as it is. Picture and sound files are found under
// these names.
std::string lowerCased(std::string_view text);

} // namespace spelling
