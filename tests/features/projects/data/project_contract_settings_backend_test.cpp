// Contract settings through the local backend and the device copy.
#include "features/projects/data/project_contract_settings_store.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_error.h"
#include "core/backend/backend_test_client.h"
#include "core/storage/app_preferences.h"
#include "support/temp_app_data.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace corvane::projects {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// ProjectContractSettings. Moved into the anonymous namespace below, it would be ignored, and a
// failed comparison would no longer print the settings as JSON.
void PrintTo(const ProjectContractSettings& settings, std::ostream* out) {
    *out << settings.toJson().dump();
}
} // namespace corvane::projects

using namespace corvane;
using namespace corvane::projects;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Each test gets a new owner, workspace and project, and one device preferences store that its
// clients share. Two clients therefore stand for the same device online and offline, not for two
// devices.
class ContractSettingsBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        run(initialiseAppPlatform());
        m_project =
            m_fixture.createProject(m_fixture.createWorkspace(m_owner), QStringLiteral("Weir Street"));
        callAs(*m_client, m_owner.token);
    }
    // TearDown runs before the members are destroyed, so the preferences are closed while
    // m_appData still exists.
    void TearDown() override { closeAppPreferencesForTesting(); }

    ProjectContractSettings load(backend::SupabaseClient& client) {
        return run(loadProjectContractSettings(client, m_project));
    }
    ProjectContractSettings load() { return load(*m_client); }
    void save(backend::SupabaseClient& client, const ProjectContractSettings& settings) {
        run(saveProjectContractSettings(client, m_project, settings));
    }
    // Writes the table directly, past the store under test. No device copy is made, and the JSON
    // may take shapes that saveProjectContractSettings would not produce.
    void insertRow(const Json& settingsJson) {
        m_fixture.insert(QStringLiteral("project_contract_settings"),
                         {{"project_id", m_project.toStdString()},
                          {"settings_json", settingsJson},
                          {"updated_at", "2026-04-01T08:00:00Z"}});
    }
    // The ->> operator yields text and jsonb keeps trailing zeros, so a saved 4.0 is compared as
    // "4.0" and not "4". The coalesce turns an absent key or a JSON null into an empty text.
    std::string storedRain() const {
        return m_fixture
            .sqlValue(QStringLiteral(
                          "SELECT coalesce(settings_json->>'inclementWeatherRainfallThresholdMm', '') FROM "
                          "project_contract_settings WHERE project_id = $1::uuid"),
                      {m_project})
            .toStdString();
    }
    void forgetDeviceCopy() { run(removeAppSetting(projectContractSettingsKey(m_project))); }
    // A client whose every call fails to connect, as when the device is offline.
    std::unique_ptr<backend::SupabaseClient> offlineClient() const {
        backend::SupabaseClientOptions options;
        // Port 1 on the loopback address normally has no listener, so a connection is refused at
        // once instead of running into a timeout.
        options.url = QUrl(QStringLiteral("http://127.0.0.1:1"));
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        options.sessionStorage = std::make_shared<MemorySecureStorage>();
        auto client = std::make_unique<backend::SupabaseClient>(options);
        callAs(*client, m_owner.token);
        return client;
    }
    // Only the rainfall varies between samples. The wind value and setup details go along so that
    // comparing whole objects also proves those fields survive, while the cold-weather threshold
    // stays unset.
    static ProjectContractSettings sample(double rain) {
        ProjectContractSettings settings;
        settings.projectSetupDetails = {{"Sector", "Education"}, {"tender_date", "2026-03-02T09:30:00.000Z"}};
        settings.inclementWeatherRainfallThresholdMm = rain;
        settings.windSafetyReviewThresholdMph = 28.0;
        return settings;
    }

    // Members are built in this order and destroyed in reverse: m_owner needs m_fixture, and
    // m_appData comes first so that it outlives everything else. m_project stays empty until SetUp
    // fills it.
    TempAppData m_appData;
    BackendFixture m_fixture;
    TestUser m_owner = m_fixture.createUser(QStringLiteral("contract-owner"));
    QString m_project;
    std::unique_ptr<backend::SupabaseClient> m_client = makeClient();
};

