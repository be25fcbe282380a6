#pragma once

#include "platform/Easing.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class DisplayObject;

class VK_API TweenEvent : public Event {
public:
    static constexpr const char* MOTION_CHANGE = "motionChange";
    static constexpr const char* MOTION_FINISH = "motionFinish";

    TweenEvent(std::string type, double time, double position);
    ~TweenEvent() override;
    double time() const { return m_time; }
    double position() const { return m_position; }

private:
    double m_time;
    double m_position;
};

// Moves one numeric property from `begin` to `finish` over `duration` seconds (useSeconds) or
// display frames, with an easing (null: quadratic ease-out). The property is set to `begin` at
// once and then once per display frame, after the frame scripts; every change sends
// "motionChange", and the update that reaches the duration sets `finish`, stops the tween and
// sends "motionFinish". A frame-counted tween counts the frame it was started in.
//
// A running tween is held by the runtime, so it needs no owner; a stopped one lives as long as
// someone holds it. The target is held weakly: once it is gone the tween stops without a word.
class VK_API Tween : public EventDispatcher {
public:
    using Setter = std::function<void(double)>;

    // `property` is one of "x", "y", "scaleX", "scaleY", "alpha", "rotation", "width", "height".
    static std::shared_ptr<Tween> create(const std::shared_ptr<DisplayObject>& target, const std::string& property,
        Easing easing, double begin, double finish, double duration, bool useSeconds = false);
    // Any numeric property: `set` receives every new value. With an owner the tween ends once the
    // owner is gone (use the lifetime() of whatever `set` writes to); without one it runs to its end.
    static std::shared_ptr<Tween> create(Setter set, std::weak_ptr<const void> owner, Easing easing, double begin,
        double finish, double duration, bool useSeconds = false);

    ~Tween() override;

    double position() const { return m_position; }
    // Seconds or frames since the start, as the tween counts them.
    double time() const { return m_time; }
    // Jumps to a time: the position follows, and a time at or past the duration ends the tween.
    void setTime(double t);
    double begin() const { return m_begin; }
    void setBegin(double v) { m_begin = v; }
    double finish() const { return m_finish; }
    void setFinish(double v) { m_finish = v; }
    double duration() const { return m_duration; }
    void setDuration(double d) { m_duration = d; }
    bool useSeconds() const { return m_useSeconds; }
    bool isPlaying() const { return m_playing; }

    // From the beginning: the position goes back to `begin` and the tween runs.
    void start();
    void stop();
    // Runs on from the time where it stopped.
    void resume();
    // Back to time `t` (the start by default) without stopping or starting.
    void rewind(double t = 0);
    // To the end: `finish` is set and a running tween finishes.
    void fforward();
    // A new movement from the present position to `finish`, over `duration` (the old one when
    // negative), started at once.
    void continueTo(double finish, double duration = -1);
    // Back again to where the last movement began, over the time it has run so far.
    void yoyo();

private:
    struct Token {
        explicit Token() = default;
    };
    friend class TweenRunner;

public:
    Tween(Token, Setter set, std::weak_ptr<const void> owner, Easing easing, double begin, double finish,
        double duration, bool useSeconds);

private:
    static std::shared_ptr<Tween> make(Setter set, std::weak_ptr<const void> owner, Easing easing, double begin,
        double finish, double duration, bool useSeconds);
    double valueAt(double t) const;
    bool targetGone() const;
    // One display frame: the time moves on by a frame or to the clock.
    void tick();
    void update();
    void setRunning(bool running);
    void fixStartTime();

    Setter m_set;
    std::weak_ptr<const void> m_owner;
    bool m_hasOwner = false;
    Easing m_easing;
    double m_begin;
    double m_finish;
    double m_duration;
    bool m_useSeconds;
    double m_time = 0;
    double m_position;
    double m_startMs = 0;
    bool m_playing = false;
};

} // namespace platform
