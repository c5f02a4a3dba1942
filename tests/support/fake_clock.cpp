/*
 * Keeps scheduled callbacks in a queue ordered by due time and runs them inside advance(), on the
 * caller's thread. The queue owns each entry, and the handle given back only watches it. Dropping
 * the handle cancels the call, so a caller must keep it for the callback to run.
 */
#include "support/fake_clock.h"

namespace corvane::testing {

struct FakeClock::Entry {
    std::function<void()> callback;
    bool cancelled = false;
};

namespace {
class FakeCall final : public ScheduledCall {
public:
    explicit FakeCall(std::weak_ptr<void> entry, bool* cancelled) : m_entry(std::move(entry)), m_cancelled(cancelled) {}
    ~FakeCall() override { cancel(); }
    void cancel() override {
        // The flag lives inside the entry, so it may be written only while the entry exists.
        if (!m_entry.expired()) {
            *m_cancelled = true;
        }
    }

private:
    std::weak_ptr<void> m_entry;
    bool* m_cancelled;
};
} // namespace

FakeClock::FakeClock(DateTime start) : m_now(start) { Clock::setInstanceForTesting(this); }

FakeClock::~FakeClock() { Clock::setInstanceForTesting(nullptr); }

std::unique_ptr<ScheduledCall> FakeClock::schedule(std::chrono::milliseconds delay, std::function<void()> callback) {
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    const qint64 due = m_now.microsecondsSinceEpoch() + qint64(delay.count()) * 1000;
    m_queue.emplace(due, entry);
    return std::make_unique<FakeCall>(entry, &entry->cancelled);
}

void FakeClock::advance(std::chrono::milliseconds by) {
    const qint64 target = m_now.microsecondsSinceEpoch() + qint64(by.count()) * 1000;
    while (!m_queue.empty() && m_queue.begin()->first <= target) {
        auto [due, entry] = *m_queue.begin();
        // Taken out before it runs, so the callback can schedule more: with advance(100 ms), a
        // call rescheduling itself every 30 ms runs at 30, 60 and 90.
        m_queue.erase(m_queue.begin());
        m_now = DateTime::fromMicroseconds(due, m_now.isUtc());
        if (!entry->cancelled) {
            entry->callback();
        }
    }
    m_now = DateTime::fromMicroseconds(target, m_now.isUtc());
}

int FakeClock::pendingCalls() const {
    int count = 0;
    for (const auto& [due, entry] : m_queue) {
        // Cancelled entries stay queued until their time passes.
        count += entry->cancelled ? 0 : 1;
    }
    return count;
}

} // namespace corvane::testing
