/*
 * Collects what a progress report is built from into one ProgressReportSources value, through a
 * chain of waits run one after another, then moves that value into the state behind the options
 * sheet. The project is re-read first because its id and contents feed the later loads. Record
 * lists go through safeProviderList, so a failing one does not stop the report, while the
 * programme state, commercial statement and contract settings are awaited bare and their errors
 * leave the coroutine. The page may go during a wait, so it is tested again before it is used.
 * Registration puts two lambdas into the page's hooks that lead here.
 */
#include "features/reports/presentation/project_reports/progress_report_producer.h"

#include "core/async/safe_reads.h"
#include "core/backend/supabase_provider.h"
#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/commercial/domain/commercial_variation_figures.h"
#include "features/delay_logs/data/delay_logs_providers.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "features/programme/domain/programme_movement.h"
#include "features/programme/domain/programme_working_calendar.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/progress/data/progress_providers.h"
#include "features/project_weather/data/project_weather_providers.h"
#include "features/projects/data/project_contract_settings_store.h"
#include "features/reports/domain/project_reports_tabs.h"
#include "features/reports/presentation/progress_report_opening.h"
#include "features/reports/presentation/progress_report_options_sheet.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "features/site_visits/data/site_visits_providers.h"
#include "features/variations/data/variations_providers.h"

#include <QPointer>

#include <memory>

namespace corvane::reports {

namespace {

// A provider's list, or none when it fails.
template<typename P>
QCoro::Task<typename P::DataType> safeProviderList(ProviderContainer& container, P provider) {
    QCoro::Task<typename P::DataType> pending = container.future(std::move(provider));
    QCoro::Task<typename P::DataType> safe = safeList(std::move(pending));
    typename P::DataType list = co_await std::move(safe);
    co_return list;
}

} // namespace

// `project` and `reportEndDate` are taken by value so they live in the coroutine frame. `page` is
// a plain reference and is used directly until the first wait; after that it is reached through
// `controller`.
QCoro::Task<void> openProgressReport(ProjectReportsController& page, projects::Project project, std::optional<QDate> reportEndDate) {
    // The page (and its controller) can close during any wait; the container outlives it.
    QPointer<ProjectReportsController> controller(&page);
    // Tracked apart from the controller because the sheet is built on this widget, so both are
    // tested before it opens.
    QPointer<QWidget> owner(page.owner());
    ProviderContainer& container = page.container();

    ProgressReportSources sources;
    // The loads below use `sources.project` and its id, not the argument, so the report works from
    // the re-read copy.
    QCoro::Task<projects::Project> rereading = page.latestProject(project);
    sources.project = co_await std::move(rereading);
    const QString projectId = sources.project.id;

    // The load has to finish before the provider is read on the lines below, otherwise the read
    // could return the state from before it.
    QCoro::Task<void> loadingDefaults = container.notifier(programme::programmeTitleDefaultsProvider).load();
    co_await std::move(loadingDefaults);
    sources.titleDefaults = container.read(programme::programmeTitleDefaultsProvider);
    // The next step calls a method on the controller. The loads after it need just the container
    // and the project id, so the following test can wait until the sheet is due.
    if (!controller) {
        co_return;
    }

    // loadProgrammeTasksForReport binds the container before its first wait and touches no member
    // afterwards, so it can finish even if the controller goes meanwhile.
    QCoro::Task<QList<programme::ProgrammeTask>> loadingTasks = controller->loadProgrammeTasksForReport(sources.project);
    sources.tasks = co_await std::move(loadingTasks);

    // One text feeds both the movements and the calendar, so the two describe the same saved
    // state. When nothing is saved, both parsers receive a null string.
    QCoro::Task<std::optional<QString>> loadingState = programme::loadProgrammeStateJson(projectId);
    const QString stateJson = (co_await std::move(loadingState)).value_or(QString());
    sources.programmeMovements = programme::programmeMovementsFromStateJson(stateJson);
    sources.calendar = programme::ProgrammeWorkingCalendar::fromStateJson(stateJson);

    // From here a failing list costs the report that list alone; the remaining loads still run.
    sources.progressUpdates = co_await safeProviderList(container, progress::progressUpdatesProvider(projectId));
    sources.siteVisits = co_await safeProviderList(container, site_visits::siteVisitsProvider(projectId));
    sources.delayLogs = co_await safeProviderList(container, delay_logs::delayLogsProvider(projectId));
    const QList<variations::VariationLog> storeVariations =
        co_await safeProviderList(container, variations::variationLogsProvider(projectId));

    // The statement's variations are derived from its JSON and the re-read project, and stay apart
    // from the stored ones until progressReportVariationLogs settles which are used.
    QCoro::Task<std::optional<QString>> loadingStatement = commercial::loadCommercialStatementJson(projectId);
    const std::optional<QString> statementText = co_await std::move(loadingStatement);
    const std::vector<variations::VariationLog> statementLogs =
        commercial::commercialVariationLogs(sources.project, commercialJson(statementText));
    // commercialVariationLogs returns a std::vector, so the logs are copied into the QList that
    // the next call is given.
    const QList<variations::VariationLog> statementVariations(statementLogs.begin(), statementLogs.end());
    sources.variations = progressReportVariationLogs(statementVariations, storeVariations);

    sources.weatherDays = co_await safeProviderList(container, project_weather::projectWeatherDaysProvider(projectId));
    sources.siteRecords = co_await safeProviderList(container, actions::projectActionItemsProvider(projectId));

    backend::SupabaseClient* client = container.read(backend::supabaseProvider);
    // Not wrapped like the lists: without these settings no thresholds can be applied, so an error
    // here ends the run before a sheet exists.
    QCoro::Task<projects::ProjectContractSettings> loadingSettings = projects::loadProjectContractSettings(*client, projectId);
    const projects::ProjectContractSettings settings = co_await std::move(loadingSettings);

    // No wait lies between this test and the building of the sheet, so its result still holds
    // there.
    if (!controller || !owner) {
        co_return;
    }
    // Has to come before `sources` is moved into the sheet state below.
    applyProgressReportThresholds(sources, settings);
    // The start on site stays unset: the report falls back to the project's own start date.

    const QString defaultRevision = sources.titleDefaults.revisionReference;
    // The revision was copied out first because `sources` is moved from in this same call. The
    // sheet and this coroutine share the state.
    auto state = std::make_shared<ProgressReportSheetState>(std::move(sources), reportEndDate, QDate::currentDate(), defaultRevision);
    auto* sheet = new ProgressReportOptionsSheet(owner, state);
    co_await showProgressReportOptionsSheet(sheet);
    // The page reloads its register once this returns.
}

// Hooks are replaced as a whole, so this edits a copy of the current set and writes it back;
// starting from an empty set would drop what other producers registered.
void registerProgressReportProducer() {
    ProjectReportsHooks hooks = projectReportsHooks();
    // A wrapper is needed because a default argument is not part of a function's type: the
    // two-parameter hook cannot hold openProgressReport directly.
    hooks.openProgressReport = [](ProjectReportsController& page, projects::Project project) {
        return openProgressReport(page, std::move(project));
    };
    hooks.openProgressReportEndingOn = [](ProjectReportsController& page, projects::Project project, std::optional<QDate> reportEndDate) {
        return openProgressReport(page, std::move(project), reportEndDate);
    };
    // The changes above touch the local copy; the page sees them once this call stores it.
    setProjectReportsHooks(std::move(hooks));
}

} // namespace corvane::reports
