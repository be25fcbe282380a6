/*
 * Carries news of something that happened from a sender to its listeners. The base class holds a
 * type string, which selects the listeners, and the state of the send under way; subclasses such
 * as MouseEvent add a payload. EventDispatcher sets the routing state through beginDispatch(), and
 * listeners answer through the stop and prevent calls, whose flags the dispatcher reads back. The
 * type string and the C++ class are independent, so a sender must pair them rightly: a handler
 * registered with on() is skipped when the class does not match.
 */
#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string>

namespace platform {

// Declared, not included: only pointers are needed here, and EventDispatcher.h itself includes
// this header, so including it back would make a circle.
class EventDispatcher;
class DisplayObject;

// An event is in None until it is first sent; beginDispatch() then moves it to AtTarget.
enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// An event travels from the root down to its target (capture), reaches the target, and, when it
// bubbles, climbs back up. Subclasses carry a payload; listeners take `Event&` and cast.
class VK_API Event {
public:
    // Listeners are looked up by the text of the type, so sender and listener must use exactly the
    // same string. With these constants a misspelt name fails to compile instead of silently
    // matching nothing.
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    // Listening for this type has a side effect: addEventListener() also registers the dispatcher
    // with the runtime's frame registry.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* EXIT_FRAME = "exitFrame";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* SELECT = "select";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* OPEN = "open";
    static constexpr const char* INIT = "init";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* SCROLL = "scroll";

    // By default an event neither bubbles nor can be cancelled; pass true as the third argument if
    // preventDefault() is to count.
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    // A copy takes the routing state along, targets and flags included, not just the type and
    // payload.
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event();

    const std::string& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    EventPhase eventPhase() const { return m_phase; }
    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }

    // The remaining listeners of the current object still run, because notifyListeners() checks
    // only the immediate flag.
    void stopPropagation() { m_stopped = true; }
    // Sets both flags: an event cut short among one object's listeners must not travel on to other
    // objects either.
    void stopImmediatePropagation() { m_stopped = m_stoppedImmediately = true; }
    void preventDefault()
    {
        // Without this test dispatchEvent() could return false for an event whose sender declared
        // it non-cancelable.
        if (m_cancelable)
            m_defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return m_defaultPrevented; }
    bool propagationStopped() const { return m_stopped; }
    bool immediatePropagationStopped() const { return m_stoppedImmediately; }

private:
    // The dispatching classes need beginDispatch() and the routing fields; listeners get only the
    // public calls and cannot redirect an event.
    friend class EventDispatcher;
    friend class DisplayObject;
    void beginDispatch(EventDispatcher* target);

    std::string m_type;
    bool m_bubbles;
    bool m_cancelable;
    bool m_stopped = false;
    bool m_stoppedImmediately = false;
    bool m_defaultPrevented = false;
    EventPhase m_phase = EventPhase::None;
    // Both pointers are null until the first send and own nothing, so code that keeps an event
    // after the dispatch must not count on the objects still existing.
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
};

class VK_API MouseEvent : public Event {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* RELEASE_OUTSIDE = "releaseOutside";

    MouseEvent(std::string type, bool bubbles, double stageX, double stageY, bool buttonDown = false);
    ~MouseEvent() override;

    // Stage coordinates stay the same throughout a send; localX() and localY() change with the
    // current target.
    double stageX() const { return m_stageX; }
    double stageY() const { return m_stageY; }
    // The pointer in the coordinates of the object the listener sits on.
    double localX() const;
    double localY() const;
    bool buttonDown() const { return m_buttonDown; }
    // Null unless the sender called setRelatedObject(), so listeners must check it.
    DisplayObject* relatedObject() const { return m_related; }
    void setRelatedObject(DisplayObject* o) { m_related = o; }

private:
    double m_stageX;
    double m_stageY;
    bool m_buttonDown;
    DisplayObject* m_related = nullptr;
};

// The mouse wheel turned while the pointer was over an object (sent there, bubbling): `delta`
// notches, positive when the wheel was turned away from the user, which scrolls up.
class VK_API MouseWheelEvent : public MouseEvent {
public:
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

    // The type and bubbling are not parameters: the constructor always passes MOUSE_WHEEL and
    // true.
    MouseWheelEvent(double stageX, double stageY, double delta, bool buttonDown = false);
    ~MouseWheelEvent() override;

    double delta() const { return m_delta; }

private:
    double m_delta;
};

// Key codes of the keys the system reacts to.
namespace Keyboard {
inline constexpr std::uint32_t BACKSPACE = 8;
inline constexpr std::uint32_t TAB = 9;
inline constexpr std::uint32_t ENTER = 13;
inline constexpr std::uint32_t ESCAPE = 27;
inline constexpr std::uint32_t SPACE = 32;
inline constexpr std::uint32_t LEFT = 37;
inline constexpr std::uint32_t UP = 38;
inline constexpr std::uint32_t RIGHT = 39;
inline constexpr std::uint32_t DOWN = 40;
inline constexpr std::uint32_t DELETE = 46;
inline constexpr std::uint32_t MENU_ALT = 95;
// This code and BACK do not fit in 16 bits, so key codes must stay 32-bit wherever they are stored
// or passed on.
inline constexpr std::uint32_t MENU = 16777234;
inline constexpr std::uint32_t BACK = 16777238;
}

class VK_API KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    // Key events always bubble and can be cancelled. A charCode left out is 0.
    KeyboardEvent(std::string type, std::uint32_t keyCode, std::uint32_t charCode = 0);
    ~KeyboardEvent() override;

    std::uint32_t keyCode() const { return m_keyCode; }
    std::uint32_t charCode() const { return m_charCode; }

private:
    std::uint32_t m_keyCode;
    std::uint32_t m_charCode;
};

class VK_API TextEvent : public Event {
public:
    static constexpr const char* TEXT_INPUT = "textInput";
    static constexpr const char* LINK = "link";

    // The defaults are the reverse of Event's: a text event bubbles and is cancelable unless the
    // caller says otherwise.
    TextEvent(std::string type, std::string text, bool bubbles = true, bool cancelable = true);
    ~TextEvent() override;
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// Adds no data and inherits Event's constructors. Being a class of its own lets on() match
// handlers that take a TimerEvent&, which a plain Event would not reach.
class VK_API TimerEvent : public Event {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
    using Event::Event;
    ~TimerEvent() override;
};

class VK_API ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";

    // Doubles count whole bytes exactly up to 2^53, far past the 4 GB limit of a 32-bit count. The
    // event does not bubble, so listen on the object that sends it.
    ProgressEvent(std::string type, double bytesLoaded, double bytesTotal);
    ~ProgressEvent() override;
    double bytesLoaded() const { return m_loaded; }
    double bytesTotal() const { return m_total; }

private:
    double m_loaded;
    double m_total;
};

// A failure reported by a loader, a file operation or a request.
class VK_API ErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";
    static constexpr const char* ERROR = "error";

    // The type tells the kind of failure and `text` carries the details. Like ProgressEvent, it
    // does not bubble.
    ErrorEvent(std::string type, std::string text);
    ~ErrorEvent() override;
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace platform
