// Runs alone: two tests revoke or rename the shared project_weather_days table for a moment.
#include "features/project_weather/data/project_weather_repository.h"

#include "core/backend/backend_error.h"
#include "core/backend/backend_test_client.h"

#include <QThread>

#include <gtest/gtest.h>

namespace corvane::project_weather {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendFixture;
using testing::TestUser;

// Undone when the test ends, however it ends; the pauses let the service's schema memory notice.
class WeatherTableChange {
public:
    // The change is applied at once and the undo statement is kept for the destructor. The fixture
    // is held by reference and must outlive this object, which holds for a local inside a test of
    // that fixture.
    WeatherTableChange(const BackendFixture& fixture, QString change, QString undo) : m_fixture(fixture), m_undo(std::move(undo)) {
        m_fixture.execute(change);
        QThread::msleep(300);
    }
    ~WeatherTableChange() {
        // Runs at the end of the enclosing block, so the table is back to normal before the next
        // statement of the test.
        m_fixture.execute(m_undo);
        QThread::msleep(300);
    }

private:
    const BackendFixture& m_fixture;
    QString m_undo;
};

class ProjectWeatherBackendTest : public ::testing::Test {
protected:
    // The extra columns and values go into the SQL as they are. Both must start with a comma and
    // match in number, such as ", rainfall_mm, source_name" with ", 2.4, '  Fixture  '". Without
    // them the row has only its two ids and its date.
    void storeDay(const QString& date, const QString& extraColumns = {}, const QString& extraValues = {}) const {
        fixture.execute(QStringLiteral("INSERT INTO public.project_weather_days (project_id, workspace_id, weather_date%1) "
                                       "VALUES ('%2', '%3', '%4'%5)")
                            .arg(extraColumns, project, workspace, date, extraValues));
    }

    // Builds a new client for each call, so no session carries over when a test lists as one user
    // and then as another. The task is run to its end within the same expression, while the
    // temporary repository still exists.
    QList<ProjectWeatherDay> listedBy(const TestUser& user, const QString& ofProject) const {
        const std::unique_ptr<backend::SupabaseClient> client = testing::makeClient();
        testing::callAs(*client, user.token);
        return testing::run(ProjectWeatherRepository(*client).list(ofProject));
    }

    // The order of these members matters: each initialiser below uses the ones above it.
    BackendFixture fixture;
    TestUser owner = fixture.createUser(QStringLiteral("weather-owner"));
    QString workspace = fixture.createWorkspace(owner, QStringLiteral("Weather"));
    QString project = fixture.createProject(workspace, QStringLiteral("Riverside Flats Block B"));
};

// The days are stored in the order 2, 5, 5, 1 March, so neither that order nor its reverse matches
// the expected 5, 5, 2, 1.
TEST_F(ProjectWeatherBackendTest, listsTheProjectsDaysNewestFirstKeepingTwoOfOneDate) {
    storeDay(QStringLiteral("2024-03-02"), QStringLiteral(", rainfall_mm, source_name"), QStringLiteral(", 2.4, '  Fixture  '"));
    storeDay(QStringLiteral("2024-03-05"), QStringLiteral(", conditions"), QStringLiteral(", 'first'"));
    storeDay(QStringLiteral("2024-03-05"), QStringLiteral(", conditions"), QStringLiteral(", 'second'"));
    storeDay(QStringLiteral("2024-03-01"));
    // A second project in the same workspace shows that the list is limited by project and not
    // just by workspace.
    const QString emptyProject = fixture.createProject(workspace, QStringLiteral("Dry job"));

    const QList<ProjectWeatherDay> days = listedBy(owner, project);
    ASSERT_EQ(days.size(), 4);
    const QDate expected[] = {QDate(2024, 3, 5), QDate(2024, 3, 5), QDate(2024, 3, 2), QDate(2024, 3, 1)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(days[i].weatherDate.date(), expected[i]) << i;
        EXPECT_EQ(days[i].projectId, project);
        EXPECT_EQ(days[i].workspaceId, workspace);
    }
    // Nothing here fixes the order of two rows with the same date, so their texts are sorted
    // before the comparison. What matters is that both are kept.
    QStringList sameDate = {days[0].conditions.value_or(QString()), days[1].conditions.value_or(QString())};
    sameDate.sort();
    EXPECT_EQ(sameDate, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(days[2].rainfallMm, 2.4);
    // The name was stored with spaces around it and is trimmed on the way back.
    EXPECT_EQ(days[2].sourceName, QStringLiteral("Fixture"));
    // This day was stored with only its ids and date, yet it reads back with a source name and a
    // creation time.
    EXPECT_EQ(days[3].sourceName, QStringLiteral("Visual Crossing Weather"));
    EXPECT_TRUE(days[3].createdAt.has_value());
    EXPECT_TRUE(listedBy(owner, emptyProject).isEmpty());
}

TEST_F(ProjectWeatherBackendTest, aMemberOfAnotherCompanyListsNothing) {
    storeDay(QStringLiteral("2024-03-02"));
    const TestUser stranger = fixture.createUser(QStringLiteral("weather-stranger"));
    fixture.createWorkspace(stranger, QStringLiteral("Elsewhere"));
    // The stranger has a workspace of their own, so this is a normal signed-in user. Reading
    // another company's project gives an empty list and no error.
    EXPECT_TRUE(listedBy(stranger, project).isEmpty());
    // Shows that the row is there, so the empty list above comes from who is asking.
    EXPECT_EQ(listedBy(owner, project).size(), 1);
}

// A refused read is a real failure the caller must show, not "no records yet".
TEST_F(ProjectWeatherBackendTest, aRefusedReadReachesTheCallerWhileAMissingTableListsNothing) {
    // With a row stored, an empty list further down cannot simply mean that the table was empty.
    storeDay(QStringLiteral("2024-03-02"));
    {
        // The grant is taken from the role that signed-in users share, so even the owner is
        // refused.
        const WeatherTableChange revoked(fixture, QStringLiteral("REVOKE SELECT ON public.project_weather_days FROM authenticated"),
                                         QStringLiteral("GRANT SELECT ON public.project_weather_days TO authenticated"));
        EXPECT_THROW(listedBy(owner, project), backend::BackendError);
    }
    {
        // With the table renamed, the query names one that does not exist, which counts as no
        // records.
        const WeatherTableChange renamed(fixture, QStringLiteral("ALTER TABLE public.project_weather_days RENAME TO project_weather_days_away"),
                                         QStringLiteral("ALTER TABLE public.project_weather_days_away RENAME TO project_weather_days"));
        EXPECT_TRUE(listedBy(owner, project).isEmpty());
    }
    // Both changes are undone by now, and the stored row can be read again.
    EXPECT_EQ(listedBy(owner, project).size(), 1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::project_weather
