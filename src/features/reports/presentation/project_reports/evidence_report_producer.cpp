/*
 * Runs the project evidence report from gathering to register entry as one coroutine. It fills a
 * single inputs object source by source, lets the commercial statement override the variation
 * figures, shows a review sheet, and then builds the pack from the same inputs and the options
 * chosen there. The finished bytes go first to the preview and then to the issued-document
 * register. Between stages it checks that the page is still there and stops if not. The page
 * reaches all this through a hook that must be registered beforehand.
 */
#include "features/reports/presentation/project_reports/evidence_report_producer.h"

#include "core/async/safe_reads.h"
#include "core/backend/supabase_provider.h"
#include "core/pdf/pdf_output.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/commercial/domain/commercial_variation_figures.h"
#include "features/delay_logs/data/delay_logs_providers.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/progress/data/progress_providers.h"
#include "features/project_weather/data/project_weather_providers.h"
#include "features/projects/data/defects_workflow_storage.h"
#include "features/projects/data/project_contract_settings_store.h"
#include "features/projects/domain/defects_workflow_state.h"
#include "features/reports/data/project_evidence_report_pdf.h"
#include "features/reports/domain/project_reports_tabs.h"
#include "features/reports/presentation/project_evidence_review_sheet.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "features/site_visits/data/site_visits_providers.h"
#include "features/variations/data/variations_providers.h"

#include <QDateTime>
#include <QPointer>

namespace corvane::reports {

namespace {

const QString kEvidenceReportType = QStringLiteral("Project Evidence Report");

template<typename P>
QCoro::Task<typename P::DataType> evidenceSafeList(ProviderContainer& container, P provider) {
    QCoro::Task<typename P::DataType> pending = container.future(std::move(provider));
    QCoro::Task<typename P::DataType> safe = safeList(std::move(pending));
    typename P::DataType list = co_await std::move(safe);
    co_return list;
}

// The bytes are taken by value so that the coroutine frame holds its own copy while the preview
// awaits it.
QCoro::Task<QByteArray> evidencePackBytes(QByteArray bytes) { co_return bytes; }

} // namespace

// The page reference is used only before the first wait; afterwards everything goes through the
// guarded controller pointer. Code added after a co_await must do the same and call gone() before
// touching the controller or the owner.
QCoro::Task<void> openAdjudicationReport(ProjectReportsController& page, projects::Project project) {
    // The page (and its controller) can close during any wait; the container outlives it.
    QPointer<ProjectReportsController> controller(&page);
    QPointer<QWidget> owner(page.owner());
    ProviderContainer& container = page.container();
    const auto gone = [&] { return !controller || !owner; };

    ProjectEvidenceReportInputs inputs;
    QCoro::Task<projects::Project> rereading = page.latestProject(project);
    // From here on inputs.project replaces the parameter, so the id, names and dates in the pack
    // and the register entry come from the fresh read.
    inputs.project = co_await std::move(rereading);
    if (gone()) {
        co_return;
    }
    const QString projectId = inputs.project.id;

    QCoro::Task<void> loadingDefaults = container.notifier(programme::programmeTitleDefaultsProvider).load();
    co_await std::move(loadingDefaults);
    if (gone()) {
        co_return;
    }
    inputs.titleDefaults = container.read(programme::programmeTitleDefaultsProvider);

    QCoro::Task<QList<programme::ProgrammeTask>> loadingTasks = controller->loadProgrammeTasksForReport(inputs.project);
    inputs.programmeTasks = co_await std::move(loadingTasks);
    if (gone()) {
        co_return;
    }

    // One read of the state feeds both the movements and the working calendar, so the two cannot
    // come from different saves.
    QCoro::Task<std::optional<QString>> loadingState = programme::loadProgrammeStateJson(projectId);
    const std::optional<QString> stateJson = co_await std::move(loadingState);
    inputs.programmeMovements = programme::programmeMovementsFromStateJson(stateJson.value_or(QString()));
    inputs.workingCalendar = programme::ProgrammeWorkingCalendar::fromStateJson(stateJson.value_or(QString()));

    // These reads run one after another without checking the page in between, since they need only
    // the container and the copied project id. The check after the last one guards the next use of
    // the controller.
    inputs.progressUpdates = co_await evidenceSafeList(container, progress::progressUpdatesProvider(projectId));
    inputs.siteVisits = co_await evidenceSafeList(container, site_visits::siteVisitsProvider(projectId));
    inputs.delayLogs = co_await evidenceSafeList(container, delay_logs::delayLogsProvider(projectId));
    QCoro::Task<std::optional<variations::VariationFinancialSummary>> pendingSummary =
        container.future(variations::variationFinancialSummaryProvider(projectId));
    QCoro::Task<std::optional<std::optional<variations::VariationFinancialSummary>>> safeSummary = safeValue(std::move(pendingSummary));
    // There are two layers of optional here, one added by safeValue and one from the provider
    // itself. Either being empty ends up as no summary.
    inputs.variationSummary = (co_await std::move(safeSummary)).value_or(std::nullopt);
    inputs.variationLogs = co_await evidenceSafeList(container, variations::variationLogsProvider(projectId));
    inputs.weatherDays = co_await evidenceSafeList(container, project_weather::projectWeatherDaysProvider(projectId));
    inputs.siteRecords = co_await evidenceSafeList(container, actions::projectActionItemsProvider(projectId));
    if (gone()) {
        co_return;
    }

    // The controller may have no register of its own, in which case the free function of the same
    // name does the reading.
    issued_documents::ReportExportRegister* reg = controller->exportRegister();
    QCoro::Task<QList<issued_documents::ReportExportLogEntry>> loadingLog =
        reg ? reg->loadReportExportLog(projectId) : issued_documents::loadReportExportLog(projectId);
    inputs.issuedDocuments = co_await std::move(loadingLog);

    QCoro::Task<std::optional<QString>> loadingDefects = projects::loadDefectsWorkflowJson(projectId);
    inputs.handoverDocuments = projects::defectsWorkflowStateFromJson(co_await std::move(loadingDefects)).handoverDocuments;

    QCoro::Task<std::optional<QString>> loadingStatement = commercial::loadCommercialStatementJson(projectId);
    const std::optional<QString> statementText = co_await std::move(loadingStatement);
    const std::optional<Json> statement = commercialJson(statementText);
    // This must follow the provider reads, because it overwrites them. Logs in the statement
    // replace the whole list and are not merged: 5 provider logs and 2 in the statement leave 2,
    // while none in the statement leaves the 5.
    const std::vector<variations::VariationLog> statementLogs = commercial::commercialVariationLogs(inputs.project, statement);
    if (!statementLogs.empty()) {
        inputs.variationLogs = QList<variations::VariationLog>(statementLogs.begin(), statementLogs.end());
    }
    // The summary is decided separately from the logs, so a statement may replace one and leave
    // the other as the provider gave it.
    if (auto summary = commercial::commercialVariationFinancialSummary(inputs.project, statement)) {
        inputs.variationSummary = summary;
    }
    inputs.commercialIssueLog = adjudicationCommercialIssueLogFromJson(statementText);
    inputs.variationEvidence = adjudicationVariationEvidenceFromJson(statementText);

    backend::SupabaseClient* client = container.read(backend::supabaseProvider);
    QCoro::Task<projects::ProjectContractSettings> loadingSettings = projects::loadProjectContractSettings(*client, projectId);
    const projects::WeatherReviewThresholds thresholds = (co_await std::move(loadingSettings)).weatherReviewThresholds();
    inputs.thresholds = EvidenceWeatherThresholds{thresholds.coldC, thresholds.rainfallMm, thresholds.windMph};
    if (gone()) {
        co_return;
    }

    // The card can be used again while the user reviews; a modal sheet takes its presses.
    controller->holdBusyDuringRun(ReportsProducer::EvidenceReport, false);
    // The values are positional and must keep this order. The variation logs are those left after
    // the statement's override, so the user reviews the same logs the pack is built from.
    ProjectEvidenceReviewInputs review{inputs.project,     inputs.programmeTasks, inputs.programmeMovements, inputs.progressUpdates,
                                       inputs.siteVisits,  inputs.delayLogs,      inputs.variationLogs,      inputs.weatherDays,
                                       inputs.siteRecords, inputs.issuedDocuments, inputs.thresholds};
    auto* sheet = new ProjectEvidenceReviewSheet(owner, std::move(review));
    QCoro::Task<std::optional<AdjudicationReportOptions>> reviewing = showProjectEvidenceReviewSheet(sheet);
    const std::optional<AdjudicationReportOptions> chosen = co_await std::move(reviewing);
    // Without chosen options the run ends here, with no pack built and nothing registered.
    if (!chosen || gone()) {
        co_return;
    }
    // The flag was cleared for the review only; it is held again before the build so that the card
    // shows as busy through the preview and the registering.
    controller->holdBusyDuringRun(ReportsProducer::EvidenceReport, true);
    inputs.options = *chosen;

    // The pack is built once, and the preview and the register share these bytes, so the
    // registered document is the one that was shown. The layout callback ignores the page format
    // it is given.
    const QByteArray bytes = buildAdjudicationEvidenceReportPdf(inputs);
    const PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) { return evidencePackBytes(bytes); };
    QCoro::Task<bool> previewing = PdfOutput::layoutPdf(layout);
    // The returned bool is dropped: the report is registered whether or not it was printed,
    // provided the page is still open.
    co_await std::move(previewing);
    if (gone()) {
        co_return;
    }

