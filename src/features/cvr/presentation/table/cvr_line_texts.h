#pragma once

#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/presentation/table/cvr_line_figures.h"

#include <QString>

#include <optional>

// The hover and detail texts of a cost line's figures.
namespace corvane::cvr {

// A calculation hover: shown as label, calculation and source.
struct CvrCalculationHover {
    QString label;
    QString calculation;
    QString source;

    friend bool operator==(const CvrCalculationHover&, const CvrCalculationHover&) = default;
};

// The description of the record's first line with the id, or "removed row".
QString cvrLineName(const CvrRecord& record, const QString& lineId);

// The last ledger entry naming the line, as "−£x → other" or "+£x ← other", with " · +n more"
// when the line is in more than one; none when it is in none.
std::optional<QString> cvrBudgetTransferDetail(const CvrRecord& record, const QString& lineId);
std::optional<QString> cvrIncomeTransferDetail(const CvrRecord& record, const QString& lineId);
// The same with "Pending" or "Contra" in front.
std::optional<QString> cvrContraChargeDetail(const CvrRecord& record, const QString& lineId);

QString cvrCurrentClientValueHover(const CvrCostLine& line, const CvrLineFigures& figures,
                                   const std::optional<QString>& incomeTransferDetail);
QString cvrRevisedBudgetHover(const CvrCostLine& line, const CvrLineFigures& figures,
                              const std::optional<QString>& budgetTransferDetail);
QString cvrStillToPayHover(const CvrCostLine& line, const CvrLineFigures& figures,
                           const std::optional<QString>& contraChargeDetail);
CvrCalculationHover cvrCostVarianceHover(const CvrLineFigures& figures, bool labourLinked);
CvrCalculationHover cvrForecastProfitHover(const CvrLineFigures& figures);
CvrCalculationHover cvrMarginHover(const CvrLineFigures& figures);

} // namespace corvane::cvr
