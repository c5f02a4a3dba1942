#pragma once

#include "features/programme/domain/programme_working_calendar.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/project_weather/domain/project_weather_day.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/weather_report_texts.h"
#include "features/reports/presentation/weather_day_table.h"
#include "shared/widgets/corvane_modal_sheet.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace corvane {
class FlowLayout;
class ProviderContainer;
class ProgressRing;
} // namespace corvane

namespace corvane::project_weather {
class ProjectWeatherRepository;
} // namespace corvane::project_weather

namespace corvane::reports {

// What the sheet is opened with; it never changes while the sheet is open.
struct WeatherReportSheetInputs {
    projects::Project project;
    programme::ProgrammeTitleDefaults titleDefaults;
    WeatherThresholds thresholds;
    programme::ProgrammeWorkingCalendar calendar;
};

// "Weather and Rainfall Report": a project's stored weather days over a chosen period with their
// coverage, totals and threshold days, an import of the period from the project's site address
// and the branded PDF, which is entered in the register before its preview shows. Closes accepted
// once a PDF was issued. Work that ends after the sheet closed changes nothing.
class WeatherReportSheet final : public CorvaneModalSheet {
    Q_OBJECT

public:
    WeatherReportSheet(QWidget* context, std::shared_ptr<project_weather::ProjectWeatherRepository> repository, WeatherReportSheetInputs inputs);

    const WeatherReportPeriod& range() const { return m_range; }
    bool isLoading() const { return m_loading; }
    bool isImporting() const { return m_importing; }
    bool isCreatingPdf() const { return m_creatingPdf; }
    const std::optional<QString>& errorText() const { return m_errorText; }

    // The loaded days of the project within the range, one per date, earliest first.
    QList<project_weather::ProjectWeatherDay> selectedDays() const;
    int selectedPeriodDayCount() const;

    // Lists the project's days again.
    QCoro::Task<void> load();
    // Lets the user pick the period within the project's dates; the loaded days are not fetched again.
    QCoro::Task<void> chooseDates();
    // Imports the period from the project's site address, then lists the days again.
    QCoro::Task<void> importWeather();
    // Builds, registers and previews the PDF, then closes accepted.
    QCoro::Task<void> openPdf();

private:
    QWidget* buildHeading();
    QWidget* buildContent();
    QWidget* buildActionBar();
    void refresh();
    void refreshCards(const QList<project_weather::ProjectWeatherDay>& rows);
    QString thresholdSentence(const QList<project_weather::ProjectWeatherDay>& rows) const;
    bool nonWorking(const DateTime& date) const;
    void setBusy(QPushButton* button, ProgressRing* ring, bool busy, const QString& idleText, const QString& busyText);

    std::shared_ptr<project_weather::ProjectWeatherRepository> m_repository;
    WeatherReportSheetInputs m_inputs;
    WeatherReportPeriod m_range;
    QList<project_weather::ProjectWeatherDay> m_loadedDays;
    bool m_loading = true;
    bool m_importing = false;
    bool m_creatingPdf = false;
    std::optional<QString> m_errorText;

    WeatherDayTableModel* m_tableModel = nullptr;
    FlowLayout* m_cards = nullptr;
    QLabel* m_banner = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_loadingPage = nullptr;
    QWidget* m_tablePage = nullptr;
    QWidget* m_emptyPage = nullptr;
    QLabel* m_sentence = nullptr;
    QPushButton* m_selectDates = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_openPdf = nullptr;
    ProgressRing* m_refreshRing = nullptr;
    ProgressRing* m_pdfRing = nullptr;
};

// Opens the sheet over `context`'s window and resolves when it closes: true when a PDF was issued.
// The repository is `project_weather::projectWeatherRepositoryProvider`'s.
QCoro::Task<bool> showWeatherReportSheet(QWidget* context, ProviderContainer& container, programme::ProgrammeTitleDefaults titleDefaults,
                                         projects::Project project, programme::ProgrammeWorkingCalendar calendar, double coldC,
                                         double rainfallMm, double windMph);

} // namespace corvane::reports
