/*
 * Checks how raw JSON rows become the admin dashboard's summary. Some tests read single usage and
 * deletion rows and pin their fallbacks; others fill a set of rows, pass it to the builder with
 * website analytics and a fixed current time, and compare the counts and lists that come out.
 * Fixing the time makes the thirty-day span exact. The last test covers the shared summary used
 * when nothing is loaded.
 */
#include "features/admin/domain/admin_dashboard_summary.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::admin;

namespace {
namespace CORVANE_UNIT_ID {

Json row(const char* text) { return json::parse(QByteArray(text)); }

TEST(AdminRowsTest, usageRowsTrimAndFallBack) {
    // A blank event type is trimmed to nothing and then gets the same fallback as a null one.
    EXPECT_EQ(AdminUsageRow::fromJson(row(R"({"event_type": "  ", "created_at": "2026-05-01T10:00:00Z"})")).eventType, "Usage event");
    EXPECT_EQ(AdminUsageRow::fromJson(row(R"({"event_type": null})")).eventType, "Usage event");
    const AdminUsageRow opened = AdminUsageRow::fromJson(row(R"({"event_type": " project_opened ", "entity_type": "project", "created_at": "x"})"));
    EXPECT_EQ(opened.eventType, "project_opened");
    EXPECT_EQ(opened.entityType, QStringLiteral("project"));
    // An unreadable time leaves the field empty and does not fail the row.
    EXPECT_FALSE(opened.createdAt.has_value());
    EXPECT_FALSE(AdminUsageRow::fromJson(row("{}")).entityType.has_value());
}

TEST(AdminRowsTest, deletionRequestsKeepTextsAsSentAndFallBackOnlyForAbsentOrNull) {
    const AdminDeletionRequest absent = AdminDeletionRequest::fromJson(row(R"({"requester_email": null, "requested_at": "not a date"})"));
    // The id falls back to an empty text, the scope to a personal account and the status to
    // pending; the unreadable date gives no value.
    EXPECT_EQ(absent, (AdminDeletionRequest{"", "Unknown requester", "personal_account", "pending", std::nullopt}));
    const AdminDeletionRequest sent = AdminDeletionRequest::fromJson(row(
        R"({"id": "r1", "requester_email": "", "request_scope": "company_workspace", "status": " archived ", "requested_at": "2026-05-01T10:00:00+00:00"})"));
    EXPECT_EQ(sent.id, "r1");
    // An email sent as empty stays empty. Only null or absence brings "Unknown requester", unlike
    // the usage rows, where blank text falls back too.
    EXPECT_EQ(sent.requesterEmail, "");
    EXPECT_EQ(sent.requestScope, "company_workspace");
    EXPECT_EQ(sent.status, " archived ") << "an unknown status is kept, not mended";
    ASSERT_TRUE(sent.requestedAt.has_value());
    // The +00:00 offset is written back as Z, with milliseconds.
    EXPECT_EQ(sent.requestedAt->toUtcIsoString(), "2026-05-01T10:00:00.000Z");
}

TEST(AdminSummaryTest, statusesCountExactlyAfterTrimming) {
    AdminDashboardRows rows;
    for (const char* member : {R"({"status": " "})", "{}", R"({"status": "active"})", R"({"status": " suspended "})",
                               R"({"status": "Suspended"})", R"({"status": "invited"})"}) {
        rows.members.push_back(row(member));
    }
    for (const char* invitation : {"{}", R"({"status": "pending"})", R"({"status": "Pending"})", R"({"status": "accepted"})"}) {
        rows.invitations.push_back(row(invitation));
    }
    const AdminDashboardSummary summary = buildAdminDashboardSummary(rows, emptyWebsiteAnalytics(), *DateTime::parse("2026-05-01T10:00:00Z"));
    EXPECT_EQ(summary.memberCount, 6);
    // A blank, a missing and an "active" status make three. " suspended " counts once trimmed, but
    // "Suspended" and "invited" fall in neither group, so the two counts need not add up to the
    // six members.
    EXPECT_EQ(summary.activeMemberCount, 3);
    EXPECT_EQ(summary.suspendedMemberCount, 1);
    // A missing invitation status counts as pending; "Pending" does not, because case matters.
    EXPECT_EQ(summary.pendingInvitationCount, 2);
}

TEST(AdminSummaryTest, usageCountsThirtyDaysToTheMicrosecondAndListsTheNewestEight) {
    const DateTime now = *DateTime::parse("2026-05-31T10:00:00.000000Z");
    AdminDashboardRows rows;
    // Newest first, as read: seven recent, one a second inside the span, one exactly on its edge.
    for (int i = 0; i < 7; ++i) {
        rows.usageEvents.push_back(Json{{"event_type", "e" + std::to_string(i)}, {"created_at", "2026-05-31T09:00:00Z"}});
    }
    rows.usageEvents.push_back(Json{{"event_type", "inside"}, {"created_at", "2026-05-01T10:00:01.000000Z"}});
    // Thirty days before now to the microsecond. The edge itself is outside the span, so only an
    // event later than this one counts.
    rows.usageEvents.push_back(Json{{"event_type", "edge"}, {"created_at", "2026-05-01T10:00:00.000000Z"}});
    // Without a time the event still counts in the total of 10 but not in the last thirty days.
    rows.usageEvents.push_back(Json{{"event_type", "no time"}});
    rows.projects = {Json::object(), Json::object()};
    rows.platformAdmins = {Json::object()};
    rows.deletionRequests = {row(R"({"id": "newer"})"), row(R"({"id": "older"})")};
    WebsiteAnalyticsSummary analytics;
    analytics.viewsToday = 3;

    const AdminDashboardSummary summary = buildAdminDashboardSummary(rows, analytics, now);
    EXPECT_TRUE(summary.platformAdmin);
    EXPECT_EQ(summary.loadedAt, now);
    EXPECT_EQ(summary.usageEventCount, 10);
    // Seven recent events plus the one a second inside the edge.
    EXPECT_EQ(summary.usageEventsLast30Days, 8);
    // Ten events are cut to eight, dropping the edge and the untimed one; the assertion also
    // guards the index 7 below.
    ASSERT_EQ(summary.recentUsage.size(), 8);
    EXPECT_EQ(summary.recentUsage[0].eventType, "e0");
    EXPECT_EQ(summary.recentUsage[7].eventType, "inside");
    EXPECT_EQ(summary.projectCount, 2);
    EXPECT_EQ(summary.platformAdminCount, 1);
    EXPECT_EQ(summary.websiteAnalytics.viewsToday, 3);
    ASSERT_EQ(summary.deletionRequests.size(), 2);
    // The requests keep the order in which they were read.
    EXPECT_EQ(summary.deletionRequests[0].id, "newer");
}

TEST(AdminSummaryTest, theEmptySummaryIsNoAdminAndNothingLoaded) {
    const AdminDashboardSummary& empty = emptyAdminDashboardSummary();
    EXPECT_FALSE(empty.platformAdmin);
    EXPECT_FALSE(empty.loadedAt.has_value());
    // One sum covers three counts, which works because none of them can be negative.
    EXPECT_EQ(empty.memberCount + empty.usageEventCount + empty.pendingInvitationCount, 0);
    EXPECT_TRUE(empty.recentUsage.isEmpty() && empty.deletionRequests.isEmpty());
    EXPECT_EQ(empty.websiteAnalytics, emptyWebsiteAnalytics());
    // Each call returns the same object, so callers may keep a reference to it.
    EXPECT_EQ(&emptyAdminDashboardSummary(), &empty);
}

} // namespace CORVANE_UNIT_ID
} // namespace
