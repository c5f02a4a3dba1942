// The delay log's potential delay signals read from a seeded project on the local backend.
#include "features/delay_logs/data/delay_log_sources.h"

#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "core/time/clock.h"
#include "features/actions/data/saving/action_device.h"
#include "features/programme/data/programme_device.h"
#include "features/programme/data/programme_repository.h"
#include "features/progress/data/progress_repository.h"
#include "features/projects/data/project_contract_settings_store.h"
#include "features/site_visits/data/site_visits_repository.h"
#include "features/programme/data/programme_state_storage_shared.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::delay_logs;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// A project seeded with one record of each kind that raises a signal, and some that do not.
class DelaySignalSourcesTest : public ::testing::Test {
protected:
    // All dates are offsets from the clock's today, so ages such as "2 days past planned finish"
    // hold whenever the tests run. The project comes first because every row below refers to its
    // id.
    void SetUp() override {
        m_project = m_device.project(QStringLiteral("Signal site"));
        const QDate today = Clock::instance().today();
        // day(-3) is the ISO date three days ago. Columns that hold a time get a "T..Z" part
        // appended by the caller.
        const auto day = [&today](int offset) { return today.addDays(offset).toString(Qt::ISODate).toStdString(); };
        const std::string project = m_project.toStdString();
        auto& fixture = m_device.fixture;

        // Raised ten days ago but due three days ago. The expected order puts it after the
        // progress update of day -4, so it is the due date that places it.
        fixture.insert(QStringLiteral("project_action_items"),
                       {{"project_id", project}, {"reference", "RFI-001"}, {"category", "RFI"}, {"title", "Steel sizes"},
                        {"raised_at", day(-10) + "T08:00:00Z"}, {"due_at", day(-3) + "T12:00:00Z"}});
        // Has the same category as the early warning below, but appears in none of the expected
        // lists; the early warning differs from it in source, title and status.
        fixture.insert(QStringLiteral("project_action_items"),
                       {{"project_id", project}, {"reference", "DR-001"}, {"category", "Delay risk"},
                        {"title", "Crane availability"}, {"raised_at", day(-9) + "T08:00:00Z"}, {"delay_days_claimed", 3}});
        fixture.insert(QStringLiteral("project_action_items"),
                       {{"project_id", project}, {"reference", "EW-001"}, {"category", "Delay risk"},
                        {"source", "Potential Event Record"}, {"title", "Early warning: crane failure"},
                        {"status", "Sent to client"}, {"raised_at", day(-20) + "T08:00:00Z"}});

        // Planned to finish two days ago and only 10 percent done, so it counts as late and
        // becomes PROG-002.
        fixture.insert(QStringLiteral("programme_tasks"),
                       {{"project_id", project}, {"task_name", "Frame"}, {"start_date", day(-30)}, {"end_date", day(-2)},
                        {"progress_percentage", 10}});
        // Starts in ten days, so it is not late and gives no signal.
        fixture.insert(QStringLiteral("programme_tasks"),
                       {{"project_id", project}, {"task_name", "Roof"}, {"start_date", day(10)}, {"end_date", day(40)}});
        // A movement lives in the programme's state document, not in a table of its own. The
        // finish moves from day -1 to day 3, four days later, which gives PM-001.
        m_device.storeRow(m_project, Json{{"version", 1},
                                          {"programmeMovements",
                                           Json::array({{{"id", "m1"}, {"taskId", 2}, {"taskName", "Frame"}, {"trade", "Steel"},
                                                         {"oldStartDate", day(-30)}, {"oldEndDate", day(-1)},
                                                         {"newStartDate", day(-30)}, {"newEndDate", day(3)},
                                                         {"reason", "Late steel"}, {"changedAt", day(-5) + "T10:00:00Z"}}})}});

        // Has no issues and gives no signal. The update below is still expected as PR-002, so the
        // numbers do not simply count the signals.
        fixture.insert(QStringLiteral("project_progress_updates"),
                       {{"project_id", project}, {"progress_percentage", 40}, {"created_at", day(-1) + "T09:00:00Z"}});
        fixture.insert(QStringLiteral("project_progress_updates"),
                       {{"project_id", project}, {"progress_percentage", 30}, {"issues_risks", "Scaffold late"},
                        {"created_at", day(-4) + "T09:00:00Z"}});
        fixture.insert(QStringLiteral("site_visits"),
                       {{"job_id", project}, {"visit_date", day(-6) + "T09:00:00Z"}, {"risks_issues", "No access to level 2"}});
        // A visit with notes but no risks or issues, which must not raise a signal.
        fixture.insert(QStringLiteral("site_visits"),
                       {{"job_id", project}, {"visit_date", day(-7) + "T09:00:00Z"}, {"notes", "Tidy site"}});
        // Raises the rain threshold from the default 3 mm to 5 mm, so a day with 4 mm tells
        // whether the project's own setting is used.
        fixture.insert(QStringLiteral("project_contract_settings"),
                       {{"project_id", project}, {"settings_json", {{"inclementWeatherRainfallThresholdMm", 5}}}});

        // Day -8 falls between the early warning of day -20 and the site visit of day -6, so a
        // weather signal has to be sorted in among the others.
        m_wetDay = DateTime::fromDate(today.addDays(-8));
    }

