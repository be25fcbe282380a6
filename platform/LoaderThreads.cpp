#include "platform/LoaderThreads.h"

#include "platform/Runtime.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

std::atomic<bool> g_stopping { false };

class Pool {
public:
    static constexpr int kThreads = 3;

    ~Pool()
    {
        {
            std::lock_guard lock(m_mutex);
            g_stopping = true;
            m_queue.clear();
        }
        m_wake.notify_all();
        for (auto& t : m_threads)
            t.join();
    }

    void run(std::function<LoaderThreads::Completion()> job)
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(job));
        // A thread is added only while all of them are busy, up to the limit.
        if (m_idle == 0 && static_cast<int>(m_threads.size()) < kThreads)
            m_threads.emplace_back([this] { work(); });
        m_wake.notify_one();
    }

    void waitIdle()
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_queue.empty() && m_busy == 0; });
    }

private:
    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            ++m_idle;
            m_wake.wait(lock, [this] { return g_stopping || !m_queue.empty(); });
            --m_idle;
            if (g_stopping)
                return;
            auto job = std::move(m_queue.front());
            m_queue.pop_front();
            ++m_busy;
            lock.unlock();
            LoaderThreads::Completion completion = job();
            job = nullptr;
            if (completion && !g_stopping)
                Runtime::postToCurrent(std::move(completion));
            completion = nullptr;
            lock.lock();
            --m_busy;
            if (m_queue.empty() && m_busy == 0)
                m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::function<LoaderThreads::Completion()>> m_queue;
    std::vector<std::thread> m_threads;
    int m_idle = 0;
    int m_busy = 0;
};

Pool& pool()
{
    // The runtime is made first, so that it is destroyed after the pool has joined its threads
    // and no completion is posted to a runtime that is gone.
    Runtime::instance();
    static Pool p;
    return p;
}

} // namespace

void LoaderThreads::run(std::function<Completion()> job) { pool().run(std::move(job)); }

void LoaderThreads::waitIdle() { pool().waitIdle(); }

bool LoaderThreads::stopping() { return g_stopping; }

} // namespace platform
