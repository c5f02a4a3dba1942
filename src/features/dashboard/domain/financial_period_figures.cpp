/*
 * Adds the period rows up into one set of figures and prepares the percentage, date range and
 * project order shown with them. The sums arrive already scaled, so nothing here looks at the
 * period's days; a project without dates counts with its full amounts. Income comes from the row
 * summaries, outgoings from the CVR sections merged across the rows.
 */
#include "features/dashboard/domain/financial_period_figures.h"

#include "features/dashboard/domain/dashboard_text.h"

#include <algorithm>

namespace corvane::dashboard {

FinancialPeriodFigures financialPeriodFigures(const std::vector<PeriodCommercialRow>& rows) {
    FinancialPeriodFigures figures;
    for (const PeriodCommercialRow& row : rows) {
        figures.originalContractSum += row.summary.contractSum;
        figures.agreedVariations += row.summary.approvedMovement;
        figures.pendingVariations += row.summary.pendingMovement;
        // A project without a forecast cost still adds to the contract and variation totals, but
        // its income stays out of the profit and margin.
        if (row.summary.cvrForecastCost) {
            ++figures.cvrProjects;
            figures.cvrIncome += row.summary.contractSum + row.summary.approvedMovement;
        }
    }
    figures.approvedIncomeTotal = figures.originalContractSum + figures.agreedVariations;
    figures.sections = periodCvrSections(rows);
    // Runs after the merge because paid and pending are summed from the merged sections, and the
    // forecast and profit below build on both.
    for (const PeriodCvrSectionTotal& section : figures.sections) {
        figures.paidOutgoings += section.paid;
        figures.pendingOutgoings += section.pending;
    }
    figures.forecastOutgoings = figures.paidOutgoings + figures.pendingOutgoings;
    figures.forecastProfit = figures.cvrIncome - figures.forecastOutgoings;
    if (!figures.cvrIncome.isZero()) {
        const Money hundred = *Money::fromPounds(100);
        // Multiplying before dividing keeps two more digits than scaling a rounded ratio. A profit
        // of 25 on an income of 200 gives 2500 / 200 = 12.5. If either step yields no value, the
        // margin is 0.
        const std::optional<Money> scaled = figures.forecastProfit.times(hundred);
        const std::optional<Money> percent = scaled ? scaled->dividedBy(figures.cvrIncome) : std::nullopt;
        figures.forecastMarginPercent = percent.value_or(Money());
    }
    return figures;
}

QString marginPercentText(Money percent) {
    constexpr qint64 unitsPerTenth = Money::kUnitsPerPound / 10;
    // The sign is taken off first so that adding half a tenth rounds away from zero on both sides:
    // 12.45 becomes 125 tenths and reads "12.5%".
    const qint64 magnitude = percent.units() < 0 ? -percent.units() : percent.units();
    const qint64 tenths = (magnitude + unitsPerTenth / 2) / unitsPerTenth;
    // The minus depends on the rounded tenths, so -0.04 reads "0.0%" and not "-0.0%".
    const QString sign = percent.units() < 0 && tenths > 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10) +
           QLatin1Char('%');
}

QString financialPeriodRangeText(const ReportingPeriod& period) {
    return date(std::optional<QDate>(period.start)) + QStringLiteral(" \u2013 ") +
           date(std::optional<QDate>(period.end));
}

std::vector<PeriodCommercialRow> financialPeriodProjectLines(const std::vector<PeriodCommercialRow>& rows) {
    std::vector<PeriodCommercialRow> lines = rows;
    std::stable_sort(
        lines.begin(), lines.end(), [](const PeriodCommercialRow& a, const PeriodCommercialRow& b) {
            const std::optional<DateTime>& left = a.project.projectStartDate;
            const std::optional<DateTime>& right = b.project.projectStartDate;
            // When just one project has a start date, the dated one goes first. Past this test
            // both have a date or neither has, so checking the left one is enough.
            if (left.has_value() != right.has_value()) {
                return left.has_value();
            }
            if (left && *left != *right) {
                return *left < *right;
            }
            return QString::compare(a.project.projectName, b.project.projectName, Qt::CaseSensitive) < 0;
        });
    return lines;
}

} // namespace corvane::dashboard
