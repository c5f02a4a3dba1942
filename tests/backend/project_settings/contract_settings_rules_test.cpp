// Who may read and write a project's contract settings through the REST surface.
#include "backend/support/backend_fixture.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Two members write the row through REST, then a user of another workspace and a suspended member
// try everything on it, and the value read by SQL shows whether any of it took effect.
TEST(ContractSettingsRulesTest, onlyActiveMembersOfTheProjectsWorkspaceReachItsRow) {
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("settings-owner"));
    const TestUser colleague = fixture.createUser(QStringLiteral("settings-colleague"));
    const TestUser suspended = fixture.createUser(QStringLiteral("settings-suspended"));
    const TestUser outsider = fixture.createUser(QStringLiteral("settings-outsider"));
    const QString workspace = fixture.createWorkspace(owner);
    fixture.addMember(workspace, colleague);
    fixture.addMember(workspace, suspended, {{"status", "suspended"}});
    fixture.createWorkspace(outsider);
    const QString project = fixture.createProject(workspace);
    const QString path = QStringLiteral("/rest/v1/project_contract_settings?project_id=eq.") + project;
    // The threshold is the one part that varies, so the number found later tells whose write won:
    // 4 from the owner, 6 from the colleague, 9 from a stranger.
    const auto rowFor = [&](int rain) {
        return Json{{"project_id", project.toStdString()},
                    {"settings_json", {{"inclementWeatherRainfallThresholdMm", rain}}},
                    {"updated_at", "2026-05-01T09:00:00.000Z"}};
    };
    // Together with on_conflict=project_id this turns a POST for a project that already has a row
    // into an update of that row.
    const HeaderList upsert{kReturnRepresentation, {"Prefer", "resolution=merge-duplicates"}};
    const QString upsertPath = QStringLiteral("/rest/v1/project_contract_settings?on_conflict=project_id");

    // Dividing by 100 accepts any 2xx, so created and updated both pass.
    ASSERT_EQ(owner.client().post(upsertPath, rowFor(4), upsert).status / 100, 2);
    const HttpReply again = colleague.client().post(upsertPath, rowFor(6), upsert);
    ASSERT_EQ(again.status / 100, 2) << again.body.toStdString();
    EXPECT_EQ(owner.client().get(path + QStringLiteral("&select=settings_json")).json()[0]["settings_json"]
                  ["inclementWeatherRainfallThresholdMm"],
              6)
        << "a second write replaces the one row";

    for (const TestUser* stranger : {&outsider, &suspended}) {
        EXPECT_EQ(stranger->client().get(path).json(), Json::array()) << stranger->email.toStdString();
        EXPECT_NE(stranger->client().post(upsertPath, rowFor(9), upsert).status / 100, 2) << stranger->email.toStdString();
        // The replies to these two are not looked at; a patch or delete that worked would show
        // below, where the value must still be 6.
        stranger->client().patch(path, Json{{"settings_json", Json::object()}});
        stranger->client().remove(path);
    }
    EXPECT_EQ(BackendClient::anon().get(path).json().size(), 0u);
    // The ->> operator yields text, hence the comparison with a string.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT settings_json->>'inclementWeatherRainfallThresholdMm' FROM "
                                              "project_contract_settings WHERE project_id = $1::uuid"),
                               {project}),
              QStringLiteral("6"));

    // Only the project is deleted here, so a count of 0 means the settings row was removed along
    // with it.
    fixture.sql(QStringLiteral("DELETE FROM projects WHERE id = $1::uuid RETURNING id"), {project});
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_contract_settings WHERE project_id = $1::uuid"), {project}),
              QStringLiteral("0"))
        << "the row goes with its project";
}

} // namespace CORVANE_UNIT_ID
} // namespace
