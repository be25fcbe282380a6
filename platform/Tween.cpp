/*
 * Drives numeric values along an easing curve, one step per display frame. The runner's frame hook
 * calls tick on each playing tween; tick works out the new time and hands it to setTime, which
 * ends in update, where the setter and then the listeners get the value. Start, rewind and the
 * jumps reach that same update directly, outside the frame. Playing state and membership in the
 * runner's list change together in setRunning. Setters and listeners may drop references to a
 * tween, so the public calls that change its state hold one for their duration.
 */
#include "platform/Tween.h"

#include "platform/DisplayObject.h"
#include "platform/Log.h"
#include "platform/ModuleScope.h"
#include "platform/Runtime.h"

#include <algorithm>
#include <cstdio>

namespace platform {

TweenEvent::TweenEvent(std::string type, double time, double position)
    : Event(std::move(type))
    , m_time(time)
    , m_position(position)
{
}

TweenEvent::~TweenEvent() = default;

// Holds the running tweens of one runtime and moves them once per display frame. It lives as
// long as its frame hook, so a runtime that is thrown away takes its running tweens with it.
class TweenRunner {
public:
    // The hook's lambda owns the runner and s_current only watches it. When the runtime drops its
    // hooks the runner goes too, and the next call here makes a fresh one with its own hook.
    static std::shared_ptr<TweenRunner> current()
    {
        if (auto runner = s_current.lock())
            return runner;
        auto runner = std::make_shared<TweenRunner>();
        Runtime::instance().addFrameHook(FramePhase::Tweens, [runner] { runner->run(); });
        s_current = runner;
        return runner;
    }

    static std::shared_ptr<TweenRunner> existing() { return s_current.lock(); }

    void add(std::shared_ptr<Tween> tween) { m_running.push_back(std::move(tween)); }
    void remove(const Tween* tween)
    {
        std::erase_if(m_running, [&](auto& t) { return t.get() == tween; });
    }

private:
    void run()
    {
        // Tweens started during this round wait for the next frame; tweens stopped during it are
        // skipped.
        auto round = m_running;
        // Setters and handlers may add to or remove from m_running, which would invalidate
        // iterators into it. The copy avoids that and keeps its tweens alive until the round ends.
        for (auto& t : round)
            if (t->m_playing)
                t->tick();
    }

