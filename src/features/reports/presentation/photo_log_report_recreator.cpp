/*
 * Supplies the coroutine that rebuilds a photo log PDF and registers it under the photo log's
 * match. It picks the distinct photo records from the input, loads the branding defaults, then
 * builds the bytes from both.
 */
#include "features/reports/presentation/photo_log_report_recreator.h"

#include "features/actions/presentation/pdf/action_pdf_defaults.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/photo_log_pdf.h"
#include "features/reports/domain/site_visit_records.h"

namespace corvane::reports {

ReportExportRecreator photoLogReportRecreator() {
    // The input is taken by value, so it lives in the coroutine's frame and stays valid across
    // both awaits.
    return [](ReportExportRecreateInput input) -> QCoro::Task<std::optional<QByteArray>> {
        const QList<actions::ProjectActionItem> photoRecords = distinctPhotoLogRecords(desktopPhotoLogEntries(input.siteRecords));
        // Checked before the defaults are loaded, so a project without photos costs no request and
        // gives no empty PDF.
        if (photoRecords.isEmpty()) {
            co_return std::nullopt;
        }
        QCoro::Task<programme::ProgrammeTitleDefaults> loadingDefaults =
            actions::loadActionPdfDefaults(input.client, input.project.workspaceId);
        const programme::ProgrammeTitleDefaults defaults = co_await std::move(loadingDefaults);
        QCoro::Task<QByteArray> building = actions::buildSharedPhotoLogPdf(input.siteRecords, defaults, input.project, photoRecords);
        const QByteArray bytes = co_await std::move(building);
        co_return std::optional<QByteArray>(bytes);
    };
}

void registerPhotoLogReportRecreator() { registerReportExportRecreator(kPhotoLogRecreatorMatch, photoLogReportRecreator()); }

} // namespace corvane::reports
