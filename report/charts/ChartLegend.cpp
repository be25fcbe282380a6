/*
 * Builds and draws one legend row from stacked children. Everything measured from the text happens
 * in layout, which runs once at construction with an empty text and again on each setTxt, so the
 * row's height is final only after the text is set. Hover and selection merely change the
 * visibility of shapes already drawn, without a new layout.
 */
#include "report/charts/ChartLegend.h"

#include "platform/TextField.h"
#include "report/charts/CommonFunctions.h"

#include <algorithm>

namespace charts {

using namespace platform;

namespace {
constexpr double kSquareX = 4;
constexpr double kTextGap = 8;
}

ChartLegend::ChartLegend(int index, const TextFormat& format, double rowWidth, double squareSize,
    std::uint32_t borderColor, std::uint32_t lightColor, std::uint32_t darkColor, std::uint32_t hoverColor,
    bool selected)
    : m_index(index)
    , m_format(format)
    , m_width(rowWidth)
    , m_square(squareSize)
    , m_borderColor(borderColor & 0xFFFFFF)
    , m_lightColor(lightColor & 0xFFFFFF)
    , m_darkColor(darkColor & 0xFFFFFF)
    , m_hoverColor(hoverColor & 0xFFFFFF)
    , m_selected(selected)
{
    setName("legend" + std::to_string(index));
    // Children are drawn in the order they are added: the hover background must come first to lie
    // behind the text, and the button last to lie over the whole row.
    m_hover = addChild(std::make_shared<Shape>());
    m_hover->setName("hover");
    m_emptySquare = addChild(std::make_shared<Shape>());
    m_colorSquare = addChild(std::make_shared<Shape>());
    m_colorSquare->setName("square");
    m_field = addChild(std::make_shared<TextField>());
    m_field->setName("txt");
    m_field->setMouseEnabled(false);
    m_button = addChild(std::make_shared<Sprite>());
    m_button->setName("but");
    m_button->setButtonMode(true);
    setOver(false);
    setIsSelected(selected);
    layout();
}

ChartLegend::~ChartLegend() = default;

void ChartLegend::setTxt(const std::string& text)
{
    m_text = text;
    layout();
}

void ChartLegend::setIsSelected(bool v)
{
    m_selected = v;
    m_colorSquare->setVisible(v);
}

void ChartLegend::setOver(bool v)
{
    m_over = v;
    m_hover->setAlpha(v ? 1 : 0);
    m_hover->setVisible(v);
}

void ChartLegend::layout()
{
    // The gap counts from the row's left edge: a square of 10 covers 4 to 14 and the text starts
    // at 18.
    double textX = kTextGap + m_square;
    // The width is held to at least 1, so a square wider than the row never gives the field a zero
    // or negative width.
    CommonFunctions::fillText(*m_field, m_text, m_format, std::max(1.0, m_width - m_square - kTextGap), true);
    m_field->setPosition(textX, 0);
    double rowHeight = m_field->height();

    // The squares stand centred on the first line of text.
    double lineHeight = m_field->numLines() > 0 ? m_field->textHeight() / m_field->numLines() : rowHeight;
    double squareY = TextField::kGutter + (lineHeight - m_square) / 2;

    auto square = [&](Shape& s, bool gradient) {
        Graphics& g = s.graphics();
        g.clear();
        g.lineStyle(1, m_borderColor);
        if (gradient)
            g.beginGradientFill(GradientType::Linear, { m_lightColor, m_darkColor }, { 1, 1 }, { 0, 255 },
                Graphics::gradientBox(m_square, m_square, 3.14159265358979323846 / 2, kSquareX, squareY));
        else
            g.beginFill(0xFFFFFF);
        g.drawRect(kSquareX, squareY, m_square, m_square);
        g.endFill();
    };
    square(*m_emptySquare, false);
    square(*m_colorSquare, true);

    Graphics& hover = m_hover->graphics();
    hover.clear();
    hover.beginFill(m_hoverColor);
    hover.drawRect(0, 0, m_width, rowHeight);
    hover.endFill();

    Graphics& button = m_button->graphics();
    button.clear();
    button.beginFill(0xFFFFFF, 0);
    button.drawRect(0, 0, m_width, rowHeight);
    button.endFill();
}

} // namespace charts
