#include "realtime_hub.h"

#include "realtime_schema.h"

#include "jwt.h"
#include "pg.h"
#include "request_json.h"
#include "route_module.h"
#include "service_context.h"
#include "service_transaction.h"

#include <QDateTime>
#include <QDebug>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSocketNotifier>
#include <QUrlQuery>
#include <QWebSocket>

#include <libpq-fe.h>

namespace corvane::backend::realtime {
namespace {

constexpr qint64 kLargestFrame = 1024 * 1024;
const QString kSocketPath = QStringLiteral("/realtime/v1/websocket");

QString valueText(const Json& value) {
    if (value.is_null()) {
        return QStringLiteral("null");
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return QString::fromStdString(value.dump());
}

int compareValues(const QString& a, const QString& b) {
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber) {
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a, b);
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

QString refText(const Json& ref) {
    return ref.is_null() ? QString() : valueText(ref);
}

} // namespace

bool ChangeFilter::matches(const Json& record) const {
    if (!record.is_object() || !record.contains(column.toStdString())) {
        return false;
    }
    const QString actual = valueText(record[column.toStdString()]);
    if (op == QLatin1String("in")) {
        return values.contains(actual);
    }
    const int order = compareValues(actual, values.value(0));
    if (op == QLatin1String("eq")) return actual == values.value(0);
    if (op == QLatin1String("neq")) return actual != values.value(0);
    if (op == QLatin1String("lt")) return order < 0;
    if (op == QLatin1String("lte")) return order <= 0;
    if (op == QLatin1String("gt")) return order > 0;
    if (op == QLatin1String("gte")) return order >= 0;
    return false;
}

std::optional<ChangeFilter> ChangeFilter::parse(const QString& text) {
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const qsizetype dot = text.indexOf(QLatin1Char('.'), equals + 1);
    if (equals <= 0 || dot < 0) {
        return std::nullopt;
    }
    ChangeFilter filter;
    filter.column = text.left(equals).trimmed();
    filter.op = text.mid(equals + 1, dot - equals - 1);
    const QString value = text.mid(dot + 1);
    static const QStringList kOps = {QStringLiteral("eq"), QStringLiteral("neq"), QStringLiteral("lt"),
                                     QStringLiteral("lte"), QStringLiteral("gt"), QStringLiteral("gte"),
                                     QStringLiteral("in")};
    if (filter.column.isEmpty() || !kOps.contains(filter.op)) {
        return std::nullopt;
    }
    if (filter.op == QLatin1String("in")) {
        if (!value.startsWith(QLatin1Char('(')) || !value.endsWith(QLatin1Char(')'))) {
            return std::nullopt;
        }
        for (const QString& item : value.mid(1, value.size() - 2).split(QLatin1Char(','))) {
            QString trimmed = item.trimmed();
            if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"'))) {
                trimmed = trimmed.mid(1, trimmed.size() - 2);
            }
            filter.values << trimmed;
        }
    } else {
        filter.values << value;
    }
    return filter;
}

RealtimeHub::RealtimeHub(ServiceContext& context, QHttpServer& server) : QObject(&server), m_context(context) {
    connect(&server, &QAbstractHttpServer::newWebSocketConnection, this, [this, &server] {
        while (server.hasPendingWebSocketConnections()) {
            std::unique_ptr<QWebSocket> socket = server.nextPendingWebSocketConnection();
            QWebSocket* raw = socket.release();
            raw->setParent(this);
            raw->setMaxAllowedIncomingMessageSize(kLargestFrame);
            raw->setMaxAllowedIncomingFrameSize(kLargestFrame);
            const QUrl url = raw->requestUrl();
            const QByteArray key = QUrlQuery(url).queryItemValue(QStringLiteral("apikey"), QUrl::FullyDecoded).toUtf8();
            const bool knownKey = constantTimeEquals(key, m_context.config().anonKey)
                || constantTimeEquals(key, m_context.config().serviceKey);
            if (url.path() != kSocketPath || !knownKey) {
                raw->close(QWebSocketProtocol::CloseCodePolicyViolated,
                           knownKey ? QStringLiteral("Not found") : QStringLiteral("Invalid API key"));
                raw->deleteLater();
                continue;
            }
            Client client;
            client.socket = raw;
            m_clients.insert(raw, client);
            connect(raw, &QWebSocket::textMessageReceived, this, [this, raw](const QString& text) { onMessage(raw, text); });
            connect(raw, &QWebSocket::binaryMessageReceived, this, [raw](const QByteArray&) {
                raw->close(QWebSocketProtocol::CloseCodeDatatypeNotSupported, QStringLiteral("Text frames only"));
            });
            connect(raw, &QWebSocket::disconnected, this, [this, raw] {
                m_clients.remove(raw);
                raw->deleteLater();
            });
        }
    });
    try {
        startListening();
    } catch (const PgError& error) {
        qCritical().noquote() << "realtime: cannot listen for changes:" << error.message();
    }
}

RealtimeHub::~RealtimeHub() = default;

void RealtimeHub::startListening() {
    inServiceTransaction(m_context.database(), [](PgConnection& db) {
        db.execScript(kRealtimeSchemaSql);
        db.exec("SELECT corvane_internal.realtime_sync_triggers()");
    });
    m_listener = m_context.openConnection();
    m_checker = m_context.openConnection();
    m_listener->exec("LISTEN corvane_realtime");
    m_queuedBeforeStart = m_listener->exec("SELECT coalesce(max(id), 0) FROM corvane_internal.realtime_changes").value(0, 0).toLongLong();
    m_notifier = new QSocketNotifier(PQsocket(m_listener->handle()), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RealtimeHub::onNotification);
}

void RealtimeHub::onNotification() {
    PGconn* connection = m_listener->handle();
    if (!PQconsumeInput(connection)) {
        qWarning().noquote() << "realtime: lost the change listener:" << PQerrorMessage(connection);
        m_notifier->setEnabled(false);
        return;
    }
    bool notified = false;
    while (PGnotify* notification = PQnotifies(connection)) {
        notified = true;
        PQfreemem(notification);
    }
    if (!notified) {
        return;
    }
    // Deliver every queued change now visible and take exactly those off the queue. Ids come from
    // a sequence at insert time, so a transaction can commit after one with a higher id; reading
    // from the highest id seen would skip it for good. Its own notification reads it later.
    try {
        const PgResult changes = m_listener->exec(
            "SELECT id, schema_name, table_name, kind, coalesce(record::text, 'null'), coalesce(old_record::text, 'null'),"
            " to_char(committed_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')"
            " FROM corvane_internal.realtime_changes WHERE id > $1 ORDER BY id",
            {QByteArray::number(m_queuedBeforeStart)});
        QByteArrayList delivered;
        for (int row = 0; row < changes.rows(); ++row) {
            deliver(changes.value(row, 0).toLongLong(), changes.text(row, 1), changes.text(row, 2), changes.text(row, 3),
                    json::tryParse(changes.value(row, 4)), json::tryParse(changes.value(row, 5)), changes.text(row, 6));
            delivered << changes.value(row, 0);
        }
        if (!delivered.isEmpty()) {
            m_listener->exec("DELETE FROM corvane_internal.realtime_changes WHERE id = ANY($1::bigint[])",
                             {"{" + delivered.join(',') + "}"});
        }
    } catch (const PgError& error) {
        qWarning().noquote() << "realtime: reading changes failed:" << error.message();
    }
}

std::optional<Json> RealtimeHub::verifiedClaims(const QString& token, QString* reason) const {
    try {
        Json claims = m_context.verifyToken(token.toUtf8());
        const QString role = json::textOr(json::member(claims, "role"), QStringLiteral("anon"));
        if (role != QLatin1String("anon") && role != QLatin1String("authenticated") && role != QLatin1String("service_role")) {
            *reason = QStringLiteral("Invalid role in token");
            return std::nullopt;
        }
        if (m_context.sessionEnded(claims)) {
            *reason = QStringLiteral("Session has ended");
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

void RealtimeHub::send(Client& client, const QString& topic, const QString& event, const Json& payload, const Json& ref,
                       const Json& joinRef) {
    if (!client.socket) {
        return;
    }
    Json frame;
    if (client.arrayFrames) {
        frame = Json::array({joinRef, ref, topic.toStdString(), event.toStdString(), payload});
    } else {
        frame = Json{{"topic", topic.toStdString()}, {"event", event.toStdString()}, {"payload", payload}, {"ref", ref}};
        if (!joinRef.is_null()) {
            frame["join_ref"] = joinRef;
        }
    }
    client.socket->sendTextMessage(json::dump(frame));
}

void RealtimeHub::reply(Client& client, const Frame& frame, const QString& status, const Json& response) {
    send(client, frame.topic, QStringLiteral("phx_reply"), Json{{"status", status.toStdString()}, {"response", response}},
         frame.ref, frame.joinRef);
}

void RealtimeHub::onMessage(QWebSocket* socket, const QString& text) {
    auto found = m_clients.find(socket);
    if (found == m_clients.end()) {
        return;
    }
    Client& client = *found;
    // A frame too deep or holding a NUL is malformed like any other.
    const Json parsed = parseRequestJson(text.toUtf8()).value.value_or(Json(Json::value_t::discarded));
    Frame frame;
    bool wellFormed = false;
    if (parsed.is_array() && parsed.size() == 5 && parsed[2].is_string() && parsed[3].is_string()) {
        client.arrayFrames = true;
        frame = Frame{parsed[0], parsed[1], QString::fromStdString(parsed[2].get<std::string>()),
                      QString::fromStdString(parsed[3].get<std::string>()), parsed[4]};
        wellFormed = true;
    } else if (parsed.is_object() && json::member(parsed, "topic").is_string() && json::member(parsed, "event").is_string()) {
        frame = Frame{json::member(parsed, "join_ref"), json::member(parsed, "ref"),
                      QString::fromStdString(parsed["topic"].get<std::string>()),
                      QString::fromStdString(parsed["event"].get<std::string>()), json::member(parsed, "payload")};
        wellFormed = true;
    }
    if (!wellFormed || !(frame.payload.is_object() || frame.payload.is_null())) {
        socket->close(QWebSocketProtocol::CloseCodeProtocolError, QStringLiteral("Malformed message"));
        return;
    }

    if (frame.topic == QLatin1String("phoenix") && frame.event == QLatin1String("heartbeat")) {
        reply(client, frame, QStringLiteral("ok"), Json::object());
        return;
    }
    if (frame.event == QLatin1String("phx_join")) {
        join(client, frame);
        return;
    }
    const auto channel = client.channels.find(frame.topic);
    if (frame.event == QLatin1String("phx_leave")) {
        client.channels.remove(frame.topic);
        reply(client, frame, QStringLiteral("ok"), Json::object());
        send(client, frame.topic, QStringLiteral("phx_close"), Json::object(), frame.ref, frame.joinRef);
        return;
    }
    if (channel == client.channels.end()) {
        reply(client, frame, QStringLiteral("error"), Json{{"reason", "unmatched topic"}});
        return;
    }
    if (frame.event == QLatin1String("access_token")) {
        QString reason;
        const auto claims = verifiedClaims(json::textOr(json::member(frame.payload, "access_token")), &reason);
        if (!claims) {
            send(client, frame.topic, QStringLiteral("system"),
                 Json{{"channel", frame.topic.mid(9).toStdString()}, {"extension", "system"},
                      {"message", reason.toStdString()}, {"status", "error"}},
                 nullptr);
            client.channels.erase(channel);
            return;
        }
        channel->claims = *claims;
        channel->role = json::textOr(json::member(*claims, "role"), QStringLiteral("anon"));
        return;
    }
    // Broadcast and presence are not served here; say so rather than pretend.
    reply(client, frame, QStringLiteral("error"), Json{{"reason", "unsupported event"}});
}

void RealtimeHub::join(Client& client, const Frame& frame) {
    if (!frame.topic.startsWith(QLatin1String("realtime:"))) {
        reply(client, frame, QStringLiteral("error"), Json{{"reason", "unmatched topic"}});
        return;
    }
    QString token = json::textOr(json::member(frame.payload, "access_token"));
    if (token.isEmpty() && client.socket) {
        token = QUrlQuery(client.socket->requestUrl()).queryItemValue(QStringLiteral("apikey"), QUrl::FullyDecoded);
    }
    QString reason;
    const auto claims = verifiedClaims(token, &reason);
    if (!claims) {
        reply(client, frame, QStringLiteral("error"), Json{{"reason", reason.toStdString()}});
        return;
    }
    Channel channel;
    channel.topic = frame.topic;
    channel.joinRef = refText(frame.joinRef.is_null() ? frame.ref : frame.joinRef);
    channel.claims = *claims;
    channel.role = json::textOr(json::member(*claims, "role"), QStringLiteral("anon"));

    try {
        m_context.database().exec("SELECT corvane_internal.realtime_sync_triggers()");
    } catch (const PgError& error) {
        qWarning().noquote() << "realtime: cannot prepare change capture:" << error.message();
    }
    Json accepted = Json::array();
    const Json config = json::object(json::member(frame.payload, "config"));
    for (const Json& wanted : json::array(json::member(config, "postgres_changes"))) {
        Binding binding;
        binding.event = json::textOr(json::member(wanted, "event"), QStringLiteral("*")).toUpper();
        binding.schema = json::textOr(json::member(wanted, "schema"), QStringLiteral("public"));
        binding.table = json::textOr(json::member(wanted, "table"));
        binding.filterText = json::textOr(json::member(wanted, "filter"));
        static const QStringList kEvents = {QStringLiteral("*"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                            QStringLiteral("DELETE")};
        QString problem;
        if (!kEvents.contains(binding.event)) {
            problem = QStringLiteral("unknown event %1").arg(binding.event);
        } else if (binding.table.isEmpty() || !isPublished(binding.schema, binding.table)) {
            problem = QStringLiteral("table %1.%2 does not stream changes").arg(binding.schema, binding.table);
        } else if (!binding.filterText.isEmpty()) {
            binding.filter = ChangeFilter::parse(binding.filterText);
            if (!binding.filter || !hasColumn(binding.schema, binding.table, binding.filter->column)) {
                problem = QStringLiteral("invalid filter %1").arg(binding.filterText);
            }
        }
        if (!problem.isEmpty()) {
            reply(client, frame, QStringLiteral("error"),
                  Json{{"reason", ("Unable to subscribe to changes with given parameters: " + problem).toStdString()}});
            return;
        }
        binding.id = m_nextBindingId++;
        Json echo = {{"id", binding.id}, {"event", binding.event.toStdString()}, {"schema", binding.schema.toStdString()},
                     {"table", binding.table.toStdString()}};
        if (!binding.filterText.isEmpty()) {
            echo["filter"] = binding.filterText.toStdString();
        }
        accepted.push_back(echo);
        channel.bindings.push_back(binding);
    }
    client.channels.insert(frame.topic, channel);
    reply(client, frame, QStringLiteral("ok"), Json{{"postgres_changes", accepted}});
    if (!channel.bindings.empty()) {
        send(client, frame.topic, QStringLiteral("system"),
             Json{{"channel", frame.topic.mid(9).toStdString()}, {"extension", "postgres_changes"},
                  {"message", "Subscribed to PostgreSQL"}, {"status", "ok"}},
             nullptr, frame.joinRef);
    }
}

bool RealtimeHub::isPublished(const QString& schema, const QString& table) {
    return m_context.database()
               .exec("SELECT 1 FROM pg_publication_tables WHERE pubname = 'supabase_realtime' AND schemaname = $1 AND tablename = $2",
                     {schema.toUtf8(), table.toUtf8()})
               .rows() > 0;
}

bool RealtimeHub::hasColumn(const QString& schema, const QString& table, const QString& column) {
    const Json columns = columnsOf(schema, table);
    for (const Json& entry : columns) {
        if (json::textOr(json::member(entry, "name")) == column) {
            return true;
        }
    }
    return false;
}

Json RealtimeHub::columnsOf(const QString& schema, const QString& table) {
    const QString key = schema + QLatin1Char('.') + table;
    const auto cached = m_columns.constFind(key);
    if (cached != m_columns.constEnd()) {
        return *cached;
    }
    const PgResult rows = m_context.database().exec(
        "SELECT a.attname, t.typname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid"
        " JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_type t ON t.oid = a.atttypid"
        " WHERE n.nspname = $1 AND c.relname = $2 AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
        {schema.toUtf8(), table.toUtf8()});
    Json columns = Json::array();
    for (int row = 0; row < rows.rows(); ++row) {
        columns.push_back(Json{{"name", rows.text(row, 0).toStdString()}, {"type", rows.text(row, 1).toStdString()}});
    }
    m_columns.insert(key, columns);
    return columns;
}

QStringList RealtimeHub::primaryKey(const QString& schema, const QString& table) {
    const QString key = schema + QLatin1Char('.') + table;
    const auto cached = m_primaryKeys.constFind(key);
    if (cached != m_primaryKeys.constEnd()) {
        return *cached;
    }
    const PgResult rows = m_context.database().exec(
        "SELECT a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid JOIN pg_namespace n ON n.oid = c.relnamespace"
        " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = ANY (i.indkey)"
        " WHERE n.nspname = $1 AND c.relname = $2 AND i.indisprimary ORDER BY a.attnum",
        {schema.toUtf8(), table.toUtf8()});
    QStringList columns;
    for (int row = 0; row < rows.rows(); ++row) {
        columns << rows.text(row, 0);
    }
    m_primaryKeys.insert(key, columns);
    return columns;
}

// The subscriber sees the row only when its own query would: the row is looked up by its key in a
// transaction run as the subscriber's role with its claims, so row-level security decides.
bool RealtimeHub::mayRead(const Channel& channel, const QString& schema, const QString& table, const Json& record) {
    if (channel.role == QLatin1String("service_role")) {
        return true;
    }
    const QStringList key = primaryKey(schema, table);
    if (key.isEmpty()) {
        return false;
    }
    const qint64 exp = json::wholeNumber(json::member(channel.claims, "exp")).value_or(0);
    if (exp != 0 && exp <= QDateTime::currentSecsSinceEpoch()) {
        return false;
    }
    QByteArray sql = "SELECT 1 FROM " + quoteIdentifier(schema) + '.' + quoteIdentifier(table) + " WHERE ";
    PgParams params;
    for (int i = 0; i < key.size(); ++i) {
        if (i > 0) sql += " AND ";
        params.push_back(valueText(json::member(record, key.at(i).toStdString())).toUtf8());
        sql += quoteIdentifier(key.at(i)) + "::text = $" + QByteArray::number(i + 1);
    }
    return runCheck(channel, sql, params);
}

bool RealtimeHub::runCheck(const Channel& channel, const QByteArray& sql, const PgParams& params) {
    try {
        if (!m_checker || !m_checker->isOpen()) {
            m_checker = m_context.openConnection();
        }
    } catch (const PgError& error) {
        qWarning().noquote() << "realtime: cannot reach the database for an access check:" << error.message();
        return false;
    }
    PgConnection& db = *m_checker;
    try {
        db.exec("BEGIN");
        db.exec("SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true),"
                " set_config('request.jwt.claim.sub', $3, true), set_config('request.jwt.claim.role', $1, true)",
                {channel.role.toUtf8(), json::dumpBytes(channel.claims),
                 json::textOr(json::member(channel.claims, "sub")).toUtf8()});
        const bool visible = db.exec(sql, params).rows() > 0;
        db.exec("ROLLBACK");
        return visible;
    } catch (const PgError& error) {
        if (db.isOpen() && db.inTransaction()) {
            db.exec("ROLLBACK");
        }
        qWarning().noquote() << "realtime: access check failed:" << error.message();
        return false;
    }
}

// A deleted row (or a row's values before an update) can no longer be looked up, so the table's
// own read rules are applied to the row as it was: its permissive SELECT policies for the subscriber's role OR'ed, restrictive ones
// AND'ed, evaluated as the subscriber over the old values. The rules' text comes from the
// catalogue, never from a client.
bool RealtimeHub::mayReadOldValues(const Channel& channel, const QString& schema, const QString& table, const Json& oldRecord) {
    if (channel.role == QLatin1String("service_role")) {
        return true;
    }
    const qint64 exp = json::wholeNumber(json::member(channel.claims, "exp")).value_or(0);
    if (exp != 0 && exp <= QDateTime::currentSecsSinceEpoch()) {
        return false;
    }
    PgResult rules = m_context.database().exec(
        "SELECT c.relrowsecurity,"
        " (SELECT string_agg('(' || p.qual || ')', ' OR ') FROM pg_policies p WHERE p.schemaname = $1 AND p.tablename = $2"
        "   AND p.cmd IN ('SELECT', 'ALL') AND p.permissive = 'PERMISSIVE' AND p.qual IS NOT NULL"
        "   AND (p.roles @> ARRAY[$3]::name[] OR p.roles @> ARRAY['public']::name[])),"
        " (SELECT string_agg('(' || p.qual || ')', ' AND ') FROM pg_policies p WHERE p.schemaname = $1 AND p.tablename = $2"
        "   AND p.cmd IN ('SELECT', 'ALL') AND p.permissive = 'RESTRICTIVE' AND p.qual IS NOT NULL"
        "   AND (p.roles @> ARRAY[$3]::name[] OR p.roles @> ARRAY['public']::name[]))"
        " FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = $1 AND c.relname = $2",
        {schema.toUtf8(), table.toUtf8(), channel.role.toUtf8()});
    if (rules.rows() == 0) {
        return false;
    }
    const QByteArray relation = quoteIdentifier(schema) + '.' + quoteIdentifier(table);
    QByteArray condition = "has_table_privilege(current_user, $2::regclass, 'SELECT')";
    if (rules.value(0, 0) == "t") {
        if (rules.isNull(0, 1)) {
            return false;
        }
        condition += " AND (" + rules.value(0, 1) + ")";
        if (!rules.isNull(0, 2)) {
            condition += " AND (" + rules.value(0, 2) + ")";
        }
    }
    const QByteArray sql = "SELECT 1 FROM jsonb_populate_record(NULL::" + quoteIdentifier(schema) + '.' + quoteIdentifier(table)
        + ", $1::jsonb) AS " + quoteIdentifier(table) + " WHERE " + condition;
    return runCheck(channel, sql, {json::dumpBytes(oldRecord), relation});
}

void RealtimeHub::deliver(qint64, const QString& schema, const QString& table, const QString& kind, const Json& record,
                          const Json& oldRecord, const QString& committedAt) {
    const QStringList key = primaryKey(schema, table);
    Json keyOnly = Json::object();
    for (const QString& column : key) {
        keyOnly[column.toStdString()] = json::member(oldRecord, column.toStdString());
    }
    const Json& filtered = kind == QLatin1String("DELETE") ? oldRecord : record;
    for (Client& client : m_clients) {
        for (Channel& channel : client.channels) {
            Json ids = Json::array();
            for (const Binding& binding : channel.bindings) {
                if (binding.schema == schema && binding.table == table
                    && (binding.event == QLatin1String("*") || binding.event == kind)
                    && (!binding.filter || binding.filter->matches(filtered))) {
                    ids.push_back(binding.id);
                }
            }
            if (ids.empty()) {
                continue;
            }
            const bool visible = kind == QLatin1String("DELETE") ? mayReadOldValues(channel, schema, table, oldRecord)
                                                                 : mayRead(channel, schema, table, record);
            if (!visible) {
                continue;
            }
            Json data = {{"schema", schema.toStdString()},
                         {"table", table.toStdString()},
                         {"commit_timestamp", committedAt.toStdString()},
                         {"type", kind.toStdString()},
                         {"columns", columnsOf(schema, table)},
                         {"errors", nullptr}};
            if (kind != QLatin1String("DELETE")) {
                data["record"] = record;
            }
            // The values before the change go out whole only when the read rules admit them too
            // (a row can move out of what a subscriber may see); otherwise just the key.
            if (kind == QLatin1String("DELETE")) {
                data["old_record"] = oldRecord;
            } else if (kind == QLatin1String("UPDATE")) {
                data["old_record"] = mayReadOldValues(channel, schema, table, oldRecord) ? oldRecord : keyOnly;
            }
            send(client, channel.topic, QStringLiteral("postgres_changes"), Json{{"data", data}, {"ids", ids}}, nullptr,
                 channel.joinRef.isEmpty() ? Json(nullptr) : Json(channel.joinRef.toStdString()));
        }
    }
}

namespace {

void registerRealtimeRoutes(QHttpServer& server, ServiceContext& context) {
    // The server hands an upgrade request to the socket side only when a route claims its path;
    // the claim writes nothing, so the handshake answers instead.
    server.route(kSocketPath, [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) != 0) {
            responder.write(QByteArrayLiteral("{\"message\":\"Upgrade to a WebSocket\"}"), "application/json",
                            QHttpServerResponder::StatusCode::UpgradeRequired);
        }
    });
    new RealtimeHub(context, server);
}

} // namespace

CORVANE_BACKEND_ROUTE_MODULE(realtime, registerRealtimeRoutes);

} // namespace corvane::backend::realtime
