// Table queries and remote procedures against the local backend: each form returns what the same
// query returns in SQL.
#include "backend_test_client.h"

#include "core/async/timeout.h"
#include "core/backend/backend_error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using namespace corvane::backend;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Reduces rows to their "reference" values in the order received, so that API and SQL results can
// be compared as plain lists.
QStringList references(const Json& rows) {
    QStringList list;
    for (const Json& row : json::array(rows)) {
        list << json::textOr(json::member(row, "reference"));
    }
    return list;
}

// One project with five seeded rows serves the whole suite, and each test gets its own client
// signed in as the admin. A test that writes to the project must keep the seeded rows as they are,
// since other tests compare against them.
class TableQueryBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_fixture = new BackendFixture;
        s_admin = new TestUser(s_fixture->createUser(QStringLiteral("client-admin")));
        s_workspace = s_fixture->createWorkspace(*s_admin);
        s_project = s_fixture->createProject(s_workspace, QStringLiteral("Client query site"));
        // The rows differ so that each filter splits them: costs above, at and below zero, one
        // with decimals, two missing dates, an empty tag list, and titles with characters that
        // need escaping. For example, cost_impact > 75 picks Q1 and Q2, while >= 75 adds Q5. The
        // raw string passes \" through unchanged for the JSON parser to unescape.
        const Json items = Json::parse(R"([
          {"reference":"Q1","status":"Open","priority":"Red","cost_impact":100,"tags":["snag","level-1"],"due_at":"2026-01-10","title":"Smith & Sons, (North) \"Yard\"","client_journal":[{"type":"snag-meta","level":"L1"}]},
          {"reference":"Q2","status":"Closed","priority":"Amber","cost_impact":250.5,"tags":["snag"],"due_at":null,"title":"Paint wall","client_journal":[]},
          {"reference":"Q3","status":"Open","priority":"Green","cost_impact":0,"tags":[],"due_at":"2026-02-01","title":"Order bricks","client_journal":[{"type":"client","status":"Pending"}]},
          {"reference":"Q4","status":"In review","priority":"Amber","cost_impact":-50,"tags":["rfi","level-1"],"due_at":"2026-01-20","title":"RFI steel+glass","client_journal":[]},
          {"reference":"Q5","status":"Awaiting response","priority":"Red","cost_impact":75,"tags":["rfi"],"due_at":null,"title":"RFI glazing","client_journal":[]}
        ])");
        // Each item is copied because `items` is const and the project id is known only at run
        // time.
        for (Json item : items) {
            item["project_id"] = s_project.toStdString();
            s_fixture->insert(QStringLiteral("project_action_items"), item);
        }
    }
    static void TearDownTestSuite() {
        delete s_admin;
        delete s_fixture;
    }

    void SetUp() override {
        // A test may switch its client to another user, as the procedure test does, without
        // affecting the next one.
        m_client = makeClient();
        callAs(*m_client, s_admin->token);
    }

    // The common start of most queries here: the reference column of this project's rows only.
    // Callers add filters, order or a result shape to the returned query, and the project filter
    // keeps rows of other projects out.
    TableQuery items() const {
        TableQuery query = m_client->from(QStringLiteral("project_action_items"));
        query.select(QStringLiteral("reference")).eq(QStringLiteral("project_id"), s_project);
        return query;
    }
    // The references SQL gives for `where` and `orderBy` over the same project.
    static QStringList sqlReferences(const QString& where, const QString& orderBy = QStringLiteral("reference"),
                                     const QString& tail = {}) {
        // The parentheses around the condition matter for cases with "or": without them "a and b
        // or c" would let in rows of other projects. One arg() call fills all three places in a
        // single pass, so the percent signs of a pattern such as '%wall%' are not taken for
        // placeholders. The project id is bound as $1, not spliced in.
        return references(s_fixture->sql(QStringLiteral("select reference from public.project_action_items where project_id = $1::uuid and (%1) order by %2 %3")
                                             .arg(where, orderBy, tail),
                                         {s_project}));
    }

    static BackendFixture* s_fixture;
    static TestUser* s_admin;
    static QString s_workspace;
    static QString s_project;
    std::unique_ptr<SupabaseClient> m_client;
};

