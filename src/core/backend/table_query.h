#pragma once

#include "core/backend/client_core.h"
#include "core/json/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>

namespace corvane::backend {

// A value on the right of a filter, written as the REST syntax wants it: text as it is, numbers
// in JSON form, true/false/null as words.
class FilterValue {
public:
    FilterValue(const QString& text) : m_text(text) {}
    FilterValue(const char* text) : m_text(QString::fromUtf8(text)) {}
    FilterValue(int value) : m_text(QString::number(value)) {}
    FilterValue(qint64 value) : m_text(QString::number(value)) {}
    FilterValue(double value);
    FilterValue(bool value) : m_text(value ? QStringLiteral("true") : QStringLiteral("false")) {}
    FilterValue(std::nullptr_t) : m_text(QStringLiteral("null")) {}
    FilterValue(const Json& value);

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

enum class CountOption { None, Exact, Planned, Estimated };

struct OrderOptions {
    bool ascending = true;
    // None: the backend's default (nulls last ascending, first descending).
    std::optional<bool> nullsFirst;
    QString referencedTable;
};

struct UpsertOptions {
    // Columns of the unique key that decides a conflict ("project_id,source_action_key").
    QString onConflict;
    // Keep the existing row instead of merging the new values into it.
    bool ignoreDuplicates = false;
};

struct QueryResult {
    // The rows (an array), one row (an object) for single(), null for maybeSingle() without a
    // row, a head request or a write that returns nothing; a procedure's result as it came.
    Json data;
    // With a count option: the total the backend counted.
    std::optional<qint64> count;
    int status = 0;
};

// One REST request on a table, view or remote procedure, built step by step:
//
//     const Json rows = co_await client.from(u"project_action_items"_s)
//         .select(QStringLiteral("id,title,project:projects(name)"))
//         .eq(QStringLiteral("project_id"), projectId)
//         .order(QStringLiteral("due_at"), {.ascending = true, .nullsFirst = false})
//         .limit(50)
//         .timeout(std::chrono::seconds(8))
//         .execute();
//
// Nothing is sent before execute(). Refusals throw BackendError; lost connections NetworkError;
// a passed time-out TimeoutError (the request is aborted).
class TableQuery {
public:
    enum class Kind { Table, Procedure };

    TableQuery(std::shared_ptr<ClientCore> core, QString relation, Kind kind = Kind::Table);

    // Reading; after a write, asks for the written rows with these columns.
    TableQuery& select(const QString& columns = QStringLiteral("*"));
    // Counts the matching rows; `head` asks for the count only (no rows).
    TableQuery& count(CountOption option, bool head = false);

    // Writes. `values` is one object or an array of objects.
    TableQuery& insert(Json values);
    TableQuery& upsert(Json values, UpsertOptions options = {});
    TableQuery& update(Json values);
    TableQuery& remove();

