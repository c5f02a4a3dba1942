#pragma once

#include "core/time/clock.h"

#include <map>
#include <memory>

namespace corvane::testing {

// A clock that moves only when told. Installed for the process while it lives; scheduled calls
// fire, in due order, as advance() passes their time.
class FakeClock final : public Clock {
public:
    explicit FakeClock(DateTime start = DateTime::parse(QStringLiteral("2026-05-01T09:00:00")).value());
    ~FakeClock() override;

    DateTime now() const override { return m_now; }
    std::unique_ptr<ScheduledCall> schedule(std::chrono::milliseconds delay, std::function<void()> callback) override;

    void advance(std::chrono::milliseconds by);
    void setNow(const DateTime& now) { m_now = now; }
    int pendingCalls() const;

private:
    struct Entry;
    DateTime m_now;
    std::multimap<qint64, std::shared_ptr<Entry>> m_queue;
};

} // namespace corvane::testing
