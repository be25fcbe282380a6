/*
 * Reads the sentence file into a list and draws the sentences of a game from it. parse cuts the
 * text into lines, process_sentence takes each one apart and rebuilds its options in the '#' and
 * ',' form that RoundBlanks splits, and append stores the result. An entry is spread over three
 * vectors under one index, and select5sentences returns such indices, to be looked up with entry.
 */
#include "activities/lees/SentenceList.h"

#include <algorithm>
#include <cmath>

namespace lees {

namespace {

// Characters, not bytes: a line's length counts the letters a reader sees.
std::size_t characterCount(std::string_view text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx; leaving them out counts "lê" as 2, though
    // it takes 3 bytes.
    return std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// The text between the first and the second `mark`, or nothing when there are not two.
std::optional<std::string_view> between(std::string_view text, char mark)
{
    auto first = text.find(mark);
    if (first == std::string_view::npos)
        return std::nullopt;
    auto second = text.find(mark, first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    return text.substr(first + 1, second - first - 1);
}

std::string slashesToCommas(std::string_view group)
{
    std::string out(group);
    std::replace(out.begin(), out.end(), '/', ',');
    return out;
}

int pick(const RandomSource& random, std::size_t count)
{
    double r = random();
    int index = static_cast<int>(std::floor(r * static_cast<double>(count)));
    // The clamp keeps a random value of 1 inside the list. It needs a count of at least 1, which
    // select5sentences ensures by returning early on an empty list.
    return std::clamp(index, 0, static_cast<int>(count) - 1);
}

} // namespace

std::string removedoublespaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Shortens a run of spaces to one, so splitting the sentence later gives no empty words in
        // the middle. A single space at either end stays.
        if (c == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out.push_back(c);
    }
    return out;
}

std::optional<SentenceEntry> process_sentence(std::string_view line)
{
    auto space = line.find(' ');
    // A line that starts with a space has no code. An empty code would be found inside every other
    // code and so be refused after the first draw.
    if (space == std::string_view::npos || space == 0)
        return std::nullopt;
    auto fields = line.find('~', space + 1);
    if (fields == std::string_view::npos)
        return std::nullopt;
    // The marks are looked for from the first '~' on, so a '*', '^' or '#' within the sentence
    // itself does no harm.
    std::string_view marked = line.substr(fields);
    auto group1 = between(marked, '~');
    auto answer1 = between(marked, '*');
    auto group2 = between(marked, '^');
    auto answer2 = between(marked, '#');
    if (!group1 || !answer1 || !group2 || !answer2)
        return std::nullopt;

    SentenceEntry entry;
    entry.code = std::string(line.substr(0, space));
    entry.sentence = removedoublespaces(line.substr(space + 1, fields - space - 1));
    // The answer goes first and carries the '*' that removewords looks for:
    // "~hond/vis/by~*kat*^loop/staan/val^#sit#" gives "*kat,hond,vis,by#*sit,loop,staan,val".
    entry.options = "*" + std::string(*answer1) + "," + slashesToCommas(*group1) + "#" + "*" + std::string(*answer2)
        + "," + slashesToCommas(*group2);
    return entry;
}

SentenceList SentenceList::parse(std::string_view text)
{
    SentenceList list;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Skips blank and very short lines; a longer line without all its marks is dropped by
        // process_sentence.
        if (characterCount(line) <= 10)
            continue;
        if (auto entry = process_sentence(line))
            list.append(*entry);
    }
    return list;
}

void SentenceList::append(const SentenceEntry& entry)
{
    // The three vectors must grow together, since entry reads them all at one index.
    allsoundcode.push_back(entry.code);
    allsentences.push_back(entry.sentence);
    alloptions.push_back(entry.options);
}

SentenceEntry SentenceList::entry(std::size_t index) const
{
    return { allsoundcode.at(index), allsentences.at(index), alloptions.at(index) };
}

std::vector<int> SentenceList::select5sentences(const RandomSource& random) const
{
    std::vector<int> drawn;
    if (empty())
        return drawn;
    auto refused = [&](int index) {
        const std::string& code = allsoundcode[index];
        // Refuses a code that is contained in one already drawn, which includes the same entry
        // again. The test runs one way: after "12" the code "123" may still come, but after "123"
        // the code "12" may not.
        return std::any_of(drawn.begin(), drawn.end(),
            [&](int earlier) { return allsoundcode[earlier].find(code) != std::string::npos; });
    };
    for (int slot = 0; slot < kRounds; ++slot) {
        // When every entry is refused, as in a list of three on the fourth draw, the first pick
        // stands and a sentence repeats. A list that is not empty thus always fills all the
        // rounds, and the loop below cannot run for ever.
        bool anyAllowed = false;
        for (std::size_t i = 0; i < size() && !anyAllowed; ++i)
            anyAllowed = !refused(static_cast<int>(i));
        int index = pick(random, size());
        // Picking again until an allowed entry comes keeps the draw uniform over the allowed
        // entries. A random source that keeps giving refused entries is cut short.
        for (int attempt = 0; anyAllowed && refused(index); ++attempt) {
            if (attempt == 10000) {
                // Takes the first allowed entry; the scan stays within the list because anyAllowed
                // is true here.
                for (index = 0; refused(index); ++index) { }
                break;
            }
            index = pick(random, size());
        }
        drawn.push_back(index);
    }
    return drawn;
}

} // namespace lees