BackendFixture* TableQueryBackendTest::s_fixture = nullptr;
TestUser* TableQueryBackendTest::s_admin = nullptr;
QString TableQueryBackendTest::s_workspace;
QString TableQueryBackendTest::s_project;

// One query written twice: `build` adds it to a TableQuery, and `where`, `orderBy` and `tail` give
// the same in SQL. Both sides are already limited to the project, so a case states only what it
// adds.
struct FormCase {
    const char* name;
    std::function<void(TableQuery&)> build;
    QString where;
    // The default also marks a case without its own order, which the loop below relies on.
    QString orderBy = QStringLiteral("reference");
    QString tail = {};
};

TEST_F(TableQueryBackendTest, everyQueryFormReturnsWhatSqlReturns) {
    // Equal to Q1's title. Comma, parentheses and quotes have meaning in the filter syntax, and
    // the ampersand in a URL, so the title is found only if the client quotes and encodes it
    // correctly. Two lambdas hold it by reference, so it must outlive `cases`.
    const QString awkward = QStringLiteral("Smith & Sons, (North) \"Yard\"");
    // Patterns use * on the client side where SQL has %. Some results are easy to misjudge: "array
    // contained by" gives Q2, Q3 and Q5, because Q3's empty list is contained in any list, and
    // "nested and inside or" gives Q1 and Q2, because Q5 is Red but costs 75, not over 80. A new
    // case must select at least one seeded row and, if it sets an order, state the same order in
    // SQL.
    const std::vector<FormCase> cases = {
        {"eq with reserved characters", [&](TableQuery& q) { q.eq(QStringLiteral("title"), awkward); }, QStringLiteral("title = 'Smith & Sons, (North) \"Yard\"'")},
        {"eq with a plus sign", [](TableQuery& q) { q.eq(QStringLiteral("title"), "RFI steel+glass"); }, QStringLiteral("title = 'RFI steel+glass'")},
        {"neq", [](TableQuery& q) { q.neq(QStringLiteral("status"), "Open"); }, QStringLiteral("status <> 'Open'")},
        {"gt", [](TableQuery& q) { q.gt(QStringLiteral("cost_impact"), 75); }, QStringLiteral("cost_impact > 75")},
        {"gte decimal", [](TableQuery& q) { q.gte(QStringLiteral("cost_impact"), 75.0); }, QStringLiteral("cost_impact >= 75")},
        {"lt", [](TableQuery& q) { q.lt(QStringLiteral("cost_impact"), 0); }, QStringLiteral("cost_impact < 0")},
        {"lte date", [](TableQuery& q) { q.lte(QStringLiteral("due_at"), "2026-01-20"); }, QStringLiteral("due_at <= '2026-01-20'")},
        {"like", [](TableQuery& q) { q.like(QStringLiteral("title"), QStringLiteral("RFI*")); }, QStringLiteral("title like 'RFI%'")},
        {"ilike", [](TableQuery& q) { q.ilike(QStringLiteral("title"), QStringLiteral("*WALL*")); }, QStringLiteral("title ilike '%wall%'")},
        {"regex", [](TableQuery& q) { q.matchRegex(QStringLiteral("title"), QStringLiteral("^RFI (s|g)")); }, QStringLiteral("title ~ '^RFI (s|g)'")},
        {"case-blind regex", [](TableQuery& q) { q.imatchRegex(QStringLiteral("title"), QStringLiteral("^rfi")); }, QStringLiteral("title ~* '^rfi'")},
        {"is null", [](TableQuery& q) { q.is(QStringLiteral("due_at"), nullptr); }, QStringLiteral("due_at is null")},
        {"is distinct", [](TableQuery& q) { q.isDistinct(QStringLiteral("status"), "Open"); }, QStringLiteral("status is distinct from 'Open'")},
        {"in with quoted members", [&](TableQuery& q) { q.in(QStringLiteral("title"), {awkward, QStringLiteral("Paint wall")}); },
         QStringLiteral("title in ('Smith & Sons, (North) \"Yard\"', 'Paint wall')")},
        {"not in", [](TableQuery& q) { q.notFilter(QStringLiteral("status"), QStringLiteral("in"), "(Open,Closed)"); }, QStringLiteral("status not in ('Open','Closed')")},
        {"array contains", [](TableQuery& q) { q.contains(QStringLiteral("tags"), Json::array({"snag", "level-1"})); }, QStringLiteral("tags @> '{snag,level-1}'")},
        {"array contained by", [](TableQuery& q) { q.containedBy(QStringLiteral("tags"), Json::array({"snag", "rfi"})); }, QStringLiteral("tags <@ '{snag,rfi}'")},
        {"array overlap", [](TableQuery& q) { q.overlaps(QStringLiteral("tags"), Json::array({"level-1", "level-2"})); }, QStringLiteral("tags && '{level-1,level-2}'")},
        {"json contains", [](TableQuery& q) { q.contains(QStringLiteral("client_journal"), Json::array({Json{{"type", "snag-meta"}}})); },
         QStringLiteral("client_journal @> '[{\"type\":\"snag-meta\"}]'")},
        {"json path", [](TableQuery& q) { q.eq(QStringLiteral("client_journal->0->>level"), "L1"); }, QStringLiteral("client_journal->0->>'level' = 'L1'")},
        {"or", [](TableQuery& q) { q.orFilter(QStringLiteral("status.eq.Closed,cost_impact.lt.0")); }, QStringLiteral("status = 'Closed' or cost_impact < 0")},
        {"nested and inside or", [](TableQuery& q) { q.orFilter(QStringLiteral("status.eq.Closed,and(priority.eq.Red,cost_impact.gt.80)")); },
         QStringLiteral("status = 'Closed' or (priority = 'Red' and cost_impact > 80)")},
        {"and", [](TableQuery& q) { q.andFilter(QStringLiteral("priority.eq.Red,due_at.is.null")); }, QStringLiteral("priority = 'Red' and due_at is null")},
        {"match", [](TableQuery& q) { q.match(Json{{"status", "Open"}, {"priority", "Green"}}); }, QStringLiteral("status = 'Open' and priority = 'Green'")},
        {"order descending with nulls first", [](TableQuery& q) { q.order(QStringLiteral("due_at"), {.ascending = false, .nullsFirst = true}).order(QStringLiteral("reference")); },
         QStringLiteral("true"), QStringLiteral("due_at desc nulls first, reference")},
        {"order ascending with nulls last, limited", [](TableQuery& q) { q.order(QStringLiteral("due_at"), {.nullsFirst = false}).limit(2); },
         QStringLiteral("true"), QStringLiteral("due_at asc nulls last"), QStringLiteral("limit 2")},
        {"range", [](TableQuery& q) { q.order(QStringLiteral("reference"), {.ascending = false}).range(1, 3); },
         QStringLiteral("true"), QStringLiteral("reference desc"), QStringLiteral("offset 1 limit 3")},
    };
    for (const FormCase& form : cases) {
        // Names the case in a failure message, since all of them share the checks below.
        SCOPED_TRACE(form.name);
        TableQuery query = items();
        form.build(query);
        // A case counts as ordered if it changes `orderBy` or has a `tail`. The others get the
        // default order here, because without one the server may return rows in any order and the
        // comparison depends on it. In the descending case due_at is null for both Q2 and Q5, so
        // its second order() settles the tie: Q2, Q5, Q3, Q4, Q1.
        const bool ordered = form.orderBy != QLatin1String("reference") || !form.tail.isEmpty();
        if (!ordered) {
            query.order(QStringLiteral("reference"));
        }
        const Json rows = run(query.execute());
        // range(1, 3) includes both ends and so matches offset 1 limit 3: from Q5, Q4, Q3, Q2, Q1
        // it takes Q4, Q3, Q2.
        const QStringList expected = sqlReferences(form.where, form.orderBy, form.tail);
        // Two empty results would agree even if the filter were wrong, so an empty expectation
        // fails the case.
        EXPECT_FALSE(expected.isEmpty()) << "the case must select something";
        // Joining the lists compares content and order at once and prints both sides in a readable
        // form.
        EXPECT_EQ(references(rows).join(u','), expected.join(u','));
    }
}

