// What a review link reviews, from its review type: the records in scope, the initial answers, the
// failure texts and the names of its PDF.
#include "features/actions/presentation/client_review/client_review_rules.h"

#include "core/json/json.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// Goes through the same JSON reading as a stored row, so fields a case leaves out get whatever
// defaults that reading gives. The id doubles as a readable label in the expected lists.
ProjectActionItem reviewRecord(const QString& id, const char* fields) {
    Json row = json::parse(QString::fromUtf8(fields));
    row["id"] = id.toStdString();
    row["project_id"] = "p1";
    return ProjectActionItem::fromJson(row);
}

// Keeps the order of the records, so comparing ids also checks that filtering does not reorder
// them.
QStringList idsOf(const QList<ProjectActionItem>& records) {
    QStringList ids;
    for (const ProjectActionItem& record : records) {
        ids << record.id;
    }
    return ids;
}

// Runs one mixed list of records through each spelling of the review type and compares which ids
// stay in scope.
TEST(ClientReviewRules, takesTheRecordsOfItsKindThatTheReviewerMayAnswer) {
    // Completed actions and RFIs drop out, and so does an RFI that is signed off, whatever the
    // case or outer spaces of the status. Closed snags stay, even when signed off. The record with
    // the lower-case category rfi is in none of the expected lists, whereas SNAG in capitals does
    // count as a snag.
    const QList<ProjectActionItem> records{
        reviewRecord("action", R"({"category":"Action"})"),
        reviewRecord("closed-action", R"({"category":"Action","status":"Complete"})"),
        reviewRecord("rfi", R"({"category":"RFI"})"),
        reviewRecord("lower-rfi", R"({"category":"rfi"})"),
        reviewRecord("done-rfi", R"({"category":"RFI","status":"COMPLETE"})"),
        reviewRecord("signed-rfi", R"({"category":"RFI","client_status":"  Signed OFF "})"),
        reviewRecord("note", R"({"category":"Site note"})"),
        reviewRecord("snag", R"({"category":"SNAG"})"),
        reviewRecord("closed-snag", R"({"tags":["snag-list"],"status":"Closed","client_status":"Signed off"})"),
    };
    // No type and an unknown type both fall back to actions. Outer spaces and case are ignored,
    // and singular, plural and hyphenated spellings are accepted. A snag list key of nothing but
    // spaces narrows nothing: the same two snags come back as without a key.
    const struct {
        const char* type;
        std::optional<QString> snagListKey;
        QStringList ids;
    } cases[] = {
        {nullptr, std::nullopt, {"action"}},
        {"  Meeting-NOTES ", std::nullopt, {"note"}},
        {"rfis", std::nullopt, {"rfi"}},
        {"snag-list", QStringLiteral("   "), {"snag", "closed-snag"}},
        {"trade-snag", std::nullopt, {"snag", "closed-snag"}},
        {"anything else", std::nullopt, {"action"}},
    };
    for (const auto& c : cases) {
        // A null entry in the table becomes no type at all, which is a different input from an
        // empty text.
        const std::optional<QString> type = c.type ? std::optional<QString>(QString::fromUtf8(c.type)) : std::nullopt;
        EXPECT_EQ(idsOf(clientReviewRecordsInScope(records, clientReviewKind(type), c.snagListKey)), c.ids) << (c.type ? c.type : "none");
    }
}

// The answer a card starts with depends on the stored status and on the kind of review together,
// because the kinds do not offer the same answers.
TEST(ClientReviewRules, startsEachAnswerFromTheStoredClientStatus) {
    // Approved stays as it is for an action but turns into Signed off for a snag. Pending turns
    // into Further action required for a snag, and the reverse holds for an action. An empty
    // status starts as Pending, and outer spaces are trimmed.
    const struct {
        const char* stored;
        ClientReviewKind kind;
        const char* answer;
    } cases[] = {
        {"Approved", ClientReviewKind::Snag, "Signed off"},
        {"Approved", ClientReviewKind::Action, "Approved"},
        {" Noted ", ClientReviewKind::Rfi, "Noted"},
        {"Further action required", ClientReviewKind::Action, "Pending"},
        {"Pending", ClientReviewKind::Snag, "Further action required"},
        {"Signed off", ClientReviewKind::Snag, "Signed off"},
        {"", ClientReviewKind::MeetingNote, "Pending"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clientReviewStatusFor(QString::fromUtf8(c.stored), c.kind), QString::fromUtf8(c.answer)) << c.stored;
    }
    // A trade review does offer Pending, as its first choice, unlike the client's snag sign-off
    // above, where a stored Pending is replaced.
    EXPECT_EQ(clientReviewStatusesFor(ClientReviewKind::TradeSnag).first(), QStringLiteral("Pending"));
}

