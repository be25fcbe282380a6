#pragma once

#include "activities/kreatief/ToolIcons.h"
#include "platform/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class SimpleButton;
}

namespace kreatief {

// One button of the toolbar, its origin at its middle: a face that lights up and presses in,
// the `selected` ring round it for the four tools, and the `disabled` cover over it for the
// buttons the toolbar switches off.
class ToolButton : public platform::Sprite {
public:
    static constexpr double kFace = 72;

    ToolButton(const std::string& name, std::uint32_t face, icons::Icon icon, bool selectable, bool disablable,
        const std::string& word = "");
    ~ToolButton() override;

    // The `selected` mark; nothing for a button without one.
    void setSelected(bool on);
    bool isSelected() const;
    // Enabled: takes the pointer, the cover hidden, fully opaque. Disabled: deaf to the pointer,
    // the cover shown, at half opacity.
    void setButtonEnabled(bool enable);
    // What a handler asks before it acts on a button that can be disabled.
    bool coverHidden() const;

private:
    std::shared_ptr<platform::Shape> m_selected;
    std::shared_ptr<platform::SimpleButton> m_face;
    std::shared_ptr<platform::Shape> m_disabled;
};

// The toolbar that rests along the right edge of the screen: two columns of buttons on a cream
// panel. Its origin is its top-left corner; the activity places it at x 843.
class Toolbar : public platform::Sprite {
public:
    static constexpr double kWidth = 174;
    static constexpr double kHeight = 758;

    Toolbar();
    ~Toolbar() override;

    std::shared_ptr<ToolButton> button(const std::string& name) const;
    // The colour swatch on the colour button.
    const std::shared_ptr<platform::Shape>& bcolor() const { return m_bcolor; }

private:
    std::shared_ptr<platform::Shape> m_bcolor;
};

} // namespace kreatief
