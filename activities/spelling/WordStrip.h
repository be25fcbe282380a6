#pragma once

#include "activities/spelling/SpellingQuestion.h"

#include "platform/Shape.h"
#include "platform/TextField.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace spelling {

// The three letter cells under the picture (`word`, with cells `let1`..`let3`, each holding its
// text `txt` and its blinking `cursor` mark). In a round the cells can be tapped and the cursor
// marks the cell the next letter goes into; in the learn phase and the correction the strip
// shows a whole word and takes no taps.
class WordStrip : public platform::Sprite {
public:
    static constexpr double kCellWidth = 120;
    static constexpr double kCellHeight = 150;
    static constexpr double kCellGap = 16;
    static constexpr double kWidth = 3 * kCellWidth + 2 * kCellGap;
    // How far the cursor mark's alpha moves on each display frame.
    static constexpr double kPulseStep = 0.05;

    WordStrip();
    ~WordStrip() override;

    // The whole word, its first three characters one to a cell; no cursor, no taps.
    void setWord(const std::string& word);
    // A round's cells: each shows its character and can be tapped; the cursor stands in cell
    // `cursorpos` (1..3), or nowhere for -1, and starts fading out.
    void showCells(const Cells& cells, int cursorpos);

    // One display frame of the cursor's pulse.
    void pulseCursor();

    // Told the number (1..3) of a tapped cell.
    std::function<void(int cell)> onCellTap;

    int cursorpos() const { return m_cursorpos; }
    int cursordir() const { return m_cursordir; }
    std::shared_ptr<platform::Sprite> cell(int number) const { return m_cells.at(number - 1); }
    std::shared_ptr<platform::TextField> text(int number) const;
    std::shared_ptr<platform::Shape> cursor(int number) const;

private:
    void setTappable(bool tappable);
    void setText(int number, const std::string& text);

    std::array<std::shared_ptr<platform::Sprite>, 3> m_cells;
    int m_cursorpos = -1;
    int m_cursordir = -1;
};

} // namespace spelling