    static std::weak_ptr<TweenRunner> s_current;
    std::vector<std::shared_ptr<Tween>> m_running;
};

std::weak_ptr<TweenRunner> TweenRunner::s_current;

namespace {
// The setter keeps a raw pointer, so it must not be called once the object is gone; create passes
// the object's lifetime() as owner for update to check. An unknown name still gives a tween that
// runs and sends its events.
Tween::Setter propertySetter(DisplayObject* o, const std::string& property)
{
    if (property == "x")
        return [o](double v) { o->setX(v); };
    if (property == "y")
        return [o](double v) { o->setY(v); };
    if (property == "scaleX")
        return [o](double v) { o->setScaleX(v); };
    if (property == "scaleY")
        return [o](double v) { o->setScaleY(v); };
    if (property == "alpha")
        return [o](double v) { o->setAlpha(v); };
    if (property == "rotation")
        return [o](double v) { o->setRotation(v); };
    if (property == "width")
        return [o](double v) { o->setWidth(v); };
    if (property == "height")
        return [o](double v) { o->setHeight(v); };
    platform::logf("tween: no property \"%s\" to animate", property.c_str());
    return [](double) {};
}
}

Tween::Tween(Token, Setter set, std::weak_ptr<const void> owner, Easing ease, double begin, double finish,
    double duration, bool useSeconds)
    : m_set(ModuleScope::bind(std::move(set)))
    , m_owner(std::move(owner))
    , m_easing(ease ? ease : &easing::Regular::easeOut)
    , m_begin(begin)
    , m_finish(finish)
    , m_duration(duration)
    , m_useSeconds(useSeconds)
    , m_position(begin)
{
    // expired() is true both for a weak pointer that never had an owner and for one whose owner
    // died. Ownership order tells them apart: only the first is equivalent to an empty pointer.
    std::weak_ptr<const void> none;
    m_hasOwner = m_owner.owner_before(none) || none.owner_before(m_owner);
}

Tween::~Tween() = default;

std::shared_ptr<Tween> Tween::make(Setter set, std::weak_ptr<const void> owner, Easing easing, double begin,
    double finish, double duration, bool useSeconds)
{
    auto tween = std::make_shared<Tween>(
        Token(), std::move(set), std::move(owner), easing, begin, finish, duration, useSeconds);
    // Starting has to wait until a shared pointer to the tween exists, so the constructor cannot
    // do it. The first "motionChange" goes out in here, before the caller can add a listener.
    tween->start();
    return tween;
}

std::shared_ptr<Tween> Tween::create(const std::shared_ptr<DisplayObject>& target, const std::string& property,
    Easing easing, double begin, double finish, double duration, bool useSeconds)
{
    if (!target) {
        platform::log("tween: no object to animate");
        return make([](double) {}, {}, easing, begin, finish, duration, useSeconds);
    }
    return make(
        propertySetter(target.get(), property), target->lifetime(), easing, begin, finish, duration, useSeconds);
}

std::shared_ptr<Tween> Tween::create(Setter set, std::weak_ptr<const void> owner, Easing easing, double begin,
    double finish, double duration, bool useSeconds)
{
    return make(std::move(set), std::move(owner), easing, begin, finish, duration, useSeconds);
}

// The easing takes the change, not the end value: from 10 to 30 it gets 10 and 20. A zero or
// negative duration never reaches it and gives the finish.
double Tween::valueAt(double t) const
{
    if (!(m_duration > 0))
        return m_finish;
    return m_easing(t, m_begin, m_finish - m_begin, m_duration);
}

bool Tween::targetGone() const { return m_hasOwner && m_owner.expired(); }

// Dates the start back so that the clock agrees with m_time: at 5000 ms with 1.5 s run, the start
// becomes 3500.
void Tween::fixStartTime()
{
    if (m_useSeconds)
        m_startMs = Runtime::instance().now() - m_time * 1000;
}

// The early return keeps a tween from being listed twice. Removal may release the last reference,
// so callers must hold one.
void Tween::setRunning(bool running)
{
    if (running == m_playing)
        return;
    m_playing = running;
    if (running)
        TweenRunner::current()->add(std::static_pointer_cast<Tween>(sharedDispatcher()));
    else if (auto runner = TweenRunner::existing())
        runner->remove(this);
}

void Tween::update()
{
    if (targetGone()) {
        setRunning(false);
        return;
    }
    m_position = valueAt(m_time);
    if (m_set)
        m_set(m_position);
    TweenEvent e(TweenEvent::MOTION_CHANGE, m_time, m_position);
    dispatchEvent(e);
}

void Tween::setTime(double t)
{
    // Held here: the last owner may be a runner that lets go of a finishing tween.
    auto keep = sharedDispatcher();
    if (t >= m_duration) {
        m_time = std::max(0.0, m_duration);
        update();
        // Asked after update, since a lost owner, the setter or a listener may have stopped the
        // tween, and then no "motionFinish" is sent. Running ends before the event, so a handler
        // can start the tween again.
        if (m_playing) {
            setRunning(false);
            TweenEvent e(TweenEvent::MOTION_FINISH, m_time, m_position);
            dispatchEvent(e);
        }
        return;
    }
    m_time = std::max(0.0, t);
    // Without this the next tick of a tween counted in seconds would undo the jump.
    fixStartTime();
    update();
}

void Tween::tick()
{
    double t = m_useSeconds ? (Runtime::instance().now() - m_startMs) / 1000 : m_time + 1;
    setTime(t);
}

void Tween::start()
{
    auto keep = sharedDispatcher();
    rewind(0);
    if (!targetGone())
        setRunning(true);
}

void Tween::stop()
{
    auto keep = sharedDispatcher();
    setRunning(false);
}

void Tween::resume()
{
    auto keep = sharedDispatcher();
    // Leaves the pause out of the count: stopped at 0.5 s and resumed ten seconds later, the tween
    // goes on from 0.5 s.
    fixStartTime();
    if (!targetGone())
        setRunning(true);
}

// Unlike setTime, going to the duration here neither stops the tween nor sends "motionFinish".
void Tween::rewind(double t)
{
    auto keep = sharedDispatcher();
    m_time = std::clamp(t, 0.0, std::max(0.0, m_duration));
    fixStartTime();
    update();
}

void Tween::fforward() { setTime(m_duration); }

void Tween::continueTo(double finish, double duration)
{
    // Must come before start, which rewinds to m_begin; otherwise the value would jump back.
    m_begin = m_position;
    m_finish = finish;
    if (duration >= 0)
        m_duration = duration;
    start();
}

// Both arguments are copied before continueTo overwrites them. Stopped at 40 after 0.5 s on the
// way from 0, it goes from 40 to 0 in 0.5 s.
void Tween::yoyo() { continueTo(m_begin, m_time); }

} // namespace platform
