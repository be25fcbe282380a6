#include "platform/Runtime.h"

#include "platform/EventDispatcher.h"
#include "platform/ModuleScope.h"
#include "platform/Stage.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

namespace platform {

Clock::~Clock() = default;

namespace {
std::int64_t steadyMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
std::unique_ptr<Runtime>& current()
{
    static std::unique_ptr<Runtime> runtime;
    return runtime;
}
std::mutex& swapMutex()
{
    static std::mutex m;
    return m;
}
bool ownerIsSet(const std::weak_ptr<const void>& w)
{
    std::weak_ptr<const void> none;
    return w.owner_before(none) || none.owner_before(w);
}
}

RealClock::RealClock()
    : m_start(steadyMicros())
{
}

double RealClock::nowMs() const { return (steadyMicros() - m_start) / 1000.0; }

Runtime& Runtime::instance()
{
    auto& r = current();
    if (!r)
        r.reset(new Runtime(std::make_unique<RealClock>()));
    return *r;
}

Runtime& Runtime::reset(std::unique_ptr<Clock> clock)
{
    // The old runtime goes after the new one is in place: objects that die with it may still ask
    // for the runtime, and then find one that does not know them.
    std::unique_ptr<Runtime> old;
    {
        std::lock_guard lock(swapMutex());
        old = std::move(current());
        current().reset(new Runtime(std::move(clock)));
    }
    old.reset();
    return *current();
}

Runtime::Runtime(std::unique_ptr<Clock> clock)
    : m_clock(std::move(clock))
    , m_start(m_clock->nowMs())
{
    m_stage = std::make_shared<Stage>();
}

Runtime::~Runtime()
{
    m_tasks.clear();
    m_hooks.clear();
    if (m_stage)
        m_stage->removeChildren();
    m_stage.reset();
}

double Runtime::now() const { return m_clock->nowMs() - m_start; }

int getTimer() { return static_cast<int>(std::floor(Runtime::instance().now())); }

TaskId Runtime::callLater(double delayMs, std::function<void()> fn, std::weak_ptr<const void> owner)
{
    // Ids are unique across runtimes, so a timer that outlives a reset cannot cancel a call of
    // the new runtime by accident.
    static TaskId s_nextId = 0;
    TaskId id = ++s_nextId;
    bool weak = ownerIsSet(owner);
    // Asked for by a module, it runs in the module's scope.
    m_tasks.insert(
        Task { now() + std::max(0.0, delayMs), ++m_seq, id, ModuleScope::bind(std::move(fn)), std::move(owner), weak });
    return id;
}

void Runtime::cancel(TaskId id)
{
    auto it = std::find_if(m_tasks.begin(), m_tasks.end(), [&](const Task& t) { return t.id == id; });
    if (it != m_tasks.end())
        m_tasks.erase(it);
}

bool Runtime::isScheduled(TaskId id) const
{
    return std::any_of(m_tasks.begin(), m_tasks.end(), [&](const Task& t) { return t.id == id; });
}

void Runtime::post(std::function<void()> fn)
{
    std::function<void()> wake;
    {
        std::lock_guard lock(m_postedMutex);
        m_posted.push_back(std::move(fn));
        wake = m_wakeup;
    }
    if (wake)
        wake();
}

void Runtime::postToCurrent(std::function<void()> fn)
{
    std::lock_guard lock(swapMutex());
    if (auto& r = current())
        r->post(std::move(fn));
}

void Runtime::setWakeup(std::function<void()> wakeup)
{
    std::lock_guard lock(m_postedMutex);
    m_wakeup = std::move(wakeup);
}

void Runtime::setFrameRate(double fps)
{
    if (!(fps > 0))
        return;
    double oldInterval = 1000.0 / m_frameRate;
    m_frameRate = std::clamp(fps, 0.01, 1000.0);
    // The frame already scheduled moves so that it keeps its distance from the last frame.
    if (m_frameCount > 0)
        m_nextFrame = m_nextFrame - oldInterval + 1000.0 / m_frameRate;
}

std::uint64_t Runtime::addFrameHook(FramePhase phase, std::function<void()> fn)
{
    auto hook = std::make_shared<Hook>(Hook { ++m_nextHook, phase, std::move(fn) });
    auto pos = std::find_if(m_hooks.begin(), m_hooks.end(), [&](auto& h) { return h->phase > phase; });
    m_hooks.insert(pos, hook);
    return hook->id;
}

void Runtime::removeFrameHook(std::uint64_t id)
{
    auto pos = std::find_if(m_hooks.begin(), m_hooks.end(), [&](auto& h) { return h->id == id; });
    if (pos != m_hooks.end()) {
        (*pos)->removed = true;
        m_hooks.erase(pos);
    }
}

void Runtime::registerFrameDispatcher(EventDispatcher* d) { m_frameDispatchers.push_back(d); }

void Runtime::unregisterFrameDispatcher(EventDispatcher* d)
{
    // Left as a hole while a frame is going round; the holes are closed after it.
    for (auto& p : m_frameDispatchers)
        if (p == d)
            p = nullptr;
    if (!m_inFrame)
        std::erase(m_frameDispatchers, nullptr);
}

void Runtime::drainPosted()
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_postedMutex);
        batch.swap(m_posted);
    }
    for (auto& fn : batch)
        fn();
}

