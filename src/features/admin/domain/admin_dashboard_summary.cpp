/*
 * Folds the raw table rows into one summary in a single call, with counts, a short list of recent
 * events and the parsed deletion requests. Row values go through small readers that give none or a
 * fallback for what is missing, so an incomplete row still counts towards its table's size. The
 * caller passes in the time, which makes the thirty-day window and the load time agree. Whether a
 * deletion request is open is decided by the status table in deletion_request_workflow.
 */
#include "features/admin/domain/admin_dashboard_summary.h"

#include <QSet>

#include "features/admin/domain/deletion_request_workflow.h"

namespace corvane::admin {

namespace {

constexpr int kRecentUsageRows = 8;
constexpr qint64 kThirtyDaysSeconds = 30LL * 24 * 60 * 60;

std::optional<QString> rowText(const Json& row, std::string_view key) {
    const Json& value = json::member(row, key);
    return value.is_null() ? std::nullopt : json::trimmedText(value);
}

// None has three sources: the value is absent or null, it has no text form, or the text does not
// parse as a date.
std::optional<DateTime> rowDate(const Json& row, std::string_view key) {
    const Json& value = json::member(row, key);
    if (value.is_null()) return std::nullopt;
    const std::optional<QString> text = json::text(value);
    return text ? DateTime::parse(*text) : std::nullopt;
}

// The text form as sent, or the fallback when absent or null.
QString sentText(const Json& row, std::string_view key, const QString& fallback) {
    const Json& value = json::member(row, key);
    if (value.is_null()) return fallback;
    return json::text(value).value_or(fallback);
}

} // namespace

AdminUsageRow AdminUsageRow::fromJson(const Json& row) {
    // Filled by position, so the order must match the fields of AdminUsageRow.
    return {rowText(row, "event_type").value_or(QStringLiteral("Usage event")), rowText(row, "entity_type"),
            rowDate(row, "created_at")};
}

AdminDeletionRequest AdminDeletionRequest::fromJson(const Json& row) {
    AdminDeletionRequest request;
    request.id = sentText(row, "id", QString());
    request.requesterEmail = sentText(row, "requester_email", QStringLiteral("Unknown requester"));
    request.requestScope = sentText(row, "request_scope", QStringLiteral("personal_account"));
    // A request without a status becomes "pending" and so counts as open. An unknown status is
    // kept as sent and is not open.
    request.status = sentText(row, "status", QStringLiteral("pending"));
    request.requestedAt = DateTime::parse(sentText(row, "requested_at", QString()));
    request.note = sentText(row, "note", QString());
    request.resolutionNote = sentText(row, "resolution_note", QString());
    request.resolvedAt = DateTime::parse(sentText(row, "resolved_at", QString()));
    return request;
}

bool AdminDeletionRequest::isOpen() const {
    return isOpenDeletionStatus(status);
}

const AdminDashboardSummary& emptyAdminDashboardSummary() {
    static const AdminDashboardSummary empty;
    return empty;
}

AdminDashboardSummary buildAdminDashboardSummary(const AdminDashboardRows& rows, const WebsiteAnalyticsSummary& analytics,
                                                 const DateTime& now) {
    AdminDashboardSummary summary;
    for (const Json& row : rows.deletionRequests) {
        summary.deletionRequests.push_back(AdminDeletionRequest::fromJson(row));
    }
    // Sets remove repeats: rows (u1, c1), (u1, c2) and (u2, c1) give three memberships, two people
    // and two companies. A row without a user id still adds to memberCount.
    QSet<QString> people;
    QSet<QString> companies;
    for (const Json& row : rows.members) {
        if (const std::optional<QString> user = rowText(row, "user_id")) {
            people.insert(*user);
        }
        if (const std::optional<QString> company = rowText(row, "workspace_id")) {
            companies.insert(*company);
        }
        // A missing status counts as active. Statuses other than these two add to neither counter,
        // so the two need not sum to memberCount.
        const QString status = rowText(row, "status").value_or(QStringLiteral("active"));
        if (status == QLatin1String("active")) ++summary.activeMemberCount;
        if (status == QLatin1String("suspended")) ++summary.suspendedMemberCount;
    }
    const qint64 since = now.microsecondsSinceEpoch() - kThirtyDaysSeconds * 1000000;
    for (const Json& row : rows.usageEvents) {
        const std::optional<DateTime> created = rowDate(row, "created_at");
        // An event exactly thirty days old is left out. One without a usable date is also left out
        // here, yet still counts in usageEventCount.
        if (created && created->microsecondsSinceEpoch() > since) ++summary.usageEventsLast30Days;
    }
    // Takes the first rows without sorting, so it relies on the list arriving newest first.
    for (qsizetype i = 0; i < rows.usageEvents.size() && i < kRecentUsageRows; ++i) {
        summary.recentUsage.push_back(AdminUsageRow::fromJson(rows.usageEvents[i]));
    }
    for (const Json& row : rows.invitations) {
        if (rowText(row, "status").value_or(QStringLiteral("pending")) == QLatin1String("pending")) ++summary.pendingInvitationCount;
    }
    summary.memberCount = int(rows.members.size());
    summary.distinctMemberCount = int(people.size());
    summary.companyCount = int(companies.size());
    summary.projectCount = int(rows.projects.size());
    summary.platformAdminCount = int(rows.platformAdmins.size());
    summary.usageEventCount = int(rows.usageEvents.size());
    summary.websiteAnalytics = analytics;
    summary.loadedAt = now;
    // Set for each summary built here whatever the rows hold; the empty summary keeps the default
    // false.
    summary.platformAdmin = true;
    return summary;
}

} // namespace corvane::admin
