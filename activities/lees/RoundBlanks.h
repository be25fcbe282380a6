#pragma once

#include "activities/lees/SentenceList.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lees {

// A page shows the first 12 words of a sentence.
inline constexpr int kPageWords = 12;

// The text with every "." removed, lower-cased (the Latin letters with and without accents).
std::string stripdot(std::string_view text);
// Split on single spaces: "a b " gives "a", "b" and an empty last word; "" gives one empty word.
std::vector<std::string> splitWords(std::string_view text);
std::string joinWords(const std::vector<std::string>& words);
// Blank indices as the page takes them: "3,7", or "-1" for none.
std::string indexList(const std::vector<int>& indices);
std::vector<int> parseIndexList(std::string_view list);

// The blanks of one round: which words of the sentence are left out, the answer at each, and
// the group of options each offers.
class RoundBlanks {
public:
    // Makes the blanks of groups 1 to `nwords` of `options` in `sentence`: every word among the
    // first 12 whose stripdot form equals a group's answer exactly becomes "?". The answer is
    // neither lower-cased nor stripped, so one with a capital, a full stop or a space finds no
    // word; a word blanked by the first group cannot be matched by the second.
    static RoundBlanks removewords(std::string_view sentence, std::string_view options, int nwords);

    bool empty() const { return fillwordidx.empty(); }
    bool isBlank(int index) const { return correctwords.count(index) != 0; }
    std::string fillwordidxText() const { return indexList(fillwordidx); }

    // The four words a blank offers, in stored order, the answer first and unmarked.
    std::vector<std::string> getoptions(int index) const;
    // The options shuffled by 100 swaps of the first element with a random one (maybe itself).
    static void setoptions(std::vector<std::string>& list, const RandomSource& random);

    // Whether the blank's current word is its answer, both in stripdot form.
    bool isRight(int index) const;

    std::vector<std::string> words;
    // Blank word indices, the first group's first, each group's in sentence order.
    std::vector<int> fillwordidx;
    std::map<int, std::string> correctwords;
    std::map<int, int> optionmatrix;

private:
    std::vector<std::vector<std::string>> m_groups;
};

} // namespace lees
