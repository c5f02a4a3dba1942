// The weather report sheet as a user works it, against the local backend: its cards and rows, the
// range dialog, an import from the fixture weather service beside the reports data tests, and the
// branded PDF entered in the register before its preview. Changes the service's weather setting,
// so it runs alone.
#include "features/reports/presentation/weather_report_opener.h"
#include "features/reports/presentation/weather_report_sheet.h"

#include "core/async/tasks.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "core/theme/corvane_theme.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/project_weather/data/project_weather_providers.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::issued_documents;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The project name "Riverside Flats, Block B" in lower case with hyphens for the spaces and comma,
// then the first and last day of the period as year, month and day.
const QString kFileName = QStringLiteral("riverside-flats-block-b-weather-20240301-20240331.pdf");

// Stands in for the application's PDF preview: records what it was shown and whether the
// register already held the document by then, and closes without saving.
class RecordingPreview final : public PdfPreviewHost {
public:
    explicit RecordingPreview(QString projectId) : m_projectId(std::move(projectId)) {}
    bool isMounted() const override { return true; }
    // Counts the register entries while the preview is still open. An entry written after the
    // preview closes would be missing from that count, which is how the test can tell the order of
    // the two steps.
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request.bytes);
        const QString projectId = m_projectId;
        QCoro::Task<QList<ReportExportLogEntry>> loading = loadReportExportLog(projectId);
        const QList<ReportExportLogEntry> entries = co_await std::move(loading);
        registeredBeforePreview = entries.size();
        co_return std::nullopt;
    }

    std::vector<QByteArray> shown;
    // Stays at -1 if no preview was opened, which keeps that case apart from 0, a preview opened
    // with an empty register.
    qsizetype registeredBeforePreview = -1;

private:
    QString m_projectId;
};

