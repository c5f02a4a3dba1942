/*
 * Sets a role's weekly budget against the labour logged for it. The index groups the model's
 * entries by statement and week once, with each cost and trade key worked out ahead, and the
 * weekly position and the role's cost then scan just that group for entries matching the role. The
 * plain and the indexed match follow the same rule and must stay in step.
 */
#include "features/labour/domain/labour_costs.h"

#include "core/money/cvr_money.h"
#include "features/labour/domain/labour_trade.h"

namespace corvane::labour {

bool labourRoleMatchesEntry(const LabourRolePlan& role, const LabourActualEntry& entry) {
    // A role id settles the match: an entry naming another role is not tried by trade.
    if (entry.sourceRoleId)
        return *entry.sourceRoleId == role.id;
    return normaliseLabourTrade(entry.tradeName) == normaliseLabourTrade(role.name);
}

double labourActualCost(const LabourActualEntry& entry) {
    return labourPounds(entry.hours * entry.hourlyRate);
}

double LabourWeeklyCostPosition::variance() const {
    // Subtracts whole pence, then divides once: 100.10 against 100.00 is 10010 - 10000 = 10, so
    // 0.10.
    return double(cvr::cvrPence(budget) - cvr::cvrPence(actual)) / 100;
}

QString LabourWeeklyCostPosition::status() const {
    // The order of the tests decides the wording: a future week stays "Future budget" even with
    // actuals, and an overspend is reported before the current week's "Budget remaining", which
    // also covers a difference of zero.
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

namespace {

QString actualIndexKey(const QString& statementId, const QDate& week) {
    return statementId + QLatin1Char('|') + labourWeekKey(week);
}

bool indexedEntryMatches(const LabourRolePlan& role, const QString& roleTradeKey, const LabourActualIndex::Item& item) {
    if (item.entry->sourceRoleId)
        return *item.entry->sourceRoleId == role.id;
    return item.tradeKey == roleTradeKey;
}

} // namespace

LabourActualIndex::LabourActualIndex(const ProjectLabourModel& model) {
    for (const LabourActualEntry& entry : model.actualEntries) {
        // Stores the entry's address, so the model must outlive the index. The trade key is left
        // empty when a role id will decide the match.
        m_byStatementWeek[actualIndexKey(entry.statementId, entry.weekStart)].push_back(
            {&entry, entry.sourceRoleId ? QString() : normaliseLabourTrade(entry.tradeName), labourActualCost(entry)});
    }
}

const std::vector<LabourActualIndex::Item>& LabourActualIndex::entriesOf(const QString& statementId,
                                                                         const QDate& week) const {
    // Shared empty list, so a miss can return a reference without adding a group.
    static const std::vector<Item> none;
    const auto found = m_byStatementWeek.find(actualIndexKey(statementId, week));
    return found == m_byStatementWeek.end() ? none : found->second;
}

LabourWeeklyCostPosition labourWeeklyCostPosition(const LabourActualIndex& index, const LabourRolePlan& role,
                                                  const QString& statementId, const QDate& week, const Clock& clock) {
    const QDate monday = labourMondayOf(week);
    const QDate thisMonday = labourMondayOf(clock.today());
    const QString roleTradeKey = normaliseLabourTrade(role.name);
    LabourWeeklyCostPosition position;
    position.budget = role.weekBudget(statementId, monday);
    for (const LabourActualIndex::Item& item : index.entriesOf(statementId, monday)) {
        if (!indexedEntryMatches(role, roleTradeKey, item))
            continue;
        // Adds costs already rounded: three entries of 1 hour at 10.333 make 30.99, not 31.00.
        position.actual += item.cost;
        position.hasActuals = true;
        // One entry without positive hours and rate marks the whole week incomplete, though its
        // cost still counts.
        if (!(item.entry->hours > 0) || !(item.entry->hourlyRate > 0))
            position.hasIncompleteActuals = true;
    }
    position.isCurrentWeek = monday == thisMonday;
    position.isFutureWeek = monday > thisMonday;
    return position;
}

LabourWeeklyCostPosition labourWeeklyCostPosition(const ProjectLabourModel& model, const LabourRolePlan& role,
                                                  const QString& statementId, const QDate& week, const Clock& clock) {
    // Builds an index for this one call; loops over roles or weeks should build one and use the
    // other overload.
    return labourWeeklyCostPosition(LabourActualIndex(model), role, statementId, week, clock);
}

double labourRoleActualCost(const LabourActualIndex& index, const LabourRolePlan& role, const QString& statementId,
                            const QDate& week) {
    const QString roleTradeKey = normaliseLabourTrade(role.name);
    double sum = 0;
    for (const LabourActualIndex::Item& item : index.entriesOf(statementId, week)) {
        if (indexedEntryMatches(role, roleTradeKey, item))
            sum += item.cost;
    }
    return sum;
}

} // namespace corvane::labour
