#pragma once

// The one way every feature reads and writes a project's commercial statement document. Three
// copies are kept in step: the project's `commercial_statements` row, the device's copy of the
// last document read or saved (stamped with its revision), and the commercial page's draft of
// unsaved edits. Documents travel as JSON text; every document read from the backend carries its
// revision under kCommercialReadRevisionKey, and a save replaces the row only while the row still
// has that revision.

#include "core/json/json.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace corvane::commercial {

// The key inside a document's JSON text that holds the revision it was read at. It never reaches
// the backend.
inline constexpr const char* kCommercialReadRevisionKey = "__corvane_read_revision";

// A save refused because the stored row is not the one the document was read from. Pages tell
// it from other failures; the text says what the user should do.
class CommercialStatementConflict : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "corvane.commercialStatement.v1." followed by the project id.
QString commercialStatementCacheKey(const QString& projectId);
// "corvane.statementDraft." followed by the project id.
QString commercialStatementDraftKey(const QString& projectId);

// The last revision this process has seen for the project (load, save, bulk load or watch).
std::optional<QString> knownCommercialStatementRevision(const QString& projectId);

// Saves `document` (a JSON object as text) under the revision it carries and returns the new
// revision; the device's copy then holds the saved document stamped with it. Throws
// CommercialStatementConflict when the row was made or changed elsewhere, the backend's error for
// other failures, and a decoding error for text that is no object; nothing is kept then.
QCoro::Task<std::optional<QString>> saveCommercialStatementJson(QString projectId, QString document);

// The backend's current document, stamped and copied to the device; the device's copy when the
// project has no row; none for a row without a document. Network errors and the 15 s time-out
// reach the caller.
QCoro::Task<std::optional<QString>> loadLatestCommercialStatementJson(QString projectId);

// The backend's document when it can be read, else the device's copy. Never fails.
QCoro::Task<std::optional<QString>> loadCommercialStatementJson(QString projectId);

// What loadCommercialStatementJson gives, and whether the backend answered the read (false: no
// route to it, or no answer in time; the text is then the device's copy).
struct CommercialStatementRead {
    std::optional<QString> text;
    bool backendReached = true;
};
QCoro::Task<CommercialStatementRead> loadCommercialStatementJsonChecked(QString projectId);

// The device's copy, without the network.
std::optional<QString> readCachedCommercialStatementJson(const QString& projectId);

// The documents of many projects with one query, by project id; projects the backend gave none
// for get the device's copy. Blank and repeated ids are dropped; ids are asked for trimmed, and
// one that is no uuid is not asked for at all and gets its device copy. Never fails.
QCoro::Task<QMap<QString, QString>> loadCommercialStatementsJson(QStringList projectIds);

// The commercial page's unsaved edits. Failed writes and removals reach the caller.
std::optional<QString> readCommercialStatementDraft(const QString& projectId);
QCoro::Task<void> saveCommercialStatementDraft(QString projectId, QString text);
QCoro::Task<void> clearCommercialStatementDraft(QString projectId);

// The secret token of the project's client review link, live for a week or more (the backend
// issues a fresh one when the last is ending or was ended); none without a row or on any failure.
QCoro::Task<std::optional<QString>> getCommercialReviewToken(QString projectId);

// Sends a client's answered document back through the review link's token, then copies the
// document to the device as it is. Throws the backend's refusal message, "This review link is
// missing its secure token." for a blank token, or the call's own error.
QCoro::Task<void> saveCommercialReviewResponse(QString projectId, QString token, QString document);

// The refusal a review submission's result carries: its "message" (or "The review could not be
// submitted.") when "ok" is the boolean false; none for every other result, which counts as
// success.
std::optional<QString> commercialReviewRefusal(const Json& result);

// What a review link opens: an object with "project" and "statement_json". Throws "This review
// link is missing its secure token." for a blank token and "This review link is invalid or no
// longer available." when the backend gives nothing; the call's own errors reach the caller.
QCoro::Task<Json> loadCommercialReviewPayload(QString projectId, QString token);

} // namespace corvane::commercial
