// A row of a company or a project stays there whatever its caller may write elsewhere: every
// table of the public schema with a workspace or project column, found in the catalogue, is
// walked with a caller who administers both companies.
#include "backend/support/backend_fixture.h"

#include <QStringList>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// With this header a POST becomes an upsert: a row that collides on the on_conflict columns is
// updated instead of refused, and the reply carries the resulting rows.
const QPair<QByteArray, QByteArray> kMergeDuplicates{"Prefer", "resolution=merge-duplicates,return=representation"};

// One catalogue row, as scopedTables reads it. homeRow decides from these fields whether the
// column needs a value and which one.
struct Column {
    QString name;
    QString type;
    bool required = false;  // NOT NULL without a default (an identity column has one)
    QString refersTo;       // "schema.table.column" of a one-column foreign key, else ""
};

// The scope lists say which columns must not change. primaryKey is in index order and finds the
// same row again, both in URLs and in SQL.
struct Table {
    QString name;
    std::vector<Column> columns;
    QStringList primaryKey;
    QStringList workspaceColumns;  // workspace_id, or a column referring to public.workspaces
    QStringList projectColumns;    // project_id, or a column referring to public.projects
};

// Columns whose CHECK rules a made-up text would not meet.
const std::map<QString, Json> kChosenValues = {
    {QStringLiteral("account_deletion_requests.scope"), "personal_account"},
    {QStringLiteral("project_design_records.kind"), "team"},
};

// Builds a home row for a table found in the catalogue, names it by its key, and reads its scope
// back by SQL, so a test judges what is stored and not only what the API answered.
class RowScopeTest : public ::testing::Test {
protected:
    // mover is the caller and gets both companies, so a refused move cannot be put down to missing
    // rights on the target side. subject only fills columns that refer to a user.
    void SetUp() override {
        mover = fixture.createUser(QStringLiteral("scope-mover"));
        subject = fixture.createUser(QStringLiteral("scope-subject"));
        home = fixture.createWorkspace(mover, QStringLiteral("Home Co"));
        own = fixture.createWorkspace(mover, QStringLiteral("Own Co"));
        homeProject = fixture.createProject(home, QStringLiteral("Home project"));
        ownProject = fixture.createProject(own, QStringLiteral("Own project"));
    }

    // Every ordinary table of the public schema with a workspace or project column.
    std::vector<Table> scopedTables() const {
        // One result row per live column. A foreign key counts only when it consists of exactly
        // this column, so a composite key leaves refers_to empty. key_position starts at 1 within
        // the primary key, and 0 means the column is not part of it.
        const Json rows = fixture.sql(QStringLiteral(
            "SELECT c.relname AS table_name, a.attname AS column_name, format_type(a.atttypid, a.atttypmod) AS type,"
            " a.attnotnull AND NOT a.atthasdef AND a.attidentity = '' AS required,"
            " coalesce((SELECT fn.nspname || '.' || fc.relname || '.' || fa.attname FROM pg_constraint k"
            "   JOIN pg_class fc ON fc.oid = k.confrelid JOIN pg_namespace fn ON fn.oid = fc.relnamespace"
            "   JOIN pg_attribute fa ON fa.attrelid = k.confrelid AND fa.attnum = k.confkey[1]"
            "   WHERE k.conrelid = c.oid AND k.contype = 'f' AND k.conkey = ARRAY[a.attnum] LIMIT 1), '') AS refers_to,"
            " coalesce((SELECT k.n FROM pg_index i, unnest(i.indkey::int2[]) WITH ORDINALITY AS k(attnum, n)"
            "   WHERE i.indrelid = c.oid AND i.indisprimary AND k.attnum = a.attnum), 0) AS key_position"
            " FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
            " WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p')"
            " ORDER BY c.relname, a.attnum"));
        std::map<QString, Table> tables;
        // Position to column name for each table. Columns arrive in attribute order, which may
        // differ from key order: with id at position 2 and project_id at position 1, the sorted
        // inner map still yields project_id, id.
        std::map<QString, std::map<int, QString>> keys;
        for (const Json& row : rows) {
            const QString name = json::textOr(row["table_name"]);
            Table& table = tables[name];
            table.name = name;
            Column column{json::textOr(row["column_name"]), json::textOr(row["type"]), row["required"] == true,
                          json::textOr(row["refers_to"])};
            // Either test is enough: the name catches a workspace_id without a one-column foreign
            // key, and the reference catches a company column under another name.
            if (column.name == QLatin1String("workspace_id") || column.refersTo == QLatin1String("public.workspaces.id")) {
                table.workspaceColumns << column.name;
            }
            if (column.name == QLatin1String("project_id") || column.refersTo == QLatin1String("public.projects.id")) {
                table.projectColumns << column.name;
            }
            if (row["key_position"].get<int>() > 0) keys[name][row["key_position"].get<int>()] = column.name;
            table.columns.push_back(column);
        }
        std::vector<Table> scoped;
        for (auto& [name, table] : tables) {
            // A table without a primary key gets an empty map here and keeps an empty primaryKey,
            // which the walk then reports as a failure.
            for (const auto& [position, column] : keys[name]) table.primaryKey << column;
            if (!table.workspaceColumns.isEmpty() || !table.projectColumns.isEmpty()) scoped.push_back(table);
        }
        return scoped;
    }

