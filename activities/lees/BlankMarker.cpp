/*
 * Keeps a box and two marks that follow its right edge: setBoxWidth redraws the box and moves both
 * marks, while showMark and hideMarks change only which mark is visible.
 */
#include "activities/lees/BlankMarker.h"

#include "activities/lees/BookArt.h"

namespace lees {

BlankMarker::BlankMarker(int number)
    : m_number(number)
    , m_box(std::make_shared<platform::Shape>())
    , m_correct(bookart::makeTick())
    , m_wrong(bookart::makeCross())
{
    setName("h" + std::to_string(number));
    setButtonMode(true);
    m_box->setName("but");
    m_correct->setName("correct");
    m_wrong->setName("wrong");
    addChild(m_box);
    addChild(m_correct);
    addChild(m_wrong);
    // The stored width starts at 0, so this first call passes the equality test and really draws
    // the box.
    setBoxWidth(50);
    hideMarks();
}

BlankMarker::~BlankMarker() = default;

void BlankMarker::setBoxWidth(double width)
{
    if (width == m_boxWidth)
        return;
    m_boxWidth = width;
    bookart::drawBlankBox(m_box->graphics(), width, kBoxHeight);
    m_correct->setPosition(width, kBoxHeight / 2);
    m_wrong->setPosition(width, kBoxHeight / 2);
}

void BlankMarker::showMark(bool right)
{
    m_correct->setVisible(right);
    m_wrong->setVisible(!right);
}

void BlankMarker::hideMarks()
{
    m_correct->setVisible(false);
    m_wrong->setVisible(false);
}

} // namespace lees