// Gives each test its own project in the local backend and a visible window to open the sheet
// over. The sheet runs as a detached task, and its outcome arrives in answer and closed.
class WeatherReportSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        run(initialiseAppPlatform());
        auto installed = makeClient();
        // The token is set before the client is moved into the global. The call to
        // actAsWorkspaceMember then uses that global, so it has to come after the move.
        callAs(*installed, owner.token);
        backend::setSupabase(std::move(installed));
        actAsWorkspaceMember(container, backend::supabase(), owner, workspaces::Workspace{workspace, QStringLiteral("Weather"), {}, {}});
        CorvaneTheme::apply(&window, CorvaneTheme::dark());
        window.resize(1280, 900);
        // The window must be shown, because Qt reports a child widget as not visible while its
        // window is hidden, and many checks here ask isVisible().
        window.show();
    }
    void TearDown() override {
        // The setting belongs to the whole backend and not to one project. Left behind, it would
        // spoil the import test, which starts by expecting that no service is configured.
        fixture.execute(QStringLiteral("DELETE FROM app_private.weather_provider_setting"));
        closeAppPreferencesForTesting();
    }

    // Creates a project running from 1 to 31 March 2024, which gives the 31 days the coverage
    // cards count. The columns passed in replace defaults of the same name, and an empty object
    // keeps them all.
    QString riversideProject(const Json& columns) {
        Json all{{"site_address", "12 Riverside Way, Leeds LS1 4AB"},
                 {"project_start_date", "2024-03-01"},
                 {"proposed_handover_date", "2024-03-31"},
                 {"client_name", "Riverside Homes"}};
        if (columns.is_object()) {
            all.update(columns);
        }
        return fixture.createProject(workspace, QStringLiteral("Riverside Flats, Block B"), all);
    }
    // Reads the project back from the database, so the sheet is given the stored values and not
    // the ones the test typed.
    projects::Project projectRow(const QString& id) const {
        return projects::Project::fromJson(fixture.sql(QStringLiteral("SELECT * FROM projects WHERE id = $1::uuid"), {id}).at(0));
    }
    // Stores one day's record directly, without an import. Readings that are left out stay unset,
    // and the sheet is expected to show those as a dash or "Not recorded".
    void storeDay(const QString& project, const char* date, const Json& readings) const {
        Json row{{"project_id", project.toStdString()}, {"workspace_id", workspace.toStdString()}, {"weather_date", date},
                 {"source_name", "Fixture Weather Service"}};
        row.update(readings);
        fixture.insert(QStringLiteral("project_weather_days"), row);
    }
    void useFixtureWeatherService() const {
        // The table holds a single row, so a second call updates that row instead of failing on
        // the singleton constraint. The fixture path comes from a macro set outside this file.
        fixture.execute(QStringLiteral("INSERT INTO app_private.weather_provider_setting (provider, fixture_path) VALUES ('fixture', '%1') "
                                       "ON CONFLICT (singleton) DO UPDATE SET provider = excluded.provider, fixture_path = excluded.fixture_path")
                            .arg(QStringLiteral(WEATHER_FIXTURE_FILE)));
    }

    // Opens the sheet over the window as the reports page does, and waits for its first load.
    WeatherReportSheet* openSheet(const QString& projectId) {
        // Not awaited, because watchSheet() ends when the sheet is closed, and the test has to
        // work the sheet before that.
        fireAndForget(watchSheet(projectId));
        WeatherReportSheet* sheet = nullptr;
        EXPECT_TRUE(waitFor([&] {
            // Looked up again on every pass, since the sheet does not exist at first and then
            // spends some time loading. The pointer is tested before it is used.
            sheet = window.findChild<WeatherReportSheet*>();
            return sheet && sheet->isVisible() && !sheet->isLoading();
        }));
        return sheet;
    }
    // Takes the id by value: the coroutine goes on after openSheet() has returned, so a reference
    // to the caller's string could be left dangling.
    QCoro::Task<void> watchSheet(QString projectId) {
        // The last three numbers are the thresholds behind the cards' 3.0 mm of rain, 3°C and 23
        // mph of wind.
        QCoro::Task<bool> showing = showWeatherReportSheet(&window, container, programme::ProgrammeTitleDefaults{}, projectRow(projectId),
                                                           programme::ProgrammeWorkingCalendar::defaultCalendar(), 3, 3, 23);
        // Stored before closed is set, so a test that has waited for closed can read the answer at
        // once.
        answer = co_await std::move(showing);
        closed = true;
    }

    // Finds a card by its label property and skips hidden ones, because all cards share one object
    // name. Gives null when no visible card has the label.
    static QFrame* card(QWidget* sheet, const QString& label) {
        for (QFrame* found : sheet->findChildren<QFrame*>(QStringLiteral("weatherSummaryCard"))) {
            if (found->isVisible() && found->property("label").toString() == label) {
                return found;
            }
        }
        return nullptr;
    }
    // A missing card comes back as the text "no card", so the comparison fails with a readable
    // message and the test carries on.
    static QString cardValue(QWidget* sheet, const QString& label) {
        QFrame* found = card(sheet, label);
        return found ? found->findChild<QLabel*>(QStringLiteral("weatherSummaryCardValue"))->text() : QStringLiteral("no card");
    }
    static QString cardTint(QWidget* sheet, const QString& label) {
        QFrame* found = card(sheet, label);
        return found ? found->property("tint").toString() : QStringLiteral("no card");
    }
    static QPushButton* button(QWidget* sheet, const char* name) { return sheet->findChild<QPushButton*>(QString::fromLatin1(name)); }

    // Declared first, so the time zone is set before any other member is built, and dates do not
    // depend on the zone of the machine running the test.
    const ZoneScope london{"Europe/London"};
    TempAppData appData;
    BackendFixture fixture;
    // Members are initialised in the order they are declared: the owner needs the fixture, and the
    // workspace below needs the owner. Reordering these lines would use an object before it is
    // built.
    TestUser owner = fixture.createUser(QStringLiteral("weather-sheet"));
    QString workspace = fixture.createWorkspace(owner, QStringLiteral("Weather"));
    ProviderContainer container;
    // Declared after the container, so it is destroyed first, and a sheet still open in it goes
    // before the container it was given.
    QWidget window;
    std::optional<bool> answer;
    bool closed = false;
};

