/*
 * Works out a statement's commercial totals from the project, the statement and a selection that
 * can narrow what counts. Provisional sums and variations are first turned into line figures; each
 * section's totals come from its own list, while the pending and approved movements are taken over
 * both lists together. Nothing is kept between calls, so a changed line needs a fresh call.
 */
#include "features/commercial/domain/commercial_statement.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/domain/statement_money.h"

namespace corvane::commercial {
namespace {

std::vector<LineFigures> figuresOfLines(const CommercialLines& lines) {
    std::vector<LineFigures> figures;
    figures.reserve(lines.size());
    for (const std::shared_ptr<CommercialLine>& line : lines) {
        figures.push_back(pageLineFigures(line->status, line->clientStatus, line->omit, line->add));
    }
    return figures;
}

} // namespace

CommercialTotals CommercialTotals::from(const projects::Project& project,
                                        const CommercialStatement& statement,
                                        const CommercialTotalsSelection& selection) {
    // A selected list replaces the statement's own even when it is empty, so an empty selection
    // counts nothing rather than falling back.
    const CommercialLines& provisionalSums =
        selection.provisionalSums ? *selection.provisionalSums : statement.provisionalSums;
    const CommercialLines& variations = selection.variations ? *selection.variations : statement.variations;
    const CommercialValuationEntries& valuationEntries =
        selection.valuationEntries ? *selection.valuationEntries : statement.valuationEntries;

    // Exactly one source supplies the contract sum. With no selected statement, named statements
    // of 100,000 and 50,000 give 150,000, and the project's own sum is not added.
    Money contract;
    if (selection.financialStatement) {
        contract = selection.financialStatement->authorisedMoney();
    } else if (!statement.financialStatements.empty()) {
        for (const std::shared_ptr<ProjectFinancialStatement>& named : statement.financialStatements) {
            contract += named->authorisedMoney();
        }
    } else {
        contract = commercial::contractSum(project);
    }

    const std::vector<LineFigures> provisionalFigures = figuresOfLines(provisionalSums);
    const std::vector<LineFigures> variationFigures = figuresOfLines(variations);
    std::vector<LineFigures> allFigures = provisionalFigures;
    allFigures.insert(allFigures.end(), variationFigures.begin(), variationFigures.end());

    Money invoiced;
    for (const std::shared_ptr<CommercialValuationEntry>& entry : valuationEntries) {
        invoiced += parseMoney(entry->value);
    }
    // Designated initialisers must follow the order in which CommercialTotals declares its fields.
    return {
        .contractSum = contract,
        .provisionalTotals = SectionTotals::from(provisionalFigures),
        .variationTotals = SectionTotals::from(variationFigures),
        .vatRate = parseMoney(statement.vatRate),
        .pendingMovement = commercial::pendingMovement(allFigures),
        .approvedMovement = commercial::approvedMovement(allFigures),
        .invoicedToDate = invoiced,
    };
}

} // namespace corvane::commercial
