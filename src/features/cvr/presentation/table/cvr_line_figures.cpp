/*
 * Takes a snapshot of a line's money figures and classifies the line, so that the columns and
 * their texts work from the same numbers. The sums are whole pence; floating point comes in only
 * for percentages.
 */
#include "features/cvr/presentation/table/cvr_line_figures.h"

#include "features/cvr/presentation/table/cvr_cell_rules.h"

namespace corvane::cvr {

CvrLineFigures CvrLineFigures::of(const CvrCostLine& line, const QList<CvrApprovedVariationSource>& sources) {
    CvrLineFigures figures;
    figures.clientIncome = line.clientValuePence();
    figures.approvedVariations = clientVariationSourcesTotal(sources).pence();
    figures.manualVariations = line.manualClientVariationsPence();
    figures.incomeTransfer = line.incomeTransferPence();
    figures.currentClientValue =
        figures.approvedVariations + figures.manualVariations + figures.clientIncome + figures.incomeTransfer;
    figures.baselineBudget = line.originalBudgetPence();
    figures.approvedChanges = line.approvedChangesPence();
    figures.budgetTransfer = line.budgetTransferPence();
    figures.revisedBudget = line.revisedBudgetPence();
    figures.costToDate = line.actualCostPence();
    figures.accrual = line.accruedCostPence();
    figures.forecastToComplete = line.forecastToCompletePence();
    figures.forecastFinal = line.forecastFinalCostPence();
    // Costs above the forecast leave nothing to pay rather than a negative sum: 100000 forecast
    // less 120000 spent is −20000, shown as 0.
    const qint64 remaining = figures.forecastFinal - figures.costToDate;
    figures.stillToPay = remaining < 1 ? 0 : remaining;
    // Positive means under budget: 50000 revised less 45000 forecast leaves 5000.
    figures.costVariance = figures.revisedBudget - figures.forecastFinal;
    figures.forecastProfit = figures.currentClientValue - figures.forecastFinal;
    return figures;
}

QString cvrPercentText(double percentage) { return QString::number(percentage, 'f', 1) + u'%'; }

QString cvrMarginText(const CvrLineFigures& figures) {
    // Guards the division below. With a client value of 200000 and a forecast of 150000 the result
    // is 25.0%; a forecast above the client value gives a negative margin.
    if (figures.currentClientValue == 0) {
        return QStringLiteral("\u2014");
    }
    return cvrPercentText(double(figures.currentClientValue - figures.forecastFinal) /
                          double(figures.currentClientValue) * 100);
}

// Labour-linked takes both the labour section and one of the two key prefixes. A line without a
// source key is tested as empty text, which matches neither, so it stays editable.
CvrLineKind CvrLineKind::of(const CvrCostLine& line) {
    const QString key = line.sourceKey.value_or(QString());
    CvrLineKind kind;
    kind.provisional = line.section == CvrSection::provisionalSums;
    kind.labourLinked = line.section == CvrSection::labour &&
                        (key.startsWith(u"labour:") || key.startsWith(u"labour-trade:"));
    kind.sourceManaged = line.sourceManaged;
    kind.trade = line.section == CvrSection::subcontractors;
    return kind;
}

} // namespace corvane::cvr
