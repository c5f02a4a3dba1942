/*
 * Answers the realtime engine's questions to the database: what a table looks like and who may see
 * a changed row. Catalogue reads go through database(), and columns, primary keys and read rules
 * are cached per table, the rules also per role and only for a short time. The two visibility
 * checks build a SELECT 1 and hand it to runCheck, which runs it on a separate connection under
 * the subscriber's role and claims. An error in runCheck is logged and counts as not visible,
 * while an error in a catalogue read is thrown to the caller.
 */
#include "channel_access.h"

#include "change_filter.h"
#include "service_context.h"

#include <QDateTime>
#include <QDebug>

namespace corvane::backend::realtime {
namespace {

// How long the read rules of a table are reused before they are read again.
constexpr qint64 kRulesMaxAgeMs = 2000;

} // namespace

QString Subscriber::identity() const {
    return role + QLatin1Char('\n') + json::dump(claims);
}

QString Subscriber::accessKey() const {
    const QString account = json::textOr(json::member(claims, "sub"));
    // Two sign-ins of the same user give one key even though their other claims differ. Tokens of
    // another role, or without a sub, are keyed by their whole claims.
    if (role == QLatin1String("authenticated") && !account.isEmpty()) {
        return role + QLatin1Char('\n') + account;
    }
    return identity();
}

bool Subscriber::expired() const {
    // An exp that yields no whole number counts as 0, meaning no expiry. Otherwise the token is
    // expired from that very second on: exp 100 is expired at time 100.
    const qint64 exp = json::wholeNumber(json::member(claims, "exp")).value_or(0);
    return exp != 0 && exp <= QDateTime::currentSecsSinceEpoch();
}

ChannelAccess::ChannelAccess(ServiceContext& context) : m_context(context) {}

ChannelAccess::~ChannelAccess() = default;

PgConnection& ChannelAccess::database() {
    return m_context.database();
}

bool ChannelAccess::isPublished(const QString& schema, const QString& table) {
    return database()
               .exec("SELECT 1 FROM pg_publication_tables WHERE pubname = 'supabase_realtime' AND schemaname = $1 AND tablename = $2",
                     {schema.toUtf8(), table.toUtf8()})
               .rows() > 0;
}

void ChannelAccess::syncCapture() {
    database().exec("SELECT corvane_internal.realtime_sync_triggers()");
}

bool ChannelAccess::hasColumn(const QString& schema, const QString& table, const QString& column) {
    for (const Json& entry : columnsOf(schema, table)) {
        if (json::textOr(json::member(entry, "name")) == column) {
            return true;
        }
    }
    return false;
}

Json ChannelAccess::columnsOf(const QString& schema, const QString& table) {
    const QString key = schema + QLatin1Char('.') + table;
    const auto cached = m_columns.constFind(key);
    if (cached != m_columns.constEnd()) {
        return *cached;
    }
    // attnum > 0 leaves out PostgreSQL's system columns, and attisdropped the entries it keeps for
    // columns that were dropped.
    const PgResult rows = database().exec(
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

QStringList ChannelAccess::primaryKey(const QString& schema, const QString& table) {
    const QString key = schema + QLatin1Char('.') + table;
    const auto cached = m_primaryKeys.constFind(key);
    if (cached != m_primaryKeys.constEnd()) {
        return *cached;
    }
    // A composite key yields one row per column. A table without a primary key yields an empty
    // list, which mayRead answers with a refusal.
    const PgResult rows = database().exec(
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

bool ChannelAccess::mayRead(const Subscriber& subscriber, const QString& schema, const QString& table, const Json& record) {
    if (subscriber.role == QLatin1String("service_role")) {
        return true;
    }
    const QStringList key = primaryKey(schema, table);
    // With no key there would be no condition to find the row by, so nobody but service_role is
    // told about it.
    if (key.isEmpty() || subscriber.expired()) {
        return false;
    }
    QByteArray sql = "SELECT 1 FROM " + quoteIdentifier(schema) + '.' + quoteIdentifier(table) + " WHERE ";
    PgParams params;
    for (int i = 0; i < key.size(); ++i) {
        if (i > 0) sql += " AND ";
        // The key is compared in text form: a JSON 42 is bound as "42" and matched against the
        // column cast to text. For a key of org and id the condition reads "org"::text = $1 AND
        // "id"::text = $2.
        params.push_back(changeValueText(json::member(record, key.at(i).toStdString())).toUtf8());
        sql += quoteIdentifier(key.at(i)) + "::text = $" + QByteArray::number(i + 1);
    }
    return runCheck(subscriber, sql, params);
}

const ChannelAccess::ReadRules& ChannelAccess::readRules(const QString& schema, const QString& table, const QString& role) {
    // The first use creates an entry that is not loaded yet. The returned reference points into
    // m_rules and may be invalidated by a later insertion, so callers must be done with it before
    // they ask for other rules.
    ReadRules& rules = m_rules[schema + QLatin1Char('.') + table + QLatin1Char('\n') + role];
    if (rules.loaded && rules.age.elapsed() < kRulesMaxAgeMs) {
        return rules;
    }
    // Each policy is put in parentheses before joining, so two permissive ones a and b become (a)
    // OR (b) without their own operators mixing. With no matching policy string_agg gives NULL,
    // and the optional stays empty.
    const PgResult found = database().exec(
        "SELECT c.relrowsecurity,"
        " (SELECT string_agg('(' || p.qual || ')', ' OR ') FROM pg_policies p WHERE p.schemaname = $1 AND p.tablename = $2"
        "   AND p.cmd IN ('SELECT', 'ALL') AND p.permissive = 'PERMISSIVE' AND p.qual IS NOT NULL"
        "   AND (p.roles @> ARRAY[$3]::name[] OR p.roles @> ARRAY['public']::name[])),"
        " (SELECT string_agg('(' || p.qual || ')', ' AND ') FROM pg_policies p WHERE p.schemaname = $1 AND p.tablename = $2"
        "   AND p.cmd IN ('SELECT', 'ALL') AND p.permissive = 'RESTRICTIVE' AND p.qual IS NOT NULL"
        "   AND (p.roles @> ARRAY[$3]::name[] OR p.roles @> ARRAY['public']::name[]))"
        " FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = $1 AND c.relname = $2",
        {schema.toUtf8(), table.toUtf8(), role.toUtf8()});
    // The entry is replaced only after the query succeeded. If the query throws, the entry stays
    // unloaded or too old, and the next call reads again.
    rules = ReadRules{};
    rules.loaded = true;
    rules.age.start();
    rules.found = found.rows() > 0;
    if (rules.found) {
        rules.rowSecurity = found.value(0, 0) == "t";
        if (!found.isNull(0, 1)) rules.permissive = found.value(0, 1);
        if (!found.isNull(0, 2)) rules.restrictive = found.value(0, 2);
    }
    return rules;
}

bool ChannelAccess::mayReadOldValues(const Subscriber& subscriber, const QString& schema, const QString& table,
                                     const Json& oldRecord) {
    if (subscriber.role == QLatin1String("service_role")) {
        return true;
    }
    if (subscriber.expired()) {
        return false;
    }
    const ReadRules& rules = readRules(schema, table, subscriber.role);
    if (!rules.found) {
        return false;
    }
    const QByteArray relation = quoteIdentifier(schema) + '.' + quoteIdentifier(table);
    // The query below selects from a function and not from the table, so PostgreSQL would not
    // check the SELECT privilege by itself; the condition asks for it explicitly.
    QByteArray condition = "has_table_privilege(current_user, $2::regclass, 'SELECT')";
    if (rules.rowSecurity) {
        // Under row security a table without a permissive policy shows no rows, and restrictive
        // policies can only narrow that further.
        if (!rules.permissive) {
            return false;
        }
        condition += " AND (" + *rules.permissive + ")";
        if (rules.restrictive) {
            condition += " AND (" + *rules.restrictive + ")";
        }
    }
    // The old values are turned into a row of the table's own type, so the policies compare typed
    // columns. The alias repeats the table name because policy text may qualify its columns with
    // it.
    const QByteArray sql = "SELECT 1 FROM jsonb_populate_record(NULL::" + relation + ", $1::jsonb) AS "
        + quoteIdentifier(table) + " WHERE " + condition;
    return runCheck(subscriber, sql, {json::dumpBytes(oldRecord), relation});
}

bool ChannelAccess::runCheck(const Subscriber& subscriber, const QByteArray& sql, const PgParams& params) {
    try {
        // The connection is opened at the first check and replaced when it is found broken, so a
        // dropped link costs the failing check but not those after it.
        if (!m_checker || !m_checker->isOpen()) {
            m_checker = m_context.openConnection();
        }
    } catch (const PgError& error) {
        qWarning().noquote() << "realtime: cannot reach the database for an access check:" << error.message();
        return false;
    }
    PgConnection& db = *m_checker;
    try {
        // The transaction must be open before set_config runs: its third argument, true, limits
        // the settings to the transaction. The ROLLBACK then takes role and claims away again, so
        // nothing of this subscriber carries over to the next check on the same connection.
        db.exec("BEGIN");
        db.exec("SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true),"
                " set_config('request.jwt.claim.sub', $3, true), set_config('request.jwt.claim.role', $1, true)",
                {subscriber.role.toUtf8(), json::dumpBytes(subscriber.claims),
                 json::textOr(json::member(subscriber.claims, "sub")).toUtf8()});
        const bool visible = db.exec(sql, params).rows() > 0;
        db.exec("ROLLBACK");
        return visible;
    } catch (const PgError& error) {
        // A failed statement leaves the transaction in an error state that refuses further
        // commands until it is rolled back. On a broken connection this is skipped, since the next
        // check opens a new one.
        if (db.isOpen() && db.inTransaction()) {
            db.exec("ROLLBACK");
        }
        qWarning().noquote() << "realtime: access check failed:" << error.message();
        return false;
    }
}

} // namespace corvane::backend::realtime
