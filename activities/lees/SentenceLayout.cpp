/*
 * Places words from left to right, starting a new line when the next word would pass the page's
 * right edge. Words keep their uncentred positions until finishLine closes their line and shifts
 * it as a whole. Narrow words on the last line are hidden only after that, so they still count
 * towards its centring.
 */
#include "activities/lees/SentenceLayout.h"

#include <algorithm>

namespace lees {

std::vector<SentenceLayout::Word> SentenceLayout::arrange(
    const std::vector<double>& widths, const std::vector<bool>& blank)
{
    std::vector<Word> words(widths.size());
    std::vector<std::size_t> line;
    double y = kFirstLine;
    int lineNumber = 0;

    auto finishLine = [&] {
        if (line.empty())
            return;
        const Word& last = words[line.back()];
        // Widths 40 and 60 stand at x 5 and 48 with the right edge at 108, so both move 34 to the
        // right. A line that already reaches the page edge stays at the margin.
        double shift = (kPageWidth - (last.x + last.width)) / 2;
        if (shift > 0) {
            for (std::size_t i : line)
                words[i].x += shift;
        }
        line.clear();
    };

    for (std::size_t i = 0; i < widths.size() && i < 12; ++i) {
        Word& word = words[i];
        bool isBlank = i < blank.size() && blank[i];
        word.width = isBlank ? std::max(widths[i], kBlankWidth) : widths[i];
        double x = kMargin;
        if (!line.empty()) {
            const Word& previous = words[line.back()];
            x = previous.x + previous.width + kGap;
            // Tested only when the line has a word already, so a word wider than the page gets a
            // line to itself instead of wrapping without end.
            if (x + word.width > kPageWidth) {
                finishLine();
                x = kMargin;
                y += kLineStep;
                ++lineNumber;
            }
        }
        word.x = x;
        word.y = y;
        word.line = lineNumber;
        word.shown = true;
        line.push_back(i);
    }
    // Copied because finishLine empties the line.
    std::vector<std::size_t> lastLine = line;
    finishLine();
    for (std::size_t i : lastLine) {
        if (words[i].width <= kEmptyWidth) {
            words[i].x = 0;
            words[i].shown = false;
        }
    }
    return words;
}

} // namespace lees
