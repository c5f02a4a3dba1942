/*
 * Works out who covers a row's site on which days, starting from the row's base cover and applying
 * leave or one new period to a copy of it. Taking over dates is left to the replace functions,
 * while leave cover and added periods are put together here. The row and the leave list are only
 * read; each result is a new list.
 */
#include "features/master_programme/domain/master_programme_row_cover.h"
#include "features/programme/domain/person_name_key.h"

#include "features/master_programme/domain/master_programme_row.h"

#include <algorithm>

namespace corvane::master_programme {

namespace {

// The static string is built once and keeps the returned reference valid.
const QString& siteManagerLeaveRole() {
    static const QString role = QStringLiteral("siteManager");
    return role;
}

// The sort is stable, so a period just appended lands after those already starting on the same
// day.
void sortCoverByStart(QList<SiteManagerCoverPeriod>& periods) {
    std::stable_sort(periods.begin(), periods.end(),
                     [](const SiteManagerCoverPeriod& a, const SiteManagerCoverPeriod& b) {
                         return a.startDate < b.startDate;
                     });
}

// Site-manager leave that names someone to stand in, earliest first.
QList<team_sheet::ResourceLeavePeriod>
coveredSiteManagerLeave(const QList<team_sheet::ResourceLeavePeriod>& leave) {
    QList<team_sheet::ResourceLeavePeriod> covered;
    for (const team_sheet::ResourceLeavePeriod& period : leave) {
        // The role key must match exactly, case included. The test for a cover name has to come
        // before it is dereferenced, and a name of spaces alone counts as none.
        if (period.roleKey == siteManagerLeaveRole() && period.coverPersonName &&
            !period.coverPersonName->trimmed().isEmpty()) {
            covered.append(period);
        }
    }
    // Order matters because the leave is applied one after another; for leave starting on the same
    // day, the later entry in the list is applied last.
    std::stable_sort(covered.begin(), covered.end(),
                     [](const team_sheet::ResourceLeavePeriod& a, const team_sheet::ResourceLeavePeriod& b) {
                         return a.startDate < b.startDate;
                     });
    return covered;
}

} // namespace

QList<SiteManagerCoverPeriod> baseSiteManagerCoverPeriods(const MasterProgrammeProjectRow& row) {
    // Stored periods are returned as they stand, even when they leave days of the row without a
    // manager. The project's site manager does not fill such gaps.
    if (!row.siteManagerCoverPeriods().isEmpty()) {
        return row.siteManagerCoverPeriods();
    }
    const QString siteManager = row.project().siteManagerName.value_or(QString()).trimmed();
    if (siteManager.isEmpty()) {
        return {};
    }
    return {SiteManagerCoverPeriod{siteManager, row.startDate(), row.endDate()}};
}

QList<SiteManagerCoverPeriod>
effectiveSiteManagerCoverPeriods(const MasterProgrammeProjectRow& row,
                                 const QList<team_sheet::ResourceLeavePeriod>& leave) {
    QList<SiteManagerCoverPeriod> periods = baseSiteManagerCoverPeriods(row);
    for (const team_sheet::ResourceLeavePeriod& away : coveredSiteManagerLeave(leave)) {
        // Each step works on the list the previous one returned, so later leave meets cover that
        // earlier leave has already handed over.
        periods = replaceNamedSiteManagerCoverPeriod(*away.coverPersonName, away.endDate, away.personName, periods,
                                                     away.startDate);
    }
    return periods;
}

QList<SiteManagerCoverPeriod>
annualLeaveSiteManagerCoverPeriods(const MasterProgrammeProjectRow& row,
                                   const QList<team_sheet::ResourceLeavePeriod>& leave) {
    const QList<SiteManagerCoverPeriod> base = baseSiteManagerCoverPeriods(row);
    QList<SiteManagerCoverPeriod> standIns;
    for (const team_sheet::ResourceLeavePeriod& away : leave) {
        if (away.roleKey != siteManagerLeaveRole()) {
            continue;
        }
        const QString cover = away.coverPersonName.value_or(QString()).trimmed();
        if (cover.isEmpty()) {
            continue;
        }
        const QString person = programme::personNameKey(away.personName);
        for (const SiteManagerCoverPeriod& period : base) {
            if (programme::personNameKey(period.managerName) == person && period.overlaps(away.startDate, away.endDate)) {
                // Only the shared days are kept: a period of 1–20 May and leave of 15–25 May give
                // 15–20 May. The overlap test above keeps the start from passing the end.
                standIns.append({cover, std::max(period.startDate, away.startDate),
                                 std::min(period.endDate, away.endDate)});
            }
        }
    }
    sortCoverByStart(standIns);
    return standIns;
}

QList<SiteManagerCoverPeriod> insertSiteManagerCoverPeriod(const MasterProgrammeProjectRow& row,
                                                           const SiteManagerCoverPeriod& period) {
    return replaceSiteManagerCoverPeriod(baseSiteManagerCoverPeriods(row), period);
}

QList<SiteManagerCoverPeriod> appendSiteManagerCoverPeriod(const MasterProgrammeProjectRow& row,
                                                           const SiteManagerCoverPeriod& period) {
    QList<SiteManagerCoverPeriod> periods = baseSiteManagerCoverPeriods(row);
    // Nothing is cut from the existing periods, so two managers may hold the same days.
    periods.append(period);
    sortCoverByStart(periods);
    return periods;
}

bool projectPeriodsOverlap(const QDate& start, const QDate& end, const MasterProgrammeProjectRow& row) {
    // Both ends count: a range starting on the row's last day overlaps it.
    return !(start > row.endDate()) && !(end < row.startDate());
}

bool projectPeriodsOverlap(const MasterProgrammeProjectRow& item, const MasterProgrammeProjectRow& row) {
    return projectPeriodsOverlap(item.startDate(), item.endDate(), row);
}

} // namespace corvane::master_programme
