#pragma once

// The operator console's one loaded record and the rows it lists, built from the backend's rows
// (JSON objects) without ever failing on odd values.

#include "features/admin/domain/website_analytics.h"

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::admin {

struct AdminUsageRow {
    QString eventType; // "Usage event" when blank
    std::optional<QString> entityType;
    std::optional<DateTime> createdAt;

    static AdminUsageRow fromJson(const Json& row);
    friend bool operator==(const AdminUsageRow&, const AdminUsageRow&) = default;
};

struct AdminDeletionRequest {
    // Texts as sent, untrimmed; the fallbacks stand only for absent or null values.
    QString id;
    QString requesterEmail;
    QString requestScope;
    QString status;
    std::optional<DateTime> requestedAt;
    // What the requester wrote, and the operator's outcome note once closed; empty when none.
    QString note;
    QString resolutionNote;
    std::optional<DateTime> resolvedAt;

    // Pending, identity check or scheduled (deletion_request_workflow.h).
    bool isOpen() const;

    static AdminDeletionRequest fromJson(const Json& row);
    friend bool operator==(const AdminDeletionRequest&, const AdminDeletionRequest&) = default;
};

struct AdminDashboardSummary {
    bool platformAdmin = false;
    std::optional<DateTime> loadedAt;
    // Membership rows: a person in two companies counts twice here, once in the people.
    int memberCount = 0;
    int activeMemberCount = 0;
    // Distinct accounts and companies among the memberships.
    int distinctMemberCount = 0;
    int companyCount = 0;
    int projectCount = 0;
    int platformAdminCount = 0;
    int usageEventCount = 0;
    int usageEventsLast30Days = 0;
    QList<AdminUsageRow> recentUsage;
    int pendingInvitationCount = 0;
    int suspendedMemberCount = 0;
    WebsiteAnalyticsSummary websiteAnalytics;
    QList<AdminDeletionRequest> deletionRequests;

    friend bool operator==(const AdminDashboardSummary&, const AdminDashboardSummary&) = default;
};

// Not an administrator, nothing loaded.
const AdminDashboardSummary& emptyAdminDashboardSummary();

// The rows of each table as read, newest first.
struct AdminDashboardRows {
    QList<Json> members;
    QList<Json> projects;
    QList<Json> usageEvents;
    QList<Json> invitations;
    QList<Json> platformAdmins;
    QList<Json> deletionRequests;
};

// The summary of the rows read, loaded at `now` (local time).
AdminDashboardSummary buildAdminDashboardSummary(const AdminDashboardRows& rows, const WebsiteAnalyticsSummary& analytics,
                                                 const DateTime& now);

} // namespace corvane::admin
