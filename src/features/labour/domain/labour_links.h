#pragma once

// What the labour model gives the cost value reconciliation (one Labour line per trade) and the
// team plan (operatives allowed per week), and what it takes from the team plan (allocations
// imported as actual labour).

#include "core/time/clock.h"
#include "features/labour/domain/labour_model.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace corvane::labour {

// One trade's labour figures for one financial statement, in pounds.
struct LabourCvrSource {
    // "labour-trade:" and the trade key.
    QString sourceKey;
    // The trade text that first gave the key, trimmed.
    QString description;
    double originalBudget = 0;
    double actualCost = 0;
    double forecastToComplete = 0;
};

// One source per trade key, in the order the keys are first met: the roles' budgets, the
// statement's actual costs (under the source role's current name, else the entry's trade) and
// the forecast over `weeks`.
std::vector<LabourCvrSource> labourCvrSources(const ProjectLabourModel& model, const QString& statementId,
                                              const std::vector<QDate>& weeks, const Clock& clock = Clock::instance());

// Appends an actual entry (0 hours, the role's rate) for every allocation of the project up to
// the week of `throughDate` whose trade matches a role, once per statement: allocations without
// days, of agency operatives, already imported or excluded by the user are left out.
// True when an entry was added.
bool syncTeamSheetToLabourActualsThroughWeek(const QList<team_sheet::TeamSheetAssignment>& assignments,
                                             const QDate& throughDate, ProjectLabourModel& model,
                                             const QList<team_sheet::TeamSheetOperative>& operatives,
                                             const QString& projectId, const QString& statementId);

// Role name -> operatives allowed in the date's week, in role order; roles with nobody that week
// are absent. A name appears once (a later role of the same name gives the value).
using LabourWeekAllowance = std::vector<std::pair<QString, int>>;

// From the allowance statement's forecast plan once one is set, else from the operational plan.
LabourWeekAllowance labourAllowanceForWeek(const ProjectLabourModel& model, const QDate& date);
std::vector<LabourWeekPlan> labourAllowanceWeeks(const ProjectLabourModel& model, const LabourRolePlan& role);

} // namespace corvane::labour