TEST_F(WeatherReportSheetTest, cardsAndRowsShowCoverageRainfallAndTheDaysReachingAThreshold) {
    const QString project = riversideProject(Json::object());
    storeDay(project, "2024-03-03", {{"rainfall_mm", 25}, {"conditions", "Heavy rain"}});              // a Sunday
    // A wind speed of 22.9 stays below the threshold of 23, but the gust equals it. The day is
    // expected to count, so the gust is considered and reaching the threshold is enough.
    storeDay(project, "2024-03-05", {{"wind_speed_mph", 22.9}, {"wind_gust_mph", 23}, {"conditions", "Breezy"}});
    // Below every threshold: 1.2 mm is less than 3.0 mm, and a low of 4°C is above 3°C. This is
    // the plain working day of the three.
    storeDay(project, "2024-03-06", {{"rainfall_mm", 1.2}, {"temperature_min_c", 4}, {"temperature_max_c", 9.5}});
    storeDay(project, "2024-04-02", {{"rainfall_mm", 40}});                                             // outside the period
    WeatherReportSheet* sheet = openSheet(project);
    ASSERT_TRUE(sheet);

    EXPECT_EQ(cardValue(sheet, "Selected dates"), QStringLiteral("01 Mar 2024 – 31 Mar 2024"));
    // The records of 3, 5 and 6 March; the one of 2 April lies outside the period. Partial
    // coverage gives the card its amber tint.
    EXPECT_EQ(cardValue(sheet, "Weather record coverage"), QStringLiteral("3 of 31 days"));
    EXPECT_EQ(cardTint(sheet, "Weather record coverage"), QStringLiteral("#F59E0B"));
    // 25 + 1.2 = 26.2. Sunday's rain is part of the total although it does not count as a rainfall
    // day, and the 40 mm in April is left out.
    EXPECT_EQ(cardValue(sheet, "Total recorded rainfall"), QStringLiteral("26.2 mm"));
    EXPECT_EQ(cardValue(sheet, "Project rainfall threshold"), QStringLiteral("3.0 mm"));
    EXPECT_EQ(cardValue(sheet, "Wind review threshold"), QStringLiteral("23 mph"));
    EXPECT_EQ(cardValue(sheet, "Cold-weather threshold"), QStringLiteral("3°C or below"));
    // The windy 5 March. The Sunday had 25 mm, far over 3.0 mm, but a non-working day is not
    // highlighted.
    EXPECT_EQ(cardValue(sheet, "Days highlighted red"), QStringLiteral("1"));
    EXPECT_EQ(cardTint(sheet, "Days highlighted red"), QStringLiteral("#DC2626"));
    EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("weatherReportSentence"))
                    ->text()
                    .startsWith(QStringLiteral("0 rainfall days, 1 wind day and 0 cold/frost days reached a project threshold. "
                                               "Weather data sources: Fixture Weather Service.")));

    auto* table = sheet->findChild<QTableView*>(QStringLiteral("weatherDayTable"));
    ASSERT_TRUE(table && table->isVisible());
    const QAbstractItemModel* rows = table->model();
    // The table has a row for each stored day in the period and none for the 28 days without a
    // record.
    ASSERT_EQ(rows->rowCount(), 3);
    const auto cell = [rows](int row, int column, int role = Qt::DisplayRole) { return rows->data(rows->index(row, column), role); };
    EXPECT_EQ(cell(0, 1).toString(), QStringLiteral("Non-working day · Heavy rain"));
    EXPECT_EQ(cell(0, 0, Qt::BackgroundRole).value<QColor>(), QColor(0xE2, 0xE8, 0xF0));
    EXPECT_EQ(cell(0, 2).toString(), QStringLiteral("25.0 mm"));
    EXPECT_EQ(cell(0, 2, Qt::ForegroundRole).value<QColor>(), QColor(0x0F, 0x17, 0x2A)) << "a non-working day's rain is not red";
    EXPECT_EQ(cell(1, 0, Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xE4, 0xE6));
    // The speed of 22.9 is rounded for display, so the cell reads 23 for both speed and gust.
    EXPECT_EQ(cell(1, 4).toString(), QStringLiteral("23 / 23 mph"));
    EXPECT_EQ(cell(1, 4, Qt::ForegroundRole).value<QColor>(), QColor(0xB9, 0x1C, 0x1C));
    // No temperatures were stored for this day.
    EXPECT_EQ(cell(1, 3).toString(), QStringLiteral("—"));
    EXPECT_EQ(cell(2, 0, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(cell(2, 3).toString(), QStringLiteral("4.0–9.5°C"));
    EXPECT_EQ(cell(2, 1).toString(), QStringLiteral("Not recorded"));
    saveScreenshot(sheet, QStringLiteral("weather-report-sheet-rows"));
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return closed; }));
    // An optional without a value does not equal false, so this also proves that the sheet gave an
    // answer.
    EXPECT_EQ(answer, false);
}

