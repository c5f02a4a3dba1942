// The REST surface over HTTP against the running local backend: reads, filters, writes, errors.
#include "backend/support/backend_fixture.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QUrl>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Joined, so a failing comparison prints readable text.
std::string joined(const QStringList& list) { return list.join(QLatin1Char(',')).toStdString(); }

QStringList references(const HttpReply& reply) {
    QStringList list;
    const Json rows = reply.json();
    if (!rows.is_array()) return {QStringLiteral("<not a list: %1>").arg(QString::fromUtf8(reply.body))};
    for (const auto& row : rows) list << json::textOr(json::member(row, "reference"));
    return list;
}

// Six site records of one project with values every filter form can tell apart.
class RestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_fixture = new BackendFixture;
        s_admin = new TestUser(s_fixture->createUser(QStringLiteral("rest-admin")));
        s_workspace = s_fixture->createWorkspace(*s_admin);
        s_project = s_fixture->createProject(s_workspace, QStringLiteral("Filter site"));
        const Json items = Json::parse(R"([
          {"reference":"R1","status":"Open","priority":"Red","cost_impact":100,"tags":["snag","level-1"],"due_at":"2026-01-10","title":"Fix door","client_journal":[{"type":"snag-meta","level":"L1"}],"details":"has 'quote'"},
          {"reference":"R2","status":"Closed","priority":"Amber","cost_impact":250.5,"tags":["snag"],"due_at":null,"title":"Paint wall","client_journal":[]},
          {"reference":"R3","status":"Open","priority":"Green","cost_impact":0,"tags":[],"due_at":"2026-02-01","title":"Order bricks","client_journal":[{"type":"client","status":"Pending"}]},
          {"reference":"R4","status":"In review","priority":"Amber","cost_impact":-50,"tags":["rfi","level-1"],"due_at":"2026-01-20","title":"RFI steel","client_journal":[],"details":"a,b"},
          {"reference":"R5","status":"Awaiting response","priority":"Red","cost_impact":75,"tags":["rfi"],"due_at":null,"title":"RFI glazing","client_journal":[]},
          {"reference":"R6","status":"Completed","priority":"Green","cost_impact":10,"tags":["snag","level-2"],"due_at":"2026-03-01","title":"Snag tiles","client_journal":[{"type":"snag-meta","level":"L2"}]}
        ])");
        for (Json item : items) {
            item["project_id"] = s_project.toStdString();
            s_fixture->insert(QStringLiteral("project_action_items"), item);
        }
    }
    static void TearDownTestSuite() {
        delete s_admin;
        delete s_fixture;
    }

    static QString items(const QString& query) {
        return QStringLiteral("/rest/v1/project_action_items?project_id=eq.%1&%2").arg(s_project, query);
    }
    static BackendClient admin() { return s_admin->client(); }

    static BackendFixture* s_fixture;
    static TestUser* s_admin;
    static QString s_workspace;
    static QString s_project;
};

BackendFixture* RestTest::s_fixture = nullptr;
TestUser* RestTest::s_admin = nullptr;
QString RestTest::s_workspace;
QString RestTest::s_project;

