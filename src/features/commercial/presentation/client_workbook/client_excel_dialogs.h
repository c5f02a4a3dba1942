#pragma once

#include "features/commercial/domain/commercial_statement.h"
#include "features/commercial/workbook/statement_exchange/client_workbook_export.h"
#include "features/commercial/workbook/statement_exchange/client_workbook_import.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

// The questions the statement's workbook exchange asks: which statement, and when the client
// decided. Each dialog is modal over `context`; dismissing it answers none.
namespace corvane::commercial {

// None without named statements; the only one without a dialog; else "Choose financial
// statement" ("clientExcelExportChoice"): the combined project ("clientExcelCombined") or one
// statement ("clientExcelStatement_<id>").
QCoro::Task<std::optional<CommercialExcelSelection>>
chooseFinancialStatementForExcel(QWidget* context, CommercialStatement statement);
// None without named statements; the only one without a dialog whatever the workbook says; else
// "Select the financial statement" ("clientExcelImportChoice"), the workbook's own statement
// marked " · workbook match".
QCoro::Task<std::optional<ProjectFinancialStatement>>
chooseFinancialStatementForImport(QWidget* context, CommercialStatement statement,
                                  QString workbookStatementId);
// "Import client Excel response?" ("clientExcelImportTiming"): the decision date (required) and
// an optional time; none when cancelled.
QCoro::Task<std::optional<CommercialExcelImportTiming>>
askClientExcelImportTiming(QWidget* context, QString statementName, int matched, int changed);

} // namespace corvane::commercial
