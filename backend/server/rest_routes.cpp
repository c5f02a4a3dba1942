// /rest/v1: PostgREST-compatible reads, writes and remote procedure calls over the public schema.
// Every value reaches PostgreSQL as a bound parameter; every identifier is looked up in the
// catalogue first and quoted.
#include "http_error.h"
#include "http_util.h"
#include "request_dispatcher.h"
#include "request_json.h"
#include "rest_catalogue.h"
#include "rest_query.h"
#include "route_module.h"
#include "service_context.h"
#include "service_schema.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QElapsedTimer>
#include <QSet>
#include <QUrl>

#include <limits>
#include <optional>
#include <set>

namespace corvane::backend {
namespace {

using Method = QHttpServerRequest::Method;

// How many embedded rows one request may read, over all its embedded levels.
constexpr int kMaxEmbeddedRows = 50000;

// A cast is written into the SQL text and cannot be bound as a parameter, so fieldSql accepts
// these names and no others. It compares in lower case; entries have to be lower case.
const QStringList kCasts = {
    QStringLiteral("text"), QStringLiteral("integer"), QStringLiteral("int"), QStringLiteral("bigint"),
    QStringLiteral("int4"), QStringLiteral("int8"), QStringLiteral("numeric"), QStringLiteral("float8"),
    QStringLiteral("double precision"), QStringLiteral("boolean"), QStringLiteral("bool"),
    QStringLiteral("json"), QStringLiteral("jsonb"), QStringLiteral("date"), QStringLiteral("timestamptz"),
    QStringLiteral("uuid")};

// What the Prefer header asks for. An empty returning or resolution means the client said nothing
// about it, which writes treat differently from a given value: an empty resolution alone starts no
// upsert.
struct Prefer {
    QString returning;    // representation, minimal, headers-only
    bool countExact = false;
    QString resolution;   // merge-duplicates, ignore-duplicates
};

Prefer parsePrefer(const QHttpServerRequest& request) {
    Prefer prefer;
    // Several Prefer headers add up, and a later token replaces an earlier one of the same kind.
    // Planned and estimated counts are answered with an exact one. Unknown tokens are passed over
    // without an error.
    for (const auto& [key, value] : request.headers()) {
        if (key.compare("Prefer", Qt::CaseInsensitive) != 0) continue;
        for (const QByteArray& token : value.split(',')) {
            const QByteArray item = token.trimmed();
            if (item.startsWith("return=")) prefer.returning = QString::fromUtf8(item.mid(7));
            else if (item == "count=exact" || item == "count=planned" || item == "count=estimated") prefer.countExact = true;
            else if (item.startsWith("resolution=")) prefer.resolution = QString::fromUtf8(item.mid(11));
        }
    }
    return prefer;
}

// The member names of the body's rows; 400 PGRST102 when it is empty, malformed, too deep or holds
// a NUL. The values are never built here: PostgreSQL reads them from the text itself.
RequestKeys requestBodyKeys(const QByteArray& raw) {
    RequestKeys keys = readRequestKeys(raw);
    if (!keys.accepted()) {
        // The details say what the reader found wrong, except for an empty body, where the message
        // is enough.
        throw HttpError(400, QStringLiteral("PGRST102"), QStringLiteral("Empty or invalid json"),
                        raw.isEmpty() ? QString() : keys.details());
    }
    return keys;
}

HttpError syntaxError(const QuerySyntaxError& error) {
    return HttpError(400, QStringLiteral("PGRST100"), error.message, error.details);
}

// Collects bound parameters while SQL text is assembled.
struct Sql {
    // The values in the order of their placeholders: the n-th entry belongs to $n. A statement has
    // to be run with the list of the Sql object that built its text; fragments of two objects
    // cannot be mixed, because both start numbering at $1.
    PgParams params;
    int aliasCounter = 0;
    // Stores the value and returns its placeholder, $1 for the first call. Since the number is
    // fixed at this point, fragments may be put together in another order than they were built.
    QByteArray bind(const QString& value) {
        params.push_back(value.toUtf8());
        return '$' + QByteArray::number(qsizetype(params.size()));
    }
    // Hands out t0, t1 and so on. A fresh alias for each table reference lets a nested subquery
    // name its parent's row even when both read the same table.
    QByteArray nextAlias() { return "t" + QByteArray::number(aliasCounter++); }
};

// The parsed request for one relation level, with the embedded levels beneath it.
struct Level {
    // Points into the catalogue, or for a function result to a relation local to handleRpcOnce.
    // The level owns neither and must not be used after they change or go away.
    const CatalogueRelation* relation = nullptr;
    QString name;               // the embed's output name (alias or relation)
    SelectList select;
    QueryLevel query;
    // In the order of the Embed items in select. selectListSql walks both side by side, so nothing
    // may be inserted or reordered here alone.
    std::vector<std::unique_ptr<Level>> embeds;
    // Join with the parent: child columns = parent columns.
    QStringList childColumns;
    // Same length and order as childColumns; entry i of one is compared with entry i of the other.
    QStringList parentColumns;
    bool toMany = false;
    bool inner = false;
};

class RestService {
public:
    explicit RestService(ServiceContext& context) : m_context(context) {}

    QHttpServerResponse handleTable(const QString& table, const QHttpServerRequest& request) {
        // The service lives on between requests, so the names read from the previous body are
        // dropped here. This happens outside the retried part, so a second run of the handler
        // reuses what the first one read.
        m_bodyKeys.reset();
        return withFreshCatalogue([&] { return handleTableOnce(table, request); });
    }
    QHttpServerResponse handleRpc(const QString& name, const QHttpServerRequest& request) {
        m_bodyKeys.reset();
        return withFreshCatalogue([&] { return handleRpcOnce(name, request); });
    }

private:
    QHttpServerResponse handleTableOnce(const QString& table, const QHttpServerRequest& request);
    QHttpServerResponse handleRpcOnce(const QString& name, const QHttpServerRequest& request);
    // Runs `handler`; when it failed on a name the catalogue does not know, the schema may have
    // changed since the catalogue was read: read it again and run the handler once more. Names
    // are checked before anything is written, so the first run changed nothing. The catalogue is
    // read again at most every 250 ms, however many unknown names come in.
    template <typename Handler>
    QHttpServerResponse withFreshCatalogue(Handler&& handler) {
        try {
            return handler();
        } catch (const HttpError& error) {
            static const QStringList misses = {QStringLiteral("PGRST200"), QStringLiteral("PGRST202"),
                                               QStringLiteral("PGRST204"), QStringLiteral("PGRST205"),
                                               QStringLiteral("42703")};
            // Other errors would come out the same after a reload and go straight to the caller.
            // Before the first load the timer is invalid and the time limit does not apply.
            if (!misses.contains(error.code()) || (m_loadedAt.isValid() && m_loadedAt.elapsed() < 250)) {
                throw;
            }
        } catch (const PgError& error) {
            // The catalogue still names a function, table or column the schema no longer has: the
            // statement failed as a whole, so reading the catalogue again and retrying is safe.
            static const QStringList staleNames = {QStringLiteral("42883"), QStringLiteral("42P01"),
                                                   QStringLiteral("42703")};
            if (!staleNames.contains(error.sqlState()) || (m_loadedAt.isValid() && m_loadedAt.elapsed() < 250)) {
                throw;
            }
        }
        catalogue(true);
        // Runs outside the try block, so a failure here goes to the caller and a request is
        // handled at most twice.
        return handler();
    }
    Catalogue& catalogue(bool reload = false);
    const CatalogueRelation& relationOrThrow(const QString& name);
    void buildLevel(Level& level, const SelectList& select);
    void attachQuery(Level& top, const QList<QPair<QString, QString>>& pairs, const QStringList& skip);
    const CatalogueColumn& columnOrThrow(const CatalogueRelation& relation, const QString& name);
    QByteArray fieldSql(const CatalogueRelation& relation, const QByteArray& alias, const FieldRef& field, Sql& sql);
    QByteArray conditionSql(const CatalogueRelation& relation, const QByteArray& alias, const FilterNode& node, Sql& sql);
    QByteArray whereSql(const Level& level, const QByteArray& alias, Sql& sql);
    QByteArray selectListSql(const Level& level, const QByteArray& alias, Sql& sql);
    QByteArray orderSql(const Level& level, const QByteArray& alias, Sql& sql);
    QByteArray embedSql(const Level& embed, const QByteArray& parentAlias, Sql& sql);
    QByteArray joinSql(const Level& embed, const QByteArray& alias, const QByteArray& parentAlias);
    // The body's member names, read once per request even when the handler runs again.
    const RequestKeys& bodyKeys(const QByteArray& raw) {
        // Filled on first use. The reference stays good until the next request resets the member.
        // If reading throws, nothing is stored.
        if (!m_bodyKeys) m_bodyKeys = requestBodyKeys(raw);
        return *m_bodyKeys;
    }

