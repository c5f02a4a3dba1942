/*
 * Turns a list of photo entries into one photo log PDF. The entries are reduced to their distinct
 * records, the workspace's report defaults are loaded, and the shared builder makes the bytes,
 * which go through the preview and register step only when asked for.
 */
#include "features/mobile/data/mobile_photo_log_pdf.h"

#include "core/backend/supabase_client.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/photo_log_pdf.h"
#include "features/mobile/data/mobile_pdf_preview.h"
#include "features/mobile/data/mobile_report_defaults.h"
#include "features/mobile/domain/mobile_pdf_names.h"

#include <QSet>

namespace corvane::mobile {

QCoro::Task<QByteArray> buildSharedMobilePhotoLogPdf(projects::Project project, QList<MobilePhotoLogEntry> entries,
                                                     std::optional<actions::ProjectActionItem> visitReport, bool download) {
    backend::SupabaseClient* client = backend::hasSupabase() ? &backend::supabase() : nullptr;
    const std::optional<QString> workspaceId = project.workspaceId;
    programme::ProgrammeTitleDefaults defaults = co_await loadMobileReportDefaults(client, workspaceId);

    QList<actions::ProjectActionItem> records;
    // Several entries can carry the same record, so ids already met are skipped: entries of
    // records a, a, b give a, b in that order.
    QSet<QString> seen;
    for (const MobilePhotoLogEntry& entry : entries) {
        if (!seen.contains(entry.item.id)) {
            seen.insert(entry.item.id);
            records << entry.item;
        }
    }
    // The visit report goes first in the labelling list only; it is not added to the records
    // passed as the last argument.
    QList<actions::ProjectActionItem> labelling;
    if (visitReport) {
        labelling << *visitReport;
    }
    labelling << records;

    QByteArray bytes = co_await actions::buildSharedPhotoLogPdf(labelling, defaults, project, records);
    if (download) {
        const QString fileName = mobilePdfSlug(project.projectName) + QStringLiteral("-photo-log.pdf");
        const QString reportType = QStringLiteral("Photo Log");
        co_await previewMobilePdf(bytes, fileName, project, reportType);
    }
    co_return QByteArray(bytes);
}

} // namespace corvane::mobile
