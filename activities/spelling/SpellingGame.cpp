/*
 * Turns a joined word list into questions and a working copy of their cells, then edits that copy
 * as letters come and go. The cursor is worked out afresh from the cells after each edit.
 * setwordstospell must run before any round is used.
 */
#include "activities/spelling/SpellingGame.h"

namespace spelling {

void SpellingGame::setwordstospell(const std::string& joined, int level, const Random& random)
{
    words = splitWordList(joined);
    m_questions.clear();
    qwords.clear();
    for (const std::string& w : words) {
        m_questions.push_back(makeQuestion(w, level, random));
        qwords.push_back(m_questions.back().twords);
    }
    cursorpos = -1;
    prevletplayed.clear();
    canplayletsound = false;
}

int SpellingGame::populateWord(int round)
{
    cursorpos = -1;
    const Cells& cells = qwords.at(round);
    for (int i = 0; i < 3; ++i)
        if (cells[i] == kEmptyCell) {
            // Counts from 1, so a first gap in the middle cell gives 2.
            cursorpos = i + 1;
            break;
        }
    return cursorpos;
}

bool SpellingGame::putLetter(int round, const std::string& letter)
{
    if (populateWord(round) < 0)
        return false;
    qwords.at(round)[cursorpos - 1] = letter;
    populateWord(round);
    return true;
}

bool SpellingGame::clearCell(int round, int cell)
{
    bool gap = question(round).isGap(cell - 1);
    if (gap)
        qwords.at(round)[cell - 1] = kEmptyCell;
    populateWord(round);
    return gap;
}

bool SpellingGame::playletsound(const std::string& letter)
{
    // A repeated letter stays silent until another letter sounds or the memory is cleared.
    if (!canplayletsound || letter == prevletplayed)
        return false;
    prevletplayed = letter;
    return true;
}

std::string SpellingGame::answer(int round) const
{
    const Cells& cells = qwords.at(round);
    return cells[0] + cells[1] + cells[2];
}

} // namespace spelling
