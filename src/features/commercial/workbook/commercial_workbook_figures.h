#pragma once

#include "core/money/money.h"
#include "features/commercial/workbook/commercial_financial_xlsx_data.h"

#include <QList>
#include <QStringList>

// The values the financial statement workbook caches for its formulas. Each is exact Money,
// computed from every number's shortest decimal text and turned into a number once, so ten
// lines of 0.10 total exactly 1.0 as the spreadsheet shows when it recalculates.
namespace corvane::commercial {

// A number as the workbook counts it: through its shortest decimal text; a number that is not
// finite (written as 0) or beyond Money's range counts as 0.
Money workbookAmount(double value);

// add − omit, the line's net movement (column J).
Money netMovement(const CommercialXlsxLine& line);

// Σ omit, Σ add and Σ net movement of a section's lines. Named apart from the statement's
// SectionTotals (omit and add only): two layouts under one name broke the net total.
struct WorkbookSectionTotals {
    Money omit;
    Money add;
    Money net;
};
WorkbookSectionTotals sectionTotals(const QList<CommercialXlsxLine>& lines);

// Σ net movement over the provisional lines, then the variation lines, whose client approval
// status in lower case contains any of `words`.
Money statusValue(const QList<CommercialXlsxLine>& provisional, const QList<CommercialXlsxLine>& variations,
                  const QStringList& words);

// amount × percent / 100, the percent taken exactly as its shortest decimal text (10/3 is
// 3.3333333333333335, not 3.333333), rounded once to the millionth.
Money percentOf(Money amount, double percent);

// The account reconciliation, in the order the sheet shows it.
struct ReconciliationFigures {
    Money totalOmits;
    Money totalAdds;
    Money approvedMovement;
    Money pendingReview;
    Money approvedFinalAccount;
    Money currentValuation;
    Money agreedOutstanding;
    Money potentialFinalAccount;
    Money vatTotal;
    Money grossTotal;
};

// The words a status must contain to count as approved, or as still under review.
QStringList approvedStatusWords();
QStringList pendingStatusWords();

ReconciliationFigures reconciliationFigures(const CommercialFinancialXlsxData& data);

} // namespace corvane::commercial
