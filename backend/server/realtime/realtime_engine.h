#pragma once

#include "change_filter.h"
#include "channel_access.h"

#include "core/json/json.h"
#include "pg.h"

#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace corvane::backend {
class ServiceContext;
}

namespace corvane::backend::realtime {

// A text frame for one socket, or (with a close code) the order to close it.
struct SocketOrder {
    quint64 client = 0;
    QString text;
    int closeCode = 0;   // 0: send `text`; otherwise close with this code and `text` as reason
};

// The realtime protocol and everything it asks of the database, on a thread of its own: frames
// come in as text for a socket id, orders for the sockets go out through `post` (called on this
// engine's thread; it hands them to the thread that owns the sockets). So neither a join's checks
// nor a change fanned out to many channels ever holds up the HTTP thread.
//
// Per change, subscribers that joined with the same token are checked once for all their
// channels. A socket holds at most kMaxChannelsPerSocket channels and an account at most
// kMaxChannelsPerAccount over all its sockets; a channel ends when its session does.
class RealtimeEngine : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxChannelsPerSocket = 100;
    static constexpr int kMaxChannelsPerAccount = 200;
    static constexpr int kSessionCheckMs = 1000;
    // How long a captured change stays queued: every service over the database reads it when
    // notified, so it must outlive the slowest of them; none deletes it on delivery.
    static constexpr int kChangeKeptSeconds = 600;

    using Post = std::function<void(std::vector<SocketOrder>)>;

    // `listener` has run LISTEN already: the changes committed from then on are delivered.
    RealtimeEngine(ServiceContext& context, std::unique_ptr<PgConnection> listener, Post post);
    ~RealtimeEngine() override;

    // Each runs on the engine's thread (invoked there by the socket side).
    void start();
    void opened(quint64 client, const QString& socketKey);
    void received(quint64 client, const QString& text);
    void closed(quint64 client);

private:
    struct Binding {
        int id = 0;
        QString event;   // "*", "INSERT", "UPDATE" or "DELETE"
        QString schema;
        QString table;
        QString filterText;
        std::optional<ChangeFilter> filter;
    };
    struct Channel {
        QString topic;
        QString joinRef;
        Subscriber subscriber;
        std::vector<Binding> bindings;
    };
    struct Client {
        QString socketKey;          // the key the socket was opened with (a join may rely on it)
        bool arrayFrames = false;   // protocol 2.0.0 sends [join_ref, ref, topic, event, payload]
        QHash<QString, Channel> channels;
    };
    struct Frame {
        Json joinRef;
        Json ref;
        QString topic;
        QString event;
        Json payload;
    };
    struct Change {
        QString schema;
        QString table;
        QString kind;
        Json record;
        Json oldRecord;
        QString committedAt;
    };

    void send(quint64 client, const Client& state, const QString& topic, const QString& event, const Json& payload,
              const Json& ref, const Json& joinRef = nullptr);
    // As send(), with the payload already written out (a change goes to many channels alike).
    void sendWritten(quint64 client, const Client& state, const QString& topic, const QString& event,
                     const QByteArray& payload, const Json& joinRef);
    void reply(quint64 client, const Client& state, const Frame& frame, const QString& status, const Json& response);
    void closeSocket(quint64 client, int code, const QString& reason);
    void flush();

    void join(quint64 client, Client& state, const Frame& frame);
    std::optional<Json> verifiedClaims(const QString& token, QString* reason) const;
    // Adds or takes away a channel from its account's count.
    void counted(const Channel& channel, int step);
    void endChannel(quint64 client, Client& state, const QString& topic, const QString& message);

    void onNotification();
    void deliverNotified(const QByteArrayList& ids);
    void clearOldChanges();
    void deliver(const Change& change);
    void endChannelsOfEndedSessions();

    ServiceContext& m_context;
    std::unique_ptr<PgConnection> m_listener;
    Post m_post;
    std::unique_ptr<ChannelAccess> m_access;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_sessionTimer = nullptr;
    QTimer* m_clearTimer = nullptr;
    int m_nextBindingId = 1;
    QHash<quint64, Client> m_clients;
    QHash<QString, int> m_accountChannels;
    std::vector<SocketOrder> m_outgoing;
};

} // namespace corvane::backend::realtime
