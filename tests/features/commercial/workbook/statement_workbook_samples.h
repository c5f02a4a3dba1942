#pragma once

#include "features/commercial/workbook/commercial_financial_xlsx_data.h"

#include <QByteArray>
#include <QString>

// Statements to write as workbooks, shared by the writer, reader and read-back tests.
namespace corvane::commercial::samples {

QByteArray pngLogo(int width = 600, int height = 200);

// Two provisional sums (an approved add, a pending omit with a response date) and one variation
// whose breakdown was requested; texts with "&", "<", quotes and control characters; two
// valuations; VAT 20; a PNG logo.
CommercialFinancialXlsxData twoSumsAndAVariation();
// The text written with control characters and what the sheet shows for it.
QString descriptionWritten();
QString descriptionShown();

// No lines and no valuations.
CommercialFinancialXlsxData noLines();
// `count` variations of 0.10 add each, approved.
CommercialFinancialXlsxData tenPenceLines(int count);
// The combined project view of two named statements.
CommercialFinancialXlsxData combinedProject();

} // namespace corvane::commercial::samples