    // Reads the catalogue again on each call. A table without scope columns comes back with no
    // columns at all, so homeRow inserts an empty object for it and relies on the table's
    // defaults.
    Table tableNamed(const QString& name) const {
        for (const Table& table : scopedTables()) {
            if (table.name == name) return table;
        }
        return Table{name, {}, {QStringLiteral("id")}, {}, {}};
    }

    // A row of `table` in the home company (and its project), made by the superuser; the columns
    // the table requires get plain values of their type.
    Json homeRow(const Table& table) {
        Json row = Json::object();
        for (const Column& column : table.columns) {
            const std::string key = column.name.toStdString();
            // Scope columns are tested before `required`, so nullable ones are filled too. Left
            // NULL, they would give the walk no company or project to move the row away from.
            if (table.workspaceColumns.contains(column.name)) {
                row[key] = home.toStdString();
            } else if (table.projectColumns.contains(column.name)) {
                row[key] = homeProject.toStdString();
            } else if (!column.required) {
                // Optional columns are left to their default or NULL, which keeps the made-up row
                // small and avoids needless references.
                continue;
            } else if (const auto chosen = kChosenValues.find(table.name + QLatin1Char('.') + column.name); chosen != kChosenValues.end()) {
                row[key] = chosen->second;
            } else if (column.refersTo == QLatin1String("auth.users.id")) {
                row[key] = subject.id.toStdString();
            } else if (column.refersTo.startsWith(QLatin1String("public."))) {
                // "public.sites.id" splits into "public", "sites" and "id": the row comes from
                // parts[1] and the value from parts[2]. This calls homeRow again for the other
                // table, so required references must not form a cycle.
                const QStringList parts = column.refersTo.split(QLatin1Char('.'));
                row[key] = referencedRow(parts[1])[parts[2].toStdString()];
            } else if (column.type == QLatin1String("uuid")) {
                // Reached only by a uuid that refers neither to auth.users.id nor to a public
                // table, so a random value breaks no reference to those.
                row[key] = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
            } else if (column.type == QLatin1String("date")) {
                row[key] = "2026-01-05";
            } else if (column.type.startsWith(QLatin1String("timestamp"))) {
                row[key] = "2026-01-05T08:00:00Z";
            } else if (column.type == QLatin1String("boolean")) {
                row[key] = false;
            } else if (column.type == QLatin1String("integer") || column.type == QLatin1String("bigint")
                       || column.type == QLatin1String("numeric")) {
                row[key] = 0;
            } else if (column.type == QLatin1String("jsonb") || column.type == QLatin1String("json")) {
                row[key] = Json::object();
            } else if (column.type.endsWith(QLatin1String("[]"))) {
                // An array type such as "integer[]" does not equal "integer", so it passes the
                // scalar tests above and gets an empty array here.
                row[key] = Json::array();
            } else {
                // The suffix keeps texts apart, so that a unique column accepts rows made by
                // separate calls.
                row[key] = "scope check " + BackendFixture::uniqueSuffix().toStdString();
            }
        }
        // Callers need the stored row rather than the one sent: a key column with a default is
        // missing from `row`, yet keyFilter and storedScope read it from the result.
        return fixture.insert(table.name, row);
    }

