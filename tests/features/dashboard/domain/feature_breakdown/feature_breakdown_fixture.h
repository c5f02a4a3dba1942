/*
 * Builds the small inputs that the breakdown and card tests share, and pins the zone and the clock
 * they are read against. The builders fill in just the fields a test needs, and the test then sets
 * the rest on the returned value. A test whose figures depend on today keeps a FixedBreakdownToday
 * as a local for its whole body, before it asks for any figure.
 */
#pragma once

// Feature rows for the breakdown and card tests, against a fixed today (Friday 1 May 2026, London).

#include "features/dashboard/domain/dashboard_feature_summary.h"

#include "support/fake_clock.h"
#include "support/zone_scope.h"

namespace corvane::dashboard::breakdown_test {

// Members are initialised in declaration order, so London is in force before the clock's text,
// which has no offset, is parsed. Swapping them would parse it in the zone set before.
struct FixedBreakdownToday {
    corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-05-01T09:00:00")).value()};
};

inline DashboardFeatureProjectRow breakdownRow(const QString& id, const QString& name,
                                               projects::ProjectStatus status = projects::ProjectStatus::Active) {
    DashboardFeatureProjectRow row;
    row.project.id = id;
    row.project.projectName = name;
    row.project.status = status;
    return row;
}

// The id comes from the progress, so two tasks with equal progress share an id. A date left out
// stays unset on the task.
inline programme::ProgrammeTask breakdownTask(int progress, std::optional<QDate> start = {}, std::optional<QDate> end = {}) {
    programme::ProgrammeTask task;
    task.id = QStringLiteral("t%1").arg(progress);
    task.projectId = QStringLiteral("p");
    if (start) {
        task.startDate = DateTime::fromDate(*start);
    }
    if (end) {
        task.endDate = DateTime::fromDate(*end);
    }
    task.progressPercentage = progress;
    return task;
}

inline actions::ProjectActionItem breakdownSnag(const QString& clientStatus) {
    actions::ProjectActionItem item;
    item.id = QStringLiteral("s");
    item.projectId = QStringLiteral("p");
    item.category = QStringLiteral("Snag");
    item.title = QStringLiteral("Paint the door");
    item.clientStatus = clientStatus;
    return item;
}

} // namespace corvane::dashboard::breakdown_test
