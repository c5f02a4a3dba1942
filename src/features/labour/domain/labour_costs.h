#pragma once

#include "core/time/clock.h"
#include "features/labour/domain/labour_model.h"

#include <QDate>
#include <QString>

#include <unordered_map>
#include <vector>

namespace corvane::labour {

// The entry is the role's: by its source role id, or, with none, by the same trade key.
bool labourRoleMatchesEntry(const LabourRolePlan& role, const LabourActualEntry& entry);
// Pounds: each entry's hours × rate rounded to pence, summed in entry order.
double labourActualCost(const LabourActualEntry& entry);

// The model's live actual entries grouped by statement and week, with their trade keys, so a page
// that prices every role in every week reads the entries once. Points into the model: build it
// again after the entries change.
class LabourActualIndex {
public:
    struct Item {
        const LabourActualEntry* entry;
        QString tradeKey; // empty when the entry names its role
        double cost;      // labourActualCost of the entry
    };

    explicit LabourActualIndex(const ProjectLabourModel& model);
    // The statement's entries of the week (any date of it), in entry order.
    const std::vector<Item>& entriesOf(const QString& statementId, const QDate& week) const;

private:
    std::unordered_map<QString, std::vector<Item>> m_byStatementWeek;
};

// Budget against actual of one role in one week of one statement.
struct LabourWeeklyCostPosition {
    double budget = 0;
    double actual = 0;
    bool hasActuals = false;
    bool hasIncompleteActuals = false;
    bool isCurrentWeek = false;
    bool isFutureWeek = false;

    // Pounds; positive is under budget. Exact in whole pence.
    double variance() const;
    QString status() const;
};

// Only live actual entries count, never archived ones. "This week" is the clock's.
LabourWeeklyCostPosition labourWeeklyCostPosition(const ProjectLabourModel& model, const LabourRolePlan& role,
                                                  const QString& statementId, const QDate& week,
                                                  const Clock& clock = Clock::instance());
// The same, reading the entries through an index of the same model.
LabourWeeklyCostPosition labourWeeklyCostPosition(const LabourActualIndex& index, const LabourRolePlan& role,
                                                  const QString& statementId, const QDate& week,
                                                  const Clock& clock = Clock::instance());
// Pounds of the role's actual entries in the statement's week, in entry order.
double labourRoleActualCost(const LabourActualIndex& index, const LabourRolePlan& role, const QString& statementId,
                            const QDate& week);

} // namespace corvane::labour
