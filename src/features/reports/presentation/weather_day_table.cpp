/*
 * Turns a list of weather days into a coloured, read-only table and builds the view that shows it.
 * Rows arrive through setRows(), which resets the model; the view listens for that reset and
 * refits its fixed height, so the caller need not resize it. When the view paints, data() works
 * out text, icon, colours and font afresh from the day, the working calendar and the thresholds.
 * Both colour decisions ask the calendar first, so a non-working day is not painted as a warning.
 */
#include "features/reports/presentation/weather_day_table.h"

#include "features/reports/domain/weather_report_rows.h"
#include "features/reports/domain/weather_report_texts.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QScrollBar>
#include <QTableView>

namespace corvane::reports {

namespace {

const QString kWeatherTableMissing = QStringLiteral("—");
const QColor kWeatherTableInk(0x0F, 0x17, 0x2A);
const QColor kWeatherTableRed(0xB9, 0x1C, 0x1C);
const QColor kWeatherTableNonWorking(0xE2, 0xE8, 0xF0);
const QColor kWeatherTableHighlight(0xFF, 0xE4, 0xE6);

// SolidCloud and CloudOutline share one glyph and differ in colour alone. With no default label, a
// compiler that checks enum switches can point out a value added later.
QIcon weatherTableIcon(WeatherIcon icon) {
    switch (icon) {
    case WeatherIcon::Snowflake:
        return glyphIcon(QStringLiteral("\u2744"), QColor(0x03, 0x69, 0xA1));
    case WeatherIcon::Thunderstorm:
        return glyphIcon(QStringLiteral("\u26A1"), QColor(0x7C, 0x3A, 0xED));
    case WeatherIcon::RainDrop:
        return glyphIcon(QStringLiteral("\u2614"), QColor(0x02, 0x84, 0xC7));
    case WeatherIcon::SolidCloud:
        return glyphIcon(QStringLiteral("\u2601"), QColor(0x47, 0x55, 0x69));
    case WeatherIcon::CloudAndSky:
        return glyphIcon(QStringLiteral("\u26C5"), QColor(0x0E, 0xA5, 0xE9));
    case WeatherIcon::Sun:
        return glyphIcon(QStringLiteral("\u2600"), QColor(0xF5, 0x9E, 0x0B));
    case WeatherIcon::CloudOutline:
        break;
    }
    return glyphIcon(QStringLiteral("\u2601"), QColor(0x94, 0xA3, 0xB8));
}

// Null and blank conditions end up the same after trimming: a non-working day holding only spaces
// shows "Non-working day · Not recorded".
QString weatherTableConditions(const project_weather::ProjectWeatherDay& day, bool nonWorking) {
    const QString conditions = day.conditions.value_or(QString()).trimmed();
    const QString shown = conditions.isEmpty() ? QStringLiteral("Not recorded") : conditions;
    return nonWorking ? QStringLiteral("Non-working day · ") + shown : shown;
}

} // namespace

// The order of the tests settles mixed texts: "Thunderstorm with heavy rain" is caught by
// "thunder" before "rain" is tried, and "Overcast clouds" stops at SolidCloud without reaching
// "cloud". Moving a test changes the picture such days get.
WeatherIcon weatherIconFor(const std::optional<QString>& conditions) {
    const QString lower = conditions.value_or(QString()).toLower();
    // Matches parts of words, so "Sunny" is found by "sun". The text has been lowered, so a word
    // added to the lists must be lower case too.
    const auto any = [&lower](std::initializer_list<const char*> words) {
        for (const char* word : words) {
            if (lower.contains(QLatin1String(word))) {
                return true;
            }
        }
        return false;
    };
    if (any({"snow", "ice"})) {
        return WeatherIcon::Snowflake;
    }
    if (any({"thunder", "storm"})) {
        return WeatherIcon::Thunderstorm;
    }
    if (any({"rain", "drizzle"})) {
        return WeatherIcon::RainDrop;
    }
    if (any({"overcast"})) {
        return WeatherIcon::SolidCloud;
    }
    if (any({"cloud"})) {
        return WeatherIcon::CloudAndSky;
    }
    if (any({"clear", "sun"})) {
        return WeatherIcon::Sun;
    }
    // Null, empty and unmatched texts such as "Fog" end here.
    return WeatherIcon::CloudOutline;
}

WeatherDayTableModel::WeatherDayTableModel(programme::ProgrammeWorkingCalendar calendar, WeatherThresholds thresholds, QObject* parent)
    : QAbstractTableModel(parent), m_calendar(std::move(calendar)), m_thresholds(thresholds) {}

// Rows are shown in the order given, since nothing here sorts them. The swap has to happen before
// endResetModel(), whose modelReset signal makes the view measure the new rows.
void WeatherDayTableModel::setRows(QList<project_weather::ProjectWeatherDay> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// Cells have no children, so a valid parent gives 0, as Qt expects of a flat table.
int WeatherDayTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int WeatherDayTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

bool WeatherDayTableModel::isReached(const project_weather::ProjectWeatherDay& day, int column) const {
    if (m_calendar.isNonWorkingDay(day.weatherDate)) {
        return false;
    }
    switch (column) {
    case RainfallColumn:
        // A missing rainfall does not count as reached, and the limit itself does: with a
        // threshold of 3, a reading of 3.0 is reached and 2.9 is not.
        return day.rainfallMm && *day.rainfallMm >= m_thresholds.rainfallMm;
    case TemperatureColumn:
        return day.isColdWeatherThresholdReached(m_thresholds.coldC);
    case WindColumn:
        return weatherWindReached(day, m_thresholds.windMph);
    default:
        return false;
    }
}

QVariant WeatherDayTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const project_weather::ProjectWeatherDay& day = m_rows[index.row()];
    const int column = index.column();
    const bool reading = column == RainfallColumn || column == TemperatureColumn || column == WindColumn;
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case DateColumn:
            return weatherShortDate(day.weatherDate.date());
        case ConditionsColumn:
            return weatherTableConditions(day, m_calendar.isNonWorkingDay(day.weatherDate));
        case RainfallColumn:
            return weatherRainfallText(day.rainfallMm, kWeatherTableMissing);
        case TemperatureColumn:
            return weatherTemperatureText(day, kWeatherTableMissing, QStringLiteral("–"));
        case WindColumn:
            return weatherWindText(day, kWeatherTableMissing);
        case SourceColumn:
            return day.sourceName;
        default:
            return {};
        }
    case Qt::DecorationRole:
        return column == ConditionsColumn ? QVariant(weatherTableIcon(weatherIconFor(day.conditions))) : QVariant();
    case Qt::BackgroundRole:
        // The calendar is asked before the thresholds, so a very wet day off stays grey. Both
        // tests look at the whole day, unlike isReached(), which gives the whole row one
        // background.
        if (m_calendar.isNonWorkingDay(day.weatherDate)) {
            return kWeatherTableNonWorking;
        }
        if (day.isWeatherThresholdReached(m_thresholds.coldC, m_thresholds.rainfallMm, m_thresholds.windMph)) {
            return kWeatherTableHighlight;
        }
        return QColor(Qt::white);
    case Qt::ForegroundRole:
        return isReached(day, column) ? kWeatherTableRed : kWeatherTableInk;
    case Qt::FontRole:
        if (reading) {
            // Only the weight is set here, which leaves family and size to the font the view
            // already uses.
            QFont font;
            font.setWeight(QFont::ExtraBold);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant WeatherDayTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // The labels follow the order of Column. A column added before ColumnCount needs its label
    // here, or the index would run past the array.
    static const char* const labels[] = {"Date", "Conditions", "Rainfall", "Temperature", "Wind / peak gust", "Source"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(labels[section]) : QVariant();
}

QTableView* createWeatherDayTableView(WeatherDayTableModel* model, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName(QStringLiteral("weatherDayTable"));
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setWordWrap(false);
    view->setShowGrid(false);
    view->verticalHeader()->hide();
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->setStyleSheet(QStringLiteral("QTableView#weatherDayTable { border: 1px solid #CBD5E1; border-radius: 16px; background: white;"
                                       " color: #0F172A; }"
                                       "QTableView#weatherDayTable::item { padding: 6px 10px; border-bottom: 1px solid #E2E8F0; }"
                                       "QHeaderView::section { background-color: #0F172A; color: white; font-weight: 800;"
                                       " padding: 8px 10px; border: none; }"));
    // Connected after setModel(), so the view handles the reset itself before the rows are
    // measured. With the view as context, the connection ends when the view does.
    QObject::connect(model, &QAbstractItemModel::modelReset, view, [view] { fitWeatherDayTableHeight(view); });
    return view;
}

void fitWeatherDayTableHeight(QTableView* view) {
    view->resizeRowsToContents();
    // With a 36 px header, a 1 px frame, three 30 px rows and a 14 px scroll bar, the height
    // becomes 36 + 2 + 90 + 14 = 142.
    int height = view->horizontalHeader()->sizeHint().height() + 2 * view->frameWidth();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        height += view->rowHeight(row);
    }
    // Room for the horizontal bar is added even while it is hidden, so it takes no space from the
    // last row once the columns overflow.
    height += view->horizontalScrollBar()->sizeHint().height();
    view->setFixedHeight(height);
}

} // namespace corvane::reports
