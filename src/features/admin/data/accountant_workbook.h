#pragma once

// The accountant's report as a workbook: one worksheet per accounting sheet under a five-row
// branded head, frozen at the headers with a filter, money, counts, dates and RAG fills as typed
// cells, and rows high enough for their wrapped text.

#include "features/admin/domain/accounting_sheets.h"

#include <QByteArray>
#include <QList>

namespace corvane::admin {

struct AdminAccountingReport;

// The zipped package; the logo (PNG bytes) lies over the first sheet's head. Throws
// AccountingReportError for a sheet that fails.
QByteArray buildAccountingWorkbook(const AdminAccountingReport& report, const QByteArray& logoPng);

// Width in characters of a column (from 0).
double accountingColumnWidth(const AccountingSheet& sheet, qsizetype column);
// Height in points that fits the row's longest wrapped text.
double accountingRowHeight(const AccountingSheet& sheet, const QList<AccountingCell>& row);

} // namespace corvane::admin
