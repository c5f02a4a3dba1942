// Remote procedures over /rest/v1/rpc: review links, notifications, usage days and access checks.
#include "backend/support/backend_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvane;
using namespace corvane::testing;

namespace {

// jsonb keeps its own key order, so compare regardless of it.
bool sameJson(const Json& a, const Json& b) {
    return nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b.dump());
}

class ProceduresTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = fixture.createUser(QStringLiteral("proc-a"));
        b = fixture.createUser(QStringLiteral("proc-b"));
        workspaceA = fixture.createWorkspace(a);
        workspaceB = fixture.createWorkspace(b);
        projectA = fixture.createProject(workspaceA);
        projectB = fixture.createProject(workspaceB);
    }

    QString reviewToken(const QString& project) const {
        const HttpReply reply = a.client().rpc(QStringLiteral("ensure_project_action_review_token"),
                                               Json{{"p_project_id", project.toStdString()}});
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        return json::textOr(reply.json());
    }
    QString item(const QString& project, const Json& columns) const {
        Json row = columns;
        row["project_id"] = project.toStdString();
        return json::textOr(fixture.insert(QStringLiteral("project_action_items"), row)["id"]);
    }
    Json row(const QString& id) const {
        return fixture.sql(QStringLiteral("SELECT * FROM project_action_items WHERE id = $1"), {id}).at(0);
    }
    static Json review(const QString& project, const QString& token, const Json& updates) {
        return Json{{"p_project_id", project.toStdString()}, {"p_token", token.toStdString()},
                    {"p_responder", " Client Co "}, {"p_signature", " J. Client "}, {"p_updates", updates}};
    }

    BackendFixture fixture;
    TestUser a;
    TestUser b;
    QString workspaceA;
    QString workspaceB;
    QString projectA;
    QString projectB;
};

TEST_F(ProceduresTest, reviewTokenIsStablePerProjectAndOnlyForItsMembers) {
    const QString token = reviewToken(projectA);
    EXPECT_GE(token.size(), 32);
    EXPECT_EQ(reviewToken(projectA), token);
    EXPECT_EQ(b.client().rpc(QStringLiteral("ensure_project_action_review_token"), Json{{"p_project_id", projectA.toStdString()}}).status, 403);
    EXPECT_EQ(BackendClient::anon().rpc(QStringLiteral("ensure_project_action_review_token"), Json{{"p_project_id", projectA.toStdString()}}).status, 401);
    // The tokens themselves are never readable as rows.
    EXPECT_NE(a.client().get(QStringLiteral("/rest/v1/project_action_review_tokens")).status, 200);
}

TEST_F(ProceduresTest, clientReviewSetsOnlyTheAnswerFieldsOfTheTokensProject) {
    const QString token = reviewToken(projectA);
    const QString mine = item(projectA, Json{{"title", "Snag 1"}});
    const QString elsewhere = item(projectB, Json{{"title", "Other"}});
    const Json updates = Json::array({
        {{"id", mine.toStdString()}, {"client_status", "Signed off"}, {"client_comment", " Looks good "}, {"title", "Hijacked"}},
        {{"id", elsewhere.toStdString()}, {"client_status", "Signed off"}, {"client_comment", "x"}},
    });

    const HttpReply refused = BackendClient::anon().rpc(QStringLiteral("submit_project_action_review"), review(projectA, QStringLiteral("wrong"), updates));
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(refused.json()["ok"], false);
    EXPECT_EQ(row(mine)["client_status"], "Pending");

    const HttpReply accepted = BackendClient::anon().rpc(QStringLiteral("submit_project_action_review"), review(projectA, token, updates));
    ASSERT_EQ(accepted.status, 200) << accepted.body.toStdString();
    EXPECT_EQ(accepted.json()["ok"], true);
    const Json answered = row(mine);
    EXPECT_EQ(answered["client_status"], "Signed off");
    EXPECT_EQ(answered["client_comment"], "Looks good");
    EXPECT_EQ(answered["client_responder"], "Client Co");
    EXPECT_EQ(answered["client_signature"], "J. Client");
    EXPECT_FALSE(answered["client_responded_at"].is_null());
    EXPECT_EQ(answered["title"], "Snag 1");
    EXPECT_EQ(answered["client_journal"].back()["type"], "client");
    EXPECT_EQ(row(elsewhere)["client_status"], "Pending");
}

