#include "features/reports/presentation/project_reports/event_record_producers.h"

#include "core/pdf/pdf_output.h"
#include "core/state/provider_container.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/delay_logs/data/delay_eot_state_storage_shared.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/reports/data/project_event_record_pdf_service/project_event_record_pdf_service.h"
#include "features/reports/presentation/project_reports/event_registers.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"

#include <QPointer>

namespace corvane::reports {

namespace {

QCoro::Task<programme::ProgrammeTitleDefaults> freshTitleDefaults(ProviderContainer& container) {
    QCoro::Task<void> loading = container.notifier(programme::programmeTitleDefaultsProvider).load();
    co_await std::move(loading);
    const programme::ProgrammeTitleDefaults defaults = container.read(programme::programmeTitleDefaultsProvider);
    co_return defaults;
}

QCoro::Task<void> issueThenPreview(PdfReportExport issue) {
    const QByteArray bytes = issue.bytes;
    QCoro::Task<void> recording = recordPdfReportExport(std::move(issue));
    co_await std::move(recording);
    PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> {
        const QByteArray copy = bytes;
        co_return copy;
    };
    QCoro::Task<bool> previewing = PdfOutput::layoutPdf(std::move(layout));
    co_await std::move(previewing);
}

} // namespace

QCoro::Task<QList<ProjectFormalSubmissionRecord>> loadFormalSubmissions(QString projectId) {
    QCoro::Task<std::optional<QString>> reading = delay_logs::loadDelayEotStateJson(std::move(projectId));
    const std::optional<QString> text = co_await std::move(reading);
    const QList<ProjectFormalSubmissionRecord> records = formalSubmissionsFromStateJson(text);
    co_return records;
}

QCoro::Task<void> reprintEarlyWarningNotice(ProjectReportsController& page, projects::Project given, actions::ProjectActionItem record) {
    ProviderContainer& container = page.container();
    QCoro::Task<projects::Project> rereading = page.latestProject(given);
    const projects::Project project = co_await std::move(rereading);
    QCoro::Task<programme::ProgrammeTitleDefaults> loading = freshTitleDefaults(container);
    const programme::ProgrammeTitleDefaults defaults = co_await std::move(loading);
    const QByteArray bytes = ProjectEventRecordPdfService().buildPotentialEventRecord(defaults, record, project);
    QCoro::Task<void> issuing = issueThenPreview(potentialEventRecordExport(project, record, defaults, bytes));
    co_await std::move(issuing);
}

QCoro::Task<void> reprintFormalSubmission(ProjectReportsController& page, projects::Project given, ProjectFormalSubmissionRecord record) {
    ProviderContainer& container = page.container();
    QCoro::Task<projects::Project> rereading = page.latestProject(given);
    const projects::Project project = co_await std::move(rereading);
    QCoro::Task<programme::ProgrammeTitleDefaults> loading = freshTitleDefaults(container);
    const programme::ProgrammeTitleDefaults defaults = co_await std::move(loading);
    const QByteArray bytes = ProjectEventRecordPdfService().buildFormalSubmissionRecord(defaults, project, record);
    QCoro::Task<void> issuing = issueThenPreview(formalSubmissionRecordExport(project, record, defaults, bytes));
    co_await std::move(issuing);
}

void registerEventRecordProducers() {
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
}

} // namespace corvane::reports
