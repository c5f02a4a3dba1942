#pragma once

#include "core/zip/zip_reader.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace corvane::commercial {

// One answered line of a returned financial statement workbook.
struct CommercialXlsxClientResponse {
    QString lineId;  // never empty
    QString section; // "provisional", "variation", or empty under no section title
    QString status;  // the client approval status as typed, trimmed
    // Midnight UTC of the client's response date ("2024-01-01T00:00:00.000Z"), or empty when
    // blank, unreadable or in the older layout.
    QString responseDate;
    QString comments;
};

struct CommercialFinancialXlsxImport {
    QString projectId;                             // never empty
    QString financialStatementId;                  // never empty; "combined-project" for the combined view
    QList<CommercialXlsxClientResponse> responses; // in document order
};

// Bounds on a returned workbook; a spreadsheet application's copy holds a few dozen parts.
zip::ZipLimits returnedWorkbookLimits();

// Reads the ids and the client's answers from a returned financial statement workbook. Throws
// CommercialWorkbookFormatError with "The Excel workbook has no financial sheet." or "This is
// not a Corvane client-response workbook.", or naming a part that is not UTF-8; archive errors
// throw corvane::zip::ZipError unchanged.
CommercialFinancialXlsxImport
parseCommercialFinancialStatementXlsx(const QByteArray& workbook,
                                      const zip::ZipLimits& limits = returnedWorkbookLimits());

} // namespace corvane::commercial