TEST_F(WeatherReportSheetTest, theRangeDialogKeepsToTheProjectDatesAndNarrowsTheRowsWithoutAFetch) {
    const QString project = riversideProject(Json::object());
    // The 4th lies inside the range chosen below, 2 to 8 March, and the 12th outside it, so
    // narrowing the range must drop one of the two days.
    storeDay(project, "2024-03-04", {{"rainfall_mm", 5}});
    storeDay(project, "2024-03-12", {{"rainfall_mm", 1}});
    WeatherReportSheet* sheet = openSheet(project);
    ASSERT_TRUE(sheet);
    // Stored meanwhile: the new range shows what was loaded, not this.
    storeDay(project, "2024-03-06", {{"rainfall_mm", 9}});

    QTest::mouseClick(button(sheet, "weatherSelectDates"), Qt::LeftButton);
    QDialog* dialog = waitForDialog(sheet, "corvaneDateRangePicker");
    ASSERT_TRUE(dialog);
    auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("dateRangeCalendar"));
    // The calendar is bounded by the project's start and handover dates, which also form the range
    // first offered.
    EXPECT_EQ(calendar->minimumDate(), QDate(2024, 3, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2024, 3, 31));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dateRangeHelp"))->text(), QStringLiteral("Select weather report dates"));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("dateRangeConfirm"))->text(), QStringLiteral("Use dates"));
    auto* start = dialog->findChild<QDateEdit*>(QStringLiteral("dateRangeStart"));
    auto* end = dialog->findChild<QDateEdit*>(QStringLiteral("dateRangeEnd"));
    EXPECT_EQ(start->date(), QDate(2024, 3, 1));
    EXPECT_EQ(end->date(), QDate(2024, 3, 31));
    EXPECT_EQ(end->maximumDate(), QDate(2024, 3, 31));
    start->setDate(QDate(2024, 3, 2));
    end->setDate(QDate(2024, 3, 8));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dateRangeSummary"))->text(), QStringLiteral("02 Mar 2024 – 08 Mar 2024"));
    saveScreenshotOver(sheet, dialog, QStringLiteral("weather-report-range-dialog"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("dateRangeConfirm")), Qt::LeftButton);

    // The confirm click is followed by a wait, because the sheet takes over the new range only
    // once the dialog has handed back its result.
    ASSERT_TRUE(waitFor([&] { return sheet->range() == WeatherReportPeriod{QDate(2024, 3, 2), QDate(2024, 3, 8)}; }));
    EXPECT_EQ(cardValue(sheet, "Selected dates"), QStringLiteral("02 Mar 2024 – 08 Mar 2024"));
    // The 2nd to the 8th is seven days, with the 4th as the one loaded record. Had the sheet
    // fetched again, the 9 mm stored meanwhile would make this 2 of 7 days and 14.0 mm.
    EXPECT_EQ(cardValue(sheet, "Weather record coverage"), QStringLiteral("1 of 7 days"));
    EXPECT_EQ(cardValue(sheet, "Total recorded rainfall"), QStringLiteral("5.0 mm"));
}

