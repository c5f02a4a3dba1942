#pragma once

#include "features/issued_documents/domain/report_export_log_entry.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::issued_documents {

// The backend side of the register: the rows of table `report_exports` and the PDFs in bucket
// "report-exports". Without one, every entry stays on this device.
class ReportExportRemote {
public:
    virtual ~ReportExportRemote() = default;

    // The project's rows as entries; empty when the backend cannot be read. Never throws.
    virtual QCoro::Task<QList<ReportExportLogEntry>> loadEntries(QString projectId) = 0;
    // Uploads the entry's copy and writes its row: the entry with the backend's ids, or none when
    // it stays waiting.
    virtual QCoro::Task<std::optional<ReportExportLogEntry>> syncEntry(ReportExportLogEntry entry) = 0;
    // The stored object's bytes; none when it cannot be fetched. Never throws.
    virtual QCoro::Task<std::optional<QByteArray>> downloadPdf(QString storagePath) = 0;
};

} // namespace corvane::issued_documents
