#pragma once

#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/domain/cvr_statement_sources.h"

#include <QList>
#include <QString>

// The figures and kind of one cost line as the cost table shows them, in whole pence.
namespace corvane::cvr {

struct CvrLineFigures {
    qint64 clientIncome = 0;            // CI
    qint64 approvedVariations = 0;      // AV: the line's linked sources
    qint64 manualVariations = 0;        // MV: its own client variation entries
    qint64 incomeTransfer = 0;          // IT
    qint64 currentClientValue = 0;      // CCV = AV + MV + CI + IT
    qint64 baselineBudget = 0;          // OB
    qint64 approvedChanges = 0;         // AC
    qint64 budgetTransfer = 0;          // BT
    qint64 revisedBudget = 0;           // RB = OB + AC + BT
    qint64 costToDate = 0;              // CTD
    qint64 accrual = 0;                 // ACR
    qint64 forecastToComplete = 0;      // FTC
    qint64 forecastFinal = 0;           // FF
    qint64 stillToPay = 0;              // STP = FF − CTD, 0 below one penny
    qint64 costVariance = 0;            // CV = RB − FF
    qint64 forecastProfit = 0;          // FP = CCV − FF

    static CvrLineFigures of(const CvrCostLine& line, const QList<CvrApprovedVariationSource>& sources);
};

// (CCV − FF) / CCV × 100 with one decimal and "%", or "—" when CCV is 0.
QString cvrMarginText(const CvrLineFigures& figures);
// One decimal and "%".
QString cvrPercentText(double percentage);

struct CvrLineKind {
    bool provisional = false;
    bool labourLinked = false;
    bool sourceManaged = false;
    bool trade = false;

    static CvrLineKind of(const CvrCostLine& line);
};

} // namespace corvane::cvr
