/*
 * Gathers a project's records from several stores, builds one PDF from them, previews it and then
 * enters it in the issued-document register. The work is a single coroutine whose loads run one
 * after another and fill one input object. The page may close during a wait, so later steps use
 * the provider container and a local copy of the project, and the controller is tested before each
 * use. The same bytes go to the preview and the register, so the recorded document is the one that
 * was shown. Registration adds the coroutine to the page's hooks at start-up.
 */
#include "features/reports/presentation/project_reports/close_out_review_producer.h"

#include "core/async/safe_reads.h"
#include "core/pdf/pdf_output.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/commercial/domain/commercial_variation_figures.h"
#include "features/delay_logs/data/delay_logs_providers.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/labour/data/project_labour_model_storage.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "features/programme/domain/programme_movement.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/progress/data/progress_providers.h"
#include "features/reports/data/lessons_analysis.h"
#include "features/reports/data/lessons_learned_pdf_service.h"
#include "features/reports/domain/project_reports_tabs.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "features/site_visits/data/site_visits_providers.h"
#include "features/variations/data/variations_providers.h"

#include <QPointer>

namespace corvane::reports {

namespace {

// A provider's list, or none when it fails.
template <typename P>
QCoro::Task<typename P::DataType> closeOutProviderList(ProviderContainer& container, P provider) {
    // Only reads that pass through here turn a failure into an empty list. The project, title
    // defaults, statement and labour loads below are awaited directly, so an error there ends the
    // whole run.
    QCoro::Task<typename P::DataType> pending = container.future(std::move(provider));
    QCoro::Task<typename P::DataType> safe = safeList(std::move(pending));
    typename P::DataType list = co_await std::move(safe);
    co_return list;
}

} // namespace

QString closeOutReviewFileName(const QString& projectName) {
    return actions::slug(projectName) + QStringLiteral("-close-out-review.pdf");
}

QCoro::Task<void> openLessonsLearnedReport(ProjectReportsController& page, projects::Project given) {
    // The page (and its controller) can close during any wait; the container outlives it.
    QPointer<ProjectReportsController> controller(&page);
    // Taken before the first wait, while the page is certain to exist. After latestProject() the
    // page reference is not used again.
    ProviderContainer& container = page.container();

    LessonsLearnedPdfInput input;
    QCoro::Task<projects::Project> rereading = page.latestProject(given);
    input.project = co_await std::move(rereading);
    // Later steps use this re-read project and not the one passed in, so the id, file name, client
    // and dates all come from the same reading.
    const projects::Project project = input.project;
    const QString projectId = project.id;

    // The load has to finish before the read below, which returns whatever the provider holds at
    // that moment.
    QCoro::Task<void> loadingDefaults = container.notifier(programme::programmeTitleDefaultsProvider).load();
    co_await std::move(loadingDefaults);
    input.titleDefaults = container.read(programme::programmeTitleDefaultsProvider);
    // The next load is a call on the controller itself, so a page that closed during the waits
    // above ends the run here, before anything is built or recorded.
    if (!controller) {
        co_return;
    }
    QCoro::Task<QList<programme::ProgrammeTask>> loadingTasks =
        controller->loadProgrammeTasksForReport(project);
    input.tasks = co_await std::move(loadingTasks);

    QCoro::Task<std::optional<QString>> loadingState = programme::loadProgrammeStateJson(projectId);
    const std::optional<QString> stateJson = co_await std::move(loadingState);
    // A project without stored programme state gives an empty list of movements and does not stop
    // the review.
    input.movements = stateJson ? programme::programmeMovementsFromStateJson(*stateJson)
                                : QList<programme::ProgrammeMovement>();

    input.progressUpdates =
        co_await closeOutProviderList(container, progress::progressUpdatesProvider(projectId));
    input.siteVisits = co_await closeOutProviderList(container, site_visits::siteVisitsProvider(projectId));
    input.delays = co_await closeOutProviderList(container, delay_logs::delayLogsProvider(projectId));
    // Kept aside and not stored in the input yet, because the statement read below may take its
    // place.
    const QList<variations::VariationLog> logRows =
        co_await closeOutProviderList(container, variations::variationLogsProvider(projectId));
    input.siteRecords =
        co_await closeOutProviderList(container, actions::projectActionItemsProvider(projectId));

    QCoro::Task<std::optional<QString>> loadingStatement = commercial::loadCommercialStatementJson(projectId);
    const std::optional<QString> statementText = co_await std::move(loadingStatement);
    const std::vector<variations::VariationLog> statementLogs =
        commercial::commercialVariationLogs(project, commercialJson(statementText));

    QCoro::Task<labour::ProjectLabourModel> loadingLabour = labour::loadProjectLabourModel(projectId);
    const labour::ProjectLabourModel model = co_await std::move(loadingLabour);
    // The financial position takes the raw statement text, while the variation lines above come
    // from its parsed form; both rest on the same read.
    input.financialPosition = lessonsFinancialPosition(project, statementText);
    input.labourComparison = lessonsLabourComparison(model);
    // One source or the other, never a mix. Two statement lines and five log rows give two
    // variations; no statement lines and five log rows give five.
    input.variations = statementLogs.empty()
                           ? logRows
                           : QList<variations::VariationLog>(statementLogs.begin(), statementLogs.end());

    const QByteArray bytes = LessonsLearnedPdfService().build(input);
    // The page format is ignored because the document is already built. The bytes are copied to a
    // local since captures belong to the lambda object and not to the coroutine's frame;
    // QByteArray shares its data, so the copy is cheap.
    PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> {
        const QByteArray copy = bytes;
        co_return copy;
    };
    QCoro::Task<bool> previewing = PdfOutput::layoutPdf(std::move(layout));
    // Whatever was done in the preview, the review counts as issued.
    co_await std::move(previewing);

    // Read after the preview has closed, and once only, so the reference and the end of the period
    // carry the same moment. The reference is precise to the minute, so two reviews issued within
    // one minute share it.
    const DateTime now = Clock::instance().now();
    // Designated initialisers must follow the order in which the struct declares its fields.
    issued_documents::PdfReportExport issue{
        .bytes = bytes,
        .fileName = closeOutReviewFileName(project.projectName),
        .issuedTo = project.clientName,
        .projectId = projectId,
        .reference = QStringLiteral("Close-Out Review - ") +
                     now.toQDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
        .reportType = QStringLiteral("Project Close-Out Review"),
        .title = QStringLiteral("Project Close-Out Review"),
        .workspaceId = project.workspaceId,
        .issuedBy = input.titleDefaults.companyName,
        .revisionReference = std::nullopt,
        .periodStart = project.projectStartDate,
        .periodEnd = now,
    };
    QCoro::Task<std::optional<QString>> recording =
        issued_documents::recordPdfReportExportTelling(std::move(issue));
    const std::optional<QString> notice = co_await std::move(recording);
    // Recording is finished by now, so a closed page or a missing owner widget costs only the
    // message, not the register entry.
    if (notice && controller && controller->owner()) {
        showCorvaneSnackBar(controller->owner(), *notice);
    }
    // The page reloads its register once this returns.
}

// Starts from the current hooks and writes the whole set back, so hooks registered earlier
// survive. Starting from an empty set would wipe them.
void registerCloseOutReviewProducer() {
    ProjectReportsHooks hooks = projectReportsHooks();
    hooks.openLessonsLearnedReport = [](ProjectReportsController& page, projects::Project project) {
        return openLessonsLearnedReport(page, std::move(project));
    };
    setProjectReportsHooks(std::move(hooks));
}

} // namespace corvane::reports
