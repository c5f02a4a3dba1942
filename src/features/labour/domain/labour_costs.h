#pragma once

#include "core/time/clock.h"
#include "features/labour/domain/labour_model.h"

#include <QDate>
#include <QString>

namespace corvane::labour {

// The entry is the role's: by its source role id, or, with none, by the same trade key.
bool labourRoleMatchesEntry(const LabourRolePlan& role, const LabourActualEntry& entry);
// Pounds: each entry's hours × rate rounded to pence, summed in entry order.
double labourActualCost(const LabourActualEntry& entry);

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

} // namespace corvane::labour
