#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane::backend {

// A fixed set of worker threads taking jobs in arrival order. Each worker keeps its own database
// connection (ServiceContext::database() answers the calling thread's), so one slow request
// occupies one worker and the others keep answering.
class RequestPool {
public:
    explicit RequestPool(int workers);
    // Lets the running jobs finish, drops the waiting ones and joins the workers.
    ~RequestPool();
    RequestPool(const RequestPool&) = delete;
    RequestPool& operator=(const RequestPool&) = delete;

    void submit(std::function<void()> job);
    int size() const { return int(m_workers.size()); }

private:
    void run();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace corvane::backend