TEST_F(TableQueryBackendTest, embeddedRelationsAndCountsMatchSql) {
    // "project:projects(project_name)" follows the foreign key to projects and returns the related
    // row as a nested object under the alias "project", which is why the check reads two levels
    // down.
    const Json rows = run(m_client->from(QStringLiteral("project_action_items"))
                              .select(QStringLiteral("reference, project:projects(project_name)"))
                              .eq(QStringLiteral("project_id"), s_project)
                              .eq(QStringLiteral("reference"), "Q2")
                              .execute());
    // Stops the test here if the row is missing, because at(0) below needs one.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(json::textOr(json::member(json::member(rows.at(0), "project"), "project_name")),
              s_fixture->sqlValue(QStringLiteral("select project_name from public.projects where id = $1::uuid"), {s_project}));

    // The second argument asks for the count alone, so no rows come back and data is null. Q1 and
    // Q3 are Open, which makes the count 2.
    const QueryResult counted = run(items().eq(QStringLiteral("status"), "Open").count(CountOption::Exact, true).executeWithCount());
    EXPECT_TRUE(counted.data.is_null());
    ASSERT_TRUE(counted.count.has_value());
    // sqlValue returns text, so the number is turned into text for the comparison.
    EXPECT_EQ(QString::number(*counted.count),
              s_fixture->sqlValue(QStringLiteral("select count(*) from public.project_action_items where project_id = $1::uuid and status = 'Open'"), {s_project}));

    // The limit cuts the page to two rows, but the exact count still covers all rows that match
    // the filters.
    const QueryResult page = run(items().order(QStringLiteral("reference")).limit(2).count(CountOption::Exact).executeWithCount());
    EXPECT_EQ(page.data.size(), 2u);
    // Five is the number of seeded rows. The write test removes its own rows, but
    // remoteProceduresReturnTheirResult leaves one in the project and so has to run after this
    // test.
    EXPECT_EQ(page.count, 5);
}

