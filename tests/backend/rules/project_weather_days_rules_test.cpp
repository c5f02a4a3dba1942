// Stored weather days: read by whoever may read the project, written by nothing signed in.
#include "backend/support/backend_fixture.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

TEST(ProjectWeatherDayRules, membersReadTheirProjectsDaysAndNobodySignedInWritesThem) {
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("weather-owner"));
    const QString workspace = fixture.createWorkspace(owner, QStringLiteral("Weather"));
    const QString project = fixture.createProject(workspace, QStringLiteral("Wet site"));
    const TestUser stranger = fixture.createUser(QStringLiteral("weather-stranger"));
    fixture.createWorkspace(stranger, QStringLiteral("Elsewhere"));
    // The day goes in through the fixture and not through owner.client(), since the owner's own
    // POST is expected to be refused further down.
    const Json stored = fixture.insert(QStringLiteral("project_weather_days"),
                                       {{"project_id", project.toStdString()}, {"weather_date", "2024-03-01"}, {"rainfall_mm", 4.2}});
    const QString day = json::textOr(json::member(stored, "id"));
    const QString rows = QStringLiteral("/rest/v1/project_weather_days?project_id=eq.") + project;

    const Json read = owner.client().get(rows).json();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(json::textOr(json::member(read[0], "weather_date")), QStringLiteral("2024-03-01"));
    // The stranger has a workspace of their own, so this empty list comes from the project rule
    // and not from lacking any membership.
    EXPECT_EQ(stranger.client().get(rows).json(), Json::array());

    const Json planted = {{"project_id", project.toStdString()}, {"weather_date", "2024-03-02"}};
    const QString thatDay = QStringLiteral("/rest/v1/project_weather_days?id=eq.") + day;
    const struct {
        const char* who;
        BackendClient client;
    } writers[] = {{"owner", owner.client()}, {"stranger", stranger.client()}, {"anon", BackendClient::anon()}};
    for (const auto& writer : writers) {
        EXPECT_GE(writer.client.post(QStringLiteral("/rest/v1/project_weather_days"), planted).status, 400) << writer.who;
        // The replies to the update and delete are ignored: a write that matches no visible row
        // can still answer with success, so the stored row is judged after the loop.
        writer.client.patch(thatDay, {{"rainfall_mm", 99}});
        writer.client.remove(thatDay);
    }
    // One string covers all three kinds of write. A planted row would give "2:4.2", a patch
    // "1:99", and a delete would leave max() null, which makes the whole concatenation null.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) || ':' || max(rainfall_mm) FROM public.project_weather_days WHERE project_id = $1::uuid"),
                               {project}),
              QStringLiteral("1:4.2"));
    // Refusal at the door and an empty list both reveal nothing, so either one passes.
    const HttpReply anonymous = BackendClient::anon().get(rows);
    EXPECT_TRUE(anonymous.status == 401 || anonymous.json() == Json::array()) << anonymous.body.toStdString();
}
