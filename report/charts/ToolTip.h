#pragma once

#include "platform/Shape.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class TextField;
}

namespace charts {

// The bar chart's speech bubble: the caption in bold over the value, in white, on a bubble of
// the bar's colour darkened a little, whose tail points down from its bottom edge between x 10
// and x 20. Its origin is the bubble's top-left corner; its caller places it. It takes no pointer.
class ToolTip : public platform::Sprite {
public:
    ToolTip(const std::string& value, const std::string& caption, std::uint32_t color);
    ~ToolTip() override;

    const std::shared_ptr<platform::TextField>& field() const { return m_field; }

    static constexpr double kTextX = 6;
    static constexpr double kColorMultiplier = 0.85;

private:
    std::shared_ptr<platform::Shape> m_bubble;
    std::shared_ptr<platform::TextField> m_field;
};

} // namespace charts
