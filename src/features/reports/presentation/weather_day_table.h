#pragma once

#include "features/programme/domain/programme_working_calendar.h"
#include "features/project_weather/domain/project_weather_day.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

class QTableView;
class QWidget;

namespace corvane::reports {

// The picture shown before a day's conditions, from the first word that matches.
enum class WeatherIcon { Snowflake, Thunderstorm, RainDrop, SolidCloud, CloudAndSky, Sun, CloudOutline };
WeatherIcon weatherIconFor(const std::optional<QString>& conditions);

struct WeatherThresholds {
    double coldC = 3;
    double rainfallMm = 3;
    double windMph = 23;
};

// The weather report sheet's day table: one row a day, earliest first; grey rows for programme
// non-working days, light red for working days passing the weather test, else white; readings
// extra-bold, red where a working day reaches that reading's threshold.
class WeatherDayTableModel final : public QAbstractTableModel {
public:
    enum Column { DateColumn, ConditionsColumn, RainfallColumn, TemperatureColumn, WindColumn, SourceColumn, ColumnCount };

    WeatherDayTableModel(programme::ProgrammeWorkingCalendar calendar, WeatherThresholds thresholds, QObject* parent = nullptr);

    void setRows(QList<project_weather::ProjectWeatherDay> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    bool isReached(const project_weather::ProjectWeatherDay& day, int column) const;

    programme::ProgrammeWorkingCalendar m_calendar;
    WeatherThresholds m_thresholds;
    QList<project_weather::ProjectWeatherDay> m_rows;
};

// A view of the model in a rounded frame, as tall as its rows and scrolling sideways when wider
// than its place. The view is "weatherDayTable".
QTableView* createWeatherDayTableView(WeatherDayTableModel* model, QWidget* parent);
// Keeps the view as tall as all of its rows.
void fitWeatherDayTableHeight(QTableView* view);

} // namespace corvane::reports
