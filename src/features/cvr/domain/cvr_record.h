#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/cvr/domain/cvr_cost_line.h"
#include "features/cvr/domain/cvr_ledger_entries.h"
#include "features/cvr/domain/cvr_section.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <set>

namespace corvane::cvr {

// The financial statement id of the project-wide CVR.
inline constexpr char16_t kCombinedProjectStatementId[] = u"combined-project";

// One reporting period of the CVR of a financial statement or of the whole project. An open
// record (no closedAt) is the live CVR; a closed one is a read-only snapshot of a past period.
struct CvrRecord {
    QString financialStatementId;
    QDate periodEnding;
    double targetMarginPercent = 10;
    double proposedMarginPercent = 15;
    // Trade keys the source synchronisation must not turn into subcontractor lines.
    std::set<QString> excludedProgrammeTrades;
    // Source keys of removed source-managed lines, never brought back.
    std::set<QString> excludedSourceKeys;
    std::optional<DateTime> updatedAt;
    std::optional<DateTime> closedAt;
    // Values kept when the period was closed (pounds, no pence twins).
    std::optional<QString> snapshotStatementName;
    std::optional<double> snapshotCurrentAgreedValue;
    std::optional<double> snapshotPendingMovement;
    std::optional<double> snapshotApprovedVariationTotal;
    QMap<QString, double> snapshotApprovedClientVariationsByLineId;
    QMap<QString, double> snapshotProgrammeProgressByLineId;
    Json snapshotLabourModel = Json::object();
    QList<CvrSectionDefinition> sections;
    QList<CvrCostLine> lines;
    QList<CvrBudgetTransfer> transfers;
    QList<CvrIncomeTransfer> incomeTransfers;
    QList<CvrContraCharge> contraCharges;
    QList<CvrRiskOpportunity> risksAndOpportunities;

    // A new open record: period ending today, the seven default sections, margins 10 and 15,
    // nothing else.
    static CvrRecord blank(const QString& financialStatementId);

    // Reads a stored record; older and partial documents read completely with the defaults.
    // Throws CvrRecordFormatError naming the key when a list key (lines, a ledger, an exclusion
    // list, a line's entry list) holds a value of another kind; `sections` and the snapshot maps
    // fall back to their defaults instead.
    static CvrRecord fromJson(const Json& json);
    // Schema version 4: every amount as pounds and as its pence twin, exclusions sorted, updated_at
    // the present moment when none is held, optional keys only when set.
    Json toJson() const;

    // Lines whose section id is the id of one of the record's sections, in order; lines of a
    // removed section count in no total.
    QList<CvrCostLine> activeLines() const;
    bool isActiveLine(const CvrCostLine& line) const;

    // Totals in pence over the active lines.
    qint64 originalBudgetPence() const;
    qint64 revisedBudgetPence() const;
    qint64 actualCostPence() const;
    qint64 accruedCostPence() const;
    qint64 forecastToCompletePence() const;
    qint64 forecastFinalCostPence() const;
    // Revised budget − forecast final cost.
    qint64 costVariancePence() const;
    // Sums of the magnitudes of the record's risks, and of its opportunities.
    qint64 riskValuePence() const;
    qint64 opportunityValuePence() const;
    // Opportunity value − risk value.
    qint64 riskOpportunityAdjustmentPence() const;

    // The same totals in pounds: always the pence divided by 100.
    double originalBudget() const { return CvrMoney::fromPence(originalBudgetPence()).pounds(); }
    double revisedBudget() const { return CvrMoney::fromPence(revisedBudgetPence()).pounds(); }
    double actualCost() const { return CvrMoney::fromPence(actualCostPence()).pounds(); }
    double accruedCost() const { return CvrMoney::fromPence(accruedCostPence()).pounds(); }
    double forecastToComplete() const { return CvrMoney::fromPence(forecastToCompletePence()).pounds(); }
    double forecastFinalCost() const { return CvrMoney::fromPence(forecastFinalCostPence()).pounds(); }
    double costVariance() const { return CvrMoney::fromPence(costVariancePence()).pounds(); }
    double riskValue() const { return CvrMoney::fromPence(riskValuePence()).pounds(); }
    double opportunityValue() const { return CvrMoney::fromPence(opportunityValuePence()).pounds(); }
    double riskOpportunityAdjustment() const {
        return CvrMoney::fromPence(riskOpportunityAdjustmentPence()).pounds();
    }

    friend bool operator==(const CvrRecord&, const CvrRecord&) = default;

private:
    qint64 sumOverActiveLines(qint64 (CvrCostLine::*value)() const) const;
    qint64 riskOpportunitySum(CvrRiskOpportunityType type) const;
};

} // namespace corvane::cvr