    ServiceContext& m_context;
    std::optional<RequestKeys> m_bodyKeys;
    Catalogue m_catalogue;
    int m_loadedVersion = -1;
    QElapsedTimer m_loadedAt;
};

Catalogue& RestService::catalogue(bool reload) {
    // Reads the schema again when the context reports a version other than the one loaded, or on
    // request. Loading replaces the containers, so relation, column and function pointers obtained
    // earlier are invalid afterwards. The timer set here feeds the 250 ms limit in
    // withFreshCatalogue.
    if (reload || m_loadedVersion != m_context.schemaVersion()) {
        m_catalogue.load(m_context.database());
        m_loadedVersion = m_context.schemaVersion();
        m_loadedAt.start();
    }
    return m_catalogue;
}

const CatalogueRelation& RestService::relationOrThrow(const QString& name) {
    // Never reloads here: pointers into the catalogue are held while a request is built.
    const CatalogueRelation* relation = catalogue().relation(name);
    if (!relation) {
        // PGRST205 is among the codes that make withFreshCatalogue read the schema again, so a
        // table created a moment ago is found on the second run. The hint is left out when no name
        // is close enough.
        const QString closest = m_catalogue.closestRelation(name);
        throw HttpError(404, QStringLiteral("PGRST205"),
                        QStringLiteral("Could not find the table 'public.%1' in the schema cache").arg(name), {},
                        closest.isEmpty() ? QString() : QStringLiteral("Perhaps you meant the table 'public.%1'").arg(closest));
    }
    return *relation;
}

// The gate for column names from the request: they reach SQL text after a match in the relation.
// The code 42703 is PostgreSQL's own for an undefined column, and withFreshCatalogue retries on
// it.
const CatalogueColumn& RestService::columnOrThrow(const CatalogueRelation& relation, const QString& name) {
    if (const CatalogueColumn* column = relation.column(name)) {
        return *column;
    }
    throw HttpError(400, QStringLiteral("42703"),
                    QStringLiteral("column %1.%2 does not exist").arg(relation.name, name));
}

// Ties the parsed select list to the catalogue, one relation per level, and decides for each embed
// how its rows join the parent's. Unknown columns and relations and missing or ambiguous
// relationships are refused here, before SQL exists. It has to run before attachQuery, which finds
// its targets among the embeds made here.
void RestService::buildLevel(Level& level, const SelectList& select) {
    level.select = select;
    for (const SelectItem& item : select) {
        if (item.kind == SelectItem::Kind::Field) {
            columnOrThrow(*level.relation, item.field.column);
        }
        if (item.kind != SelectItem::Kind::Embed) continue;
        auto embed = std::make_unique<Level>();
        embed->relation = &relationOrThrow(item.relation);
        embed->name = item.alias.isEmpty() ? item.relation : item.alias;
        embed->inner = item.inner;
        // Candidate foreign keys either way between the two relations.
        struct Candidate { const CatalogueForeignKey* key; bool toMany; };
        std::vector<Candidate> candidates;
        for (const auto& key : m_catalogue.foreignKeys()) {
            // The side that holds the foreign key decides the shape. With posts.author_id
            // referencing users, embedding users in posts is many-to-one and gives one object;
            // embedding posts in users is one-to-many and gives a list.
            const bool manyToOne = key.table == level.relation->name && key.referencedTable == embed->relation->name;
            const bool oneToMany = key.referencedTable == level.relation->name && key.table == embed->relation->name;
            if (!manyToOne && !oneToMany) continue;
            // A hint names the foreign key or its (single) referencing column.
            if (!item.hint.isEmpty()
                && key.name != item.hint && !(key.columns.size() == 1 && key.columns.first() == item.hint)) {
                continue;
            }
            if (manyToOne) candidates.push_back({&key, false});
            // A key from a table to itself satisfies both tests. It is entered once, as
            // many-to-one, since two entries would make the embed ambiguous: a manager_id on
            // employees embeds the manager, not the staff.
            if (oneToMany && !(manyToOne && key.table == key.referencedTable)) candidates.push_back({&key, true});
        }
        if (candidates.empty()) {
            throw HttpError(400, QStringLiteral("PGRST200"),
                            QStringLiteral("Could not find a relationship between '%1' and '%2' in the schema cache")
                                .arg(level.relation->name, embed->relation->name));
        }
        // Two keys between the same tables, such as author_id and editor_id both pointing to
        // users, cannot be told apart without a hint. The request is refused and the answer names
        // one key that would settle it.
        if (candidates.size() > 1) {
            throw HttpError(300, QStringLiteral("PGRST201"),
                            QStringLiteral("Could not embed because more than one relationship was found for '%1' and '%2'")
                                .arg(level.relation->name, embed->relation->name),
                            {}, QStringLiteral("Try changing '%1' to one of the foreign key names, e.g. '%1!%2'")
                                    .arg(item.relation, candidates.front().key->name));
        }
        const Candidate chosen = candidates.front();
        embed->toMany = chosen.toMany;
        // Child means the embedded relation, whichever side holds the key. For one-to-many it
        // holds the key columns itself; for many-to-one the parent does, and the two lists change
        // places.
        if (chosen.toMany) {
            embed->childColumns = chosen.key->columns;
            embed->parentColumns = chosen.key->referencedColumns;
        } else {
            embed->childColumns = chosen.key->referencedColumns;
            embed->parentColumns = chosen.key->columns;
        }
        buildLevel(*embed, item.children);
        level.embeds.push_back(std::move(embed));
    }
}

// Query keys either belong to the top level or, prefixed with an embed's name, to that embed.
void RestService::attachQuery(Level& top, const QList<QPair<QString, QString>>& pairs, const QStringList& skip) {
    for (const auto& [rawKey, value] : pairs) {
        // Function calls pass their argument names here, so that an argument is not read as a
        // filter as well. The comparison is with the whole key, before a prefix is taken off.
        if (skip.contains(rawKey)) continue;
        Level* level = &top;
        QString key = rawKey;
        // Dots before any JSON arrow lead to an embedded level.
        for (;;) {
            // These two keys contain a dot that is no embed prefix. The test is inside the loop,
            // so it also holds after a prefix was removed: workspaces.not.or ends as not.or on the
            // level workspaces.
            if (key == QLatin1String("not.or") || key == QLatin1String("not.and")) break;
            const qsizetype arrow = key.indexOf(QStringLiteral("->"));
            const qsizetype dot = key.indexOf(QLatin1Char('.'));
            // A dot after an arrow belongs to the JSON key, so data->>a.b stays whole. In
            // workspaces.members.role the loop descends two levels and leaves role as the column.
            if (dot < 0 || (arrow >= 0 && dot > arrow)) break;
            const QString prefix = key.left(dot);
            Level* next = nullptr;
            for (auto& embed : level->embeds) {
                if (embed->name == prefix) next = embed.get();
            }
            // A prefix that names no embed is an error instead of being ignored: a filter that
            // silently did nothing would return more rows than asked for.
            if (!next) {
                throw HttpError(400, QStringLiteral("PGRST108"),
                                QStringLiteral("'%1' is not an embedded resource in this request").arg(prefix), {},
                                QStringLiteral("Verify that '%1' is included in the 'select' query parameter.").arg(prefix));
            }
            level = next;
            key = key.mid(dot + 1);
        }
        // Not filters. The handlers read these through queryValue; without this branch they would
        // be parsed as conditions on columns of that name.
        if (key == QLatin1String("select") || key == QLatin1String("columns") || key == QLatin1String("on_conflict")) {
            continue;
        } else if (key == QLatin1String("order")) {
            // A repeated order, limit or offset replaces the earlier one, while filters add up:
            // age=gte.18 and age=lt.65 both stay and must both hold.
            level->query.order = parseOrder(value);
        } else if (key == QLatin1String("limit")) {
            level->query.limit = parseCount(value, "limit");
        } else if (key == QLatin1String("offset")) {
            level->query.offset = parseCount(value, "offset");
        } else if (key == QLatin1String("or") || key == QLatin1String("and")
                   || key == QLatin1String("not.or") || key == QLatin1String("not.and")) {
            const bool negated = key.startsWith(QLatin1String("not."));
            const bool isOr = key.endsWith(QLatin1String("or"));
            level->query.filters.push_back(parseLogic(isOr ? FilterNode::Kind::Or : FilterNode::Kind::And, negated, value));
        } else {
            level->query.filters.push_back(parseCondition(parseField(key), value));
        }
    }
}

// Writes one column reference. As the first field of a statement, data->items->0->>name with the
// cast text becomes (t0."data"->$1::text->$2::integer->>$3::text)::text. Column and cast are
// checked against fixed names, and path keys are bound.
QByteArray RestService::fieldSql(const CatalogueRelation& relation, const QByteArray& alias,
                                 const FieldRef& field, Sql& sql) {
    columnOrThrow(relation, field.column);
    QByteArray expression = alias + '.' + quoteIdentifier(field.column);
    for (const JsonPathStep& step : field.path) {
        bool numeric = false;
        // PostgreSQL's arrow operators take an integer as an array position and a text as an
        // object key, so the placeholder's type decides the meaning. A key that reads as a whole
        // number is used as a position.
        step.key.toInt(&numeric);
        expression += (step.asText ? "->>" : "->") + sql.bind(step.key) + (numeric ? "::integer" : "::text");
    }
    if (!field.cast.isEmpty()) {
        if (!kCasts.contains(field.cast.toLower())) {
            throw HttpError(400, QStringLiteral("PGRST100"), QStringLiteral("unsupported cast \"%1\"").arg(field.cast));
        }
        // The parentheses make the cast apply to the whole path; without them it would bind to the
        // last key's placeholder.
        expression = '(' + expression + ")::" + field.cast.toLower().toUtf8();
    }
    return expression;
}

// PostgreSQL's array literal for a list of texts: {"a","b \"c\""}
QString arrayLiteral(const QStringList& items) {
    // Each item is quoted, so commas, braces, empty strings and the word NULL are plain text
    // within the literal. Backslashes are doubled first; done second, that step would double the
    // ones just put before quotes. An empty list gives {}.
    QStringList quoted;
    for (QString item : items) {
        item.replace(QLatin1String("\\"), QLatin1String("\\\\"));
        item.replace(QLatin1String("\""), QLatin1String("\\\""));
        quoted << QLatin1Char('"') + item + QLatin1Char('"');
    }
    return QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
}

QByteArray RestService::conditionSql(const CatalogueRelation& relation, const QByteArray& alias,
                                     const FilterNode& node, Sql& sql) {
    QByteArray clause;
    // A group joins its children and wraps them in parentheses, so an OR keeps its meaning when
    // whereSql puts AND beside it and a NOT in front covers the whole group.
    if (node.kind != FilterNode::Kind::Condition) {
        QList<QByteArray> parts;
        for (const FilterNode& child : node.children) {
            parts << conditionSql(relation, alias, child, sql);
        }
        clause = '(' + parts.join(node.kind == FilterNode::Kind::And ? " AND " : " OR ") + ')';
    } else {
        const QByteArray field = fieldSql(relation, alias, node.field, sql);
        const QString& op = node.op;
        // The asterisk stands for LIKE's percent sign, so like.*smith* searches for %smith%.
        // Percent signs and underscores in the value keep their LIKE meaning.
        auto likePattern = [](QString value) { return value.replace(QLatin1Char('*'), QLatin1Char('%')); };
        if (op == QLatin1String("eq")) clause = field + " = " + sql.bind(node.value);
        else if (op == QLatin1String("neq")) clause = field + " <> " + sql.bind(node.value);
        else if (op == QLatin1String("gt")) clause = field + " > " + sql.bind(node.value);
        else if (op == QLatin1String("gte")) clause = field + " >= " + sql.bind(node.value);
        else if (op == QLatin1String("lt")) clause = field + " < " + sql.bind(node.value);
        else if (op == QLatin1String("lte")) clause = field + " <= " + sql.bind(node.value);
        else if (op == QLatin1String("like")) clause = field + "::text LIKE " + sql.bind(likePattern(node.value));
        else if (op == QLatin1String("ilike")) clause = field + "::text ILIKE " + sql.bind(likePattern(node.value));
        else if (op == QLatin1String("match")) clause = field + "::text ~ " + sql.bind(node.value);
        else if (op == QLatin1String("imatch")) clause = field + "::text ~* " + sql.bind(node.value);
        else if (op == QLatin1String("isdistinct")) clause = field + " IS DISTINCT FROM " + sql.bind(node.value);
        else if (op == QLatin1String("is")) {
            const QString value = node.value.toLower();
            // The words are fixed text and nothing is bound. parseCondition admitted just null,
            // true, false and unknown, so the last branch can only be unknown.
            clause = field + (value == QLatin1String("null") ? " IS NULL"
                              : value == QLatin1String("true") ? " IS TRUE"
                              : value == QLatin1String("false") ? " IS FALSE" : " IS UNKNOWN");
        } else if (op == QLatin1String("in")) {
            // The list travels as one array parameter, so the SQL text is the same for two items
            // or two thousand. An empty array makes the comparison false for each row.
            clause = field + " = ANY(" + sql.bind(arrayLiteral(node.list)) + ')';
        } else if (op == QLatin1String("cs")) clause = field + " @> " + sql.bind(node.value);
        else if (op == QLatin1String("cd")) clause = field + " <@ " + sql.bind(node.value);
        else if (op == QLatin1String("ov")) clause = field + " && " + sql.bind(node.value);
    }
    // NOT binds less tightly than comparisons, LIKE and IS, so a condition needs no parentheses.
    // SQL's NULL rules remain: not.eq.5 leaves out rows where the column is NULL, because the
    // comparison is neither true nor false.
    return node.negated ? "NOT " + clause : clause;
}

QByteArray RestService::joinSql(const Level& embed, const QByteArray& alias, const QByteArray& parentAlias) {
    QList<QByteArray> parts;
    // A key of two columns gives two comparisons joined by AND. A foreign key has at least one
    // column, so the result is not empty and callers write it straight after WHERE.
    for (qsizetype i = 0; i < embed.childColumns.size(); ++i) {
        parts << alias + '.' + quoteIdentifier(embed.childColumns[i]) + " = " + parentAlias + '.'
                + quoteIdentifier(embed.parentColumns[i]);
    }
    return parts.join(" AND ");
}

// Returns the conditions without the word WHERE, or an empty text when there are none, so callers
// have to test before adding the keyword. Reads, counts, writes and embeds use it, which keeps a
// total consistent with the rows it describes.
QByteArray RestService::whereSql(const Level& level, const QByteArray& alias, Sql& sql) {
    QList<QByteArray> parts;
    for (const FilterNode& filter : level.query.filters) {
        parts << conditionSql(*level.relation, alias, filter, sql);
    }
    for (const auto& embed : level.embeds) {
        // An embed is a subquery in the select list and cannot remove its parent's row, so an
        // inner embed is tested once more here as EXISTS. With posts, users!inner(id) and
        // users.name=eq.Ann, posts by other authors drop out. Without inner those posts stay, and
        // their users entry is null.
        if (!embed->inner) continue;
        const QByteArray inner = sql.nextAlias();
        QByteArray exists = "EXISTS (SELECT 1 FROM public." + quoteIdentifier(embed->relation->name) + ' '
            + inner + " WHERE " + joinSql(*embed, inner, alias);
        // Brings in the embed's own filters and the inner embeds below it. The filters are bound a
        // second time here, apart from those in embedSql.
        const QByteArray nested = whereSql(*embed, inner, sql);
        if (!nested.isEmpty()) exists += " AND " + nested;
        parts << exists + ')';
    }
    return parts.join(" AND ");
}

QByteArray RestService::orderSql(const Level& level, const QByteArray& alias, Sql& sql) {
    QList<QByteArray> parts;
    for (const OrderTerm& term : level.query.order) {
        QByteArray part = fieldSql(*level.relation, alias, term.field, sql) + (term.descending ? " DESC" : " ASC");
        // The first test asks whether the request said anything, the star reads what it said.
        // Without a word the clause is left out and PostgreSQL's own rule applies: NULLs last for
        // ASC, first for DESC.
        if (term.nullsFirst) part += *term.nullsFirst ? " NULLS FIRST" : " NULLS LAST";
        parts << part;
    }
    return parts.isEmpty() ? QByteArray() : " ORDER BY " + parts.join(", ");
}

QByteArray RestService::selectListSql(const Level& level, const QByteArray& alias, Sql& sql) {
    QList<QByteArray> parts;
    std::size_t embedIndex = 0;
    for (const SelectItem& item : level.select) {
        switch (item.kind) {
        case SelectItem::Kind::Star:
            parts << alias + ".*";
            break;
        case SelectItem::Kind::Field: {
            QString name = item.alias;
            // A path without an alias is named after its last key: data->address->>city comes out
            // as city.
            if (name.isEmpty()) name = item.field.path.empty() ? item.field.column : item.field.path.back().key;
            parts << fieldSql(*level.relation, alias, item.field, sql) + " AS " + quoteIdentifier(name);
            break;
        }
        case SelectItem::Kind::Embed:
            // Advances with each Embed item, matching the order in which buildLevel filled the
            // embeds.
            parts << embedSql(*level.embeds[embedIndex++], alias, sql);
            break;
        }
    }
    return parts.isEmpty() ? alias + ".*" : parts.join(", ");
}

// Builds a subquery that turns the related rows into one JSON value per parent row. For posts
// under users it reads (SELECT coalesce(json_agg(t2), '[]') FROM (SELECT ... FROM public."posts"
// t1 WHERE t1."author_id" = t0."id" ...) t2) AS "posts". The first alias names the table's row,
// the second the finished row that is aggregated.
QByteArray RestService::embedSql(const Level& embed, const QByteArray& parentAlias, Sql& sql) {
    const QByteArray alias = sql.nextAlias();
    const QByteArray rows = sql.nextAlias();
    QByteArray inner = "SELECT " + selectListSql(embed, alias, sql) + " FROM public."
        + quoteIdentifier(embed.relation->name) + ' ' + alias + " WHERE " + joinSql(embed, alias, parentAlias);
    const QByteArray where = whereSql(embed, alias, sql);
    if (!where.isEmpty()) inner += " AND " + where;
    // Every embedded row the request reads counts against one allowance (last, after the row
    // rules and filters): nested embeddings multiply, and one short query could otherwise hold a
    // worker until the statement time-out.
    inner += " AND corvane_rest.embedded_row(" + QByteArray::number(kMaxEmbeddedRows) + ')';
    inner += orderSql(embed, alias, sql);
    // The subquery runs for each parent row, so a limit of 5 means five rows per parent, not five
    // in total.
    if (embed.query.limit) inner += " LIMIT " + QByteArray::number(*embed.query.limit);
    if (embed.query.offset) inner += " OFFSET " + QByteArray::number(*embed.query.offset);
    // json_agg over no rows yields NULL, so coalesce makes it an empty list. A to-one embed
    // without a matching row stays null.
    if (embed.toMany) {
        return "(SELECT coalesce(json_agg(" + rows + "), '[]') FROM (" + inner + ") " + rows + ") AS "
            + quoteIdentifier(embed.name);
    }
    return "(SELECT row_to_json(" + rows + ") FROM (" + inner + " LIMIT 1) " + rows + ") AS "
        + quoteIdentifier(embed.name);
}

bool wantsSingleObject(const QHttpServerRequest& request) {
    return header(request, "Accept").contains("application/vnd.pgrst.object+json");
}

// The first pair with the key wins. A missing key and an empty value both test as empty, and
// callers treat them alike.
QString queryValue(const QList<QPair<QString, QString>>& pairs, const QString& key) {
    for (const auto& [name, value] : pairs) {
        if (name == key) return value;
    }
    return {};
}

// Body of a result: the array, or for a single-object request exactly one object.
QHttpServerResponse resultResponse(const QByteArray& array, qint64 rows, bool single, int status) {
    if (single) {
        // Both no row and several rows are refused. Callers also use this inside a transaction
        // purely for the exception, so it must be thrown before a response is built.
        if (rows != 1) {
            throw HttpError(406, QStringLiteral("PGRST116"),
                            QStringLiteral("JSON object requested, multiple (or no) rows returned"),
                            QStringLiteral("The result contains %1 rows").arg(rows));
        }
        // Taking element 0 relies on rows being the number of elements in the array, as the
        // queries that count and aggregate the same subquery provide.
        const Json list = json::tryParse(array);
        auto response = QHttpServerResponse(QByteArrayLiteral("application/vnd.pgrst.object+json; charset=utf-8"),
                                            json::dumpBytes(list.at(0)),
                                            static_cast<QHttpServerResponse::StatusCode>(status));
        return response;
    }
    return jsonResponse(array, status);
}

struct Range {
    std::optional<qint64> offset;
    std::optional<qint64> limit;
};

// Reads first-last, both inclusive, with or without items= in front. 0-24 gives offset 0 and limit
// 25; 10- gives offset 10 and no limit. A missing header leaves both unset. No dash, a start that
// is no number, or an end before the start, as in 24-0, is answered with 416.
Range rangeHeader(const QHttpServerRequest& request) {
    const QByteArray value = header(request, "Range").trimmed();
    Range range;
    if (value.isEmpty()) return range;
    const QByteArray bounds = value.startsWith("items=") ? value.mid(6) : value;
    const qsizetype dash = bounds.indexOf('-');
    bool okStart = false;
    const qint64 start = bounds.left(dash).toLongLong(&okStart);
    if (dash < 0 || !okStart || start < 0) {
        throw HttpError(416, QStringLiteral("PGRST103"), QStringLiteral("Requested range not satisfiable"),
                        QString::fromUtf8(value));
    }
    range.offset = start;
    const QByteArray endText = bounds.mid(dash + 1);
    if (!endText.isEmpty()) {
        bool okEnd = false;
        const qint64 end = endText.toLongLong(&okEnd);
        if (!okEnd || end < start) {
            throw HttpError(416, QStringLiteral("PGRST103"), QStringLiteral("Requested range not satisfiable"),
                            QString::fromUtf8(value));
        }
        // 0-9223372036854775807 asks for every row; its length would not fit in a count.
        range.limit = end - start < std::numeric_limits<qint64>::max() ? end - start + 1
                                                                     : std::numeric_limits<qint64>::max();
    }
    return range;
}

QByteArray contentRange(qint64 offset, qint64 rows, std::optional<qint64> total) {
    const QByteArray totalText = total ? QByteArray::number(*total) : QByteArray("*");
    // Without rows there is no first and last position, so a star takes their place. Offset 20
    // with 5 rows of 48 gives 20-24/48; an unknown total is written as a star too.
    if (rows <= 0) return "*/" + totalText;
    return QByteArray::number(offset) + '-' + QByteArray::number(offset + rows - 1) + '/' + totalText;
}

// Serves reads and writes of one table. The order matters: authenticate, resolve names and syntax,
// build the SQL text, then open the transaction. An unknown name therefore surfaces before a
// statement ran, which is what lets withFreshCatalogue repeat the call.
QHttpServerResponse RestService::handleTableOnce(const QString& table, const QHttpServerRequest& request) {
    const RequestAuth auth = m_context.authenticate(request);
    const auto method = request.method();
    const auto pairs = queryPairs(request);
    const Prefer prefer = parsePrefer(request);
    const bool single = wantsSingleObject(request);

    Level top;
    top.relation = &relationOrThrow(table);
    top.name = table;
    try {
        const QString selectText = queryValue(pairs, QStringLiteral("select"));
        // A missing or empty select means the whole row. The embeds built here are what
        // attachQuery resolves key prefixes against on the next line.
        buildLevel(top, selectText.isEmpty() ? parseSelect(QStringLiteral("*")) : parseSelect(selectText));
        attachQuery(top, pairs, {});
    } catch (const QuerySyntaxError& error) {
        throw syntaxError(error);
    }
    const CatalogueRelation& relation = *top.relation;

    if (method == Method::Get || method == Method::Head) {
        const Range range = rangeHeader(request);
        std::optional<qint64> limit = top.query.limit;
        // When both the query and the Range header limit the rows, the smaller limit holds:
        // limit=10 with Range 0-24 reads 10. For the start the query's offset takes precedence
        // over the header's.
        if (range.limit) limit = limit ? std::min(*limit, *range.limit) : *range.limit;
        const qint64 offset = top.query.offset.value_or(range.offset.value_or(0));

        Sql sql;
        const QByteArray alias = sql.nextAlias();
        const QByteArray columns = selectListSql(top, alias, sql);
        const QByteArray where = whereSql(top, alias, sql);
        const QByteArray from = " FROM public." + quoteIdentifier(relation.name) + ' ' + alias
            + (where.isEmpty() ? QByteArray() : " WHERE " + where);
        QByteArray inner = "SELECT " + columns + from + orderSql(top, alias, sql);
        if (limit) inner += " LIMIT " + QByteArray::number(*limit);
        if (offset) inner += " OFFSET " + QByteArray::number(offset);
        // Everything comes back in one row: the JSON text and the number of rows in it. This count
        // is taken after LIMIT and OFFSET.
        const QByteArray query = "SELECT coalesce(json_agg(_r), '[]')::text, count(*) FROM (" + inner + ") _r";
        // The count binds only the filters' values, so it gets its own parameter list.
        Sql countSql;
        const QByteArray countAlias = countSql.nextAlias();
        const QByteArray countWhere = whereSql(top, countAlias, countSql);
        // Leaves out order, limit and offset, so it gives the number of matching rows over all
        // pages.
        const QByteArray countQuery = "SELECT count(*) FROM public." + quoteIdentifier(relation.name) + ' ' + countAlias
            + (countWhere.isEmpty() ? QByteArray() : " WHERE " + countWhere);

        QByteArray body;
        qint64 rows = 0;
        std::optional<qint64> total;
        // Both statements run in one transaction under the caller's role, so the total covers the
        // rows that role may see. It is read-only, since a read has nothing to change.
        m_context.inRoleTransaction(auth, [&](PgConnection& db) {
            if (method == Method::Get) {
                const PgResult result = db.exec(query, sql.params);
                body = result.value(0, 0);
                rows = result.value(0, 1).toLongLong();
            }
            if (prefer.countExact) {
                total = db.exec(countQuery, countSql.params).value(0, 0).toLongLong();
                if (method == Method::Head) {
                    // HEAD skips the main query, so the number of rows is worked out. Total 48,
                    // offset 40 and limit 25 give 8; offset 60 would give -12 and is raised to 0.
                    // Without a requested count, rows stays 0.
                    rows = std::max<qint64>(0, std::min(*total - offset, limit.value_or(*total)));
                }
            }
        }, ServiceContext::Access::ReadOnly);
        int status = 200;
        // 206 tells the client that more rows exist than it got. That needs a known total, so
        // without a count preference a cut-off page is answered with 200.
        if (total && rows < *total && (offset > 0 || limit)) status = 206;
        QHttpServerResponse response = method == Method::Head
            ? QHttpServerResponse(static_cast<QHttpServerResponse::StatusCode>(status))
            : resultResponse(body, rows, single, status);
        response.setHeader("Content-Range", contentRange(offset, rows, total));
        return response;
    }

    if (method != Method::Post && method != Method::Patch && method != Method::Delete) {
        throw HttpError(405, QStringLiteral("PGRST117"), QStringLiteral("Unsupported HTTP method"));
    }
    // Also covers materialized views, which the catalogue marks the same way.
    if (relation.isView) {
        throw HttpError(405, QStringLiteral("PGRST117"),
                        QStringLiteral("Cannot write to the view 'public.%1'").arg(relation.name));
    }
    // Tested before the body is scanned for its keys, so an oversized body costs no parsing.
    if (request.body().size() > m_context.config().maxBodyBytes) {
        throw HttpError(413, QStringLiteral("PGRST102"), QStringLiteral("Request body too large"));
    }

    Sql sql;
    // The same alias names the table in the write and the rows in _w afterwards. That is why the
    // select list and order, written for a table's alias, also fit the returned rows.
    const QByteArray alias = sql.nextAlias();
    const QByteArray tableSql = "public." + quoteIdentifier(relation.name);
    QByteArray write;
    int successStatus = 200;
    bool nothingToWrite = false;

    // Other values, and no value at all, count as not wanting the rows back. The statement then
    // returns a constant per row, which is enough to count them.
    const bool representation = prefer.returning == QLatin1String("representation");
    // An update or delete that returns nothing reads no column back, so a table whose secret
    // columns the caller may not read can still be written where its rules allow.
    const QByteArray returningSql = representation ? " RETURNING " + alias + ".*" : QByteArray(" RETURNING 1");
    if (method == Method::Post || method == Method::Patch) {
        // Trimming puts the first meaningful character at the front, and that one character tells
        // an array from an object below.
        const QByteArray rawBody = request.body().trimmed();
        const RequestKeys& body = bodyKeys(rawBody);
        const bool isArray = rawBody.startsWith('[');
        if (isArray && body.shape == RequestKeys::Shape::Other && method == Method::Post) {
            throw HttpError(400, QStringLiteral("PGRST102"), QStringLiteral("All object keys must match"));
        }
        // An insert takes one object or an array of objects. An update takes a single object,
        // because one set of new values applies to all matching rows.
        if (!(body.shape == RequestKeys::Shape::Object
              || (body.shape == RequestKeys::Shape::ArrayOfObjects && method == Method::Post))) {
            throw HttpError(400, QStringLiteral("PGRST102"), QStringLiteral("Empty or invalid json"));
        }
        // The written columns: ?columns=, else every key the rows name, in first-seen order.
        QStringList columns;
        const QString columnsParam = queryValue(pairs, QStringLiteral("columns"));
        // With columns given, other keys in the body are ignored. The list decides more than
        // names: a column outside it gets its default on insert, while a listed column that a row
        // leaves out is written as NULL.
        if (!columnsParam.isEmpty()) {
            for (const QString& column : columnsParam.split(QLatin1Char(','))) columns << column.trimmed().remove(QLatin1Char('"'));
        } else {
            columns = body.keys;
        }
        for (const QString& column : columns) {
            // The names are about to become SQL identifiers, so they have to exist in the
            // relation. PGRST204 lets withFreshCatalogue look for a column added since the last
            // load.
            if (!relation.column(column)) {
                throw HttpError(400, QStringLiteral("PGRST204"),
                                QStringLiteral("Could not find the '%1' column of '%2' in the schema cache").arg(column, relation.name));
            }
        }
        QList<QByteArray> quoted;
        for (const QString& column : columns) quoted << quoteIdentifier(column);
        // Wrapping a lone object in brackets lets one form of INSERT serve both bodies.
        const QByteArray payload = isArray ? rawBody : '[' + rawBody + ']';

        if (method == Method::Post) {
            successStatus = 201;
            // An empty array has no row to insert. No statement is run, and the answer reports an
            // empty result with the usual 201.
            if (body.rows == 0) {
                nothingToWrite = true;
            } else if (columns.isEmpty()) {
                // An object with no keys: one row of defaults.
                write = "INSERT INTO " + tableSql + " AS " + alias + " DEFAULT VALUES RETURNING " + alias + ".*";
            } else {
                // The body goes over as a single parameter and PostgreSQL converts it with the
                // table's row type, so numbers and dates are not reshaped on the way.
                // {"title":"x"} for notes gives INSERT INTO public."notes" AS t0 ("title") SELECT
                // "title" FROM json_populate_recordset(NULL::public."notes", $1::json).
                write = "INSERT INTO " + tableSql + " AS " + alias + " (" + quoted.join(", ") + ") SELECT "
                    + quoted.join(", ") + " FROM json_populate_recordset(NULL::" + tableSql + ", "
                    + sql.bind(QString::fromUtf8(payload)) + "::json)";
                const QString onConflict = queryValue(pairs, QStringLiteral("on_conflict"));
                // Either a resolution preference or on_conflict turns the insert into an upsert.
                // The conflict columns come from on_conflict when it is given, otherwise from the
                // primary key; a table without one has nothing to detect duplicates by and is
                // refused.
                if (!prefer.resolution.isEmpty() || !onConflict.isEmpty()) {
                    QStringList target;
                    if (!onConflict.isEmpty()) {
                        for (const QString& column : onConflict.split(QLatin1Char(','))) {
                            target << columnOrThrow(relation, column.trimmed()).name;
                        }
                    } else {
                        target = relation.primaryKey;
                    }
                    if (target.isEmpty()) {
                        throw HttpError(400, QStringLiteral("PGRST100"),
                                        QStringLiteral("on_conflict needs columns: 'public.%1' has no primary key").arg(relation.name));
                    }
                    QList<QByteArray> targetSql;
                    for (const QString& column : target) targetSql << quoteIdentifier(column);
                    // A skipped duplicate is not returned by RETURNING, so the answer and its
                    // count hold just the rows that were inserted.
                    if (prefer.resolution == QLatin1String("ignore-duplicates")) {
                        write += " ON CONFLICT (" + targetSql.join(", ") + ") DO NOTHING";
                    } else {
                        QList<QByteArray> sets;
                        // EXCLUDED is the row that could not be inserted. Columns the body did not
                        // name are not in the list, so an existing row keeps its values there.
                        for (const QByteArray& column : quoted) sets << column + " = EXCLUDED." + column;
                        write += " ON CONFLICT (" + targetSql.join(", ") + ") DO UPDATE SET " + sets.join(", ");
                    }
                }
                write += " RETURNING " + alias + ".*";
            }
        } else {
            // An empty object changes nothing, and an UPDATE without a SET list is not valid SQL,
            // so no statement is built.
            if (columns.isEmpty()) {
                nothingToWrite = true;
            } else {
                QList<QByteArray> sets;
                // The table and _b have the same column names, so the value has to say which one
                // it comes from.
                for (const QByteArray& column : quoted) sets << column + " = _b." + column;
                // json_populate_record yields exactly one row, so joining it without a condition
                // pairs each target row with the same new values and multiplies nothing.
                write = "UPDATE " + tableSql + " AS " + alias + " SET " + sets.join(", ")
                    + " FROM json_populate_record(NULL::" + tableSql + ", " + sql.bind(QString::fromUtf8(rawBody))
                    + "::json) AS _b";
                // The filters are bound after the body, so their placeholders start at $2 here.
                const QByteArray where = whereSql(top, alias, sql);
                if (!where.isEmpty()) write += " WHERE " + where;
                write += returningSql;
            }
        }
    } else {
        write = "DELETE FROM " + tableSql + " AS " + alias;
        const QByteArray where = whereSql(top, alias, sql);
        if (!where.isEmpty()) write += " WHERE " + where;
        write += returningSql;
    }

    QByteArray body = "[]";
    qint64 rows = 0;
    if (!nothingToWrite) {
        // The returned rows are read back through the same select list as a read would use.
        const QByteArray returned = "SELECT coalesce(json_agg(_r), '[]')::text, count(*) FROM (SELECT "
            + (representation ? selectListSql(top, alias, sql) : QByteArray("1")) + " FROM _w " + alias
            + (representation ? orderSql(top, alias, sql) : QByteArray()) + ") _r";
        // The write runs inside WITH and the outer query reads what it returned. Both see the
        // database as it was before the statement, so the new values are visible through _w, while
        // an embed that reads the same table still shows its former rows.
        const QByteArray statement = "WITH _w AS (" + write + ") " + returned;
        m_context.inRoleTransaction(auth, [&](PgConnection& db) {
            const PgResult result = db.exec(statement, sql.params);
            body = result.value(0, 0);
            rows = result.value(0, 1).toLongLong();
            // Checked even when no rows are sent back: an update that asked for a single object
            // but hit two rows is undone and answered with 406.
            if (single && rows != 1) {
                // Throwing inside the transaction undoes the write.
                resultResponse(body, rows, true, 200);
            }
        });
    }
    // Without representation an insert answers 201 and an update or delete 204, both without a
    // body. When nothing was written, body and rows still hold the empty list and zero set above.
    QHttpServerResponse response = representation ? resultResponse(body, rows, single, successStatus)
                                                  : emptyResponse(method == Method::Post ? 201 : 204);
    response.setHeader("Content-Range", "*/" + (prefer.countExact ? QByteArray::number(rows) : QByteArray("*")));
    return response;
}

// Calls a database function in four steps: collect the argument names, pick the overload they fit,
// build a call that unpacks the arguments from one JSON parameter, and choose the query form by
// what the function returns. POST carries arguments in the body; GET and HEAD carry them in the
// query.
QHttpServerResponse RestService::handleRpcOnce(const QString& name, const QHttpServerRequest& request) {
    const RequestAuth auth = m_context.authenticate(request);
    const auto method = request.method();
    if (method != Method::Post && method != Method::Get && method != Method::Head) {
        throw HttpError(405, QStringLiteral("PGRST117"), QStringLiteral("Unsupported HTTP method"));
    }
    if (request.body().size() > m_context.config().maxBodyBytes) {
        throw HttpError(413, QStringLiteral("PGRST102"), QStringLiteral("Request body too large"));
    }
    const auto pairs = queryPairs(request);
    const Prefer prefer = parsePrefer(request);
    const bool single = wantsSingleObject(request);

    // POST arguments go to PostgreSQL as the body's own text; only their names are read here.
    QByteArray postedArguments = "{}";
    QStringList given;
    if (method == Method::Post) {
        const QByteArray rawBody = request.body().trimmed();
        // An empty body is a call without arguments; the text {} set above stands in for it.
        if (!rawBody.isEmpty()) {
            const RequestKeys& keys = bodyKeys(rawBody);
            if (keys.shape != RequestKeys::Shape::Object) {
                throw HttpError(400, QStringLiteral("PGRST102"), QStringLiteral("Empty or invalid json"));
            }
            postedArguments = rawBody;
            given = keys.keys;
        }
    }

    const auto candidates = catalogue().functions(name);
    // GET passes arguments as query keys; keys that are no argument name stay filters.
    auto argumentNames = [](const CatalogueFunction* function) {
        QStringList names;
        for (const auto& argument : function->arguments) names << argument.name;
        return names;
    };
    const CatalogueFunction* function = nullptr;
    for (const CatalogueFunction* candidate : candidates) {
        const QStringList names = argumentNames(candidate);
        QStringList supplied = given;
        // In a GET just the keys that match this candidate's arguments count as supplied, so the
        // set is worked out anew for each overload. In a POST the names are fixed by the body, and
        // a name the candidate lacks rules it out.
        if (method != Method::Post) {
            for (const auto& [key, value] : pairs) {
                if (names.contains(key) && !supplied.contains(key)) supplied << key;
            }
        }
        // An overload fits when each supplied name is one of its arguments and each argument
        // without a default is supplied. For f(a, b default 1), the name a fits, and so do a and
        // b, but b by itself does not. The first overload that fits is taken.
        bool fits = true;
        for (const QString& key : supplied) fits = fits && names.contains(key);
        for (const auto& argument : candidate->arguments) {
            fits = fits && (argument.hasDefault || supplied.contains(argument.name));
        }
        if (fits) {
            function = candidate;
            // From here on given holds the names that belong to the chosen function. The later
            // steps use it to build the call and to keep arguments out of the filters.
            given = supplied;
            break;
        }
    }
    if (!function) {
        QStringList sorted = given;
        // Sorted, so the message does not depend on the order in which the client sent the names.
        sorted.sort();
        throw HttpError(404, QStringLiteral("PGRST202"),
                        QStringLiteral("Could not find the function public.%1(%2) in the schema cache").arg(name, sorted.join(QStringLiteral(", "))),
                        QStringLiteral("Searched for the function public.%1 with parameters %2 or with a single unnamed json/jsonb parameter, but no matches were found in the schema cache.")
                            .arg(name, sorted.join(QStringLiteral(", "))));
    }
    QByteArray argumentsText = postedArguments;
    if (method != Method::Post) {
        Json arguments = Json::object();
        for (const auto& [key, value] : pairs) {
            // Query values are put in as JSON strings, and json_to_record converts them to the
            // declared types: n=5 becomes {"n":"5"} and arrives as the integer 5.
            if (given.contains(key)) arguments[key.toStdString()] = value.toStdString();
        }
        argumentsText = json::dumpBytes(arguments);
    }

    Sql sql;
    QList<QByteArray> calls;
    QList<QByteArray> definitions;
    for (const auto& argument : function->arguments) {
        // An argument that was not supplied is left out of the call altogether, so the function's
        // own default applies; passing NULL would override it. Named notation makes the order
        // unimportant.
        if (!given.contains(argument.name)) continue;
        calls << quoteIdentifier(argument.name) + " := _a." + quoteIdentifier(argument.name);
        // The type is the text PostgreSQL itself gave for it when the catalogue was loaded, not
        // something from the request.
        definitions << quoteIdentifier(argument.name) + ' ' + argument.type.toUtf8();
    }
    const QByteArray argumentsParam = sql.bind(QString::fromUtf8(argumentsText));
    // For add with a and b the finished query is SELECT to_json(public."add"("a" := _a."a", "b" :=
    // _a."b"))::text, 1 FROM json_to_record($1::json) AS _a("a" integer, "b" integer).
    const QByteArray call = "public." + quoteIdentifier(function->name) + '(' + calls.join(", ") + ')';
    const QByteArray source = definitions.isEmpty()
        ? QByteArray()
        : "json_to_record(" + argumentsParam + "::json) AS _a(" + definitions.join(", ") + ")";
    // A call without arguments has no placeholder, and PostgreSQL rejects a statement that
    // receives more parameters than it uses. This has to happen before filters are bound, so that
    // the first of them becomes $1.
    if (definitions.isEmpty()) sql.params.clear();

    QByteArray query;
    bool isArray = false;
    if (function->returnsRows) {
        // Rows from a function read like a relation: select, filters, order and paging apply.
        CatalogueRelation resultRelation;
        resultRelation.name = function->name;
        // Dresses the result columns up as a relation, so the select and filter code for tables
        // can be reused. Types are left empty, because the lookups made here go by name.
        for (const QString& column : function->resultColumns) resultRelation.columns.push_back({column, {}, false, false});
        Level top;
        top.relation = &resultRelation;
        try {
            const QString selectText = queryValue(pairs, QStringLiteral("select"));
            const SelectList select = selectText.isEmpty() ? parseSelect(QStringLiteral("*")) : parseSelect(selectText);
            for (const SelectItem& item : select) {
                // Embeds are resolved through foreign keys, which a function result does not have.
                if (item.kind == SelectItem::Kind::Embed) {
                    throw HttpError(400, QStringLiteral("PGRST100"), QStringLiteral("embedding is not supported on function results"));
                }
            }
            buildLevel(top, select);
            // Keys already used as arguments are skipped; the rest are read as filters, order and
            // paging on the result.
            attachQuery(top, pairs, given);
        } catch (const QuerySyntaxError& error) {
            throw syntaxError(error);
        }
        const QByteArray alias = sql.nextAlias();
        // LATERAL lets the call refer to the columns of _a standing before it. Without arguments
        // there is no _a, and the function is the sole source.
        QByteArray inner = "SELECT " + selectListSql(top, alias, sql) + " FROM "
            + (source.isEmpty() ? QByteArray() : source + ", LATERAL ") + call + ' ' + alias;
        const QByteArray where = whereSql(top, alias, sql);
        if (!where.isEmpty()) inner += " WHERE " + where;
        inner += orderSql(top, alias, sql);
        if (top.query.limit) inner += " LIMIT " + QByteArray::number(*top.query.limit);
        if (top.query.offset) inner += " OFFSET " + QByteArray::number(*top.query.offset);
        if (function->returnsSet) {
            isArray = true;
            query = "SELECT coalesce(json_agg(_r), '[]')::text, count(*) FROM (" + inner + ") _r";
        } else {
            query = "SELECT (SELECT row_to_json(_r) FROM (" + inner + ") _r WHERE _r IS NOT NULL)::text, 1";
        }
    } else if (function->returnsSet) {
        isArray = true;
        // The alias v gives the returned value a name, so the list holds the plain values instead
        // of one-field objects.
        query = "SELECT coalesce(json_agg(_r.v), '[]')::text, count(*) FROM (SELECT " + call + " AS v"
            + (source.isEmpty() ? QByteArray() : " FROM " + source) + ") _r";
    } else {
        query = "SELECT to_json(" + call + ")::text, 1" + (source.isEmpty() ? QByteArray() : " FROM " + source);
    }

    QByteArray body;
    qint64 rows = 0;
    bool isNull = false;
    // GET and HEAD run in a read-only transaction, so a function that writes has to be called with
    // POST.
    m_context.inRoleTransaction(auth, [&](PgConnection& db) {
        const PgResult result = db.exec(query, sql.params);
        if (result.rows() > 0) {
            isNull = result.isNull(0, 0);
            body = result.value(0, 0);
            rows = result.value(0, 1).toLongLong();
        } else {
            isNull = true;
        }
        // Throws inside the transaction, so whatever the function wrote is undone along with the
        // refusal. Results that are no list pass without this test.
        if (single && isArray && rows != 1) resultResponse(body, rows, true, 200);
    }, method == Method::Post ? ServiceContext::Access::ReadWrite : ServiceContext::Access::ReadOnly);
    // The function has run by now; there is just no value to send.
    if (function->returnsVoid) {
        return emptyResponse(204);
    }
    // An SQL NULL has no text, and an empty body would not be JSON, so the literal null is sent.
    if (isNull) body = "null";
    QHttpServerResponse response = method == Method::Head ? emptyResponse(200)
        : isArray ? resultResponse(body, rows, single, 200) : jsonResponse(body, 200);
    if (isArray) response.setHeader("Content-Range", contentRange(0, rows, prefer.countExact ? std::optional<qint64>(rows) : std::nullopt));
    return response;
}

// The outermost layer of a REST request: it turns whatever the handler throws into an error
// response, so that no exception reaches the dispatcher. The catch-all at the end takes types not
// derived from std::exception.
template <typename Handler>
QHttpServerResponse guarded(ServiceContext& context, const QHttpServerRequest& request, Handler&& handler) {
    try {
        return handler();
    } catch (const HttpError& error) {
        return errorResponse(error);
    } catch (const PgError& error) {
        // The translation of a database error depends on whether the caller is signed in, and the
        // handler's own auth is gone by now, so the request is authenticated again. If that fails
        // with an HttpError, the value stays true and the database error is still the one
        // reported.
        bool signedIn = true;
        try {
            signedIn = context.authenticate(request).signedIn();
        } catch (const HttpError&) {
        }
        return errorResponse(httpErrorFrom(error, signedIn));
    } catch (const QuerySyntaxError& error) {
        return errorResponse(syntaxError(error));
    } catch (const std::exception& error) {
        return errorResponse(HttpError(500, QStringLiteral("PGRST000"), QString::fromUtf8(error.what())));
    } catch (...) {
        return errorResponse(HttpError(500, QStringLiteral("PGRST000"), QStringLiteral("Unexpected server error")));
    }
}

// The embedded-row allowance of a request: counted in a setting local to the request's
// transaction, refused with 54000 (413) past the limit.
constexpr char kEmbeddedRowSchemaSql[] = R"SQL(
CREATE SCHEMA IF NOT EXISTS corvane_rest;
REVOKE ALL ON SCHEMA corvane_rest FROM PUBLIC;
GRANT USAGE ON SCHEMA corvane_rest TO anon, authenticated, service_role;
CREATE OR REPLACE FUNCTION corvane_rest.embedded_row(p_limit integer) RETURNS boolean
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  counted integer := coalesce(nullif(current_setting('corvane.embedded_rows', true), ''), '0')::integer + 1;
BEGIN
  IF counted > p_limit THEN
    RAISE EXCEPTION 'The embedded resources of this request hold more than % rows', p_limit
      USING ERRCODE = '54000', HINT = 'Ask for fewer rows: filter the request or set a limit on the embedded resources.';
  END IF;
  PERFORM set_config('corvane.embedded_rows', counted::text, true);
  RETURN true;
END
$$;
REVOKE ALL ON FUNCTION corvane_rest.embedded_row(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION corvane_rest.embedded_row(integer) TO anon, authenticated, service_role;
)SQL";

// Each worker keeps its own catalogue: a reload on one never moves the rows another is reading.
RestService& restServiceOfThisThread(ServiceContext& context) {
    // One service per thread also means its catalogue, load timer and body keys need no lock. It
    // is built on the thread's first REST request and keeps the context it was given then.
    thread_local std::unique_ptr<RestService> service;
    if (!service) {
        service = std::make_unique<RestService>(context);
    }
    return *service;
}

void registerRestRoutes(RequestDispatcher& server, ServiceContext& context) {
    // The function embedded_row has to exist before a route can answer, because each embedding
    // query calls it.
    applyServiceSchema(context.database(), "rest", kEmbeddedRowSchemaSql);
    // The route keeps a reference to the context, which therefore has to outlive the server's
    // routes. The inner lambda is run before this one returns, so it may capture by reference.
    server.route(QStringLiteral("/rest/v1/rpc/<arg>"), [&context](const QString& name, const QHttpServerRequest& request) {
        return guarded(context, request, [&] { return restServiceOfThisThread(context).handleRpc(name, request); });
    });
    server.route(QStringLiteral("/rest/v1/<arg>"), [&context](const QString& table, const QHttpServerRequest& request) {
        return guarded(context, request, [&] { return restServiceOfThisThread(context).handleTable(table, request); });
    });
}

} // namespace

CORVANE_BACKEND_ROUTE_MODULE(rest, registerRestRoutes);

} // namespace corvane::backend
