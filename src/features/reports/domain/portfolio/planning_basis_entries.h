#pragma once

// The entries of the report planning basis dialog and their check.

#include "features/reports/domain/portfolio/portfolio_performance_figures.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace corvane::reports {

struct PlanningBasisEntries {
    QString turnover;
    QString margin;
    // Twelve.
    QList<QString> months;

    // The basis written the way the dialog opens with it: turnover without decimals or separators,
    // margin in its plain decimal form ("19.0"), months as whole numbers.
    static PlanningBasisEntries from(const PortfolioPlanningBasis& basis);
};

// The sum of the month texts that read as whole numbers; others count 0.
int allocatedPhasing(const QList<QString>& months);

// The basis the entries give, or the message of the first entry that fails: the turnover (commas
// removed, above 0), then the margin (0 to 100), then the months (whole, none negative, total 100).
std::variant<PortfolioPlanningBasis, QString> checkPlanningBasisEntries(const PlanningBasisEntries& entries);

} // namespace corvane::reports
