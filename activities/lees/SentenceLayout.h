#pragma once

#include <vector>

namespace lees {

// Where the words of a sentence stand on a page: left to right on lines 176 units wide, each
// line centred, a blank at least 50 units wide.
struct SentenceLayout {
    static constexpr double kPageWidth = 176;
    static constexpr double kMargin = 5;
    static constexpr double kGap = 3;
    static constexpr double kFirstLine = -38;
    static constexpr double kLineStep = 26;
    static constexpr double kBlankWidth = 50;
    // A field this narrow on the last line shows no text: the empty word that the trailing space
    // of a stored sentence leaves.
    static constexpr double kEmptyWidth = 5;

    struct Word {
        double x = 0;
        double y = kFirstLine;
        // The width the word takes on its line: its text's, or its box's for a blank.
        double width = 0;
        int line = 0;
        bool shown = false;
    };

    // `widths` are the text widths of the words to show (at most 12 are used); `blank` says which
    // of them are blanks. Every word takes its place on its line, and every line is centred by
    // the right edge of its last word. Then the words of the last line no wider than kEmptyWidth
    // are hidden at x 0: the empty word that ends every stored sentence is never seen, and the
    // line keeps the place it was centred in with it.
    static std::vector<Word> arrange(const std::vector<double>& widths, const std::vector<bool>& blank);
};

} // namespace lees
