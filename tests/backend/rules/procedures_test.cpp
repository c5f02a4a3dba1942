// Remote procedures over /rest/v1/rpc: review links, notifications, usage days and access checks.
#include "backend/support/backend_fixture.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// jsonb keeps its own key order, so compare regardless of it.
bool sameJson(const Json& a, const Json& b) {
    // Parsing the dumped text into the default nlohmann::json gives objects sorted by key, so
    // {"x":0.4,"y":0.6} equals {"y":0.6,"x":0.4}. The order of array elements still counts.
    return nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b.dump());
}

// Two tenants that share nothing: a creates workspaceA with projectA, b creates workspaceB with
// projectB. Most tests act as a and use b as the signed-in outsider. GoogleTest builds a new
// object for each test, so rows made through one test's members are not held over in these fields
// for the next.
class ProceduresTest : public ::testing::Test {
protected:
    // The order follows the arguments: a workspace needs its creator and a project needs its
    // workspace.
    void SetUp() override {
        a = fixture.createUser(QStringLiteral("proc-a"));
        b = fixture.createUser(QStringLiteral("proc-b"));
        workspaceA = fixture.createWorkspace(a);
        workspaceB = fixture.createWorkspace(b);
        projectA = fixture.createProject(workspaceA);
        projectB = fixture.createProject(workspaceB);
    }

    // The token of a link of `kind` holding `records` of `project`, asked for by `by`.
    static HttpReply askToken(const TestUser& by, const QString& project, const char* kind, const QStringList& records,
                              const char* snagList = nullptr) {
        // Starting from an explicit array makes an empty record list travel as [] and not as null,
        // which the "no records" case relies on.
        Json ids = Json::array();
        for (const QString& id : records) {
            ids.push_back(id.toStdString());
        }
        Json arguments{{"p_project_id", project.toStdString()}, {"p_kind", kind}, {"p_record_ids", ids}};
        // Without a snag list the key is left out of the call altogether, not sent as null.
        if (snagList) {
            arguments["p_snag_list"] = snagList;
        }
        return by.client().rpc(QStringLiteral("ensure_project_action_review_token"), arguments);
    }
    // Asks as user a, so the project has to be one that a may share. The status check is an EXPECT
    // because GoogleTest's ASSERT macros return without a value and cannot be used in a function
    // returning QString; after a failure the test runs on with whatever text the reply held.
    QString reviewToken(const QString& project, const char* kind, const QStringList& records) const {
        const HttpReply reply = askToken(a, project, kind, records);
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        return json::textOr(reply.json());
    }
    // Returns the new record's id. The project given here overwrites any project_id in the
    // columns, and the category chosen by the caller decides which kinds of link may hold the
    // record.
    QString item(const QString& project, const Json& columns) const {
        Json row = columns;
        row["project_id"] = project.toStdString();
        return json::textOr(fixture.insert(QStringLiteral("project_action_items"), row)["id"]);
    }
    // Reads the stored row by SQL, apart from the reply of the procedure under test, so a test
    // checks what was really written. An unknown id gives no first row, and at(0) then throws.
    Json row(const QString& id) const {
        return fixture.sql(QStringLiteral("SELECT * FROM project_action_items WHERE id = $1"), {id}).at(0);
    }
    // The spaces around the responder and the signature are deliberate: later checks expect
    // "Client Co" and "J. Client", so they also show that the procedure trims both.
    static Json review(const QString& project, const QString& token, const Json& updates) {
        return Json{{"p_project_id", project.toStdString()}, {"p_token", token.toStdString()},
                    {"p_responder", " Client Co "}, {"p_signature", " J. Client "}, {"p_updates", updates}};
    }

    // Declared first, so it is built before the users and destroyed after them.
    BackendFixture fixture;
    TestUser a;
    TestUser b;
    QString workspaceA;
    QString workspaceB;
    QString projectA;
    QString projectB;
};

