/*
 * Keeps, for each trade, the people planned and the people placed on each date, and answers day
 * totals from those two maps. teamPlanLabourAllowances fills them in two passes, roles first and
 * assignments second, and both passes find their entry through the same trade key, so plan and
 * bookings of one trade meet in one object. The query methods then cut the maps either at the
 * as-of date or by the Monday of a week.
 */
#include "features/team_plan/allowance/team_plan_labour_allowance.h"

#include "core/time/calendar.h"
#include "features/labour/domain/labour_links.h"
#include "features/labour/domain/labour_trade.h"
#include "features/master_programme/domain/team_plan_allocated_totals.h"
#include "features/master_programme/domain/team_plan_managers.h"

#include <algorithm>

namespace corvane::team_plan {

namespace {

// Finds the entry of a key or appends a new one, which keeps the list in order of first
// appearance. The reference points into the vector, so a later call that appends can invalidate
// it; finish with one entry before asking for the next.
TeamPlanLabourAllowance& allowanceOf(TeamPlanLabourAllowances& allowances, const QString& key, const QDate& asOf) {
    auto found = std::find_if(allowances.begin(), allowances.end(),
                              [&key](const auto& entry) { return entry.first == key; });
    if (found != allowances.end()) {
        return found->second;
    }
    allowances.emplace_back(key, TeamPlanLabourAllowance(asOf));
    return allowances.back().second;
}

} // namespace

int TeamPlanLabourAllowance::totalAllowance() const {
    int total = 0;
    for (const auto& [date, people] : m_plannedByDate) {
        total += people;
    }
    return total;
}

int TeamPlanLabourAllowance::allowanceToDate() const {
    int total = 0;
    for (const auto& [date, people] : m_plannedByDate) {
        // The as-of day itself counts as "to date". projectedDays starts strictly after it, so no
        // day falls into both halves.
        if (date <= m_asOf) {
            total += people;
        }
    }
    return total;
}

int TeamPlanLabourAllowance::allocatedToDate() const {
    int total = 0;
    for (const auto& [date, people] : m_allocatedByDate) {
        if (date <= m_asOf) {
            // The set holds person keys, so a person booked twice on one date adds one day, not
            // two.
            total += int(people.size());
        }
    }
    return total;
}

int TeamPlanLabourAllowance::projectedDays() const {
    // The union of later dates from both maps, so a date with only a plan or only bookings still
    // counts, and a date in both is visited once.
    std::set<QDate> later;
    for (const auto& [date, people] : m_plannedByDate) {
        if (date > m_asOf) {
            later.insert(date);
        }
    }
    for (const auto& [date, people] : m_allocatedByDate) {
        if (date > m_asOf) {
            later.insert(date);
        }
    }
    int total = allocatedToDate();
    for (const QDate& date : later) {
        const auto planned = m_plannedByDate.find(date);
        const auto allocated = m_allocatedByDate.find(date);
        // Later dates with plan 4 and 2 booked, no plan and 3 booked, and plan 2 and 2 booked add
        // 4 + 3 + 2 = 9 to the days already allocated.
        total += std::max(planned == m_plannedByDate.end() ? 0 : planned->second,
                          allocated == m_allocatedByDate.end() ? 0 : int(allocated->second.size()));
    }
    return total;
}

int TeamPlanLabourAllowance::allowanceForWeek(const QDate& date) const {
    const QDate monday = calendar::mondayOf(date);
    int total = 0;
    for (const auto& [day, people] : m_plannedByDate) {
        if (calendar::mondayOf(day) == monday) {
            total += people;
        }
    }
    return total;
}

int TeamPlanLabourAllowance::allocatedForWeek(const QDate& date) const {
    const QDate monday = calendar::mondayOf(date);
    int total = 0;
    for (const auto& [day, people] : m_allocatedByDate) {
        if (calendar::mondayOf(day) == monday) {
            total += int(people.size());
        }
    }
    return total;
}

std::set<int> TeamPlanLabourAllowance::allowanceDaysForWeek(const QDate& date) const {
    const QDate monday = calendar::mondayOf(date);
    std::set<int> days;
    for (const auto& [day, people] : m_plannedByDate) {
        if (calendar::mondayOf(day) == monday) {
            days.insert(day.dayOfWeek());
        }
    }
    return days;
}

QString teamPlanTradeKey(const QString& text) {
    return labour::normaliseLabourTrade(master_programme::teamPlanTradeName(text));
}

TeamPlanLabourAllowances teamPlanLabourAllowances(const QList<team_sheet::TeamSheetAssignment>& assignments,
                                                  const labour::ProjectLabourModel& model,
                                                  const QDate& asOf) {
    TeamPlanLabourAllowances allowances;
    for (const labour::LabourRolePlan& role : model.roles) {
        TeamPlanLabourAllowance& allowance = allowanceOf(allowances, teamPlanTradeKey(role.name), asOf);
        for (const labour::LabourWeekPlan& week : labour::labourAllowanceWeeks(model, role)) {
            // Skipped weeks add no date at all, so a role without a positive week still gets an
            // entry, but its hasPlannedAllowance stays false.
            if (week.quantity <= 0 || !week.weekStart.isValid()) {
                continue;
            }
            for (int day : week.workingDays) {
                if (day >= 1 && day <= 7) {
                    // Day 1 is weekStart itself and day 3 falls two days later. Roles that share a
                    // trade key add up on the same date.
                    allowance.addPlanned(calendar::addDays(week.weekStart, day - 1), week.quantity);
                }
            }
        }
    }
    for (const team_sheet::TeamSheetAssignment& assignment : assignments) {
        if (assignment.projectId() != model.projectId) {
            continue;
        }
        // Site managers are filed under one fixed trade name, whatever their job description says.
        const QString trade = master_programme::isTeamPlanSiteManager(assignment)
                                  ? QString(master_programme::kSiteManagementTradeName)
                                  : assignment.jobDescription();
        TeamPlanLabourAllowance& allowance = allowanceOf(allowances, teamPlanTradeKey(trade), asOf);
        const QString person = master_programme::teamPlanPersonKey(assignment);
        for (int day : assignment.days()) {
            const QDate date = master_programme::teamPlanDayDate(assignment, day);
            if (date.isValid()) {
                allowance.addAllocated(date, person);
            }
        }
    }
    return allowances;
}

// The pointer leads into the given list, so it holds only while that list lives and is not
// changed.
const TeamPlanLabourAllowance* findTeamPlanAllowance(const TeamPlanLabourAllowances& allowances,
                                                     const QString& tradeKey) {
    for (const auto& [key, allowance] : allowances) {
        if (key == tradeKey) {
            return &allowance;
        }
    }
    return nullptr;
}

} // namespace corvane::team_plan
