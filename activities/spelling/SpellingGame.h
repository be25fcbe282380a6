#pragma once

#include "activities/spelling/SpellingQuestion.h"

#include <string>
#include <vector>

namespace spelling {

// The rules of one game of five words, apart from anything shown or heard: the questions, the
// cells the child fills, where the cursor stands, which letter taps sound, and the grading. The
// activity asks it what a tap does and shows the answer.
class SpellingGame {
public:
    // Takes the five words (joined with ","), makes their questions at `level` and starts the
    // child's cells from them.
    void setwordstospell(const std::string& joined, int level, const Random& random);

    int wordCount() const { return int(words.size()); }
    const std::string& word(int round) const { return words.at(round); }
    const SpellingQuestion& question(int round) const { return m_questions.at(round); }

    // The first cell, from the left, that is empty (1..3), or -1 when all are filled.
    int populateWord(int round);
    // A letter tap: the letter goes into the cursor's cell and the cursor moves on. False, and
    // nothing changes, when no cell is empty. Letters are never used up.
    bool putLetter(int round, const std::string& letter);
    // A tap on cell 1..3: a gap of the question is emptied, a given letter stays. True when the
    // cell was a gap.
    bool clearCell(int round, int cell);

    // The letter-sound rule: a letter is sounded only while letter sounds are allowed and when it
    // differs from the letter sounded last in this round. Answers whether to sound it now.
    bool playletsound(const std::string& letter);
    // Called at each round's banner: the next letter sounds whatever came before.
    void resetLetterSounds() { prevletplayed.clear(); }

    // The three cells joined, an empty cell counting as " ".
    std::string answer(int round) const;
    bool isRight(int round) const { return answer(round) == word(round); }

    std::vector<std::string> words;
    std::vector<Cells> qwords;
    int cursorpos = -1;
    std::string prevletplayed;
    bool canplayletsound = false;

private:
    std::vector<SpellingQuestion> m_questions;
};

} // namespace spelling
