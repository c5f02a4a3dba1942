// Bid approval notifications over the local backend: issuing a pack to an approver and copies,
// the approver's decision reaching the tender and every copy, the inbox's listing and read marks,
// and the row rules that keep everyone else out of them.
#include "bid_approval_company.h"

#include "core/backend/backend_error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using namespace corvane::preconstruction;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Gives the backend's error code, or an empty string when the call goes through, so a call that is
// wrongly allowed fails the comparison. Other exception types pass through and fail the test. The
// code expected below, 42501, is PostgreSQL's insufficient_privilege.
QString bidRefusalOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const backend::BackendError& error) {
        return error.code();
    }
    return QString();
}

TEST(BidApprovalNotifications, anIssueInsertsTheApproverFirstAndNoCopyForTheApprover) {
    BidApprovalCompany company;
    // The job title decides what each member may do here: the estimator's title puts them in the
    // pre-construction team, which may issue packs, and the site manager's doesn't.
    PreconstructionCaller estimator = company.signedIn(QStringLiteral("bid-estimator"), QStringLiteral("Senior Estimator"));
    PreconstructionCaller director = company.signedIn(QStringLiteral("bid-director"), QStringLiteral("Director"));
    PreconstructionCaller copy = company.signedIn(QStringLiteral("bid-copy"), QStringLiteral("Site Manager"));
    const QString tenderId = company.tenderId(QStringLiteral("Library"), Json{{"client_name", "County"}});

    // The director is named both as approver and as a copy, and must end up with the approver row
    // alone.
    run(estimator.records->issueBidApproval(company.issue(tenderId, director, {&copy, &director})));
    // Sorting by role puts "approver" before "cc" whatever the insertion order. The coalesce
    // matters because a null sent_by would make the whole joined text null, and string_agg would
    // drop that row from the result instead of showing what is wrong.
    EXPECT_EQ(company.value(QStringLiteral("SELECT string_agg(notification_role || '/' || recipient_user_id::text || '/' || "
                                           "coalesce(sent_by::text, '-') || '/' || recommendation, ',' ORDER BY notification_role) "
                                           "FROM intelligence_bid_approval_notifications WHERE tender_id = $1::uuid"),
                            {tenderId}),
              QStringLiteral("approver/%1/%3/noBid,cc/%2/%3/noBid").arg(director.user.id, copy.user.id, estimator.user.id));
    // One distinct snapshot means the approver and the copy hold the same pack. The filter on its
    // content also rules out two equally empty ones.
    EXPECT_EQ(company.value(QStringLiteral("SELECT count(DISTINCT decision_snapshot) FROM intelligence_bid_approval_notifications "
                                           "WHERE tender_id = $1::uuid AND decision_snapshot ->> 'executive_summary' = 'Go'"),
                            {tenderId}),
              QStringLiteral("1"));

    // A second tender keeps the rows above out of the counts for an issue without copies and for
    // the refusals that follow.
    const QString alone = company.tenderId(QStringLiteral("Depot"));
    run(estimator.records->issueBidApproval(company.issue(alone, director, {})));
    EXPECT_EQ(company.rowsOf(alone), QStringLiteral("approver:pending:false"));

    // Only members of the company receive a pack, and only its pre-construction team issues one.
    const TestUser stranger = company.fixture.createUser(QStringLiteral("bid-stranger"));
    // Created as a user but never added to the company, unlike the callers made by signedIn.
    PreconstructionCaller outsider = company.as(stranger);
    // The issuer is allowed here and the recipient isn't; the next call turns that round. Each
    // refusal thus has a single cause.
    EXPECT_EQ(bidRefusalOf([&] { run(estimator.records->issueBidApproval(company.issue(alone, outsider, {}))); }),
              QStringLiteral("42501"));
    EXPECT_EQ(bidRefusalOf([&] { run(copy.records->issueBidApproval(company.issue(alone, director, {}))); }),
              QStringLiteral("42501"));
    // Still the one row from before, so a refused issue leaves nothing behind.
    EXPECT_EQ(company.rowsOf(alone), QStringLiteral("approver:pending:false"));
}