// Several conditions can fit one failure text, so the order in which they are tried decides what
// the reviewer reads.
TEST(ClientReviewRules, wordsLoadFailuresForTheReviewerInOrder) {
    const QString notReady = QStringLiteral(
        "The action review link backend is not ready yet. Please run the action review Supabase update, then copy the link again.");
    const QString invalid =
        QStringLiteral("This action review link is invalid or no longer available. Please ask the contractor to issue a fresh link.");
    const QString unopened =
        QStringLiteral("This action review link could not be opened. Please ask the contractor to issue a fresh link.");
    // The second failure contains both "does not exist" and "invalid" and must give the not-ready
    // text, so that check comes first. The word invalid alone is not enough: "INVALID token" gets
    // the general text.
    const struct {
        const char* failure;
        // A reference to one of the three texts above, which live until the end of the test and so
        // outlast the table.
        const QString& text;
    } cases[] = {
        {"function project_actions_for_review(uuid, text) does not exist", notReady},
        {"relation \"x\" does not exist: invalid", notReady},
        {"This action review link is invalid or no longer available.", invalid},
        {"INVALID token", unopened},
        {"This review link is missing its secure token.", unopened},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(friendlyActionReviewError(QString::fromUtf8(c.failure)), c.text) << c.failure;
    }
}

// A project name without any usable character falls back to corvane. Otherwise it is put in lower
// case and each run of other characters becomes one hyphen, so the space, slash and space in
// "Block A / Phase 2" give a single one.
TEST(ClientReviewRules, namesThePdfAfterTheProjectAndTheReview) {
    EXPECT_EQ(clientReviewPdfFileName(QStringLiteral("!!! ..."), ClientReviewKind::Rfi), QStringLiteral("corvane-rfi-schedule.pdf"));
    EXPECT_EQ(clientReviewPdfFileName(QStringLiteral("Block A / Phase 2"), ClientReviewKind::Snag),
              QStringLiteral("block-a-phase-2-snag-list-client-signoff.pdf"));
    EXPECT_EQ(clientReviewPdfTitle(clientReviewKind(QStringLiteral("action"))), QStringLiteral("Action Tracker"));
}

// Checks the borders of the date tiles and that the last tile changes with the kind of review.
TEST(ClientReviewRules, countsTheHeaderTilesOverTheRecordsInScope) {
    // A fixed day keeps the result independent of the clock. Seen from 3 March, the three due
    // dates are one day late, 7 days ahead and 8 days ahead.
    const QDate today(2026, 3, 3);
    const QList<ProjectActionItem> records{
        reviewRecord("late", R"({"category":"Action","due_at":"2026-03-02"})"),
        reviewRecord("soon", R"({"category":"Action","due_at":"2026-03-10"})"),
        reviewRecord("later", R"({"category":"RFI","due_at":"2026-03-11"})"),
    };
    // The counting takes the list as it is given and does not filter by kind: none of the three
    // records is a snag, yet all three count as open.
    const QList<ClientReviewMetric> trade = clientReviewMetrics(records, ClientReviewKind::TradeSnag, today);
    ASSERT_EQ(trade.size(), 4);
    EXPECT_EQ(trade[0].label, QStringLiteral("Open"));
    EXPECT_EQ(trade[0].count, 3);
    EXPECT_EQ(trade[1].count, 1);
    EXPECT_EQ(trade[2].count, 1) << "due from today and fewer than 8 days ahead";
    EXPECT_EQ(trade[3].label, QStringLiteral("Actions"));
    EXPECT_EQ(trade[3].count, 2);
    // The same records under an RFI review: the fourth tile now counts RFIs, and just the one
    // called later is an RFI.
    EXPECT_EQ(clientReviewMetrics(records, ClientReviewKind::Rfi, today)[3].label, QStringLiteral("RFIs"));
    EXPECT_EQ(clientReviewMetrics(records, ClientReviewKind::Rfi, today)[3].count, 1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
