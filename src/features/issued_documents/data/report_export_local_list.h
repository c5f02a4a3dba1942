#pragma once

#include "features/issued_documents/domain/report_export_log_entry.h"

#include <QList>
#include <QString>

#include <optional>

// A project's register as this device keeps it: JSON text of the entries' local form in the
// preferences store under "corvane.reportExportLog.v1." + project id, newest first.
namespace corvane::issued_documents {

QString reportExportLogKey(const QString& projectId);
// Where a stored list that could not be read is kept before a save replaces it.
QString unreadableReportExportLogKey(const QString& projectId);

struct StoredReportExportList {
    // The project's entries (entries of other projects are not kept). Copies only of entries in
    // the older form that carried "pdfBase64".
    QList<ReportExportLogEntry> entries;
    // The stored text when it was neither blank nor a JSON list: it read as no entries.
    std::optional<QString> unreadableText;
};

// Reads the stored list; never throws.
StoredReportExportList readStoredReportExportList(const QString& projectId);
QList<ReportExportLogEntry> loadLocalReportExportEntries(const QString& projectId);

// The text to store for `entries`: sorted newest first, each in its local form. Entries whose id
// is in `inlineCopyIds` keep their copy inline under "pdfBase64" (an older-form copy that could
// not be moved into the copies database is kept where it was rather than lost).
QString encodeReportExportList(QList<ReportExportLogEntry> entries, const QSet<QString>& inlineCopyIds = {});

} // namespace corvane::issued_documents