TEST_F(RestTest, eachFilterFormReturnsTheRightRows) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"status=eq.Open", {"R1", "R3"}},
        {"status=neq.Open", {"R2", "R4", "R5", "R6"}},
        {"cost_impact=gt.75", {"R1", "R2"}},
        {"cost_impact=gte.75", {"R1", "R2", "R5"}},
        {"cost_impact=lt.0", {"R4"}},
        {"cost_impact=lte.0", {"R3", "R4"}},
        {"title=like.RFI*", {"R4", "R5"}},
        {"title=ilike.*SNAG*", {"R6"}},
        {"due_at=is.null", {"R2", "R5"}},
        {"due_at=not.is.null", {"R1", "R3", "R4", "R6"}},
        {"priority=in.(Red,Green)", {"R1", "R3", "R5", "R6"}},
        {"reference=in.(\"R1\",\"R2\")", {"R1", "R2"}},
        {"status=not.in.(Open,Closed)", {"R4", "R5", "R6"}},
        {"tags=cs.{level-1}", {"R1", "R4"}},
        {"tags=cd.{snag,level-1,level-2}", {"R1", "R2", "R3", "R6"}},
        {"tags=ov.{rfi,level-2}", {"R4", "R5", "R6"}},
        {"client_journal=cs.[{\"type\":\"client\"}]", {"R3"}},
        {"or=(status.eq.Closed,priority.eq.Red)", {"R1", "R2", "R5"}},
        {"or=(and(status.eq.Open,priority.eq.Green),cost_impact.lt.0)", {"R3", "R4"}},
        {"and=(tags.cs.{snag},or(due_at.is.null,cost_impact.gte.100))", {"R1", "R2"}},
        {"not.or=(status.eq.Open,status.eq.Closed)", {"R4", "R5", "R6"}},
        {"client_journal->0->>type=eq.snag-meta", {"R1", "R6"}},
        {"client_journal->0->>level=eq.L2", {"R6"}},
        {"details=eq.a,b", {"R4"}},
        {"details=like.*'quote'*", {"R1"}},
        {"due_at=gte.2026-01-15&due_at=lt.2026-03-01", {"R3", "R4"}},
        {"title=not.like.*RFI*&status=eq.Open", {"R1", "R3"}},
    };
    for (const auto& c : cases) {
        const HttpReply reply = admin().get(items(QStringLiteral("select=reference&order=reference&") + QLatin1String(c.filter)));
        EXPECT_EQ(reply.status, 200) << c.filter << ": " << reply.body.toStdString();
        EXPECT_EQ(joined(references(reply)), joined(c.expected)) << c.filter;
    }
}

TEST_F(RestTest, selectListTakesAliasesJsonPathsAndEmbeddedRows) {
    const HttpReply reply = admin().get(items(QStringLiteral(
        "reference=eq.R1&select=ref:reference,first:client_journal->0->>type,level:client_journal->0->level,"
        "projects(project_name,workspaces(id))")));
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    const Json expected = Json::parse(QStringLiteral(R"([{"ref":"R1","first":"snag-meta","level":"L1",
        "projects":{"project_name":"Filter site","workspaces":{"id":"%1"}}}])").arg(s_workspace).toStdString());
    EXPECT_EQ(reply.json(), expected);

    // One-to-many the other way, with the embedded level filtered and ordered by its own keys.
    const HttpReply many = admin().get(QStringLiteral(
        "/rest/v1/projects?id=eq.%1&select=id,items:project_action_items(reference)"
        "&items.status=eq.Open&items.order=reference.desc").arg(s_project));
    ASSERT_EQ(many.status, 200) << many.body.toStdString();
    EXPECT_EQ(many.json()[0]["items"], Json::parse(R"([{"reference":"R3"},{"reference":"R1"}])"));

    // !inner keeps only parents with a matching embedded row.
    const HttpReply inner = admin().get(items(QStringLiteral(
        "select=reference,projects!inner(project_name)&projects.project_name=eq.Nothing")));
    ASSERT_EQ(inner.status, 200) << inner.body.toStdString();
    EXPECT_EQ(inner.json(), Json::array());
}

TEST_F(RestTest, orderingPagingAndCountsFollowTheRequest) {
    EXPECT_EQ(references(admin().get(items(QStringLiteral("select=reference&order=due_at.desc.nullslast,reference")))),
              (QStringList{"R6", "R3", "R4", "R1", "R2", "R5"}));
    EXPECT_EQ(references(admin().get(items(QStringLiteral("select=reference&order=due_at.asc.nullsfirst,reference")))),
              (QStringList{"R2", "R5", "R1", "R4", "R3", "R6"}));
    EXPECT_EQ(references(admin().get(items(QStringLiteral("select=reference&order=reference&limit=2&offset=1")))),
              (QStringList{"R2", "R3"}));
    EXPECT_EQ(references(admin().get(items(QStringLiteral("select=reference&order=reference")), {{"Range", "2-3"}})),
              (QStringList{"R3", "R4"}));

    const HttpReply counted = admin().get(items(QStringLiteral("select=reference,kind:client_journal->0->>type&order=reference&limit=2")),
                                          {kCountExact});
    EXPECT_EQ(counted.status, 206) << counted.body.toStdString();
    EXPECT_EQ(references(counted), (QStringList{"R1", "R2"}));
    EXPECT_EQ(counted.header("Content-Range"), "0-1/6");

    const HttpReply head = admin().head(items(QStringLiteral("select=reference&status=eq.Open")), {kCountExact});
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.isEmpty());
    EXPECT_TRUE(head.header("Content-Range").endsWith("/2")) << head.header("Content-Range").toStdString();
}