TEST_F(WeatherReportSheetTest, aBlankSiteAddressBlocksTheImportFromTheEmptyState) {
    // A working service is configured on purpose, so the blank address is the one thing that can
    // stop the import.
    useFixtureWeatherService();
    const QString project = riversideProject({{"site_address", "   "}});
    WeatherReportSheet* sheet = openSheet(project);
    ASSERT_TRUE(sheet);
    auto* empty = sheet->findChild<QWidget*>(QStringLiteral("weatherReportEmptyState"));
    ASSERT_TRUE(empty && empty->isVisible());
    EXPECT_EQ(cardValue(sheet, "Weather record coverage"), QStringLiteral("0 of 31 days"));
    // With no day at a threshold the card turns green; with one or more it is red, as the first
    // test shows.
    EXPECT_EQ(cardTint(sheet, "Days highlighted red"), QStringLiteral("#16A34A"));
    saveScreenshot(sheet, QStringLiteral("weather-report-sheet-empty"));

    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("weatherReportEmptyRefresh")), Qt::LeftButton);
    // Read without a wait: the address is checked before an import begins, so the message is there
    // when the click returns.
    EXPECT_EQ(snackBarText(sheet), QStringLiteral("Add the project site address before importing weather data."));
    EXPECT_FALSE(sheet->isImporting());
    // The refresh button in the sheet itself is held back by the same check as the one in the
    // empty state.
    QTest::mouseClick(button(sheet, "weatherRefresh"), Qt::LeftButton);
    EXPECT_FALSE(sheet->isImporting());
    // Looks in the database as well, since the sheet not being busy does not by itself prove that
    // nothing was written.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_weather_days WHERE project_id = $1::uuid"), {project}),
              QStringLiteral("0"));
}

TEST_F(WeatherReportSheetTest, anImportRefreshesTheDaysFromTheFixtureServiceAndAFailureShowsTheBanner) {
    const QString project = riversideProject(Json::object());
    WeatherReportSheet* sheet = openSheet(project);
    ASSERT_TRUE(sheet);

    // No weather service is configured yet.
    QTest::mouseClick(button(sheet, "weatherRefresh"), Qt::LeftButton);
    // The label and the two disabled buttons are checked before any waiting, while the request is
    // still under way. Locking the date button keeps the range from changing during an import.
    EXPECT_EQ(button(sheet, "weatherRefresh")->text(), QStringLiteral("Refreshing..."));
    EXPECT_FALSE(button(sheet, "weatherRefresh")->isEnabled());
    EXPECT_FALSE(button(sheet, "weatherSelectDates")->isEnabled());
    ASSERT_TRUE(waitFor([&] { return !sheet->isImporting(); }));
    auto* banner = sheet->findChild<QLabel*>(QStringLiteral("weatherReportBanner"));
    EXPECT_TRUE(banner->isVisible());
    // Only the beginning is compared: the sheet's own advice followed by the reason the backend
    // gave.
    EXPECT_TRUE(banner->text().startsWith(
        QStringLiteral("Weather could not be refreshed. Check that the weather service is configured. Weather service is not configured.")))
        << banner->text().toStdString();
    saveScreenshot(sheet, QStringLiteral("weather-report-sheet-banner"));

    // The same open sheet tries again once the service exists, which shows that a failed import
    // leaves it usable.
    useFixtureWeatherService();
    QTest::mouseClick(button(sheet, "weatherRefresh"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !sheet->isImporting(); }));
    // The banner of the earlier failure is hidden again by the success, and the label object stays
    // in place.
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(snackBarText(sheet), QStringLiteral("31 weather days refreshed from Fixture Weather Service."));
    EXPECT_EQ(cardValue(sheet, "Weather record coverage"), QStringLiteral("31 of 31 days"));
    EXPECT_EQ(cardTint(sheet, "Weather record coverage"), QStringLiteral("#16A34A"));
    // The sum of the fixture service's rainfall for the 31 days, so it changes if the March
    // figures in the fixture file are edited.
    EXPECT_EQ(cardValue(sheet, "Total recorded rainfall"), QStringLiteral("198.4 mm"));
    EXPECT_EQ(button(sheet, "weatherRefresh")->text(), QStringLiteral("Refresh weather"));
}