// A link is identified by its project, its kind and the set of records it holds. Asking again with
// the same three gives the same token, and changing the kind or the set gives another.
TEST_F(ProceduresTest, reviewTokensArePerLinkKindAndRecordSetAndOnlyForTheProjectsMembers) {
    const QString rfi = item(projectA, Json{{"title", "RFI 1"}, {"category", "RFI"}});
    const QString action = item(projectA, Json{{"title", "Action 1"}, {"category", "Action"}});
    const QString snag = item(projectA, Json{{"title", "Snag 1"}, {"category", "Snag"}, {"tags", Json::array({"snag-list"})}});
    const QString plan = item(projectA, Json{{"title", "Plan"}, {"category", "Project drawing"}});
    const QString token = reviewToken(projectA, "rfi-schedule", {rfi});
    EXPECT_GE(token.size(), 32);
    EXPECT_EQ(reviewToken(projectA, "rfi-schedule", {rfi}), token) << "the same list gets its link back";
    // Each pair changes one thing: the first two share a kind but not the records, the last two
    // share the records but not the kind. The first also holds the same record as the RFI schedule
    // link above, under another kind.
    const QStringList others = {reviewToken(projectA, "client-review", {rfi}), reviewToken(projectA, "client-review", {rfi, action}),
                                reviewToken(projectA, "action-tracker", {action}), reviewToken(projectA, "snag-list", {snag, plan}),
                                reviewToken(projectA, "trade-list", {snag, plan})};
    // A set drops duplicates, so equal sizes mean that all five tokens differ from each other; the
    // next check sets them apart from the first token.
    EXPECT_EQ(QSet<QString>(others.begin(), others.end()).size(), others.size());
    EXPECT_FALSE(others.contains(token));

    struct Case {
        const char* name;
        const char* kind;
        QStringList records;
    };
    // Created in projectB, so it has the right category for an RFI schedule and only its project
    // is wrong.
    const QString foreign = item(projectB, Json{{"title", "Other RFI"}, {"category", "RFI"}});
    // The mixed lists pair a fitting record with one that does not fit, for instance an RFI and an
    // action on an RFI schedule. One such record is enough to refuse the whole request; the link
    // is not issued for the rest.
    const std::vector<Case> refused = {
        {"no kind", nullptr, {rfi}},
        {"unknown kind", "project", {rfi}},
        {"no records", "rfi-schedule", {}},
        {"an action on an RFI schedule", "rfi-schedule", {rfi, action}},
        {"a snag on a client review", "client-review", {snag}},
        {"an RFI on a trade list", "trade-list", {snag, rfi}},
        {"another project's record", "rfi-schedule", {rfi, foreign}},
        {"no such record", "rfi-schedule", {QStringLiteral("missing")}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // A null kind stands for a call that names the project alone. Its record list is not sent
        // either, so p_kind and p_record_ids are both absent.
        const HttpReply reply = c.kind ? askToken(a, projectA, c.kind, c.records)
                                       : a.client().rpc(QStringLiteral("ensure_project_action_review_token"),
                                                        Json{{"p_project_id", projectA.toStdString()}});
        EXPECT_EQ(reply.status, 400) << reply.body.toStdString();
    }
    // A signed-in user outside the project gets 403, while the call without a sign-in below gets
    // 401. The request itself is valid in both, so only the caller can be the cause.
    EXPECT_EQ(askToken(b, projectA, "rfi-schedule", {rfi}).status, 403);
    EXPECT_EQ(BackendClient::anon().rpc(QStringLiteral("ensure_project_action_review_token"),
                                        Json{{"p_project_id", projectA.toStdString()}, {"p_kind", "rfi-schedule"},
                                             {"p_record_ids", Json::array({rfi.toStdString()})}}).status, 401);
    // The tokens themselves are never readable as rows.
    EXPECT_NE(a.client().get(QStringLiteral("/rest/v1/project_action_review_tokens")).status, 200);
    // Naming the column is tried as well as asking for whole rows. A manager can list other
    // columns of this table by name, as the expiry test does, so the token column has to be
    // refused by itself.
    EXPECT_NE(a.client().get(QStringLiteral("/rest/v1/project_action_review_tokens?select=token")).status, 200);
}

// What a client link answers: only the records it holds that ask for an answer, with the words of
// its own page; the client's sign-off only through a client's snag list link, never a trade's.
TEST_F(ProceduresTest, aLinkAnswersOnlyItsOwnAskingRecordsAndSignOffComesOnlyFromAClientSnagList) {
    const QString open = item(projectA, Json{{"title", "Open RFI"}, {"category", "RFI"}});
    const QString closed = item(projectA, Json{{"title", "Closed RFI"}, {"category", "RFI"}, {"status", "Closed"}});
    // Same category and default status as the open RFI; the only difference is that the link is
    // issued without it.
    const QString notHeld = item(projectA, Json{{"title", "Internal RFI"}, {"category", "RFI"}});
    const QString snag = item(projectA, Json{{"title", "Snag"}, {"category", "Snag"}, {"status", "Closed"}});
    const QString plan = item(projectA, Json{{"title", "Plan"}, {"category", "Project drawing"}});
    // A closed RFI may be put on a schedule. It is held by the link, yet takes no answer.
    const QString rfiToken = reviewToken(projectA, "rfi-schedule", {open, closed});
    auto answer = [](const QString& id, const char* status) {
        return Json{{"id", id.toStdString()}, {"client_status", status}, {"client_comment", "ok"}};
    };
    const HttpReply answered = BackendClient::anon().rpc(
        QStringLiteral("submit_project_action_review"),
        review(projectA, rfiToken, Json::array({answer(open, "Approved"), answer(closed, "Approved"), answer(notHeld, "Approved")})));
    ASSERT_EQ(answered.status, 200) << answered.body.toStdString();
    // Three answers go in and one counts: the open RFI is updated, the closed one and the one
    // outside the link are passed over. They do not make the call fail, so the count is the only
    // sign in the reply.
    EXPECT_EQ(answered.json()["updated"], 1);
    EXPECT_EQ(row(open)["client_status"], "Approved");
    EXPECT_EQ(row(closed)["client_status"], "Pending") << "a closed RFI asks for nothing";
    EXPECT_EQ(row(notHeld)["client_status"], "Pending") << "a record the link does not hold";

    const HttpReply signOffOnRfis = BackendClient::anon().rpc(QStringLiteral("submit_project_action_review"),
                                                              review(projectA, rfiToken, Json::array({answer(open, "Signed off")})));
    // "Signed off" is not among the words of an RFI schedule. Unlike a record that is passed over,
    // it turns the reply to ok false, and the earlier "Approved" has to survive it.
    EXPECT_EQ(signOffOnRfis.json()["ok"], false);
    EXPECT_EQ(row(open)["client_status"], "Approved");

    // The same snag, in the same state, is signed off further down through a snag-list link. The
    // kind of link is therefore the only thing that can refuse it here.
    const QString tradeToken = reviewToken(projectA, "trade-list", {snag, plan});
    const HttpReply byTrade = BackendClient::anon().rpc(QStringLiteral("submit_project_action_review"),
                                                        review(projectA, tradeToken, Json::array({answer(snag, "Signed off")})));
    EXPECT_EQ(byTrade.json()["ok"], false);
    EXPECT_EQ(row(snag)["client_status"], "Pending");

    const QString signOffToken = reviewToken(projectA, "snag-list", {snag, plan});
    // The reverse direction: a client's snag list token is given to the trade's procedure with a
    // request to reopen the snag. Tokens are bound to their own procedure, so the status has to
    // stay "Closed".
    const HttpReply tradeThroughClientLink = BackendClient::anon().rpc(
        QStringLiteral("submit_project_trade_snag_review"),
        review(projectA, signOffToken, Json::array({Json{{"id", snag.toStdString()}, {"status", "Open"}}})));
    EXPECT_EQ(tradeThroughClientLink.json()["ok"], false);
    EXPECT_EQ(row(snag)["status"], "Closed");
    const HttpReply signedOff = BackendClient::anon().rpc(
        QStringLiteral("submit_project_action_review"),
        review(projectA, signOffToken, Json::array({answer(snag, "Signed off"), answer(plan, "Signed off")})));
    // Both records are held by the link and both answers use an allowed word, but only the snag
    // counts.
    EXPECT_EQ(signedOff.json()["updated"], 1);
    EXPECT_EQ(row(snag)["client_status"], "Signed off");
    EXPECT_EQ(row(plan)["client_status"], "Pending") << "a plan is shown, never answered";
}

// Links end on their own after 30 days, and a manager of the project's company may end one
// sooner; nobody brings an ended link back or moves its end later.
TEST_F(ProceduresTest, reviewLinksExpireAndTheCompanysManagersRevokeThem) {
    const QString rfi = item(projectA, Json{{"title", "RFI"}, {"category", "RFI"}});
    const QString token = reviewToken(projectA, "rfi-schedule", {rfi});
    // The row's id is needed to address the link over REST, where the token cannot be read. SQL is
    // used to get from one to the other.
    const QString linkId = fixture.sqlValue(QStringLiteral("SELECT id FROM project_action_review_tokens WHERE token = $1"), {token});
    // Brackets the lifetime between 29 and 30 days. The upper bound can include equality because
    // now() in this query is no earlier than the moment the link was made.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT expires_at > now() + interval '29 days' AND expires_at <= now() + interval '30 days'"
                                              " FROM project_action_review_tokens WHERE id = $1::uuid"), {linkId}),
              QStringLiteral("true"));
    // Submitting an empty list of updates tests a token without touching a record: a live link
    // replies ok true, an ended one ok false. This makes it usable again and again between the
    // steps below.
    auto opens = [&](const QString& candidate) {
        const HttpReply reply = BackendClient::anon().rpc(QStringLiteral("submit_project_action_review"),
                                                          review(projectA, candidate, Json::array()));
        return reply.json()["ok"] == true;
    };
    ASSERT_TRUE(opens(token));

    const TestUser manager = fixture.createUser(QStringLiteral("proc-manager"));
    fixture.addMember(workspaceA, manager, Json{{"company_role", "manager"}});
    // Added without a company role, in contrast to the manager above, so the two differ only in
    // that role.
    const TestUser member = fixture.createUser(QStringLiteral("proc-member"));
    fixture.addMember(workspaceA, member);
    const QString path = QStringLiteral("/rest/v1/project_action_review_tokens?id=eq.") + linkId;
    // The columns are named and the token is left out, since a request for whole rows is refused
    // even to a project member.
    const HttpReply listed = manager.client().get(QStringLiteral("/rest/v1/project_action_review_tokens?select=id,link_kind,record_ids,expires_at,revoked_at&project_id=eq.") + projectA);
    ASSERT_EQ(listed.status, 200) << listed.body.toStdString();
    ASSERT_EQ(listed.json().size(), 1u);
    EXPECT_EQ(listed.json()[0]["link_kind"], "rfi-schedule");
    // The member and the outsider get an empty list and not an error: the rows are filtered out
    // for them. That is also why their patches below are judged by the link's state and not by the
    // reply.
    EXPECT_TRUE(member.client().get(QStringLiteral("/rest/v1/project_action_review_tokens?select=id&project_id=eq.") + projectA).json().empty());
    EXPECT_TRUE(b.client().get(QStringLiteral("/rest/v1/project_action_review_tokens?select=id&project_id=eq.") + projectA).json().empty());

    // A member's or an outsider's revocation reaches no row; a later end date is not taken.
    member.client().patch(path, Json{{"revoked_at", "2026-01-01T00:00:00Z"}});
    b.client().patch(path, Json{{"revoked_at", "2026-01-01T00:00:00Z"}});
    manager.client().patch(path, Json{{"expires_at", "2099-01-01T00:00:00Z"}});
    // One check covers the three patches above: had either revocation landed, the link would no
    // longer open.
    EXPECT_TRUE(opens(token));
    // The expected end is at most 30 days ahead, so 31 leaves room and still catches the year 2099
    // from the manager's patch.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT expires_at < now() + interval '31 days' FROM project_action_review_tokens WHERE id = $1::uuid"), {linkId}),
              QStringLiteral("true"));
    // A date that is not taken passes quietly, but an attempt to choose the token is refused
    // outright with 403.
    EXPECT_EQ(manager.client().patch(path, Json{{"token", "chosen"}}).status, 403);

    // Only revoked_at is sent. The check on revoked_by below expects the manager's id all the
    // same, so the database side has to fill it in from the caller.
    const HttpReply revoked = manager.client().patch(path, Json{{"revoked_at", "2000-01-01T00:00:00Z"}});
    ASSERT_LT(revoked.status, 300) << revoked.body.toStdString();
    EXPECT_FALSE(opens(token));
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT revoked_by::text FROM project_action_review_tokens WHERE id = $1::uuid"), {linkId}), manager.id);
    manager.client().patch(path, Json{{"revoked_at", nullptr}});
    EXPECT_FALSE(opens(token)) << "an ended link stays ended";
    // Only a live link is handed back for a known list. Once it has ended, the same kind and
    // records lead to a new token, and the old one stays dead.
    EXPECT_NE(reviewToken(projectA, "rfi-schedule", {rfi}), token) << "the same list then gets a fresh link";

    const QString ending = reviewToken(projectA, "client-review", {rfi});
    // Moves the end one second into the past by SQL, which stands in for waiting 30 days. It uses
    // a new link, so that expiry is tested on one that was never revoked.
    fixture.sql(QStringLiteral("UPDATE project_action_review_tokens SET expires_at = now() - interval '1 second' WHERE token = $1 RETURNING id"), {ending});
    EXPECT_FALSE(opens(ending));
    // The function that delivers the page's content has to honour the end too, not just the
    // procedure that takes the answers.
    const HttpReply payload = BackendClient::anon().post(QStringLiteral("/functions/v1/action-review-payload"),
                                                         Json{{"projectId", projectA.toStdString()}, {"token", ending.toStdString()}});
    EXPECT_EQ(payload.json()["ok"], false);
}

