/*
 * Builds the row of three letter cells and switches it between two states: a whole word on show,
 * or a round's cells with tapping on and a cursor mark in one of them. The constructor names each
 * cell's children "txt" and "cursor", and the accessors find them again by those names. The state
 * left by setWord or showCells in m_cursorpos and m_cursordir is what pulseCursor works from, one
 * step a call.
 */
#include "activities/spelling/WordStrip.h"

#include "activities/spelling/SpellingArt.h"
#include "platform/Event.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace spelling {

namespace {

// A little tolerance, so that twenty steps of 0.05 count as reaching the end.
constexpr double kEpsilon = 1e-9;

}

WordStrip::WordStrip()
{
    using namespace vk::palette;
    setName("word");
    for (int i = 0; i < 3; ++i) {
        auto cell = std::make_shared<platform::Sprite>();
        cell->setName("let" + std::to_string(i + 1));
        cell->setX(i * (kCellWidth + kCellGap));
        auto& g = cell->graphics();
        vk::art::drawPanel(g, 0, 0, kCellWidth, kCellHeight, 28, kWhite, 5, { 2, 6, 0.18 });
        // A writing line, as in a child's exercise book.
        g.lineStyle(3, kSky);
        g.moveTo(16, kCellHeight - 30);
        g.lineTo(kCellWidth - 16, kCellHeight - 30);

        auto cursor = std::make_shared<platform::Shape>();
        cursor->setName("cursor");
        auto& cg = cursor->graphics();
        cg.lineStyle(4, kOutline);
        cg.beginFill(kOrange);
        cg.drawRoundRect(22, kCellHeight - 40, kCellWidth - 44, 18, 18);
        cg.endFill();
        cursor->setVisible(false);
        cell->addChild(cursor);

        auto txt = art::label(104, kOutline, kCellWidth, kCellHeight);
        txt->setName("txt");
        cell->addChild(txt);

        // The handler keeps its own copy of the cell number, counted from 1 as in the rest of the
        // class, and does nothing while no onCellTap is set.
        cell->addEventListener(
            platform::MouseEvent::CLICK,
            [this, number = i + 1](platform::Event&) {
                if (onCellTap)
                    onCellTap(number);
            },
            lifetime());
        addChild(cell);
        m_cells[i] = cell;
    }
    setTappable(false);
}

WordStrip::~WordStrip() = default;

// Cell numbers run from 1 to 3; any other number makes the array's at() throw.
std::shared_ptr<platform::TextField> WordStrip::text(int number) const
{
    return cell(number)->child<platform::TextField>("txt");
}

std::shared_ptr<platform::Shape> WordStrip::cursor(int number) const
{
    return cell(number)->child<platform::Shape>("cursor");
}

void WordStrip::setText(int number, const std::string& value)
{
    auto txt = text(number);
    txt->setText(value);
    art::centreVertically(*txt, -8, kCellHeight);
}

void WordStrip::setTappable(bool tappable)
{
    for (auto& cell : m_cells) {
        cell->setMouseEnabled(tappable);
        cell->setButtonMode(tappable);
    }
}

void WordStrip::setWord(const std::string& word)
{
    // Splitting by character, not by byte, gives an accented letter one cell. A word of two
    // characters leaves the third cell blank, and characters after the third are not shown.
    auto characters = splitCharacters(word);
    for (int i = 0; i < 3; ++i) {
        setText(i + 1, std::size_t(i) < characters.size() ? characters[i] : "");
        cursor(i + 1)->setVisible(false);
    }
    // With no cursor cell, pulseCursor returns at once.
    m_cursorpos = -1;
    setTappable(false);
}

void WordStrip::showCells(const Cells& cells, int cursorpos)
{
    for (int i = 0; i < 3; ++i) {
        setText(i + 1, cells[i]);
        auto mark = cursor(i + 1);
        bool here = cursorpos == i + 1;
        mark->setVisible(here);
        // An earlier pulse may have left this mark half faded, so it restarts at full alpha,
        // matching the fade-out direction set below.
        if (here)
            mark->setAlpha(1);
    }
    m_cursorpos = cursorpos;
    m_cursordir = -1;
    setTappable(true);
}

void WordStrip::pulseCursor()
{
    if (m_cursorpos < 1)
        return;
    auto mark = cursor(m_cursorpos);
    double a = mark->alpha();
    if (m_cursordir < 0) {
        // Setting exactly 0 at the turn, and exactly 1 at the other end, keeps rounding errors
        // from adding up over many pulses. From 1, twenty steps of 0.05 reach 0 and twenty more
        // lead back.
        if (a - kPulseStep <= kEpsilon) {
            mark->setAlpha(0);
            m_cursordir = 1;
        } else {
            mark->setAlpha(a - kPulseStep);
        }
    } else {
        if (a + kPulseStep >= 1 - kEpsilon) {
            mark->setAlpha(1);
            m_cursordir = -1;
        } else {
            mark->setAlpha(a + kPulseStep);
        }
    }
}

} // namespace spelling