void Runtime::runFrame()
{
    m_frameCount++;
    m_inFrame = true;
    // Each phase runs the hooks there are when it begins, so a hook added during a frame (say by
    // the first tween, started in a frame handler) already runs in that frame's later phases.
    auto runPhase = [&](FramePhase phase) {
        auto hooks = m_hooks;
        for (auto& h : hooks)
            if (h->phase == phase && !h->removed)
                h->fn();
    };
    runPhase(FramePhase::Timeline);
    // Every object listening for frames hears them, whether on the display tree or not.
    size_t count = m_frameDispatchers.size();
    for (size_t i = 0; i < count && i < m_frameDispatchers.size(); ++i) {
        EventDispatcher* d = m_frameDispatchers[i];
        // Objects that no longer listen are passed over without a hold on them.
        if (!d || !d->hasEventListener(Event::ENTER_FRAME))
            continue;
        auto keep = d->sharedDispatcher();
        Event e(Event::ENTER_FRAME);
        d->dispatchEvent(e);
    }
    runPhase(FramePhase::FrameScripts);
    runPhase(FramePhase::Tweens);
    runPhase(FramePhase::Render);
    m_inFrame = false;
    std::erase(m_frameDispatchers, nullptr);
}

double Runtime::nextDueTime() const
{
    double next = m_nextFrame;
    if (!m_tasks.empty())
        next = std::min(next, m_tasks.begin()->due);
    return next;
}

bool Runtime::runOneDue(double until)
{
    bool taskDue = !m_tasks.empty() && m_tasks.begin()->due <= until;
    bool frameDue = m_nextFrame <= until;
    if (taskDue && (!frameDue || m_tasks.begin()->due <= m_nextFrame)) {
        auto node = m_tasks.extract(m_tasks.begin());
        Task& t = node.value();
        if (!t.weak || !t.owner.expired())
            t.fn();
        return true;
    }
    if (frameDue) {
        double interval = 1000.0 / m_frameRate;
        m_nextFrame += interval;
        // A real clock that fell far behind skips the frames it missed instead of racing.
        if (!m_clock->isManual() && m_nextFrame < now() - interval)
            m_nextFrame = now() + interval;
        runFrame();
        return true;
    }
    return false;
}

void Runtime::runDue()
{
    drainPosted();
    double until = now();
    while (runOneDue(until))
        drainPosted();
}

void Runtime::advance(double ms)
{
    assert(m_clock->isManual() && "advance needs the manual clock");
    auto* manual = static_cast<ManualClock*>(m_clock.get());
    double target = now() + std::max(0.0, ms);
    drainPosted();
    for (;;) {
        double next = nextDueTime();
        if (next > target)
            break;
        if (next > now())
            manual->set(next + m_start);
        runOneDue(next);
        drainPosted();
    }
    manual->set(target + m_start);
    drainPosted();
}

void Runtime::advanceFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        double next = m_nextFrame;
        advance(std::max(0.0, next - now()));
    }
}

} // namespace platform
