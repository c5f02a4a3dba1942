/*
 * Holds the steps from which visit documents are made: selecting the records, loading the title
 * defaults, producing PDF bytes and recording the export. The programme opener strings them
 * together, from re-reading the project to recording what the preview returned. It looks at the
 * page again after the first two waits and stops if it has gone; later on, a closed page only
 * costs the notice. The steps share no state and pass everything on as arguments and results.
 */
#include "features/reports/presentation/site_visits/visit_report_documents.h"

// The controller header reads its owner as a whole widget.
#include <QWidget>

#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/photo_log_pdf.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/programme/report/programme_pdf_service.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/reports/data/progress_report_pdf_service.h"
#include "features/reports/domain/site_visit_programme_snapshots.h"
#include "features/reports/domain/site_visit_progress_summary.h"
#include "features/reports/domain/site_visit_report_export.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"

#include <QPointer>
#include <QSet>

#include <chrono>
#include <stdexcept>

namespace corvane::reports {

using actions::ProjectActionItem;

// Expects the project's whole record list, since carried items, photos and the snapshot source are
// all looked up in it for the given visit.
VisitDocumentInputs visitDocumentInputs(const projects::Project& project, const ProjectActionItem& visit, const QList<ProjectActionItem>& items) {
    VisitDocumentInputs inputs;
    inputs.own = desktopSiteReportItems(items, visit);
    inputs.carried = desktopCarriedForwardItems(items, visit);
    // Two stages: the photo entries are taken from all records first, then narrowed to this visit.
    inputs.photoEntries = desktopPhotoEntriesForReport(visit, desktopPhotoLogEntries(items), items);
    inputs.snapshotSource = desktopProgrammeSnapshotSourceForReport(visit, items);
    // Reads the source stored on the line before, so these two must keep their order. The
    // programme opener takes an empty task list to mean that there is nothing to show.
    inputs.snapshotTasks = desktopProgrammeTasksFromSnapshot(project, inputs.snapshotSource);
    return inputs;
}

// The container is used again after the wait, so the caller must pass one that outlives the task.
// The load is awaited first so that the values read are the loaded ones.
QCoro::Task<programme::ProgrammeTitleDefaults> loadVisitReportDefaults(ProviderContainer* container) {
    QCoro::Task<void> loading = container->notifier(programme::programmeTitleDefaultsProvider).load();
    co_await std::move(loading);
    const programme::ProgrammeTitleDefaults defaults = container->read(programme::programmeTitleDefaultsProvider);
    co_return defaults;
}

// The bytes returned by the preview are what the caller records afterwards. The service is a local
// of this coroutine and therefore stays alive until the awaited preview has ended.
QCoro::Task<QByteArray> previewVisitProgramme(projects::Project project, programme::ProgrammeTitleDefaults defaults, ProjectActionItem visit,
                                              QList<programme::ProgrammeTask> tasks) {
    const ProgrammeReportOptions options = visitProgrammeReportOptions(project, defaults, visit);
    const ProgrammePageOrientation orientation = desktopProgrammeOrientation(defaults.orientation);
    const ProgrammePageSize size = desktopProgrammePageSize(defaults.pageSize);
    const ProgrammePdfService service;
    QCoro::Task<QByteArray> previewing = service.previewProgramme(options, orientation, size, project, tasks);
    const QByteArray bytes = co_await std::move(previewing);
    co_return bytes;
}

// Starts from photo entries already chosen for the visit, not from the full record list, and
// splits them into the listed entries and their photo records for the shared builder.
QCoro::Task<QByteArray> buildVisitPhotoLogPdf(projects::Project project, programme::ProgrammeTitleDefaults defaults, ProjectActionItem visit,
                                              QList<SitePhotoLogEntry> photoEntries) {
    const SiteVisitPhotoLogRecords sources = siteVisitPhotoLogRecords(visit, photoEntries);
    QCoro::Task<QByteArray> building = actions::buildSharedPhotoLogPdf(sources.listed, defaults, project, sources.photoRecords);
    const QByteArray bytes = co_await std::move(building);
    co_return bytes;
}

// The carried and own lists have the same type, with the defaults between them. Swapping the two
// still compiles but puts the records in the wrong roles, so check the order at each call.
QCoro::Task<QByteArray> buildDesktopVisitProgressPdf(QList<ProjectActionItem> carried, programme::ProgrammeTitleDefaults defaults,
                                                     QList<ProjectActionItem> own, QList<SitePhotoLogEntry> photoEntries,
                                                     QList<programme::ProgrammeTask> tasks, projects::Project project,
                                                     ProjectActionItem visit) {
    const ProgressReportPack pack = visitProgressSummaryPack(carried, defaults, own, photoEntries, tasks, project, visit);
    const ProgressReportPdfService service;
    QCoro::Task<QByteArray> building = service.buildProgressReportPdf(pack);
    const QByteArray bytes = co_await std::move(building);
    co_return bytes;
}

// Only assembles the register entry and records nothing. The ids come straight from the project
// and the remaining details from the export fields; a kind without such fields gives no entry.
std::optional<issued_documents::PdfReportExport> visitDocumentIssue(const QByteArray& bytes,
                                                                    const projects::Project& project,
                                                                    const ProjectActionItem& visit,
                                                                    SiteVisitReportKind kind) {
    const std::optional<SiteVisitReportExportFields> fields = siteVisitReportExportFields(project, visit, kind);
    if (!fields) {
        return std::nullopt;
    }
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new field has to go in at its declared place.
    return issued_documents::PdfReportExport{.bytes = bytes,
                                             .fileName = fields->fileName,
                                             .issuedTo = fields->issuedTo,
                                             .projectId = project.id,
                                             .reference = fields->reference,
                                             .reportType = fields->reportType,
                                             .title = fields->title,
                                             .workspaceId = project.workspaceId,
                                             .issuedBy = fields->issuedBy,
                                             .revisionReference = std::nullopt,
                                             .periodStart = fields->periodStart,
                                             .periodEnd = fields->periodEnd};
}

// When the kind has no export fields, nothing is recorded and no notice comes back. The caller
// shows a message only if there is a notice, so this case passes silently.
QCoro::Task<std::optional<QString>> recordVisitDocumentExport(QByteArray bytes, projects::Project project, ProjectActionItem visit,
                                                              SiteVisitReportKind kind) {
    const std::optional<issued_documents::PdfReportExport> issue =
        visitDocumentIssue(bytes, project, visit, kind);
    if (!issue) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> recording = issued_documents::recordPdfReportExportTelling(*issue);
    const std::optional<QString> notice = co_await std::move(recording);
    co_return notice;
}

// Ends without an error when the page closes early or the visit has no saved tasks; other failures
// are thrown for the caller to show.
QCoro::Task<void> openVisitProgrammeReport(ProjectReportsController& page, projects::Project project, ProjectActionItem visit,
                                           QList<ProjectActionItem> items) {
    // The page reference may be used only up to the first wait. From then on the controller is
    // reached through this pointer, which turns null when it is destroyed.
    QPointer<ProjectReportsController> self(&page);
    try {
        QCoro::Task<projects::Project> rereading = page.latestProject(project);
        const projects::Project latest = co_await std::move(rereading);
        if (!self) {
            co_return;
        }
        // The container is reached through the controller, which is why the check above has to
        // come first.
        QCoro::Task<programme::ProgrammeTitleDefaults> loading = loadVisitReportDefaults(&self->container());
        const programme::ProgrammeTitleDefaults defaults = co_await std::move(loading);
        if (!self) {
            co_return;
        }
        // Uses the project as just read, not the copy passed in, so the snapshot tasks are worked
        // out against current project data.
        const VisitDocumentInputs inputs = visitDocumentInputs(latest, visit, items);
        // The row enables its programme button as soon as a snapshot source exists, but that
        // source may still yield no tasks, so the case is caught here before a preview opens.
        if (inputs.snapshotTasks.isEmpty()) {
            showCorvaneSnackBar(self->owner(),
                                QStringLiteral("No saved programme snapshot exists for this visit yet. Save the visit after programme "
                                               "progress is updated to freeze that week."),
                                std::chrono::seconds(4));
            co_return;
        }
        QCoro::Task<QByteArray> previewing = previewVisitProgramme(latest, defaults, visit, inputs.snapshotTasks);
        const QByteArray bytes = co_await std::move(previewing);
        // Runs even if the page was closed during the preview, as none of its arguments depend on
        // the page. The controller matters again only for the notice below.
        QCoro::Task<std::optional<QString>> recording = recordVisitDocumentExport(bytes, latest, visit, SiteVisitReportKind::Programme);
        const std::optional<QString> notice = co_await std::move(recording);
        if (notice && self) {
            showCorvaneSnackBar(self->owner(), *notice);
        }
    } catch (const std::exception& error) {
        // Puts the document's name before the cause: the text "disk full" becomes "Programme
        // snapshot could not open. disk full". Exceptions not derived from std::exception pass
        // through unchanged.
        throw std::runtime_error((QStringLiteral("Programme snapshot could not open. ") + QString::fromUtf8(error.what())).toStdString());
    }
}

} // namespace corvane::reports
