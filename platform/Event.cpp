/*
 * Builds the event objects and readies them for sending. The constructors fix what an event
 * carries; beginDispatch() sets the state of one send, and localX() and localY() read that state,
 * so their answer depends on which object is current.
 */
#include "platform/Event.h"

#include "platform/DisplayObject.h"

namespace platform {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : m_type(std::move(type))
    , m_bubbles(bubbles)
    , m_cancelable(cancelable)
{
}

Event::~Event() = default;

// Called before the listeners run. It clears both stop flags, so an event object that was stopped
// once still reaches listeners when it is sent again.
void Event::beginDispatch(EventDispatcher* target)
{
    m_target = target;
    m_currentTarget = target;
    m_stopped = m_stoppedImmediately = false;
    m_phase = EventPhase::AtTarget;
}

// The false passed to Event makes mouse events non-cancelable, so preventDefault() does nothing on
// them.
MouseEvent::MouseEvent(std::string type, bool bubbles, double stageX, double stageY, bool buttonDown)
    : Event(std::move(type), bubbles, false)
    , m_stageX(stageX)
    , m_stageY(stageY)
    , m_buttonDown(buttonDown)
{
}

MouseEvent::~MouseEvent() = default;

MouseWheelEvent::MouseWheelEvent(double stageX, double stageY, double delta, bool buttonDown)
    : MouseEvent(MOUSE_WHEEL, true, stageX, stageY, buttonDown)
    , m_delta(delta)
{
}

MouseWheelEvent::~MouseWheelEvent() = default;

// Converted anew on each call, so one event gives each listening object its own value. Both stage
// coordinates go in because a rotated object's x depends on both.
double MouseEvent::localX() const
{
    if (auto* d = dynamic_cast<DisplayObject*>(currentTarget()))
        return d->globalToLocal({ m_stageX, m_stageY }).x;
    // Before the first send, or on a dispatcher that is not a display object, the stage value
    // comes back unchanged.
    return m_stageX;
}

double MouseEvent::localY() const
{
    if (auto* d = dynamic_cast<DisplayObject*>(currentTarget()))
        return d->globalToLocal({ m_stageX, m_stageY }).y;
    return m_stageY;
}

KeyboardEvent::KeyboardEvent(std::string type, std::uint32_t keyCode, std::uint32_t charCode)
    : Event(std::move(type), true, true)
    , m_keyCode(keyCode)
    , m_charCode(charCode)
{
}

KeyboardEvent::~KeyboardEvent() = default;

TextEvent::TextEvent(std::string type, std::string text, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable)
    , m_text(std::move(text))
{
}

TextEvent::~TextEvent() = default;
TimerEvent::~TimerEvent() = default;

ProgressEvent::ProgressEvent(std::string type, double bytesLoaded, double bytesTotal)
    : Event(std::move(type))
    , m_loaded(bytesLoaded)
    , m_total(bytesTotal)
{
}

ProgressEvent::~ProgressEvent() = default;

ErrorEvent::ErrorEvent(std::string type, std::string text)
    : Event(std::move(type))
    , m_text(std::move(text))
{
}

ErrorEvent::~ErrorEvent() = default;

} // namespace platform