TEST(BidApprovalNotifications, aConditionalBidOpensTheGateAndReachesEveryCopyOfTheTenderUnreadAgain) {
    BidApprovalCompany company;
    PreconstructionCaller estimator = company.signedIn(QStringLiteral("bid-estimator"), QStringLiteral("Senior Estimator"));
    // Outside the pre-construction team: answers through the approver's rights alone.
    PreconstructionCaller director = company.signedIn(QStringLiteral("bid-director"), QStringLiteral("Non-executive Director"));
    // Both copy recipients have titles outside the pre-construction team, so what they may do
    // comes from their copy alone.
    PreconstructionCaller first = company.signedIn(QStringLiteral("bid-copy-1"), QStringLiteral("Site Manager"));
    PreconstructionCaller second = company.signedIn(QStringLiteral("bid-copy-2"), QStringLiteral("Quantity Surveyor"));
    const QString tenderId = company.tenderId(QStringLiteral("Library"),
                                              Json{{"client_name", "County"}, {"bid_gate_status", "awaiting_approval"}});

    // The order matters: the first copy is read before the second issue, so the decision later
    // meets one read and one unread copy, from two different issues.
    run(estimator.records->issueBidApproval(company.issue(tenderId, director, {&first})));
    run(first.records->markBidApprovalNotificationRead(company.mine(first, tenderId).id));
    run(estimator.records->issueBidApproval(company.issue(tenderId, director, {&second})));
    // The second issue adds its own approver and copy rows and leaves the first pair as it was,
    // read mark included. The steps below build on this state, hence the ASSERT.
    ASSERT_EQ(company.rowsOf(tenderId),
              QStringLiteral("approver:pending:false,cc:pending:true,approver:pending:false,cc:pending:false"));

    // A copy recipient neither decides nor moves the gate; their own row takes only the read mark.
    const BidApprovalNotification copied = company.mine(second, tenderId);
    EXPECT_EQ(bidRefusalOf([&] {
                  run(second.records->respondToBidApproval(QStringLiteral("bid"), QString(), copied));
              }),
              QStringLiteral("42501"));
    // No error is expected: PostgreSQL row rules leave rows the caller may not update out of the
    // statement, so it succeeds and changes nothing. Only reading the gate back shows that it
    // held.
    run(second.client->from(QStringLiteral("intelligence_tenders"))
            .update(Json{{"bid_gate_status", "bid"}})
            .eq(QStringLiteral("id"), tenderId)
            .execute());
    EXPECT_EQ(company.value(QStringLiteral("SELECT bid_gate_status FROM intelligence_tenders WHERE id = $1::uuid"), {tenderId}),
              QStringLiteral("awaiting_approval"));

    // The director has two pending requests for this tender, and mine returns the first one
    // listed. Its id is kept for the checks on the answered row.
    const BidApprovalNotification request = company.mine(director, tenderId);
    EXPECT_TRUE(request.requiresDecision());
    EXPECT_EQ(request.tenderName, QStringLiteral("Library"));
    EXPECT_EQ(request.clientName, QStringLiteral("County"));
    // A conditional bid has two readings: the gate moves to plain "bid", while the event and the
    // notifications keep "conditional_bid".
    run(director.records->respondToBidApproval(QStringLiteral("conditional_bid"), QStringLiteral("Cap the design risk"), request));

    EXPECT_EQ(company.value(QStringLiteral("SELECT bid_gate_status FROM intelligence_tenders WHERE id = $1::uuid"), {tenderId}),
              QStringLiteral("bid"));
    // The event joins the readable decision and the notes in its summary, and stores both the
    // decision and the resulting gate. It names the director, who answered, not the estimator, who
    // issued the pack.
    EXPECT_EQ(company.value(QStringLiteral("SELECT summary || '|' || (new_values ->> 'decision') || '|' || "
                                           "(new_values ->> 'bid_gate_status') || '|' || recorded_by FROM intelligence_tender_events "
                                           "WHERE tender_id = $1::uuid AND event_type = 'bid_decision_recorded'"),
                            {tenderId}),
              QStringLiteral("Conditional Bid decision recorded. Cap the design risk|conditional_bid|bid|") + director.user.id);
    // DISTINCT folds equal rows together, so a single entry means that both copies, from both
    // issues, carry the same outcome and notes. Had the first copy kept its read mark, a second
    // entry with "false" would appear.
    EXPECT_EQ(company.value(QStringLiteral("SELECT string_agg(DISTINCT status || '/' || decision_outcome || '/' || response_notes || '/' || "
                                           "(read_at IS NULL)::text || '/' || (responded_at IS NOT NULL)::text, ',') "
                                           "FROM intelligence_bid_approval_notifications WHERE tender_id = $1::uuid "
                                           "AND notification_role = 'cc'"),
                            {tenderId}),
              QStringLiteral("outcome_available/conditional_bid/Cap the design risk/true/true"));
    EXPECT_EQ(company.value(QStringLiteral("SELECT status FROM intelligence_bid_approval_notifications WHERE id = $1::uuid"),
                            {request.id}),
              QStringLiteral("conditional_bid"));
    // Both copies show again: the one read before the decision too.
    EXPECT_TRUE(company.mine(first, tenderId).isUnread());
    EXPECT_EQ(company.mine(first, tenderId).decisionOutcome, std::optional<QString>(QStringLiteral("conditional_bid")));

    // The director outside the team moves the gate and nothing else of the tender.
    EXPECT_EQ(bidRefusalOf([&] {
                  // The copy recipient's update silently matched no row, but the approver's does
                  // reach the tender, so here the change of name itself is refused with an error.
                  run(director.client->from(QStringLiteral("intelligence_tenders"))
                          .update(Json{{"tender_name", "Renamed"}})
                          .eq(QStringLiteral("id"), tenderId)
                          .execute());
              }),
              QStringLiteral("42501"));
    // Answers the same request a second time: a later decision is accepted and moves the gate from
    // "bid" to "no_bid". The unchanged name in the check below also shows that the refused rename
    // left no trace.
    run(director.records->respondToBidApproval(QStringLiteral("no_bid"), QStringLiteral("Too thin"), request));
    EXPECT_EQ(company.value(QStringLiteral("SELECT tender_name || '/' || bid_gate_status FROM intelligence_tenders WHERE id = $1::uuid"),
                            {tenderId}),
              QStringLiteral("Library/no_bid"));
}

