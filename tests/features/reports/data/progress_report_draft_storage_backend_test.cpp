// Progress report drafts and snapshots saved and read through the local backend, with a device
// that can be cut off (a closed port) to leave its saves pending.
#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/project_state/shared_project_state.h"
#include "core/storage/app_preferences.h"
#include "features/reports/data/progress_report_draft_storage.h"
#include "support/temp_app_data.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Parsing both sides compares JSON values, so key order and spacing, which a jsonb column does not
// preserve, cannot fail a test. Absent text becomes JSON null, which equals none of the expected
// objects.
nlohmann::json canonical(const std::optional<QString>& text) {
    return text ? nlohmann::json::parse(text->toStdString()) : nlohmann::json();
}

class ProgressDraftStorageTest : public ::testing::Test {
protected:
    // Each step feeds the next: the workspace needs the owner, the project needs the workspace,
    // and connect() signs its client with owner.token.
    void SetUp() override {
        owner = fixture.createUser(QStringLiteral("draft-owner"));
        workspace = fixture.createWorkspace(owner);
        project = fixture.createProject(workspace);
        run(initialiseAppPlatform());
        connect(true);
    }
    // The client belongs to the process and carries this test's token, so it is cleared here. The
    // preferences are closed while appData still exists, because members are destroyed only after
    // TearDown.
    void TearDown() override {
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // The process-wide client: the running backend, or a closed port as with the service stopped.
    void connect(bool online) {
        // Only the URL differs between the two modes. The key and token stay the same, so an
        // offline call fails at the connection and not at sign-in.
        backend::SupabaseClientOptions options;
        options.url = QUrl(online ? BackendEnvironment::get().url : QStringLiteral("http://127.0.0.1:1"));
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        callAs(*client, owner.token);
        backend::setSupabase(std::move(client));
    }
    // Reads the table by SQL rather than through the storage functions, so a test can tell what
    // reached the backend from what only the cache holds. A project without a row gives nullopt.
    std::optional<QString> row(const QString& projectId) const {
        const Json rows = fixture.sql(QStringLiteral("SELECT draft_json::text AS doc FROM progress_report_drafts WHERE project_id = $1::uuid"),
                                      {projectId});
        return rows.empty() ? std::nullopt : std::optional<QString>(json::toQString(rows[0]["doc"].get<std::string>()));
    }
    // Writes the table alone and leaves the local cache as it was, which lets a test make the two
    // disagree. The upsert works whether or not the project already has a row.
    void storeRow(const QString& projectId, const char* document) const {
        fixture.sql(QStringLiteral("INSERT INTO progress_report_drafts (project_id, draft_json) VALUES ($1::uuid, $2::jsonb) "
                                   "ON CONFLICT (project_id) DO UPDATE SET draft_json = excluded.draft_json RETURNING project_id"),
                    {projectId, QString::fromLatin1(document)});
    }
    // The save runs against the closed port, so the row keeps its earlier contents and the new
    // document waits locally. Reconnecting afterwards lets the next load meet an answering backend
    // and a pending draft together.
    void savePending(const QString& projectId, const char* document) {
        connect(false);
        run(saveProgressReportDraftJson(projectId, QString::fromLatin1(document)));
        connect(true);
    }

    // Declared first and therefore destroyed last, after the fixture and the values made from it.
    TempAppData appData;
    BackendFixture fixture;
    TestUser owner;
    QString workspace;
    QString project;
};

TEST_F(ProgressDraftStorageTest, aDraftSaveKeepsTheCachedLastReportedKeysAndRefusesNonObjects) {
    run(saveProgressReportDraftJson(project, QStringLiteral(R"({"issueStatus":"Rev A","lastReportedPlannedProgress":40,)"
                                                            R"("lastReportedActualProgress":35,"lastReportedAt":"2025-03-07T00:00:00.000Z"})")));
    // This save leaves out the planned progress and the date, so 40 and 7 March carry over from
    // the first save. The actual progress is sent, so 50 replaces 35.
    run(saveProgressReportDraftJson(project, QStringLiteral(R"({"issueStatus":"Rev B","lastReportedActualProgress":50})")));

    const nlohmann::json expected = nlohmann::json::parse(R"({"issueStatus":"Rev B","lastReportedActualProgress":50,)"
                                                          R"("lastReportedPlannedProgress":40,"lastReportedAt":"2025-03-07T00:00:00.000Z"})");
    // The merged document has to be the same in the row, in a load and in the cache; a merge made
    // on one side only would fail one of the three.
    EXPECT_EQ(canonical(row(project)), expected);
    EXPECT_EQ(canonical(run(loadProgressReportDraftJson(project))), expected);
    EXPECT_EQ(canonical(readCachedProgressReportDraftJson(project)), expected);

    // The first two are valid JSON but not objects, and the third does not parse at all.
    for (const char* refused : {"[1,2]", "\"text\"", "{not json"}) {
        EXPECT_ANY_THROW(run(saveProgressReportDraftJson(project, QString::fromLatin1(refused)))) << refused;
    }
    EXPECT_EQ(canonical(row(project)), expected) << "a refused save writes nothing";
}

TEST_F(ProgressDraftStorageTest, theSnapshotSaveKeepsTheDraftsAnswersAndReplacesAMalformedDraft) {
    run(saveProgressReportDraftJson(project, QStringLiteral(R"({"issueStatus":"Rev C","clientName":"Client Ltd"})")));
    // Progress is held to 0 to 100, so 130 is stored as 100 and -5 as 0, while the answers already
    // in the draft stay.
    run(saveLatestProgressReportSnapshot(project, 130, -5, *DateTime::parse(QStringLiteral("2025-03-07T00:00:00Z"))));
    EXPECT_EQ(canonical(row(project)), nlohmann::json::parse(R"({"issueStatus":"Rev C","clientName":"Client Ltd",)"
                                                             R"("lastReportedPlannedProgress":100,"lastReportedActualProgress":0,)"
                                                             R"("lastReportedAt":"2025-03-07T00:00:00.000Z"})"));

    const QString other = fixture.createProject(workspace, QStringLiteral("Malformed draft"));
    // A bare string is valid JSON, so the column accepts it although it is no draft. The snapshot
    // save then starts from an empty object, and only its three keys come back.
    storeRow(other, R"("just text")");
    run(saveLatestProgressReportSnapshot(other, 20, 25, *DateTime::parse(QStringLiteral("2025-03-07T00:00:00Z"))));
    EXPECT_EQ(canonical(run(loadProgressReportDraftJson(other))), nlohmann::json::parse(R"({"lastReportedPlannedProgress":20,"lastReportedActualProgress":25,)"
                                                           R"("lastReportedAt":"2025-03-07T00:00:00.000Z"})"));
}

TEST_F(ProgressDraftStorageTest, snapshotsComeFromTheRowsThenTheCacheAndAPendingDraftWins) {
    const QString withoutKeys = fixture.createProject(workspace, QStringLiteral("Row without snapshot"));
    const QString pendingOnly = fixture.createProject(workspace, QStringLiteral("Pending snapshot"));
    run(saveLatestProgressReportSnapshot(project, 130, -5, *DateTime::parse(QStringLiteral("2025-03-07T00:00:00Z"))));
    storeRow(withoutKeys, R"({"issueStatus":"Draft"})");
    // The cache of the keyless row holds a snapshot: an answered row is not filled from it.
    run(writeAppSetting(sharedProjectStateLocalKey(SharedProjectState::ProgressDraft, withoutKeys),
                        QStringLiteral(R"({"lastReportedPlannedProgress":5,"lastReportedActualProgress":5,"lastReportedAt":"2025-01-01T00:00:00Z"})")));
    run(saveLatestProgressReportSnapshot(pendingOnly, 10, 10, *DateTime::parse(QStringLiteral("2025-03-01T00:00:00Z"))));
    // The row still holds 10 and 10 from the save above, so the values read below show which
    // source was used.
    savePending(pendingOnly, R"({"lastReportedPlannedProgress":60,"lastReportedActualProgress":55.5,"lastReportedAt":"2025-03-14T00:00:00Z"})");

    // The project listed twice gives one entry, and the row without snapshot keys gives none, so
    // four ids yield two snapshots.
    const auto snapshots = run(loadProgressReportSnapshots({project, withoutKeys, project, pendingOnly}));
    ASSERT_EQ(snapshots.size(), 2);
    EXPECT_EQ(snapshots[project].plannedProgress, 100);
    EXPECT_EQ(snapshots[project].actualProgress, 0);
    EXPECT_EQ(snapshots[project].lastReportedAt, *DateTime::parse(QStringLiteral("2025-03-07T00:00:00Z")));
    EXPECT_EQ(snapshots[pendingOnly].plannedProgress, 60) << "the unsent draft wins over the row";
    // The pending draft holds 55.5, which is rounded to a whole percentage.
    EXPECT_EQ(snapshots[pendingOnly].actualProgress, 56);

    EXPECT_TRUE(run(loadProgressReportSnapshots({})).isEmpty());

    // With no row to answer, the cached 5 that the online load passed over is now used for
    // withoutKeys.
    connect(false);
    const auto offline = run(loadProgressReportSnapshots({project, withoutKeys}));
    ASSERT_EQ(offline.size(), 2) << "with the service stopped every cache stands in";
    EXPECT_EQ(offline[project].plannedProgress, 100);
    EXPECT_EQ(offline[withoutKeys].plannedProgress, 5);
}

} // namespace CORVANE_UNIT_ID
} // namespace