// The commercial review link ends too: a manager ends it, and sharing the statement again gives
// a fresh token while the stored document keeps its revision.
TEST_F(ProceduresTest, theCommercialReviewLinkEndsAndIsIssuedAfresh) {
    // The link's revocation and expiry dates are columns of the statement's row, so the statement
    // has to exist before a link can be asked for.
    fixture.insert(QStringLiteral("commercial_statements"), Json{{"project_id", projectA.toStdString()}, {"statement_json", Json::object()}});
    const auto ensure = [&](const TestUser& by) {
        return by.client().rpc(QStringLiteral("ensure_commercial_review_token"), Json{{"p_project_id", projectA.toStdString()}});
    };
    const QString token = json::textOr(ensure(a).json());
    ASSERT_GE(token.size(), 32);
    EXPECT_EQ(json::textOr(ensure(a).json()), token);
    EXPECT_EQ(ensure(b).status, 403);
    // Returns what the client would be shown. Callers judge a link by whether this is empty, since
    // an ended link yields no statement.
    const auto opens = [&](const QString& candidate) {
        return BackendClient::anon().rpc(QStringLiteral("commercial_statement_for_review"),
                                         Json{{"p_project_id", projectA.toStdString()}, {"p_token", candidate.toStdString()}}).json();
    };
    ASSERT_FALSE(opens(token).empty());
    // The row's updated_at serves as the document's revision. It is taken before the link is ended
    // and issued again, and compared after both, because those steps write to the same row and
    // must not look like an edit of the statement.
    const QString revision = fixture.sqlValue(QStringLiteral("SELECT updated_at::text FROM commercial_statements WHERE project_id = $1::uuid"), {projectA});

    const TestUser member = fixture.createUser(QStringLiteral("proc-member"));
    fixture.addMember(workspaceA, member);
    const Json arguments{{"p_project_id", projectA.toStdString()}};
    EXPECT_EQ(member.client().rpc(QStringLiteral("revoke_commercial_review_link"), arguments).status, 403);
    EXPECT_EQ(b.client().rpc(QStringLiteral("revoke_commercial_review_link"), arguments).status, 403);
    // Neither refused revocation may have had an effect, so the link still has to open.
    EXPECT_FALSE(opens(token).empty());
    // A member's write of the row keeps the link's token and dates.
    member.client().patch(QStringLiteral("/rest/v1/commercial_statements?project_id=eq.") + projectA,
                          Json{{"client_review_revoked_at", nullptr}, {"client_review_expires_at", "2099-01-01T00:00:00Z"}});
    EXPECT_EQ(a.client().rpc(QStringLiteral("revoke_commercial_review_link"), arguments).json(), Json(true));
    // Null, an empty array and an empty object all count as nothing shown. In nlohmann::json
    // empty() is already true for null; the dump is there to show what came back when the check
    // fails.
    EXPECT_TRUE(opens(token).empty() || opens(token).is_null() || opens(token) == Json::object()) << opens(token).dump();
    EXPECT_EQ(ensure(member).status, 403) << "a member without the commercial right issues no link";
    const QString fresh = json::textOr(ensure(a).json());
    EXPECT_NE(fresh, token);
    // The new token has to open the statement although the row had been marked as revoked, so
    // issuing it must lift that mark.
    EXPECT_FALSE(opens(fresh).empty());
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT updated_at::text FROM commercial_statements WHERE project_id = $1::uuid"), {projectA}),
              revision);

    // The new link was not revoked, so its end in the past is the only thing that can close it in
    // the next check.
    fixture.sql(QStringLiteral("UPDATE commercial_statements SET client_review_expires_at = now() - interval '1 second' WHERE project_id = $1::uuid RETURNING 1"),
                {projectA});
    EXPECT_TRUE(opens(fresh).empty() || opens(fresh) == Json::object()) << opens(fresh).dump();
}

