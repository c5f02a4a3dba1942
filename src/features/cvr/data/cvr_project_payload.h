#pragma once

#include "core/json/json.h"
#include "features/cvr/domain/cvr_record.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::cvr {

// A project's commercial statement document as loaded, with its CVR records decoded.
struct CvrProjectPayload {
    // The document exactly as loaded, read revision key included, so a save built on it is checked
    // against the version it was read from. An empty object when the project has none.
    Json document = Json::object();
    // `cvr_records` decoded, in document order: every statement, open and closed.
    QList<CvrRecord> records;

    // The stored record of the statement without closed_at, if any.
    std::optional<CvrRecord> openRecordOf(const QString& financialStatementId) const;
    // The revision the document was read at; none for a document never stored.
    std::optional<QString> readRevision() const;
};

// Decodes a document text: none, blank or anything but an object give the empty payload; elements
// of `cvr_records` that are no objects are skipped. Throws for text that is not JSON, for a
// `cvr_records` that is no list and for an unreadable record (CvrRecordFormatError).
CvrProjectPayload cvrProjectPayloadFromText(const std::optional<QString>& text);

// The project's statement document (the backend's, else the device's copy) decoded. Fails as
// cvrProjectPayloadFromText does; never for want of a document.
QCoro::Task<CvrProjectPayload> loadCvrProjectPayload(QString projectId);

// Sets the `cvr_records` of loadCvrProjectPayload as the commercial page's read of the CVR
// (commercial::statementCvrHooks), keeping its other hooks. Called at start-up.
void registerStatementCvrReading();

} // namespace corvane::cvr
