#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace corvane::backend {

// A fixed set of worker threads taking jobs in arrival order. Each worker keeps its own database
// connection (ServiceContext::database() answers the calling thread's), so one slow request
// occupies one worker and the others keep answering.
//
// A job names whose it is (an account, a source); the jobs of one name hold at most share() of
// the workers at once, so however many slow requests one account sends, the others' requests
// find a free worker. Their waiting jobs are passed by anyone else's. Jobs without a name are
// not held to a share.
class RequestPool {
public:
    explicit RequestPool(int workers);
    // Lets the running jobs finish, drops the waiting ones and joins the workers.
    ~RequestPool();
    RequestPool(const RequestPool&) = delete;
    RequestPool& operator=(const RequestPool&) = delete;

    void submit(std::function<void()> job) { submit({}, std::move(job)); }
    void submit(std::string owner, std::function<void()> job);
    int size() const { return int(m_workers.size()); }
    // Half the workers rounded up, never all of them while there are two or more.
    int share() const { return m_share; }

private:
    struct Job {
        std::string owner;
        std::function<void()> run;
    };
    void run();
    // The first waiting job whose owner is under its share; end() when none. Under m_lock.
    std::deque<Job>::iterator nextRunnable();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::unordered_map<std::string, int> m_running;
    bool m_stopping = false;
    int m_share = 1;
    std::vector<std::thread> m_workers;
};

} // namespace corvane::backend
