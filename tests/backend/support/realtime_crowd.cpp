/*
 * Opens many WebSockets to the realtime service, joins channels on them and counts the join
 * replies and change frames that come back. The sockets live on a thread of their own, so they are
 * served even while the test's thread is busy. The test's thread queues the opening there and then
 * polls shared counters, which are atomics or guarded by a mutex. Counters run over the crowd's
 * whole life, and a join reports the difference it made.
 */
#include "realtime_crowd.h"

#include "backend_fixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <atomic>
#include <mutex>
#include <vector>

namespace corvane::testing {
namespace {

// Waits with an event loop instead of a sleep, so timers and sockets on the calling thread go on
// working.
void spinFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// Owns the sockets; every member but the counters is touched on the crowd's thread only.
class RealtimeCrowd::Worker : public QObject {
public:
    Worker() {
        m_thread.start();
        // From here on, calls queued to this object run on the crowd's thread, which is where
        // open() creates the sockets.
        moveToThread(&m_thread);
    }
    ~Worker() override {
        // Sockets must be deleted on the thread they live on, so this runs there and blocks until
        // done, before the thread is ended. Called from the crowd's own thread it would deadlock.
        QMetaObject::invokeMethod(this, [this] {
            for (QWebSocket* socket : m_sockets) {
                socket->abort();
                delete socket;
            }
            m_sockets.clear();
        }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    // On the crowd's thread: opens the sockets and sends the joins once each socket is open.
    // Channel c of socket s joins with tokens[(s * channelsPerSocket + c) % tokens.size()].
    void open(int sockets, int channelsPerSocket, const QList<QByteArray>& tokens, const QString& table, const QString& filter) {
        const auto& env = BackendEnvironment::get();
        QUrl url(env.url);
        url.setScheme(QStringLiteral("ws"));
        url.setPath(QStringLiteral("/realtime/v1/websocket"));
        url.setQuery(QStringLiteral("apikey=%1&vsn=1.0.0").arg(QString::fromLatin1(env.anonKey)));
        for (int s = 0; s < sockets; ++s) {
            auto* socket = new QWebSocket;
            m_sockets.push_back(socket);
            // Counts on over several open() calls, so topics and refs stay unique, while the token
            // choice restarts with s. With 2 channels per socket and 3 tokens, s = 1 has first = 2
            // and uses tokens[2], then tokens[0]. tokens must not be empty.
            const int socketNumber = int(m_sockets.size());
            const int first = s * channelsPerSocket;
            QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [this](const QString& text) { received(text); });
            QObject::connect(socket, &QWebSocket::disconnected, socket, [this] { ++m_closed; });
            // The joins wait for this signal because a socket that is not yet open sends nothing.
            QObject::connect(socket, &QWebSocket::connected, socket, [=] {
                for (int c = 0; c < channelsPerSocket; ++c) {
                    const std::string ref = "crowd-" + std::to_string(socketNumber) + "-" + std::to_string(c);
                    const Json frame = {{"topic", QStringLiteral("realtime:crowd-%1-%2").arg(socketNumber).arg(c).toStdString()},
                                        {"event", "phx_join"},
                                        {"payload", {{"config", {{"postgres_changes",
                                                                  Json::array({Json{{"event", "*"}, {"schema", "public"},
                                                                                    {"table", table.toStdString()},
                                                                                    {"filter", filter.toStdString()}}})}}},
                                                     {"access_token", tokens.at((first + c) % tokens.size()).toStdString()}}},
                                        {"ref", ref},
                                        {"join_ref", ref}};
                    socket->sendTextMessage(json::dump(frame));
                }
            });
            socket->open(url);
        }
    }

    // The text matches need compact JSON, without spaces after the colons. They spare parsing each
    // change frame, and the "crowd-" prefix set in open() picks out the join replies.
    void received(const QString& text) {
        // Change frames are only counted; join replies are read for their status.
        if (text.contains(QLatin1String("\"event\":\"postgres_changes\""))) {
            ++m_changes;
            return;
        }
        if (!text.contains(QLatin1String("\"event\":\"phx_reply\"")) || !text.contains(QLatin1String("\"ref\":\"crowd-"))) {
            return;
        }
        const Json frame = json::tryParse(text.toUtf8());
        const std::lock_guard guard(m_lock);
        if (frame["payload"].value("status", std::string()) == "ok") {
            ++m_joined.accepted;
        } else {
            ++m_joined.refused;
            m_joined.reasons << QString::fromStdString(frame["payload"]["response"].value("reason", std::string()));
        }
    }

    Joined joined() const {
        // Copying under the lock keeps the two counts and the reasons consistent with one another.
        const std::lock_guard guard(m_lock);
        return m_joined;
    }

    QThread m_thread;
    std::vector<QWebSocket*> m_sockets;
    std::atomic<qint64> m_changes = 0;
    std::atomic<int> m_closed = 0;
    mutable std::mutex m_lock;
    Joined m_joined;
};

RealtimeCrowd::RealtimeCrowd() : m_worker(std::make_unique<Worker>()) {}

RealtimeCrowd::~RealtimeCrowd() = default;

RealtimeCrowd::Joined RealtimeCrowd::join(int sockets, int channelsPerSocket, const QByteArray& token, const QString& table,
                                          const QString& filter, int timeoutMs) {
    return joinWith(sockets, channelsPerSocket, {token}, table, filter, timeoutMs);
}

// Returns when each channel has its reply or the time is up; channels without a reply then appear
// in neither count. After 4 accepted and 1 refused earlier, 3 sockets with 2 channels each wait
// for a total of 11.
RealtimeCrowd::Joined RealtimeCrowd::joinWith(int sockets, int channelsPerSocket, const QList<QByteArray>& tokens,
                                              const QString& table, const QString& filter, int timeoutMs) {
    const Joined before = m_worker->joined();
    Worker* worker = m_worker.get();
    // The lambda runs later on the other thread, so it captures the arguments by value.
    QMetaObject::invokeMethod(worker, [=] { worker->open(sockets, channelsPerSocket, tokens, table, filter); }, Qt::QueuedConnection);
    const int expected = before.accepted + before.refused + sockets * channelsPerSocket;
    QElapsedTimer clock;
    clock.start();
    Joined now = m_worker->joined();
    while (now.accepted + now.refused < expected && clock.elapsed() < timeoutMs) {
        spinFor(20);
        now = m_worker->joined();
    }
    // Takes off what earlier joins had counted; new reasons are appended, so they start at the old
    // size.
    now.accepted -= before.accepted;
    now.refused -= before.refused;
    now.reasons = now.reasons.mid(before.reasons.size());
    return now;
}

qint64 RealtimeCrowd::changes() const {
    return m_worker->m_changes;
}

// count is a total since the crowd was made, not a number of new changes: to wait for 5 more, pass
// changes() + 5.
bool RealtimeCrowd::waitForChanges(qint64 count, int timeoutMs) const {
    QElapsedTimer clock;
    clock.start();
    while (m_worker->m_changes < count) {
        if (clock.elapsed() > timeoutMs) return false;
        spinFor(20);
    }
    return true;
}

int RealtimeCrowd::closedSockets() const {
    return m_worker->m_closed;
}

} // namespace corvane::testing
