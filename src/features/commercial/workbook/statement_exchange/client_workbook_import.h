#pragma once

#include "features/commercial/domain/commercial_statement.h"
#include "features/commercial/workbook/commercial_financial_xlsx_import.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <memory>
#include <optional>
#include <vector>

// How a client's returned workbook is matched to the statement's lines and written into them.
namespace corvane::commercial {

// "Approved" for approved or agreed, "Rejected" for rejected or withdrawn, "Disputed" (whole
// texts, any case); else "Needs clarification" or "Breakdown requested" when the text holds
// those words; else "Pending".
QString normaliseImportedExcelStatus(const QString& status);
// "<section>:<line id>", or the line id alone for a row under no section heading.
QString clientWorkbookResponseKey(const CommercialXlsxClientResponse& response);

// One returned row and the line it answers.
struct ClientWorkbookAnswer {
    CommercialXlsxClientResponse response;
    std::shared_ptr<CommercialLine> line;
};

struct ClientWorkbookMatch {
    // Every row that found its line, in workbook order.
    std::vector<ClientWorkbookAnswer> matched;
    // Those whose status, trimmed comments or (readable) date on another day differ from the line.
    std::vector<ClientWorkbookAnswer> changed;
};

// Matches the rows to `lines` ("provisional:<id>", "variation:<id>", and the id alone when only
// one line has it). Throws "No matching Corvane financial lines were found in this workbook."
// when no row matches.
ClientWorkbookMatch matchClientWorkbookResponses(const CommercialStatement& view,
                                                 const CommercialFinancialXlsxImport& workbook);

// When the client actually decided: a date and, optionally, a time of day.
struct CommercialExcelImportTiming {
    QDate date;
    std::optional<QTime> time;

    // "yyyy-MM-dd", or "yyyy-MM-ddTHH:mm:00" as local wall time without a zone.
    QString storedValue() const;
};

// Writes each changed answer into its line: the normalised status and the status it gives, the
// trimmed comments, the decision time, and a journal entry by "Client Excel import" unless it
// repeats the latest.
void applyClientWorkbookAnswers(const std::vector<ClientWorkbookAnswer>& changed, const QString& decidedAt);

} // namespace corvane::commercial
