/*
 * Speaks the Phoenix channel protocol with websocket clients and streams committed table changes
 * to the channels that subscribed to them. On the client side received parses a frame and joins,
 * leaves or re-authenticates a channel; on the database side a notification runs through
 * onNotification and deliverNotified to deliver, which matches bindings, checks access and writes
 * the messages. Both sides share m_clients and the channel counts per account, which counted has
 * to adjust whenever a channel is added, removed or given another subscriber. Outgoing frames
 * collect in m_outgoing until flush posts them, so a path that queues frames must end in a flush.
 */
#include "realtime_engine.h"

#include "jwt.h"
#include "request_json.h"
#include "service_context.h"

#include <QDebug>
#include <QSocketNotifier>
#include <QTimer>
#include <QWebSocketProtocol>

#include <libpq-fe.h>

namespace corvane::backend::realtime {
namespace {

// References are kept as text, so a join_ref sent as the number 3 comes back as "3" in pushed
// messages. An absent one becomes an empty string, which joinRefJson turns back into null.
QString refText(const Json& ref) {
    return ref.is_null() ? QString() : changeValueText(ref);
}

Json joinRefJson(const QString& joinRef) {
    return joinRef.isEmpty() ? Json(nullptr) : Json(joinRef.toStdString());
}

// The account a channel counts against: the token's user, none for the project keys.
QString accountOf(const Subscriber& subscriber) {
    // An empty result keeps the channel out of the per-account limit: counted ignores it and join
    // skips the account test.
    return subscriber.role == QLatin1String("authenticated") ? json::textOr(json::member(subscriber.claims, "sub")) : QString();
}

Subscriber subscriberOf(const Json& claims) {
    // A token without a role claim is taken as anon, the same default verifiedClaims uses when it
    // checks the role.
    return Subscriber{json::textOr(json::member(claims, "role"), QStringLiteral("anon")), claims};
}

const QString kTooManyChannels = QStringLiteral("Too many channels");
const QString kSessionEnded = QStringLiteral("Session has ended");

} // namespace

RealtimeEngine::RealtimeEngine(ServiceContext& context, std::unique_ptr<PgConnection> listener, Post post)
    : m_context(context), m_listener(std::move(listener)), m_post(std::move(post)) {}

RealtimeEngine::~RealtimeEngine() = default;

void RealtimeEngine::start() {
    m_access = std::make_unique<ChannelAccess>(m_context);
    // Without a listener the engine still answers its sockets, but no change is ever read or
    // delivered.
    if (m_listener) {
        m_notifier = new QSocketNotifier(PQsocket(m_listener->handle()), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &RealtimeEngine::onNotification);
        // A notification may have come in before the notifier watched the connection.
        onNotification();
    }
    // Both timers and the notifier have the engine as parent and are destroyed with it.
    m_sessionTimer = new QTimer(this);
    m_sessionTimer->setInterval(kSessionCheckMs);
    connect(m_sessionTimer, &QTimer::timeout, this, &RealtimeEngine::endChannelsOfEndedSessions);
    m_sessionTimer->start();
    m_clearTimer = new QTimer(this);
    // The interval is a tenth of the time changes are kept, in milliseconds: keeping them for 60
    // seconds would mean a run every 6000 ms. A change can thus outlive its time by about one
    // interval.
    m_clearTimer->setInterval(kChangeKeptSeconds * 1000 / 10);
    connect(m_clearTimer, &QTimer::timeout, this, &RealtimeEngine::clearOldChanges);
    m_clearTimer->start();
}

void RealtimeEngine::opened(quint64 client, const QString& socketKey) {
    Client state;
    state.socketKey = socketKey;
    m_clients.insert(client, state);
}

// Drops a client and gives back the places its channels held in the account counts. An unknown
// client is ignored, so a close reported after closeSocket has already removed it changes nothing.
void RealtimeEngine::closed(quint64 client) {
    const auto found = m_clients.find(client);
    if (found == m_clients.end()) {
        return;
    }
    for (const Channel& channel : found->channels) {
        counted(channel, -1);
    }
    m_clients.erase(found);
}

void RealtimeEngine::flush() {
    if (!m_outgoing.empty()) {
        m_post(std::move(m_outgoing));
        // A container that was moved from has unspecified content, so it is emptied explicitly
        // before new frames are queued.
        m_outgoing.clear();
    }
}

// A nonzero code marks the order as a close with the reason as its text; ordinary frames carry
// code 0. The client's state is erased here, so a reference to it must not be used afterwards.
void RealtimeEngine::closeSocket(quint64 client, int code, const QString& reason) {
    m_outgoing.push_back(SocketOrder{client, reason, code});
    closed(client);
}

void RealtimeEngine::send(quint64 client, const Client& state, const QString& topic, const QString& event,
                          const Json& payload, const Json& ref, const Json& joinRef) {
    Json frame;
    // A client is answered in the form it writes itself: either the array [join_ref, ref, topic,
    // event, payload] or an object with named members, in which a null join_ref is left out.
    if (state.arrayFrames) {
        frame = Json::array({joinRef, ref, topic.toStdString(), event.toStdString(), payload});
    } else {
        frame = Json{{"topic", topic.toStdString()}, {"event", event.toStdString()}, {"payload", payload}, {"ref", ref}};
        if (!joinRef.is_null()) {
            frame["join_ref"] = joinRef;
        }
    }
    m_outgoing.push_back(SocketOrder{client, json::dump(frame), 0});
}

// Builds the same two frame forms as send, but splices in a payload that is already JSON text, so
// a large row is not serialised again for each channel. The payload must therefore be valid JSON.
// The ref is null because a pushed message answers no frame of the client.
void RealtimeEngine::sendWritten(quint64 client, const Client& state, const QString& topic, const QString& event,
                                 const QByteArray& payload, const Json& joinRef) {
    const QByteArray topicText = json::dumpBytes(Json(topic.toStdString()));
    const QByteArray eventText = json::dumpBytes(Json(event.toStdString()));
    QByteArray frame;
    if (state.arrayFrames) {
        frame = '[' + json::dumpBytes(joinRef) + ",null," + topicText + ',' + eventText + ',' + payload + ']';
    } else {
        frame = "{\"event\":" + eventText + (joinRef.is_null() ? QByteArray() : ",\"join_ref\":" + json::dumpBytes(joinRef))
            + ",\"payload\":" + payload + ",\"ref\":null,\"topic\":" + topicText + '}';
    }
    m_outgoing.push_back(SocketOrder{client, QString::fromUtf8(frame), 0});
}

void RealtimeEngine::reply(quint64 client, const Client& state, const Frame& frame, const QString& status,
                           const Json& response) {
    send(client, state, frame.topic, QStringLiteral("phx_reply"),
         Json{{"status", status.toStdString()}, {"response", response}}, frame.ref, frame.joinRef);
}

// The account is read from the channel's subscriber, so a channel must be counted out before its
// subscriber changes and counted in afterwards. An account whose count falls to 0 is removed,
// which keeps the map to accounts that hold channels.
void RealtimeEngine::counted(const Channel& channel, int step) {
    const QString account = accountOf(channel.subscriber);
    if (account.isEmpty()) {
        return;
    }
    int& count = m_accountChannels[account];
    count += step;
    if (count <= 0) {
        m_accountChannels.remove(account);
    }
}

void RealtimeEngine::endChannel(quint64 client, Client& state, const QString& topic, const QString& message) {
    const auto channel = state.channels.find(topic);
    if (channel == state.channels.end()) {
        return;
    }
    // Taken before the channel is erased at the end, because both messages carry it.
    const Json joinRef = joinRefJson(channel->joinRef);
    // The client first learns the reason, then that the channel is closed. mid(9) cuts off the
    // prefix "realtime:", so "realtime:room" is reported as "room".
    send(client, state, topic, QStringLiteral("system"),
         Json{{"channel", topic.mid(9).toStdString()}, {"extension", "system"}, {"message", message.toStdString()},
              {"status", "error"}},
         nullptr, joinRef);
    send(client, state, topic, QStringLiteral("phx_close"), Json::object(), nullptr, joinRef);
    counted(*channel, -1);
    state.channels.erase(channel);
}

// Returns the claims of a token that may hold a channel, or nothing with the reason set for the
// client. A failure to look up the session refuses the token as well, since it cannot be told
// whether that session still runs.
std::optional<Json> RealtimeEngine::verifiedClaims(const QString& token, QString* reason) const {
    try {
        Json claims = m_context.verifyToken(token.toUtf8());
        const QString role = json::textOr(json::member(claims, "role"), QStringLiteral("anon"));
        // The role is later set as the database role of the access checks, so a token naming a
        // role other than these three is turned away here.
        if (role != QLatin1String("anon") && role != QLatin1String("authenticated") && role != QLatin1String("service_role")) {
            *reason = QStringLiteral("Invalid role in token");
            return std::nullopt;
        }
        if (m_context.sessionEnded(claims)) {
            *reason = kSessionEnded;
            return std::nullopt;
        }
        return claims;
    } catch (const JwtError& error) {
        *reason = error.kind() == JwtError::Kind::Expired ? QStringLiteral("Token has expired") : QStringLiteral("Invalid token");
        return std::nullopt;
    } catch (const PgError&) {
        *reason = QStringLiteral("The session could not be checked");
        return std::nullopt;
    }
}

void RealtimeEngine::received(quint64 client, const QString& text) {
    auto found = m_clients.find(client);
    if (found == m_clients.end()) {
        return;
    }
    // This reference is valid only until closeSocket erases the client, which is why the malformed
    // branch returns at once.
    Client& state = *found;
    // A frame too deep or holding a NUL is malformed like any other.
    const Json parsed = parseRequestJson(text.toUtf8()).value.value_or(Json(Json::value_t::discarded));
    Frame frame;
    bool wellFormed = false;
    if (parsed.is_array() && parsed.size() == 5 && parsed[2].is_string() && parsed[3].is_string()) {
        // Remembered for the client, so that pushed changes, which answer no frame, are also
        // written in array form.
        state.arrayFrames = true;
        frame = Frame{parsed[0], parsed[1], QString::fromStdString(parsed[2].get<std::string>()),
                      QString::fromStdString(parsed[3].get<std::string>()), parsed[4]};
        wellFormed = true;
    } else if (parsed.is_object() && json::member(parsed, "topic").is_string() && json::member(parsed, "event").is_string()) {
        frame = Frame{json::member(parsed, "join_ref"), json::member(parsed, "ref"),
                      QString::fromStdString(parsed["topic"].get<std::string>()),
                      QString::fromStdString(parsed["event"].get<std::string>()), json::member(parsed, "payload")};
        wellFormed = true;
    }
    // Text that could not be parsed is neither an array nor an object and ends up here too. A null
    // payload is accepted, while a string, number or array as payload closes the socket.
    if (!wellFormed || !(frame.payload.is_object() || frame.payload.is_null())) {
        closeSocket(client, QWebSocketProtocol::CloseCodeProtocolError, QStringLiteral("Malformed message"));
        flush();
        return;
    }

    // Heartbeat, join and leave come before the channel lookup because they need no joined
    // channel; the events after them are answered with "unmatched topic" when the topic was not
    // joined.
    if (frame.topic == QLatin1String("phoenix") && frame.event == QLatin1String("heartbeat")) {
        reply(client, state, frame, QStringLiteral("ok"), Json::object());
    } else if (frame.event == QLatin1String("phx_join")) {
        join(client, state, frame);
    } else if (frame.event == QLatin1String("phx_leave")) {
        // Leaving a topic that is not joined is no error: the client gets the same ok and
        // phx_close.
        if (const auto channel = state.channels.find(frame.topic); channel != state.channels.end()) {
            counted(*channel, -1);
            state.channels.erase(channel);
        }
        reply(client, state, frame, QStringLiteral("ok"), Json::object());
        send(client, state, frame.topic, QStringLiteral("phx_close"), Json::object(), frame.ref, frame.joinRef);
    } else if (const auto channel = state.channels.find(frame.topic); channel == state.channels.end()) {
        reply(client, state, frame, QStringLiteral("error"), Json{{"reason", "unmatched topic"}});
    } else if (frame.event == QLatin1String("access_token")) {
        QString reason;
        const auto claims = verifiedClaims(json::textOr(json::member(frame.payload, "access_token")), &reason);
        // A refused token ends only this channel; the client is told the reason, and its socket
        // and other channels stay.
        if (!claims) {
            send(client, state, frame.topic, QStringLiteral("system"),
                 Json{{"channel", frame.topic.mid(9).toStdString()}, {"extension", "system"},
                      {"message", reason.toStdString()}, {"status", "error"}},
                 nullptr);
            counted(*channel, -1);
            state.channels.erase(channel);
        } else {
            // The new token may belong to another user, so the channel is counted out under the
            // old account and in under the new one. The bindings are untouched: the client need
            // not join again when it renews its token.
            counted(*channel, -1);
            channel->subscriber = subscriberOf(*claims);
            counted(*channel, 1);
        }
    } else {
        // Broadcast and presence are not served here; say so rather than pretend.
        reply(client, state, frame, QStringLiteral("error"), Json{{"reason", "unsupported event"}});
    }
    flush();
}

// Sets up a channel from a phx_join frame. Channels and counts are changed only after each
// requested binding has been accepted, so a refused join leaves an earlier channel on the same
// topic running.
void RealtimeEngine::join(quint64 client, Client& state, const Frame& frame) {
    if (!frame.topic.startsWith(QLatin1String("realtime:"))) {
        reply(client, state, frame, QStringLiteral("error"), Json{{"reason", "unmatched topic"}});
        return;
    }
    QString token = json::textOr(json::member(frame.payload, "access_token"));
    // A join without its own token falls back to the key the socket was opened with.
    if (token.isEmpty()) {
        token = state.socketKey;
    }
    QString reason;
    const auto claims = verifiedClaims(token, &reason);
    if (!claims) {
        reply(client, state, frame, QStringLiteral("error"), Json{{"reason", reason.toStdString()}});
        return;
    }
    Channel channel;
    channel.topic = frame.topic;
    // Clients that send no join_ref are given the ref of the join frame itself, so later messages
    // can still be tied to this join.
    channel.joinRef = refText(frame.joinRef.is_null() ? frame.ref : frame.joinRef);
    channel.subscriber = subscriberOf(*claims);

    // A join again on a topic replaces that channel; a new one must fit the socket's and the
    // account's share.
    const auto existing = state.channels.constFind(frame.topic);
    const QString account = accountOf(channel.subscriber);
    // Replacing a channel of the same account does not raise that account's count. An account that
    // already holds its maximum can therefore rejoin a topic it has, but is refused on a new one.
    const bool sameAccount = existing != state.channels.constEnd() && accountOf(existing->subscriber) == account;
    if ((existing == state.channels.constEnd() && state.channels.size() >= kMaxChannelsPerSocket)
        || (!account.isEmpty() && !sameAccount && m_accountChannels.value(account) >= kMaxChannelsPerAccount)) {
        reply(client, state, frame, QStringLiteral("error"), Json{{"reason", kTooManyChannels.toStdString()}});
        return;
    }

    try {
        // Done at every join so that a table published since the last one also gets its capture
        // trigger. A failure is only logged: tables that have the trigger already can still be
        // served.
        m_access->syncCapture();
    } catch (const PgError& error) {
        qWarning().noquote() << "realtime: cannot prepare change capture:" << error.message();
    }
    Json accepted = Json::array();
    const Json config = json::object(json::member(frame.payload, "config"));
    for (const Json& wanted : json::array(json::member(config, "postgres_changes"))) {
        Binding binding;
        // Event names are accepted in any case, so "insert" becomes "INSERT", the form that
        // changes carry in their kind. Without an event the binding takes all of them.
        binding.event = json::textOr(json::member(wanted, "event"), QStringLiteral("*")).toUpper();
        binding.schema = json::textOr(json::member(wanted, "schema"), QStringLiteral("public"));
        binding.table = json::textOr(json::member(wanted, "table"));
        binding.filterText = json::textOr(json::member(wanted, "filter"));
        static const QStringList kEvents = {QStringLiteral("*"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                            QStringLiteral("DELETE")};
        QString problem;
        try {
            // The checks build on each other: a filter is looked at only once its table is known
            // to stream. An unparsed filter ends the last condition before its column is read.
            if (!kEvents.contains(binding.event)) {
                problem = QStringLiteral("unknown event %1").arg(binding.event);
            } else if (binding.table.isEmpty() || !m_access->isPublished(binding.schema, binding.table)) {
                problem = QStringLiteral("table %1.%2 does not stream changes").arg(binding.schema, binding.table);
            } else if (!binding.filterText.isEmpty()) {
                binding.filter = ChangeFilter::parse(binding.filterText);
                if (!binding.filter || !m_access->hasColumn(binding.schema, binding.table, binding.filter->column)) {
                    problem = QStringLiteral("invalid filter %1").arg(binding.filterText);
                }
            }
        } catch (const PgError& error) {
            problem = QStringLiteral("the table could not be checked");
            qWarning().noquote() << "realtime: join check failed:" << error.message();
        }
        // One bad binding refuses the whole join, so a client never ends up with only part of what
        // it asked for.
        if (!problem.isEmpty()) {
            reply(client, state, frame, QStringLiteral("error"),
                  Json{{"reason", ("Unable to subscribe to changes with given parameters: " + problem).toStdString()}});
            return;
        }
        // The number comes from one counter for the whole engine and is returned in the reply.
        // Change messages name the bindings they match by these ids, which is how the client
        // assigns them to its listeners.
        binding.id = m_nextBindingId++;
        Json echo = {{"id", binding.id}, {"event", binding.event.toStdString()}, {"schema", binding.schema.toStdString()},
                     {"table", binding.table.toStdString()}};
        if (!binding.filterText.isEmpty()) {
            echo["filter"] = binding.filterText.toStdString();
        }
        accepted.push_back(echo);
        channel.bindings.push_back(binding);
    }
    // The old channel has to be counted out before the insert below overwrites it, since its
    // subscriber may belong to another account.
    if (existing != state.channels.constEnd()) {
        counted(*existing, -1);
    }
    counted(channel, 1);
    state.channels.insert(frame.topic, channel);
    // The reply with the binding ids goes out before the "Subscribed" message, so the client knows
    // its bindings by the time it is told they are active.
    reply(client, state, frame, QStringLiteral("ok"), Json{{"postgres_changes", accepted}});
    if (!channel.bindings.empty()) {
        send(client, state, frame.topic, QStringLiteral("system"),
             Json{{"channel", frame.topic.mid(9).toStdString()}, {"extension", "postgres_changes"},
                  {"message", "Subscribed to PostgreSQL"}, {"status", "ok"}},
             nullptr, frame.joinRef);
    }
}

void RealtimeEngine::onNotification() {
    PGconn* connection = m_listener->handle();
    // libpq hands out notifications only after the input waiting on the socket has been consumed.
    // When that fails the notifier is switched off, because a dead socket could stay readable and
    // call this again without end.
    if (!PQconsumeInput(connection)) {
        qWarning().noquote() << "realtime: lost the change listener:" << PQerrorMessage(connection);
        m_notifier->setEnabled(false);
        return;
    }
    // Each committed change is notified with its id, in the order of the commits.
    auto takeNotifications = [connection] {
        QByteArrayList ids;
        while (PGnotify* notification = PQnotifies(connection)) {
            // The payload is copied, as the notification is freed at the end of the round.
            const QByteArray id(notification->extra);
            bool isNumber = false;
            id.toLongLong(&isNumber);
            // Only numeric payloads pass, as the ids are joined into a bigint array: "12" is
            // taken, "abc" is dropped without failing the rest of the batch.
            if (isNumber) {
                ids << id;
            }
            PQfreemem(notification);
        }
        return ids;
    };
    // Notifications that come in while the changes are read wait inside the connection, where the
    // socket notifier no longer sees them: they are taken again until none came.
    for (QByteArrayList ids = takeNotifications(); !ids.isEmpty(); ids = takeNotifications()) {
        deliverNotified(ids);
    }
}

void RealtimeEngine::deliverNotified(const QByteArrayList& ids) {
    // Every service over this database is notified of every change and reads it for its own
    // sockets; none takes a change off the queue for the others. Old changes are cleared by age.
    try {
        // The ids travel as one array parameter, for example {4,5,6}, so a batch of changes costs
        // a single query.
        const PgResult changes = m_listener->exec(
            "SELECT id, schema_name, table_name, kind, coalesce(record::text, 'null'), coalesce(old_record::text, 'null'),"
            " to_char(committed_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')"
            " FROM corvane_internal.realtime_changes WHERE id = ANY($1::bigint[])",
            {"{" + ids.join(',') + "}"});
        // The query promises no row order, so rows are found by id and delivered in the order of
        // the notifications.
        QHash<QByteArray, int> rowOf;
        for (int row = 0; row < changes.rows(); ++row) {
            rowOf.insert(changes.value(row, 0), row);
        }
        for (const QByteArray& id : ids) {
            const auto found = rowOf.constFind(id);
            // An id without a row, such as one whose change has already been cleared by age, is
            // skipped.
            if (found == rowOf.constEnd()) {
                continue;
            }
            const int row = *found;
            // A missing record or old record was read as the text 'null' and becomes a JSON null
            // here, so both fields can be parsed the same way.
            deliver(Change{changes.text(row, 1), changes.text(row, 2), changes.text(row, 3),
                           json::tryParse(changes.value(row, 4)), json::tryParse(changes.value(row, 5)), changes.text(row, 6)});
            // Each change goes out as soon as it is checked, not after the whole batch.
            flush();
        }
    } catch (const PgError& error) {
        qWarning().noquote() << "realtime: reading changes failed:" << error.message();
    }
    flush();
}

void RealtimeEngine::clearOldChanges() {
    if (!m_listener) {
        return;
    }
    try {
        // Rows are removed by age alone, whether or not a service has read them. When this fails,
        // the next tick of the timer tries again.
        m_listener->exec("DELETE FROM corvane_internal.realtime_changes WHERE committed_at < now() - make_interval(secs => $1::int)",
                         {QByteArray::number(kChangeKeptSeconds)});
    } catch (const PgError& error) {
        qWarning().noquote() << "realtime: clearing old changes failed:" << error.message();
    }
}

// Sends one change to the channels that want it and may see it. It first groups the matching
// channels by access key, then for each group drops ended sessions, checks visibility once and
// writes the message once.
void RealtimeEngine::deliver(const Change& change) {
    const bool deletion = change.kind == QLatin1String("DELETE");
    // A deleted row exists only in its old values, so filters are tested against those. For an
    // update the new values decide, even if the old ones did not match.
    const Json& filtered = deletion ? change.oldRecord : change.record;
    // The channels this change is for, by what the read rules see of their tokens (role and
    // account): one check answers for each group, however many tokens its channels hold.
    struct Target {
        quint64 client;
        QString topic;
        Json ids;
        Subscriber subscriber;
    };
    struct Group {
        std::vector<Target> targets;
    };
    std::vector<Group> groups;
    // Holds positions in groups rather than pointers, because the vector may move its elements as
    // it grows.
    QHash<QString, std::size_t> groupOf;
    for (auto client = m_clients.cbegin(); client != m_clients.cend(); ++client) {
        for (const Channel& channel : client->channels) {
            Json ids = Json::array();
            for (const Binding& binding : channel.bindings) {
                if (binding.schema == change.schema && binding.table == change.table
                    && (binding.event == QLatin1String("*") || binding.event == change.kind)
                    && (!binding.filter || binding.filter->matches(filtered))) {
                    // A channel gets one message per change, however many of its bindings match:
                    // bindings 4 and 7 give the ids [4,7].
                    ids.push_back(binding.id);
                }
            }
            // An expired token sees nothing (as the check would answer), and costs nothing.
            if (ids.empty() || (channel.subscriber.role != QLatin1String("service_role") && channel.subscriber.expired())) {
                continue;
            }
            const QString key = channel.subscriber.accessKey();
            auto slot = groupOf.constFind(key);
            if (slot == groupOf.constEnd()) {
                slot = groupOf.insert(key, groups.size());
                groups.push_back(Group{});
            }
            // Targets hold copies of the topic and subscriber, since endChannel may erase the
            // channel before the target is used again.
            groups[*slot].targets.push_back(Target{client.key(), channel.topic, std::move(ids), channel.subscriber});
        }
    }
    // A change nobody here subscribed to ends at this point, before any query is made for it.
    if (groups.empty()) {
        return;
    }
    Json keyOnly = Json::object();
    Json columns;
    try {
        // Collects the key columns of the old row, which are all that an update reveals of it to
        // subscribers who may not see the old values.
        for (const QString& column : m_access->primaryKey(change.schema, change.table)) {
            keyOnly[column.toStdString()] = json::member(change.oldRecord, column.toStdString());
        }
        columns = m_access->columnsOf(change.schema, change.table);
    } catch (const PgError& error) {
        qWarning().noquote() << "realtime: cannot describe" << change.table << error.message();
        return;
    }
    for (Group& group : groups) {
        // Channels whose session ended are closed; the rest of the group is delivered to.
        std::vector<const Json*> claims;
        // The claims are listed in the order of the targets, because the answer comes back as
        // positions in this list.
        for (const Target& target : group.targets) {
            claims.push_back(&target.subscriber.claims);
        }
        std::vector<std::size_t> ended;
        try {
            ended = m_context.endedSessionsAmong(claims);
        } catch (const PgError&) {
            continue;   // unknown: deliver nothing rather than to a session that may be over
        }
        // Goes from the back so that erasing does not shift the positions still to come: with 1
        // and 3 ended, 3 goes first and 1 still names the right target. This relies on the
        // positions being in ascending order.
        for (auto index = ended.rbegin(); index != ended.rend(); ++index) {
            const Target& target = group.targets[*index];
            if (const auto client = m_clients.find(target.client); client != m_clients.end()) {
                endChannel(target.client, *client, target.topic, kSessionEnded);
            }
            group.targets.erase(group.targets.begin() + std::ptrdiff_t(*index));
        }
        if (group.targets.empty()) {
            continue;
        }
        // The first target stands for the group, since its members share the same access key. It
        // is chosen after the ended sessions were removed, so its own session was not among them.
        const Subscriber& subscriber = group.targets.front().subscriber;
        // A deleted row can no longer be looked up by key and is judged by its old values; for the
        // other kinds the row is queried as it stands now.
        const bool visible = deletion ? m_access->mayReadOldValues(subscriber, change.schema, change.table, change.oldRecord)
                                      : m_access->mayRead(subscriber, change.schema, change.table, change.record);
        if (!visible) {
            continue;
        }
        Json data = {{"schema", change.schema.toStdString()},
                     {"table", change.table.toStdString()},
                     {"commit_timestamp", change.committedAt.toStdString()},
                     {"type", change.kind.toStdString()},
                     {"columns", columns},
                     {"errors", nullptr}};
        if (!deletion) {
            data["record"] = change.record;
        }
        // The values before the change go out whole only when the read rules admit them too
        // (a row can move out of what a subscriber may see); otherwise just the key.
        if (deletion) {
            data["old_record"] = change.oldRecord;
        } else if (change.kind == QLatin1String("UPDATE")) {
            // When an update moves row 5 from hidden to visible for this subscriber, the record is
            // sent in full, but old_record holds just the key, such as {"id":5}.
            data["old_record"] = m_access->mayReadOldValues(subscriber, change.schema, change.table, change.oldRecord)
                ? change.oldRecord
                : keyOnly;
        }
        // Written out once for the group, not once per channel.
        const QByteArray dataText = json::dumpBytes(data);
        for (const Target& target : group.targets) {
            // Client and channel are looked up again, because targets are only copies and the
            // channel may have been ended since they were collected. This also provides the join
            // reference of the channel that is there now.
            const auto client = m_clients.constFind(target.client);
            if (client == m_clients.constEnd()) {
                continue;
            }
            const auto channel = client->channels.constFind(target.topic);
            if (channel == client->channels.constEnd()) {
                continue;
            }
            // The shared text of the change is combined with the ids of this channel, giving
            // {"data":{...},"ids":[4,7]}.
            sendWritten(target.client, *client, target.topic, QStringLiteral("postgres_changes"),
                        "{\"data\":" + dataText + ",\"ids\":" + json::dumpBytes(target.ids) + '}', joinRefJson(channel->joinRef));
        }
    }
}

// Closes the channels whose session is over, at each tick of the session timer. This reaches
// channels on quiet tables as well, which deliver would not look at until a change came in for
// them.
void RealtimeEngine::endChannelsOfEndedSessions() {
    // One question per account, whatever number of tokens and channels it holds.
    struct Held {
        quint64 client;
        QString topic;
        Json claims;
    };
    QHash<QString, std::vector<Held>> byAccount;
    for (auto client = m_clients.cbegin(); client != m_clients.cend(); ++client) {
        for (const Channel& channel : client->channels) {
            const Json& claims = channel.subscriber.claims;
            // Claims without a session_id name no session that could end, so their channels are
            // left out.
            if (json::textOr(json::member(claims, "session_id")).isEmpty()) {
                continue;
            }
            // The channels are copied out first and closed only after the scan, because endChannel
            // erases from the very maps being walked here.
            byAccount[channel.subscriber.accessKey()].push_back(Held{client.key(), channel.topic, claims});
        }
    }
    for (auto account = byAccount.cbegin(); account != byAccount.cend(); ++account) {
        std::vector<const Json*> claims;
        for (const Held& held : account.value()) {
            // These pointers lead into byAccount, which is no longer changed from here on, so they
            // stay valid for the call below.
            claims.push_back(&held.claims);
        }
        std::vector<std::size_t> ended;
        try {
            ended = m_context.endedSessionsAmong(claims);
        } catch (const PgError&) {
            continue;   // asked again at the next round
        }
        // Unlike in deliver, nothing is erased from the list the positions refer to, so they can
        // be taken in whatever order they come.
        for (const std::size_t index : ended) {
            const Held& held = account.value()[index];
            // The client is looked up anew for each entry; endChannel in turn ignores a topic the
            // client no longer holds.
            if (const auto client = m_clients.find(held.client); client != m_clients.end()) {
                endChannel(held.client, *client, held.topic, kSessionEnded);
            }
        }
    }
    flush();
}

} // namespace corvane::backend::realtime