// Issuing the statement's link hands out the whole client statement: it takes the commercial
// right, and issuing again after a manager ended the link takes a manager.
TEST_F(ProceduresTest, theCommercialReviewLinkIsIssuedWithTheCommercialRightAndAfterAnEndByAManager) {
    fixture.insert(QStringLiteral("commercial_statements"), Json{{"project_id", projectA.toStdString()}, {"statement_json", Json::object()}});
    const Json arguments{{"p_project_id", projectA.toStdString()}};
    const auto ensure = [&](const TestUser& by) { return by.client().rpc(QStringLiteral("ensure_commercial_review_token"), arguments); };
    const TestUser plain = fixture.createUser(QStringLiteral("proc-plain"));
    fixture.addMember(workspaceA, plain);
    // Holds the commercial right but no manager role. The user above has neither and a, who
    // created the workspace, acts as the manager, which gives the three levels this test compares.
    const TestUser commercial = fixture.createUser(QStringLiteral("proc-commercial"));
    fixture.addMember(workspaceA, commercial, Json{{"can_view_commercial", true}});

    const HttpReply refused = ensure(plain);
    EXPECT_EQ(refused.status, 403) << refused.body.toStdString();
    const QString token = json::textOr(ensure(commercial).json());
    ASSERT_GE(token.size(), 32);
    // By now a live token exists. Handing it back takes the same right as creating one, so this
    // covers a different path from the first refusal.
    EXPECT_EQ(ensure(plain).status, 403) << "not even the live link";

    ASSERT_EQ(a.client().rpc(QStringLiteral("revoke_commercial_review_link"), arguments).json(), Json(true));
    const HttpReply again = ensure(commercial);
    EXPECT_EQ(again.status, 403) << "a link a manager ended is issued again by a manager: " << again.body.toStdString();
    // The refused call must not have cleared the revocation on its way; otherwise the old link
    // would be live again despite the 403.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT client_review_revoked_at IS NOT NULL FROM commercial_statements WHERE project_id = $1::uuid"),
                               {projectA}),
              QStringLiteral("true"));
    const QString fresh = json::textOr(ensure(a).json());
    EXPECT_NE(fresh, token);
    // Once a manager has issued the new link, the commercial right is enough again to fetch it.
    // The limit applies to reviving an ended link, not to sharing a live one.
    EXPECT_EQ(json::textOr(ensure(commercial).json()), fresh) << "the live link again";
}