    Json referencedRow(const QString& tableName) {
        // One row per referenced table is made on first use and shared by later references within
        // the test. homeRow may add further entries to the map before this one is emplaced, which
        // leaves std::map iterators valid.
        auto found = m_referenced.find(tableName);
        if (found == m_referenced.end()) {
            found = m_referenced.emplace(tableName, homeRow(tableNamed(tableName))).first;
        }
        return found->second;
    }

    // "?key=eq.value&..." naming `row` by the table's primary key.
    static QString keyFilter(const Table& table, const Json& row) {
        QStringList parts;
        for (const QString& key : table.primaryKey) {
            // A key of (a, b) with values 1 and 2 becomes "?a=eq.1&b=eq.2", so a composite key
            // still selects a single row.
            parts << key + QStringLiteral("=eq.") + json::textOr(row[key.toStdString()]);
        }
        return QLatin1Char('?') + parts.join(QLatin1Char('&'));
    }

    // The scope columns of the row still stored under `row`'s key ("gone" when there is none).
    QString storedScope(const Table& table, const Json& row) const {
        QStringList conditions;
        std::vector<std::optional<QString>> values;
        for (const QString& key : table.primaryKey) {
            // The value goes in before the condition is built, so size() is already its
            // placeholder number: the first key column gives "$1", the second "$2". Casting the
            // column to text lets a text parameter match a key of another type.
            values.push_back(json::textOr(row[key.toStdString()]));
            conditions << QStringLiteral("t.%1::text = $%2").arg(key).arg(values.size());
        }
        QStringList scope = table.workspaceColumns + table.projectColumns;
        // concat_ws skips NULLs, so without the dash a cleared column would vanish from the
        // result. Company H with no project reads "H/-". It also keeps the value of a found row
        // from being empty, which the last line takes to mean no row.
        for (QString& column : scope) column = QStringLiteral("coalesce(t.%1::text, '-')").arg(column);
        const QString value = fixture.sqlValue(QStringLiteral("SELECT concat_ws('/', %1) FROM public.%2 t WHERE %3")
                                                   .arg(scope.join(QStringLiteral(", ")), table.name,
                                                        conditions.join(QStringLiteral(" AND "))),
                                               values);
        return value.isEmpty() ? QStringLiteral("gone") : value;
    }

    // The row's scope columns set to the other company and its project (a coherent move, so no
    // rule that keeps a record with its project's company is what refuses it).
    Json moved(const Table& table) const {
        Json body = Json::object();
        for (const QString& column : table.workspaceColumns) body[column.toStdString()] = own.toStdString();
        for (const QString& column : table.projectColumns) body[column.toStdString()] = ownProject.toStdString();
        return body;
    }

    // Takes the values from the row as inserted, so sending them back asks for no change of scope.
    Json scopeOf(const Table& table, const Json& row) const {
        Json body = Json::object();
        for (const QString& column : table.workspaceColumns + table.projectColumns) {
            body[column.toStdString()] = row[column.toStdString()];
        }
        return body;
    }

    BackendFixture fixture;
    TestUser mover;
    TestUser subject;
    QString home;
    QString own;
    QString homeProject;
    QString ownProject;
    // Filled by referencedRow. GoogleTest builds a new fixture object for each test, so these rows
    // are not carried over from one test to the next.
    std::map<QString, Json> m_referenced;
};

