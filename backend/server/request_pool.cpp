#include "request_pool.h"

#include <algorithm>

namespace corvane::backend {

RequestPool::RequestPool(int workers) {
    for (int i = 0; i < std::max(1, workers); ++i) {
        m_workers.emplace_back([this] { run(); });
    }
}

RequestPool::~RequestPool() {
    {
        const std::lock_guard guard(m_lock);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

void RequestPool::submit(std::function<void()> job) {
    {
        const std::lock_guard guard(m_lock);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void RequestPool::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(m_lock);
            m_wake.wait(guard, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

} // namespace corvane::backend
