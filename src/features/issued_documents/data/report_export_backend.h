#pragma once

#include "core/backend/supabase_client.h"
#include "features/issued_documents/data/report_export_remote.h"

#include <QSet>

#include <functional>
#include <memory>

namespace corvane::issued_documents {

// The register's rows in table `report_exports` and its PDFs in bucket "report-exports", through
// the backend client. One entry is uploaded by one task at a time: a second upload of an entry
// already on its way returns none at once.
class ReportExportBackend : public ReportExportRemote {
public:
    // `client` is asked for the backend client on each call.
    explicit ReportExportBackend(std::function<backend::SupabaseClient&()> client = backend::supabase);

    // Rows newest first, 500 a page; a table of an older layout is read with fewer columns.
    QCoro::Task<QList<ReportExportLogEntry>> loadEntries(QString projectId) override;
    // Uploads the copy (never over another object) and writes the full row; when the PDF cannot
    // be stored, writes a row holding only the entry's metadata. A row write refused after the
    // PDF was stored (other than for an older table layout) throws.
    QCoro::Task<std::optional<ReportExportLogEntry>> syncEntry(ReportExportLogEntry entry) override;
    QCoro::Task<std::optional<QByteArray>> downloadPdf(QString storagePath) override;

private:
    // The steps of one upload work on the connection it started with: the client asked for at the
    // start (and this object) may be gone before they end.
    QCoro::Task<std::optional<ReportExportLogEntry>> saveRemote(ReportExportLogEntry entry);
    static QCoro::Task<bool> storePdf(std::shared_ptr<backend::ClientCore> core, QString path, QByteArray bytes,
                                      ReportExportLogEntry entry);
    static QCoro::Task<QString> writeRow(std::shared_ptr<backend::ClientCore> core, Json row,
                                         std::optional<QString> remoteId);
    static QCoro::Task<std::optional<ReportExportLogEntry>> saveMetadataOnly(std::shared_ptr<backend::ClientCore> core,
                                                                             ReportExportLogEntry entry);
    QCoro::Task<Json> loadRows(QString projectId, QString columns);

    std::function<backend::SupabaseClient&()> m_client;
    std::shared_ptr<QSet<QString>> m_inFlight = std::make_shared<QSet<QString>>();
};

} // namespace corvane::issued_documents
