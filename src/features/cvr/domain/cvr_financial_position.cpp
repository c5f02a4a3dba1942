/*
 * Picks the income one CVR is measured against out of the commercial summary, then works out
 * profit and margin from it. fromCommercial tries the combined project first, then the summary's
 * named statements, and falls back to a bare name with zero amounts. The forecast functions take
 * that position with a record and subtract in whole pence.
 */
#include "features/cvr/domain/cvr_financial_position.h"

#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/commercial/domain/project_financial_statement.h"

#include <stdexcept>

namespace corvane::cvr {

CvrFinancialPosition CvrFinancialPosition::fromCommercial(const std::optional<Json>& statementDocument,
                                                          const QString& financialStatementId,
                                                          const projects::Project& project) {
    const commercial::CommercialStatementSummary summary =
        commercial::CommercialStatementSummary::fromProjectAndJson(project, statementDocument);
    if (financialStatementId == QStringView(kCombinedProjectStatementId)) {
        return {QStringLiteral("Combined project"), summary.contractSum + summary.approvedMovement,
                summary.pendingMovement};
    }
    for (const commercial::CommercialNamedStatementSummary& named : summary.namedStatements) {
        if (named.id == financialStatementId) {
            return {named.name, named.approvedFinalAccount(), named.pendingMovement};
        }
    }
    // Reached when the summary has no statement with this id, so the list is loaded just to find a
    // name to show.
    std::vector<commercial::ProjectFinancialStatement> statements;
    try {
        statements = commercial::projectFinancialStatements(project, statementDocument);
    } catch (const std::invalid_argument&) {
        // A statement list of the wrong kind counts as none stored.
        statements = commercial::projectFinancialStatementsFromList(project, Json());
    }
    return {commercial::financialStatementName(statements, financialStatementId), Money(), Money()};
}

double forecastProfit(const CvrFinancialPosition& position, const CvrRecord& record) {
    return CvrMoney::fromPence(position.currentAgreedValuePence() - record.forecastFinalCostPence()).pounds();
}

double forecastMargin(const CvrFinancialPosition& position, const CvrRecord& record) {
    const qint64 agreed = position.currentAgreedValuePence();
    if (agreed == 0) {
        return 0;
    }
    // An agreed value of 200000 pence and a forecast cost of 150000 give 50000 / 200000 * 100 =
    // 25.
    return double(agreed - record.forecastFinalCostPence()) / double(agreed) * 100;
}

// Tests for exactly zero, so a negative forecast cost still counts as known.
bool cvrMarginKnown(const CvrRecord& record) {
    return record.forecastFinalCostPence() != 0;
}

} // namespace corvane::cvr
