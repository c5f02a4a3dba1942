/*
 * Turns the delay log into documents, each made by a coroutine that a page handler starts and does
 * not wait for. The CSV is written straight from the held state, while the three PDF paths first
 * await the controller's saveNow, so what they show or register follows a save attempt. Page and
 * controller can be destroyed during any await, so both are held as QPointer and tested again
 * before use. The two generated PDFs are entered in the register of issued documents before the
 * user sees a preview or save dialog.
 */
#include "features/delay_logs/presentation/delay_log_exports.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_provider.h"
#include "core/files/download_file.h"
#include "core/pdf/pdf_output.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/commercial/data/commercial_document_defaults.h"
#include "features/delay_logs/data/delay_log_csv.h"
#include "features/delay_logs/data/project_event_register_pdf.h"
#include "features/delay_logs/domain/early_warning_notice.h"
#include "features/delay_logs/presentation/correspondence_library.h"
#include "features/delay_logs/presentation/delay_log_controller.h"
#include "features/delay_logs/presentation/event_record_hooks.h"
#include "features/issued_documents/data/report_export_register.h"

#include <exception>

namespace corvane::delay_logs {

namespace {

// Serves as both the report type and the title of the register entry.
const QString kProjectEventRegisterTitle = QStringLiteral("Project Event Register");

// No save comes first: the rows are the controller's current state, unsaved changes included, and
// signals hidden on the page are left out. Text and file name are complete before the only await,
// so the controller may go while the download runs.
QCoro::Task<void> exportDelayLogCsv(QPointer<DelayLogController> controller, projects::Project project) {
    if (!controller) {
        co_return;
    }
    const QString text = delayLogCsvText(controller->state(), controller->linkedItems(), controller->visibleSignals());
    const QString fileName = delayLogCsvFileName(project.projectName);
    try {
        co_await downloadTextFile(text, fileName);
    } catch (const std::exception&) {
        // A failed save dialog or write ends the export; the register panel shows no message for it.
    }
}

QCoro::Task<void> showSubmissionSourcePdfs(QPointer<QWidget> page, QPointer<DelayLogController> controller, DelayEotEvent event) {
    if (!controller) {
        co_return;
    }
    // Copied now because the controller is not tested again after the save, and the library still
    // needs the id.
    const QString projectId = controller->projectId();
    try {
        co_await controller->saveNow();
    } catch (const std::exception&) {
        co_return; // the library must show what is stored; a failed save leaves it closed
    }
    // The save may have outlived the page, which the library needs as its widget.
    if (!page) {
        co_return;
    }
    const QString emptyMessage = QStringLiteral("No PDF correspondence has been uploaded for this submission.");
    co_await showCorrespondenceLibrary(page.data(), event.attachments, emptyMessage, event.reference, projectId);
}

// The event is the copy taken when the handler ran, so edits made during the awaits do not reach
// the PDF. A page closed meanwhile does not stop the export; only its snack bar messages are
// dropped.
QCoro::Task<void> exportFormalSubmissionRecord(QPointer<QWidget> page, ProviderContainer& container,
                                               QPointer<DelayLogController> controller,
                                               DelayLogEventRecordHooks::BuildFormalSubmissionRecord build,
                                               projects::Project project, DelayEotEvent event) {
    try {
        if (!controller) {
            co_return;
        }
        co_await controller->saveNow();
        // The save suspends, and the next call is made on the controller itself.
        if (!controller) {
            co_return;
        }
        // From here on the re-read project supplies the names and ids, so PDF, file name and
        // register entry agree with each other even if the page showed older details.
        const projects::Project latest = co_await controller->latestProject(project);
        const programme::ProgrammeTitleDefaults defaults = co_await loadDelayPdfDefaults(container, latest.workspaceId);
        const Json eventJson = event.toJson();
        const QByteArray bytes = co_await build(defaults, latest, eventJson);
        issued_documents::PdfReportExport issue;
        issue.bytes = bytes;
        issue.fileName = formalSubmissionRecordFileName(latest.projectName, event.reference);
        issue.issuedTo = event.letterRecipient;
        issue.projectId = latest.id;
        issue.reference = event.reference;
        issue.reportType = QStringLiteral("Formal Submission Record");
        issue.title = event.reference + QStringLiteral(" - ") + event.title;
        issue.workspaceId = latest.workspaceId;
        // Registered before the preview opens, so closing the preview without printing still
        // leaves the entry. A returned notice is only shown; it does not end the export.
        const std::optional<QString> notice = co_await issued_documents::recordPdfReportExportTelling(issue);
        if (notice && page) {
            showCorvaneSnackBar(page.data(), *notice);
        }
        // The requested page format is ignored: the preview gets the very bytes that were
        // registered. The captured bytes live in the closure, not in the coroutine it starts, so
        // the closure has to outlive that coroutine; as a local here it lasts until layoutPdf has
        // finished.
        const PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return bytes; };
        const pdf::PageFormat format = pdf::PageFormat::a4();
        const QString jobName = QStringLiteral("Corvane report");
        co_await PdfOutput::layoutPdf(layout, format, jobName);
    } catch (const std::exception& error) {
        if (page) {
            showCorvaneSnackBar(page.data(), QStringLiteral("The formal submission record PDF could not be created. ") +
                                                 QString::fromUtf8(error.what()));
        }
    }
}

// One at a time per page (the controller's flag). The register entry is made before the save
// dialog, so a cancelled or failed save still leaves it.
QCoro::Task<void> exportProjectEventRegister(QPointer<QWidget> page, ProviderContainer& container,
                                             QPointer<DelayLogController> controller, projects::Project project) {
    if (!controller || controller->isExportingProjectEventPdf()) {
        co_return;
    }
    // No await lies between the test above and this line, so a second click cannot slip in between
    // them.
    controller->setExportingProjectEventPdf(true);
    // The shared pointer keeps the repository alive across the awaits before it is used.
    const std::shared_ptr<actions::ProjectActionItemsRepository> siteRecords =
        container.read(actions::projectActionItemsRepositoryProvider);
    try {
        co_await controller->saveNow();
        if (!controller) {
            co_return;
        }
        const projects::Project latest = co_await controller->latestProject(project);
        const programme::ProgrammeTitleDefaults defaults = co_await loadDelayPdfDefaults(container, latest.workspaceId);
        const QList<actions::ProjectActionItem> records = co_await siteRecords->listForProject(latest.id);
        // Tested again because the events are read from the controller below. They are those held
        // at that moment, so a change made while the records loaded is included.
        if (!controller) {
            co_return;
        }
        const QList<actions::ProjectActionItem> potentialEvents = earlyWarningCandidatesNewestFirst(records);
        const QByteArray bytes = buildProjectEventRegisterPdf(defaults, potentialEvents, latest, controller->state().events());
        issued_documents::PdfReportExport issue;
        issue.bytes = bytes;
        issue.fileName = projectEventRegisterFileName(latest.projectName);
        issue.issuedTo = QStringLiteral("Project team");
        issue.projectId = latest.id;
        // Day, month, four-digit year, then the time on a 24-hour clock: an export at 09:05 ends
        // in "-0905".
        issue.reference = QStringLiteral("PER-") + Clock::instance().now().toQDateTime().toString(QStringLiteral("ddMMyyyy-HHmm"));
        issue.reportType = kProjectEventRegisterTitle;
        issue.title = kProjectEventRegisterTitle;
        issue.workspaceId = latest.workspaceId;
        const std::optional<QString> notice = co_await issued_documents::recordPdfReportExportTelling(issue);
        if (notice && page) {
            showCorvaneSnackBar(page.data(), *notice);
        }
        const QString mimeType = QStringLiteral("application/pdf");
        co_await downloadBinaryFile(bytes, issue.fileName, mimeType);
    } catch (const std::exception& error) {
        if (page) {
            showCorvaneSnackBar(page.data(),
                                QStringLiteral("The Project Event Register could not be created. ") + QString::fromUtf8(error.what()));
        }
    }
    // Reached after success and after a caught failure alike. The early returns above skip it only
    // when the controller, and the flag with it, is gone.
    if (controller) {
        controller->setExportingProjectEventPdf(false);
    }
}

} // namespace

