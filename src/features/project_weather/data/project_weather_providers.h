#pragma once

#include "features/project_weather/data/project_weather_repository.h"

#include "core/state/family.h"
#include "core/state/provider.h"

#include <QList>
#include <QString>

#include <memory>

namespace corvane::project_weather {

// The one weather repository, on auth::supabaseProvider's client (rebuilt with it).
extern const Provider<std::shared_ptr<ProjectWeatherRepository>> projectWeatherRepositoryProvider;

// A project's stored weather days, fetched once per first reader and dropped with the last one;
// the background sync pulse does not refresh them.
extern const Family<AsyncProvider<QList<ProjectWeatherDay>>, QString> projectWeatherDaysProvider;

} // namespace corvane::project_weather
