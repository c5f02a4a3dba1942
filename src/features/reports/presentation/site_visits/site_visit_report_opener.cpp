/*
 * Opens the document that a history row asks for by its kind key. A progress summary is passed on
 * to another hook with the visit's day, while site notes and photo logs are built as PDF bytes,
 * previewed and then recorded in the export register. Both routes read the project again first.
 * The work can outlast the page, so the controller is checked before it is used after a wait.
 */
#include "features/reports/presentation/site_visits/site_visit_report_opener.h"

#include "core/pdf/pdf_output.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/photo_log_pdf.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/reports/domain/site_visit_records.h"
#include "features/reports/domain/site_visit_report_export.h"
#include "features/reports/domain/site_visit_report_kind.h"
#include "features/reports/presentation/pdf/site_visit_notes_pdf.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "features/reports/presentation/site_visits/visit_report_documents.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <stdexcept>

namespace corvane::reports {

using actions::ProjectActionItem;

namespace {

// Wraps bytes that are already there as a task, the form the preview callback returns. They are
// taken by value so that the coroutine holds its own copy.
QCoro::Task<QByteArray> visitDocumentLayout(QByteArray bytes) {
    co_return bytes;
}

// Any kind other than the photo log gets the site notes document, so the caller must have dealt
// with Programme and ProgressSummary beforehand, as openVisitReport does.
QCoro::Task<QByteArray> buildVisitDocument(SiteVisitReportKind kind, programme::ProgrammeTitleDefaults defaults,
                                           projects::Project project, ProjectActionItem visit, QList<ProjectActionItem> items) {
    if (kind == SiteVisitReportKind::PhotoLog) {
        const SiteVisitPhotoLogRecords sources = siteVisitPhotoLogRecords(visit, items);
        QCoro::Task<QByteArray> building = actions::buildSharedPhotoLogPdf(sources.listed, defaults, project, sources.photoRecords);
        const QByteArray bytes = co_await std::move(building);
        co_return bytes;
    }
    const QList<ProjectActionItem> own = desktopSiteReportItems(items, visit);
    const QList<ProjectActionItem> carried = desktopCarriedForwardItems(items, visit);
    QCoro::Task<QByteArray> building = buildSharedSiteVisitNotesPdf(carried, defaults, own, project, visit);
    const QByteArray bytes = co_await std::move(building);
    co_return bytes;
}

// Builds, previews and registers one site notes or photo log document.
QCoro::Task<std::optional<QString>> previewAndRegisterVisitDocument(ProviderContainer& container, SiteVisitReportKind kind, projects::Project project,
                                                  ProjectActionItem visit, QList<ProjectActionItem> items) {
    // The read must come after the awaited load; earlier, it would return whatever the provider
    // held before loading.
    QCoro::Task<void> loadingDefaults = container.notifier(programme::programmeTitleDefaultsProvider).load();
    co_await std::move(loadingDefaults);
    const programme::ProgrammeTitleDefaults defaults = container.read(programme::programmeTitleDefaultsProvider);
    QCoro::Task<QByteArray> building = buildVisitDocument(kind, defaults, project, visit, items);
    const QByteArray bytes = co_await std::move(building);
    // The callback ignores the page format and returns the same bytes each time, so the document
    // in the preview is the one that goes into the register.
    const PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) { return visitDocumentLayout(bytes); };
    // Printed or closed, the document was issued for review: it goes in the register either way.
    QCoro::Task<bool> previewing = PdfOutput::layoutPdf(layout);
    // The result is dropped on purpose, but an exception still leaves the function here and skips
    // the registration.
    co_await std::move(previewing);
    // value() throws for a kind without export fields; the exception ends up in the handlers of
    // openVisitReport like any other failure.
    const issued_documents::PdfReportExport issue = visitDocumentIssue(bytes, project, visit, kind).value();
    QCoro::Task<std::optional<QString>> recording = issued_documents::recordPdfReportExportTelling(issue);
    const std::optional<QString> notice = co_await std::move(recording);
    co_return notice;
}

// The day is taken in local time. An invalid date gives no value, and the progress report is then
// opened without an end date.
std::optional<QDate> visitDay(const ProjectActionItem& visit) {
    return visit.raisedAt.isValid() ? std::optional<QDate>(visit.raisedAt.toLocal().date()) : std::nullopt;
}

} // namespace

QCoro::Task<void> openVisitReport(ProjectReportsController& page, projects::Project project, ProjectActionItem visit,
                                  QList<ProjectActionItem> records, QString reportType) {
    // An unknown key and the programme kind both end quietly, with no message and no exception.
    const std::optional<SiteVisitReportKind> kind = siteVisitReportKindFromKey(reportType);
    if (!kind || *kind == SiteVisitReportKind::Programme) {
        co_return;
    }
    // The page (and its controller) can close during any wait; the container outlives it.
    QPointer<ProjectReportsController> controller(&page);
    ProviderContainer& container = page.container();
    if (*kind == SiteVisitReportKind::ProgressSummary) {
        QCoro::Task<projects::Project> rereading = page.latestProject(project);
        const projects::Project latest = co_await std::move(rereading);
        // Fetched after the wait and held as a copy, so the function lives in this frame while its
        // task runs, even if the hooks are replaced meanwhile.
        const ProjectReportsHooks::DatedProducer progress = projectReportsHooks().openProgressReportEndingOn;
        if (!controller || !progress) {
            co_return;
        }
        // This route lies outside the try block below, so its exceptions reach the caller with
        // their own text and no prefix.
        QCoro::Task<void> opening = progress(*controller, latest, visitDay(visit));
        co_await std::move(opening);
        co_return;
    }

    const QString documentName = siteVisitReportKindTexts(*kind).documentName;
    // Unset means success. A set but empty text means something failed without a message, which is
    // why the later test asks for presence and not for content.
    std::optional<QString> failure;
    try {
        QCoro::Task<projects::Project> rereading = page.latestProject(project);
        const projects::Project latest = co_await std::move(rereading);
        // There is no check for the page before this step: if it closes during the re-read, the
        // document is still previewed and registered. Only the notice needs the controller.
        QCoro::Task<std::optional<QString>> issuing = previewAndRegisterVisitDocument(container, *kind, latest, visit, records);
        const std::optional<QString> notice = co_await std::move(issuing);
        if (notice && controller) {
            showCorvaneSnackBar(controller->owner(), *notice);
        }
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QString();
    }
    // Both handlers merely note the text, so one throw gives all failures the same form: document
    // name A with error B becomes "A could not open. B".
    if (failure) {
        // The page shows what its producers throw, without a prefix of its own for visit documents.
        throw std::runtime_error((documentName + QStringLiteral(" could not open. ") + *failure).toStdString());
    }
}

void registerSiteVisitReportOpener() {
    // Changes one entry in a copy of the hooks and stores the copy, so the order of this and other
    // registrations does not matter as long as each does the same.
    ProjectReportsHooks hooks = projectReportsHooks();
    hooks.openVisitReport = [](ProjectReportsController& page, projects::Project project, ProjectActionItem visit,
                               QList<ProjectActionItem> records, QString reportType) {
        return openVisitReport(page, std::move(project), std::move(visit), std::move(records), std::move(reportType));
    };
    setProjectReportsHooks(std::move(hooks));
}

} // namespace corvane::reports
