#include "platform/Timer.h"

#include <algorithm>

namespace platform {

Timer::Timer(double delayMs, int repeatCount)
    : m_delay(delayMs)
    , m_repeatCount(repeatCount)
{
}

Timer::~Timer()
{
    if (m_task)
        Runtime::instance().cancel(m_task);
}

void Timer::schedule()
{
    auto& rt = Runtime::instance();
    if (m_task)
        rt.cancel(m_task);
    // Delays below one millisecond are taken as one, so a timer cannot starve the loop.
    m_task = rt.callLater(
        std::max(1.0, m_delay), [this] { tick(); }, lifetime());
}

void Timer::setDelay(double delayMs)
{
    m_delay = delayMs;
    if (m_running)
        schedule();
}

void Timer::start()
{
    if (m_running)
        return;
    m_running = true;
    schedule();
}

void Timer::stop()
{
    if (m_task)
        Runtime::instance().cancel(m_task);
    m_task = 0;
    m_running = false;
}

void Timer::reset()
{
    stop();
    m_currentCount = 0;
}

void Timer::tick()
{
    m_task = 0;
    m_currentCount++;
    bool last = m_repeatCount > 0 && m_currentCount >= m_repeatCount;
    // The next tick is booked before the handlers run, so a handler that stops the timer or
    // sets its delay has the last word.
    if (!last)
        schedule();
    else
        m_running = false;
    TimerEvent e(TimerEvent::TIMER);
    dispatchEvent(e);
    if (last) {
        TimerEvent done(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

TaskId setTimeout(std::function<void()> fn, double delayMs, std::weak_ptr<const void> owner)
{
    return Runtime::instance().callLater(delayMs, std::move(fn), std::move(owner));
}

void clearTimeout(TaskId id) { Runtime::instance().cancel(id); }

} // namespace platform
