/*
 * Runs queued jobs on a fixed set of threads, oldest first, passing over a job while its owner
 * already has its full share running. submit() queues, and each worker loops in run(), choosing
 * through nextRunnable(). Queue, running counts and stop flag change under m_lock, which is
 * released while a job runs.
 */
#include "request_pool.h"

#include <algorithm>

namespace corvane::backend {

RequestPool::RequestPool(int workers) {
    const int count = std::max(1, workers);
    // With two or more workers one owner can't hold them all: 2 give a share of 1, 3 give 2, 8
    // give 4.
    m_share = count == 1 ? 1 : std::min(count - 1, (count + 1) / 2);
    for (int i = 0; i < count; ++i) {
        m_workers.emplace_back([this] { run(); });
    }
}

RequestPool::~RequestPool() {
    {
        const std::lock_guard guard(m_lock);
        m_stopping = true;
        // Jobs still queued are dropped unrun; those already running finish before join() returns.
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

void RequestPool::submit(std::string owner, std::function<void()> job) {
    {
        const std::lock_guard guard(m_lock);
        m_jobs.push_back(Job{std::move(owner), std::move(job)});
    }
    m_wake.notify_one();
}

// Call with m_lock held; the iterator is valid only until m_jobs changes.
std::deque<RequestPool::Job>::iterator RequestPool::nextRunnable() {
    return std::find_if(m_jobs.begin(), m_jobs.end(), [this](const Job& job) {
        if (job.owner.empty()) {
            return true;
        }
        const auto running = m_running.find(job.owner);
        return running == m_running.end() || running->second < m_share;
    });
}

void RequestPool::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock guard(m_lock);
            m_wake.wait(guard, [this] { return m_stopping || nextRunnable() != m_jobs.end(); });
            if (m_stopping) {
                return;
            }
            const auto next = nextRunnable();
            job = std::move(*next);
            m_jobs.erase(next);
            if (!job.owner.empty()) {
                ++m_running[job.owner];
            }
        }
        job.run();
        // Destroys what the job captured before its owner's share is given back, and outside the
        // lock.
        job.run = nullptr;
        if (!job.owner.empty()) {
            {
                const std::lock_guard guard(m_lock);
                if (--m_running[job.owner] <= 0) {
                    m_running.erase(job.owner);
                }
            }
            // A job of this owner may have waited for the worker it gave back.
            m_wake.notify_all();
        }
    }
}

} // namespace corvane::backend