// The id is taken by value, so the coroutine owns it however long the caller's argument lasts.
QCoro::Task<programme::ProgrammeTitleDefaults> loadDelayPdfDefaults(ProviderContainer& container,
                                                                    std::optional<QString> workspaceId) {
    backend::SupabaseClient* client = container.read(backend::supabaseProvider);
    const programme::ProgrammeTitleDefaults defaults = co_await commercial::loadCommercialDefaults(client, std::move(workspaceId));
    co_return defaults;
}

QString formalSubmissionRecordFileName(const QString& projectName, const QString& reference) {
    return slug(projectName) + QLatin1Char('-') + slug(reference) + QStringLiteral("-formal-submission-record.pdf");
}

// A handler set before this call is kept. The container is captured by reference and must outlive
// the handlers.
void addDelayLogExportHandlers(DelayLogPageHandlers& handlers, QWidget* page, ProviderContainer& container,
                               DelayLogController* controller, std::function<std::optional<projects::Project>()> project) {
    const QPointer<QWidget> pageAlive(page);
    const QPointer<DelayLogController> controllerAlive(controller);
    if (!handlers.exportCsv) {
        handlers.exportCsv = [controllerAlive, project] {
            // Asked at each click, so the export uses the project shown then and does nothing
            // while there is none.
            if (const std::optional<projects::Project> shown = project()) {
                fireAndForget(exportDelayLogCsv(controllerAlive, *shown));
            }
        };
    }
    if (!handlers.showSourcePdfs) {
        // The coroutine takes the event by value, so the caller's reference need not outlast this
        // call.
        handlers.showSourcePdfs = [pageAlive, controllerAlive](const DelayEotEvent& event) {
            fireAndForget(showSubmissionSourcePdfs(pageAlive, controllerAlive, event));
        };
    }
    if (!handlers.exportProjectEventPdf) {
        handlers.exportProjectEventPdf = [pageAlive, &container, controllerAlive, project] {
            if (const std::optional<projects::Project> shown = project()) {
                fireAndForget(exportProjectEventRegister(pageAlive, container, controllerAlive, *shown));
            }
        };
    }
    // Read once, here: a builder registered after this call does not reach these handlers, and
    // without one the record handler stays empty.
    const DelayLogEventRecordHooks::BuildFormalSubmissionRecord build = delayLogEventRecordHooks().buildFormalSubmissionRecord;
    if (!handlers.exportSubmissionRecord && build) {
        handlers.exportSubmissionRecord = [pageAlive, &container, controllerAlive, build, project](const DelayEotEvent& event) {
            if (const std::optional<projects::Project> shown = project()) {
                fireAndForget(exportFormalSubmissionRecord(pageAlive, container, controllerAlive, build, *shown, event));
            }
        };
    }
}

} // namespace corvane::delay_logs
