#pragma once

#include "core/json/json.h"
#include "pg.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QHttpServer;
class QSocketNotifier;
class QWebSocket;

namespace corvane::backend {
class ServiceContext;
}

namespace corvane::backend::realtime {

// One row filter of a subscription: "column=op.value" with eq, neq, lt, lte, gt, gte or in.
struct ChangeFilter {
    QString column;
    QString op;
    QStringList values;
    bool matches(const Json& record) const;
    // None when the text is no filter this service understands.
    static std::optional<ChangeFilter> parse(const QString& text);
};

// Postgres changes over the Phoenix channel protocol at /realtime/v1/websocket: clients join
// channels with postgres_changes bindings (event, schema, table, filter) and receive each
// committed change of a published table whose row their token may read.
class RealtimeHub : public QObject {
    Q_OBJECT
public:
    RealtimeHub(ServiceContext& context, QHttpServer& server);
    ~RealtimeHub() override;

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
        Json claims;
        QString role;
        std::vector<Binding> bindings;
    };
    struct Client {
        QPointer<QWebSocket> socket;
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

    void acceptConnections();
    void onMessage(QWebSocket* socket, const QString& text);
    void send(Client& client, const QString& topic, const QString& event, const Json& payload, const Json& ref,
              const Json& joinRef = nullptr);
    void reply(Client& client, const Frame& frame, const QString& status, const Json& response);
    void join(Client& client, const Frame& frame);
    std::optional<Json> verifiedClaims(const QString& token, QString* reason) const;
    bool isPublished(const QString& schema, const QString& table);
    bool hasColumn(const QString& schema, const QString& table, const QString& column);

    void startListening();
    void onNotification();
    void deliver(qint64 changeId, const QString& schema, const QString& table, const QString& kind,
                 const Json& record, const Json& oldRecord, const QString& committedAt);
    bool mayRead(const Channel& channel, const QString& schema, const QString& table, const Json& record);
    bool mayReadOldValues(const Channel& channel, const QString& schema, const QString& table, const Json& oldRecord);
    bool runCheck(const Channel& channel, const QByteArray& sql, const PgParams& params);
    QStringList primaryKey(const QString& schema, const QString& table);
    Json columnsOf(const QString& schema, const QString& table);

    ServiceContext& m_context;
    std::unique_ptr<PgConnection> m_listener;
    std::unique_ptr<PgConnection> m_checker;
    QSocketNotifier* m_notifier = nullptr;
    // The highest queued change when the hub started; those before it are not delivered.
    qint64 m_queuedBeforeStart = 0;
    int m_nextBindingId = 1;
    QHash<QWebSocket*, Client> m_clients;
    QHash<QString, QStringList> m_primaryKeys;
    QHash<QString, Json> m_columns;
};

} // namespace corvane::backend::realtime