TEST_F(ProceduresTest, tradeReviewAddsTradeEntriesButNeverRemovesOrRewritesTheJournal) {
    const QString token = reviewToken(projectA);
    const Json journal = Json::parse(R"([
        {"type":"contractor","status":"Trade link issued","comment":"Sent","responder":"Contractor","created_at":"2026-01-01T09:00:00Z"},
        {"type":"snag-meta","drawing":"D1","pin":{"x":0.4,"y":0.6}}])");
    const QString closed = item(projectA, Json{{"status", "Closed"}, {"client_journal", journal}});
    const QString signedOff = item(projectA, Json{{"status", "Closed"}, {"client_status", "Signed off"}, {"client_journal", journal}});

    // What a hostile page might send: the old entries dropped or rewritten, a client answer
    // forged, the metadata replaced, and a status no trade may set.
    auto submitted = [](const QString& id, const char* status) {
        return Json{{"id", id.toStdString()}, {"status", status},
                    {"client_journal", Json::parse(R"([
                        {"type":"contractor","status":"Trade link issued","comment":"Rewritten","responder":"Contractor","created_at":"2026-01-01T09:00:00Z"},
                        {"type":"client","status":"Signed off","comment":"forged"},
                        {"type":"trade","status":"Completion update","comment":"Done","responder":"X","signature":"Y","created_at":"2026-02-01T10:00:00Z"},
                        {"type":"snag-meta","drawing":"HACKED","completion_photos":["data:image/png;base64,AAAA"],"completion_comment":"Done"}])")}};
    };
    const HttpReply reply = BackendClient::anon().rpc(QStringLiteral("submit_project_trade_snag_review"),
                                                      review(projectA, token, Json::array({submitted(closed, "Open"), submitted(signedOff, "Open")})));
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    EXPECT_EQ(reply.json()["ok"], true);

    for (const QString& id : {closed, signedOff}) {
        const Json stored = row(id)["client_journal"];
        ASSERT_EQ(stored.size(), 4u) << stored.dump();
        EXPECT_TRUE(sameJson(stored[0], journal[0])) << stored[0].dump();
        EXPECT_TRUE(sameJson(stored[1], journal[1])) << stored[1].dump();
        EXPECT_EQ(stored[2]["type"], "trade");
        EXPECT_EQ(stored[2]["responder"], "Client Co");
        EXPECT_EQ(stored[3]["type"], "snag-meta");
        EXPECT_EQ(stored[3]["drawing"], "D1");
        EXPECT_EQ(stored[3]["completion_comment"], "Done");
    }
    EXPECT_EQ(row(closed)["status"], "Open");
    EXPECT_EQ(row(signedOff)["status"], "Closed");

    // Statuses other than reopening stay as they were; a wrong token changes nothing.
    const QString open = item(projectA, Json{{"status", "Open"}});
    BackendClient::anon().rpc(QStringLiteral("submit_project_trade_snag_review"), review(projectA, token, Json::array({submitted(open, "Completed")})));
    EXPECT_EQ(row(open)["status"], "Open");
    const HttpReply refused = BackendClient::anon().rpc(QStringLiteral("submit_project_trade_snag_review"),
                                                        review(projectB, token, Json::array({submitted(open, "Open")})));
    EXPECT_EQ(refused.json()["ok"], false);
}

