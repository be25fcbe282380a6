#pragma once

#include "platform/EventDispatcher.h"
#include "platform/Runtime.h"

namespace platform {

// Fires "timer" every `delay` ms, `repeatCount` times (0: without end), then "timerComplete".
// A timer that is gone fires nothing.
class VK_API Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    double delay() const { return m_delay; }
    // On a running timer the wait starts again from now with the new delay, so a delay set in a
    // tick handler sets the distance to the next tick.
    void setDelay(double delayMs);
    int repeatCount() const { return m_repeatCount; }
    void setRepeatCount(int n) { m_repeatCount = n; }
    int currentCount() const { return m_currentCount; }
    bool running() const { return m_running; }

    // Starting a running timer changes nothing.
    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();

private:
    void schedule();
    void tick();

    double m_delay;
    int m_repeatCount;
    int m_currentCount = 0;
    bool m_running = false;
    TaskId m_task = 0;
};

// A one-shot delayed call; the returned id cancels it.
VK_API TaskId setTimeout(std::function<void()> fn, double delayMs, std::weak_ptr<const void> owner = {});
VK_API void clearTimeout(TaskId id);

} // namespace platform
