// "import-project-weather": fetches a project's daily site weather for a date range from the
// configured weather service and stores one row per returned day, replacing the rows already held
// for those dates, all at once. The caller must be able to read the project; the rows are written
// as the service, since nothing signed in may write them.
#include "edge_function.h"

#include "pg.h"

#include <QDate>
#include <QFile>

namespace corvane::backend::functions {
namespace {

constexpr int kWeatherMaxYears = 10;

// Reads a required date; an absent member fails like a malformed one. Formatting the parsed date
// back and comparing it holds the caller to the exact spelling, and 2024-02-30 fails as no real
// day.
QDate weatherBodyDate(const FunctionRequest& request, const char* key) {
    const QString text = request.text(key);
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid() || date.toString(QStringLiteral("yyyy-MM-dd")) != text) {
        throw FunctionError(400, QStringLiteral("%1 must be a date written yyyy-MM-dd.").arg(QLatin1String(key)));
    }
    return date;
}

// Both sides of the address comparison go through this: " 12  High St " and "12 high st" give the
// same key.
QString weatherAddressKey(const QString& address) { return address.simplified().toLower(); }

// The fixture's entry for `address`: {"sourceName", "locationLabel", "days": [{"date", readings...}]}
// under "addresses", matched ignoring case and repeated blanks.
Json fixtureWeatherFor(const QString& path, const QString& address) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FunctionError(502, QStringLiteral("Weather service could not be reached."));
    }
    const Json fixture = json::tryParse(file.readAll());
    const Json& addresses = json::member(fixture, "addresses");
    if (!addresses.is_object()) {
        throw FunctionError(502, QStringLiteral("Weather service gave an unreadable answer."));
    }
    // Keys are stored as written, so each is normalised in turn rather than looked up directly. If
    // two keys normalise alike, the first in iteration order wins. The entry is returned as a
    // copy, because the parsed fixture ends with this call.
    for (auto it = addresses.begin(); it != addresses.end(); ++it) {
        if (weatherAddressKey(QString::fromStdString(it.key())) == weatherAddressKey(address)) {
            return it.value();
        }
    }
    throw FunctionError(404, QStringLiteral("No weather was found for the project's site address."));
}

// A reading that is absent or no number becomes an empty parameter instead of 0, so "not measured"
// is not stored as, say, zero rainfall. Seventeen significant digits are enough to give back the
// same double.
PgParam weatherReadingParam(const Json& day, const char* column) {
    const std::optional<double> value = json::decimal(json::member(day, column));
    return value ? PgParam(QByteArray::number(*value, 'g', 17)) : PgParam();
}

PgParam weatherTextParam(const Json& day, const char* column) {
    const std::optional<QString> value = json::trimmedText(json::member(day, column));
    return value ? PgParam(value->toUtf8()) : PgParam();
}

