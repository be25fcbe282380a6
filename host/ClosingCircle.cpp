/*
 * Runs the closing as a chain of callbacks: start() tweens the radius, that tween's finish sets a
 * timeout, the timeout starts the second tween, and its finish calls m_closed. Each tween step
 * goes through draw(), which redraws the one shape and sets it as the mask of whatever m_shown
 * returns at that moment.
 */
#include "host/ClosingCircle.h"

#include "platform/Timer.h"

#include <algorithm>

namespace host {

ClosingCircle::ClosingCircle(
    std::function<std::shared_ptr<platform::DisplayObject>()> shown, std::function<void()> closed)
    : m_shown(std::move(shown))
    , m_closed(std::move(closed))
{
}

void ClosingCircle::start()
{
    m_shape = std::make_shared<platform::Shape>();
    m_radius = 1200;
    draw(m_radius);
    m_tween = platform::Tween::create(
        [this](double r) { draw(r); }, lifetime(), platform::easing::Regular::easeOut, 1200, 200, 1.5, true);
    m_tween->on(platform::TweenEvent::MOTION_FINISH, this, &ClosingCircle::onFirstDone);
}

void ClosingCircle::draw(double radius)
{
    // Recorded before the shape check, so the radius keeps advancing after drop() and the second
    // tween starts from the value reached.
    m_radius = radius;
    if (!m_shape)
        return;
    auto& g = m_shape->graphics();
    g.clear();
    g.beginFill(0x000000);
    g.drawCircle(512, 384, std::max(0.0, radius));
    g.endFill();
    if (auto shown = m_shown ? m_shown() : nullptr)
        shown->setMask(m_shape);
}

void ClosingCircle::onFirstDone(platform::Event&)
{
    platform::setTimeout(
        [this] {
            m_tween = platform::Tween::create(
                [this](double r) { draw(r); }, lifetime(), platform::easing::Regular::easeOut, m_radius, 0, 2, true);
            m_tween->on(platform::TweenEvent::MOTION_FINISH, this, &ClosingCircle::onSecondDone);
        },
        1000, lifetime());
}

void ClosingCircle::onSecondDone(platform::Event&)
{
    if (m_closed)
        m_closed();
}

} // namespace host