    // Filters; `column` may name an embedded relation's column ("projects.status") or a JSON
    // path ("meta->>kind").
    TableQuery& eq(const QString& column, const FilterValue& value) { return filter(column, QStringLiteral("eq"), value); }
    TableQuery& neq(const QString& column, const FilterValue& value) { return filter(column, QStringLiteral("neq"), value); }
    TableQuery& gt(const QString& column, const FilterValue& value) { return filter(column, QStringLiteral("gt"), value); }
    TableQuery& gte(const QString& column, const FilterValue& value) { return filter(column, QStringLiteral("gte"), value); }
    TableQuery& lt(const QString& column, const FilterValue& value) { return filter(column, QStringLiteral("lt"), value); }
    TableQuery& lte(const QString& column, const FilterValue& value) { return filter(column, QStringLiteral("lte"), value); }
    TableQuery& like(const QString& column, const QString& pattern) { return filter(column, QStringLiteral("like"), pattern); }
    TableQuery& ilike(const QString& column, const QString& pattern) { return filter(column, QStringLiteral("ilike"), pattern); }
    // POSIX regular expressions, case-sensitive and not.
    TableQuery& matchRegex(const QString& column, const QString& pattern) { return filter(column, QStringLiteral("match"), pattern); }
    TableQuery& imatchRegex(const QString& column, const QString& pattern) { return filter(column, QStringLiteral("imatch"), pattern); }
    // null, true or false (IS).
    TableQuery& is(const QString& column, const FilterValue& value) { return filter(column, QStringLiteral("is"), value); }
    TableQuery& isDistinct(const QString& column, const FilterValue& value) { return filter(column, QStringLiteral("isdistinct"), value); }
    TableQuery& in(const QString& column, const QList<FilterValue>& values);
    // Array or JSON containment and overlap: an array of plain values is sent as a set ("{a,b}",
    // for array columns), objects and arrays holding objects as JSON (for JSON columns).
    TableQuery& contains(const QString& column, const Json& value);
    TableQuery& containedBy(const QString& column, const Json& value);
    TableQuery& overlaps(const QString& column, const Json& value);
    // Every member of `columnsAndValues` (an object) with eq.
    TableQuery& match(const Json& columnsAndValues);
    // The negation of one filter: notFilter("status", "in", "(Closed,Void)").
    TableQuery& notFilter(const QString& column, const QString& op, const FilterValue& value);
    // Any filter by its operator name, as the REST syntax writes it.
    TableQuery& filter(const QString& column, const QString& op, const FilterValue& value);
    // Alternatives / conjunctions in the REST syntax: orFilter("status.eq.Open,due_at.is.null").
    TableQuery& orFilter(const QString& filters, const QString& referencedTable = {});
    TableQuery& andFilter(const QString& filters, const QString& referencedTable = {});

    TableQuery& order(const QString& column, const OrderOptions& options = {});
    TableQuery& limit(qint64 count, const QString& referencedTable = {});
    // Rows `from` to `to`, both included, counted from 0.
    TableQuery& range(qint64 from, qint64 to, const QString& referencedTable = {});
    // Exactly one row as an object; none or several throw BackendError (PGRST116).
    TableQuery& single();
    // At most one row: the object, or null when there is none; several throw.
    TableQuery& maybeSingle();

    // Abandons the call and throws TimeoutError once `limit` passes.
    TableQuery& timeout(std::chrono::milliseconds limit);

    // Procedures only: send the arguments as query parameters with GET (for read-only
    // procedures) instead of a JSON body.
    TableQuery& useGet();

    QCoro::Task<Json> execute() const;
    QCoro::Task<QueryResult> executeWithCount() const;

    // The request as it will be sent (headers without the key headers), for inspection.
    QByteArray method() const;
    QUrl url() const;
    HttpHeaders headers() const;
    QByteArray body() const;

private:
    enum class Action { Select, Insert, Upsert, Update, Delete };
    enum class Shape { Many, Single, MaybeSingle };

    static QCoro::Task<QueryResult> run(TableQuery query);
    void appendParam(const QString& key, const QString& value);

    std::shared_ptr<ClientCore> m_core;
    QString m_relation;
    Kind m_kind;
    Action m_action = Action::Select;
    std::optional<QString> m_columns;
    QList<QPair<QString, QString>> m_params;
    Json m_body;
    CountOption m_count = CountOption::None;
    bool m_head = false;
    bool m_get = false;
    Shape m_shape = Shape::Many;
    UpsertOptions m_upsert;
    std::optional<std::chrono::milliseconds> m_timeout;
};

namespace detail {
// A value of an in-list or array literal, quoted when it holds characters the syntax reserves.
QString quoteListItem(const QString& text);
// {a,b} for an array of plain values (members quoted as an array literal needs), JSON text for
// objects and arrays holding structures.
QString containmentValue(const Json& value);
} // namespace detail

} // namespace corvane::backend
