/*
 * Turns a stored sentence and its option string into a round with gaps, and later judges the words
 * that stand in them. removewords cuts the sentence on spaces and the options on '#' and ',', then
 * files each blank under its word index in fillwordidx, correctwords and optionmatrix. getoptions
 * and isRight look the same index up again, so these containers must stay in step with the order
 * of words.
 */
#include "activities/lees/RoundBlanks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lees {

namespace {

// Gives one part more than there are separators, so the result is never empty: "a,,b" gives "a",
// "" and "b", and a separator at the end leaves an empty last part.
std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    while (true) {
        auto at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

} // namespace

std::string stripdot(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '.')
            continue;
        if (c >= 'A' && c <= 'Z') {
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (c == 0xC3 && i + 1 < text.size()) {
            // À to Þ (except ×) lower-case to à to þ: the accented capitals of Afrikaans.
            unsigned char next = static_cast<unsigned char>(text[++i]);
            // Both bytes of the UTF-8 pair are taken together, as the capital and small forms
            // differ only in the second: É is C3 89 and becomes C3 A9. 0x97 is the multiplication
            // sign, which has no small form.
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                next += 0x20;
            out.push_back(static_cast<char>(c));
            out.push_back(static_cast<char>(next));
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::vector<std::string> splitWords(std::string_view text) { return split(text, ' '); }

std::string joinWords(const std::vector<std::string>& words)
{
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i)
            out.push_back(' ');
        out += words[i];
    }
    return out;
}

std::string indexList(const std::vector<int>& indices)
{
    // parseIndexList drops negative numbers, so this "-1" reads back as an empty list.
    if (indices.empty())
        return "-1";
    std::string out;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i)
            out.push_back(',');
        out += std::to_string(indices[i]);
    }
    return out;
}

std::vector<int> parseIndexList(std::string_view list)
{
    std::vector<int> indices;
    for (const std::string& part : split(list, ',')) {
        int value = -1;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // A part counts only when all of it is a number from 0 up: "3,x,7" gives 3 and 7, and "4a"
        // or a number too large for int is dropped.
        if (error == std::errc() && end == part.data() + part.size() && value >= 0)
            indices.push_back(value);
    }
    return indices;
}

RoundBlanks RoundBlanks::removewords(std::string_view sentence, std::string_view options, int nwords)
{
    RoundBlanks round;
    round.words = splitWords(sentence);
    for (const std::string& group : split(options, '#'))
        round.m_groups.push_back(split(group, ','));

    // Asking for more groups than the options hold is harmless; the extra ones are ignored.
    int groups = std::min<int>(nwords, static_cast<int>(round.m_groups.size()));
    for (int g = 0; g < groups; ++g) {
        const auto& list = round.m_groups[g];
        auto marked = std::find_if(
            list.begin(), list.end(), [](const std::string& w) { return w.find('*') != std::string::npos; });
        if (marked == list.end())
            continue;
        // Drops the first character, which relies on the '*' standing at the front of the answer.
        std::string answer = marked->substr(1);
        // An empty answer would match the empty last word of every sentence.
        if (answer.empty())
            continue;
        int limit = std::min<int>(kPageWords, static_cast<int>(round.words.size()));
        for (int k = 0; k < limit; ++k) {
            // For "Die kat sit. " with the answers "kat" and "sit" and nwords 2, words becomes
            // "Die", "?", "?" and "", and fillwordidx holds 1 and 2. With nwords 1 only "kat" is
            // left out.
            if (stripdot(round.words[k]) != answer)
                continue;
            round.correctwords[k] = answer;
            round.optionmatrix[k] = g;
            round.words[k] = "?";
            round.fillwordidx.push_back(k);
        }
    }
    return round;
}

std::vector<std::string> RoundBlanks::getoptions(int index) const
{
    auto group = optionmatrix.find(index);
    if (group == optionmatrix.end() || group->second >= static_cast<int>(m_groups.size()))
        return {};
    // Works on a copy, so the stored group keeps its '*' and its order however the caller shuffles
    // the result.
    std::vector<std::string> list = m_groups[group->second];
    for (std::string& word : list) {
        if (!word.empty() && word.front() == '*')
            word.erase(0, 1);
    }
    return list;
}

void RoundBlanks::setoptions(std::vector<std::string>& list, const RandomSource& random)
{
    // With no elements, size() - 1 below would wrap round to a huge index.
    if (list.empty())
        return;
    for (int swap = 0; swap < 100; ++swap) {
        auto other = static_cast<std::size_t>(std::floor(static_cast<double>(list.size()) * random()));
        // Four options and a random value of 0.6 give index 2; a value of exactly 1 would give 4,
        // which this brings back to 3.
        other = std::min(other, list.size() - 1);
        std::swap(list[0], list[other]);
    }
}

bool RoundBlanks::isRight(int index) const
{
    auto answer = correctwords.find(index);
    // A word that is not a blank counts as not right, and so does an index outside the sentence.
    if (answer == correctwords.end() || index < 0 || index >= static_cast<int>(words.size()))
        return false;
    return stripdot(words[index]) == stripdot(answer->second);
}

} // namespace lees
