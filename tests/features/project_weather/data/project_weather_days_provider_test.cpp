// The watched weather days of a project against the local backend: one fetch while watched, none
// on the sync pulse, a fresh one after the last watcher left.
#include "features/project_weather/data/project_weather_providers.h"

#include "core/backend/backend_test_client.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "features/auth/data/auth_providers.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

namespace corvane::project_weather {
namespace {
namespace CORVANE_UNIT_ID {

// The second day is stored while the provider is being watched, so an unwanted refetch would show
// twice: in the number of loads and in the number of rows.
TEST(ProjectWeatherDaysProvider, fetchesOncePerWatchIgnoringThePulseAndAfreshAfterTheLastWatcherLeft) {
    testing::BackendFixture fixture;
    const testing::TestUser owner = fixture.createUser(QStringLiteral("weather-watch"));
    const QString project = fixture.createProject(fixture.createWorkspace(owner, QStringLiteral("Weather")), QStringLiteral("Watched"));
    const auto storeWeatherDay = [&](const char* date) {
        fixture.execute(QStringLiteral("INSERT INTO public.project_weather_days (project_id, weather_date) VALUES ('%1', '%2')")
                            .arg(project, QString::fromLatin1(date)));
    };
    storeWeatherDay("2024-03-01");
    const std::unique_ptr<backend::SupabaseClient> client = testing::makeClient();
    testing::callAs(*client, owner.token);

    // The container is given a bare pointer to the client, so the client is declared first and is
    // destroyed after the container.
    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, client.get());
    std::optional<AsyncValue<QList<ProjectWeatherDay>>> latest;
    int loads = 0;
    const auto watchDays = [&] {
        return container.listen(projectWeatherDaysProvider(project), [&](const AsyncValue<QList<ProjectWeatherDay>>& value) {
            latest = value;
            // A value that still carries data while it reloads is not counted, so loads grows by
            // one for each finished fetch.
            if (value.hasData() && !value.isReloading()) {
                ++loads;
            }
        }, true);
    };
    {
        const Subscription watching = watchDays();
        ASSERT_TRUE(testing::waitFor([&] { return loads == 1; }));
        EXPECT_EQ(latest->value().size(), 1);
        storeWeatherDay("2024-03-02");
        container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
        // A wrong refetch would need time to answer. The test gives it 200 ms, then runs the event
        // loop so that its result could be delivered before the counts are checked.
        QThread::msleep(200);
        QCoreApplication::processEvents();
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(latest->value().size(), 1);
    }
    // Events run here while nobody watches, before the provider is watched again.
    QCoreApplication::processEvents();
    const Subscription again = watchDays();
    // The count carries on from 1, so 2 means one more fetch, and its two rows include the day
    // stored during the first watch.
    ASSERT_TRUE(testing::waitFor([&] { return loads == 2; }));
    EXPECT_EQ(latest->value().size(), 2);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::project_weather
