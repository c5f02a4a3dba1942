/*
 * Translates register entries to backend rows and back. An entry either names an object path for
 * its PDF or is packed whole into the storage path text, and reading a row tries the packed form
 * before its columns. The column lists run from newest to oldest layout, and the schema error test
 * recognises a table that lacks the newer columns.
 */
#include "features/issued_documents/data/report_export_rows.h"

#include "core/backend/backend_error.h"

#include <QRegularExpression>

namespace corvane::issued_documents {

namespace {

// Marks a storage path that carries an entry instead of naming an object. Writer and reader share
// it, so with a changed prefix, rows already stored would no longer be recognised as packed
// entries.
const QString kMetadataPrefix = QStringLiteral("corvane-log-json:");

// Row columns and the keys of the local form they are read under.
const std::pair<const char*, const char*> kColumnKeys[] = {
    {"project_id", "projectId"},
    {"workspace_id", "workspaceId"},
    {"report_type", "reportType"},
    {"title", "title"},
    {"reference", "reference"},
    {"issued_to", "issuedTo"},
    {"issued_by", "issuedBy"},
    {"issue_status", "issueStatus"},
    {"revision_reference", "revisionReference"},
    {"revision_series_key", "revisionSeriesKey"},
    {"revision_sequence", "revisionSequence"},
    {"supersedes_client_entry_id", "supersedesEntryId"},
    {"period_start", "periodStart"},
    {"period_end", "periodEnd"},
    {"file_name", "fileName"},
    {"file_size_bytes", "fileSizeBytes"},
    {"file_sha256", "fileSha256"},
    {"generated_at", "generatedAt"},
};

// Gives none for an ordinary object path, broken Base64 or JSON that is not an object, so the
// caller can go on to the row's columns.
std::optional<Json> metadataFrom(const QString& storagePath) {
    if (!storagePath.startsWith(kMetadataPrefix)) {
        return std::nullopt;
    }
    // Without the abort flag Qt skips invalid characters and returns whatever bytes remain; with
    // it, damaged text fails as a whole.
    const auto decoded = QByteArray::fromBase64Encoding(storagePath.mid(kMetadataPrefix.size()).toLatin1(),
                                                        QByteArray::Base64UrlEncoding
                                                            | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    const Json map = json::tryParse(*decoded);
    return map.is_object() ? std::optional<Json>(map) : std::nullopt;
}

} // namespace

QString safeReportFileName(const QString& fileName) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]+"));
    static const QRegularExpression dashes(QStringLiteral("-+"));
    QString name = fileName.trimmed();
    name.replace(unsafe, QStringLiteral("-"));
    // Needed as a second pass because "-" is itself allowed by the first: "a - b" becomes "a---b"
    // there and "a-b" here. Likewise "Snag list (v2).pdf" ends as "Snag-list-v2-.pdf".
    name.replace(dashes, QStringLiteral("-"));
    // "." and ".." consist of allowed characters and pass both replacements unchanged, yet as a
    // path segment they would mean a directory.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        return QStringLiteral("report.pdf");
    }
    return name;
}

// The entry id in the middle keeps two issues of one project apart when they share a file name.
QString reportExportObjectPath(const ReportExportLogEntry& entry) {
    return entry.projectId() + QLatin1Char('/') + entry.id() + QLatin1Char('/') + safeReportFileName(entry.fileName());
}

// The inverse of metadataFrom, so prefix and Base64 alphabet must match there. The URL-safe
// alphabet has no "/", so the encoded part never looks like several path segments.
QString metadataOnlyStoragePath(const ReportExportLogEntry& entry) {
    const QByteArray text = json::dumpBytes(entry.toRemoteMetadataJson());
    return kMetadataPrefix + QString::fromLatin1(text.toBase64(QByteArray::Base64UrlEncoding));
}

QList<QString> reportExportColumnLists() {
    const QString oldest = QStringLiteral("id,project_id,workspace_id,report_type,storage_path,generated_at");
    const QString withoutFingerprint =
        QStringLiteral("id,client_entry_id,project_id,workspace_id,report_type,title,reference,issued_to,issued_by,"
                       "issue_status,revision_reference,period_start,period_end,file_name,file_size_bytes,"
                       "storage_path,generated_at");
    const QString withoutSeries =
        QStringLiteral("id,client_entry_id,project_id,workspace_id,report_type,title,reference,issued_to,issued_by,"
                       "issue_status,revision_reference,period_start,period_end,file_name,file_size_bytes,"
                       "file_sha256,storage_path,generated_at");
    const QString full =
        QStringLiteral("id,client_entry_id,project_id,workspace_id,report_type,title,reference,issued_to,issued_by,"
                       "issue_status,revision_reference,revision_series_key,revision_sequence,"
                       "supersedes_client_entry_id,period_start,period_end,file_name,file_size_bytes,file_sha256,"
                       "storage_path,generated_at");
    // Each step drops columns: first the series key, sequence and superseded entry, then the
    // fingerprint, then all but six. Every list keeps id and storage_path, which
    // entryFromReportExportRow relies on. A new column belongs both here and in kColumnKeys.
    return {full, withoutSeries, withoutFingerprint, oldest};
}

std::optional<ReportExportLogEntry> entryFromReportExportRow(const Json& row) {
    if (!row.is_object()) {
        return std::nullopt;
    }
    const auto rowId = json::trimmedText(json::member(row, "id"));
    const auto storagePath = json::trimmedText(json::member(row, "storage_path"));
    if (storagePath) {
        // Packed metadata wins over the columns, since an oldest-layout row has no columns for
        // title, revision or file details. Only the backend id is taken from the row itself.
        if (const auto metadata = metadataFrom(*storagePath)) {
            return ReportExportLogEntry::fromJson(*metadata).copyWith({.remoteId = rowId});
        }
    }
    if (!storagePath) {
        return std::nullopt;
    }
    Json map = Json::object();
    const auto entryId = json::trimmedText(json::member(row, "client_entry_id"));
    // The client's id comes first so that a row carries the same id as the entry on the device.
    // Layouts without that column fall back to the row id, and with neither the id is null.
    map["id"] = entryId ? json::fromText(*entryId) : (rowId ? json::fromText(*rowId) : Json());
    for (const auto& [column, key] : kColumnKeys) {
        // Rows read with an older list lack some columns; their keys stay out of the map instead
        // of being indexed while absent.
        if (row.contains(column)) {
            map[key] = row[column];
        }
    }
    map["remoteStoragePath"] = json::fromText(*storagePath);
    return ReportExportLogEntry::fromJson(map).copyWith({.remoteId = rowId});
}

bool isLegacyReportExportSchemaError(const std::exception& error) {
    const auto* refusal = dynamic_cast<const backend::BackendError*>(&error);
    // These kinds are ruled out before code and message are looked at, so a storage failure that
    // happens to mention a column is not taken for an old table.
    if (!refusal || dynamic_cast<const backend::StorageError*>(&error) || dynamic_cast<const backend::AuthError*>(&error)
        || dynamic_cast<const backend::FunctionError*>(&error)) {
        return false;
    }
    const QString code = refusal->code().toUpper();
    if (code == QLatin1String("42703") || code == QLatin1String("PGRST204")) {
        return true;
    }
    const QString message = refusal->message().toLower();
    // Both parts must match: "column file_sha256 does not exist" counts, while a message about
    // column "title" alone does not.
    return message.contains(QLatin1String("column"))
           && (message.contains(QLatin1String("revision_series_key")) || message.contains(QLatin1String("file_sha256"))
               || message.contains(QLatin1String("client_entry_id")));
}

} // namespace corvane::issued_documents