// Approver rows and copies leave the inbox by different rules: a request stays until it is
// decided, a copy only until it is read. Three tenders, each with one approver row and one copy,
// show both.
TEST(BidApprovalNotifications, theListKeepsUndecidedRequestsAndMarkAllTouchesOnlyTheCallersRows) {
    BidApprovalCompany company;
    PreconstructionCaller estimator = company.signedIn(QStringLiteral("bid-estimator"), QStringLiteral("Senior Estimator"));
    PreconstructionCaller director = company.signedIn(QStringLiteral("bid-director"), QStringLiteral("Director"));
    PreconstructionCaller copy = company.signedIn(QStringLiteral("bid-copy"), QStringLiteral("Site Manager"));
    // Belongs to the pre-construction team but receives no pack, so whatever this member can see
    // would come from team membership alone.
    PreconstructionCaller other = company.signedIn(QStringLiteral("bid-other"), QStringLiteral("Estimator"));
    const QString older = company.tenderId(QStringLiteral("Older"));
    const QString newer = company.tenderId(QStringLiteral("Newer"));
    const QString gone = company.tenderId(QStringLiteral("Gone"));
    run(estimator.records->issueBidApproval(company.issue(older, director, {&copy})));
    run(estimator.records->issueBidApproval(company.issue(newer, director, {&copy})));
    run(estimator.records->issueBidApproval(company.issue(gone, director, {&copy})));
    // Moves one issue back by an hour, so the order of the list doesn't hang on how close together
    // the inserts ran.
    company.fixture.sql(QStringLiteral("UPDATE intelligence_bid_approval_notifications SET sent_at = sent_at - interval '1 hour' "
                                       "WHERE tender_id = $1::uuid RETURNING id"),
                        {older});
    company.fixture.sql(QStringLiteral("UPDATE intelligence_bid_approval_notifications SET status = 'withdrawn' "
                                       "WHERE tender_id = $1::uuid RETURNING id"),
                        {gone});
    // One name is null and the other a single blank; both must be replaced by the fallback texts
    // checked below.
    company.fixture.sql(QStringLiteral("UPDATE intelligence_tenders SET tender_name = NULL, client_name = ' ' "
                                       "WHERE id = $1::uuid RETURNING id"),
                        {newer});

    QList<BidApprovalNotification> listed = run(director.records->listMyBidApprovalNotifications(company.workspaceId));
    // An ASSERT, because the entries are read by index right after it.
    ASSERT_EQ(listed.size(), 2) << "the withdrawn request is never listed";
    // The latest issue comes first.
    EXPECT_EQ(listed[0].tenderId, newer);
    EXPECT_EQ(listed[0].tenderName, QStringLiteral("Tender opportunity"));
    EXPECT_EQ(listed[0].clientName, QStringLiteral("Client not recorded"));
    EXPECT_EQ(listed[0].decisionSnapshot["approver"], "Dana Director");
    EXPECT_EQ(listed[1].tenderName, QStringLiteral("Older"));

    // Another member of the team reads none of it and changes none of it. The company's rows
    // only: other companies' rows belong to tests running beside this one.
    const QString companyRows = QStringLiteral("SELECT string_agg(status || coalesce(read_at::text, '-'), ',' ORDER BY id) "
                                               "FROM intelligence_bid_approval_notifications WHERE workspace_id = $1::uuid");
    // Holds each row's status and exact read time, in a fixed order, with "-" for unread. A new
    // mark, or a second one with another time, would change the text.
    const QString before = company.value(companyRows, {company.workspaceId});
    EXPECT_TRUE(run(other.records->listMyBidApprovalNotifications(company.workspaceId)).isEmpty());
    // Marking someone else's row raises no error, and neither does marking all with no rows of
    // one's own. Only the comparison with the earlier text shows that nothing changed.
    run(other.records->markBidApprovalNotificationRead(listed[0].id));
    run(other.records->markAllBidApprovalNotificationsRead(company.workspaceId));
    // Asks the REST interface directly and without a filter, so the empty answer comes from the
    // row rules and not from a condition the repository adds.
    const HttpReply peek = other.user.client().get(QStringLiteral("/rest/v1/intelligence_bid_approval_notifications?select=id"));
    EXPECT_EQ(peek.json(), Json::array());
    EXPECT_EQ(company.value(companyRows, {company.workspaceId}), before);

    // Marks the director's rows as read without deciding them, which takes them off neither the
    // list nor the pending decisions.
    run(director.records->markAllBidApprovalNotificationsRead(company.workspaceId));
    listed = run(director.records->listMyBidApprovalNotifications(company.workspaceId));
    ASSERT_EQ(listed.size(), 2) << "read requests still wait for the decision";
    EXPECT_TRUE(listed[0].requiresDecision());
    EXPECT_FALSE(listed[0].isUnread());
    // Read copies aren't listed, so two entries prove both are still unread. The third copy
    // belongs to the withdrawn issue.
    EXPECT_EQ(run(copy.records->listMyBidApprovalNotifications(company.workspaceId)).size(), 2)
        << "the director's mark leaves the copies unread";
    run(copy.records->markAllBidApprovalNotificationsRead(company.workspaceId));
    EXPECT_TRUE(run(copy.records->listMyBidApprovalNotifications(company.workspaceId)).isEmpty()) << "a read copy drops out";

    // Signed out: nothing is listed and nothing is sent (this client reaches no backend).
    backend::SupabaseClientOptions nowhere;
    nowhere.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    nowhere.anonKey = QStringLiteral("anon");
    backend::SupabaseClient signedOut(nowhere);
    BackendPreconstructionRepository records(signedOut);
    // The company id is a real one with rows behind it, so the empty list isn't owed to an empty
    // company.
    EXPECT_TRUE(run(records.listMyBidApprovalNotifications(company.workspaceId)).isEmpty());
    // Passes by returning without an exception, as there is no result to compare.
    run(records.markAllBidApprovalNotificationsRead(company.workspaceId));
}

} // namespace CORVANE_UNIT_ID
} // namespace
