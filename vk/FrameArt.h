#pragma once

#include "platform/DisplayObjectContainer.h"
#include "platform/Shape.h"

#include <cstdint>
#include <memory>

// The drawings of the activity frame's library symbols. Each function makes a fresh instance with
// the named children that the widgets look for; vk/FrameLibrary registers them under their symbol
// names.
namespace vk::frameart {

// The hint's background: a rounded tag that keeps its corners round when the bar sets its width.
class VK_API HintBackground : public platform::Shape {
public:
    static constexpr double kHeight = 34;

    HintBackground();
    ~HintBackground() override;

    void setWidth(double w) override;

private:
    void draw(double width);
};

// navPanel: the bar with `startbut`, `startbut_disabled`, `closebut`, `hintpanel` (`txt`,
// `panel`) and `levelpanel` (`title`, `option1`..`option3` with `optiontxt`).
VK_API std::shared_ptr<platform::DisplayObject> makeNavPanel();
// clockAlarm: an alarm clock with `inner` holding `greencircle` and `txt1`.
VK_API std::shared_ptr<platform::DisplayObject> makeClockAlarm();
VK_API std::shared_ptr<platform::DisplayObject> makeYesButton();
VK_API std::shared_ptr<platform::DisplayObject> makeNoButton();
VK_API std::shared_ptr<platform::DisplayObject> makeSparkle();

} // namespace vk::frameart