    // Stored as the weather import stores them: one day over the project's 5 mm, one over only
    // the default 3 mm, one with no readings; gusts count with the wind.
    void storeWeatherDays() {
        // Not part of SetUp, because one test first checks the project without any weather rows.
        const QDate today = Clock::instance().today();
        const auto day = [&today](int offset) { return today.addDays(offset).toString(Qt::ISODate).toStdString(); };
        const std::string project = m_project.toStdString();
        auto& fixture = m_device.fixture;
        // 6.04 mm is over the project's 5 mm, and the expected cause "6.0 mm rainfall" shows the
        // rounding to one decimal.
        fixture.insert(QStringLiteral("project_weather_days"),
                       {{"project_id", project}, {"weather_date", day(-8)}, {"rainfall_mm", 6.04}, {"source_name", "Met feed"},
                        {"station_name", "Airfield"}});
        fixture.insert(QStringLiteral("project_weather_days"),
                       {{"project_id", project}, {"weather_date", day(-7)}, {"rainfall_mm", 4}, {"source_name", "Met feed"}});
        // The wind of 10 mph is lower than the gust of 30 mph, and the signal is expected to quote
        // 30.0, the higher of the two.
        fixture.insert(QStringLiteral("project_weather_days"),
                       {{"project_id", project}, {"weather_date", day(-12)}, {"wind_speed_mph", 10}, {"wind_gust_mph", 30}});
        fixture.insert(QStringLiteral("project_weather_days"), {{"project_id", project}, {"weather_date", day(-11)}});
    }

    // Follows the date of the reading: with today at 2026-06-10, an offset of -8 gives
    // WTH-20260602.
    QString weatherReference(int offset) const {
        return QStringLiteral("WTH-") + Clock::instance().today().addDays(offset).toString(QStringLiteral("yyyyMMdd"));
    }

