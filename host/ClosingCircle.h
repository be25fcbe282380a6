#pragma once

#include "platform/DisplayObject.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Shape.h"
#include "platform/Tween.h"

#include <functional>
#include <memory>

namespace host {

// The goodbye: a black circle round the middle of the design screen that masks the module shown
// and closes over it, from a radius of 1200 to 200 in 1.5 s, a second's pause, then to nothing in
// 2 s, after which the application may end.
class ClosingCircle : public platform::LifetimeToken {
public:
    // `shown` names the object to mask each time the circle is drawn (it may change while the
    // circle closes, or be null); `closed` runs once the circle is gone.
    ClosingCircle(std::function<std::shared_ptr<platform::DisplayObject>()> shown, std::function<void()> closed);
    ClosingCircle(const ClosingCircle&) = delete;
    ClosingCircle& operator=(const ClosingCircle&) = delete;

    void start();
    // Lets the circle go; a closing already under way still ends, with nothing left to mask.
    void drop() { m_shape.reset(); }

    // The radius drawn last.
    double radius() const { return m_radius; }
    // The circle, the mask of the module shown while it closes; null before start and after drop.
    const std::shared_ptr<platform::Shape>& shape() const { return m_shape; }

private:
    void draw(double radius);
    void onFirstDone(platform::Event&);
    void onSecondDone(platform::Event&);

    std::function<std::shared_ptr<platform::DisplayObject>()> m_shown;
    std::function<void()> m_closed;
    std::shared_ptr<platform::Shape> m_shape;
    double m_radius = 0;
    std::shared_ptr<platform::Tween> m_tween;
};

} // namespace host
