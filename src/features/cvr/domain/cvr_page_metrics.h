#pragma once

#include "core/json/json.h"
#include "features/cvr/domain/cvr_financial_position.h"
#include "features/cvr/domain/cvr_programme_sources.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/domain/cvr_statement_sources.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace corvane::cvr {

// How the page rates the profit once every risk and opportunity has come about.
enum class CvrRag { green, amber, red };

// Above 0 green, exactly 0 amber, below 0 (or not a number) red.
CvrRag cvrRagFor(double potentialProfit);

// The income difference counts as matching below half a penny either way.
bool cvrIncomeMatches(double incomeDifference);

// Every figure the loaded CVR page shows above its panels, derived afresh on each draw.
struct CvrPageFigures {
    QMap<QString, QList<CvrApprovedVariationSource>> sourcesByLine;
    CvrFinancialPosition position;
    double forecastFinalCost = 0;
    double forecastProfit = 0;
    double forecastMargin = 0;
    // False on a CVR with no cost forecast: no margin is shown then.
    bool marginKnown = false;
    // Summed in whole pence, so many lines never drift from the penny.
    double clientIncome = 0;
    double approvedVariationsTotal = 0;
    double pendingVariations = 0;
    double riskOpportunityAdjustment = 0;
    double potentialProfit = 0;
    CvrRag rag = CvrRag::red;
    // Current agreed value − CVR client income.
    double incomeDifference = 0;
    bool incomeMatches = false;
};

// The figures of `record` against the statement document. A live record is measured with the
// work-completed forecast of each line's programme progress applied (on a copy: the caller's
// record is left as it is); a closed one from the values kept at close.
CvrPageFigures cvrPageFigures(const projects::Project& project, const std::optional<Json>& statementDocument,
                              const CvrRecord& record, const CvrTradeProgress& progress);

// Each line id with the sum of its approved sources, as the period close keeps them.
QMap<QString, double> approvedVariationValueByLine(const QMap<QString, QList<CvrApprovedVariationSource>>& sourcesByLine);

} // namespace corvane::cvr
