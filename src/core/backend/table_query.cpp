/*
 * Collects a query through chained calls and turns it into one REST request when it is executed.
 * The chained methods only record state: filters, ordering and limits become finished key and
 * value pairs in m_params, while action, body, columns and result shape have fields of their own.
 * run() derives method, address, headers and body from that state, sends the request and shapes
 * the reply. Values are escaped in two layers, first for the filter syntax as they are added, then
 * by percent-encoding in url().
 */
#include "core/backend/table_query.h"

#include "core/backend/backend_error.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <set>

namespace corvane::backend {

namespace {

// Strings come out without JSON quotes, since the filter syntax takes them bare; other values keep
// their JSON spelling, such as 3 or true.
QString jsonScalarText(const Json& value) {
    if (value.is_string()) {
        return json::toQString(value.get<std::string>());
    }
    if (value.is_null()) {
        return QStringLiteral("null");
    }
    return json::toQString(value.dump());
}

// Array literal member: quoted unless plainly safe.
QString arrayItem(const Json& value) {
    if (value.is_null()) {
        return QStringLiteral("NULL");
    }
    if (!value.is_string()) {
        return jsonScalarText(value);
    }
    QString text = json::toQString(value.get<std::string>());
    static const QRegularExpression plain(QStringLiteral("^[^,{}\"\\\\\\s()]+$"));
    // The word null is quoted in any letter case, because bare it would be read as a missing
    // element. An empty string fails the pattern too and comes out as a pair of quotes.
    if (plain.match(text).hasMatch() && text.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0) {
        return text;
    }
    // Backslashes go first; done second, this would double the ones added in front of the quotes.
    // The text a"b becomes "a\"b".
    text.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    text.replace(QLatin1String("\""), QLatin1String("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Keeps column lists compact as the REST syntax expects, leaving quoted names alone.
QString cleanColumns(const QString& columns) {
    QString cleaned;
    bool quoted = false;
    for (const QChar c : columns) {
        // Whitespace inside quotes belongs to the name: id, "full name" becomes id,"full name".
        if (c.isSpace() && !quoted) {
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        }
        cleaned += c;
    }
    return cleaned;
}

// Aims a parameter at an embedded table: "order" for "tasks" becomes "tasks.order".
QString prefixed(const QString& referencedTable, const QString& key) {
    return referencedTable.isEmpty() ? key : referencedTable + QLatin1Char('.') + key;
}

QByteArray encodeQueryPart(const QString& text) {
    // Values may hold '&', '=' or '+', which unencoded would split the query or be read as a
    // space.
    return QUrl::toPercentEncoding(text);
}

std::optional<qint64> countFromContentRange(const QByteArray& header) {
    const qsizetype slash = header.lastIndexOf('/');
    if (slash < 0) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 total = header.mid(slash + 1).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(total) : std::nullopt;
}

bool isNoRowsError(const BackendError& error) {
    // The same code also reports too many rows, so the details decide. The non-digit before the
    // zero keeps "10 rows" from passing as none.
    static const QRegularExpression noRows(QStringLiteral("(^|\\D)0 rows"));
    return error.code() == QLatin1String("PGRST116") && noRows.match(error.details()).hasMatch();
}

const char* countWord(CountOption option) {
    switch (option) {
    case CountOption::Exact: return "count=exact";
    case CountOption::Planned: return "count=planned";
    case CountOption::Estimated: return "count=estimated";
    case CountOption::None: break;
    }
    // Null tells headers() to leave the count preference out.
    return nullptr;
}

} // namespace

// Writing the number through JSON keeps it independent of the locale.
FilterValue::FilterValue(double value) : m_text(jsonScalarText(Json(value))) {}

FilterValue::FilterValue(const Json& value) : m_text(value.is_array() ? detail::containmentValue(value) : jsonScalarText(value)) {}

namespace detail {

QString quoteListItem(const QString& text) {
    // These characters have a meaning inside in.(...), so a value holding one is quoted: a,b would
    // otherwise count as two entries. Whitespace at either end is quoted for the same reason of
    // keeping the value whole.
    static const QRegularExpression reserved(QStringLiteral("[,()\"\\\\:]|^\\s|\\s$"));
    if (!reserved.match(text).hasMatch()) {
        return text;
    }
    QString escaped = text;
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    escaped.replace(QLatin1String("\""), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString containmentValue(const Json& value) {
    // Arrays of plain values take the database's array form: [1,"a b"] becomes {1,"a b"}, and an
    // empty array becomes {}. One nested object or array among the members sends the whole value
    // as JSON text instead.
    const bool scalarArray = value.is_array() && std::none_of(value.begin(), value.end(), [](const Json& item) { return item.is_structured(); });
    if (scalarArray) {
        QStringList items;
        for (const Json& item : value) {
            items << arrayItem(item);
        }
        return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    if (value.is_structured()) {
        return json::toQString(value.dump());
    }
    return jsonScalarText(value);
}

} // namespace detail

TableQuery::TableQuery(std::shared_ptr<ClientCore> core, QString relation, Kind kind)
    : m_core(std::move(core)), m_relation(std::move(relation)), m_kind(kind) {}

void TableQuery::appendParam(const QString& key, const QString& value) {
    // Adds without replacing, so two filters on one column both reach the service, for example gte
    // and lt for an interval.
    m_params.append({key, value});
}

TableQuery& TableQuery::select(const QString& columns) {
    // Beyond naming columns, having a value here makes headers() ask a write to return its rows.
    m_columns = cleanColumns(columns);
    return *this;
}

TableQuery& TableQuery::count(CountOption option, bool head) {
    // With head set, a read sends HEAD and brings back the count without rows. Each call
    // overwrites both settings.
    m_count = option;
    m_head = head;
    return *this;
}

TableQuery& TableQuery::insert(Json values) {
    m_action = Action::Insert;
    m_body = std::move(values);
    return *this;
}

TableQuery& TableQuery::upsert(Json values, UpsertOptions options) {
    m_action = Action::Upsert;
    m_body = std::move(values);
    m_upsert = std::move(options);
    return *this;
}

TableQuery& TableQuery::update(Json values) {
    m_action = Action::Update;
    m_body = std::move(values);
    return *this;
}

TableQuery& TableQuery::remove() {
    // Only the filters narrow what is deleted; without one the request addresses the whole table.
    m_action = Action::Delete;
    return *this;
}

TableQuery& TableQuery::filter(const QString& column, const QString& op, const FilterValue& value) {
    // Column "age", operator "gte" and value 18 give age=gte.18.
    appendParam(column, op + QLatin1Char('.') + value.text());
    return *this;
}

TableQuery& TableQuery::notFilter(const QString& column, const QString& op, const FilterValue& value) {
    appendParam(column, QStringLiteral("not.") + op + QLatin1Char('.') + value.text());
    return *this;
}

TableQuery& TableQuery::in(const QString& column, const QList<FilterValue>& values) {
    QStringList items;
    for (const FilterValue& value : values) {
        // Each value is quoted on its own before joining, so the commas added below remain the
        // only separators.
        items << detail::quoteListItem(value.text());
    }
    appendParam(column, QStringLiteral("in.(") + items.join(QLatin1Char(',')) + QLatin1Char(')'));
    return *this;
}

TableQuery& TableQuery::contains(const QString& column, const Json& value) {
    appendParam(column, QStringLiteral("cs.") + detail::containmentValue(value));
    return *this;
}

TableQuery& TableQuery::containedBy(const QString& column, const Json& value) {
    appendParam(column, QStringLiteral("cd.") + detail::containmentValue(value));
    return *this;
}

TableQuery& TableQuery::overlaps(const QString& column, const Json& value) {
    appendParam(column, QStringLiteral("ov.") + detail::containmentValue(value));
    return *this;
}

TableQuery& TableQuery::match(const Json& columnsAndValues) {
    // Anything but an object adds no filter, leaving the query as wide as it was.
    if (columnsAndValues.is_object()) {
        for (const auto& [key, value] : columnsAndValues.items()) {
            eq(json::toQString(key), FilterValue(value));
        }
    }
    return *this;
}

TableQuery& TableQuery::orFilter(const QString& filters, const QString& referencedTable) {
    // The text goes in unescaped, so the caller writes it in REST syntax and quotes values where
    // needed: a.eq.1,b.eq.2 becomes or=(a.eq.1,b.eq.2).
    appendParam(prefixed(referencedTable, QStringLiteral("or")), QLatin1Char('(') + filters + QLatin1Char(')'));
    return *this;
}

TableQuery& TableQuery::andFilter(const QString& filters, const QString& referencedTable) {
    appendParam(prefixed(referencedTable, QStringLiteral("and")), QLatin1Char('(') + filters + QLatin1Char(')'));
    return *this;
}

TableQuery& TableQuery::order(const QString& column, const OrderOptions& options) {
    QString term = column + (options.ascending ? QStringLiteral(".asc") : QStringLiteral(".desc"));
    // When unset, the database's own placement of nulls applies.
    if (options.nullsFirst) {
        term += *options.nullsFirst ? QStringLiteral(".nullsfirst") : QStringLiteral(".nullslast");
    }
    const QString key = prefixed(options.referencedTable, QStringLiteral("order"));
    // Further terms join the existing parameter, so the order of calls is the sort priority: a
    // ascending, then b descending gives a.asc,b.desc. An embedded table has its own key and thus
    // its own list.
    for (auto& [existingKey, value] : m_params) {
        if (existingKey == key) {
            value += QLatin1Char(',') + term;
            return *this;
        }
    }
    appendParam(key, term);
    return *this;
}

TableQuery& TableQuery::limit(qint64 count, const QString& referencedTable) {
    appendParam(prefixed(referencedTable, QStringLiteral("limit")), QString::number(count));
    return *this;
}

TableQuery& TableQuery::range(qint64 from, qint64 to, const QString& referencedTable) {
    appendParam(prefixed(referencedTable, QStringLiteral("offset")), QString::number(from));
    // Both ends are included, hence the added one: 0 to 24 is offset 0 and limit 25.
    appendParam(prefixed(referencedTable, QStringLiteral("limit")), QString::number(to - from + 1));
    return *this;
}

TableQuery& TableQuery::single() {
    m_shape = Shape::Single;
    return *this;
}

TableQuery& TableQuery::maybeSingle() {
    // Sends the same request as single(); the difference lies in run(), which accepts a missing
    // row for this shape.
    m_shape = Shape::MaybeSingle;
    return *this;
}

TableQuery& TableQuery::timeout(std::chrono::milliseconds limit) {
    m_timeout = limit;
    return *this;
}

TableQuery& TableQuery::useGet() {
    // Only procedures look at this flag; a table query takes its method from the action.
    m_get = true;
    return *this;
}

QByteArray TableQuery::method() const {
    if (m_kind == Kind::Procedure) {
        // HEAD wins when both flags are set. With either, url() carries the arguments and body()
        // stays empty, so the three must agree on this condition.
        return m_head ? QByteArray("HEAD") : m_get ? QByteArray("GET") : QByteArray("POST");
    }
    switch (m_action) {
    case Action::Select: return m_head ? QByteArray("HEAD") : QByteArray("GET");
    case Action::Insert:
    case Action::Upsert: return "POST";
    case Action::Update: return "PATCH";
    case Action::Delete: return "DELETE";
    }
    return "GET";
}

QUrl TableQuery::url() const {
    const QString path = m_kind == Kind::Procedure ? QStringLiteral("/rest/v1/rpc/") + encodePathSegments(m_relation)
                                                   : QStringLiteral("/rest/v1/") + encodePathSegments(m_relation);
    QUrl url = m_core->endpoint(path);
    QList<QPair<QString, QString>> params;
    const bool isWrite = m_kind == Kind::Table && m_action != Action::Select;
    // A read sends even an empty column list. A write leaves it out, though headers() still asks
    // for the rows.
    if (m_columns && (!isWrite || !m_columns->isEmpty())) {
        params.append({QStringLiteral("select"), *m_columns});
    }
    // Without a body, the arguments become query parameters, with arrays written as FilterValue
    // writes them.
    if (m_kind == Kind::Procedure && (m_head || m_get) && m_body.is_object()) {
        for (const auto& [key, value] : m_body.items()) {
            params.append({json::toQString(key), FilterValue(value).text()});
        }
    }
    if (m_kind == Kind::Table && (m_action == Action::Insert || m_action == Action::Upsert) && m_body.is_array()) {
        // Rows with differing keys: name every column, so a missing one is null, not a fault.
        QStringList columns;
        std::set<std::string> seen;
        for (const Json& row : m_body) {
            if (!row.is_object()) {
                continue;
            }
            for (const auto& [key, value] : row.items()) {
                // The set only spots repeats; the list keeps the order of first appearance. Rows
                // {"a":1} and {"a":2,"b":3} give columns=a,b.
                if (seen.insert(key).second) {
                    columns << json::toQString(key);
                }
            }
        }
        if (!columns.isEmpty()) {
            params.append({QStringLiteral("columns"), columns.join(QLatin1Char(','))});
        }
    }
    if (m_action == Action::Upsert && !m_upsert.onConflict.isEmpty()) {
        params.append({QStringLiteral("on_conflict"), cleanColumns(m_upsert.onConflict)});
    }
    params.append(m_params);
    QByteArray query;
    for (const auto& [key, value] : params) {
        if (!query.isEmpty()) {
            query += '&';
        }
        query += encodeQueryPart(key) + '=' + encodeQueryPart(value);
    }
    if (!query.isEmpty()) {
        // The text is already percent-encoded, and therefore plain ASCII, so it is handed over as
        // a finished query.
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    }
    return url;
}

HttpHeaders TableQuery::headers() const {
    HttpHeaders headers;
    QByteArrayList prefer;
    const bool isWrite = m_kind == Kind::Table && m_action != Action::Select;
    if (isWrite) {
        // A write that selected no columns asks for an empty reply, which run() has to accept.
        prefer << (m_columns ? QByteArray("return=representation") : QByteArray("return=minimal"));
    }
    if (m_action == Action::Upsert) {
        prefer << (m_upsert.ignoreDuplicates ? QByteArray("resolution=ignore-duplicates") : QByteArray("resolution=merge-duplicates"));
    }
    if (const char* word = countWord(m_count)) {
        prefer << word;
    }
    if (!prefer.isEmpty()) {
        headers.append(qMakePair(QByteArray("Prefer"), prefer.join(',')));
    }
    // The object type asks for exactly one row as a bare object; any other number of rows is
    // refused, and run() sorts out that refusal.
    headers.append(qMakePair(QByteArray("Accept"), m_shape == Shape::Many ? QByteArray("application/json") : QByteArray("application/vnd.pgrst.object+json")));
    if (!body().isEmpty()) {
        headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    }
    return headers;
}

QByteArray TableQuery::body() const {
    if (m_kind == Kind::Procedure) {
        if (m_head || m_get) {
            return {};
        }
        // A procedure without arguments still posts an empty object rather than null.
        return json::dumpBytes(m_body.is_null() ? Json::object() : m_body);
    }
    if (m_action == Action::Select || m_action == Action::Delete) {
        return {};
    }
    return json::dumpBytes(m_body);
}

QCoro::Task<Json> TableQuery::execute() const {
    QueryResult result = co_await run(*this);
    co_return std::move(result.data);
}

QCoro::Task<QueryResult> TableQuery::executeWithCount() const {
    // Passes the task on without a coroutine of its own; run() receives a copy of the query.
    return run(*this);
}

// Taking the query by value keeps it in the coroutine frame, so a temporary builder may be gone
// before the reply arrives.
QCoro::Task<QueryResult> TableQuery::run(TableQuery query) {
    const QByteArray method = query.method();
    HttpRequest request = co_await query.m_core->authorisedRequest(method, query.url());
    for (const auto& [name, value] : query.headers()) {
        request.setHeader(name, value);
    }
    request.body = query.body();
    request.timeout = query.m_timeout;
    const HttpReply reply = co_await query.m_core->transport().send(std::move(request));

    QueryResult result;
    result.status = reply.status;
    if (!reply.isSuccess()) {
        BackendError error = BackendError::fromRestReply(reply.status, reply.body);
        // No row is a valid answer for maybeSingle(), so the result returns with only the status
        // filled in. Too many rows still throw.
        if (query.m_shape == Shape::MaybeSingle && isNoRowsError(error)) {
            co_return result;
        }
        throw error;
    }
    if (query.m_count != CountOption::None) {
        result.count = countFromContentRange(reply.header("Content-Range"));
    }
    // HEAD replies and minimal writes have no body, and parsing a blank one would be reported as
    // invalid JSON.
    if (method != "HEAD" && !reply.body.trimmed().isEmpty()) {
        result.data = json::tryParse(reply.body);
        if (result.data.is_discarded()) {
            throw BackendError(reply.status, QStringLiteral("PGRST102"), QStringLiteral("The backend's reply is not valid JSON"));
        }
    }
    if (query.m_shape == Shape::MaybeSingle && result.data.is_array()) {
        // A write with maybeSingle returns an array when the backend has no object mode for it.
        if (result.data.empty()) {
            // Null stands for no row, as a caller of maybeSingle() expects; two or more rows stay
            // an array.
            result.data = nullptr;
        } else if (result.data.size() == 1) {
            // The row is copied out first, since it lives inside the array being replaced.
            result.data = Json(result.data.at(0));
        }
    }
    co_return result;
}

} // namespace corvane::backend