    // The lambdas hold the three repositories by shared pointer, so these live as long as the
    // returned reads. siteRecords is a plain pointer into m_actions, so the reads must not outlive
    // the fixture. weatherDays is left unset for each test to fill in.
    DelaySignalSourceReads readsOverTheBackend() {
        backend::SupabaseClient* client = &backend::supabase();
        auto programmeRows = std::make_shared<programme::ProgrammeRepository>(*client);
        auto progress = std::make_shared<progress::ProgressRepository>(*client);
        auto visits = std::make_shared<site_visits::SiteVisitsRepository>(*client);
        actions::ProjectActionItemsRepository* siteRecords = m_actions.repository.get();
        DelaySignalSourceReads reads;
        reads.siteRecords = [siteRecords](QString id) { return siteRecords->listForProject(std::move(id)); };
        reads.programmeRows = [programmeRows](QString id) { return programmeRows->list(std::move(id)); };
        reads.programmeStateJson = [](QString id) { return programme::loadProgrammeStateJson(std::move(id)); };
        reads.progressUpdates = [progress](QString id) { return progress->list(std::move(id)); };
        reads.siteVisits = [visits](QString id) { return visits->list(std::move(id)); };
        reads.contractSettings = [client](QString id) { return projects::loadProjectContractSettings(*client, std::move(id)); };
        return reads;
    }

    // Keeps the order of the signals, so comparing the result with a list checks the sorting as
    // well as which signals are there.
    static QStringList referencesOf(const QList<PotentialDelaySignal>& delaySignals) {
        QStringList references;
        for (const PotentialDelaySignal& signal : delaySignals) {
            references.append(signal.reference);
        }
        return references;
    }

    ProgrammeDevice m_device;
    // Built from m_device's folder and owner token, so it has to be declared after m_device:
    // members are initialised in the order of their declaration.
    ActionDevice m_actions{m_device.appData.path() + QStringLiteral("/actions"), m_device.owner.token};
    QString m_project;
    DateTime m_wetDay;
};

TEST_F(DelaySignalSourcesTest, aSeededProjectGivesItsSignalsSortedByDate) {
    DelaySignalSourceReads reads = readsOverTheBackend();
    // A local copy for the lambda below to capture by value. A coroutine lambda finds its captures
    // in the closure, not in its own frame, so the closure held in reads has to stay alive until
    // awaitDone returns.
    const DateTime wetDay = m_wetDay;
    // No weather store yet: the days come from here, the thresholds from the project's settings.
    reads.weatherDays = [wetDay](QString) -> QCoro::Task<QList<WeatherDayReading>> {
        WeatherDayReading wet;
        wet.weatherDate = wetDay;
        wet.rainfallMm = 6;
        wet.sourceName = QStringLiteral("Met feed");
        WeatherDayReading showery = wet;
        // Exactly one day later; everything but the date and the rainfall is copied from the wet
        // day.
        showery.weatherDate = wetDay.addSeconds(24 * 3600);
        showery.rainfallMm = 4; // above the default 3 mm, below the project's 5 mm
        co_return QList<WeatherDayReading>{showery, wet};
    };
    const QList<PotentialDelaySignal> found = awaitDone(loadPotentialDelaySignals(reads, m_project));
    // Oldest first: the days are -20, -8, -6, -4, -3 and -2, then the programme movement. That one
    // comes last although it was recorded on day -5, so the time of recording does not place it.
    // The showery day is absent because 4 mm is below 5 mm.
    EXPECT_EQ(referencesOf(found), (QStringList{"EW-001", QStringLiteral("WTH-") + m_wetDay.date().toString(QStringLiteral("yyyyMMdd")),
                                                "VIS-001", "PR-002", "RFI-001", "PROG-002", "PM-001"}));
    // Stops the test before the indexed checks below if a signal is lacking.
    ASSERT_EQ(found.size(), 7);
    EXPECT_EQ(found[0].source, QStringLiteral("Early Warning Notice"));
    EXPECT_EQ(found[1].cause, QStringLiteral("6.0 mm rainfall"));
    // The first 26 characters are exactly the expected phrase; what follows it is left open.
    EXPECT_EQ(found[5].programmeImpact.left(26), QStringLiteral("2 days past planned finish"));
    // section from index 1 drops the first line of the evidence, and all that remains has to equal
    // the reason.
    EXPECT_EQ(found[6].evidence.section(QLatin1Char('\n'), 1), QStringLiteral("Reason: Late steel"));
}

