// What the backend lets each caller do with a statement row, and the client review link's two
// procedures called as the public key, as a client's review page calls them.
#include "features/commercial/data/statement_device.h"

#include "features/commercial/data/commercial_statement_storage.h"
#include "features/commercial/data/commercial_statement_watch.h"

#include "support/wait_for.h"

#include "core/time/date_time.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::commercial;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

const QString kRows = QStringLiteral("/rest/v1/commercial_statements");

// The filter limits a read, a change or a removal to the rows of one project; the same address
// serves for all three in the tests below.
QString rowsOf(const QString& projectId) {
    return kRows + QStringLiteral("?project_id=eq.") + projectId;
}

// The name and signature are fixed and agree with the responder and signature that the submission
// test puts on the answered line, so the same helper builds both the sent and the expected entry.
Json clientEntry(const char* status, const char* comment, const char* at) {
    return Json{{"role", "client"}, {"status", status}, {"comment", comment}, {"responder", "Ann Client"},
                {"signature", "A.C."}, {"created_at", at}, {"rejected_value_note", ""}};
}

// A statement with one approved variation, one pending one, a provisional sum and the
// contractor's own records.
Json contractorStatement() {
    // The sample mixes what a client may see with what must be held back: whole records such as
    // cvr_records, and fields inside visible lines such as cost_trade and cvr_allocations. V1 is
    // already approved without a client answer, and V2 is still open, so a review can answer one
    // and leave the other.
    return Json::parse(R"({
      "vat_rate": "20",
      "valuation_invoice_entries": [{"id": 1, "description": "Valuation 1", "value": "1000"}],
      "provisional_sums": [{"id": 10, "item": "PS1", "omit": "500", "add": "300", "status": "Pending",
                            "client_status": "", "cost_trade": "Groundworks",
                            "cvr_allocations": [{"id": "allocation-1", "amount": "300"}]}],
      "variations": [
        {"id": 20, "item": "V1", "add": "1200", "status": "Approved", "client_status": "",
         "communication_journal": [{"role": "contractor", "status": "Approved", "comment": "Agreed on site",
                                    "created_at": "2026-03-01T09:00:00Z"}]},
        {"id": 21, "item": "V2", "add": "800", "status": "Pending", "client_status": "", "cost_trade": "Roofing"}
      ],
      "cvr_records": [{"period_ending": "2026-03-31", "lines": []}],
      "procurement_schedule": [{"id": "p1", "trade": "Roofing"}],
      "procurement_excluded_trades": ["roofing"],
      "financial_issue_log": [{"id": "log-1", "items": []}]
    })");
}

// Objects compare without regard to member order (the database keeps its own).
nlohmann::json unordered(const Json& value) {
    // A plain nlohmann::json keeps its members sorted by key, so two objects with the same members
    // compare equal after this. Arrays still compare in order.
    return nlohmann::json::parse(value.dump());
}
Json documentOf(const QString& text) {
    return json::parse(text);
}
DateTime revisionTime(const Json& row) {
    return DateTime::parse(QString::fromStdString(row["updated_at"].get<std::string>())).value();
}

Json callAsClient(const QString& procedure, const Json& arguments) {
    // A wrong token is no HTTP error: the review procedure answers it with status 200 and null, so
    // callers look at the value returned.
    const HttpReply reply = BackendClient::anon().rpc(procedure, arguments);
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    return reply.json();
}

TEST(CommercialStatementRules, anotherCompanysMemberReadsAndWritesNothing) {
    StatementDevice device;
    const QString site = device.project();
    device.storeRow(site, contractorStatement());
    const Json before = device.row(site);

    BackendFixture& fixture = device.fixture;
    const TestUser outsider = fixture.createUser(QStringLiteral("outsider"));
    // The outsider gets a workspace of their own, so the refusals below come from belonging to
    // another company and not from belonging to none.
    fixture.createWorkspace(outsider, QStringLiteral("Rival Build"));
    const BackendClient rival = outsider.client();

    // The rows are hidden rather than refused: the read succeeds with an empty list.
    EXPECT_EQ(rival.get(rowsOf(site)).json(), Json::array());
    // An update of rows the caller cannot see matches none and reports no error. Asking for the
    // changed rows back turns that into something to check: an empty list means nothing was
    // touched.
    const HttpReply update = rival.patch(rowsOf(site), Json{{"statement_json", Json{{"vat_rate", "0"}}}}, {kReturnRepresentation});
    EXPECT_EQ(update.json(), Json::array()) << update.body.toStdString();
    // This project has no statement yet, so the insert can fail on the caller's rights but not on
    // an existing row.
    const QString otherSite = device.project();
    const HttpReply insert = rival.post(kRows, Json{{"project_id", otherSite.toStdString()}, {"statement_json", Json::object()}});
    // 42501 is PostgreSQL's code for insufficient privilege.
    EXPECT_EQ(insert.code(), QStringLiteral("42501")) << insert.body.toStdString();
    // The reply is not looked at; the comparison with the earlier row shows whether the removal
    // did anything.
    rival.remove(rowsOf(site));
    EXPECT_EQ(device.row(site), before);
    EXPECT_TRUE(device.row(otherSite).is_null());

    // Through the storage on the rival's device: nothing to read, and the save is refused.
    device.signIn(outsider);
    EXPECT_FALSE(awaitDone(loadLatestCommercialStatementJson(site)));
    EXPECT_FALSE(awaitDone(getCommercialReviewToken(site)));
    // The storage finds no row it may change and reports this in the same words as a statement
    // changed by somebody else.
    const QString refusal = failureOf(saveCommercialStatementJson(site, json::dump(contractorStatement())));
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("This Financial Statement was created or changed by someone else.")))
        << refusal.toStdString();
    EXPECT_EQ(device.row(site), before);

    // Anonymous callers see no rows at all.
    EXPECT_GE(BackendClient::anon().get(rowsOf(site)).status, 400);
}