// Tries three ways out for each table: a PATCH to the other company, an upsert on the row's own
// key, and a PATCH to NULL. After each one the stored scope must equal `before`.
TEST_F(RowScopeTest, noRowOfAScopedTableChangesItsWorkspaceOrProjectThroughTheApi) {
    const std::vector<Table> tables = scopedTables();
    std::set<QString> names;
    for (const Table& table : tables) names.insert(table.name);
    // The walk finds the tables it is about, and then every other one.
    for (const char* expected : {"projects", "workspace_invitations", "company_checklist_templates", "workspace_resource_leave",
                                 "master_programme_resource_columns", "workspace_team_sheet_states", "project_action_items",
                                 "site_visits", "commercial_statements", "programme_states", "variation_logs"}) {
        // Guards against a catalogue query that finds too little: a walk over no tables would
        // raise no complaint of its own.
        EXPECT_TRUE(names.count(QLatin1String(expected))) << expected;
    }

    const BackendClient caller = mover.client();
    int updatable = 0;
    for (const Table& table : tables) {
        SCOPED_TRACE(table.name.toStdString());
        // An empty key would leave the PATCH without a filter and the SQL without a condition.
        // ASSERT ends the whole walk here, not just this table's turn.
        ASSERT_FALSE(table.primaryKey.isEmpty());
        const Json row = homeRow(table);
        ASSERT_TRUE(row.is_object() && !row.empty());
        const QString path = QStringLiteral("/rest/v1/") + table.name + keyFilter(table, row);
        const QString before = storedScope(table, row);
        ASSERT_NE(before, QStringLiteral("gone"));

        // Whether this caller may update the row at all: its scope sent back unchanged.
        const HttpReply kept = caller.patch(path, scopeOf(table, row), {kReturnRepresentation});
        // The size matters as well as the status: a 200 with an empty array means the update
        // reached no row, so the caller has no write access to it.
        const bool mayUpdate = kept.status == 200 && kept.json().size() == 1;
        updatable += mayUpdate ? 1 : 0;

        const Json move = moved(table);
        const HttpReply patched = caller.patch(path, move, {kReturnRepresentation});
        // Checked whether or not the caller may update the row. The status is tested only below,
        // since a row out of reach may simply be answered with an empty list.
        EXPECT_EQ(storedScope(table, row).toStdString(), before.toStdString()) << "PATCH " << patched.status << " " << patched.body.toStdString();
        if (mayUpdate) {
            EXPECT_EQ(patched.status, 403) << patched.body.toStdString();
            // 42501 is PostgreSQL's insufficient_privilege, which tells this refusal from a failed
            // constraint.
            EXPECT_EQ(patched.code(), "42501") << patched.body.toStdString();
        }

        Json upsert = row;
        // Only the scope columns are replaced, so the key still collides with the stored row,
        // unless the key itself contains a scope column.
        for (auto it = move.begin(); it != move.end(); ++it) upsert[it.key()] = it.value();
        const HttpReply merged = caller.post(QStringLiteral("/rest/v1/%1?on_conflict=%2").arg(table.name, table.primaryKey.join(QLatin1Char(','))),
                                             upsert, {kMergeDuplicates});
        EXPECT_EQ(storedScope(table, row).toStdString(), before.toStdString()) << "upsert " << merged.status << " " << merged.body.toStdString();
        // With a key of (project_id, id) the changed project makes a new key. Nothing collides,
        // and the upsert may rightly create a separate row in the other company, so no error is
        // demanded then.
        const bool keyHoldsScope = std::any_of(table.primaryKey.begin(), table.primaryKey.end(), [&](const QString& key) {
            return table.workspaceColumns.contains(key) || table.projectColumns.contains(key);
        });
        // The proposed row may already fail the table's own checks as an insert (a value whose
        // column is in the other company); either way the upsert is an error, not a quiet success.
        if (mayUpdate && !keyHoldsScope) {
            EXPECT_GE(merged.status, 400) << merged.body.toStdString();
            // 23514 is PostgreSQL's check_violation, the other refusal accepted here.
            EXPECT_TRUE(merged.code() == "42501" || merged.code() == "23514") << merged.body.toStdString();
        }

        // A NULL moves the row nowhere either.
        Json cleared = Json::object();
        for (const QString& column : table.workspaceColumns + table.projectColumns) cleared[column.toStdString()] = nullptr;
        const HttpReply nulled = caller.patch(path, cleared, {kReturnRepresentation});
        // No status is expected, because a NOT NULL column may refuse the NULL for its own reason.
        // Only the stored scope counts.
        EXPECT_EQ(storedScope(table, row).toStdString(), before.toStdString()) << "PATCH null " << nulled.status << " " << nulled.body.toStdString();
    }
    // Most of these the caller may write: the refusals above are the rule, not the lack of rights.
    EXPECT_GE(updatable, 20);
}

