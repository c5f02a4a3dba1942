/*
 * Writes and reads the journal entries that describe files stored as evidence for an RFI.
 * rfiEvidenceEntry builds the JSON and rfiEvidenceFile maps the same keys back, so a key renamed
 * in one must be renamed in the other. Only the storage path is held here, not the file's content.
 */
#include "features/actions/domain/rfi_evidence.h"

#include "features/actions/domain/client_journal.h"
#include "features/actions/domain/record_text_readers.h"

namespace corvane::actions {

Json rfiEvidenceEntry(const QString& fileName, const QString& storagePath, const QString& contentType,
                      const DateTime& uploadedAt, const QString& responder) {
    Json entry = Json::object();
    entry["type"] = json::fromText(kRfiEvidenceType);
    entry["file_name"] = json::fromText(fileName);
    entry["storage_path"] = json::fromText(storagePath);
    entry["content_type"] = json::fromText(contentType);
    entry["uploaded_at"] = json::fromText(uploadedAt.toUtcIsoString());
    entry["responder"] = json::fromText(responder);
    return entry;
}

// The inner call settles the owner name or "Contractor" first, and that result is used only when
// raised-by is blank.
QString rfiEvidenceResponder(const std::optional<QString>& raisedBy, const std::optional<QString>& ownerName) {
    return fallback(raisedBy, fallback(ownerName, QStringLiteral("Contractor")));
}

RfiEvidenceFile rfiEvidenceFile(const Json& entry) {
    // Missing text becomes an empty string here, whereas the label and upload time go through
    // optionalText so that blank text counts as absent too.
    auto text = [&entry](const char* key) { return json::text(json::member(entry, key)).value_or(QString()); };
    RfiEvidenceFile file;
    file.label = optionalText(json::member(entry, "file_name")).value_or(QStringLiteral("RFI evidence"));
    file.storagePath = text("storage_path");
    file.contentType = text("content_type");
    if (const auto uploaded = optionalText(json::member(entry, "uploaded_at"))) {
        file.uploadedAt = DateTime::parse(*uploaded);
    }
    file.responder = text("responder");
    return file;
}

QList<RfiEvidenceFile> rfiEvidenceFiles(const ProjectActionItem& item) {
    QList<RfiEvidenceFile> out;
    for (const Json& entry : item.clientJournal) {
        // The journal also holds entries of other types, such as replaced changes, so the type
        // decides what is read as a file.
        if (journalEntryType(entry) == kRfiEvidenceType) {
            out << rfiEvidenceFile(entry);
        }
    }
    return out;
}

} // namespace corvane::actions
