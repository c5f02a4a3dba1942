/*
 * Derives the figures of the CVR page from one record, adding money up in whole pence and turning
 * it into pounds at the end. cvrPageFigures works on its own copy of the record: it collects the
 * approved sources, applies the programme forecast to an open record, and only then takes the
 * cost, profit and margin totals, which would otherwise miss that forecast. Client income and its
 * difference from the agreed value come from the same pence sum, so the two agree.
 */
#include "features/cvr/domain/cvr_page_metrics.h"

#include "core/money/cvr_money.h"
#include "features/cvr/domain/cvr_page_figures.h"
#include "features/cvr/domain/cvr_work_completed.h"

#include <cmath>

namespace corvane::cvr {

CvrRag cvrRagFor(double potentialProfit) {
    if (potentialProfit > 0) {
        return CvrRag::green;
    }
    if (potentialProfit == 0) {
        return CvrRag::amber;
    }
    return CvrRag::red;
}

// With a difference taken from whole pence this means exactly none: 0.00 matches and 0.01 does
// not. Not a number does not match.
bool cvrIncomeMatches(double incomeDifference) {
    return std::abs(incomeDifference) < 0.005;
}

QMap<QString, double> approvedVariationValueByLine(const QMap<QString, QList<CvrApprovedVariationSource>>& sourcesByLine) {
    QMap<QString, double> values;
    for (auto entry = sourcesByLine.cbegin(); entry != sourcesByLine.cend(); ++entry) {
        // Starts again for each line, so a line whose source list is empty is entered with 0
        // rather than left out.
        qint64 pence = 0;
        for (const CvrApprovedVariationSource& source : entry.value()) {
            pence += cvrPence(source.value);
        }
        values.insert(entry.key(), CvrMoney::fromPence(pence).pounds());
    }
    return values;
}

CvrPageFigures cvrPageFigures(const projects::Project& project, const std::optional<Json>& statementDocument,
                              const CvrRecord& given, const CvrTradeProgress& progress) {
    CvrRecord record = given;
    const bool live = !record.closedAt.has_value();
    CvrPageFigures figures;
    figures.sourcesByLine = approvedSourcesByLine(record, statementDocument);
    if (live) {
        for (CvrCostLine& line : record.lines) {
            applyCvrWorkCompletedForecast(line, programmeProgressForLine(line, progress));
        }
    }
    figures.position = displayedFinancialPosition(record, statementDocument, project);
    figures.forecastFinalCost = record.forecastFinalCost();
    figures.forecastProfit = forecastProfit(figures.position, record);
    figures.forecastMargin = forecastMargin(figures.position, record);
    figures.marginKnown = cvrMarginKnown(record);

    qint64 incomePence = 0;
    // Only active lines count here; sources credited to another line id add nothing to the income.
    for (const CvrCostLine& line : record.activeLines()) {
        incomePence += line.clientValuePence() + line.manualClientVariationsPence() + line.incomeTransferPence();
        for (const CvrApprovedVariationSource& source : figures.sourcesByLine.value(line.id)) {
            incomePence += cvrPence(source.value);
        }
    }
    figures.clientIncome = CvrMoney::fromPence(incomePence).pounds();

    const Json document = statementDocument.value_or(Json());
    if (live) {
        // Read from the document rather than summed from sourcesByLine, where one unallocated
        // source can stand under several lines of its trade.
        figures.approvedVariationsTotal =
            approvedVariationMovementFromCommercial(document, record.financialStatementId).toDouble();
        figures.pendingVariations = pendingVariationMovementFromCommercial(document, record.financialStatementId).toDouble();
    } else {
        figures.approvedVariationsTotal = record.snapshotApprovedVariationTotal.value_or(0);
        figures.pendingVariations = record.snapshotPendingMovement.value_or(figures.position.pendingMovement.toDouble());
    }
    figures.riskOpportunityAdjustment = record.riskOpportunityAdjustment();
    // A forecast profit of 1,000 with an adjustment of -1,000 gives 0, which rates amber.
    figures.potentialProfit = figures.forecastProfit + figures.riskOpportunityAdjustment;
    figures.rag = cvrRagFor(figures.potentialProfit);
    // Positive when the lines bring in less than was agreed: 100.00 agreed against 99.99 of income
    // leaves 1 penny, shown as 0.01.
    const qint64 differencePence = figures.position.currentAgreedValuePence() - incomePence;
    figures.incomeDifference = CvrMoney::fromPence(differencePence).pounds();
    figures.incomeMatches = cvrIncomeMatches(figures.incomeDifference);
    return figures;
}

} // namespace corvane::cvr
