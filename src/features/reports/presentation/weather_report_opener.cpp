/*
 * Gathers what the weather report needs, one awaited step after another, and then waits for the
 * sheet to close. The page may disappear during any of these waits, so it is tested again before
 * it is used. Exceptions are turned into a text inside the try block and shown after it, which
 * lets success and failure share the same ending.
 */
#include "features/reports/presentation/weather_report_opener.h"

#include "core/backend/supabase_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "features/programme/domain/programme_working_calendar.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/projects/data/project_contract_settings_store.h"
#include "features/reports/presentation/weather_report_sheet.h"

#include <exception>
#include <optional>

namespace corvane::reports {

namespace {

// Wraps a plain value in a task, so that both branches of the conditional in openWeatherReport()
// have the same type.
QCoro::Task<projects::Project> weatherGivenProject(projects::Project project) {
    co_return project;
}

} // namespace

QCoro::Task<void> openWeatherReport(WeatherReportPageHooks hooks, projects::Project project) {
    // Nothing is awaited between this test and setPreparing(true), so a second click cannot slip
    // in between them.
    if (hooks.isPreparing && hooks.isPreparing()) {
        co_return;
    }
    if (hooks.setPreparing) {
        hooks.setPreparing(true);
    }
    ProviderContainer* container = hooks.container;
    std::optional<QString> failure;
    try {
        QCoro::Task<projects::Project> rereading =
            hooks.latestProject ? hooks.latestProject(project) : weatherGivenProject(project);
        const projects::Project latest = co_await std::move(rereading);
        // The load has to finish before the defaults are read from the provider further down.
        QCoro::Task<void> loadingDefaults = container->notifier(programme::programmeTitleDefaultsProvider).load();
        co_await std::move(loadingDefaults);
        backend::SupabaseClient* client = container->read(backend::supabaseProvider);
        QCoro::Task<projects::ProjectContractSettings> loadingSettings = projects::loadProjectContractSettings(*client, latest.id);
        const projects::ProjectContractSettings settings = co_await std::move(loadingSettings);
        QCoro::Task<std::optional<QString>> loadingState = programme::loadProgrammeStateJson(latest.id);
        const std::optional<QString> stateJson = co_await std::move(loadingState);
        const programme::ProgrammeWorkingCalendar calendar = programme::ProgrammeWorkingCalendar::fromStateJson(stateJson.value_or(QString()));
        if (!hooks.page) {
            co_return;
        }
        const programme::ProgrammeTitleDefaults defaults = container->read(programme::programmeTitleDefaultsProvider);
        const projects::WeatherReviewThresholds thresholds = settings.weatherReviewThresholds();
        QCoro::Task<bool> showing = showWeatherReportSheet(hooks.page, *container, defaults, latest, calendar, thresholds.coldC,
                                                           thresholds.rainfallMm, thresholds.windMph);
        const bool issued = co_await std::move(showing);
        if (issued && hooks.page && hooks.refreshReportExportLog) {
            hooks.refreshReportExportLog();
        }
    } catch (const std::exception& error) {
        failure = QStringLiteral("Weather report could not be opened. ") + QString::fromUtf8(error.what());
    }
    // The busy flag belongs to the page, so it is left alone once the page is gone.
    if (!hooks.page) {
        co_return;
    }
    if (failure) {
        showCorvaneSnackBar(hooks.page, *failure);
    }
    // Reached after success and failure alike. On success the sheet has already closed, so the
    // page stays busy for as long as the sheet is open.
    if (hooks.setPreparing) {
        hooks.setPreparing(false);
    }
}

} // namespace corvane::reports
