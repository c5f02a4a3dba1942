/*
 * Runs the preview or download of a progress report as one coroutine and turns its outcome into an
 * optional message. Both paths build a pack from the sheet state, pass it to one of two
 * replaceable outputs and save the draft. A download also checks the revision beforehand, records
 * the bytes afterwards and stores the snapshot last. The order matters, because a throw skips the
 * later steps while the completed ones stand.
 */
#include "features/reports/presentation/progress_report_issuing.h"

#include "features/issued_documents/data/report_export_register.h"
#include "features/issued_documents/domain/report_revision_series.h"
#include "features/reports/data/progress_report_draft_storage.h"
#include "features/reports/data/progress_report_pdf_service.h"
#include "features/reports/domain/progress_report_sheet_texts.h"

#include <exception>

namespace corvane::reports {

namespace {

const QString kProgressReportType = QStringLiteral("Progress Report");

// Called twice per download: with empty bytes for the revision check, then with the real PDF for
// the register. Both take their fields from the same pack, so the revision that was checked is the
// one recorded.
issued_documents::PdfReportExport progressReportIssue(const ProgressReportPack& pack,
                                                      const QByteArray& bytes) {
    const ProgressReportPackFields& fields = pack.fields();
    return issued_documents::PdfReportExport{.bytes = bytes,
                                             .fileName =
                                                 progressReportRegisterFileName(fields.reportReference),
                                             .issuedTo = fields.clientName,
                                             .projectId = fields.project.id,
                                             .reference = fields.reportReference,
                                             .reportType = kProgressReportType,
                                             .title = kProgressReportType,
                                             .workspaceId = fields.project.workspaceId,
                                             .issuedBy = fields.preparedBy,
                                             .revisionReference = fields.revision,
                                             .periodStart = DateTime::fromDate(fields.reportStartDate),
                                             .periodEnd = DateTime::fromDate(fields.reportEndDate)};
}

// Throws DuplicateReportRevisionException, as the register would after the file was written.
QCoro::Task<void> checkRevisionIsFree(issued_documents::PdfReportExport issue) {
    const QList<issued_documents::ReportExportLogEntry> entries =
        co_await issued_documents::loadReportExportLog(issue.projectId);
    // The result is dropped on purpose; only the exception for a taken revision matters here.
    issued_documents::assignReportRevision(entries, issue.reportType, issue.reference, issue.periodStart,
                                           issue.periodEnd, issue.revisionReference);
}

} // namespace

ProgressReportOutputs defaultProgressReportOutputs() {
    // Neither lambda captures anything. A coroutine reaches captures through the lambda object,
    // which may be gone after a suspension, while the pack parameter and the local service live in
    // its frame until the work ends.
    return {[](ProgressReportPack pack) -> QCoro::Task<QByteArray> {
                const ProgressReportPdfService service;
                co_return co_await service.previewProgressReport(std::move(pack));
            },
            [](ProgressReportPack pack) -> QCoro::Task<QByteArray> {
                const ProgressReportPdfService service;
                co_return co_await service.shareProgressReport(std::move(pack));
            }};
}

// Depends on the reference alone, so different revisions of one report share this name; the
// register entry carries the revision in a field of its own.
QString progressReportRegisterFileName(const QString& reference) {
    return QStringLiteral("progress-report-") + progressReportFilePart(reference) + QStringLiteral(".pdf");
}

QCoro::Task<std::optional<QString>> buildProgressReportPdf(std::shared_ptr<ProgressReportSheetState> state,
                                                           ProgressReportOutput output, ProgressReportOutputs outputs) {
    // Only an end before the start is refused; a report that starts and ends on the same day goes
    // through.
    if (state->fields().reportEndDate < state->fields().reportStartDate) {
        co_return QStringLiteral("Report end date must be after start date");
    }
    const bool download = output == ProgressReportOutput::Download;
    std::exception_ptr failure;
    std::optional<QString> notice;
    try {
        const ProgressReportPack pack = state->buildPack(state->summary());
        if (download) {
            const issued_documents::PdfReportExport planned = progressReportIssue(pack, QByteArray());
            // Must come before the share output, or a taken revision would come to light only
            // after the file was written.
            co_await checkRevisionIsFree(planned);
            const QByteArray bytes = co_await outputs.share(pack);
            const issued_documents::PdfReportExport issue = progressReportIssue(pack, bytes);
            QCoro::Task<std::optional<QString>> recording =
                issued_documents::recordPdfReportExportTelling(issue);
            // A notice is not a failure: the draft and the snapshot are still saved, and the text
            // is returned at the end.
            notice = co_await std::move(recording);
        } else {
            co_await outputs.preview(pack);
        }
        co_await state->saveDraft(download);
        if (download) {
            const QString projectId = pack.fields().project.id;
            // The snapshot is dated by the end of the reporting period, not by the day of the
            // download.
            const DateTime reportedDate = DateTime::fromDate(pack.fields().reportEndDate);
            co_await saveLatestProgressReportSnapshot(projectId, pack.plannedProgress(), pack.actualProgress(), reportedDate);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        // Empty after a preview, which never sets a notice.
        co_return notice;
    }
    try {
        // Thrown again only to learn its type: a std::exception adds its own text, anything else
        // leaves the bare sentence below. A taken revision also arrives here, so its message has
        // the same opening.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        co_return QStringLiteral("Progress report PDF could not open. ") + QString::fromUtf8(error.what());
    } catch (...) {
    }
    co_return QStringLiteral("Progress report PDF could not open. ");
}

} // namespace corvane::reports
