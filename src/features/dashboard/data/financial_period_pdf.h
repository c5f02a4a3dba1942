#pragma once

// The reporting period as a branded A3 landscape document: income, CVR outgoings, profit and one
// line per project, previewed for printing or saving. It is not kept by the system.

#include "core/money/money.h"
#include "core/pdf/page_format.h"
#include "core/time/date_time.h"
#include "features/dashboard/domain/period_commercial_row.h"
#include "features/dashboard/domain/reporting_period.h"
#include "features/programme/title_defaults/programme_title_defaults.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::dashboard {

// A3 landscape with 28-point margins, whatever page the defaults ask for.
pdf::PageFormat financialPeriodPdfPageFormat();

// "GBP 1,234.56", "GBP -1,234.56", "GBP 0.00": to the penny, half away from zero, the minus after
// the currency.
QString financialPeriodPdfAmount(Money amount);

// The document's bytes; the footer's time is the clock's local now. Reads only the defaults'
// company name, accent colour and logo (one that does not decode gives the product logo).
// Throws when the document cannot be written.
QByteArray buildFinancialPeriodPdf(const programme::ProgrammeTitleDefaults& defaults,
                                   const ReportingPeriod& period,
                                   const std::vector<PeriodCommercialRow>& rows);

// Loads the workspace's report defaults, builds the document and shows it in the preview; resolves
// when the preview closes. Failures to build or preview reach the caller.
QCoro::Task<void> previewFinancialPeriodPdf(backend::SupabaseClient* client, ReportingPeriod period,
                                            std::vector<PeriodCommercialRow> rows,
                                            std::optional<QString> workspaceId);

} // namespace corvane::dashboard
