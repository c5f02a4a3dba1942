/*
 * Reads the public schema out of PostgreSQL's system tables with four queries and keeps it in
 * memory for lookups by name. load() fills the relations first, because the primary keys are then
 * attached to entries that must already exist; foreign keys and functions follow. The lookups hand
 * out pointers into these containers, so they hold just until the next load(). Lists of names
 * arrive as JSON arrays, which jsonTextList unpacks.
 */
#include "rest_catalogue.h"

#include "core/json/json.h"
#include "pg.h"

namespace corvane::backend {
namespace {

// An item that is not a string becomes a null QString instead of being dropped, so positions stay
// aligned: load() reads names, modes and types of a function by the same index. Text that does not
// yield an array gives an empty list.
QStringList jsonTextList(const QByteArray& text) {
    QStringList list;
    const Json value = json::tryParse(text);
    if (value.is_array()) {
        for (const auto& item : value) {
            list << (item.is_string() ? QString::fromStdString(item.get<std::string>()) : QString());
        }
    }
    return list;
}

// Levenshtein distance with two rows instead of a full table. After the swap, previous holds the
// row just finished, which is why the result is read from it; with an empty a the loop is skipped
// and it still holds 0 to b.size(), the cost of inserting b. "user" against "users" gives 1.
int editDistance(const QString& a, const QString& b) {
    std::vector<int> previous(b.size() + 1), current(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j) previous[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

} // namespace

const CatalogueColumn* CatalogueRelation::column(const QString& name) const {
    for (const auto& column : columns) {
        if (column.name == name) {
            return &column;
        }
    }
    return nullptr;
}

void Catalogue::load(PgConnection& db) {
    m_relations.clear();
    m_foreignKeys.clear();
    m_functions.clear();

    const PgResult columns = db.exec(
        "SELECT c.relname, c.relkind, a.attname, format_type(a.atttypid, a.atttypmod),"
        " t.typcategory = 'A', a.atttypid IN ('json'::regtype, 'jsonb'::regtype)"
        " FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
        " JOIN pg_type t ON t.oid = a.atttypid"
        " WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v', 'm', 'p', 'f')"
        " ORDER BY c.relname, a.attnum");
    // The query returns one row per column, sorted by relation and column number. The first row of
    // a relation creates its entry and later rows append, so columns keep their table order.
    for (int row = 0; row < columns.rows(); ++row) {
        auto& relation = m_relations[columns.text(row, 0)];
        relation.name = columns.text(row, 0);
        // Materialized views count as views too, and the table handler refuses writes to both.
        // Partitioned and foreign tables count as tables.
        relation.isView = columns.value(row, 1) == "v" || columns.value(row, 1) == "m";
        relation.columns.push_back({columns.text(row, 2), columns.text(row, 3),
                                    columns.value(row, 4) == "t", columns.value(row, 5) == "t"});
    }

    const PgResult keys = db.exec(
        "SELECT c.relname, array_to_json(array(SELECT a.attname FROM unnest(i.indkey::int2[])"
        " WITH ORDINALITY k(num, ord) JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.num"
        " ORDER BY k.ord))"
        " FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid"
        " JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE i.indisprimary AND n.nspname = 'public'");
    // The key columns come in index order, not table order. A key whose relation the first query
    // did not return is skipped.
    for (int row = 0; row < keys.rows(); ++row) {
        auto found = m_relations.find(keys.text(row, 0));
        if (found != m_relations.end()) {
            found->primaryKey = jsonTextList(keys.value(row, 1));
        }
    }

    const PgResult foreign = db.exec(
        "SELECT con.conname, c.relname,"
        " array_to_json(array(SELECT a.attname FROM unnest(con.conkey) WITH ORDINALITY k(num, ord)"
        "  JOIN pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.num ORDER BY k.ord)),"
        " fc.relname,"
        " array_to_json(array(SELECT a.attname FROM unnest(con.confkey) WITH ORDINALITY k(num, ord)"
        "  JOIN pg_attribute a ON a.attrelid = con.confrelid AND a.attnum = k.num ORDER BY k.ord))"
        " FROM pg_constraint con"
        " JOIN pg_class c ON c.oid = con.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace"
        " JOIN pg_class fc ON fc.oid = con.confrelid JOIN pg_namespace fn ON fn.oid = fc.relnamespace"
        " WHERE con.contype = 'f' AND n.nspname = 'public' AND fn.nspname = 'public'"
        " ORDER BY con.conname");
    // Both column lists are sorted by their position in the constraint, so columns[i] refers to
    // referencedColumns[i]; joins are built on that pairing. Sorting by constraint name keeps the
    // order of candidate keys the same from one load to the next.
    for (int row = 0; row < foreign.rows(); ++row) {
        m_foreignKeys.push_back({foreign.text(row, 0), foreign.text(row, 1),
                                 jsonTextList(foreign.value(row, 2)), foreign.text(row, 3),
                                 jsonTextList(foreign.value(row, 4))});
    }

    const PgResult functions = db.exec(
        "SELECT p.proname,"
        " coalesce(array_to_json(p.proargnames), '[]'),"
        " coalesce(array_to_json(p.proargmodes), '[]'),"
        " array_to_json(array(SELECT format_type(x, NULL) FROM"
        "  unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) WITH ORDINALITY u(x, ord) ORDER BY ord)),"
        " p.pronargdefaults, p.proretset, format_type(p.prorettype, NULL), t.typtype, p.provolatile,"
        " array_to_json(array(SELECT a.attname FROM pg_attribute a WHERE a.attrelid = t.typrelid"
        "  AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum)),"
        " p.prorettype = 'void'::regtype"
        " FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
        " JOIN pg_type t ON t.oid = p.prorettype"
        " WHERE n.nspname = 'public' AND p.prokind = 'f'");
    for (int row = 0; row < functions.rows(); ++row) {
        CatalogueFunction function;
        function.name = functions.text(row, 0);
        const QStringList names = jsonTextList(functions.value(row, 1));
        const QStringList modes = jsonTextList(functions.value(row, 2));
        const QStringList types = jsonTextList(functions.value(row, 3));
        QStringList outColumns;
        for (qsizetype i = 0; i < types.size(); ++i) {
            // PostgreSQL leaves the modes NULL when a function has input arguments alone, so a
            // missing mode means input. Mode b is both input and output and lands in both lists; t
            // is a column of RETURNS TABLE. With f(a integer, OUT b text) the modes are i and o: a
            // becomes an argument, b a result column.
            const QString mode = i < modes.size() ? modes[i] : QStringLiteral("i");
            const QString name = i < names.size() ? names[i] : QString();
            if (mode == QLatin1String("i") || mode == QLatin1String("b") || mode == QLatin1String("v")) {
                function.arguments.push_back({name, types[i], false});
            }
            if (mode == QLatin1String("o") || mode == QLatin1String("b") || mode == QLatin1String("t")) {
                outColumns << name;
            }
        }
        const int defaults = functions.text(row, 4).toInt();
        // Defaults can stand only at the end of the input arguments, so the count is applied from
        // the back: three arguments with two defaults mark indexes 2 and 1.
        for (int i = 0; i < defaults && i < int(function.arguments.size()); ++i) {
            function.arguments[function.arguments.size() - 1 - i].hasDefault = true;
        }
        function.returnsSet = functions.value(row, 5) == "t";
        function.returnType = functions.text(row, 6);
        function.isVolatile = functions.value(row, 8) == "v";
        function.returnsVoid = functions.value(row, 10) == "t";
        // A composite type brings its own columns. OUT columns are used just for the type record:
        // a function with a single OUT argument returns that argument's type and is treated as a
        // plain value.
        if (functions.value(row, 7) == "c") {
            function.returnsRows = true;
            function.resultColumns = jsonTextList(functions.value(row, 9));
        } else if (!outColumns.isEmpty() && function.returnType == QLatin1String("record")) {
            function.returnsRows = true;
            function.resultColumns = outColumns;
        }
        m_functions.insert(function.name, function);
    }
}

const CatalogueRelation* Catalogue::relation(const QString& name) const {
    auto found = m_relations.constFind(name);
    return found == m_relations.constEnd() ? nullptr : &*found;
}

std::vector<const CatalogueFunction*> Catalogue::functions(const QString& name) const {
    std::vector<const CatalogueFunction*> list;
    // Overloads share one key in the multi-hash and lie next to each other, so the walk ends at
    // the first different key. An unknown name gives an empty list.
    for (auto it = m_functions.constFind(name); it != m_functions.constEnd() && it.key() == name; ++it) {
        list.push_back(&*it);
    }
    return list;
}

QString Catalogue::closestRelation(const QString& name) const {
    QString best;
    // Starting at 4 admits names at most three edits away; with nothing that near the result is a
    // null string and the caller gives no hint.
    int bestDistance = 4;
    for (auto it = m_relations.constBegin(); it != m_relations.constEnd(); ++it) {
        const int distance = editDistance(name, it.key());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = it.key();
        }
    }
    return best;
}

} // namespace corvane::backend
