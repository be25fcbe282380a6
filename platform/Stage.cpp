/*
 * Holds the display root's settings and passes the frame rate through to the runtime; quality,
 * focus and window size act only when their value changes.
 */
#include "platform/Stage.h"

#include "platform/Runtime.h"

namespace platform {

Stage::Stage() { setName("stage"); }

Stage::~Stage() = default;

double Stage::frameRate() const { return Runtime::instance().frameRate(); }

void Stage::setFrameRate(double fps) { Runtime::instance().setFrameRate(fps); }

void Stage::setQuality(StageQuality q)
{
    if (m_quality == q)
        return;
    m_quality = q;
    invalidateTree();
}

void Stage::setFocus(const std::shared_ptr<InteractiveObject>& object)
{
    // A focus object that has died reads as null, so clearing it again does nothing.
    auto old = m_focus.lock();
    if (old == object)
        return;
    m_focus = object;
    if (old)
        old->invalidateContent();
    if (object)
        object->invalidateContent();
}

void Stage::setWindowSize(double w, double h)
{
    if (w == m_windowWidth && h == m_windowHeight)
        return;
    // Stored before the event, so resize listeners read the new size.
    m_windowWidth = w;
    m_windowHeight = h;
    Event e(Event::RESIZE);
    dispatchEvent(e);
}

} // namespace platform
