/*
 * Carries live database changes over a single WebSocket shared by all channels of a
 * RealtimeClient. A channel's subscribe() marks it as wanted and joins, or opens the socket first;
 * handleConnected() then joins every wanted channel, which is also how channels come back after a
 * lost connection. Incoming text goes from handleText() to the channels of that topic, and from
 * there to the bindings that match. The client owns the socket, the heartbeat and the reconnect
 * delays, while each channel keeps its join state and the ref that ties a reply to its latest
 * join.
 */
#include "core/backend/realtime_client.h"

#include "core/async/tasks.h"

#include <QLoggingCategory>
#include <QUrlQuery>
#include <QWebSocket>

#include <algorithm>

Q_LOGGING_CATEGORY(lcRealtime, "corvane.backend.realtime")

namespace corvane::backend {

namespace {

// A connection that dies just after an answered heartbeat is noticed at the second tick from then,
// so within about 50 seconds.
constexpr auto heartbeatInterval = std::chrono::seconds(25);
constexpr auto joinLimit = std::chrono::seconds(10);

std::chrono::milliseconds reconnectDelay(int attempt) {
    static const int delays[] = {500, 1000, 2000, 5000, 10000};
    // Attempt 0 waits 500 ms, attempt 3 waits 5000 ms, and attempt 4 and all later ones wait 10000
    // ms.
    return std::chrono::milliseconds(delays[std::min<int>(attempt, std::size(delays) - 1)]);
}

QString eventName(PostgresChangeEvent event) {
    switch (event) {
    case PostgresChangeEvent::Insert: return QStringLiteral("INSERT");
    case PostgresChangeEvent::Update: return QStringLiteral("UPDATE");
    case PostgresChangeEvent::Delete: return QStringLiteral("DELETE");
    case PostgresChangeEvent::All: break;
    }
    return QStringLiteral("*");
}

QString text(const Json& value, std::string_view key) {
    return json::textOr(json::member(value, key));
}

} // namespace

// The client is the Qt parent, so a channel never outlives it and m_client needs no null check.
RealtimeChannel::RealtimeChannel(RealtimeClient* client, QString topic) : QObject(client), m_client(client), m_topic(std::move(topic)) {
    m_joinTimer.setSingleShot(true);
    connect(&m_joinTimer, &QTimer::timeout, this, [this]() {
        reportStatus(ChannelStatus::TimedOut, QStringLiteral("Joining %1 timed out").arg(m_topic));
        // Read after the report, as the listener may have unsubscribed. Without a connection the
        // next join is left to handleConnected().
        if (m_wanted && m_client->isConnected()) {
            sendJoin();
        }
    });
}

RealtimeChannel& RealtimeChannel::onPostgresChanges(PostgresChangeEvent event, const QString& schema, const QString& table,
                                                    const QString& filter, std::function<void(const PostgresChange&)> listener) {
    // The order of the bindings matters: the server's ids are matched to them by position. A
    // binding added after a join was sent is unknown to the server until the next join.
    m_bindings.push_back(Binding{event, schema, table, filter, std::move(listener), std::nullopt});
    return *this;
}

void RealtimeChannel::subscribe(std::function<void(ChannelStatus, const QString&)> statusListener) {
    m_statusListener = std::move(statusListener);
    m_wanted = true;
    if (m_client->isConnected()) {
        sendJoin();
    } else {
        // No join is sent here; handleConnected() sends it for each wanted channel.
        m_client->ensureConnected();
    }
}

void RealtimeChannel::unsubscribe() {
    // Remembered before the flags are cleared, as only a joined channel has something to leave.
    const bool wasJoined = m_joined;
    m_wanted = false;
    m_joined = false;
    m_joinTimer.stop();
    if (wasJoined && m_client->isConnected()) {
        m_client->send(m_topic, QStringLiteral("phx_leave"), Json::object(), m_client->nextRef(), m_joinRef);
    }
    reportStatus(ChannelStatus::Closed, {});
    // Comes last because it schedules this channel's deletion. The object stays valid until
    // control is back in the event loop, so unsubscribing from inside one of its own listeners
    // works.
    m_client->removeChannel(this);
}

Json RealtimeChannel::joinPayload(const QString& accessToken) const {
    Json changes = Json::array();
    for (const Binding& binding : m_bindings) {
        Json change{{"event", eventName(binding.event).toStdString()}, {"schema", binding.schema.toStdString()},
                    {"table", binding.table.toStdString()}};
        if (!binding.filter.isEmpty()) {
            change["filter"] = binding.filter.toStdString();
        }
        changes.push_back(std::move(change));
    }
    Json payload{{"config",
                  {{"broadcast", {{"ack", false}, {"self", false}}},
                   {"presence", {{"key", ""}}},
                   {"postgres_changes", changes},
                   {"private", false}}}};
    // An empty token means signed out or not available, and the field is then left out altogether.
    if (!accessToken.isEmpty()) {
        payload["access_token"] = accessToken.toStdString();
    }
    return payload;
}

void RealtimeChannel::sendJoin() {
    fireAndForget(m_client->sendJoin(QPointer<RealtimeChannel>(this)));
}

void RealtimeChannel::reportStatus(ChannelStatus status, const QString& message) {
    if (m_statusListener) {
        // Called through a copy, as the listener may call subscribe() again and so replace the
        // member while it is still running.
        auto listener = m_statusListener;
        listener(status, message);
    }
}

// Leaves m_wanted alone, so handleConnected() joins the channel again. The timer stops because the
// pending join can no longer be answered on this connection.
void RealtimeChannel::connectionLost() {
    m_joined = false;
    m_joinTimer.stop();
}

void RealtimeChannel::handleMessage(const QString& event, const Json& payload, const QString& ref) {
    if (event == QLatin1String("phx_reply")) {
        // Only the latest join counts. If join 7 timed out and was sent again as 8, a late reply
        // to 7 is dropped here, as are replies to token updates.
        if (ref != m_joinRef) {
            return;
        }
        m_joinTimer.stop();
        if (text(payload, "status") == QLatin1String("ok")) {
            const Json& response = json::member(payload, "response");
            const Json& serverChanges = json::member(response, "postgres_changes");
            // The reply lists its changes in the order joinPayload() sent them, so entry i belongs
            // to binding i. Old ids are cleared first, since a rejoin may bring other ones; a
            // binding without an id falls back to matching by name in handleChange().
            for (std::size_t i = 0; i < m_bindings.size(); ++i) {
                m_bindings[i].serverId.reset();
                if (serverChanges.is_array() && i < serverChanges.size()) {
                    m_bindings[i].serverId = json::wholeNumber(json::member(serverChanges.at(i), "id"));
                }
            }
            m_joined = true;
            reportStatus(ChannelStatus::Subscribed, {});
        } else {
            const Json& response = json::member(payload, "response");
            QString reason = text(response, "reason");
            if (reason.isEmpty()) {
                reason = text(response, "message");
            }
            reportStatus(ChannelStatus::ChannelError, reason.isEmpty() ? QStringLiteral("The channel was refused") : reason);
        }
        return;
    }
    if (event == QLatin1String("postgres_changes")) {
        handleChange(payload);
        return;
    }
    if (event == QLatin1String("system") && text(payload, "status") == QLatin1String("error")) {
        reportStatus(ChannelStatus::ChannelError, text(payload, "message"));
        return;
    }
    if (event == QLatin1String("phx_error") || event == QLatin1String("phx_close")) {
        m_joined = false;
        // After unsubscribe() this is false, so the server's closing message does not bring the
        // channel back.
        if (m_wanted) {
            reportStatus(ChannelStatus::ChannelError, QStringLiteral("The channel closed; joining again"));
            // If the listener has just unsubscribed, the client's sendJoin() sees that m_wanted is
            // false and sends nothing.
            sendJoin();
        }
    }
}

void RealtimeChannel::handleChange(const Json& payload) {
    const Json& data = json::member(payload, "data");
    PostgresChange change;
    change.eventType = text(data, "type");
    // The change type is accepted under either of two keys, "type" first.
    if (change.eventType.isEmpty()) {
        change.eventType = text(data, "eventType");
    }
    change.schema = text(data, "schema");
    change.table = text(data, "table");
    change.commitTimestamp = text(data, "commit_timestamp");
    change.record = json::object(json::member(data, "record"));
    change.oldRecord = json::object(json::member(data, "old_record"));
    std::vector<qint64> ids;
    for (const Json& id : json::array(json::member(payload, "ids"))) {
        if (auto value = json::wholeNumber(id)) {
            ids.push_back(*value);
        }
    }
    for (const Binding& binding : m_bindings) {
        bool matches = false;
        // The server names the bindings a change is meant for. With ids [12] and bindings numbered
        // 12 and 13, only the first listener runs. Event, schema and table are compared only if
        // the message has no ids or the binding never got one.
        if (!ids.empty() && binding.serverId) {
            matches = std::find(ids.begin(), ids.end(), *binding.serverId) != ids.end();
        } else {
            matches = (binding.event == PostgresChangeEvent::All || eventName(binding.event) == change.eventType)
                      && (binding.schema == change.schema || binding.schema == QLatin1String("*"))
                      && (binding.table == change.table || binding.table == QLatin1String("*") || binding.table.isEmpty());
        }
        if (matches && binding.listener) {
            binding.listener(change);
        }
    }
}

// Connects the socket's signals once; the same socket object is opened again for every reconnect.
RealtimeClient::RealtimeClient(std::shared_ptr<ClientCore> core, QObject* parent)
    : QObject(parent), m_core(std::move(core)), m_socket(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this)) {
    connect(m_socket, &QWebSocket::connected, this, &RealtimeClient::handleConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &RealtimeClient::handleDisconnected);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &RealtimeClient::handleText);
    m_heartbeatTimer.setInterval(heartbeatInterval);
    connect(&m_heartbeatTimer, &QTimer::timeout, this, &RealtimeClient::heartbeat);
    m_reconnectTimer.setSingleShot(true);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &RealtimeClient::openSocket);
}