TEST_F(WeatherReportSheetTest, openBrandedPdfPressedTwiceRegistersOneDocumentBeforeItsPreviewAndClosesWithYes) {
    const QString project = riversideProject(Json::object());
    storeDay(project, "2024-03-05", {{"rainfall_mm", 4.5}});
    auto preview = std::make_shared<RecordingPreview>(project);
    // Set up before the PDF is requested, so that the document goes to the recording preview.
    const PdfOutputPreviewScope scope(preview);
    WeatherReportSheet* sheet = openSheet(project);
    ASSERT_TRUE(sheet);

    QPushButton* open = button(sheet, "weatherOpenPdf");
    QTest::mouseClick(open, Qt::LeftButton);
    // Calls the method directly, because the button is disabled by now and Qt would not deliver a
    // click to it. The sheet's own guard has to stop this second run.
    fireAndForget(sheet->openPdf()); // a second press while the first is under way
    EXPECT_EQ(open->text(), QStringLiteral("Creating PDF..."));
    EXPECT_FALSE(open->isEnabled());
    ASSERT_TRUE(waitFor([&] { return closed; }));
    EXPECT_EQ(answer, true);
    ASSERT_EQ(preview->shown.size(), 1u);
    EXPECT_TRUE(preview->shown[0].startsWith("%PDF-"));
    // One entry shows two things: the document was registered before the preview opened, and the
    // second press had not added another.
    EXPECT_EQ(preview->registeredBeforePreview, 1);

    const QList<ReportExportLogEntry> entries = run(loadReportExportLog(project));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].fileName(), kFileName);
    EXPECT_EQ(entries[0].reportType(), QStringLiteral("Weather and Rainfall Report"));
    // The reference is the period chosen in the sheet, here the whole project, and not the one day
    // that has a record.
    EXPECT_EQ(entries[0].reference(), QStringLiteral("01/03/2024 - 31/03/2024"));
}

TEST_F(WeatherReportSheetTest, theReportsPageOpensTheSheetWithDefaultThresholdsAndShowsAFailure) {
    const QString project = riversideProject(Json::object());
    // The hooks capture these locals by reference, so the test must not end while an opening is
    // under way. It waits for preparing to fall back to false after each one.
    bool preparing = false;
    int refreshes = 0;
    WeatherReportPageHooks hooks{.page = &window,
                                 .container = &container,
                                 .isPreparing = [&] { return preparing; },
                                 .setPreparing = [&](bool value) { preparing = value; },
                                 .refreshReportExportLog = [&] { ++refreshes; }};
    fireAndForget(openWeatherReport(hooks, projectRow(project)));
    // Already true when the call returns, so the flag is raised before the opener first suspends.
    // That is what lets it turn away the second call below.
    EXPECT_TRUE(preparing);
    WeatherReportSheet* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        sheet = window.findChild<WeatherReportSheet*>();
        return sheet && sheet->isVisible() && !sheet->isLoading();
    }));
    fireAndForget(openWeatherReport(hooks, projectRow(project))); // ignored while preparing
    EXPECT_EQ(window.findChildren<WeatherReportSheet*>().size(), 1);
    // No thresholds are passed on this route, so the values on the cards are the opener's own
    // defaults.
    EXPECT_EQ(cardValue(sheet, "Project rainfall threshold"), QStringLiteral("3.0 mm"));
    EXPECT_EQ(cardValue(sheet, "Wind review threshold"), QStringLiteral("23 mph"));
    EXPECT_EQ(cardValue(sheet, "Cold-weather threshold"), QStringLiteral("3°C or below"));
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("weatherReportClose")), Qt::LeftButton);
    // The flag stays up for as long as the sheet is open, so its fall marks the end of the whole
    // visit to the sheet.
    ASSERT_TRUE(waitFor([&] { return !preparing; }));
    // Closing without making a PDF registers nothing, so the page is not asked to reload its log.
    EXPECT_EQ(refreshes, 0);

    hooks.latestProject = [](projects::Project) -> QCoro::Task<projects::Project> {
        throw std::runtime_error("the project could not be read");
        // Cannot be reached, but it makes the lambda a coroutine. The exception is then kept in
        // the task and appears when the opener awaits it, instead of being thrown by the call
        // itself.
        co_return projects::Project{};
    };
    fireAndForget(openWeatherReport(hooks, projectRow(project)));
    // The flag has to come down after a failure too, or the page could not open the report again.
    ASSERT_TRUE(waitFor([&] { return !preparing; }));
    EXPECT_EQ(snackBarText(&window), QStringLiteral("Weather report could not be opened. the project could not be read"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
