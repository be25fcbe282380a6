#pragma once

#include "platform/Shape.h"

#include <array>
#include <memory>

namespace platform {
class Bitmap;
class SimpleButton;
}

namespace kreatief {

// The panel of the 24 brush presets, its origin at its top-left corner: the preset buttons `s1`
// to `s24` in four rows of six (round and opaque, round and half, diamond and opaque, diamond and
// half; across, small, middle and big, sharp and then soft), over each its preview `c1` to `c24`
// painted with that preset's own brush, the `pin` that marks the preset in use, `okbut`, and the
// `brushmask` that keeps the previews inside the grid.
class BrushPanel : public platform::Sprite {
public:
    static constexpr double kWidth = 420;
    static constexpr double kHeight = 404;
    static constexpr double kCellWidth = 58;
    static constexpr double kCellHeight = 64;

    BrushPanel();
    ~BrushPanel() override;

    const std::shared_ptr<platform::Sprite>& preset(int n) const { return m_presets[std::size_t(n - 1)]; }
    const std::shared_ptr<platform::Bitmap>& preview(int n) const { return m_previews[std::size_t(n - 1)]; }
    const std::shared_ptr<platform::Sprite>& pin() const { return m_pin; }
    const std::shared_ptr<platform::Shape>& brushmask() const { return m_mask; }
    const std::shared_ptr<platform::SimpleButton>& okbut() const { return m_ok; }

private:
    std::array<std::shared_ptr<platform::Sprite>, 24> m_presets;
    std::array<std::shared_ptr<platform::Bitmap>, 24> m_previews;
    std::shared_ptr<platform::Sprite> m_previewLayer;
    std::shared_ptr<platform::Shape> m_mask;
    std::shared_ptr<platform::Sprite> m_pin;
    std::shared_ptr<platform::SimpleButton> m_ok;
};

} // namespace kreatief
