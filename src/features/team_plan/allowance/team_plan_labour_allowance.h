#pragma once

#include "features/labour/domain/labour_model.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QDate>
#include <QList>
#include <QString>

#include <map>
#include <set>
#include <utility>
#include <vector>

// A project's team plan set beside its labour model, trade by trade and day by day: the people
// planned against the people placed. Whole person-days throughout.
namespace corvane::team_plan {

class TeamPlanLabourAllowance {
public:
    TeamPlanLabourAllowance() = default;
    explicit TeamPlanLabourAllowance(const QDate& asOf) : m_asOf(asOf) {}

    const QDate& asOf() const { return m_asOf; }
    const std::map<QDate, int>& plannedByDate() const { return m_plannedByDate; }
    const std::map<QDate, std::set<QString>>& allocatedByDate() const { return m_allocatedByDate; }

    void addPlanned(const QDate& date, int people) { m_plannedByDate[date] += people; }
    void addAllocated(const QDate& date, const QString& personKey) { m_allocatedByDate[date].insert(personKey); }

    int totalAllowance() const;
    int allowanceToDate() const;
    int allocatedToDate() const;
    // Allocated to date, then for each later date the larger of plan and booking.
    int projectedDays() const;
    int allowanceForWeek(const QDate& date) const;
    int allocatedForWeek(const QDate& date) const;
    std::set<int> allowanceDaysForWeek(const QDate& date) const;
    bool hasPlannedAllowance() const { return !m_plannedByDate.empty(); }

private:
    QDate m_asOf;
    std::map<QDate, int> m_plannedByDate;
    std::map<QDate, std::set<QString>> m_allocatedByDate;
};

// Trade keys in order of first appearance, each with its allowance.
using TeamPlanLabourAllowances = std::vector<std::pair<QString, TeamPlanLabourAllowance>>;

// `normaliseLabourTrade` of the team plan's trade name: where roles and job descriptions meet.
QString teamPlanTradeKey(const QString& text);

// Roles' planned headcount (quantity above 0) on their working days, then the allocations of the
// model's project by person key.
TeamPlanLabourAllowances teamPlanLabourAllowances(const QList<team_sheet::TeamSheetAssignment>& assignments,
                                                  const labour::ProjectLabourModel& model, const QDate& asOf);

// The entry of a key, or none.
const TeamPlanLabourAllowance* findTeamPlanAllowance(const TeamPlanLabourAllowances& allowances,
                                                     const QString& tradeKey);

} // namespace corvane::team_plan
