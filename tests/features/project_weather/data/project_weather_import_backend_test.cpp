// Imports through the "import-project-weather" function of the local backend, whose weather
// service is the fixture file beside this test. Shares the weather table and the service's
// weather setting with the other tests of this executable, which runs alone.
#include "features/project_weather/data/project_weather_repository.h"

#include "core/backend/backend_error.h"
#include "core/backend/backend_test_client.h"

#include <gtest/gtest.h>

namespace corvane::project_weather {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendFixture;
using testing::TestUser;

// Each test gets its own user, workspace and project, built by the member initialisers before
// SetUp runs. The weather setting is shared, so SetUp writes it and TearDown removes it again.
class ProjectWeatherImportTest : public ::testing::Test {
protected:
    // The upsert makes a setting row left behind by another test harmless: it is overwritten with
    // the fixture provider and path instead of failing the insert.
    void SetUp() override {
        fixture.execute(QStringLiteral("INSERT INTO app_private.weather_provider_setting (provider, fixture_path) VALUES ('fixture', '%1') "
                                       "ON CONFLICT (singleton) DO UPDATE SET provider = excluded.provider, fixture_path = excluded.fixture_path")
                            .arg(QStringLiteral(WEATHER_FIXTURE_FILE)));
    }
    void TearDown() override { fixture.execute(QStringLiteral("DELETE FROM app_private.weather_provider_setting")); }

    // Every call signs a new client in as the given user, so one test can import as the owner and
    // as a stranger without either session affecting the other.
    WeatherImportResult importedBy(const TestUser& user, const QString& ofProject, const char* from, const char* to) const {
        const std::unique_ptr<backend::SupabaseClient> client = testing::makeClient();
        testing::callAs(*client, user.token);
        return testing::run(ProjectWeatherRepository(*client).importFromProjectAddress(
            ofProject, DateTime::parse(QString::fromLatin1(from)).value(), DateTime::parse(QString::fromLatin1(to)).value()));
    }

    // An import that unexpectedly succeeds comes back as "no failure". The caller's startsWith
    // check then fails with readable text.
    QString importFailure(const TestUser& user, const QString& ofProject, const char* from, const char* to) const {
        try {
            importedBy(user, ofProject, from, to);
        } catch (const std::exception& error) {
            return QString::fromStdString(error.what());
        }
        return QStringLiteral("no failure");
    }

    // Packs the row count, first day, last day, number of distinct days and total rainfall into
    // one string, such as "31 2024-03-01 2024-03-31 31 198.4". Equal first and fourth numbers mean
    // that no day is stored twice. Without rows min() is null, which makes the whole concatenation
    // null.
    QString storedDays() const {
        return fixture.sqlValue(QStringLiteral("SELECT count(*) || ' ' || min(weather_date) || ' ' || max(weather_date) || ' ' || "
                                               "count(DISTINCT weather_date) || ' ' || round(sum(rainfall_mm), 1) FROM public.project_weather_days "
                                               "WHERE project_id = $1::uuid"),
                                {project});
    }

    // The order of these members matters: the user is created through the fixture, the workspace
    // needs the user, and the project needs the workspace.
    BackendFixture fixture;
    TestUser owner = fixture.createUser(QStringLiteral("weather-importer"));
    QString workspace = fixture.createWorkspace(owner, QStringLiteral("Weather"));
    // The address has spaces around it and a double space inside, and the import is still expected
    // to find Leeds from it.
    QString project = fixture.createProject(workspace, QStringLiteral("Riverside Flats Block B"),
                                            {{"site_address", " 12 Riverside Way,  Leeds LS1 4AB "}});
};

TEST_F(ProjectWeatherImportTest, importsEachDayOfTheRangeFromTheSiteAddressAndARepeatReplacesThem) {
    // Late evening times: only the written dates travel, so March's first and last days are sent.
    const WeatherImportResult first = importedBy(owner, project, "2024-03-01T23:30:00+01:00", "2024-03-31T22:00:00");
    EXPECT_EQ(first.imported, 31);
    EXPECT_EQ(first.sourceName, QStringLiteral("Fixture Weather Service"));
    EXPECT_EQ(first.locationLabel, QStringLiteral("Leeds, West Yorkshire"));
    EXPECT_EQ(first.dateFrom->date(), QDate(2024, 3, 1));
    EXPECT_EQ(first.dateTo->date(), QDate(2024, 3, 31));
    EXPECT_EQ(storedDays(), QStringLiteral("31 2024-03-01 2024-03-31 31 198.4"));
    // The caller passes a project and dates, so this checks that the stored rows were also given
    // the project's workspace and the name of the source.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM public.project_weather_days WHERE project_id = $1::uuid "
                                              "AND workspace_id = $2::uuid AND source_name = 'Fixture Weather Service'"),
                               {project, workspace}),
              QStringLiteral("31"));

    // Spoiling the rainfall first tells replacing from skipping: if the repeat left existing days
    // alone, the total would be 31 x 99 instead of 198.4. If it added rows, the count would be 62.
    fixture.execute(QStringLiteral("UPDATE public.project_weather_days SET rainfall_mm = 99 WHERE project_id = '%1'").arg(project));
    EXPECT_EQ(importedBy(owner, project, "2024-03-01", "2024-03-31").imported, 31);
    EXPECT_EQ(storedDays(), QStringLiteral("31 2024-03-01 2024-03-31 31 198.4"));
}

