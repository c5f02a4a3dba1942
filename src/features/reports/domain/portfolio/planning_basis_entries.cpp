/*
 * Carries the planning basis into the dialog's texts and back. The from method writes the texts,
 * allocatedPhasing adds up the months leniently, and checkPlanningBasisEntries reads the same
 * texts strictly and returns either a complete basis or a single message.
 */
#include "features/reports/domain/portfolio/planning_basis_entries.h"

#include <cmath>

namespace corvane::reports {
namespace {

std::optional<double> decimalEntry(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // "inf" reads as a number and would pass the turnover's test for above 0, so it is refused
    // here.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> wholeEntry(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

PlanningBasisEntries PlanningBasisEntries::from(const PortfolioPlanningBasis& basis) {
    PlanningBasisEntries entries;
    entries.turnover = QString::number(basis.turnoverTarget, 'f', 0);
    entries.margin = QString::number(basis.grossMarginTarget, 'g', 15);
    // A text with an exponent is left alone, since "1e-05.0" would no longer read as a number.
    if (!entries.margin.contains(QLatin1Char('.')) && !entries.margin.contains(QLatin1Char('e'))) {
        entries.margin += QStringLiteral(".0");
    }
    for (int weight : basis.monthlyPhasing) {
        entries.months.append(QString::number(weight));
    }
    return entries;
}

// A total of 100 here does not mean the check passes: a blank or negative month is let into this
// sum but refused there.
int allocatedPhasing(const QList<QString>& months) {
    int total = 0;
    for (const QString& month : months) {
        total += wholeEntry(month).value_or(0);
    }
    return total;
}

std::variant<PortfolioPlanningBasis, QString> checkPlanningBasisEntries(const PlanningBasisEntries& entries) {
    PortfolioPlanningBasis basis;
    QString turnover = entries.turnover;
    // The commas come out of the local copy, so "1,250,000" reads as 1250000 and the entry stays
    // as typed.
    const std::optional<double> target = decimalEntry(turnover.remove(QLatin1Char(',')));
    if (!target || *target <= 0) {
        return QStringLiteral("Enter an annual turnover target above £0.");
    }
    const std::optional<double> margin = decimalEntry(entries.margin);
    if (!margin || *margin < 0 || *margin > 100) {
        return QStringLiteral("Enter a target gross margin between 0% and 100%.");
    }
    QList<int> phasing;
    int total = 0;
    for (const QString& month : entries.months) {
        const std::optional<int> weight = wholeEntry(month);
        if (!weight || *weight < 0) {
            return QStringLiteral("Monthly phasing must total exactly 100%.");
        }
        phasing.append(*weight);
        total += *weight;
    }
    if (phasing.size() != 12 || total != 100) {
        return QStringLiteral("Monthly phasing must total exactly 100%.");
    }
    basis.turnoverTarget = *target;
    basis.grossMarginTarget = *margin;
    basis.monthlyPhasing = phasing;
    return basis;
}

} // namespace corvane::reports