TEST_F(TableQueryBackendTest, singleAndMaybeSingleShapeTheResult) {
    // single() turns the result into the object itself, so "reference" is read without an index.
    const Json one = run(items().eq(QStringLiteral("reference"), "Q3").single().execute());
    EXPECT_EQ(json::textOr(json::member(one, "reference")), QStringLiteral("Q3"));

    // With no matching row maybeSingle() gives null and raises no error.
    EXPECT_TRUE(run(items().eq(QStringLiteral("reference"), "none").maybeSingle().execute()).is_null());

    // Q1 and Q3 are both Open. maybeSingle() forgives a missing row but not a second one, which
    // would leave the choice of row to chance.
    try {
        run(items().eq(QStringLiteral("status"), "Open").maybeSingle().execute());
        FAIL() << "two rows are no single row";
    } catch (const BackendError& error) {
        EXPECT_EQ(error.code(), QStringLiteral("PGRST116"));
    }
    // The same empty match that gives null with maybeSingle() is an error with single().
    EXPECT_THROW(run(items().eq(QStringLiteral("reference"), "none").single().execute()), BackendError);
}

TEST_F(TableQueryBackendTest, writesInsertUpsertUpdateAndDeleteWithReturnedColumns) {
    // Both rows are named from this prefix, "W-<suffix>-1" and "W-<suffix>-2", so the pattern
    // checks and the final delete reach only the rows of this run.
    const QString batch = QStringLiteral("W-") + BackendFixture::uniqueSuffix();
    const std::string project = s_project.toStdString();
    // The two rows have different keys on purpose: the first lacks a status and the second a
    // title. The select() after insert() asks for the written rows back, including the ids the
    // database assigned.
    const Json inserted = run(m_client->from(QStringLiteral("project_action_items"))
                                  .insert(Json::array({Json{{"project_id", project}, {"reference", (batch + "-1").toStdString()}, {"title", "First"}},
                                                       Json{{"project_id", project}, {"reference", (batch + "-2").toStdString()}, {"status", "Closed"}}}))
                                  .select(QStringLiteral("id,reference,title,status"))
                                  .execute());
    ASSERT_EQ(inserted.size(), 2u);
    // A key missing from one row takes the column's default, as in SQL.
    EXPECT_EQ(json::textOr(json::member(inserted.at(1), "title")),
              s_fixture->sqlValue(QStringLiteral("select title from public.project_action_items where id = $1"), {json::textOr(json::member(inserted.at(1), "id"))}));
    // The upsert and both updates below work on this row.
    const QString firstId = json::textOr(json::member(inserted.at(0), "id"));

    // Upsert on the primary key merges into the existing row.
    const Json upserted = run(m_client->from(QStringLiteral("project_action_items"))
                                  .upsert(Json{{"id", firstId.toStdString()}, {"project_id", project}, {"title", "Merged"}}, {.onConflict = QStringLiteral("id")})
                                  .select(QStringLiteral("id,title"))
                                  .single()
                                  .execute());
    // The returned title shows the merge, but not whether a row was added, which the count below
    // settles.
    EXPECT_EQ(json::textOr(json::member(upserted, "title")), QStringLiteral("Merged"));
    // The upsert sent no reference. A count of two therefore shows both that no third row carries
    // the prefix and that the merged row kept its old reference.
    EXPECT_EQ(s_fixture->sqlValue(QStringLiteral("select count(*) from public.project_action_items where reference like $1"), {batch + QStringLiteral("%")}),
              QStringLiteral("2"));

    // A compare-and-set update with a stale updated_at finds no row and changes nothing.
    const QString staleStamp = QStringLiteral("2000-01-01T00:00:00.000Z");
    const Json stale = run(m_client->from(QStringLiteral("project_action_items"))
                               .update(Json{{"title", "Lost update"}})
                               .eq(QStringLiteral("id"), firstId)
                               .eq(QStringLiteral("updated_at"), staleStamp)
                               .select(QStringLiteral("id"))
                               .maybeSingle()
                               .execute());
    // A lost race shows up as null and not as an exception, so a caller using this pattern must
    // check for null before treating the update as saved.
    EXPECT_TRUE(stale.is_null());
    // The stamp is kept as the text the server sent. Turning it into a date type and back could
    // drop digits, and the equality filter below would then miss the row.
    const QString current = json::textOr(json::member(
        run(m_client->from(QStringLiteral("project_action_items")).select(QStringLiteral("updated_at")).eq(QStringLiteral("id"), firstId).single().execute()),
        "updated_at"));
    // The check and the write are one statement, so no other writer can slip in between them. With
    // the current stamp the filter matches, and the changed row comes back.
    const Json fresh = run(m_client->from(QStringLiteral("project_action_items"))
                               .update(Json{{"title", "Saved"}})
                               .eq(QStringLiteral("id"), firstId)
                               .eq(QStringLiteral("updated_at"), current)
                               .select(QStringLiteral("id,title,updated_at"))
                               .maybeSingle()
                               .execute());
    EXPECT_EQ(json::textOr(json::member(fresh, "title")), QStringLiteral("Saved"));
    // The stamp must move with each update. If it stayed the same, a second writer holding the old
    // value would still match and overwrite this change.
    EXPECT_NE(json::textOr(json::member(fresh, "updated_at")), current);

    // The delete is bound to both the project and the batch prefix, so the seeded rows stay. The
    // select() returns the removed rows, which gives the number deleted.
    const Json deleted = run(m_client->from(QStringLiteral("project_action_items"))
                                 .remove()
                                 .eq(QStringLiteral("project_id"), s_project)
                                 .like(QStringLiteral("reference"), batch + QStringLiteral("*"))
                                 .select(QStringLiteral("id"))
                                 .execute());
    EXPECT_EQ(deleted.size(), 2u);
    // Asks the database itself, independently of what the delete reported.
    EXPECT_EQ(s_fixture->sqlValue(QStringLiteral("select count(*) from public.project_action_items where reference like $1"), {batch + QStringLiteral("%")}),
              QStringLiteral("0"));
}

