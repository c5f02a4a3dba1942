#pragma once

#include "core/json/json.h"
#include "core/money/money.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/projects/domain/project.h"

#include <QString>

#include <optional>

namespace corvane::cvr {

// The income a CVR is measured against: the statement's approved final account and its pending
// movement, exact as the commercial summary holds them.
struct CvrFinancialPosition {
    QString statementName;
    Money currentAgreedValue;
    Money pendingMovement;

    qint64 currentAgreedValuePence() const { return currentAgreedValue.pence(); }

    // "combined-project": the contract sum with the approved movement; a statement of the
    // project: its approved final account; an id the project does not know: its name (or
    // "Project financial statement") with nothing agreed or pending. Never fails.
    static CvrFinancialPosition fromCommercial(const std::optional<Json>& statementDocument,
                                               const QString& financialStatementId,
                                               const projects::Project& project);

    friend bool operator==(const CvrFinancialPosition&, const CvrFinancialPosition&) = default;
};

// (Agreed value − the record's forecast final cost) in pounds, worked in whole pence.
double forecastProfit(const CvrFinancialPosition& position, const CvrRecord& record);
// That difference as a percentage of the agreed value; 0 when nothing is agreed.
double forecastMargin(const CvrFinancialPosition& position, const CvrRecord& record);
// Whether the record has a margin to show: with no cost forecast, every pound of income would
// read as profit (a 100% margin far ahead of any proposal), so an empty CVR shows none.
bool cvrMarginKnown(const CvrRecord& record);

} // namespace corvane::cvr
