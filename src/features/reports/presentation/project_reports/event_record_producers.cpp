/*
 * Produces PDFs for two kinds of project event record, either as a reprint from the reports page
 * or as a rebuild of an earlier register entry. A reprint re-reads the project, loads fresh title
 * defaults, builds the document, records it and then previews it. A rebuild finds its source by
 * the entry's reference and only returns bytes, with no recording or preview of its own. Both
 * routes use the same PDF service, and formal submissions are read through one shared loader.
 * Registration puts the reprints, loader and panels in the page's hooks and the rebuilds in a
 * separate registry.
 */
#include "features/reports/presentation/project_reports/event_record_producers.h"

#include "core/pdf/pdf_output.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/actions/presentation/pdf/action_pdf_defaults.h"
#include "features/delay_logs/data/delay_eot_state_storage_shared.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/reports/data/project_event_record_pdf_service/project_event_record_pdf_service.h"
#include "features/reports/presentation/project_reports/event_registers.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "features/reports/presentation/report_export_recreate_sources.h"
#include "features/reports/presentation/report_export_recreators.h"

#include <QPointer>
#include <QWidget>

namespace corvane::reports {

namespace {

// Reading without waiting for the load first would return whatever the provider held before, so
// the two steps belong together.
QCoro::Task<programme::ProgrammeTitleDefaults> freshTitleDefaults(ProviderContainer& container) {
    QCoro::Task<void> loading = container.notifier(programme::programmeTitleDefaultsProvider).load();
    co_await std::move(loading);
    const programme::ProgrammeTitleDefaults defaults = container.read(programme::programmeTitleDefaultsProvider);
    co_return defaults;
}

// Records first and previews second, so the entry is made before the user sees the preview and
// does not depend on how it is closed. If recording throws, the preview is not reached.
QCoro::Task<void> issueThenPreview(issued_documents::PdfReportExport issue, QPointer<QWidget> owner) {
    // Taken before the export is moved into the recording call, because the preview still needs
    // the bytes afterwards.
    const QByteArray bytes = issue.bytes;
    QCoro::Task<std::optional<QString>> recording =
        issued_documents::recordPdfReportExportTelling(std::move(issue));
    const std::optional<QString> notice = co_await std::move(recording);
    // The owner is a QPointer because its widget can be destroyed while the recording is awaited.
    // Without it the notice is skipped and the preview still opens.
    if (notice && owner) {
        showCorvaneSnackBar(owner.data(), *notice);
    }
    PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> {
        const QByteArray copy = bytes;
        co_return copy;
    };
    QCoro::Task<bool> previewing = PdfOutput::layoutPdf(std::move(layout));
    co_await std::move(previewing);
}

// The company's branding read through the rebuild's client; the built-in branding without one.
QCoro::Task<programme::ProgrammeTitleDefaults> recreateTitleDefaults(const ReportExportRecreateInput& input) {
    if (!input.client) {
        co_return programme::ProgrammeTitleDefaults{};
    }
    QCoro::Task<programme::ProgrammeTitleDefaults> loading = actions::loadActionPdfDefaults(input.client, input.project.workspaceId);
    const programme::ProgrammeTitleDefaults defaults = co_await std::move(loading);
    co_return defaults;
}

QCoro::Task<std::optional<QByteArray>> recreatePotentialEventRecord(ReportExportRecreateInput input) {
    // The source is looked for among the site records supplied with the input, not in a fresh
    // load. Without a match the result is empty and no branding is loaded.
    const std::optional<actions::ProjectActionItem> record = potentialEventRecordSource(input.siteRecords, input.entry.reference());
    if (!record) {
        co_return std::nullopt;
    }
    QCoro::Task<programme::ProgrammeTitleDefaults> loadingDefaults = recreateTitleDefaults(input);
    const programme::ProgrammeTitleDefaults defaults = co_await std::move(loadingDefaults);
    const QByteArray bytes = ProjectEventRecordPdfService().buildPotentialEventRecord(defaults, *record, input.project);
    co_return std::optional<QByteArray>(bytes);
}

// The first formal submission of a fresh load with the entry's reference.
QCoro::Task<std::optional<QByteArray>> recreateFormalSubmissionRecord(ReportExportRecreateInput input) {
    QCoro::Task<QList<ProjectFormalSubmissionRecord>> loading = loadFormalSubmissions(input.project.id);
    const QList<ProjectFormalSubmissionRecord> records = co_await std::move(loading);
    // Only the entry's reference is trimmed; the records' own are compared as they stand. An entry
    // holding " A-3 " therefore finds a record "A-3".
    const QString reference = input.entry.reference().trimmed();
    for (const ProjectFormalSubmissionRecord& record : records) {
        if (record.reference == reference) {
            // Branding is loaded only after a match, and at most once, since the function returns
            // from inside the loop. If two records share a reference, the earlier one is used.
            QCoro::Task<programme::ProgrammeTitleDefaults> loadingDefaults = recreateTitleDefaults(input);
            const programme::ProgrammeTitleDefaults defaults = co_await std::move(loadingDefaults);
            const QByteArray bytes = ProjectEventRecordPdfService().buildFormalSubmissionRecord(defaults, input.project, record);
            co_return std::optional<QByteArray>(bytes);
        }
    }
    co_return std::nullopt;
}

} // namespace

// Reads storage again on each call and keeps nothing between calls. Missing state is passed on as
// an empty optional for the parser to deal with.
QCoro::Task<QList<ProjectFormalSubmissionRecord>> loadFormalSubmissions(QString projectId) {
    QCoro::Task<std::optional<QString>> reading = delay_logs::loadDelayEotStateJson(std::move(projectId));
    const std::optional<QString> text = co_await std::move(reading);
    const QList<ProjectFormalSubmissionRecord> records = formalSubmissionsFromStateJson(text);
    co_return records;
}

// Only the project is read again; the record is printed as it was handed in. The export built here
// carries the bytes, so the register and the preview get the same document.
QCoro::Task<void> reprintEarlyWarningNotice(ProjectReportsController& page, projects::Project given, actions::ProjectActionItem record) {
    ProviderContainer& container = page.container();
    // Container and owner are both taken before the first wait, because the page may be gone once
    // it resumes.
    const QPointer<QWidget> owner(page.owner());
    QCoro::Task<projects::Project> rereading = page.latestProject(given);
    const projects::Project project = co_await std::move(rereading);
    QCoro::Task<programme::ProgrammeTitleDefaults> loading = freshTitleDefaults(container);
    const programme::ProgrammeTitleDefaults defaults = co_await std::move(loading);
    const QByteArray bytes = ProjectEventRecordPdfService().buildPotentialEventRecord(defaults, record, project);
    QCoro::Task<void> issuing = issueThenPreview(potentialEventRecordExport(project, record, defaults, bytes), owner);
    co_await std::move(issuing);
}

// Runs the same steps as reprintEarlyWarningNotice(), but this builder takes the project before
// the record, whereas the potential event builder takes the record first.
QCoro::Task<void> reprintFormalSubmission(ProjectReportsController& page, projects::Project given, ProjectFormalSubmissionRecord record) {
    ProviderContainer& container = page.container();
    const QPointer<QWidget> owner(page.owner());
    QCoro::Task<projects::Project> rereading = page.latestProject(given);
    const projects::Project project = co_await std::move(rereading);
    QCoro::Task<programme::ProgrammeTitleDefaults> loading = freshTitleDefaults(container);
    const programme::ProgrammeTitleDefaults defaults = co_await std::move(loading);
    const QByteArray bytes = ProjectEventRecordPdfService().buildFormalSubmissionRecord(defaults, project, record);
    QCoro::Task<void> issuing = issueThenPreview(formalSubmissionRecordExport(project, record, defaults, bytes), owner);
    co_await std::move(issuing);
}

void registerEventRecordProducers() {
    // Changes a copy of the current hooks and stores it at the end, so other producers' hooks are
    // kept and the order of registration between them does not matter.
    ProjectReportsHooks hooks = projectReportsHooks();
    hooks.reprintEarlyWarningNotice = [](ProjectReportsController& page, projects::Project project, actions::ProjectActionItem record) {
        return reprintEarlyWarningNotice(page, std::move(project), std::move(record));
    };
    hooks.reprintFormalSubmission = [](ProjectReportsController& page, projects::Project project, ProjectFormalSubmissionRecord record) {
        return reprintFormalSubmission(page, std::move(project), std::move(record));
    };
    hooks.loadFormalSubmissions = [](QString projectId) { return loadFormalSubmissions(std::move(projectId)); };
    hooks.potentialEventRegister = createPotentialEventRegisterPanel;
    hooks.formalSubmissionRecords = createFormalSubmissionRecordsPanel;
    setProjectReportsHooks(std::move(hooks));
    // These calls do not go through the hooks, so replacing the page's hooks later leaves the
    // rebuilds registered.
    registerReportExportRecreator({QStringLiteral("Potential Event Record")}, recreatePotentialEventRecord);
    registerReportExportRecreator({QStringLiteral("Formal Submission Record")}, recreateFormalSubmissionRecord);
}

} // namespace corvane::reports