TEST_F(DelaySignalSourcesTest, aFailingSourceGivesNoSignalsWhileTheOthersArrive) {
    DelaySignalSourceReads reads = readsOverTheBackend();
    // The weather read fails at the backend: no such table.
    reads.weatherDays = [](QString id) -> QCoro::Task<QList<WeatherDayReading>> {
        const Json rows = co_await backend::supabase()
                              .from(QStringLiteral("project_weather_days_missing"))
                              .select()
                              .eq(QStringLiteral("project_id"), id)
                              .execute();
        co_return QList<WeatherDayReading>(rows.size(), WeatherDayReading{});
    };
    // The same list as in the test above without the weather entry: the failure neither ends the
    // load nor disturbs the order of the rest.
    EXPECT_EQ(referencesOf(awaitDone(loadPotentialDelaySignals(reads, m_project))),
              (QStringList{"EW-001", "VIS-001", "PR-002", "RFI-001", "PROG-002", "PM-001"}));

    // A source whose read throws gives no signals either.
    reads.siteVisits = [](QString) -> QCoro::Task<QList<site_visits::SiteVisit>> {
        throw std::runtime_error("site visits unreadable");
        // Not reached, but the co_return makes the lambda a coroutine. The exception is therefore
        // carried by the task and thrown when it is awaited, as with a real read, instead of
        // escaping from the call itself.
        co_return QList<site_visits::SiteVisit>();
    };
    // An empty function stands for a source that is not provided at all. It takes PM-001 away,
    // while PROG-002 stays because the task rows come through programmeRows.
    reads.programmeStateJson = {};
    EXPECT_EQ(referencesOf(awaitDone(loadPotentialDelaySignals(reads, m_project))),
              (QStringList{"EW-001", "PR-002", "RFI-001", "PROG-002"}));
}

TEST_F(DelaySignalSourcesTest, theAppsRepositoriesGiveTheSameSignals) {
    ProviderContainer container;
    auto online = std::make_shared<FakeConnectivity>();
    online->setKinds({ConnectionKind::Wifi});
    // Set before the reads are taken from the container, so that what they use is built with this
    // connectivity, which reports Wifi, and not with the machine's real network state.
    container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(online));
    // The same seeded rows as before, but read through the app's own providers, so the signals
    // must match those of the hand-built reads.
    const DelaySignalSourceReads reads = delaySignalSourceReads(container);
    EXPECT_EQ(referencesOf(awaitDone(loadPotentialDelaySignals(reads, m_project))),
              (QStringList{"EW-001", "VIS-001", "PR-002", "RFI-001", "PROG-002", "PM-001"}))
        << "a project without weather days has no weather signals";

    storeWeatherDays();
    // Takes fresh reads from the same container, and the rows stored since the first load have to
    // show up in this one.
    const QList<PotentialDelaySignal> found = awaitDone(loadPotentialDelaySignals(delaySignalSourceReads(container), m_project));
    // Of the four stored days only -12 (gust) and -8 (rain) appear. Day -7 stays under the 5 mm
    // threshold and day -11 has no readings to compare.
    EXPECT_EQ(referencesOf(found), (QStringList{"EW-001", weatherReference(-12), weatherReference(-8), "VIS-001", "PR-002",
                                                "RFI-001", "PROG-002", "PM-001"}));
    ASSERT_EQ(found.size(), 8);
    EXPECT_EQ(found[1].source, QStringLiteral("Verified weather"));
    EXPECT_EQ(found[1].cause, QStringLiteral("30.0 mph wind/gust"));
    EXPECT_EQ(found[2].cause, QStringLiteral("6.0 mm rainfall"));
    // The evidence has to name both the feed and the station stored with that day.
    EXPECT_TRUE(found[2].evidence.contains(QStringLiteral("Met feed"))) << found[2].evidence.toStdString();
    EXPECT_TRUE(found[2].evidence.contains(QStringLiteral("Airfield"))) << found[2].evidence.toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
