#pragma once

#include "features/project_weather/domain/project_weather_day.h"
#include "features/project_weather/domain/weather_import_result.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <stdexcept>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::project_weather {

// An import the weather function refused or answered with something unreadable.
class WeatherImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lists a project's stored weather days and asks the backend to import more; the backend alone
// writes them.
class ProjectWeatherRepository {
public:
    explicit ProjectWeatherRepository(backend::SupabaseClient& client) : m_client(client) {}

    // Every stored day of the project, newest weather_date first; no time limit of its own. A
    // backend without the table gives no days; any other failure, and a row that cannot be read
    // (ProjectWeatherReadError), reaches the caller.
    QCoro::Task<QList<ProjectWeatherDay>> list(QString projectId) const;

    // Imports the days from `from` to `to` (their dates as written, any time of day ignored) for
    // the project's stored site address. The function's "error" text, an answer that is no object
    // ("Weather import did not return a valid response.") and a failing call reach the caller.
    QCoro::Task<WeatherImportResult> importFromProjectAddress(QString projectId, DateTime from, DateTime to) const;

private:
    backend::SupabaseClient& m_client;
};

} // namespace corvane::project_weather
