/*
 * Keeps a list of running tweens so that a new one can replace an older one on the same property,
 * and so that all can be stopped together.
 */
#include "vk/Motions.h"

#include "platform/DisplayObject.h"
#include "platform/Tween.h"

namespace vk {

using namespace platform;

Motions::Motions(std::weak_ptr<const void> owner)
    : m_owner(std::move(owner))
{
}

Motions::~Motions() = default;

std::shared_ptr<Tween> Motions::tween(const std::shared_ptr<DisplayObject>& target, const std::string& property,
    Easing easing, double from, double to, double seconds)
{
    // One pass does two jobs: it stops and drops a tween on the same target and property, and it
    // drops those that have finished, which keeps the list from growing.
    std::erase_if(m_running, [&](const Running& r) {
        bool replaced = r.target.lock() == target && r.property == property;
        if (replaced)
            r.tween->stop();
        return replaced || !r.tween->isPlaying();
    });
    auto t = Tween::create(target, property, easing, from, to, seconds, true);
    m_running.push_back({ target, property, t });
    return t;
}

void Motions::whenDone(const std::shared_ptr<Tween>& tween, std::function<void()> step)
{
    tween->addEventListener(
        TweenEvent::MOTION_FINISH, [step = std::move(step)](Event&) { step(); }, m_owner);
}

void Motions::stopAll()
{
    for (auto& r : m_running)
        r.tween->stop();
    m_running.clear();
}

} // namespace vk