// A client link's answers are bounded: over-long texts are refused whole, and a record takes at
// most 50 answers through links, so repeated calls cannot grow it (and the record list) at will.
TEST_F(ProceduresTest, clientReviewAnswersAreBoundedInLengthAndInNumberPerRecord) {
    // No status is given. The snag keeps answering "Pending" below, so the texts and the number of
    // answers are the only things that vary.
    const QString snag = item(projectA, Json{{"title", "Snag bound"}, {"category", "Snag"}});
    const QString token = reviewToken(projectA, "snag-list", {snag});
    // Replaces the padded names from review() with the given texts, so their lengths are exactly
    // those of the test.
    const auto submit = [&](const QString& comment, const QString& responder, const QString& signature) {
        Json arguments = review(projectA, token, Json::array({Json{{"id", snag.toStdString()}, {"client_status", "Pending"},
                                                                  {"client_comment", comment.toStdString()}}}));
        arguments["p_responder"] = responder.toStdString();
        arguments["p_signature"] = signature.toStdString();
        return BackendClient::anon().rpc(QStringLiteral("submit_project_action_review"), arguments).json();
    };
    // Unfolds the stored journal into one row per entry and counts those of type "client". The
    // count comes back as text, hence the comparisons with strings.
    const auto clientEntries = [&] {
        return fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items r, jsonb_array_elements(r.client_journal) e"
                                               " WHERE r.id = $1 AND e ->> 'type' = 'client'"),
                                {snag});
    };
    // Each case breaks one limit by a single character, 4001 against 4000 or 201 against 200, and
    // keeps the other two texts short, so a refusal can be traced to one field.
    const struct {
        const char* what;
        QString comment;
        QString responder;
        QString signature;
    } tooLong[] = {
        {"comment", QString(4001, QLatin1Char('c')), QStringLiteral("Client Co"), QStringLiteral("J. Client")},
        {"responder", QStringLiteral("Fine"), QString(201, QLatin1Char('r')), QStringLiteral("J. Client")},
        {"signature", QStringLiteral("Fine"), QStringLiteral("Client Co"), QString(201, QLatin1Char('s'))},
    };
    for (const auto& c : tooLong) {
        EXPECT_EQ(submit(c.comment, c.responder, c.signature)["ok"], false) << c.what;
    }
    // The refused submissions must leave no entry behind, not even a shortened one. It also means
    // that the count below starts from zero.
    EXPECT_EQ(clientEntries(), QStringLiteral("0"));
    // All three texts are at their limit at once. This accepted answer is the first of the 50.
    EXPECT_EQ(submit(QString(4000, QLatin1Char('c')), QString(200, QLatin1Char('r')), QString(200, QLatin1Char('s')))["ok"], true)
        << "the longest texts allowed";

    // Starts at 1 because one answer is already stored: i runs from 1 to 49, and 1 + 49 makes 50.
    for (int i = 1; i < 50; ++i) {
        ASSERT_EQ(submit(QStringLiteral("Answer %1").arg(i), QStringLiteral("Client Co"), QStringLiteral("J. Client"))["ok"], true) << i;
    }
    EXPECT_EQ(clientEntries(), QStringLiteral("50"));
    EXPECT_EQ(submit(QStringLiteral("One more"), QStringLiteral("Client Co"), QStringLiteral("J. Client"))["ok"], false);
    EXPECT_EQ(clientEntries(), QStringLiteral("50"));
    // The last accepted answer is the one from i = 49. Had the 51st call changed the record
    // without adding an entry, "One more" would be here.
    EXPECT_EQ(json::textOr(row(snag)["client_comment"]), QStringLiteral("Answer 49"));
}