TEST_F(TableQueryBackendTest, remoteProceduresReturnTheirResult) {
    // The fixture returns the stored row, from which the generated id is taken. This row is not
    // deleted afterwards.
    const QString record = json::textOr(s_fixture->insert(QStringLiteral("project_action_items"),
                                                          Json{{"project_id", s_project.toStdString()}, {"title", "Procedure check"}})["id"]);
    const Json arguments{{"p_project_id", s_project.toStdString()}, {"p_kind", "action-tracker"},
                         {"p_record_ids", Json::array({record.toStdString()})}};
    // Arguments are matched by name, so the keys must equal the procedure's parameter names. A
    // procedure with a scalar result gives a bare JSON string here, not a row or a list.
    const Json token = run(m_client->rpc(QStringLiteral("ensure_project_action_review_token"), arguments)
                               .timeout(std::chrono::seconds(20))
                               .execute());
    ASSERT_TRUE(token.is_string());
    // Looks the token up by project and by a list holding just this record, so the returned string
    // must be the one stored for exactly these arguments.
    EXPECT_EQ(json::textOr(token),
              s_fixture->sqlValue(QStringLiteral("select token from public.project_action_review_tokens where project_id = $1::uuid"
                                                 " and record_ids = array[$2]"),
                                  {s_project, record}));

    // The admin who owns the workspace gets true. The same call is repeated below with only the
    // token changed, so a different answer can come only from the caller's identity.
    const Json allowed = run(m_client->rpc(QStringLiteral("can_edit_project_feature"), Json{{"target_project_id", s_project.toStdString()}}).execute());
    EXPECT_EQ(allowed, Json(true));
    const TestUser outsider = s_fixture->createUser(QStringLiteral("client-outsider"));
    // Replaces the token on the same client, so every later call in this test runs as the
    // outsider.
    callAs(*m_client, outsider.token);
    EXPECT_EQ(run(m_client->rpc(QStringLiteral("can_edit_project_feature"), Json{{"target_project_id", s_project.toStdString()}}).execute()), Json(false));

    try {
        run(m_client->rpc(QStringLiteral("no_such_procedure"), Json{{"p_x", 1}}).execute());
        FAIL() << "a missing procedure is refused";
    } catch (const BackendError& error) {
        // PGRST202 is PostgREST's own code for finding no procedure with this name and these
        // parameters, so the call never reached a function.
        EXPECT_EQ(error.code(), QStringLiteral("PGRST202"));
        EXPECT_TRUE(error.text().contains(QStringLiteral("PGRST202")));
    }
}

