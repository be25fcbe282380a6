#pragma once

#include "platform/EventDispatcher.h"
#include "platform/Export.h"

#include <functional>
#include <memory>

namespace platform {

// The worker threads behind the asynchronous file work: loads, copies and picture decodes. A job
// runs on a worker; the completion it returns runs on the main loop, posted to the runtime that is
// current when the job ends. Nothing here is locked against the main loop: a job only reads what
// it was given, and its completion is where it meets the rest of the system.
class VK_API LoaderThreads {
public:
    using Completion = std::function<void()>;

    // Queues `job`; an empty completion posts nothing. Jobs start in the order they were queued,
    // on as many as three threads.
    static void run(std::function<Completion()> job);

    // Blocks until every job queued so far has ended and posted its completion. Tests call it
    // before they run the loop or reset the runtime; a runtime must not be reset while jobs run.
    static void waitIdle();

    // True while the process is shutting down; long jobs look at it between blocks and stop early.
    static bool stopping();
};

// A completion for `target` that runs `fn` only while the target is still alive, and keeps it alive
// (when it is held by a shared pointer) while `fn` dispatches its events. `alive` is the target's
// lifetime(), taken on the main loop when the job was queued: a worker never touches the target.
template <class T, class Fn> LoaderThreads::Completion whileAlive(std::weak_ptr<const void> alive, T* target, Fn fn)
{
    return [alive = std::move(alive), target, fn = std::move(fn)]() mutable {
        if (alive.expired())
            return;
        auto keep = target->sharedDispatcher();
        fn();
    };
}

} // namespace platform
