#pragma once

// What the budget rates dialog holds while open, apart from its widgets.
#include "features/labour/domain/labour_role_plan.h"

#include <QString>

#include <optional>

namespace corvane::labour {

struct LabourRatesForm {
    QString hoursText;
    QString costText;
    bool perDay = false;
    LabourRoleCosting opened;

    // The costing's hours per day and hourly rate as decimal text, per hour.
    static LabourRatesForm from(const LabourRoleCosting& costing);

    // Figures read with parseLabourNumber (unreadable is 0).
    double hours() const;
    double cost() const;
    double dayCost() const;
    double hourCost() const;
    // "£200.00 / day" and "8 hours × £25.00 / hour".
    QString dayCostText() const;
    QString hourCostText() const;

    // To the other mode: the cost is converted by the hours when they are above 0.
    void switchTo(bool dayRate);
    // The costing to store, with the opened client-paid value: none unless the hours are above 0
    // and at most 24 and the cost is not negative.
    std::optional<LabourRoleCosting> saved() const;
};

} // namespace corvane::labour