TEST_F(TableQueryBackendTest, refusalsCarryCodeAndMessageInTheirText) {
    try {
        run(m_client->from(QStringLiteral("no_such_table")).select().execute());
        FAIL() << "a missing table is refused";
    } catch (const BackendError& error) {
        // A missing table gives HTTP 404, and PostgREST's code PGRST205 must also appear in the
        // text, where a log or message would show it.
        EXPECT_EQ(error.status(), 404);
        EXPECT_TRUE(error.text().contains(QStringLiteral("PGRST205"))) << error.what();
    }
    // The later select() asks for the id in place of the reference column set by items(). No order
    // is needed, because any existing row will do for the collision below.
    const QString id = json::textOr(json::member(json::array(run(items().select(QStringLiteral("id")).limit(1).execute())).at(0), "id"));
    try {
        // Only the id collides; the project is valid and the admin may write to it, so the refusal
        // comes from the primary key.
        run(m_client->from(QStringLiteral("project_action_items")).insert(Json{{"id", id.toStdString()}, {"project_id", s_project.toStdString()}}).execute());
        FAIL() << "a duplicate key is refused";
    } catch (const BackendError& error) {
        // 23505 is PostgreSQL's code for a unique violation. It passes through unchanged, so
        // callers meet both PGRST codes and database codes in code().
        EXPECT_EQ(error.code(), QStringLiteral("23505"));
        EXPECT_TRUE(error.text().contains(QStringLiteral("duplicate key"))) << error.what();
        EXPECT_TRUE(error.text().contains(QStringLiteral("23505"))) << error.what();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
