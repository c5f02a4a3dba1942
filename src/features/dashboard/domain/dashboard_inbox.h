#pragma once

// The dashboard's inbox: what clients and trades answered through review links, the clients'
// answers on commercial statements, cost forecast changes and the last 30 days' site record and
// programme task changes, turned into at most 20 alerts, newest first, one per group, leaving out
// the groups the user marked reviewed. All in memory over summaries the dashboard already holds.
//
// The page calls dashboardInboxAlerts(portfolio, summary, projects, scope) of
// data/dashboard_reviewed_marks.h, which reads the marks and the clock and calls the one here.

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/dashboard/domain/commercial_portfolio_summary.h"
#include "features/dashboard/domain/dashboard_alert_notification.h"
#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace corvane::dashboard {

// One item to review.
struct DashboardClientSubmission {
    QString projectId;
    QString projectName;
    DateTime createdAt;
    // A signature, a responder, "Client", "Trade", a commercial responder or "Corvane automation".
    QString submittedBy;
    // What kind of item it is: "Trade snag reply", "Snag list", "RFI schedule", "Action tracker",
    // "Commercial review", "CVR", "Programme" or a record's category.
    QString sourceLabel;
    QString title;
    // Its status or a short detail.
    QString detail;
    // The screen address that opens it.
    QString route;

    // Project id, source label, title, the minute of createdAt in its own zone (as
    // "2024-03-05T14:07:00.000") and submitter, joined by "|": submissions with one key are one
    // alert.
    QString groupKey() const;

    // The submission of a record's latest external reply; none when the record has no reply.
    static std::optional<DashboardClientSubmission> action(const actions::ProjectActionItem& item,
                                                           const projects::Project& project);

    friend bool operator==(const DashboardClientSubmission&, const DashboardClientSubmission&) = default;
};

struct DashboardInboxAlert {
    DashboardAlertNotification notification;
    QString route;

    friend bool operator==(const DashboardInboxAlert&, const DashboardInboxAlert&) = default;
};

// The record's newest client or trade journal entry (by "created_at"; missing or unparseable as
// the start of 1970, ties keep journal order); else a client reply made of the record's client
// columns when it has a responded-at time; else none.
std::optional<Json> dashboardLatestExternalReply(const actions::ProjectActionItem& item);

// The label of the snag list the record belongs to (its last "snag-meta" entry): the list title,
// else the list type + " snag list" (+ " - 5 Mar 24" when the list date parses); none without one.
std::optional<QString> dashboardSnagListLabel(const actions::ProjectActionItem& item);

// The row's external replies as submissions, in record order.
QList<DashboardClientSubmission> clientSubmissions(const DashboardFeatureProjectRow& row);
// Every row's external replies, newest first, the first of each group key only.
QList<DashboardClientSubmission> clientSubmissions(const DashboardFeatureSummary& summary);
// The row's action, RFI, snag and diary records and its table tasks changed strictly after
// now − 30 days, records first, each in row order. Tasks read from the programme state document
// carry no change time and never qualify.
QList<DashboardClientSubmission> linkedUpdates(const DashboardFeatureProjectRow& row, const DateTime& now);

inline constexpr int kDashboardInboxAlertLimit = 20;

// The inbox alerts, newest first (equal times keep their gathering order), one per group key; a
// group that is marked reviewed shows nothing, not even an older submission of the same group.
// A missing summary counts as empty; a missing portfolio as the blank summaries of `projects`.
// CVR lines count only for projects in `projects`.
QList<DashboardInboxAlert> dashboardInboxAlerts(const std::optional<CommercialPortfolioSummary>& portfolio,
                                                const std::optional<DashboardFeatureSummary>& summary,
                                                const QList<projects::Project>& projects,
                                                const QSet<QString>& reviewedKeys, const DateTime& now);

} // namespace corvane::dashboard