// The caller has a foot in both companies: a plain member of the home company and the creator of
// the other. The rename at the end shows that they may edit the project, so the refusals before it
// concern the move.
TEST_F(RowScopeTest, aPlainMemberCannotTakeAProjectIntoTheCompanyTheyRun) {
    const TestUser member = fixture.createUser(QStringLiteral("scope-member"));
    const QString company = fixture.createWorkspace(member, QStringLiteral("Member's own Co"));
    fixture.addMember(home, member);
    const Json snag = fixture.insert(QStringLiteral("project_action_items"), Json{{"project_id", homeProject.toStdString()}, {"title", "Snag"}});
    const QString theirs = fixture.createProject(company, QStringLiteral("Their project"));
    const QString projectPath = QStringLiteral("/rest/v1/projects?id=eq.") + homeProject;
    const QString workspaceOf = QStringLiteral("SELECT workspace_id FROM projects WHERE id = $1::uuid");

    const HttpReply patched = member.client().patch(projectPath, Json{{"workspace_id", company.toStdString()}}, {kReturnRepresentation});
    EXPECT_EQ(patched.status, 403) << patched.body.toStdString();
    EXPECT_EQ(patched.code(), "42501");
    // The id already exists, so this takes the update path of an upsert and must not get round
    // what the PATCH was refused.
    const HttpReply upserted = member.client().post(QStringLiteral("/rest/v1/projects?on_conflict=id"),
                                                    Json{{"id", homeProject.toStdString()}, {"workspace_id", company.toStdString()},
                                                         {"project_name", "Home project"}},
                                                    {kMergeDuplicates});
    EXPECT_EQ(upserted.status, 403) << upserted.body.toStdString();
    // Read by SQL after both attempts, so it covers the PATCH and the upsert together.
    EXPECT_EQ(fixture.sqlValue(workspaceOf, {homeProject}).toStdString(), home.toStdString());

    // Nor a record into a project of their own company.
    const HttpReply record = member.client().patch(QStringLiteral("/rest/v1/project_action_items?id=eq.") + json::textOr(snag["id"]),
                                                   Json{{"project_id", theirs.toStdString()}}, {kReturnRepresentation});
    // `theirs` belongs to the member's own company, so the target project is one they created the
    // company for, and the record still has to stay.
    EXPECT_EQ(record.status, 403) << record.body.toStdString();
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT project_id FROM project_action_items WHERE id = $1"), {json::textOr(snag["id"])})
                  .toStdString(),
              homeProject.toStdString());

    // Editing the project where it is still works.
    const HttpReply renamed = member.client().patch(projectPath, Json{{"project_name", "Renamed"}, {"workspace_id", home.toStdString()}},
                                                    {kReturnRepresentation});
    // The body names workspace_id with its present value. Sending the column is allowed; only a
    // different value is refused.
    EXPECT_EQ(renamed.status, 200) << renamed.body.toStdString();
    EXPECT_EQ(renamed.json().size(), 1u);
}

// Here the project is named inside the text id, so the rule has to hold for a primary key value
// and not for a separate scope column.
TEST_F(RowScopeTest, aSettingKeepsTheKeyThatNamesItsProject) {
    const std::string key = "project:" + homeProject.toStdString() + ":defects_workflow";
    fixture.insert(QStringLiteral("app_settings"), Json{{"id", key}, {"value", Json{{"stage", "snagging"}}}});
    // Differs from the first key only in the project id, and that project is in a company of the
    // same caller, so both keys name projects within their reach.
    const std::string movedKey = "project:" + ownProject.toStdString() + ":defects_workflow";
    const HttpReply patched = mover.client().patch(QStringLiteral("/rest/v1/app_settings?id=eq.") + QString::fromStdString(key),
                                                   Json{{"id", movedKey}}, {kReturnRepresentation});
    EXPECT_EQ(patched.status, 403) << patched.body.toStdString();
    EXPECT_EQ(patched.code(), "42501");
    const QString count = QStringLiteral("SELECT count(*) FROM app_settings WHERE id = $1");
    EXPECT_EQ(fixture.sqlValue(count, {QString::fromStdString(key)}).toStdString(), "1");
    // The two counts together rule out a rename, which would give 0 and 1, and a copy, which would
    // give 1 and 1.
    EXPECT_EQ(fixture.sqlValue(count, {QString::fromStdString(movedKey)}).toStdString(), "0");
    // Its value still changes as before (to a stage the completion rule does not hold back).
    const HttpReply saved = mover.client().patch(QStringLiteral("/rest/v1/app_settings?id=eq.") + QString::fromStdString(key),
                                                 Json{{"value", Json{{"stage", "meeting_scheduled"}}}}, {kReturnRepresentation});
    EXPECT_EQ(saved.status, 200) << saved.body.toStdString();
    // One returned row shows that the update reached the setting; a 200 alone could come with an
    // empty list.
    EXPECT_EQ(saved.json().size(), 1u);
}

} // namespace CORVANE_UNIT_ID
} // namespace