TEST_F(ProceduresTest, clientReviewSetsOnlyTheAnswerFieldsOfTheTokensProject) {
    const QString mine = item(projectA, Json{{"title", "Snag 1"}, {"category", "Snag"}});
    const QString token = reviewToken(projectA, "snag-list", {mine});
    const QString elsewhere = item(projectB, Json{{"title", "Other"}});
    // Two things must not get through with a valid token: a column outside the answer fields, here
    // the title, and a record of another project.
    const Json updates = Json::array({
        {{"id", mine.toStdString()}, {"client_status", "Signed off"}, {"client_comment", " Looks good "}, {"title", "Hijacked"}},
        {{"id", elsewhere.toStdString()}, {"client_status", "Signed off"}, {"client_comment", "x"}},
    });

    const HttpReply refused = BackendClient::anon().rpc(QStringLiteral("submit_project_action_review"), review(projectA, QStringLiteral("wrong"), updates));
    // A wrong token is not an HTTP error. The reply is 200 with ok false, so a caller has to read
    // the body.
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(refused.json()["ok"], false);
    EXPECT_EQ(row(mine)["client_status"], "Pending");

    const HttpReply accepted = BackendClient::anon().rpc(QStringLiteral("submit_project_action_review"), review(projectA, token, updates));
    ASSERT_EQ(accepted.status, 200) << accepted.body.toStdString();
    EXPECT_EQ(accepted.json()["ok"], true);
    const Json answered = row(mine);
    EXPECT_EQ(answered["client_status"], "Signed off");
    // The comment was sent with a space at each end and is stored trimmed, like the two names.
    EXPECT_EQ(answered["client_comment"], "Looks good");
    EXPECT_EQ(answered["client_responder"], "Client Co");
    EXPECT_EQ(answered["client_signature"], "J. Client");
    EXPECT_FALSE(answered["client_responded_at"].is_null());
    EXPECT_EQ(answered["title"], "Snag 1");
    // Besides setting the fields, an answer is added to the journal, and back() reads the newest
    // entry.
    EXPECT_EQ(answered["client_journal"].back()["type"], "client");
    EXPECT_EQ(row(elsewhere)["client_status"], "Pending");
}

TEST_F(ProceduresTest, tradeReviewAddsTradeEntriesButNeverRemovesOrRewritesTheJournal) {
    // The history both closed records start with: one contractor entry and one metadata entry.
    // Each has to be found unchanged, at its old place, after the trade's submission.
    const Json journal = Json::parse(R"([
        {"type":"contractor","status":"Trade link issued","comment":"Sent","responder":"Contractor","created_at":"2026-01-01T09:00:00Z"},
        {"type":"snag-meta","drawing":"D1","pin":{"x":0.4,"y":0.6}}])");
    const QString closed = item(projectA, Json{{"status", "Closed"}, {"category", "Snag"}, {"client_journal", journal}});
    // Differs from the record above only in the client's sign-off, which is what must stop the
    // trade from reopening it.
    const QString signedOff = item(projectA, Json{{"status", "Closed"}, {"category", "Snag"}, {"client_status", "Signed off"}, {"client_journal", journal}});
    const QString open = item(projectA, Json{{"status", "Open"}, {"category", "Snag"}});
    const QString token = reviewToken(projectA, "trade-list", {closed, signedOff, open});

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
        // Four entries are the two old ones, the trade's entry and one new metadata entry. The
        // forged client answer is dropped and the rewritten contractor text does not replace or
        // join the original.
        ASSERT_EQ(stored.size(), 4u) << stored.dump();
        EXPECT_TRUE(sameJson(stored[0], journal[0])) << stored[0].dump();
        EXPECT_TRUE(sameJson(stored[1], journal[1])) << stored[1].dump();
        EXPECT_EQ(stored[2]["type"], "trade");
        // The name comes from the call's p_responder, trimmed, and not from the "X" that the
        // submitted entry claims.
        EXPECT_EQ(stored[2]["responder"], "Client Co");
        EXPECT_EQ(stored[3]["type"], "snag-meta");
        // The new metadata entry is a mix: the drawing is carried over from the stored "D1" and
        // not taken as "HACKED", while the completion comment comes from the trade.
        EXPECT_EQ(stored[3]["drawing"], "D1");
        EXPECT_EQ(stored[3]["completion_comment"], "Done");
    }
    EXPECT_EQ(row(closed)["status"], "Open");
    // The submission as a whole was accepted and its journal entries were kept; only the change of
    // status is held back by the sign-off.
    EXPECT_EQ(row(signedOff)["status"], "Closed");

    // Statuses other than reopening stay as they were; a wrong token changes nothing.
    BackendClient::anon().rpc(QStringLiteral("submit_project_trade_snag_review"), review(projectA, token, Json::array({submitted(open, "Completed")})));
    EXPECT_EQ(row(open)["status"], "Open");
    // The token is genuine but belongs to projectA. Given together with projectB it counts as
    // wrong, so a token is valid only with its own project.
    const HttpReply refused = BackendClient::anon().rpc(QStringLiteral("submit_project_trade_snag_review"),
                                                        review(projectB, token, Json::array({submitted(open, "Open")})));
    EXPECT_EQ(refused.json()["ok"], false);
}

