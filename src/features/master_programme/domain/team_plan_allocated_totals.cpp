/*
 * Counts the person-days allocated to one project by trade, split into those up to a given date
 * and those booked after it. Each assignment row is turned into a trade, a person key and real
 * dates, and each date goes into one of the trade's two sets as a person-and-date entry. The sets
 * do the deduplication, so repeated rows for a person in a trade add nothing.
 */
#include "features/master_programme/domain/team_plan_allocated_totals.h"
#include "features/programme/domain/person_name_key.h"

#include "core/time/calendar.h"
#include "features/master_programme/domain/team_plan_managers.h"

#include <algorithm>

namespace corvane::master_programme {

QString teamPlanPersonKey(const team_sheet::TeamSheetAssignment& assignment) {
    if (!isTeamPlanSiteManager(assignment)) {
        return assignment.operativeId();
    }
    const QString& name = assignment.operativeName();
    const qsizetype bar = name.indexOf(QLatin1Char('|'));
    return QStringLiteral("manager:") + programme::personNameKey(bar < 0 ? name : name.left(bar));
}

QDate teamPlanDayDate(const team_sheet::TeamSheetAssignment& assignment, int day) {
    if (day < 1 || day > 7 || !assignment.weekStart().isValid()) {
        return {};
    }
    return calendar::addDays(assignment.weekStart(), day - 1);
}

QList<TeamPlanTradeTotal> teamPlanAllocatedTotals(const QList<team_sheet::TeamSheetAssignment>& assignments,
                                                  const QString& projectId, const QDate& asOf) {
    // The horizon itself is excluded: for Wednesday 8 January 2025 the week's Monday is the 6th,
    // the horizon is the 20th, and the 19th is the last day counted.
    const QDate horizon = calendar::addDays(calendar::mondayOf(asOf), 14);
    QList<TeamPlanTradeTotal> totals;
    QStringList totalKeys;
    for (const team_sheet::TeamSheetAssignment& assignment : assignments) {
        if (assignment.projectId() != projectId) {
            continue;
        }
        const QString trade = isTeamPlanSiteManager(assignment) ? QString(kSiteManagementTradeName)
                                                                : teamPlanTradeName(assignment.jobDescription());
        const QString person = teamPlanPersonKey(assignment);
        for (int day : assignment.days()) {
            const QDate date = teamPlanDayDate(assignment, day);
            if (!date.isValid() || date >= horizon) {
                continue;
            }
            const QString key = trade.toLower();
            // The list of keys runs parallel to the totals, so a position in one is valid in the
            // other. That holds only while both just grow, which is why sorting waits until every
            // row is in.
            qsizetype index = totalKeys.indexOf(key);
            if (index < 0) {
                totalKeys.append(key);
                // Blank trades share the empty key and so gather in one total, which gets its
                // display name only here.
                totals.append({trade.isEmpty() ? QString(kOtherAllocatedLabourTradeName) : trade, {}, {}});
                index = totals.size() - 1;
            }
            const QString entry = person + QLatin1Char(':') + calendar::isoDate(date);
            if (date > asOf) {
                totals[index].bookedAheadKeys.insert(entry);
            } else {
                totals[index].toDateKeys.insert(entry);
            }
        }
    }
    std::stable_sort(totals.begin(), totals.end(), [](const TeamPlanTradeTotal& a, const TeamPlanTradeTotal& b) {
        const bool aManagers = a.tradeName == kSiteManagementTradeName;
        const bool bManagers = b.tradeName == kSiteManagementTradeName;
        if (aManagers != bManagers) {
            return aManagers;
        }
        return a.tradeName.toLower() < b.tradeName.toLower();
    });
    return totals;
}

} // namespace corvane::master_programme
