#pragma once

#include "platform/Shape.h"

#include <array>
#include <cstdint>
#include <memory>

namespace platform {
class BitmapData;
class SimpleButton;
}

namespace kreatief {

// The colour picker panel, 397 x 388 with its origin at its top-left corner: the colour field
// `spectrum` (every hue across, from white at the top through the full colours to black at the
// bottom), the swatch `colorindicator` showing the colour last picked, the ten paint pots `c1` to
// `c10` and `okbut`.
class ColorPicker : public platform::Sprite {
public:
    static constexpr int kWidth = 397;
    static constexpr int kHeight = 388;
    static constexpr int kSwatches = 10;
    // The pots' colours, c1 to c10.
    static const std::array<std::uint32_t, kSwatches> kSwatchColours;

    ColorPicker();
    ~ColorPicker() override;

    const std::shared_ptr<platform::Sprite>& spectrum() const { return m_spectrum; }
    const std::shared_ptr<platform::Shape>& colorindicator() const { return m_indicator; }
    const std::shared_ptr<platform::Sprite>& swatch(int i) const { return m_swatches[std::size_t(i - 1)]; }
    const std::shared_ptr<platform::SimpleButton>& okbut() const { return m_ok; }

    // The panel drawn at its own origin on a white picture of the panel's size, from which every
    // colour is sampled.
    std::shared_ptr<platform::BitmapData> snapshot() const;

private:
    std::shared_ptr<platform::Sprite> m_spectrum;
    std::shared_ptr<platform::Shape> m_indicator;
    std::array<std::shared_ptr<platform::Sprite>, kSwatches> m_swatches;
    std::shared_ptr<platform::SimpleButton> m_ok;
};

} // namespace kreatief
