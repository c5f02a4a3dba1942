/*
 * Hands finished PDF bytes to the print layout and, once that returns, files the same bytes as an
 * issued document of the project. Also opens outside addresses, swallowing failures.
 */
#include "features/mobile/data/mobile_pdf_preview.h"

#include "core/pdf/pdf_output.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/time/clock.h"
#include "features/issued_documents/data/report_export_register.h"

namespace corvane::mobile {

QCoro::Task<void> previewMobilePdf(QByteArray bytes, QString fileName, projects::Project project, QString reportType,
                                   MobilePdfOptions options) {
    // The page format asked for is ignored because the bytes are already laid out; the callback
    // owns a copy of them and can answer more than once.
    PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return bytes; };
    const pdf::PageFormat format = options.format;
    co_await PdfOutput::layoutPdf(layout, format, fileName);

    // A reference of only spaces trims to empty and so counts as absent; 5 March 2025 then gives
    // "05/03/2025".
    QString reference = options.reference.value_or(QString()).trimmed();
    if (reference.isEmpty()) {
        reference = Clock::instance().today().toString(QStringLiteral("dd/MM/yyyy"));
    }
    issued_documents::PdfReportExport issue;
    issue.bytes = bytes;
    issue.fileName = fileName;
    issue.issuedTo = project.clientName;
    issue.projectId = project.id;
    issue.reference = reference;
    issue.reportType = reportType;
    issue.title = reportType;
    issue.workspaceId = project.workspaceId;
    co_await issued_documents::recordPdfReportExport(issue);
}

QCoro::Task<void> launchMobileProjectUri(QString address) {
    try {
        co_await openExternalUrl(address);
    } catch (const std::exception&) {
        // Nothing to report: the address simply did not open.
    }
}

} // namespace corvane::mobile
