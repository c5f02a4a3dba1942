#pragma once

// The group keys of the inbox alerts the user marked reviewed, kept on the device per scope (the
// dashboard passes the workspace id, or "workspace", and the user id, or "user", joined by "-").
// Marks are never removed: a newer submission of the same kind forms a new group and shows again.

#include "features/dashboard/domain/commercial_portfolio_summary.h"
#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/dashboard/domain/dashboard_inbox.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace corvane::dashboard {

// Read as the fallback of a scope whose key holds no value; never written.
inline const QString kDashboardReviewedSubmissionsKey = QStringLiteral("corvane.dashboard.reviewed_client_submissions");

// The unscoped key, "." and the trimmed scope with each run of characters other than A-Z, a-z,
// 0-9, ".", "_" and "-" made one "_".
QString dashboardReviewedSubmissionStorageKey(const QString& scope);

// The scope's marks; the unscoped key's only when the scoped key holds no value at all. Blank
// text, text that is no JSON array, or an unopened store give no marks; an array gives the text
// form of each element. Never throws.
QSet<QString> dashboardReviewedClientSubmissionKeys(const QString& scope);

// Adds the key to the scope's marks and writes them, sorted ascending, as a JSON array under the
// scoped key. The memory copy changes at once; the file write runs on by itself.
void markDashboardClientSubmissionReviewed(const QString& scope, const QString& groupKey);

// The inbox alerts with the scope's marks, as of the clock's current time.
QList<DashboardInboxAlert> dashboardInboxAlerts(const std::optional<CommercialPortfolioSummary>& portfolio,
                                                const std::optional<DashboardFeatureSummary>& summary,
                                                const QList<projects::Project>& projects, const QString& scope);

} // namespace corvane::dashboard
