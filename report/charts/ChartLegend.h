#pragma once

#include "platform/Shape.h"
#include "platform/TextFormat.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class TextField;
}

namespace charts {

// One row of the pie's legend: a colour square (shown while the series is switched on) over an
// empty one, the series' name beside it, a hover background, and a transparent button over the
// whole row that takes the pointer with a hand cursor.
class ChartLegend : public platform::Sprite {
public:
    ChartLegend(int index, const platform::TextFormat& format, double rowWidth, double squareSize,
        std::uint32_t borderColor, std::uint32_t lightColor, std::uint32_t darkColor,
        std::uint32_t hoverColor = 0xEEEEEE, bool selected = true);
    ~ChartLegend() override;

    int serie() const { return m_index; }

    const std::string& txt() const { return m_text; }
    // Lays the row out again with the new text.
    void setTxt(const std::string& text);

    bool isSelected() const { return m_selected; }
    void setIsSelected(bool v);

    bool over() const { return m_over; }
    void setOver(bool v);

    // The row's button, which hears the clicks and the pointer.
    const std::shared_ptr<platform::Sprite>& button() const { return m_button; }

private:
    void layout();

    int m_index;
    platform::TextFormat m_format;
    double m_width;
    double m_square;
    std::uint32_t m_borderColor;
    std::uint32_t m_lightColor;
    std::uint32_t m_darkColor;
    std::uint32_t m_hoverColor;
    std::string m_text;
    bool m_selected;
    bool m_over = false;

    std::shared_ptr<platform::Shape> m_hover;
    std::shared_ptr<platform::Shape> m_emptySquare;
    std::shared_ptr<platform::Shape> m_colorSquare;
    std::shared_ptr<platform::TextField> m_field;
    std::shared_ptr<platform::Sprite> m_button;
};

} // namespace charts