TEST(CommercialStatementRules, membersCannotSetTheBackendsColumnsAndTheServerKeepsTheRevision) {
    StatementDevice device;
    const QString site = device.project();
    const BackendClient member = device.owner.client();

    // The member may create this row, as the next insert shows; naming the token column is what
    // gets the whole insert refused.
    const HttpReply withToken = member.post(
        kRows, Json{{"project_id", site.toStdString()}, {"statement_json", Json::object()}, {"client_review_token", "mine"}});
    EXPECT_EQ(withToken.code(), QStringLiteral("42501")) << withToken.body.toStdString();

    const QString anHourAgo =
        QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODateWithMs);
    const HttpReply created = member.post(
        kRows, Json{{"project_id", site.toStdString()}, {"statement_json", Json::object()}, {"updated_at", anHourAgo.toStdString()}},
        {kReturnRepresentation});
    ASSERT_EQ(created.status, 201) << created.body.toStdString();
    const DateTime firstRevision = revisionTime(created.json()[0]);
    // The time sent is 3600 seconds old, so it would miss the limit of 60 by far. The absolute
    // value allows for the two clocks differing in either direction.
    EXPECT_LT(qAbs(firstRevision.toQDateTime().secsTo(QDateTime::currentDateTimeUtc())), 60)
        << "the server's clock, not the client's";
    const std::string token = created.json()[0]["client_review_token"].get<std::string>();
    EXPECT_GE(token.size(), 64u);

    const QString otherSite = device.project();
    // The changes are tried one at a time, so each column has to be refused on its own account.
    // The last one also carries statement_json, which members may change: one forbidden column
    // refuses the whole update.
    for (const Json& change : {Json{{"client_review_token", "mine"}},
                               Json{{"last_client_review_at", anHourAgo.toStdString()}},
                               Json{{"project_id", otherSite.toStdString()}, {"statement_json", Json::object()}}}) {
        const HttpReply refused = member.patch(rowsOf(site), change);
        EXPECT_EQ(refused.code(), QStringLiteral("42501")) << change.dump() << refused.body.toStdString();
    }

    // Sending updated_at is accepted but has no effect: the revision must move forward from the
    // first one, although the time sent lies an hour before it.
    const HttpReply changed = member.patch(
        rowsOf(site), Json{{"statement_json", Json{{"vat_rate", "5"}}}, {"updated_at", anHourAgo.toStdString()}},
        {kReturnRepresentation});
    ASSERT_EQ(changed.status, 200) << changed.body.toStdString();
    const Json after = changed.json()[0];
    EXPECT_GT(revisionTime(after), firstRevision);
    EXPECT_EQ(after["client_review_token"], token) << "the token never changes";
    // A member's own change must not count as a review by the client.
    EXPECT_TRUE(after["last_client_review_at"].is_null());
}

