#pragma once

#include "platform/Shape.h"

#include <memory>

namespace geheue {

// The panel of head options that opens beside a character (`optionpanel`). Its origin is its
// top-left corner; its background `innerpanel` is kWidth wide and as high as the round's layout
// asks, with a round plate behind each option. The options themselves are added by the game.
class OptionPanel : public platform::Sprite {
public:
    static constexpr double kWidth = 300;
    static constexpr double kPlateRadius = 64;

    OptionPanel();
    ~OptionPanel() override;

    // Draws the background for `nChars` options (3 to 5).
    void layout(int nChars);
    const std::shared_ptr<platform::Shape>& innerpanel() const { return m_inner; }
    double innerHeight() const { return m_height; }
    // The radius of the plates of the present layout.
    double plateRadius() const { return m_plateRadius; }

private:
    std::shared_ptr<platform::Shape> m_inner;
    double m_height = 0;
    double m_plateRadius = kPlateRadius;
};

} // namespace geheue