// The trade link's journal merge: entries known by id or time, and the completion photo list
// replaced by the trade link only.
TEST_F(ProceduresTest, tradeReviewKnowsEntriesByTimeAndOnlyItReplacesTheCompletionPhotos) {
    const std::string photoA = "data:image/png;base64,AAAA";
    const std::string photoB = "data:image/png;base64,BBBB";
    const QString snag = item(projectA, Json{{"status", "Open"}, {"category", "Snag"},
                                             {"client_journal", Json::array({{{"type", "snag-meta"}, {"drawing_id", "D1"}}})}});
    const QString token = reviewToken(projectA, "trade-list", {snag});
    // Sends the status the snag already has, so each call tests only the merge of the journal.
    const auto submit = [&](const Json& journal) {
        const HttpReply reply = BackendClient::anon().rpc(
            QStringLiteral("submit_project_trade_snag_review"),
            review(projectA, token, Json::array({{{"id", snag.toStdString()}, {"status", "Open"}, {"client_journal", journal}}})));
        EXPECT_EQ(reply.json()["ok"], true) << reply.body.toStdString();
    };
    // Reads the row anew at each call, so the counts and photos below show the state after the
    // latest submission.
    const auto journal = [&] { return row(snag)["client_journal"]; };
    const auto trades = [&] {
        const Json stored = journal();
        return std::count_if(stored.begin(), stored.end(), [](const Json& e) { return e.value("type", "") == "trade"; });
    };
    const auto photos = [&] {
        const Json stored = journal();
        // Searches from the end because older metadata entries can stay in the journal, and the
        // last one is current. If that entry has no photo list, or no metadata entry exists, the
        // result is null.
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
    // Sends the whole stored journal back, including entries that the page did not write itself.
    submit(readBack);
    EXPECT_EQ(trades(), 1) << journal().dump();

    // A photo removed, then all of them: the shorter list and the empty one land.
    Json fewer = meta;
    // This submission holds only the metadata entry. Leaving out the trade entry does not remove
    // it: the final count is still 1.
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
    // The title is changed in the same request to show that the patch as a whole is applied and
    // only the photo list is held back.
    const HttpReply patched = a.client().patch(QStringLiteral("/rest/v1/project_action_items?id=eq.") + snag,
                                               Json{{"client_journal", rewritten}, {"title", "Door closer"}}, {kReturnRepresentation});
    ASSERT_EQ(patched.status, 200) << patched.body.toStdString();
    EXPECT_EQ(row(snag)["title"], "Door closer");
    EXPECT_EQ(photos(), Json::array({photoB}));
    // The second way to lose the photos: not a changed list but a journal without any metadata
    // entry. The patch succeeds, and the list has to be there afterwards.
    Json withoutMeta = Json::array();
    for (const Json& entry : latest) {
        if (entry.value("type", "") != "snag-meta") {
            withoutMeta.push_back(entry);
        }
    }
    ASSERT_EQ(a.client().patch(QStringLiteral("/rest/v1/project_action_items?id=eq.") + snag, Json{{"client_journal", withoutMeta}}).status / 100, 2);
    EXPECT_EQ(photos(), Json::array({photoB}));

    Json none = meta;
    // An empty list from the trade means that all photos were removed, unlike an absent entry,
    // which leaves them alone. Afterwards photos() gives null and not [], so the stored entry no
    // longer carries a list.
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
    // 25006 is PostgreSQL's code for a write attempted in a read-only transaction; over HTTP it
    // appears as 405.
    EXPECT_EQ(byGet.status, 405);
    EXPECT_EQ(byGet.code(), "25006");
    auto isRead = [this](const QString& id) {
        return fixture.sqlValue(QStringLiteral("SELECT read_at IS NOT NULL FROM user_notifications WHERE id = $1::uuid"), {id}) == "true";
    };
    EXPECT_EQ(a.client().rpc(QStringLiteral("read_user_notification"), Json{{"p_id", first.toStdString()}}).status, 200);
    EXPECT_TRUE(isRead(first));
    EXPECT_FALSE(isRead(second));
    // Makes sure the row starts unread. Without this, the check after the call could not tell
    // whether a's attempt on b's notification did anything.
    ASSERT_FALSE(isRead(others));
    a.client().rpc(QStringLiteral("read_user_notification"), Json{{"p_id", others.toStdString()}});
    EXPECT_FALSE(isRead(others));
    // Leaving out p_id means all of the caller's rows. The second notification of a becomes read,
    // while that of b must not.
    a.client().rpc(QStringLiteral("read_user_notification"), Json::object());
    EXPECT_TRUE(isRead(second));
    EXPECT_FALSE(isRead(others));
    // At this point b still has an unread row, so the empty list shows two things: a has nothing
    // unread left, and does not see the row of b.
    const HttpReply listed = a.client().get(QStringLiteral("/rest/v1/user_notifications?select=id&read_at=is.null"));
    EXPECT_EQ(listed.json(), Json::array());
}

TEST_F(ProceduresTest, usageDayIsRecordedOncePerDayForMembersOnly) {
    // Both calls reply true. The second one does not add a row but raises the day's counter, which
    // gives the 2 checked below.
    for (int i = 0; i < 2; ++i) {
        const HttpReply reply = a.client().rpc(QStringLiteral("record_subscriber_usage_day"),
                                               Json{{"p_workspace_id", workspaceA.toStdString()}, {"p_device_group", "desktop"}});
        EXPECT_EQ(reply.json(), true) << reply.body.toStdString();
    }
    // A workspace the caller does not belong to gives a plain false, not an HTTP error.
    EXPECT_EQ(a.client().rpc(QStringLiteral("record_subscriber_usage_day"),
                             Json{{"p_workspace_id", workspaceB.toStdString()}, {"p_device_group", "desktop"}}).json(), false);
    // Joins all usage rows of the user into one text, so "workspaceA/2" checks several things at
    // once: a second row for the day, or one for workspaceB, would add a comma and another part.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT string_agg(workspace_id::text || '/' || heartbeat_count, ',')"
                                              " FROM subscriber_usage_days WHERE user_id = $1::uuid"), {a.id}),
              workspaceA + QStringLiteral("/2"));
}