TEST(CommercialReviewLink, theRightTokenOpensTheRedactedStatementAndAnyOtherOpensNothing) {
    StatementDevice device;
    // The client's email address is stored so that the test can show it is left out of the
    // payload.
    const QString site = device.project(QStringLiteral("Mill Lane"), Json{{"client_name", "Harbour Homes"}, {"contract_value", 250000},
                                                                          {"client_email", "private@example.com"}});
    device.storeRow(site, contractorStatement());
    const QString token = device.reviewToken(site);
    const QString elsewhere = device.project();
    device.storeRow(elsewhere, contractorStatement());

    // The blanks around the token must be ignored by the procedure itself, since no storage code
    // stands in between here.
    const Json payload = callAsClient(QStringLiteral("commercial_statement_for_review"),
                                      Json{{"p_project_id", site.toStdString()}, {"p_token", ("  " + token + " ").toStdString()}});
    const Json& project = payload["project"];
    EXPECT_EQ(project["project_name"], "Mill Lane");
    EXPECT_EQ(project["client_name"], "Harbour Homes");
    EXPECT_EQ(project["contract_value"], 250000);
    EXPECT_FALSE(project.contains("client_email"));
    // Fixes the number of project fields a client receives, so a field added to the payload fails
    // here until it is accepted on purpose.
    EXPECT_EQ(project.size(), 11u);
    const Json& statement = payload["statement_json"];
    EXPECT_EQ(statement["vat_rate"], "20");
    for (const char* hidden : {"cvr_records", "procurement_schedule", "procurement_excluded_trades", "financial_issue_log"}) {
        EXPECT_FALSE(statement.contains(hidden)) << hidden;
    }
    // Removing the whole records is not enough; the internal fields inside the visible lines have
    // to go too, while values such as "add" stay.
    EXPECT_FALSE(statement["provisional_sums"][0].contains("cvr_allocations"));
    EXPECT_FALSE(statement["variations"][1].contains("cost_trade"));
    EXPECT_EQ(statement["variations"][1]["add"], "800");

    for (const QString& wrong : {QStringLiteral("nope"), QStringLiteral("   "), QString()}) {
        EXPECT_TRUE(callAsClient(QStringLiteral("commercial_statement_for_review"),
                                 Json{{"p_project_id", site.toStdString()}, {"p_token", wrong.toStdString()}})
                        .is_null())
            << wrong.toStdString();
    }
    // The token is valid here but belongs to the first project. Both projects hold the same
    // statement, so nothing but the pairing of project and token can make the difference.
    EXPECT_TRUE(callAsClient(QStringLiteral("commercial_statement_for_review"),
                             Json{{"p_project_id", elsewhere.toStdString()}, {"p_token", token.toStdString()}})
                    .is_null())
        << "a token opens its own project only";

    // The storage's reader on a device without a session.
    device.signOut();
    EXPECT_EQ(awaitDone(loadCommercialReviewPayload(site, token))["project"]["project_name"], "Mill Lane");
    // An unchanged count shows that a blank token is refused on the device, before any request is
    // sent.
    const int before = device.proxy.requestCount();
    EXPECT_EQ(failureOf(loadCommercialReviewPayload(site, QStringLiteral("   "))),
              QStringLiteral("This review link is missing its secure token."));
    EXPECT_EQ(device.proxy.requestCount(), before);
    // A wrong token, which the procedure itself answers with null, comes back from the storage as
    // a failure with a message for the reader.
    EXPECT_EQ(failureOf(loadCommercialReviewPayload(site, QStringLiteral("nope"))),
              QStringLiteral("This review link is invalid or no longer available."));
}