TEST_F(RestTest, singleObjectRequestsNeedExactlyOneRow) {
    const HttpReply one = admin().get(items(QStringLiteral("select=reference&reference=eq.R2")), {kSingleObject});
    EXPECT_EQ(one.status, 200);
    EXPECT_EQ(one.json(), Json::parse(R"({"reference":"R2"})"));
    for (const char* filter : {"reference=eq.none", "status=eq.Open"}) {
        const HttpReply reply = admin().get(items(QStringLiteral("select=reference&") + QLatin1String(filter)), {kSingleObject});
        EXPECT_EQ(reply.status, 406) << filter;
        EXPECT_EQ(reply.code(), "PGRST116") << filter;
    }
}

TEST_F(RestTest, insertsReturnWhatTheRequestAsksFor) {
    const QString project = s_fixture->createProject(s_workspace, QStringLiteral("Writes"));
    const QString path = QStringLiteral("/rest/v1/project_action_items");
    const HttpReply one = admin().post(path, Json{{"project_id", project.toStdString()}, {"reference", "W1"}},
                                       {kReturnRepresentation});
    ASSERT_EQ(one.status, 201) << one.body.toStdString();
    const Json row = one.json().at(0);
    EXPECT_EQ(row["title"], "Untitled action");
    EXPECT_EQ(row["workspace_id"], s_workspace.toStdString());
    EXPECT_FALSE(json::textOr(row["id"]).isEmpty());

    const HttpReply many = admin().post(path + QStringLiteral("?select=reference"),
                                        Json::parse(QStringLiteral(R"([{"project_id":"%1","reference":"W2"},{"project_id":"%1","reference":"W3"}])")
                                                        .arg(project).toStdString()),
                                        {kReturnRepresentation});
    EXPECT_EQ(many.status, 201);
    EXPECT_EQ(many.json(), Json::parse(R"([{"reference":"W2"},{"reference":"W3"}])"));

    const HttpReply minimal = admin().post(path, Json{{"project_id", project.toStdString()}, {"reference", "W4"}});
    EXPECT_EQ(minimal.status, 201);
    EXPECT_TRUE(minimal.body.isEmpty());
    EXPECT_EQ(s_fixture->sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id = $1::uuid"), {project}), "4");

    // One bad row fails the whole batch: nothing of it is written.
    const HttpReply bad = admin().post(path, Json::parse(QStringLiteral(R"([{"project_id":"%1","reference":"W5"},{"project_id":"%1","cost_impact":"lots"}])")
                                                             .arg(project).toStdString()));
    EXPECT_EQ(bad.status, 400);
    EXPECT_EQ(bad.code(), "22P02");
    EXPECT_EQ(s_fixture->sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id = $1::uuid"), {project}), "4");
}

TEST_F(RestTest, upsertMergesOrIgnoresOnTheConflictColumns) {
    const QString project = s_fixture->createProject(s_workspace, QStringLiteral("Upserts"));
    const QString path = QStringLiteral("/rest/v1/variation_internal_resource_estimates?on_conflict=project_id,source_action_key&select=notes");
    auto body = [&](const char* notes) {
        return Json{{"project_id", project.toStdString()}, {"workspace_id", s_workspace.toStdString()},
                    {"source_action_key", "VAR-1"}, {"notes", notes}};
    };
    ASSERT_EQ(admin().post(path, body("one")).status, 201);
    const HttpReply merged = admin().post(path, body("two"), {{"Prefer", "resolution=merge-duplicates,return=representation"}});
    EXPECT_EQ(merged.status, 201) << merged.body.toStdString();
    EXPECT_EQ(merged.json(), Json::parse(R"([{"notes":"two"}])"));
    const HttpReply ignored = admin().post(path, body("three"), {{"Prefer", "resolution=ignore-duplicates,return=representation"}});
    EXPECT_EQ(ignored.status, 201);
    EXPECT_EQ(ignored.json(), Json::array());

    const HttpReply duplicate = admin().post(QStringLiteral("/rest/v1/variation_internal_resource_estimates"), body("four"));
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_EQ(duplicate.code(), "23505");
    EXPECT_EQ(s_fixture->sqlValue(QStringLiteral("SELECT string_agg(notes, ',') FROM variation_internal_resource_estimates"
                                                 " WHERE project_id = $1::uuid"), {project}), "two");
}

TEST_F(RestTest, updateFilteredOnAStaleUpdatedAtChangesNothing) {
    const Json row = s_fixture->insert(QStringLiteral("project_action_items"),
                                       Json{{"project_id", s_project.toStdString()}, {"reference", "CAS"}, {"title", "Before"}});
    const QString id = json::textOr(row["id"]);
    const QString seen = json::textOr(row["updated_at"]);
    const QString path = QStringLiteral("/rest/v1/project_action_items?id=eq.%1&updated_at=eq.%2")
                             .arg(id, QString::fromUtf8(QUrl::toPercentEncoding(seen)));

    const HttpReply first = admin().patch(path, Json{{"title", "First"}}, {kReturnRepresentation});
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    ASSERT_EQ(first.json().size(), 1u);
    EXPECT_NE(json::textOr(first.json()[0]["updated_at"]), seen);

    // A second writer still holding the old updated_at.
    const HttpReply stale = admin().patch(path, Json{{"title", "Second"}}, {kReturnRepresentation});
    EXPECT_EQ(stale.status, 200);
    EXPECT_EQ(stale.json(), Json::array());
    EXPECT_EQ(s_fixture->sqlValue(QStringLiteral("SELECT title FROM project_action_items WHERE id = $1"), {id}), "First");
}

TEST_F(RestTest, updatesAndDeletesTouchOnlyFilteredRows) {
    const QString project = s_fixture->createProject(s_workspace, QStringLiteral("Deletes"));
    for (const char* reference : {"D1", "D2", "D3"}) {
        s_fixture->insert(QStringLiteral("project_action_items"), Json{{"project_id", project.toStdString()}, {"reference", reference}});
    }
    const QString base = QStringLiteral("/rest/v1/project_action_items?project_id=eq.%1&").arg(project);

    // A single-object write that matches two rows is refused and undone.
    const HttpReply two = admin().patch(base + QStringLiteral("reference=in.(D1,D2)"), Json{{"status", "Closed"}},
                                        {kReturnRepresentation, kSingleObject});
    EXPECT_EQ(two.status, 406);
    EXPECT_EQ(two.code(), "PGRST116");
    EXPECT_EQ(s_fixture->sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id = $1::uuid AND status = 'Closed'"), {project}), "0");

    EXPECT_EQ(admin().patch(base + QStringLiteral("reference=eq.D1"), Json{{"status", "Closed"}}).status, 204);
    const HttpReply removed = admin().remove(base + QStringLiteral("status=eq.Closed&select=reference"), {kReturnRepresentation});
    EXPECT_EQ(removed.status, 200);
    EXPECT_EQ(references(removed), QStringList{"D1"});
    EXPECT_EQ(references(admin().get(base + QStringLiteral("select=reference&order=reference"))), (QStringList{"D2", "D3"}));
}

TEST_F(RestTest, badRequestsGetPostgrestErrorsAndTheServiceKeepsServing) {
    const QByteArray expired = s_fixture->userToken(s_admin->id, -60);
    const QByteArray foreign = "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJyb2xlIjoic2VydmljZV9yb2xlIn0.c2lnbmVkLWJ5LXNvbWVvbmUtZWxzZQ";
    const QString table = QStringLiteral("/rest/v1/project_action_items");
    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        QByteArray body;
        QByteArray token;
        int status;
        const char* code;
    };
    const QByteArray user = s_admin->token;
    const Case cases[] = {
        {"missing table", "GET", "/rest/v1/no_such_table", {}, user, 404, "PGRST205"},
        {"missing function", "POST", "/rest/v1/rpc/no_such_function", "{}", user, 404, "PGRST202"},
        {"unknown argument", "POST", "/rest/v1/rpc/can_manage_procurement", R"({"p_other":"x"})", user, 404, "PGRST202"},
        {"unknown selected column", "GET", table + "?select=nope", {}, user, 400, "42703"},
        {"unknown filtered column", "GET", table + "?nope=eq.1", {}, user, 400, "42703"},
        {"unknown written column", "POST", table, R"({"nope":1})", user, 400, "PGRST204"},
        {"unknown operator", "GET", table + "?status=foo.bar", {}, user, 400, "PGRST100"},
        {"operator without value", "GET", table + "?status=eq", {}, user, 400, "PGRST100"},
        {"unbalanced logic", "GET", table + "?or=(status.eq.Open", {}, user, 400, "PGRST100"},
        {"bad limit", "GET", table + "?limit=ten", {}, user, 400, "PGRST100"},
        {"bad is value", "GET", table + "?due_at=is.maybe", {}, user, 400, "PGRST100"},
        {"malformed body", "POST", table, "{not json", user, 400, "PGRST102"},
        {"array patch", "PATCH", table + "?id=eq.x", "[{}]", user, 400, "PGRST102"},
        {"value of the wrong type", "GET", table + "?cost_impact=eq.lots", {}, user, 400, "22P02"},
        {"garbage token", "GET", table, {}, "not-a-token", 401, "PGRST301"},
        {"token signed elsewhere", "GET", table, {}, foreign, 401, "PGRST301"},
        {"expired token", "GET", table, {}, expired, 401, "PGRST303"},
    };
    for (const auto& c : cases) {
        const HttpReply reply = BackendClient(c.token).send(c.method, c.path, c.body, {});
        EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body.toStdString();
        EXPECT_EQ(reply.code(), c.code) << c.name << ": " << reply.body.toStdString();
        const Json body = reply.json();
        EXPECT_TRUE(body.is_object() && body.contains("message") && body.contains("details") && body.contains("hint"))
            << c.name;
    }

    // A pending invitation for the same e-mail twice names the unique index.
    const Json invitation = {{"workspace_id", s_workspace.toStdString()}, {"invited_email", "twice@example.test"}};
    EXPECT_EQ(admin().post(QStringLiteral("/rest/v1/workspace_invitations"), invitation).status, 201);
    const HttpReply duplicate = admin().post(QStringLiteral("/rest/v1/workspace_invitations"), invitation);
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_EQ(duplicate.code(), "23505");
    EXPECT_TRUE(duplicate.body.contains("workspace_invitations_pending_email_idx")) << duplicate.body.toStdString();

    const HttpReply oversized = admin().post(table, QByteArray(9 * 1024 * 1024, ' ') + "{}");
    EXPECT_EQ(oversized.status, 413);

    EXPECT_EQ(references(admin().get(items(QStringLiteral("select=reference&reference=eq.R1")))), QStringList{"R1"});
}

TEST_F(RestTest, scrambledQueryTextGetsClientErrorsNeverAFailure) {
    // Deterministic scrambles of the query syntax's own characters and of real names.
    const QString alphabet = QStringLiteral("(),.:!*\"'\\->;={}[] eqnotorandinlikeisnullreferencestatusclient_journal0");
    quint32 seed = 20261215;
    auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return seed >> 8; };
    for (int round = 0; round < 150; ++round) {
        QString text;
        const int length = 1 + int(next() % 24);
        for (int i = 0; i < length; ++i) text += alphabet[int(next() % alphabet.size())];
        const QString encoded = QString::fromUtf8(QUrl::toPercentEncoding(text));
        for (const QString& query : {QStringLiteral("select=") + encoded, QStringLiteral("status=") + encoded,
                                     encoded + QStringLiteral("=eq.1"), QStringLiteral("order=") + encoded,
                                     QStringLiteral("or=") + encoded}) {
            const HttpReply reply = admin().get(items(query));
            ASSERT_GE(reply.status, 200) << query.toStdString();
            ASSERT_LT(reply.status, 500) << query.toStdString() << ": " << reply.body.toStdString();
        }
    }
    EXPECT_EQ(references(admin().get(items(QStringLiteral("select=reference&reference=eq.R6")))), QStringList{"R6"});
}

TEST_F(RestTest, tablesAndColumnsAddedWhileRunningAreFound) {
    const QString table = QStringLiteral("probe_") + BackendFixture::uniqueSuffix().toLower();
    s_fixture->execute(QStringLiteral("CREATE TABLE public.%1 (id integer PRIMARY KEY)").arg(table));
    // Past the service's reload interval, so any catalogue read since then includes the change.
    QThread::msleep(300);
    EXPECT_EQ(BackendClient::service().get(QStringLiteral("/rest/v1/") + table).json(), Json::array());
    s_fixture->execute(QStringLiteral("ALTER TABLE public.%1 ADD COLUMN note text; INSERT INTO public.%1 VALUES (1, 'n')").arg(table));
    QThread::msleep(300);
    const HttpReply reply = BackendClient::service().get(QStringLiteral("/rest/v1/%1?select=note").arg(table));
    EXPECT_EQ(reply.json(), Json::parse(R"([{"note":"n"}])")) << reply.body.toStdString();
    s_fixture->execute(QStringLiteral("DROP TABLE public.%1").arg(table));
}

TEST_F(RestTest, functionsRemovedWhileRunningAreReportedMissing) {
    const QString name = QStringLiteral("probe_") + BackendFixture::uniqueSuffix().toLower();
    s_fixture->execute(QStringLiteral("CREATE FUNCTION public.%1_fn() RETURNS integer LANGUAGE sql AS 'SELECT 1'").arg(name));
    QThread::msleep(300);
    // Every worker of the service meets it, so each one's memory of the schema names it.
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(BackendClient::service().rpc(name + QStringLiteral("_fn"), Json::object()).status, 200);
    }
    s_fixture->execute(QStringLiteral("ALTER FUNCTION public.%1_fn() RENAME TO %1_gone").arg(name));
    QThread::msleep(300);
    for (int i = 0; i < 4; ++i) {
        const HttpReply call = BackendClient::service().rpc(name + QStringLiteral("_fn"), Json::object());
        EXPECT_EQ(call.status, 404) << call.body.toStdString();
        EXPECT_EQ(call.code(), QStringLiteral("PGRST202")) << call.body.toStdString();
    }
    s_fixture->execute(QStringLiteral("DROP FUNCTION public.%1_gone()").arg(name));
}

