#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lees {

// A uniform random number in [0, 1). The activity uses the standard generator; tests script it.
using RandomSource = std::function<double()>;

// One entry of a sentence file: the code that names its recording, the sentence as it is shown
// (with the trailing space that gives an empty last word), and the option string: two groups
// separated by "#", each a comma list whose first element is the answer marked with "*".
struct SentenceEntry {
    std::string code;
    std::string sentence;
    std::string options;
};

// Every run of spaces reduced to its first space.
std::string removedoublespaces(std::string_view text);

// One line of a sentence file: the code, one space, the sentence, then the marked fields
// "~d/d/d~ *answer* ^d/d/d^ #answer#". Nothing for a line without a code or without its fields.
std::optional<SentenceEntry> process_sentence(std::string_view line);

// The sentences of one language, in file order, as three parallel lists.
class SentenceList {
public:
    static constexpr int kRounds = 5;

    // Lines end in CR LF (a bare LF is taken too); lines of 10 characters or fewer are skipped,
    // and so are lines without their marked fields.
    static SentenceList parse(std::string_view text);

    void append(const SentenceEntry& entry);
    std::size_t size() const { return allsoundcode.size(); }
    bool empty() const { return allsoundcode.empty(); }
    SentenceEntry entry(std::size_t index) const;

    // The entries of a game's five rounds. Each is picked uniformly, and picked again while the
    // code of an entry already drawn in this game contains the picked code. When no entry is left
    // that the rule allows (a file with too few entries), a sentence may come twice rather than
    // the draw never ending. Empty for an empty list.
    std::vector<int> select5sentences(const RandomSource& random) const;

    std::vector<std::string> allsoundcode;
    std::vector<std::string> allsentences;
    std::vector<std::string> alloptions;
};

} // namespace lees