TEST_F(ProjectWeatherImportTest, refusalsReachTheCallerAndStoreNothing) {
    // An address made of spaces has to be refused like a missing one.
    const QString noAddress = fixture.createProject(workspace, QStringLiteral("No address"), {{"site_address", "   "}});
    const TestUser stranger = fixture.createUser(QStringLiteral("weather-outsider"));
    // The stranger has a workspace of their own, so the refusal below is about someone else's
    // project and not about a user without any workspace.
    fixture.createWorkspace(stranger, QStringLiteral("Elsewhere"));
    // The comparison covers the start of the text, so details that follow the message do not break
    // the test.
    EXPECT_TRUE(importFailure(owner, noAddress, "2024-03-01", "2024-03-31")
                    .startsWith(QStringLiteral("Add a site address to the project before importing weather.")));
    EXPECT_TRUE(importFailure(owner, project, "2024-03-31", "2024-03-01").startsWith(QStringLiteral("dateFrom must not be after dateTo.")));
    EXPECT_TRUE(importFailure(stranger, project, "2024-03-01", "2024-03-31").startsWith(QStringLiteral("That project was not found.")));
    // The setting is removed last so that the refusals above are met with a weather service
    // configured. TearDown's delete then finds no row, which does no harm.
    fixture.execute(QStringLiteral("DELETE FROM app_private.weather_provider_setting"));
    EXPECT_TRUE(importFailure(owner, project, "2024-03-01", "2024-03-31").startsWith(QStringLiteral("Weather service is not configured.")));
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM public.project_weather_days WHERE project_id IN ($1::uuid, $2::uuid)"),
                               {project, noAddress}),
              QStringLiteral("0"));
}

// Posts straight to the function, because the repository takes parsed dates and could not send
// text such as "2024-3-1".
TEST_F(ProjectWeatherImportTest, aBadBodyIsRefusedWithItsError) {
    const QString path = QStringLiteral("/functions/v1/import-project-weather");
    const std::string id = project.toStdString();
    const struct {
        Json body;
        const char* error;
    } cases[] = {
        {{{"projectId", "not-a-uuid"}, {"dateFrom", "2024-03-01"}, {"dateTo", "2024-03-31"}}, "projectId must be a project id."},
        {{{"projectId", id}, {"dateFrom", "2024-3-1"}, {"dateTo", "2024-03-31"}}, "dateFrom must be a date written yyyy-MM-dd."},
        {{{"projectId", id}, {"dateFrom", "2024-03-01"}, {"dateTo", "2024-02-30"}}, "dateTo must be a date written yyyy-MM-dd."},
        {{{"projectId", id}, {"dateFrom", "2014-03-01"}, {"dateTo", "2024-03-02"}}, "The weather period may span at most ten years."},
    };
    // The third case is written correctly but names a day that does not exist, 30 February. The
    // fourth runs from 1 March 2014 to 2 March 2024, one day over the limit.
    for (const auto& c : cases) {
        const testing::HttpReply reply = owner.client().post(path, c.body);
        EXPECT_EQ(reply.status, 400) << c.error;
        EXPECT_EQ(json::textOr(json::member(reply.json(), "error")), QString::fromLatin1(c.error));
    }
    // This body is also invalid, yet the answer is 401 and not 400: the missing sign-in is
    // reported ahead of the bad project id.
    EXPECT_EQ(testing::BackendClient::anon().post(path, cases[0].body).status, 401);
    // Exactly ten years is allowed: the fixture's days from 25 February to 1 March 2024 fall in it.
    EXPECT_EQ(owner.client().post(path, Json{{"projectId", id}, {"dateFrom", "2014-03-01"}, {"dateTo", "2024-03-01"}}).json()["imported"], 6);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::project_weather
