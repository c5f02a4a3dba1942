/*
 * Describes one cost line as an ordered list of cells, which the row widget then turns into
 * widgets. The line's kind and figures are worked out first; each block then picks a cell type and
 * fills in the amount, hover, detail and tap that the type needs. Nothing here changes the line or
 * the record. The row matches cells to columns by position alone, so every branch has to append
 * exactly one cell for its column.
 */
#include "features/cvr/presentation/table/cvr_line_columns.h"

#include "features/cvr/domain/cvr_work_completed.h"
#include "features/cvr/presentation/table/cvr_cell_rules.h"
#include "features/cvr/presentation/table/cvr_line_figures.h"

namespace corvane::cvr {

namespace {

// Leans on the defaults of the cell: its type is already readMoney, it has no field to edit and no
// tap.
CvrColumnCell readMoney(qint64 pence) {
    CvrColumnCell cell;
    cell.amount = CvrMoney::fromPence(pence);
    return cell;
}

CvrColumnCell readText(const QString& text) {
    CvrColumnCell cell;
    cell.type = CvrCellType::readText;
    cell.text = text;
    return cell;
}

// By the sum its explanation spells out, a basis of £1,000 at 40% with £300 of costs gives an
// accrual of £100, and with £500 of costs one of −£100. The cell counts as automatic only with a
// percentage and no manual override, but it is restorable whenever there is a percentage, as that
// is all a suggestion needs.
CvrColumnCell accrualCell(const CvrCostLine& line, std::optional<double> percentage) {
    CvrColumnCell cell;
    cell.type = CvrCellType::accrual;
    cell.field = CvrLineField::accrual;
    cell.fieldKey = QStringLiteral("accrual-") + line.id;
    cell.automatic = percentage && !line.accrualManualOverride;
    if (percentage) {
        const CvrMoney suggestion = suggestedCvrAccrual(line, *percentage);
        cell.suggestion = suggestion;
        cell.restorable = true;
        // The percentage is rounded to one decimal for display only; the suggestion uses the full
        // value. At 33.33% the text says 33.3%, so redoing the sum by hand can differ slightly
        // from the amount shown.
        cell.explanation = cvrMoneyText(CvrMoney::fromPence(line.revisedBudgetPence())) +
                           QStringLiteral(" forecast cost basis \u00D7 ") + QString::number(*percentage, 'f', 1) +
                           QStringLiteral("% work completed \u2212 ") + cvrMoneyText(line.actualCost) +
                           QStringLiteral(" costs to date = ") + cvrMoneyText(suggestion) +
                           QStringLiteral(" accrual. A negative value means costs are paid ahead of recorded work.");
        // While automatic, the fresh suggestion is shown rather than the stored accrual; a typed
        // amount wins until it is restored.
        cell.amount = line.accrualManualOverride ? line.accruedCost : suggestion;
    } else {
        // With no percentage there is nothing to suggest, so the stored accrual is shown without
        // explanation or restore.
        cell.amount = line.accruedCost;
    }
    return cell;
}

} // namespace

// An empty result makes the work completed column read "Not linked" and leaves the accrual without
// a suggestion.
std::optional<double> cvrProgressForLine(const CvrCostLine& line, const CvrTradeProgress& progress) {
    return programmeProgressForLine(line, progress);
}

QList<CvrColumnCell> cvrLineColumns(const CvrRecord& record, const CvrCostLine& line, std::optional<double> percentage,
                                    const QList<CvrApprovedVariationSource>& sources,
                                    const std::set<QString>& costedSourceKeys) {
    const CvrLineKind kind = CvrLineKind::of(line);
    const CvrLineFigures figures = CvrLineFigures::of(line, sources);
    const std::optional<QString> incomeDetail = cvrIncomeTransferDetail(record, line.id);
    const std::optional<QString> budgetDetail = cvrBudgetTransferDetail(record, line.id);
    const std::optional<QString> contraDetail = cvrContraChargeDetail(record, line.id);
    QList<CvrColumnCell> columns;

    // Client income.
    if (kind.provisional) {
        // A provisional sum's income is read-only here; other lines get an editable field.
        columns << readMoney(figures.clientIncome);
    } else {
        CvrColumnCell cell;
        cell.type = CvrCellType::clientIncome;
        cell.field = CvrLineField::clientIncome;
        cell.amount = line.clientValue;
        // The line id makes the key unique to this line, so text kept under it can't turn up in
        // another line's field.
        cell.fieldKey = QStringLiteral("client-income-") + line.id;
        columns << cell;
    }
    // Client variations.
    {
        // Carries no amount: the row fills this cell itself from the approved sources and the
        // line's own variation entries.
        CvrColumnCell cell;
        cell.type = CvrCellType::clientVariation;
        cell.tap = CvrLineTap::clientVariations;
        columns << cell;
    }
    // Current client value.
    {
        CvrColumnCell cell = readMoney(figures.currentClientValue);
        cell.detail = incomeDetail;
        cell.hoverText = cvrCurrentClientValueHover(line, figures, incomeDetail);
        columns << cell;
    }
    // Baseline budget.
    if (kind.labourLinked) {
        columns << readMoney(figures.baselineBudget);
    } else {
        CvrColumnCell cell;
        cell.type = CvrCellType::money;
        cell.field = CvrLineField::baselineBudget;
        cell.amount = line.originalBudget;
        columns << cell;
    }
    // Budget adjustment.
    if (kind.labourLinked) {
        columns << readMoney(figures.approvedChanges);
    } else {
        // The count and total cover just the sources left after filtering against the costed keys,
        // while the amount and entry count below come from the line's own approved changes.
        const QList<CvrApprovedVariationSource> uncosted = uncostedApprovedVariations(sources, costedSourceKeys);
        CvrColumnCell cell;
        cell.type = CvrCellType::changeHistory;
        cell.amount = line.approvedChanges;
        cell.entryCount = int(line.approvedChangeEntries.size());
        cell.uncostedCount = int(uncosted.size());
        cell.uncostedTotal = clientVariationSourcesTotal(uncosted);
        cell.tap = CvrLineTap::approvedChanges;
        columns << cell;
    }
    // Revised budget.
    {
        CvrColumnCell cell = readMoney(figures.revisedBudget);
        cell.detail = budgetDetail;
        cell.hoverText = cvrRevisedBudgetHover(line, figures, budgetDetail);
        columns << cell;
    }
    // Cost to date.
    if (kind.labourLinked) {
        columns << readMoney(figures.costToDate);
    } else {
        CvrColumnCell cell;
        cell.type = CvrCellType::costHistory;
        cell.amount = line.actualCost;
        cell.entryCount = int(line.costEntries.size());
        cell.tap = CvrLineTap::costHistory;
        columns << cell;
    }
    // Work completed.
    columns << readText(percentage ? cvrPercentText(*percentage) : QStringLiteral("Not linked"));
    // Accrual.
    columns << (kind.labourLinked ? readMoney(figures.accrual) : accrualCell(line, percentage));
    // Still to pay.
    {
        CvrColumnCell cell = readMoney(figures.stillToPay);
        cell.hoverText = cvrStillToPayHover(line, figures, contraDetail);
        // A contra-charge detail takes precedence over the fallback text for both kinds. A
        // labour-linked line gets no tap; other lines open the same cost history as the cost to
        // date column.
        if (kind.labourLinked) {
            cell.detail = contraDetail.value_or(QStringLiteral("From Labour Model"));
        } else {
            cell.detail = contraDetail.value_or(QStringLiteral("Edit forecast"));
            cell.tap = CvrLineTap::costHistory;
        }
        columns << cell;
    }
    // Cost variance, forecast profit, margin.
    {
        CvrColumnCell variance = readMoney(figures.costVariance);
        variance.signColoured = true;
        variance.calculation = cvrCostVarianceHover(figures, kind.labourLinked);
        CvrColumnCell profit = readMoney(figures.forecastProfit);
        profit.signColoured = true;
        profit.calculation = cvrForecastProfitHover(figures);
        // Margin is a text cell, not a money one, because it is a percentage, or a dash when there
        // is no client value.
        CvrColumnCell margin = readText(cvrMarginText(figures));
        margin.calculation = cvrMarginHover(figures);
        columns << variance << profit << margin;
    }
    // Notes.
    {
        // Notes has to stay last: the row picks the notes width by column index, not by cell type.
        CvrColumnCell cell;
        cell.type = CvrCellType::text;
        cell.field = CvrLineField::notes;
        cell.text = line.notes;
        cell.fieldKey = QStringLiteral("notes-") + line.id;
        columns << cell;
    }
    return columns;
}

} // namespace corvane::cvr