TEST_F(ContractSettingsBackendTest, savedSettingsComeBackFromTheBackendOnAnotherDevice) {
    save(*m_client, sample(4.0));
    EXPECT_EQ(storedRain(), "4.0");
    // The save leaves a copy on the device too. Dropping it forces the next load to take its
    // values from the backend, as a second device would.
    forgetDeviceCopy();
    EXPECT_EQ(load(), sample(4.0));
    const auto copy = readAppSetting(projectContractSettingsKey(m_project));
    ASSERT_TRUE(copy);
    EXPECT_EQ(json::parse(*copy), sample(4.0).toJson()) << "the load refreshes the device copy";
}

TEST_F(ContractSettingsBackendTest, rowsOfOlderWritersAreReadWithTheirKeyFormsAndNumericTexts) {
    // In the last case the raw string becomes a JSON string value, not an object, so the column
    // holds text that has to be parsed a second time.
    const struct {
        const char* name;
        Json settingsJson;
        ProjectContractSettings expected;
    } cases[] = {
        {"snake-case keys only",
         {{"inclement_weather_rainfall_threshold_mm", 6},
          {"wind_safety_review_threshold_mph", 30},
          {"cold_weather_review_threshold_c", -1}},
         {Json::object(), 6.0, 30.0, -1.0}},
        {"a threshold as text",
         {{"inclementWeatherRainfallThresholdMm", "4.5"}},
         {Json::object(), 4.5, std::nullopt, std::nullopt}},
        {"the object as JSON text",
         R"({"windSafetyReviewThresholdMph":25})",
         {Json::object(), std::nullopt, 25.0, std::nullopt}},
    };
    for (const auto& c : cases) {
        // The previous row goes first, so the load sees just this case's row. The device copy from
        // the previous load stays, but the expected values differ from case to case, so falling
        // back to it would fail the comparison.
        m_fixture.sql(
            QStringLiteral("DELETE FROM project_contract_settings WHERE project_id = $1::uuid RETURNING id"),
            {m_project});
        insertRow(c.settingsJson);
        EXPECT_EQ(load(), c.expected) << c.name;
    }
}

TEST_F(ContractSettingsBackendTest, anUnreadableRowCountsAsMissingAndTheDeviceCopyIsUsed) {
    save(*m_client, sample(5.0));
    m_fixture.sql(QStringLiteral("UPDATE project_contract_settings SET settings_json = $2::jsonb WHERE "
                                 "project_id = $1::uuid RETURNING id"),
                  {m_project, QStringLiteral(R"({"inclementWeatherRainfallThresholdMm":"heavy"})")});
    // One unreadable threshold rejects the whole row. The result equals the full sample, with its
    // wind threshold and setup details, none of which the row still holds.
    EXPECT_EQ(load(), sample(5.0));
}

TEST_F(ContractSettingsBackendTest, withoutARowOrACopyTheSettingsAreEmptyAndTheDefaultsApply) {
    const ProjectContractSettings settings = load();
    // The loaded settings stay empty; the defaults appear only in weatherReviewThresholds(). Code
    // that needs to know whether a value was set must look at the settings and not at the
    // thresholds.
    EXPECT_EQ(settings, ProjectContractSettings{});
    EXPECT_EQ(settings.weatherReviewThresholds(), (WeatherReviewThresholds{3.0, 23.0, 3.0}));
}

