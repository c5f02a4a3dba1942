#pragma once

#include "core/time/clock.h"
#include "features/commercial/workbook/commercial_financial_xlsx_data.h"

#include <QByteArray>
#include <QString>

namespace corvane::commercial {

// The sheet's name in the workbook.
inline const QString kFinancialStatementSheetName = QStringLiteral("Financial Statement");

// The one-sheet workbook sent to the client: every formula live with its cached value, a full
// recalculation asked for on opening, the company logo at A1 when it is a PNG or JPEG. Archive
// errors throw corvane::zip::ZipError.
QByteArray buildCommercialFinancialStatementXlsx(const CommercialFinancialXlsxData& data,
                                                 const Clock& clock = Clock::instance());

} // namespace corvane::commercial
