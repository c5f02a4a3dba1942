#pragma once

#include "features/issued_documents/domain/report_export_log_entry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

// How register entries meet the backend: object paths, the rows of table `report_exports` in
// their layouts from oldest to newest, and the errors that tell a table of an older layout.
namespace corvane::issued_documents {

// The file name as one safe object name: runs of characters outside A-Z, a-z, 0-9, ".", "_" and
// "-" become "-", runs of "-" one; "report.pdf" when nothing (or only "." or "..") is left.
QString safeReportFileName(const QString& fileName);
// "<project id>/<entry id>/<safe file name>".
QString reportExportObjectPath(const ReportExportLogEntry& entry);

// "corvane-log-json:" and the entry's metadata map as JSON, UTF-8, URL-safe Base64 with padding:
// the `storage_path` of a row that holds the whole entry in the oldest layout's columns.
QString metadataOnlyStoragePath(const ReportExportLogEntry& entry);

// The column lists to read, newest layout first.
QList<QString> reportExportColumnLists();

// A backend row as an entry: from its encoded metadata, else from its columns. None for a row
// without a storage path (or one that is no object).
std::optional<ReportExportLogEntry> entryFromReportExportRow(const Json& row);

// A table refusal that means the table lacks a newer column (42703, PGRST204, or a message naming
// such a column). Storage and other errors never are.
bool isLegacyReportExportSchemaError(const std::exception& error);

} // namespace corvane::issued_documents
