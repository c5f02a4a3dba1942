#pragma once

#include "core/json/json.h"
#include "pg.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace corvane::backend {
class ServiceContext;
}

namespace corvane::backend::realtime {

// Who a channel streams to: the role and the claims of the token it joined with.
struct Subscriber {
    QString role;
    Json claims;
    // The token as a whole: channels joined with the same token.
    QString identity() const;
    // What the read rules see of the token: its role and, for a user, the account (they read
    // nothing else of it). Channels with the same key see the same rows, so one check answers
    // for all of them, however many times the account signed in.
    QString accessKey() const;
    // True once the token's expiry has passed.
    bool expired() const;
};

// What the realtime engine asks the database: which tables stream, their keys and columns, and
// whether a subscriber may see a changed row. Used from the engine's thread only; it has its own
// connections, apart from those of the request workers.
class ChannelAccess {
public:
    explicit ChannelAccess(ServiceContext& context);
    ~ChannelAccess();

    bool isPublished(const QString& schema, const QString& table);
    bool hasColumn(const QString& schema, const QString& table, const QString& column);
    QStringList primaryKey(const QString& schema, const QString& table);
    // [{"name", "type"}] in column order, as change messages carry them.
    Json columnsOf(const QString& schema, const QString& table);
    // Adds the capture trigger to every published table that lacks it.
    void syncCapture();

    // The subscriber sees the row only when its own query would: the row is looked up by its key
    // in a transaction run as the subscriber's role with its claims, so row-level security
    // decides.
    bool mayRead(const Subscriber& subscriber, const QString& schema, const QString& table, const Json& record);
    // A deleted row (or a row's values before an update) can no longer be looked up, so the
    // table's own read rules are applied to the row as it was: its permissive SELECT policies for
    // the subscriber's role OR'ed, restrictive ones AND'ed, evaluated as the subscriber over the
    // old values. The rules' text comes from the catalogue, never from a client.
    bool mayReadOldValues(const Subscriber& subscriber, const QString& schema, const QString& table, const Json& oldRecord);

private:
    struct ReadRules {
        bool loaded = false;
        bool found = false;
        bool rowSecurity = false;
        std::optional<QByteArray> permissive;
        std::optional<QByteArray> restrictive;
        QElapsedTimer age;
    };
    const ReadRules& readRules(const QString& schema, const QString& table, const QString& role);
    bool runCheck(const Subscriber& subscriber, const QByteArray& sql, const PgParams& params);
    PgConnection& database();

    ServiceContext& m_context;
    std::unique_ptr<PgConnection> m_checker;
    QHash<QString, QStringList> m_primaryKeys;
    QHash<QString, Json> m_columns;
    QHash<QString, ReadRules> m_rules;
};

} // namespace corvane::backend::realtime