TEST_F(ContractSettingsBackendTest, aSaveMadeOfflineIsSentByTheNextLoadOverAnOlderRow) {
    insertRow(sample(2.0).toJson());
    const auto offline = offlineClient();
    // The offline save does not throw. It keeps 7.0 on the device as unsent, while the row still
    // says 2.0.
    save(*offline, sample(7.0));
    EXPECT_EQ(storedRain(), "2.0");
    EXPECT_EQ(load(*offline), sample(7.0)) << "a load that cannot send the copy returns it";

    EXPECT_EQ(load(), sample(7.0));
    EXPECT_EQ(storedRain(), "7.0") << "the load sent the device's values first";
    // Changes the row behind the store's back. Were the copy still marked as unsent, the next load
    // would send 7.0 again and overwrite this 9.
    m_fixture.sql(QStringLiteral("UPDATE project_contract_settings SET settings_json = $2::jsonb WHERE "
                                 "project_id = $1::uuid RETURNING id"),
                  {m_project, QStringLiteral(R"({"inclementWeatherRainfallThresholdMm":9})")});
    EXPECT_EQ(load().inclementWeatherRainfallThresholdMm, 9.0)
        << "once sent, the backend's later changes win again";
}

TEST_F(ContractSettingsBackendTest, aMemberOfAnotherWorkspaceNeitherReadsNorWritesTheRow) {
    save(*m_client, sample(4.0));
    const TestUser outsider = m_fixture.createUser(QStringLiteral("contract-outsider"));
    m_fixture.createWorkspace(outsider);
    // The same client and device now act for the outsider, while the owner's copy is still in the
    // preferences.
    callAs(*m_client, outsider.token);

    // Refused for good: the save says so instead of waiting to be sent again.
    EXPECT_ANY_THROW(save(*m_client, sample(8.0)));
    EXPECT_EQ(storedRain(), "4.0");
    // Without this the load could answer from a copy on the device, and the empty result would
    // prove nothing about read access.
    forgetDeviceCopy();
    EXPECT_EQ(load(), ProjectContractSettings{});
}

// A member saves offline, then loses the project before the device is back: the backend will
// never take the copy, so it must stop being sent (and must not stand in for the backend's row).
TEST_F(ContractSettingsBackendTest, aCopyTheBackendRefusesForGoodStopsWaitingAndTheBackendIsReadInstead) {
    insertRow(sample(2.0).toJson());
    const QString workspace = m_fixture.sqlValue(QStringLiteral("SELECT workspace_id FROM projects WHERE id = $1::uuid"), {m_project});
    const TestUser member = m_fixture.createUser(QStringLiteral("contract-member"));
    m_fixture.addMember(workspace, member);
    const auto offline = offlineClient();
    // offlineClient() signs in as the owner, so the token is replaced to make the unsent save the
    // member's own.
    callAs(*offline, member.token);
    save(*offline, sample(7.0));
    // Checks the precondition: if the copy were not marked as waiting, the later checks that it is
    // gone would not show that a refused send clears it.
    ASSERT_TRUE(readAppSetting(projectContractSettingsKey(m_project)).value_or(QString()).contains(QStringLiteral("notYetSent")));
    m_fixture.sql(QStringLiteral("DELETE FROM workspace_members WHERE user_id = $1::uuid RETURNING id"), {member.id});

    callAs(*m_client, member.token);
    EXPECT_EQ(load(), ProjectContractSettings{}) << "the project is out of reach: nothing to show, not the unsent edits";
    EXPECT_FALSE(readAppSetting(projectContractSettingsKey(m_project))) << "the copy is not sent again";
    EXPECT_EQ(storedRain(), "2.0");

    // A save the backend refuses says so, and leaves nothing waiting either.
    EXPECT_THROW(save(*m_client, sample(8.0)), backend::BackendError);
    EXPECT_FALSE(readAppSetting(projectContractSettingsKey(m_project)));
    EXPECT_EQ(storedRain(), "2.0");

    // Back in the company, the backend's row is read as it is.
    m_fixture.addMember(workspace, member);
    // Reading 2.0, and neither 7.0 nor 8.0, shows that no refused value was kept and sent once
    // access returned.
    EXPECT_EQ(load(), sample(2.0));
}

} // namespace CORVANE_UNIT_ID
} // namespace