TEST_F(RestTest, hostileQueryTextNeverRunsAsSql) {
    // Other tests write at the same time, so only this suite's rows and the tables' existence count.
    const QString fingerprint = QStringLiteral(
        "SELECT md5(string_agg(t::text, ',' ORDER BY t.id)) || ':' || (SELECT md5(p::text) FROM projects p WHERE p.id = $1::uuid)"
        " || ':' || (SELECT count(*) FROM pg_tables WHERE schemaname = 'public' AND tablename IN ('projects', 'project_action_items', 'workspaces'))"
        " FROM project_action_items t WHERE t.project_id = $1::uuid");
    const QString before = s_fixture->sqlValue(fingerprint, {s_project});
    const char* hostile[] = {
        "select=reference;drop table projects--",
        "select=reference,\"title\";delete from projects",
        "select=x\"y:reference",
        "select=reference::text;drop table projects",
        "select=reference,projects(id;drop table projects)",
        "reference=eq.R1';drop table projects;--",
        "reference=eq.R1\"); delete from projects; --",
        "reference=in.(\"R1\\\",R2\",R3)",
        "title=like.%'; delete from projects; --",
        "or=(reference.eq.R1),id.eq.1);delete from projects;--",
        "or=(reference.eq.R1,title.eq.x'/*)",
        "order=reference;delete from projects",
        "order=reference.desc,(select 1)",
        "client_journal->>'a'); delete from projects; --=eq.1",
        "client_journal->>0;drop table projects=eq.1",
        "reference/**/=eq.R1",
        "limit=1;delete from projects",
    };
    for (const char* query : hostile) {
        const HttpReply reply = admin().get(items(QLatin1String(query)));
        EXPECT_GE(reply.status, 200) << query;
        EXPECT_LT(reply.status, 500) << query << ": " << reply.body.toStdString();
    }
    // Writes with hostile column lists and conflict targets.
    const QString table = QStringLiteral("/rest/v1/project_action_items");
    const Json row = {{"project_id", s_project.toStdString()}, {"reference", "H"}};
    for (const char* suffix : {"?columns=reference);delete from projects;--", "?on_conflict=id);delete from projects;--",
                               "?select=reference;delete from projects"}) {
        const HttpReply reply = admin().post(table + QLatin1String(suffix), row, {{"Prefer", "resolution=merge-duplicates"}});
        EXPECT_GE(reply.status, 400) << suffix;
        EXPECT_LT(reply.status, 500) << suffix << ": " << reply.body.toStdString();
    }
    const HttpReply keyReply = admin().post(table, Json{{"project_id", s_project.toStdString()}, {"reference\"); delete from projects; --", "x"}});
    EXPECT_EQ(keyReply.code(), "PGRST204");

    EXPECT_EQ(s_fixture->sqlValue(fingerprint, {s_project}).toStdString(), before.toStdString());
}

} // namespace CORVANE_UNIT_ID
} // namespace
