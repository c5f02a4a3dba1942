#pragma once

// Many realtime channels at once, for tests that measure the service while they stream: the
// sockets live on a thread of their own, so reading their frames never delays the test's own
// requests, and frames are counted rather than parsed.
//
//   RealtimeCrowd crowd;
//   const RealtimeCrowd::Joined joined = crowd.join(3, 100, token, "variation_internal_resource_estimates",
//                                                   "project_id=eq." + project);
//   crowd.waitForChanges(expected, 10000);

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace corvane::testing {

class RealtimeCrowd {
public:
    RealtimeCrowd();
    ~RealtimeCrowd();
    RealtimeCrowd(const RealtimeCrowd&) = delete;
    RealtimeCrowd& operator=(const RealtimeCrowd&) = delete;

    struct Joined {
        int accepted = 0;
        int refused = 0;
        QStringList reasons;   // the refusals' reasons, in no set order
    };
    // Opens `sockets` sockets (with the anon key) and joins `channelsPerSocket` channels on each,
    // every one streaming all changes of `table` that match `filter`, with `token`. Waits for
    // every reply (at most `timeoutMs`).
    Joined join(int sockets, int channelsPerSocket, const QByteArray& token, const QString& table, const QString& filter,
                int timeoutMs = 20000);

    // As join(), each channel with a token of its own: channel c of socket s takes
    // tokens[(s * channelsPerSocket + c) % tokens.size()].
    Joined joinWith(int sockets, int channelsPerSocket, const QList<QByteArray>& tokens, const QString& table,
                    const QString& filter, int timeoutMs = 20000);

    // Change frames received so far, over all sockets.
    qint64 changes() const;
    // Waits until at least `count` change frames came; false when `timeoutMs` passed first.
    bool waitForChanges(qint64 count, int timeoutMs) const;
    // Sockets the service closed.
    int closedSockets() const;

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace corvane::testing
