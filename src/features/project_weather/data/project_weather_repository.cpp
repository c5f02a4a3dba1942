/*
 * Reads stored weather days straight from their table and requests new ones through a backend
 * function. list() maps each row with ProjectWeatherDay::fromJson, while
 * importFromProjectAddress() checks the answer in steps before WeatherImportResult::fromJson reads
 * it. The import returns only a summary, so the days themselves need a later list().
 */
#include "features/project_weather/data/project_weather_repository.h"

#include "core/backend/supabase_client.h"
#include "core/backend/table_absence.h"

#include <exception>

namespace corvane::project_weather {

namespace {

// Keeps the date part only: 23:30 on 5 March 2024 is sent as 2024-03-05.
QString weatherRequestDate(const DateTime& value) { return value.date().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

QCoro::Task<QList<ProjectWeatherDay>> ProjectWeatherRepository::list(QString projectId) const {
    backend::OrderOptions newestFirst;
    newestFirst.ascending = false;
    backend::TableQuery query = m_client.from(QStringLiteral("project_weather_days"));
    query.select().eq(QStringLiteral("project_id"), projectId).order(QStringLiteral("weather_date"), newestFirst);
    Json rows;
    // Any failure but an absent table is held here and rethrown after the handler, so the rows are
    // read only after a successful query.
    std::exception_ptr failure;
    try {
        rows = co_await query.execute();
    } catch (const std::exception& error) {
        if (backend::tableIsAbsent(error)) {
            co_return QList<ProjectWeatherDay>();
        }
        failure = std::current_exception();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    QList<ProjectWeatherDay> days;
    for (const Json& row : json::array(rows)) {
        days.append(ProjectWeatherDay::fromJson(row));
    }
    co_return days;
}

QCoro::Task<WeatherImportResult> ProjectWeatherRepository::importFromProjectAddress(QString projectId, DateTime from, DateTime to) const {
    const Json body = {{"projectId", projectId.toStdString()},
                       {"dateFrom", weatherRequestDate(from).toStdString()},
                       {"dateTo", weatherRequestDate(to).toStdString()}};
    const backend::InvokeOptions options;
    const backend::FunctionResponse response =
        co_await m_client.functions().invoke(QStringLiteral("import-project-weather"), body, options);
    if (!response.data.is_object()) {
        throw WeatherImportError("Weather import did not return a valid response.");
    }
    // A completed call can still carry an error, so this member is tested before the result is
    // read; null means success.
    const Json& error = json::member(response.data, "error");
    if (!error.is_null()) {
        const std::optional<QString> message = json::text(error);
        throw WeatherImportError(message ? message->toStdString() : json::dump(error).toStdString());
    }
    co_return WeatherImportResult::fromJson(response.data);
}

} // namespace corvane::project_weather
