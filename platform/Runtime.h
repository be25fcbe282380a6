#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform {

class EventDispatcher;
class Stage;

// Milliseconds from an arbitrary start, never going backwards.
class VK_API Clock {
public:
    virtual ~Clock();
    virtual double nowMs() const = 0;
    virtual bool isManual() const { return false; }
};

class VK_API RealClock final : public Clock {
public:
    RealClock();
    double nowMs() const override;

private:
    std::int64_t m_start;
};

// Time that only moves when a test says so.
class VK_API ManualClock final : public Clock {
public:
    double nowMs() const override { return m_now; }
    bool isManual() const override { return true; }
    void set(double ms) { m_now = ms; }

private:
    double m_now = 0;
};

using TaskId = std::uint64_t;

// The steps of one display frame, in the order they run.
enum class FramePhase {
    Timeline, // playing clips move to their next frame
    EnterFrame, // the enterFrame event reaches every object that listens for it, on stage or not
    FrameScripts, // scripts of the frames just entered
    Tweens,
    Render,
};

// The one loop that runs everything: input, timers, delayed calls, frames, tweens and the
// completions that worker threads post. There is one runtime per process; tests make a fresh one
// on a manual clock with `Runtime::reset`.
class VK_API Runtime {
public:
    static Runtime& instance();
    // Throws away the current runtime (its stage, timers and pending work) and starts a new one.
    static Runtime& reset(std::unique_ptr<Clock> clock);

    ~Runtime();

    Clock& clock() { return *m_clock; }
    // Milliseconds since this runtime started.
    double now() const;
    Stage& stage() { return *m_stage; }
    std::shared_ptr<Stage> stagePtr() { return m_stage; }

    // Runs `fn` once, `delayMs` from now, unless cancelled or its owner is gone by then. Calls due
    // at the same time run in the order they were asked for.
    TaskId callLater(double delayMs, std::function<void()> fn, std::weak_ptr<const void> owner = {});
    void cancel(TaskId id);
    bool isScheduled(TaskId id) const;

    // Safe from any thread: `fn` runs on the loop at its next turn.
    void post(std::function<void()> fn);
    // The same for worker threads that may outlive a runtime: posts to whichever runtime is
    // current, and never to one that is being torn down.
    static void postToCurrent(std::function<void()> fn);
    // Called (from any thread) when work is posted, so a sleeping loop can wake up.
    void setWakeup(std::function<void()> wakeup);

    double frameRate() const { return m_frameRate; }
    void setFrameRate(double fps);
    std::uint64_t frameCount() const { return m_frameCount; }
    std::uint64_t addFrameHook(FramePhase phase, std::function<void()> fn);
    void removeFrameHook(std::uint64_t id);

    // Asks for a render as soon as the current input event has been handled.
    void requestRender() { m_renderRequested = true; }
    bool takeRenderRequest()
    {
        bool r = m_renderRequested;
        m_renderRequested = false;
        return r;
    }

    // Runs posted work, then every call and frame that is due by now, in time order.
    void runDue();
    // The time of the next due call or frame (milliseconds on this runtime's scale).
    double nextDueTime() const;
    // Manual clock only: moves time forward by `ms`, running exactly what falls due on the way,
    // each at its own time.
    void advance(double ms);
    // Manual clock only: runs `frames` frames at the current frame rate.
    void advanceFrames(int frames);

    void registerFrameDispatcher(EventDispatcher* d);
    void unregisterFrameDispatcher(EventDispatcher* d);

private:
    explicit Runtime(std::unique_ptr<Clock> clock);
    void runFrame();
    void drainPosted();
    bool runOneDue(double until);

    struct Task {
        double due;
        std::uint64_t seq;
        TaskId id;
        std::function<void()> fn;
        std::weak_ptr<const void> owner;
        bool weak;
    };
    struct TaskOrder {
        bool operator()(const Task& a, const Task& b) const { return a.due != b.due ? a.due < b.due : a.seq < b.seq; }
    };
    struct Hook {
        std::uint64_t id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed = false;
    };

    std::unique_ptr<Clock> m_clock;
    double m_start;
    std::shared_ptr<Stage> m_stage;
    std::set<Task, TaskOrder> m_tasks;
    std::uint64_t m_seq = 0;
    std::mutex m_postedMutex;
    std::vector<std::function<void()>> m_posted;
    std::function<void()> m_wakeup;
    double m_frameRate = 24;
    double m_nextFrame = 0;
    std::uint64_t m_frameCount = 0;
    std::vector<std::shared_ptr<Hook>> m_hooks;
    std::uint64_t m_nextHook = 0;
    std::vector<EventDispatcher*> m_frameDispatchers;
    bool m_renderRequested = false;
    bool m_inFrame = false;
};

// Milliseconds since the runtime started.
VK_API int getTimer();

} // namespace platform
