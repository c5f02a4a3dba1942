#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

#include <optional>

// RFI evidence: one "rfi-evidence" journal entry per file stored for an RFI's answer.
namespace corvane::actions {

inline const QString kRfiEvidenceType = QStringLiteral("rfi-evidence");

// The entry, keys in order: type, file_name, storage_path, content_type, uploaded_at (UTC, "Z"),
// responder.
Json rfiEvidenceEntry(const QString& fileName, const QString& storagePath, const QString& contentType,
                      const DateTime& uploadedAt, const QString& responder);
// Who uploaded: raised-by trimmed, else the owner name trimmed, else "Contractor".
QString rfiEvidenceResponder(const std::optional<QString>& raisedBy, const std::optional<QString>& ownerName);

// An entry as readers show it.
struct RfiEvidenceFile {
    QString label;                     // "file_name", or "RFI evidence" when blank
    QString storagePath;               // "" when missing
    QString contentType;
    std::optional<DateTime> uploadedAt; // none when it does not parse
    QString responder;
};

RfiEvidenceFile rfiEvidenceFile(const Json& entry);
// The record's evidence entries in journal order.
QList<RfiEvidenceFile> rfiEvidenceFiles(const ProjectActionItem& item);

} // namespace corvane::actions
