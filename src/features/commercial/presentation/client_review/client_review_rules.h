#pragma once

#include "core/json/json.h"
#include "features/commercial/domain/commercial_statement.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the client review page reads from a review link's answer and shows of a line, and what an
// answer and a submission write into the lines; no widgets.
namespace corvane::commercial {

// The statement of the answer's "statement_json", given as JSON text or as an object; none when
// missing, null, of another kind, or when it does not decode or read as a statement.
std::optional<CommercialStatement> statementFromReviewPayload(const Json& payload);
// The project of the answer's "project" object; none when it is no object or does not read.
std::optional<projects::Project> projectFromReviewPayload(const Json& payload);

// The trimmed text, or `fallback` when it is blank.
QString reviewFallback(const QString& text, const QString& fallback);

// "Green", "Amber" or "Red" for the client's answer (read through clientResponseValue).
QString ragWordForClientResponse(const QString& response);
// "Green - Approved", "Amber - Pending", ...
QString ragLabelForClientResponse(const QString& response);
QColor ragColourForClientResponse(const QString& response);

// "Requested by <name>", "on <date>" and "B/Q <ref>" of the non-blank ones, joined with " | ".
QString clientReviewLineDetail(const CommercialLine& line);
// The displayed journal entries newest first, at most five.
std::vector<CommercialJournalEntry> recentClientReviewHistory(const CommercialLine& line);
// The heading time of a history entry: date and time for a contractor entry, the date alone for
// a client entry stored at midnight; "" when the time does not read.
QString clientReviewHistoryTime(const CommercialJournalEntry& entry);

// A photo URL that holds its picture ("data:image/...").
bool isCommercialInlineImage(const QString& text);
// The Base64 after the first comma of an inline image; none for other texts, nothing after the
// comma or Base64 that does not decode.
std::optional<QByteArray> commercialInlineImageBytes(const QString& text);

// A line's photo URLs split into the pictures they carry (undecodable ones dropped) and the
// other addresses (trimmed, blanks dropped), in their order.
struct ClientReviewEvidence {
    QList<QByteArray> photos;
    QStringList links;

    bool isEmpty() const { return photos.isEmpty() && links.isEmpty(); }
};
ClientReviewEvidence clientReviewEvidence(const QStringList& photoUrls);
// "1 photo attached", "0 photos attached".
QString clientReviewPhotoCountText(qsizetype photos);

// "Resubmitted dd MMM yyyy HH:mm" in local time; "" when the issue time does not read.
QString breakdownResubmittedText(const QString& issuedAt);
// The rate and quantity times rate of a breakdown row as money text.
QString breakdownItemRateText(const CommercialBreakdownItem& item);
QString breakdownItemTotalText(const CommercialBreakdownItem& item);

// The client chose `option` ("Pending" when empty): the line's client status and the status it
// gives.
void answerClientResponse(CommercialLine& line, const QString& option);

// Writes a submission's answers into the lines: a line the client answered (a comment, or a
// response other than "Pending") takes the normalised response, the status it gives, the
// reviewer's name, signature and time and a journal entry; a line whose stored client status
// reads as another response takes that response and its status; any other line is left as it
// is, so the contractor's own status stands.
void applyClientReviewAnswers(const CommercialLines& lines, const QString& respondedAt,
                              const QString& responder, const QString& signature);

} // namespace corvane::commercial
