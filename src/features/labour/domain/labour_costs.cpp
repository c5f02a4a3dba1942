#include "features/labour/domain/labour_costs.h"

#include "features/cvr/money/cvr_money.h"
#include "features/labour/domain/labour_trade.h"

namespace corvane::labour {

bool labourRoleMatchesEntry(const LabourRolePlan& role, const LabourActualEntry& entry) {
    if (entry.sourceRoleId)
        return *entry.sourceRoleId == role.id;
    return normaliseLabourTrade(entry.tradeName) == normaliseLabourTrade(role.name);
}

double labourActualCost(const LabourActualEntry& entry) {
    return labourPounds(entry.hours * entry.hourlyRate);
}

double LabourWeeklyCostPosition::variance() const {
    return double(cvr::cvrPence(budget) - cvr::cvrPence(actual)) / 100;
}

QString LabourWeeklyCostPosition::status() const {
    if (isFutureWeek)
        return QStringLiteral("Future budget");
    if (!hasActuals)
        return QStringLiteral("Awaiting actuals");
    if (hasIncompleteActuals)
        return QStringLiteral("Actuals incomplete");
    const qint64 difference = cvr::cvrPence(budget) - cvr::cvrPence(actual);
    if (difference < 0)
        return QStringLiteral("Over budget");
    if (isCurrentWeek)
        return QStringLiteral("Budget remaining");
    if (difference != 0)
        return QStringLiteral("Under budget");
    return QStringLiteral("On budget");
}

LabourWeeklyCostPosition labourWeeklyCostPosition(const ProjectLabourModel& model, const LabourRolePlan& role,
                                                  const QString& statementId, const QDate& week, const Clock& clock) {
    const QDate monday = labourMondayOf(week);
    const QDate thisMonday = labourMondayOf(clock.today());
    LabourWeeklyCostPosition position;
    position.budget = role.weekBudget(statementId, monday);
    for (const LabourActualEntry& entry : model.actualEntries) {
        if (entry.statementId != statementId || labourMondayOf(entry.weekStart) != monday
            || !labourRoleMatchesEntry(role, entry))
            continue;
        position.actual += labourActualCost(entry);
        position.hasActuals = true;
        if (!(entry.hours > 0) || !(entry.hourlyRate > 0))
            position.hasIncompleteActuals = true;
    }
    position.isCurrentWeek = monday == thisMonday;
    position.isFutureWeek = monday > thisMonday;
    return position;
}

} // namespace corvane::labour