TEST(CommercialReviewLink, aSubmissionChangesOnlyTheClientAnswersOfTheAnsweredLines) {
    StatementDevice device;
    const QString site = device.project();
    const QString elsewhere = device.project();
    device.storeRow(site, contractorStatement());
    // The second project holds the same statement, so a submission that reached the wrong row
    // would show there.
    device.storeRow(elsewhere, contractorStatement());
    const QString token = device.reviewToken(site);
    const Json before = device.row(site);

    device.connectDirectly();
    std::vector<QString> watched;
    // The callback writes into the local list by reference, so the list is declared first and the
    // watch is reset before the test ends.
    auto watch = watchCommercialStatementJson(site, [&](const QString& text) { watched.push_back(text); });
    // Waits for the first delivery, so that a later one can be told apart as the result of the
    // submission.
    ASSERT_TRUE(waitFor([&] { return !watched.empty(); }));

    // What a tampering client sends: its answers plus changed values, lines and records.
    Json submitted = device.row(site)["doc"];
    submitted["vat_rate"] = "0";
    submitted["variations"].push_back(Json{{"id", 99}, {"client_status", "Approved"}}); // no such line
    submitted["valuation_invoice_entries"][0]["value"] = "999999";
    submitted["cvr_records"] = Json::array();
    submitted["provisional_sums"][0]["omit"] = "0";
    // "Pending" is what the page sends for a line without an answer, so the stored empty
    // client_status must not be replaced by it.
    submitted["provisional_sums"][0]["client_status"] = "Pending";
    submitted["provisional_sums"][0]["status"] = "Pending";
    Json& approved = submitted["variations"][0]; // left unanswered: the page sends it as "Pending"
    // The contractor approved this line before. Taking "Pending" as an answer would undo that
    // approval.
    approved["client_status"] = "Pending";
    approved["status"] = "Pending";
    approved["add"] = "1";
    Json& answered = submitted["variations"][1];
    answered["add"] = "1";
    // Blanks and wording are to be normalised: " agreed " must be stored as "Approved".
    answered["client_status"] = " agreed ";
    answered["status"] = "Approved";
    answered["client_comment"] = "Fine by us";
    answered["client_responder"] = "Ann Client";
    answered["client_signature"] = "A.C.";
    answered["client_responded_at"] = "2026-04-01T10:00:00.000Z";
    // One genuine client entry and one posing as the contractor's. The first is to be stored and
    // the second dropped.
    answered["communication_journal"] =
        Json::array({clientEntry("Approved", "Fine by us", "2026-04-01T10:00:00.000Z"),
                     Json{{"role", "contractor"}, {"status", "Approved"}, {"comment", "forged"}}});
    submitted["procurement_schedule"] = Json::array();

    const Json result = callAsClient(QStringLiteral("submit_commercial_review"),
                                     Json{{"p_project_id", site.toStdString()}, {"p_token", token.toStdString()},
                                          {"p_statement_json", submitted}});
    EXPECT_EQ(result, (Json{{"ok", true}}));

    const Json after = device.row(site);
    // Starts from the stored statement and changes just the second variation: its answer fields
    // and one journal entry. The other changes made above are missing here on purpose, among them
    // the "add" of "1" on this very line, so each of them has to be ignored.
    Json expected = before["doc"];
    Json& line = expected["variations"][1];
    line["client_status"] = "Approved";
    line["status"] = "Approved";
    line["client_comment"] = "Fine by us";
    line["client_responder"] = "Ann Client";
    line["client_signature"] = "A.C.";
    line["client_responded_at"] = "2026-04-01T10:00:00.000Z";
    line["communication_journal"] = Json::array({clientEntry("Approved", "Fine by us", "2026-04-01T10:00:00.000Z")});
    // Compares the whole document, so a change in a place that no single check names would be
    // found too.
    EXPECT_EQ(unordered(after["doc"]), unordered(expected));
    EXPECT_FALSE(after["last_client_review_at"].is_null());
    EXPECT_GT(after["updated_at"].get<std::string>(), before["updated_at"].get<std::string>());
    // The comparison with the first project's earlier document works because both rows were stored
    // from the same statement.
    EXPECT_EQ(device.row(elsewhere)["doc"], before["doc"]);

    // Looks at the latest delivery, since others may come before it, and passes over an empty text
    // before parsing.
    ASSERT_TRUE(waitFor([&] {
        return !watched.back().isEmpty() && documentOf(watched.back())["variations"][1]["client_status"] == "Approved";
    }));
    // Ends the watch while its list still exists and before the session it was opened under is
    // signed out.
    watch.reset();

    // The same answers again from the review page (the time differs within the minute only): no
    // second journal entry, and the sent document becomes the device's copy.
    device.signOut();
    // The reference still points into the submitted document, so these two lines change what is
    // sent next. From 10:00:00 to 10:00:40 the minute stays the same, and the entry must count as
    // the one already stored.
    answered["client_responded_at"] = "2026-04-01T10:00:40.000Z";
    answered["communication_journal"][0]["created_at"] = "2026-04-01T10:00:40.000Z";
    awaitDone(saveCommercialReviewResponse(site, QStringLiteral(" ") + token, json::dump(submitted)));
    EXPECT_EQ(device.row(site)["doc"]["variations"][1]["communication_journal"].size(), 1u);
    EXPECT_EQ(readCachedCommercialStatementJson(site), json::dump(submitted));

    // A wrong token or a document that is no object is refused with the backend's message.
    EXPECT_EQ(failureOf(saveCommercialReviewResponse(site, QStringLiteral("nope"), json::dump(submitted))),
              QStringLiteral("This review link is invalid or no longer available."));
    // "[1]" is valid JSON and the token is right, so the refusal comes from the document being an
    // array.
    EXPECT_EQ(failureOf(saveCommercialReviewResponse(site, token, QStringLiteral("[1]"))),
              QStringLiteral("The review could not be submitted."));
    // Counted again for the sending side: a token of blanks must not cause a request here either.
    const int before2 = device.proxy.requestCount();
    EXPECT_EQ(failureOf(saveCommercialReviewResponse(site, QStringLiteral("  "), json::dump(submitted))),
              QStringLiteral("This review link is missing its secure token."));
    EXPECT_EQ(device.proxy.requestCount(), before2);
}

} // namespace CORVANE_UNIT_ID
} // namespace