// The trade link's journal merge: entries known by id or time, and the completion photo list
// replaced by the trade link only.
TEST_F(ProceduresTest, tradeReviewKnowsEntriesByTimeAndOnlyItReplacesTheCompletionPhotos) {
    const QString token = reviewToken(projectA);
    const std::string photoA = "data:image/png;base64,AAAA";
    const std::string photoB = "data:image/png;base64,BBBB";
    const QString snag = item(projectA, Json{{"status", "Open"}, {"category", "Snag"},
                                             {"client_journal", Json::array({{{"type", "snag-meta"}, {"drawing_id", "D1"}}})}});
    const auto submit = [&](const Json& journal) {
        const HttpReply reply = BackendClient::anon().rpc(
            QStringLiteral("submit_project_trade_snag_review"),
            review(projectA, token, Json::array({{{"id", snag.toStdString()}, {"status", "Open"}, {"client_journal", journal}}})));
        EXPECT_EQ(reply.json()["ok"], true) << reply.body.toStdString();
    };
    const auto journal = [&] { return row(snag)["client_journal"]; };
    const auto trades = [&] {
        const Json stored = journal();
        return std::count_if(stored.begin(), stored.end(), [](const Json& e) { return e.value("type", "") == "trade"; });
    };
    const auto photos = [&] {
        const Json stored = journal();
        for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
            if (it->value("type", "") == "snag-meta") {
                return it->value("completion_photos", Json());
            }
        }
        return Json();
    };
    const Json firstUpdate{{"type", "trade"}, {"status", "Completion update"}, {"comment", "Fitted"}, {"created_at", "2026-05-11T10:30:00.000Z"}};
    const Json meta{{"type", "snag-meta"}, {"drawing_id", "D1"}, {"completion_photos", Json::array({photoA, photoB})}};
    submit(Json::array({firstUpdate, meta}));
    ASSERT_EQ(trades(), 1);
    EXPECT_EQ(photos(), Json::array({photoA, photoB}));

    // The same submission again (its reply was lost), and the page's next visit sending back
    // the entry as it read it, with the time stamped here: nothing is added twice.
    submit(Json::array({firstUpdate, meta}));
    Json readBack = journal();
    submit(readBack);
    EXPECT_EQ(trades(), 1) << journal().dump();

    // A photo removed, then all of them: the shorter list and the empty one land.
    Json fewer = meta;
    fewer["completion_photos"] = Json::array({photoB});
    submit(Json::array({fewer}));
    EXPECT_EQ(photos(), Json::array({photoB}));
    // Anyone editing the record through the API keeps the trade's list, whatever it sends.
    const Json latest = journal();
    Json rewritten = Json::array();
    for (const Json& entry : latest) {
        Json copy = entry;
        if (copy.value("type", "") == "snag-meta") {
            copy["completion_photos"] = Json::array({"data:image/png;base64,FORGED"});
        }
        rewritten.push_back(copy);
    }
    const HttpReply patched = a.client().patch(QStringLiteral("/rest/v1/project_action_items?id=eq.") + snag,
                                               Json{{"client_journal", rewritten}, {"title", "Door closer"}}, {kReturnRepresentation});
    ASSERT_EQ(patched.status, 200) << patched.body.toStdString();
    EXPECT_EQ(row(snag)["title"], "Door closer");
    EXPECT_EQ(photos(), Json::array({photoB}));
    Json withoutMeta = Json::array();
    for (const Json& entry : latest) {
        if (entry.value("type", "") != "snag-meta") {
            withoutMeta.push_back(entry);
        }
    }
    ASSERT_EQ(a.client().patch(QStringLiteral("/rest/v1/project_action_items?id=eq.") + snag, Json{{"client_journal", withoutMeta}}).status / 100, 2);
    EXPECT_EQ(photos(), Json::array({photoB}));

    Json none = meta;
    none["completion_photos"] = Json::array();
    submit(Json::array({none}));
    EXPECT_TRUE(photos().is_null()) << journal().dump();
    EXPECT_EQ(trades(), 1);
}

TEST_F(ProceduresTest, readUserNotificationMarksOneOrAllOfTheCallersOwnRows) {
    auto notify = [this](const TestUser& user) {
        return json::textOr(fixture.insert(QStringLiteral("user_notifications"),
                                           Json{{"recipient_id", user.id.toStdString()}, {"title", "Plan"}, {"body", "Week"}})["id"]);
    };
    const QString first = notify(a);
    const QString second = notify(a);
    const QString others = notify(b);
    // Reads by GET run read-only, so a changing procedure must be called by POST.
    const HttpReply byGet = a.client().get(QStringLiteral("/rest/v1/rpc/read_user_notification?p_id=") + first);
    EXPECT_EQ(byGet.status, 405);
    EXPECT_EQ(byGet.code(), "25006");
    auto isRead = [this](const QString& id) {
        return fixture.sqlValue(QStringLiteral("SELECT read_at IS NOT NULL FROM user_notifications WHERE id = $1::uuid"), {id}) == "true";
    };
    EXPECT_EQ(a.client().rpc(QStringLiteral("read_user_notification"), Json{{"p_id", first.toStdString()}}).status, 200);
    EXPECT_TRUE(isRead(first));
    EXPECT_FALSE(isRead(second));
    ASSERT_FALSE(isRead(others));
    a.client().rpc(QStringLiteral("read_user_notification"), Json{{"p_id", others.toStdString()}});
    EXPECT_FALSE(isRead(others));
    a.client().rpc(QStringLiteral("read_user_notification"), Json::object());
    EXPECT_TRUE(isRead(second));
    EXPECT_FALSE(isRead(others));
    const HttpReply listed = a.client().get(QStringLiteral("/rest/v1/user_notifications?select=id&read_at=is.null"));
    EXPECT_EQ(listed.json(), Json::array());
}

