/*
 * Binds each source of the delay log to a repository read, then turns what the reads give into
 * potential delay signals or linked commercial items. The binding step is synchronous and the only
 * one that touches the container; the loading coroutines get plain function objects and reach no
 * provider themselves. Six source tasks run independently and meet in one list that is sorted at
 * the end. Errors stop at the source that raised them, because each source coroutine catches
 * whatever its read or builder throws and answers an empty list.
 */
#include "features/delay_logs/data/delay_log_sources.h"

#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "features/programme/data/programme_tasks_provider.h"
#include "features/programme/domain/programme_movement.h"
#include "features/progress/data/progress_repository.h"
#include "features/project_weather/data/project_weather_providers.h"
#include "features/projects/data/project_contract_settings_store.h"
#include "features/site_visits/data/site_visits_repository.h"

#include <exception>
#include <memory>

namespace corvane::delay_logs {
namespace {

// Runs one source: its read, then its builder; any failure gives that source no signals.
template<typename Data, typename Build>
QCoro::Task<QList<PotentialDelaySignal>> delaySignalsFromSource(ProjectRead<Data> read, QString projectId, Build build) {
    if (!read) {
        co_return QList<PotentialDelaySignal>();
    }
    // The call of the read and the builder both sit inside the try, so an exception thrown before
    // there is a task to await, or while the data is turned into signals, ends the same way as a
    // failed request.
    try {
        // The read was taken by value, so its copy in this coroutine's frame keeps the repository
        // it captured alive until the awaited task is done. A reference parameter could dangle
        // after the first suspension.
        QCoro::Task<Data> reading = read(projectId);
        const Data data = co_await std::move(reading);
        const QList<PotentialDelaySignal> built = build(data);
        co_return built;
    } catch (...) {
        co_return QList<PotentialDelaySignal>();
    }
}

// Weather needs two reads for one builder, which the one-read helper above cannot express. Without
// either read there is nothing to judge the days by, so both must be set.
QCoro::Task<QList<PotentialDelaySignal>> weatherDelaySignals(ProjectRead<projects::ProjectContractSettings> settingsRead,
                                                             ProjectRead<QList<WeatherDayReading>> daysRead,
                                                             QString projectId) {
    if (!settingsRead || !daysRead) {
        co_return QList<PotentialDelaySignal>();
    }
    try {
        // Both reads start before either is awaited: a read started after a wait could find the
        // client gone with a page closed meanwhile.
        QCoro::Task<projects::ProjectContractSettings> settingsReading = settingsRead(projectId);
        QCoro::Task<QList<WeatherDayReading>> daysReading = daysRead(projectId);
        // The waits follow one another but the requests overlap. A failure of either read leaves
        // the whole weather source empty, even when the other one succeeded.
        const projects::ProjectContractSettings settings = co_await std::move(settingsReading);
        const QList<WeatherDayReading> days = co_await std::move(daysReading);
        const QList<PotentialDelaySignal> built = signalsFromWeather(days, settings);
        co_return built;
    } catch (...) {
        co_return QList<PotentialDelaySignal>();
    }
}

// Copies the stored day field by field into the type the signal rules take. A field added to both
// types reaches the rules only when it is copied here as well.
WeatherDayReading delayWeatherReadingOf(const project_weather::ProjectWeatherDay& day) {
    WeatherDayReading reading;
    reading.weatherDate = day.weatherDate;
    reading.rainfallMm = day.rainfallMm;
    reading.temperatureMinC = day.temperatureMinC;
    reading.windSpeedMph = day.windSpeedMph;
    reading.windGustMph = day.windGustMph;
    reading.conditions = day.conditions;
    reading.stationName = day.stationName;
    reading.notes = day.notes;
    reading.sourceName = day.sourceName;
    return reading;
}

// The repository comes in as a shared pointer by value so that this frame owns a share of it
// across the wait. Nothing is caught here: a failed list goes up to weatherDelaySignals, which
// turns it into no signals.
QCoro::Task<QList<WeatherDayReading>> delayWeatherDaysFrom(std::shared_ptr<project_weather::ProjectWeatherRepository> repository,
                                                           QString projectId) {
    const QList<project_weather::ProjectWeatherDay> stored = co_await repository->list(std::move(projectId));
    QList<WeatherDayReading> readings;
    readings.reserve(stored.size());
    for (const project_weather::ProjectWeatherDay& day : stored) {
        readings.append(delayWeatherReadingOf(day));
    }
    co_return readings;
}

} // namespace

// Everything is read from the container before this returns, and each lambda captures a shared
// pointer by value. Copies of the returned struct therefore share the same repositories and keep
// them alive.
DelaySignalSourceReads delaySignalSourceReads(ProviderContainer& container) {
    backend::SupabaseClient* client = container.read(backend::supabaseProvider);
    // A load goes on after its page is closed, and the client may go before it ends: what reads
    // after a wait holds the client's shared core, never the client.
    const std::shared_ptr<backend::ClientCore> core = client->core();
    const std::shared_ptr<actions::ProjectActionItemsRepository> siteRecords =
        container.read(actions::projectActionItemsRepositoryProvider);
    const std::shared_ptr<programme::ProgrammeRepository> programmeRows =
        container.read(programme::programmeRepositoryProvider);
    // These two repositories are made here from the client rather than read from a provider, so
    // each call of this function gets its own pair, owned by the lambdas below.
    const auto progress = std::make_shared<progress::ProgressRepository>(*client);
    const auto visits = std::make_shared<site_visits::SiteVisitsRepository>(*client);
    const std::shared_ptr<project_weather::ProjectWeatherRepository> weather =
        container.read(project_weather::projectWeatherRepositoryProvider);

    DelaySignalSourceReads reads;
    reads.siteRecords = [siteRecords](QString projectId) { return siteRecords->listForProject(std::move(projectId)); };
    reads.programmeRows = [programmeRows](QString projectId) { return programmeRows->list(std::move(projectId)); };
    // Captures nothing, since the loader is a free function that takes only the project id.
    reads.programmeStateJson = [](QString projectId) { return programme::loadProgrammeStateJson(std::move(projectId)); };
    reads.progressUpdates = [progress](QString projectId) { return progress->list(std::move(projectId)); };
    reads.siteVisits = [visits](QString projectId) { return visits->list(std::move(projectId)); };
    reads.contractSettings = [core](QString projectId) { return projects::loadProjectContractSettings(core, std::move(projectId)); };
    reads.weatherDays = [weather](QString projectId) { return delayWeatherDaysFrom(weather, std::move(projectId)); };
    return reads;
}

QCoro::Task<QList<PotentialDelaySignal>> loadPotentialDelaySignals(DelaySignalSourceReads reads, QString projectId) {
    // Taken once before any source starts, so actions and programme rows are measured against the
    // same day even when the load runs past midnight.
    const QDate today = Clock::instance().today();
    // Tasks start when made: all six run side by side and are awaited in source order.
    QCoro::Task<QList<PotentialDelaySignal>> fromActions = delaySignalsFromSource(
        reads.siteRecords, projectId,
        [today](const QList<actions::ProjectActionItem>& items) { return signalsFromActions(items, today); });
    QCoro::Task<QList<PotentialDelaySignal>> fromProgramme = delaySignalsFromSource(
        reads.programmeRows, projectId,
        [today](const QList<programme::ProgrammeTask>& rows) { return signalsFromProgramme(rows, today); });
    QCoro::Task<QList<PotentialDelaySignal>> fromMovements =
        delaySignalsFromSource(reads.programmeStateJson, projectId, [](const std::optional<QString>& state) {
            // A project without a stored state is passed on as an empty text instead of being left
            // out here, so the parser decides what it means.
            return signalsFromProgrammeMovements(programme::programmeMovementsFromStateJson(state.value_or(QString())));
        });
    QCoro::Task<QList<PotentialDelaySignal>> fromProgress =
        delaySignalsFromSource(reads.progressUpdates, projectId, [](const QList<progress::ProgressUpdate>& updates) {
            return signalsFromProgress(updates);
        });
    QCoro::Task<QList<PotentialDelaySignal>> fromVisits =
        delaySignalsFromSource(reads.siteVisits, projectId, [](const QList<site_visits::SiteVisit>& visits) {
            return signalsFromSiteVisits(visits);
        });
    QCoro::Task<QList<PotentialDelaySignal>> fromWeather =
        weatherDelaySignals(reads.contractSettings, reads.weatherDays, projectId);

    // Each source task already holds its failures back, so a bad source does not stop the awaits
    // after it. Waiting in turn costs about as much as the slowest source: with one of 3 s and
    // five of 1 s, the later five are ready when their turn comes.
    QList<PotentialDelaySignal> all = co_await std::move(fromActions);
    all.append(co_await std::move(fromProgramme));
    all.append(co_await std::move(fromMovements));
    all.append(co_await std::move(fromProgress));
    all.append(co_await std::move(fromVisits));
    all.append(co_await std::move(fromWeather));
    // Sorting has to wait for the last append, as it orders signals across sources and not within
    // one.
    sortPotentialDelaySignals(all);
    const QList<PotentialDelaySignal> sorted = all;
    co_return sorted;
}

QCoro::Task<QList<LinkedCommercialEotItem>> loadLinkedCommercialEotItems(ProjectRead<std::optional<QString>> statementJson,
                                                                         QString projectId) {
    if (!statementJson) {
        co_return QList<LinkedCommercialEotItem>();
    }
    try {
        QCoro::Task<std::optional<QString>> reading = statementJson(projectId);
        const std::optional<QString> text = co_await std::move(reading);
        if (!text) {
            co_return QList<LinkedCommercialEotItem>();
        }
        // Today is read after the wait here, so it is the day the statement is parsed, not the day
        // the load began.
        const QList<LinkedCommercialEotItem> items = linkedCommercialEotItemsFromStatement(*text, Clock::instance().today());
        co_return items;
    } catch (...) {
        co_return QList<LinkedCommercialEotItem>();
    }
}

} // namespace corvane::delay_logs
