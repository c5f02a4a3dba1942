#pragma once

#include "core/backend/client_core.h"
#include "core/json/json.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QWebSocket;

namespace corvane::backend {

class RealtimeClient;

enum class PostgresChangeEvent { All, Insert, Update, Delete };

// One row change as the realtime service reports it.
struct PostgresChange {
    QString eventType;   // "INSERT", "UPDATE" or "DELETE"
    QString schema;
    QString table;
    QString commitTimestamp;
    Json record = Json::object();      // the new row (INSERT, UPDATE)
    Json oldRecord = Json::object();   // the old row's key, or all of it (UPDATE, DELETE)
};

enum class ChannelStatus { Subscribed, ChannelError, TimedOut, Closed };

// A named subscription to row changes. Register the listeners, then subscribe(); after a dropped
// connection the channel joins again by itself and reports Subscribed again, so a listener that
// keeps a full set of rows reloads it then (changes made while the socket was down are not
// replayed).
class RealtimeChannel : public QObject {
    Q_OBJECT

public:
    // `filter` in the REST filter syntax ("project_id=eq.<id>"), or empty for every row.
    RealtimeChannel& onPostgresChanges(PostgresChangeEvent event, const QString& schema, const QString& table, const QString& filter,
                                       std::function<void(const PostgresChange&)> listener);
    void subscribe(std::function<void(ChannelStatus, const QString&)> statusListener = {});
    // Leaves the channel; the client forgets it (removeChannel).
    void unsubscribe();

    const QString& topic() const { return m_topic; }
    bool isJoined() const { return m_joined; }

private:
    friend class RealtimeClient;

    struct Binding {
        PostgresChangeEvent event;
        QString schema;
        QString table;
        QString filter;
        std::function<void(const PostgresChange&)> listener;
        std::optional<qint64> serverId;
    };

    RealtimeChannel(RealtimeClient* client, QString topic);
    Json joinPayload(const QString& accessToken) const;
    void sendJoin();
    void handleMessage(const QString& event, const Json& payload, const QString& ref);
    void handleChange(const Json& payload);
    void reportStatus(ChannelStatus status, const QString& message);
    void connectionLost();

    RealtimeClient* m_client;
    QString m_topic;
    std::vector<Binding> m_bindings;
    std::function<void(ChannelStatus, const QString&)> m_statusListener;
    bool m_wanted = false;
    bool m_joined = false;
    QString m_joinRef;
    QTimer m_joinTimer;
};

// The realtime connection: one WebSocket (Phoenix channel protocol) shared by every channel,
// opened on the first subscription, kept alive with heartbeats and opened again after a drop.
class RealtimeClient : public QObject {
    Q_OBJECT

public:
    explicit RealtimeClient(std::shared_ptr<ClientCore> core, QObject* parent = nullptr);
    ~RealtimeClient() override;

    // A new channel named `name` (its topic is "realtime:<name>"), owned by this client.
    RealtimeChannel* channel(const QString& name);
    void removeChannel(RealtimeChannel* channel);

    bool isConnected() const;
    // Hands a new access token to every joined channel (after a refresh or a sign-in), so the
    // service keeps checking row rights against the current user.
    void setAuth(const QString& accessToken);
    // Drops the socket as a failing network would; the client reconnects and rejoins.
    void abortConnection();

signals:
    void connectedChanged(bool connected);

private:
    friend class RealtimeChannel;

    QString nextRef();
    void ensureConnected();
    void openSocket();
    void send(const QString& topic, const QString& event, const Json& payload, const QString& ref, const QString& joinRef = {});
    void handleText(const QString& text);
    void handleConnected();
    void handleDisconnected();
    void heartbeat();
    QCoro::Task<void> sendJoin(QPointer<RealtimeChannel> channel);

    std::shared_ptr<ClientCore> m_core;
    QWebSocket* m_socket;
    QList<QPointer<RealtimeChannel>> m_channels;
    QTimer m_heartbeatTimer;
    QTimer m_reconnectTimer;
    QString m_pendingHeartbeat;
    int m_reconnectAttempts = 0;
    qint64 m_ref = 0;
    bool m_connecting = false;
    bool m_closing = false;
};

} // namespace corvane::backend
