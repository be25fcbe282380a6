#pragma once

#include "platform/Easing.h"
#include "platform/Export.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class Tween;
}

namespace vk {

// The movements of an activity that are running: a new movement of a property takes over from one
// still running on it, so two never fight over a value (the shrink of a letter that is still
// bouncing in, for one), and all of them stop at once when the activity closes.
class VK_API Motions {
public:
    explicit Motions(std::weak_ptr<const void> owner);
    ~Motions();

    // Moves `property` of `target` from `from` to `to` over `seconds`.
    std::shared_ptr<platform::Tween> tween(const std::shared_ptr<platform::DisplayObject>& target,
        const std::string& property, platform::Easing easing, double from, double to, double seconds);
    // Runs `step` when the movement ends, unless the owner is gone by then.
    void whenDone(const std::shared_ptr<platform::Tween>& tween, std::function<void()> step);
    void stopAll();

private:
    struct Running {
        std::weak_ptr<platform::DisplayObject> target;
        std::string property;
        std::shared_ptr<platform::Tween> tween;
    };
    std::weak_ptr<const void> m_owner;
    std::vector<Running> m_running;
};

} // namespace vk