RealtimeClient::~RealtimeClient() {
    m_closing = true;
    // Comes before abort(), which would otherwise emit disconnected into handleDisconnected()
    // while this object is being destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

// The client owns the returned channel, which is deleted some time after its unsubscribe(); a
// caller that keeps it should hold a QPointer. Asking twice for one name gives two channels with
// the same topic, and both then receive its messages.
RealtimeChannel* RealtimeClient::channel(const QString& name) {
    auto* channel = new RealtimeChannel(this, QStringLiteral("realtime:") + name);
    m_channels.append(channel);
    return channel;
}

void RealtimeClient::removeChannel(RealtimeChannel* channel) {
    m_channels.removeAll(QPointer<RealtimeChannel>(channel));
    if (channel) {
        channel->m_wanted = false;
        // Deferred, as the call may come from within the channel's own code.
        channel->deleteLater();
    }
    // Drops entries whose channel was deleted elsewhere, which would otherwise keep the list from
    // ever being empty and the socket open.
    m_channels.removeAll(QPointer<RealtimeChannel>());
    if (m_channels.isEmpty() && isConnected()) {
        // Tells handleDisconnected() that this closing is intended and needs no reconnect.
        m_closing = true;
        m_socket->close();
    }
}

bool RealtimeClient::isConnected() const {
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void RealtimeClient::setAuth(const QString& accessToken) {
    if (!isConnected() || accessToken.isEmpty()) {
        return;
    }
    Json payload = Json::object();
    payload["access_token"] = accessToken.toStdString();
    // Channels that have not joined are skipped: they fetch the current token when they join.
    for (const auto& channel : std::as_const(m_channels)) {
        if (channel && channel->m_joined) {
            send(channel->m_topic, QStringLiteral("access_token"), payload, nextRef(), channel->m_joinRef);
        }
    }
}

// Leaves m_closing as it is, so a drop made this way is followed by a reconnect while a channel is
// still wanted.
void RealtimeClient::abortConnection() {
    m_socket->abort();
}

// One counter serves all channels and heartbeats, so no two messages of this client share a ref.
QString RealtimeClient::nextRef() {
    return QString::number(++m_ref);
}

void RealtimeClient::ensureConnected() {
    if (isConnected() || m_connecting) {
        return;
    }
    openSocket();
}

void RealtimeClient::openSocket() {
    // Both ensureConnected() and the reconnect timer lead here, so the second to arrive must not
    // open the socket again.
    if (isConnected() || m_socket->state() == QAbstractSocket::ConnectingState) {
        return;
    }
    // Undoes the mark left by an earlier intended close, or a later loss of this connection would
    // not be retried.
    m_closing = false;
    m_connecting = true;
    QUrl url = m_core->endpoint(QStringLiteral("/realtime/v1/websocket"));
    url.setScheme(url.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    QUrlQuery query;
    // addQueryItem() expects text that is already encoded; a "+" in the key, for example, would
    // otherwise be sent as it stands.
    query.addQueryItem(QStringLiteral("apikey"), QString::fromLatin1(QUrl::toPercentEncoding(m_core->anonKey())));
    query.addQueryItem(QStringLiteral("vsn"), QStringLiteral("1.0.0"));
    url.setQuery(query);
    m_socket->open(url);
}

void RealtimeClient::send(const QString& topic, const QString& event, const Json& payload, const QString& ref, const QString& joinRef) {
    Json message{{"topic", topic.toStdString()}, {"event", event.toStdString()}, {"payload", payload}, {"ref", ref.toStdString()}};
    if (!joinRef.isEmpty()) {
        message["join_ref"] = joinRef.toStdString();
    }
    m_socket->sendTextMessage(json::dump(message));
}

QCoro::Task<void> RealtimeClient::sendJoin(QPointer<RealtimeChannel> channel) {
    // Getting the token may suspend, and by then the client or the channel may be gone; both are
    // checked again before use.
    QPointer<RealtimeClient> self(this);
    QString token;
    try {
        token = co_await m_core->bearerToken();
    } catch (const std::exception& error) {
        // A failed token fetch does not stop the join, which then goes out without an access
        // token.
        qCInfo(lcRealtime) << "Joining without a fresh token:" << error.what();
    }
    // `self` must be tested first, as isConnected() reads a member of this object.
    if (!self || !channel || !channel->m_wanted || !isConnected()) {
        co_return;
    }
    // Set before sending, so that handleMessage() can recognise the reply.
    channel->m_joinRef = nextRef();
    channel->m_joinTimer.start(joinLimit);
    // bearerToken() gives the anon key when nobody is signed in. That key is already in the
    // socket's address, so it is not repeated as an access token.
    send(channel->m_topic, QStringLiteral("phx_join"), channel->joinPayload(token == m_core->anonKey() ? QString() : token),
         channel->m_joinRef, channel->m_joinRef);
}

void RealtimeClient::handleConnected() {
    m_connecting = false;
    m_reconnectAttempts = 0;
    // A heartbeat left from the previous connection would make the first tick think this one dead
    // and abort it.
    m_pendingHeartbeat.clear();
    m_heartbeatTimer.start();
    emit connectedChanged(true);
    for (const auto& channel : std::as_const(m_channels)) {
        if (channel && channel->m_wanted) {
            channel->sendJoin();
        }
    }
}

void RealtimeClient::handleDisconnected() {
    m_connecting = false;
    m_heartbeatTimer.stop();
    for (const auto& channel : std::as_const(m_channels)) {
        if (channel) {
            // Done for every channel before the signal below, so its listeners find none still
            // marked as joined.
            channel->connectionLost();
        }
    }
    emit connectedChanged(false);
    const bool wanted = std::any_of(m_channels.begin(), m_channels.end(), [](const auto& channel) { return channel && channel->m_wanted; });
    if (!m_closing && wanted) {
        // The counter returns to zero only on a successful connection, so failures in a row wait
        // 500, 1000, 2000 ms and so on.
        m_reconnectTimer.start(reconnectDelay(m_reconnectAttempts++));
    }
}

void RealtimeClient::heartbeat() {
    if (!m_pendingHeartbeat.isEmpty()) {
        // The last heartbeat went unanswered: the connection is dead even if the socket says not.
        qCInfo(lcRealtime) << "Heartbeat unanswered; reconnecting";
        m_pendingHeartbeat.clear();
        // The abort leads to handleDisconnected(), which plans the reconnect.
        m_socket->abort();
        return;
    }
    m_pendingHeartbeat = nextRef();
    send(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), Json::object(), m_pendingHeartbeat);
}

void RealtimeClient::handleText(const QString& message) {
    const Json parsed = json::tryParse(message.toUtf8());
    if (!parsed.is_object()) {
        return;
    }
    const QString topic = text(parsed, "topic");
    const QString event = text(parsed, "event");
    const QString ref = text(parsed, "ref");
    const Json& payload = json::member(parsed, "payload");
    // Heartbeats are sent on this topic, so their replies end here and never reach a channel.
    if (topic == QLatin1String("phoenix")) {
        if (ref == m_pendingHeartbeat) {
            m_pendingHeartbeat.clear();
        }
        return;
    }
    // A copy, as listeners may add or remove channels during the loop; a channel deleted meanwhile
    // shows up as a null pointer and is skipped.
    const auto channels = m_channels;
    for (const auto& channel : channels) {
        if (channel && channel->m_topic == topic) {
            channel->handleMessage(event, payload, ref);
        }
    }
}

} // namespace corvane::backend
