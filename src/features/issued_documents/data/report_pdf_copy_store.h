#pragma once

#include "core/storage/local_database.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace corvane::issued_documents {

// The device's copies of issued PDFs, one per register entry id. Every call throws when the
// store cannot be opened, read or written; callers decide what a failure means.
class ReportPdfCopyStore {
public:
    virtual ~ReportPdfCopyStore() = default;

    // The ids that hold a copy, without reading any copy.
    virtual QSet<QString> storedIds() = 0;
    // The bytes stored under `entryId`; none when nothing (or nothing readable as bytes) is there.
    virtual std::optional<QByteArray> read(const QString& entryId) = 0;
    // Durable when it returns.
    virtual void write(const QString& entryId, const QByteArray& bytes) = 0;
};

// The embedded database "corvane-report-export-pdfs" (version 1, store "pdfs") in the folder of
// `factory`, opened for each call and closed after it.
std::shared_ptr<ReportPdfCopyStore> reportPdfCopyStoreIn(LocalDatabaseFactory factory);
// The same in the application-support folder (resolved on each call, so a failure to find the
// folder is a failure of that call).
std::shared_ptr<ReportPdfCopyStore> defaultReportPdfCopyStore();

} // namespace corvane::issued_documents
