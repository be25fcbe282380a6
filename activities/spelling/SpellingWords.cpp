#include "activities/spelling/SpellingWords.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>

namespace spelling {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// More failed draws than this in a row means the random source is stuck (a test's constant, a
// broken generator); the draw then takes the first entry that fits instead of spinning forever.
constexpr int kMaxDrawsPerPlace = 10000;

std::size_t indexFor(double r, std::size_t count)
{
    auto index = static_cast<std::size_t>(std::floor(r * double(count)));
    return std::min(index, count - 1);
}

}

Random defaultRandom()
{
    auto engine = std::make_shared<std::mt19937>(std::random_device {}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

std::string wordListFileName(std::string_view language) { return "wordlist_" + std::string(language) + ".txt"; }

std::vector<std::string> splitWordList(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string> entries;
    for (;;) {
        auto comma = text.find(',');
        entries.emplace_back(text.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return entries;
}

bool hasPlayableEntry(const std::vector<std::string>& entries)
{
    return std::any_of(entries.begin(), entries.end(), [](const std::string& e) { return !e.empty(); });
}

std::optional<std::vector<std::string>> select5Words(const std::vector<std::string>& entries, const Random& random)
{
    if (entries.empty())
        return std::nullopt;
    const std::size_t different = std::set<std::string>(entries.begin(), entries.end()).size();
    std::vector<std::string> words;
    // The words of the present pass: with five or more different entries there is one pass;
    // with fewer, a new pass begins once every different entry has been used.
    std::set<std::string> pass;
    while (words.size() < std::size_t(kWordsPerGame)) {
        if (pass.size() == different)
            pass.clear();
        std::optional<std::string> drawn;
        for (int attempt = 0; attempt < kMaxDrawsPerPlace && !drawn; ++attempt) {
            const std::string& candidate = entries[indexFor(random(), entries.size())];
            if (!pass.contains(candidate))
                drawn = candidate;
        }
        if (!drawn)
            drawn = *std::find_if(
                entries.begin(), entries.end(), [&](const std::string& e) { return !pass.contains(e); });
        pass.insert(*drawn);
        words.push_back(*drawn);
    }
    return words;
}

std::string joinWords(const std::vector<std::string>& words)
{
    std::string joined;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i)
            joined += ',';
        joined += words[i];
    }
    return joined;
}

std::vector<std::string> splitCharacters(std::string_view text)
{
    std::vector<std::string> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6         ? 2
            : (lead >> 4) == 0xE         ? 3
            : (lead >> 3) == 0x1E        ? 4
                                         : 1;
        // A sequence cut short by the end of the text, or with a byte that does not continue it,
        // is taken one byte at a time.
        if (i + length > text.size())
            length = 1;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

std::string lowerCased(std::string_view text) { return platform::asciiLower(text); }

} // namespace spelling