TEST_F(ProceduresTest, usageDayIsRecordedOncePerDayForMembersOnly) {
    for (int i = 0; i < 2; ++i) {
        const HttpReply reply = a.client().rpc(QStringLiteral("record_subscriber_usage_day"),
                                               Json{{"p_workspace_id", workspaceA.toStdString()}, {"p_device_group", "desktop"}});
        EXPECT_EQ(reply.json(), true) << reply.body.toStdString();
    }
    EXPECT_EQ(a.client().rpc(QStringLiteral("record_subscriber_usage_day"),
                             Json{{"p_workspace_id", workspaceB.toStdString()}, {"p_device_group", "desktop"}}).json(), false);
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT string_agg(workspace_id::text || '/' || heartbeat_count, ',')"
                                              " FROM subscriber_usage_days WHERE user_id = $1::uuid"), {a.id}),
              workspaceA + QStringLiteral("/2"));
}

TEST_F(ProceduresTest, selfServeAdminAccessIsRestoredForTheCreatorOnly) {
    const TestUser creator = fixture.createUser(QStringLiteral("proc-creator"));
    const QString workspace = fixture.sqlValue(QStringLiteral("INSERT INTO workspaces (name, created_by) VALUES ('Self serve', $1::uuid) RETURNING id"), {creator.id});
    EXPECT_EQ(b.client().rpc(QStringLiteral("ensure_self_serve_company_admin_access"), Json{{"p_workspace_id", workspace.toStdString()}}).json(), false);
    EXPECT_EQ(creator.client().rpc(QStringLiteral("ensure_self_serve_company_admin_access"), Json{{"p_workspace_id", workspace.toStdString()}}).json(), true);
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT string_agg(user_id::text || '/' || company_role, ',') FROM workspace_members WHERE workspace_id = $1::uuid"), {workspace}),
              creator.id + QStringLiteral("/company_admin"));
}

TEST_F(ProceduresTest, accessChecksAnswerByRoleAndGrant) {
    const TestUser plain = fixture.createUser(QStringLiteral("proc-plain"));
    const QString plainMember = fixture.addMember(workspaceA, plain);
    const std::string wa = workspaceA.toStdString();
    EXPECT_EQ(a.client().rpc(QStringLiteral("can_manage_procurement"), Json{{"p_workspace_id", wa}}).json(), true);
    EXPECT_EQ(plain.client().rpc(QStringLiteral("can_manage_procurement"), Json{{"p_workspace_id", wa}}).json(), false);
    EXPECT_EQ(b.client().rpc(QStringLiteral("can_manage_procurement"), Json{{"p_workspace_id", wa}}).json(), false);
    // Arguments by query string work the same way.
    EXPECT_EQ(a.client().get(QStringLiteral("/rest/v1/rpc/can_manage_procurement?p_workspace_id=") + workspaceA).json(), true);

    auto canEdit = [&](const TestUser& user) {
        return user.client().rpc(QStringLiteral("can_edit_project_feature"),
                                 Json{{"target_project_id", projectA.toStdString()}, {"target_feature", "actions"}}).json();
    };
    EXPECT_EQ(canEdit(a), true);
    EXPECT_EQ(canEdit(plain), false);
    EXPECT_EQ(canEdit(b), false);
    const QString grant = json::textOr(fixture.insert(QStringLiteral("project_assignments"),
        Json{{"project_id", projectA.toStdString()}, {"workspace_id", wa}, {"member_id", plainMember.toStdString()}, {"user_id", plain.id.toStdString()}})["id"]);
    EXPECT_EQ(canEdit(plain), true);
    fixture.sql(QStringLiteral("UPDATE project_assignments SET revoked_at = now() WHERE id = $1::uuid RETURNING id"), {grant});
    EXPECT_EQ(canEdit(plain), false);
}

} // namespace
