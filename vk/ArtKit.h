#pragma once

#include "platform/Export.h"
#include "platform/Geometry.h"
#include "platform/Shape.h"
#include "platform/SimpleButton.h"
#include "platform/SvgPicture.h"
#include "platform/TextField.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The drawing helpers every activity shares, so that their panels, buttons and words look alike:
// the palette's colours, a bold dark outline, rounded panels with a soft shadow below them, and
// the reading face.
namespace vk::art {

// The outline every panel and button has, in pixels.
inline constexpr double kOutlineWidth = 6;

// Where a panel's shadow falls and how dark it is. Large panels cast the default; small tiles and
// cells cast a shorter, lighter one so that they do not seem to float.
struct PanelShadow {
    double dx = 5;
    double dy = 12;
    double alpha = 0.25;
};

// A rounded panel with its shadow: the shadow below it, then the face with the outline. The line
// style is cleared afterwards.
VK_API void drawPanel(platform::Graphics& g, double x, double y, double width, double height, double radius,
    std::uint32_t fill, double outline = kOutlineWidth, PanelShadow shadow = {});

// A text field in the activities' font (`IslandFont`), showing nothing until its text is set,
// that takes no pointer input. Its box is `width` x `height`; `align` places the text inside it.
VK_API std::shared_ptr<platform::TextField> label(double size, std::uint32_t colour, double width, double height,
    platform::TextFormatAlign align = platform::TextFormatAlign::Center, bool bold = true);
// Puts a one-line label's text in the middle of its box, up and down as well as across.
VK_API void centreVertically(platform::TextField& field, double boxTop, double boxHeight);

// The orange ribbon that carries a panel's title, 440 x 84.
VK_API std::shared_ptr<platform::SvgPicture> ribbon();

// The look every button in the application has, made from its one up picture: over a little
// brighter, pressed a little smaller and darker. A button that cannot be a SimpleButton (one whose
// word changes while it shows) takes these values by hand.
inline constexpr double kPressedScale = 0.94;
inline constexpr platform::ColorTransform kOverTint { 1, 1, 1, 1, 24, 24, 24, 0 };
inline constexpr platform::ColorTransform kPressedTint { 0.88, 0.88, 0.88, 1, 0, 0, 0, 0 };

// A button drawn by `draw` into a shape of its own for each state, in the look above; the hit
// area is the drawing too. The drawing is centred on the button's origin, which the pressed state
// shrinks towards.
VK_API std::shared_ptr<platform::SimpleButton> makeButton(const std::function<void(platform::Graphics&)>& draw);
// The same for a button whose face is made of display objects (pictures, words): `face` makes one
// copy of the face for each state and the hit area. The pressed state shrinks towards the middle
// of the face, wherever the face stands, so that the button stays in its place.
VK_API std::shared_ptr<platform::SimpleButton> makeButton(
    const std::function<std::shared_ptr<platform::DisplayObject>()>& face);
// A rounded button of `width` x `height` centred on its origin, filled with `fill`, with `text`
// written on it in white.
VK_API std::shared_ptr<platform::SimpleButton> makeTextButton(
    const std::string& text, double width, double height, std::uint32_t fill, double textSize = 34);

// The panel that tells the child and the parent what a game is about (`infopanel`, with the house
// title `titletxt` on its ribbon and the rules `txt`). Its origin is its top-left corner; the
// activity adds its own picture above the rules, in the `kPictureTop` .. `kTextTop` band.
class VK_API InfoPanel : public platform::Sprite {
public:
    static constexpr double kWidth = 780;
    static constexpr double kHeight = 540;
    static constexpr double kPictureTop = 58;
    static constexpr double kTextTop = 164;
    // Where an activity keeps it before it comes in: above the top of the screen.
    static constexpr double kStartY = -600;

    InfoPanel();
    ~InfoPanel() override;

    void setTexts(const std::string& title, const std::string& text);
    std::shared_ptr<platform::TextField> titletxt() const { return m_title; }
    std::shared_ptr<platform::TextField> txt() const { return m_text; }

private:
    std::shared_ptr<platform::TextField> m_title;
    std::shared_ptr<platform::TextField> m_text;
};

} // namespace vk::art
