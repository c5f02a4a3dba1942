/*
 * Shares one repository between the per-project fetches and runs each fetch in a coroutine that
 * holds a reference to it.
 */
#include "features/project_weather/data/project_weather_providers.h"

#include "features/auth/data/auth_providers.h"

namespace corvane::project_weather {

namespace {

// Takes the shared pointer by value: the coroutine frame keeps the repository alive until list()
// ends, even if the provider has rebuilt or dropped it meanwhile.
QCoro::Task<QList<ProjectWeatherDay>> loadProjectWeatherDays(std::shared_ptr<ProjectWeatherRepository> repository, QString projectId) {
    co_return co_await repository->list(std::move(projectId));
}

} // namespace

const Provider<std::shared_ptr<ProjectWeatherRepository>> projectWeatherRepositoryProvider(
    [](Ref ref) { return std::make_shared<ProjectWeatherRepository>(*ref.watch(auth::supabaseProvider)); },
    {.name = QStringLiteral("projectWeatherRepositoryProvider")});

const Family<AsyncProvider<QList<ProjectWeatherDay>>, QString> projectWeatherDaysProvider(
    [](Ref ref, QString projectId) { return loadProjectWeatherDays(ref.watch(projectWeatherRepositoryProvider), std::move(projectId)); },
    {.name = QStringLiteral("projectWeatherDaysProvider")});

} // namespace corvane::project_weather
