// How a bid approval notification row reads, and the texts of its decision pack's values.
#include "features/preconstruction/domain/bid_approval_notification.h"
#include "features/preconstruction/domain/bid_decision_review_values.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

// Stands for the moment the rows are read. fromRow takes it as a second argument and uses it where
// the row carries no sent time.
const DateTime kReadAt = *DateTime::parse(QStringLiteral("2026-03-04T10:00:00Z"));

TEST(BidApprovalNotificationRow, missingValuesReadAsTheirDefaultsAndTheGettersFollowRoleStatusAndReadMark) {
    // Each value here is absent or unusable in its own way: the snapshot is text rather than an
    // object, the status is only spaces and the outcome is empty. None of them makes the read
    // fail.
    const BidApprovalNotification bare = BidApprovalNotification::fromRow(
        Json{{"id", "n1"}, {"tender_id", "t1"}, {"decision_snapshot", "[not an object]"}, {"status", "  "}, {"decision_outcome", ""}},
        kReadAt);
    EXPECT_EQ(bare.tenderName, QStringLiteral("Tender opportunity"));
    EXPECT_EQ(bare.clientName, QStringLiteral("Client not recorded"));
    EXPECT_EQ(bare.role, QStringLiteral("cc"));
    EXPECT_EQ(bare.status, QStringLiteral("pending"));
    EXPECT_EQ(bare.recommendation, QStringLiteral("conditionalBid"));
    EXPECT_EQ(bare.decisionOutcome, std::nullopt);
    EXPECT_EQ(bare.decisionSnapshot, Json::object());
    EXPECT_EQ(bare.sentAt, kReadAt);
    EXPECT_TRUE(bare.isUnread());
    // The status has fallen back to pending, but the role has fallen back to cc, and a copied
    // recipient is not asked to decide.
    EXPECT_FALSE(bare.requiresDecision());

    // The role is matched after trimming, so " approver " still counts. The tender's names come
    // from the nested intelligence_tenders object, not from the row itself.
    const BidApprovalNotification request = BidApprovalNotification::fromRow(
        Json{{"id", "n2"}, {"notification_role", " approver "}, {"status", "pending"}, {"read_at", "2026-03-04T10:00:00Z"},
             {"intelligence_tenders", {{"tender_name", " Library "}, {"client_name", "County"}}},
             {"decision_snapshot", {{"approver", "Dana"}}}},
        kReadAt);
    EXPECT_EQ(request.tenderName, QStringLiteral("Library"));
    EXPECT_TRUE(request.requiresDecision());
    EXPECT_FALSE(request.isUnread());
    // Reading a request does not settle it: with read_at set it is no longer unread, yet it stays
    // outstanding while its status is pending.
    EXPECT_TRUE(request.isOutstanding());
    EXPECT_EQ(request.decisionSnapshot["approver"], "Dana");

    const BidApprovalNotification withdrawn =
        BidApprovalNotification::fromRow(Json{{"notification_role", "approver"}, {"status", "withdrawn"}}, kReadAt);
    // This row has no read_at either, so the withdrawn status alone keeps it from counting as
    // unread.
    EXPECT_FALSE(withdrawn.isUnread());
    EXPECT_FALSE(withdrawn.isOutstanding());
}

TEST(BidApprovalNotificationRow, decisionAndRecommendationLabelsAcceptBothSpellings) {
    // The two labels differ on camel case. decisionLabel knows only the underscore forms, so
    // "noBid" falls through to "Bid", while recommendationLabel takes both forms. Unknown text
    // reads "Bid" in both.
    const struct {
        const char* value;
        const char* decision;
        const char* recommendation;
    } cases[] = {{"no_bid", "No Bid", "No Bid"},
                 {"noBid", "Bid", "No Bid"},
                 {"conditional_bid", "Conditional Bid", "Conditional Bid"},
                 {"conditionalBid", "Bid", "Conditional Bid"},
                 {"bid", "Bid", "Bid"},
                 {"anything", "Bid", "Bid"}};
    for (const auto& c : cases) {
        EXPECT_EQ(decisionLabel(QString::fromLatin1(c.value)), QString::fromLatin1(c.decision)) << c.value;
        EXPECT_EQ(recommendationLabel(QString::fromLatin1(c.value)), QString::fromLatin1(c.recommendation)) << c.value;
    }
}

TEST(BidDecisionReviewValues, moneyDatesMarginsAndSectionsReadWhatThePackHolds) {
    // Review dates are shown in local time. 11:05 UTC on 1 July reads 12:05 only under British
    // Summer Time, so the zone must be set before the date texts are made.
    const corvane::testing::ZoneScope london("Europe/London");
    EXPECT_EQ(reviewMoneyText(Json(1250000.4)), QStringLiteral("GBP 1,250,000"));
    // Amounts stored as text are trimmed, parsed and rounded to whole pounds, so 98765.5 becomes
    // 98,766.
    EXPECT_EQ(reviewMoneyText(Json(" 98765.5 ")), QStringLiteral("GBP 98,766"));
    EXPECT_EQ(reviewMoneyText(Json("about a million")), QStringLiteral("Not recorded"));
    EXPECT_EQ(reviewMoneyText(Json()), QStringLiteral("Not recorded"));
    EXPECT_EQ(reviewDateText(Json("2026-07-01T11:05:00.000Z")), QStringLiteral("1 Jul 2026 \u00b7 12:05"));
    EXPECT_EQ(reviewDateText(Json("soon")), QStringLiteral("Not recorded"));
    EXPECT_EQ(reviewMarginText(Json(12.5)), QStringLiteral("12.5%"));
    EXPECT_EQ(reviewMarginText(Json(12)), QStringLiteral("12%"));
    EXPECT_EQ(reviewMarginText(Json()), QStringLiteral("Not recorded"));

    EXPECT_EQ(reviewProjectSnapshot(Json{{"project_snapshot", "text"}}), Json::object());
    EXPECT_EQ(reviewSnapshotText(Json{{"prepared_by", "  "}}, "prepared_by", QStringLiteral("Not recorded")), QStringLiteral("Not recorded"));
    // Blank and null sections are dropped. The rest follow the review's own order, so the
    // executive summary comes first although key_risks is written before it.
    const QList<ReviewSection> sections =
        reviewSections(Json{{"key_risks", " Design "}, {"executive_summary", "Go"}, {"win_strategy", ""}, {"strategic_fit", nullptr}});
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].label, QStringLiteral("Executive summary"));
    EXPECT_EQ(sections[1].label, QStringLiteral("Key risks & controls"));
    EXPECT_EQ(sections[1].text, QStringLiteral("Design"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