TEST_F(ProceduresTest, selfServeAdminAccessIsRestoredForTheCreatorOnly) {
    const TestUser creator = fixture.createUser(QStringLiteral("proc-creator"));
    // Written by SQL with only a name and a creator. The right tested here rests on created_by, so
    // the creator has to be set at this point.
    const QString workspace = fixture.sqlValue(QStringLiteral("INSERT INTO workspaces (name, created_by) VALUES ('Self serve', $1::uuid) RETURNING id"), {creator.id});
    // The outsider goes first, so that the member list at the end also proves that this call added
    // nobody.
    EXPECT_EQ(b.client().rpc(QStringLiteral("ensure_self_serve_company_admin_access"), Json{{"p_workspace_id", workspace.toStdString()}}).json(), false);
    EXPECT_EQ(creator.client().rpc(QStringLiteral("ensure_self_serve_company_admin_access"), Json{{"p_workspace_id", workspace.toStdString()}}).json(), true);
    // The joined text must be exactly one member with the role company_admin, which rules out a
    // second membership as well as a lesser role.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT string_agg(user_id::text || '/' || company_role, ',') FROM workspace_members WHERE workspace_id = $1::uuid"), {workspace}),
              creator.id + QStringLiteral("/company_admin"));
}

TEST_F(ProceduresTest, accessChecksAnswerByRoleAndGrant) {
    const TestUser plain = fixture.createUser(QStringLiteral("proc-plain"));
    // The id of the membership, not of the user. The assignment below needs both.
    const QString plainMember = fixture.addMember(workspaceA, plain);
    const std::string wa = workspaceA.toStdString();
    EXPECT_EQ(a.client().rpc(QStringLiteral("can_manage_procurement"), Json{{"p_workspace_id", wa}}).json(), true);
    EXPECT_EQ(plain.client().rpc(QStringLiteral("can_manage_procurement"), Json{{"p_workspace_id", wa}}).json(), false);
    EXPECT_EQ(b.client().rpc(QStringLiteral("can_manage_procurement"), Json{{"p_workspace_id", wa}}).json(), false);
    // Arguments by query string work the same way.
    EXPECT_EQ(a.client().get(QStringLiteral("/rest/v1/rpc/can_manage_procurement?p_workspace_id=") + workspaceA).json(), true);

    // Asks about one feature, "actions", of projectA, so the same question can be put before the
    // grant, during it and after it is withdrawn.
    auto canEdit = [&](const TestUser& user) {
        return user.client().rpc(QStringLiteral("can_edit_project_feature"),
                                 Json{{"target_project_id", projectA.toStdString()}, {"target_feature", "actions"}}).json();
    };
    EXPECT_EQ(canEdit(a), true);
    EXPECT_EQ(canEdit(plain), false);
    EXPECT_EQ(canEdit(b), false);
    // The assignment ties this member to the project, and it is the only thing that changes
    // between the false above and the true below.
    const QString grant = json::textOr(fixture.insert(QStringLiteral("project_assignments"),
        Json{{"project_id", projectA.toStdString()}, {"workspace_id", wa}, {"member_id", plainMember.toStdString()}, {"user_id", plain.id.toStdString()}})["id"]);
    EXPECT_EQ(canEdit(plain), true);
    // The grant is ended by a date and its row stays in the table, so the access check has to look
    // at revoked_at and not merely at whether a row exists.
    fixture.sql(QStringLiteral("UPDATE project_assignments SET revoked_at = now() WHERE id = $1::uuid RETURNING id"), {grant});
    EXPECT_EQ(canEdit(plain), false);
}

} // namespace CORVANE_UNIT_ID
} // namespace
