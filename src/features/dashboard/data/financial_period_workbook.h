#pragma once

// What the reporting period's workbook is made of: the panel's rows, the company's report
// defaults and the account managers, turned into the workbook's input records.

#include "features/dashboard/data/dashboard_financial_period_xlsx.h"
#include "features/dashboard/domain/period_commercial_row.h"
#include "features/dashboard/domain/reporting_period.h"
#include "features/programme/title_defaults/programme_title_defaults.h"

#include <QDateTime>
#include <QMap>
#include <QString>

#include <vector>

namespace corvane::dashboard {

// Rows by project start date (undated after, ties by name in code-unit order); sections in the
// rows' own order; the company logo, else the product's; dates as "dd/MM/yyyy" and the
// generated-at time as "dd/MM/yyyy HH:mm". `accountManagers` maps project id to name; a missing
// or blank name, job number, project manager or quantity surveyor reads "TBC".
DashboardFinancialPeriodXlsxData
financialPeriodWorkbookData(const QMap<QString, QString>& accountManagers, const ReportingPeriod& period,
                            const std::vector<PeriodCommercialRow>& rows,
                            const programme::ProgrammeTitleDefaults& defaults, const QDateTime& generatedAt);

// "corvane-financial-period-2025-04-01-to-2026-03-31.xlsx".
QString financialPeriodWorkbookFileName(const ReportingPeriod& period);

} // namespace corvane::dashboard
