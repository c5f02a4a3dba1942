/*
 * Runs one preview or download of the programme PDF and turns its outcome into an optional
 * message. issueProgrammePrint() freezes the sheet's state into a request and passes it to one of
 * two replaceable output functions, by default backed by ProgrammePdfService. A download has a
 * fixed order: check the revision, build and save, then record the bytes in the register.
 * Exceptions thrown along the way are caught and come back as text.
 */
#include "features/programme/presentation/print_sheet/programme_print_issuing.h"

#include "features/issued_documents/domain/report_revision_series.h"
#include "features/programme/report/programme_pdf_service.h"

#include <exception>

namespace corvane::programme {

namespace {

// Throws DuplicateReportRevisionException, as the register would once the file was saved.
QCoro::Task<void> checkProgrammeRevisionIsFree(issued_documents::PdfReportExport issue) {
    // Only the exception matters here; the revision that assignReportRevision() returns is
    // dropped.
    const QList<issued_documents::ReportExportLogEntry> entries =
        co_await issued_documents::loadReportExportLog(issue.projectId);
    issued_documents::assignReportRevision(entries, issue.reportType, issue.reference, issue.periodStart,
                                           issue.periodEnd, issue.revisionReference);
}

// Rethrows the stored exception to reach its message. Anything not derived from std::exception
// gives an empty string, so the caller's prefix then stands alone.
QString failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QString();
}

} // namespace

ProgrammePrintOutputs defaultProgrammePrintOutputs() {
    // The service is a local of the coroutine, so it lives until the awaited PDF is finished.
    return {[](ProgrammePrintRequest request) -> QCoro::Task<QByteArray> {
                const reports::ProgrammePdfService service;
                co_return co_await service.previewProgramme(std::move(request.options), request.orientation, request.pageSize,
                                                            std::move(request.project), std::move(request.tasks));
            },
            [](ProgrammePrintRequest request) -> QCoro::Task<QByteArray> {
                const reports::ProgrammePdfService service;
                co_return co_await service.shareProgramme(std::move(request.options), request.orientation, request.pageSize,
                                                          std::move(request.project), std::move(request.tasks));
            }};
}

ProgrammePrintRequest programmePrintRequest(const ProgrammePrintSheetState& state) {
    return ProgrammePrintRequest{.options = state.reportOptions(),
                                 .orientation = state.orientation(),
                                 .pageSize = state.pageSize(),
                                 .project = state.arguments().project,
                                 .tasks = state.arguments().tasks};
}

// State and outputs are taken by value because the coroutine may outlive the caller's copies.
QCoro::Task<std::optional<QString>> issueProgrammePrint(ProgrammePrintSheetState state, ProgrammePrintOutput output,
                                                        ProgrammePrintOutputs outputs) {
    const bool download = output == ProgrammePrintOutput::Download;
    std::exception_ptr failure;
    std::optional<QString> notice;
    try {
        const ProgrammePrintRequest request = programmePrintRequest(state);
        if (download) {
            // There is no file yet, so the entry is made with empty bytes; it serves only to check
            // the revision before the save dialog appears.
            const issued_documents::PdfReportExport planned = state.registerEntry(QByteArray());
            co_await checkProgrammeRevisionIsFree(planned);
            const QByteArray bytes = co_await outputs.share(request);
            // Made again with the real bytes, since this is the entry that gets recorded.
            const issued_documents::PdfReportExport issue = state.registerEntry(bytes);
            QCoro::Task<std::optional<QString>> recording =
                issued_documents::recordPdfReportExportTelling(issue);
            // Can hold a message although nothing was thrown; it is then returned without the
            // failure prefix.
            notice = co_await std::move(recording);
        } else {
            co_await outputs.preview(request);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return notice;
    }
    const QString prefix = download ? QStringLiteral("PDF download could not start. ")
                                    : QStringLiteral("PDF preview could not open. Try Download PDF instead. ");
    co_return prefix + failureText(failure);
}

} // namespace corvane::programme