// Refuses bad input first, then checks access as the caller, and writes as the service last. The
// write itself does not check the caller, so the access query must stay ahead of it.
FunctionReply importProjectWeather(FunctionContext& context, const FunctionRequest& request) {
    request.requireSignedIn();
    const QString projectId = request.text("projectId");
    if (!isUuid(projectId)) {
        throw FunctionError(400, QStringLiteral("projectId must be a project id."));
    }
    const QDate from = weatherBodyDate(request, "dateFrom");
    const QDate to = weatherBodyDate(request, "dateTo");
    if (from > to) {
        throw FunctionError(400, QStringLiteral("dateFrom must not be after dateTo."));
    }
    // The limit follows the calendar and includes its last day: from 2020-01-01, 2030-01-01 is
    // accepted and 2030-01-02 refused. From 2024-02-29 the last day is 2034-02-28.
    if (to > from.addYears(kWeatherMaxYears)) {
        throw FunctionError(400, QStringLiteral("The weather period may span at most ten years."));
    }

    QString address;
    // Row rules apply to this query, so a project the caller may not read gives no row and the
    // same 404 as one that does not exist.
    context.asCaller(request, [&](PgConnection& db) {
        const PgResult project = db.exec("SELECT coalesce(site_address, '') FROM public.projects WHERE id = $1::uuid", {projectId.toUtf8()});
        if (project.rows() == 0) {
            throw FunctionError(404, QStringLiteral("That project was not found."));
        }
        address = project.text(0, 0).trimmed();
    });
    if (address.isEmpty()) {
        throw FunctionError(400, QStringLiteral("Add a site address to the project before importing weather."));
    }

    QString fixturePath;
    bool configured = false;
    context.asService([&](PgConnection& db) {
        const PgResult setting = db.exec("SELECT provider, coalesce(fixture_path, '') FROM app_private.weather_provider_setting");
        // Kept apart from the path, because a configured row may still have an empty fixture_path.
        configured = setting.rows() > 0;
        fixturePath = configured ? setting.text(0, 1) : QString();
    });
    if (!configured) {
        throw FunctionError(503, QStringLiteral("Weather service is not configured."));
    }
    // Fetched before the writing starts, so a failure here leaves the stored days untouched.
    const Json weather = fixtureWeatherFor(fixturePath, address);
    const QString sourceName = json::textOr(json::member(weather, "sourceName"), QStringLiteral("Fixture weather"));
    const QString locationLabel = json::textOr(json::member(weather, "locationLabel"), address);

    int imported = 0;
    context.asService([&](PgConnection& db) {
        for (const Json& day : json::array(json::member(weather, "days"))) {
            const QDate date = QDate::fromString(json::textOr(json::member(day, "date")), QStringLiteral("yyyy-MM-dd"));
            // Both ends of the range count. Days outside it or with an unreadable date are skipped
            // without an error and left out of the total.
            if (!date.isValid() || date < from || date > to) {
                continue;
            }
            const QByteArray dateText = date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
            // Deletes only the date about to be inserted: dates in the range for which the service
            // returned nothing keep their earlier rows. If a date is listed twice, the later entry
            // replaces the earlier one and both are counted.
            db.exec("DELETE FROM public.project_weather_days WHERE project_id = $1::uuid AND weather_date = $2::date",
                    {projectId.toUtf8(), dateText});
            // Selecting from the project row takes workspace_id from the database, not from the
            // request.
            db.exec("INSERT INTO public.project_weather_days (project_id, workspace_id, weather_date, rainfall_mm, temperature_min_c,"
                    " temperature_max_c, wind_speed_mph, wind_gust_mph, conditions, source_name, station_name)"
                    " SELECT p.id, p.workspace_id, $2::date, $3::numeric, $4::numeric, $5::numeric, $6::numeric, $7::numeric, $8, $9, $10"
                    " FROM public.projects p WHERE p.id = $1::uuid",
                    {projectId.toUtf8(), dateText, weatherReadingParam(day, "rainfall_mm"), weatherReadingParam(day, "temperature_min_c"),
                     weatherReadingParam(day, "temperature_max_c"), weatherReadingParam(day, "wind_speed_mph"),
                     weatherReadingParam(day, "wind_gust_mph"), weatherTextParam(day, "conditions"), sourceName.toUtf8(),
                     weatherTextParam(day, "station_name")});
            ++imported;
        }
    });
    // The dates echo the requested range, not the days found; compare "imported" to see how many
    // were stored.
    return FunctionReply::json(Json{{"imported", imported},
                                    {"sourceName", sourceName.toStdString()},
                                    {"locationLabel", locationLabel.toStdString()},
                                    {"dateFrom", from.toString(QStringLiteral("yyyy-MM-dd")).toStdString()},
                                    {"dateTo", to.toString(QStringLiteral("yyyy-MM-dd")).toStdString()}});
}

} // namespace

// The token requirement is left at its default of true, so invoke() authenticates the request
// before the handler runs.
CORVANE_EDGE_FUNCTION(importProjectWeather, "import-project-weather", importProjectWeather);

} // namespace corvane::backend::functions