    // The clock is read after the preview closes, and one reading serves both the reference and
    // the period's end. A preview opened at 14:05 and closed at 14:20 gives a reference ending in
    // 14:20.
    const DateTime now = Clock::instance().now();
    issued_documents::PdfReportExport issue{
        .bytes = bytes,
        .fileName = projectEvidenceReportFileName(inputs.project.projectName),
        .issuedTo = inputs.project.clientName,
        .projectId = inputs.project.id,
        .reference = kEvidenceReportType + QStringLiteral(" - ") +
                     now.toQDateTime().toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
        .reportType = kEvidenceReportType,
        .title = kEvidenceReportType,
        .workspaceId = inputs.project.workspaceId,
        .issuedBy = inputs.titleDefaults.companyName,
        .periodStart = inputs.project.projectStartDate,
        .periodEnd = now};
    // Fetched again because the earlier pointer was read before the review and the preview, both
    // of which can take any length of time.
    reg = controller->exportRegister();
    QCoro::Task<std::optional<QString>> registering =
        reg ? reg->recordPdfReportExportTelling(std::move(issue))
            : issued_documents::recordPdfReportExportTelling(std::move(issue));
    const std::optional<QString> notice = co_await std::move(registering);
    // The entry has already been attempted by now; a page that closed meanwhile only misses the
    // message.
    if (notice && !gone()) {
        showCorvaneSnackBar(owner.data(), *notice);
    }
    // The page reloads its register once this returns.
}

void registerEvidenceReportProducer() {
    // The whole set is copied, one hook changed and the set written back. Starting from an empty
    // set would drop the hooks other producers have registered.
    ProjectReportsHooks hooks = projectReportsHooks();
    hooks.openAdjudicationReport = [](ProjectReportsController& page, projects::Project project) {
        return openAdjudicationReport(page, std::move(project));
    };
    setProjectReportsHooks(std::move(hooks));
}

} // namespace corvane::reports
