// What the programme update screen stores, on the local backend: progress, moved dates and their
// movements written into a planner's document without disturbing its other keys, and the one
// programme update record of a visit, online, offline and after a refused first try.
#include "features/mobile/data/mobile_programme_update.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/project_state/shared_project_state.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/data/mobile_programme_snapshots.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "features/programme/domain/programme_progress_calculation.h"
#include "features/reports/domain/mobile_programme_snapshot_readers.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using actions::ProjectActionItem;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;

// Lets a plain test body, which cannot co_await, drive a coroutine to its end and take its value,
// with 60 seconds as the limit. Exceptions have to come through it too, since one test expects a
// ProgrammeStateError out of this call.
template <typename T> T runTask(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), 60s);
}
// The overload for tasks without a value. Being a non-template, it wins overload resolution for
// QCoro::Task<void>, so both kinds are called in the same way.
void runTask(QCoro::Task<void> task) {
    async::runToCompletion(std::move(task), 60s);
}

// The three tasks form a chain, t1 to t2 to t3, and each fills one Monday to Friday week from 2
// March 2026, so working-day shifts can be counted by hand. Keys such as plannerOnly, customField
// and tradeStyles are there to show that a write-back carries them through. The "junk" string
// among the movements, the blank trade of t2 and the split t3 are edge cases that later
// expectations count on.
const char* const kPlannerDocument = R"({
  "version": 3,
  "plannerView": {"zoom": "week", "collapsed": ["s1"]},
  "workingWeekDays": 5,
  "tasks": [
    {"id": "s1", "type": "section", "name": "Frame", "order": 0, "plannerOnly": "keep"},
    {"id": "t1", "type": "task", "name": "Columns", "sectionId": "s1", "order": 1, "actual": 20, "trade": "Steel",
     "startDate": "2026-03-02T00:00:00.000", "endDate": "2026-03-06T00:00:00.000",
     "baselineStartDate": "2026-03-02T00:00:00.000", "customField": {"a": 1}},
    {"id": "t2", "type": "task", "name": "Beams", "sectionId": "s1", "order": 2, "actual": 0, "trade": "",
     "startDate": "2026-03-09T00:00:00.000", "endDate": "2026-03-13T00:00:00.000",
     "dependencies": [{"predecessorId": "t1", "type": "finish_start", "lagDays": 0}]},
    {"id": "t3", "type": "task", "name": "Decking", "order": 3, "actual": 0, "trade": "Deck",
     "startDate": "2026-03-16T00:00:00.000", "endDate": "2026-03-20T00:00:00.000",
     "dependencies": [{"predecessorId": "t2"}],
     "segments": [{"startDate": "2026-03-16T00:00:00.000", "endDate": "2026-03-17T00:00:00.000", "label": "a"},
                  {"startDate": "2026-03-19T00:00:00.000", "endDate": "2026-03-20T00:00:00.000"}]}
  ],
  "programmeMovements": [{"id": "old-move", "taskId": 1}, "junk"],
  "tradeStyles": [{"trade": "Steel", "color": 123}]
})";

// Builds a client that acts as the given user against any address, which lets a test point the
// same user at an unreachable backend.
std::unique_ptr<backend::SupabaseClient> clientAt(const QString& url, const TestUser& user) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    auto client = std::make_unique<backend::SupabaseClient>(options);
    const QString token = QString::fromLatin1(user.token);
    // The token is captured by value, so the source does not depend on the caller's TestUser
    // staying alive.
    client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    return client;
}

// Order-blind: the backend keeps documents as jsonb.
nlohmann::json unordered(const Json& value) {
    // nlohmann::json keeps object keys sorted, so after this round trip two documents that differ
    // only in key order compare equal. The order inside arrays still counts.
    return nlohmann::json::parse(value.dump());
}

// Gives each test its own user, workspace and project on a real backend, plus a container wired to
// the same user. Tests store a planner document, open the screen state from it, change that state
// as the screen would, save, and then read the backend back with SQL. Process-wide state (the
// preferences, the snapshot readers and the shared client) is set in SetUp and reset in TearDown
// so that nothing carries over to the next test.
class MobileProgrammeUpdateBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        runTask(initialiseAppPlatform());
        reports::registerMobileProgrammeSnapshotReaders();
        m_owner = m_fixture.createUser(QStringLiteral("programme-site"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_projectId = m_fixture.createProject(m_workspace, QStringLiteral("Elm Court"),
                                              Json{{"site_manager_name", "Sam Site"}});
        // Two clients are needed: this process-wide one is what the programme document is read and
        // written through, while m_client is handed to the container. A test that goes offline has
        // to replace both to cut off the document and the records.
        backend::setSupabase(clientAt(BackendEnvironment::get().url, m_owner));
        m_client = clientAt(BackendEnvironment::get().url, m_owner);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner,
                                               {m_workspace, QStringLiteral("Acme"), {}, {}});
        // The override has to come before the queue is read from the container below, so that the
        // queue is built with the fake connectivity.
        m_container.overrideWithValue(actions::connectivityProvider,
                                      std::shared_ptr<Connectivity>(m_network));
        m_queue = m_container.read(actions::offlineActionQueueProvider);
        runTask(m_queue->initialise());
        m_project.id = m_projectId;
        m_project.workspaceId = m_workspace;
        m_project.projectName = QStringLiteral("Elm Court");
        m_project.siteManagerName = QStringLiteral("Sam Site");
    }
    void TearDown() override {
        // The trigger lives in the database and would outlast the test, so it is dropped even if
        // an assertion ended the test early. IF EXISTS lets the same statement run after tests
        // that installed none. The trigger goes first because PostgreSQL will not drop a function
        // that a trigger still depends on.
        m_fixture.execute(
            QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items; DROP FUNCTION IF EXISTS %1();")
                .arg(refusal()));
        registerMobileProgrammeSnapshotReaders({});
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // Inserts the project's programme row, so it suits the first document of a test. Replacing a
    // stored one takes an UPDATE, as the test of unusable documents does.
    void storeProgramme(const QString& text) const {
        m_fixture.sql(
            QStringLiteral(
                "INSERT INTO public.programme_states (project_id, state_json) VALUES ($1::uuid, $2::jsonb) "
                "RETURNING project_id"),
            {m_projectId, text});
    }
    // Reads the row with SQL, past the cache and the pending writes on the device, so it shows
    // what the backend really holds. A project without a programme gives a null Json.
    Json serverProgramme() const {
        const Json rows = m_fixture.sql(
            QStringLiteral("SELECT state_json FROM public.programme_states WHERE project_id = $1::uuid"),
            {m_projectId});
        return rows.empty() ? Json() : rows[0]["state_json"];
    }
    // Plays the planner changing one value while the screen is open. The path is a PostgreSQL text
    // array with zero-based indexes: the section is entry 0, so {tasks,1,actual} is the progress
    // of t1 and {tasks,3,name} the name of t3. The value must be JSON itself, which is why strings
    // are passed with their own quotes.
    void plannerSets(const char* path, const char* value) const {
        m_fixture.sql(QStringLiteral("UPDATE public.programme_states SET state_json = jsonb_set(state_json, "
                                     "$2::text[], $3::jsonb), "
                                     "updated_at = now() WHERE project_id = $1::uuid RETURNING project_id"),
                      {m_projectId, QString::fromLatin1(path), QString::fromLatin1(value)});
    }
    // Oldest first, so a visit seeded with an 08:00 creation time comes before the programme
    // record saved after it.
    Json records() const {
        return m_fixture.sql(
            QStringLiteral(
                "SELECT * FROM project_action_items WHERE project_id = $1::uuid ORDER BY created_at"),
            {m_projectId});
    }
    // Adds the project and workspace ids to the row and returns the item parsed from the stored
    // row, so the caller gets the id it was stored with.
    ProjectActionItem insertRecord(Json row) const {
        row["project_id"] = m_projectId.toStdString();
        row["workspace_id"] = m_workspace.toStdString();
        return ProjectActionItem::fromJson(m_fixture.insert(QStringLiteral("project_action_items"), row));
    }
    // One name serves both the trigger and its function. It contains the project id so that a
    // refusal belongs to one test's project, and the hyphens are removed because an unquoted SQL
    // identifier cannot hold them. With 22 characters of prefix and 32 of id it stays within
    // PostgreSQL's 63-byte limit.
    QString refusal() const {
        return QStringLiteral("test_refuse_programme_") + QString(m_projectId).remove(QLatin1Char('-'));
    }
    // Makes the backend reject new action items of this project while it still accepts programme
    // documents, which produces a save that gets halfway. The trigger sits on the whole table, so
    // the function compares the project id and lets other projects' rows pass.
    void refuseInserts() const {
        m_fixture.execute(
            QStringLiteral(
                "CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                "IF NEW.project_id::text = '%2' THEN RAISE EXCEPTION 'refused by test'; END IF; RETURN NEW; "
                "END $$;"
                "DROP TRIGGER IF EXISTS %1 ON project_action_items;"
                "CREATE TRIGGER %1 BEFORE INSERT ON project_action_items FOR EACH ROW EXECUTE FUNCTION %1();")
                .arg(refusal(), m_projectId));
    }

    // The screen as it opens: the document's rows, nothing touched yet.
    std::shared_ptr<MobileProgrammeUpdateState> openScreen() {
        auto state = std::make_shared<MobileProgrammeUpdateState>();
        state->screen.rows = runTask(loadMobileProgrammeTasks(m_projectId));
        return state;
    }
    // Returns a reference into the state's rows, valid until that list changes. An unknown id
    // records a failure and yields an empty row.
    static const MobileProgrammeTask& rowOf(const MobileProgrammeUpdateState& state, const char* id) {
        for (const MobileProgrammeTask& row : state.screen.rows) {
            if (row.id == QLatin1String(id)) {
                return row;
            }
        }
        static const MobileProgrammeTask kNone;
        ADD_FAILURE() << "no row " << id;
        return kNone;
    }
    // Builds what the date dialog would hand over. The old dates come from the screen's rows,
    // which already show earlier moves, so days adds to those: +4 and then +3 puts the row seven
    // days from its stored dates.
    MobileProgrammeDateAdjustment adjustmentOf(const MobileProgrammeUpdateState& state, const char* id,
                                               int days, bool successors) {
        const MobileProgrammeTask& row = rowOf(state, id);
        MobileProgrammeDateAdjustment adjustment;
        adjustment.taskId = row.id;
        adjustment.taskName = row.name;
        adjustment.trade = row.trade.trimmed().isEmpty() ? QStringLiteral("Supplier") : row.trade.trimmed();
        adjustment.oldStart = row.startDate->date();
        adjustment.oldEnd = row.endDate->date();
        adjustment.newStart = adjustment.oldStart.addDays(days);
        adjustment.newEnd = adjustment.oldEnd.addDays(days);
        adjustment.reason = QStringLiteral("Late steel delivery");
        adjustment.responsibility = QStringLiteral("Supplier");
        adjustment.adjustedAt = m_clock.now();
        adjustment.moveSuccessors = successors;
        // The linked rows are listed even when successors is false; moveSuccessors is what says
        // whether they should follow.
        for (const MobileProgrammeTask& successor : linkedProgrammeSuccessors(state.screen.rows, row)) {
            adjustment.successorIds << successor.id;
        }
        return adjustment;
    }
    void adjust(MobileProgrammeUpdateState& state, const char* id, int days, bool successors) {
        // An empty optional means the adjustment was accepted. ASSERT_EQ leaves just this helper
        // when it fails, so a rejected adjustment does not mark the state dirty.
        ASSERT_EQ(applyProgrammeDateAdjustment(state.screen, adjustmentOf(state, id, days, successors),
                                               m_clock.now()),
                  std::nullopt);
        state.dirty = true;
    }
    // Returns the save's own answer, true when the screen may close. A test can pass another
    // container to save with a different queue and client.
    bool save(const std::shared_ptr<MobileProgrammeUpdateState>& state,
              ProviderContainer* container = nullptr) {
        return runTask(
            saveMobileProgrammeUpdate(&m_screen, container ? container : &m_container, m_project, state));
    }
    // An inline image, so photo evidence can be attached without a file or a picker.
    static QString photo() {
        return QStringLiteral("data:image/"
                              "png;base64,"
                              "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQ"
                              "AAAABJRU5ErkJggg==");
    }
    // Points into the given document. With a temporary such as serverProgramme() the result may be
    // used within the same full expression but must not be stored. A missing id gives nullptr,
    // which one test uses to show that a row was not added.
    static const Json* taskIn(const Json& document, const char* id) {
        for (const Json& task : document["tasks"]) {
            if (task.value("id", "") == id) {
                return &task;
            }
        }
        return nullptr;
    }

    // Members are built in this order, so the zone is in place before the clock below parses its
    // text, which names no zone. Early March is still GMT in London, so local times and UTC agree
    // in the expected values.
    corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::TempAppData m_appData;
    // A Wednesday, the third of the five working days of t1, which is where the 60% planned figure
    // in a later test comes from. The day and time also show up in the record reference as
    // 040326-0905.
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-03-04T09:05:00")).value()};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_projectId;
    projects::Project m_project;
    // Declared before the container that is given a reference to it, so it is destroyed after the
    // container.
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<actions::OfflineActionQueue> m_queue;
    QWidget m_screen;
};

TEST_F(MobileProgrammeUpdateBackendTest, aWriteBackChangesOnlyTheNamedKeys) {
    storeProgramme(QString::fromLatin1(kPlannerDocument));
    // Read back through the loader and not taken from the constant, because jsonb does not keep
    // the key order of the text it was given. The comparison further down is about order as well
    // as content.
    const Json before = json::parse(runTask(programme::loadProgrammeStateJson(m_projectId)).value());
    auto state = openScreen();
    MobileProgrammeDateAdjustment moved = adjustmentOf(*state, "t1", 3, true);
    // An unknown successor id and, below, an adjustment for an unknown row stand for rows the
    // planner deleted while the screen was open. Neither may stop the valid changes in the same
    // call.
    moved.successorIds << QStringLiteral("gone");
    MobileProgrammeDateAdjustment lost = moved;
    lost.taskId = QStringLiteral("gone");
    // 120 lies outside the percentage range and is expected to be stored as 100. The 40 for the
    // missing row has nowhere to go.
    const QList<MobileProgrammeDateAdjustment> reached = runTask(updateProgrammeActuals(
        {{QStringLiteral("t1"), 120}, {QStringLiteral("gone"), 40}}, m_projectId, {moved, lost}));
    ASSERT_EQ(reached.size(), 1) << "the row deleted meanwhile is skipped";
    EXPECT_EQ(reached.first().taskId, u"t1");

    const Json written = json::parse(programme::readCachedProgrammeStateJson(m_projectId).value());
    // The expectation starts from the loaded document and changes just the values that should
    // differ, so a key that was lost, added or altered elsewhere shows up as a mismatch.
    Json expected = before;
    for (Json& task : expected["tasks"]) {
        const std::string id = task["id"];
        if (id == "t1") {
            task["actual"] = 100;
            task["startDate"] = "2026-03-05T00:00:00.000";
            task["endDate"] = "2026-03-09T00:00:00.000";
        } else if (id == "t2") {
            // Columns' finish passes one working day (the weekend, then Monday): Beams starts a
            // working day later and keeps its five working days.
            task["startDate"] = "2026-03-10T00:00:00.000";
            task["endDate"] = "2026-03-16T00:00:00.000";
        } else if (id == "t3") {
            // A split row moves whole by its start's move, its bars keeping their shape.
            task["startDate"] = "2026-03-17T00:00:00.000";
            task["endDate"] = "2026-03-21T00:00:00.000";
            task["segments"][0]["startDate"] = "2026-03-17T00:00:00.000";
            task["segments"][0]["endDate"] = "2026-03-18T00:00:00.000";
            task["segments"][1]["startDate"] = "2026-03-20T00:00:00.000";
            task["segments"][1]["endDate"] = "2026-03-21T00:00:00.000";
        }
    }
    // The movements are taken out of both sides and checked on their own, because new entries are
    // appended to them and the rest must stay identical.
    Json writtenMovements = written["programmeMovements"];
    Json rest = written;
    rest.erase("programmeMovements");
    expected.erase("programmeMovements");
    EXPECT_EQ(rest, expected) << "every other key, its value and its place kept:\n"
                              << rest.dump() << "\n"
                              << expected.dump();
    EXPECT_EQ(written.begin().key(), before.begin().key());

    // Four entries: the old object is kept, the "junk" string is dropped, and t1, t2 and t3 each
    // add one.
    ASSERT_EQ(writtenMovements.size(), 4u) << writtenMovements.dump();
    EXPECT_EQ(writtenMovements[0], (Json{{"id", "old-move"}, {"taskId", 1}}))
        << "object entries kept, the rest dropped";
    EXPECT_EQ(writtenMovements[1]["taskName"], "Columns");
    // Movements count calendar days. The finish of t1 moves three days, from Friday to Monday,
    // although that is one working day for the rows that follow it.
    EXPECT_EQ(writtenMovements[1]["startDeltaDays"], 3);
    EXPECT_EQ(writtenMovements[1]["reason"], "Responsibility: Supplier. Reason: Late steel delivery");
    EXPECT_EQ(writtenMovements[2]["taskName"], "Beams");
    EXPECT_EQ(writtenMovements[2]["trade"], "Steel") << "a blank trade takes the moved row's";
    EXPECT_EQ(writtenMovements[2]["oldStartDate"], "2026-03-09T00:00:00.000");
    EXPECT_EQ(
        writtenMovements[2]["reason"],
        "Responsibility: Supplier. Reason: Linked follow-on adjustment from Columns. Late steel delivery");
    EXPECT_EQ(writtenMovements[3]["trade"], "Deck");
    EXPECT_EQ(unordered(serverProgramme()), unordered(written)) << "the backend holds what was written";
}

TEST_F(MobileProgrammeUpdateBackendTest, unusableDocumentsAndUnevenSplitRowsWriteNothing) {
    EXPECT_TRUE(runTask(updateProgrammeActuals({{QStringLiteral("t1"), 50}}, m_projectId)).isEmpty())
        << "no programme";
    EXPECT_EQ(pendingProjectStateValue(SharedProjectState::Programme, m_projectId), std::nullopt);
    // Valid JSON but an array, so it has no tasks to update. It must be left as it is and not be
    // replaced by a fresh document.
    storeProgramme(QStringLiteral("[1, 2]"));
    EXPECT_TRUE(runTask(updateProgrammeActuals({{QStringLiteral("t1"), 50}}, m_projectId)).isEmpty());
    EXPECT_EQ(serverProgramme(), Json::parse("[1, 2]"));
    m_fixture.sql(QStringLiteral("UPDATE public.programme_states SET state_json = $2::jsonb WHERE project_id "
                                 "= $1::uuid RETURNING project_id"),
                  {m_projectId, QString::fromLatin1(kPlannerDocument)});
    EXPECT_TRUE(runTask(updateProgrammeActuals({}, m_projectId)).isEmpty()) << "nothing asked";

    auto state = openScreen();
    // Keeps the start of t3 and moves its end by two days. A split row can only move whole, so
    // this adjustment cannot be applied to its bars.
    MobileProgrammeDateAdjustment uneven = adjustmentOf(*state, "t3", 0, false);
    uneven.newEnd = uneven.newEnd.addDays(2);
    const Json before = serverProgramme();
    // The progress of 50 for t1 in the same call would be valid on its own. It must not be stored
    // either: the error leaves both the backend and the pending copy on the device untouched.
    EXPECT_THROW(runTask(updateProgrammeActuals({{QStringLiteral("t1"), 50}}, m_projectId, {uneven})),
                 programme::ProgrammeStateError);
    EXPECT_EQ(serverProgramme(), before);
    EXPECT_EQ(pendingProjectStateValue(SharedProjectState::Programme, m_projectId), std::nullopt);
}

TEST_F(MobileProgrammeUpdateBackendTest, aPlannerSaveToAnotherRowMeanwhileSurvives) {
    storeProgramme(QString::fromLatin1(kPlannerDocument));
    // The rows are loaded before the connection is cut, because opening the screen reads the
    // programme.
    auto state = openScreen();
    // The site is cut off: the write-back stays on the device.
    backend::setSupabase(clientAt(QStringLiteral("http://127.0.0.1:9"), m_owner));
    runTask(updateProgrammeActuals({{QStringLiteral("t1"), 65}}, m_projectId,
                                   {adjustmentOf(*state, "t1", 2, false)}));
    ASSERT_TRUE(pendingProjectStateValue(SharedProjectState::Programme, m_projectId).has_value());
    // Meanwhile the planner renames another row and notes the week.
    plannerSets("{tasks,3,name}", "\"Metal decking\"");
    plannerSets("{plannerView,zoom}", "\"month\"");

    backend::setSupabase(clientAt(BackendEnvironment::get().url, m_owner));
    // The sync has to merge the pending copy with the planner's newer document. Sending the
    // pending copy as it stands would undo the new name and zoom, and taking the server's would
    // lose the progress and the move.
    runTask(syncSharedProjectState(SharedProjectState::Programme, m_projectId));
    EXPECT_EQ(pendingProjectStateValue(SharedProjectState::Programme, m_projectId), std::nullopt);
    const Json merged = serverProgramme();
    EXPECT_EQ((*taskIn(merged, "t1"))["actual"], 65);
    EXPECT_EQ((*taskIn(merged, "t1"))["startDate"], "2026-03-04T00:00:00.000");
    EXPECT_EQ((*taskIn(merged, "t3"))["name"], "Metal decking");
    EXPECT_EQ(merged["plannerView"]["zoom"], "month");
    // The old movement and the new one for t1; the "junk" entry was dropped by the write-back.
    EXPECT_EQ(merged["programmeMovements"].size(), 2u);
}

TEST_F(MobileProgrammeUpdateBackendTest, aSliderMovedBackWritesTheActualsAgainAndNoRecord) {
    storeProgramme(QString::fromLatin1(kPlannerDocument));
    auto state = openScreen();
    state->progress[QStringLiteral("t1")] = 20; // moved, then back to the stored 20 %
    state->touched << QStringLiteral("t1");
    state->dirty = true;
    // The planner stores 35 after the screen read 20. The row counts as touched, so the save
    // writes 20 over the 35 even though the value equals the one the screen opened with. No record
    // follows, because from 20 to 20 there is no change to report.
    plannerSets("{tasks,1,actual}", "35");
    EXPECT_TRUE(save(state));
    EXPECT_EQ((*taskIn(serverProgramme(), "t1"))["actual"], 20);
    EXPECT_TRUE(records().empty());
    EXPECT_FALSE(state->saving);

    auto untouched = openScreen();
    EXPECT_TRUE(save(untouched)) << "nothing at all: the screen just closes";
    EXPECT_TRUE(records().empty());
}

TEST_F(MobileProgrammeUpdateBackendTest, onlyPhotosGiveARecordWithoutAVisitAndLeaveTheActuals) {
    storeProgramme(QString::fromLatin1(kPlannerDocument));
    auto state = openScreen();
    // Photos for t2 are added before those for t1 on purpose. The numbering below follows the
    // order of the programme rows: Columns has photo 1, Beams has photos 2 and 3.
    state->photos[QStringLiteral("t2")] = {photo(), photo()};
    state->photos[QStringLiteral("t1")] = {photo()};
    state->dirty = true;
    EXPECT_TRUE(save(state));
    const Json saved = records();
    ASSERT_EQ(saved.size(), 1u);
    const Json& record = saved[0];
    EXPECT_EQ(record["reference"], "PROG-040326-0905");
    EXPECT_EQ(record["title"], "Programme update");
    EXPECT_EQ(record["status"], "Closed");
    EXPECT_EQ(record["owner_name"], "Sam Site");
    const QString details = QString::fromStdString(record["details"].get<std::string>());
    EXPECT_TRUE(
        details.startsWith(QStringLiteral("Programme photo evidence attached without percentage changes.")))
        << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("Columns: 1 photo attached")));
    EXPECT_TRUE(details.contains(QStringLiteral("Beams: 2 photos attached")));
    const QString note = QString::fromStdString(record["evidence_note"].get<std::string>());
    EXPECT_TRUE(note.contains(QStringLiteral("Photo 1: Programme update - Columns"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("Photo 3: Programme update - Beams")));
    EXPECT_EQ(record["photo_urls"].size(), 3u);
    Json tags = Json::array();
    // A tag starting with "offline-write:" may be present as well; it is filtered out so the
    // comparison covers just the fixed tags.
    for (const Json& tag : record["tags"]) {
        if (tag.get<std::string>().rfind("offline-write:", 0) != 0) {
            tags.push_back(tag);
        }
    }
    EXPECT_EQ(tags, Json::array({"mobile", "programme-update"})) << "no visit report, no site-report tag";
    const Json& entry = record["client_journal"][0];
    EXPECT_FALSE(entry.contains("site_report_id"));
    EXPECT_FALSE(entry.contains("week_number"));
    EXPECT_FALSE(entry.contains("visit_date"));
    // The snapshot lists the section row along with the three tasks.
    EXPECT_EQ(entry["tasks"].size(), 4u);
    EXPECT_EQ((*taskIn(serverProgramme(), "t1"))["actual"], 20) << "no row was touched";
}

TEST_F(MobileProgrammeUpdateBackendTest, anAdjustmentWithFollowOnsIsWrittenAndLinkedToTheDaysVisit) {
    storeProgramme(QString::fromLatin1(kPlannerDocument));
    // Raised on the same day as the clock, so the update should attach itself to this visit. The
    // week number 7 expected below comes from its title.
    const ProjectActionItem visit = insertRecord(Json{{"category", "Site meeting report"},
                                                      {"title", "Week 7 - Progress"},
                                                      {"tags", Json::array({"mobile", "site-report"})},
                                                      {"raised_at", "2026-03-04T08:00:00Z"},
                                                      {"created_at", "2026-03-04T08:00:00Z"}});
    auto state = openScreen();
    adjust(*state, "t1", 3, true);
    // Both t2 and t3 follow, although t3 depends on t2 and not directly on t1: the links are
    // followed along the chain.
    ASSERT_EQ(state->screen.followOn.size(), 2);
    EXPECT_TRUE(save(state));

    const Json document = serverProgramme();
    EXPECT_EQ((*taskIn(document, "t1"))["startDate"], "2026-03-05T00:00:00.000");
    EXPECT_EQ((*taskIn(document, "t2"))["startDate"], "2026-03-10T00:00:00.000");
    EXPECT_EQ((*taskIn(document, "t3"))["endDate"], "2026-03-21T00:00:00.000");
    EXPECT_EQ((*taskIn(document, "t1"))["actual"], 20);
    ASSERT_EQ(document["programmeMovements"].size(), 4u);
    // Entry 0 is the old movement and entry 1 the direct move of t1, so the follow-on moves are
    // entries 2 and 3.
    for (size_t i = 2; i < 4; ++i) {
        const QString reason =
            QString::fromStdString(document["programmeMovements"][i]["reason"].get<std::string>());
        EXPECT_TRUE(reason.startsWith(QStringLiteral("Responsibility: ")) &&
                    reason.contains(QStringLiteral("Linked follow-on adjustment from ")))
            << reason.toStdString();
    }

    const Json saved = records();
    ASSERT_EQ(saved.size(), 2u);
    // Entry 0 is the visit inserted above; the record of this save comes after it.
    const Json& record = saved[1];
    const QString details = QString::fromStdString(record["details"].get<std::string>());
    EXPECT_TRUE(details.startsWith(QStringLiteral("Programme dates adjusted without percentage changes.")))
        << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral(
        "Columns: Moved 3 days later. Dates adjusted from 02 Mar 26 - 06 Mar 26 to 05 Mar 26 - "
        "09 Mar 26. Responsibility: Supplier. Reason: Late steel delivery")))
        << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("Decking: Moved 1 day later."))) << details.toStdString();
    EXPECT_TRUE(std::find(record["tags"].begin(), record["tags"].end(),
                          Json("site-report:" + visit.id.toStdString())) != record["tags"].end());
    const Json& entry = record["client_journal"][0];
    EXPECT_EQ(entry["site_report_id"], visit.id.toStdString());
    EXPECT_EQ(entry["week_number"], 7);
    EXPECT_EQ(entry["visit_date"], "2026-03-04T00:00:00.000")
        << "the store keeps the day a report was raised";
    EXPECT_EQ(entry["created_at"], "2026-03-04T09:05:00.000");
    for (const Json& task : entry["tasks"]) {
        if (task["id"] == "t2") {
            EXPECT_EQ(task["start_date"], "2026-03-10T00:00:00.000")
                << "the snapshot shows what this save stored";
        }
    }
}

TEST_F(MobileProgrammeUpdateBackendTest, aRowDeletedMeanwhileIsSkippedButStillListed) {
    storeProgramme(QString::fromLatin1(kPlannerDocument));
    auto state = openScreen();
    // A copy of t2 under an id the stored document does not have, as if the planner had deleted
    // the row after the screen loaded. Its predecessors are cleared so it is not linked to another
    // row.
    MobileProgrammeTask gone = rowOf(*state, "t2");
    gone.id = QStringLiteral("gone");
    gone.name = QStringLiteral("Temporary works");
    gone.predecessorIds.clear();
    state->screen.rows << gone;
    adjust(*state, "gone", 1, false);
    state->progress[QStringLiteral("gone")] = 50;
    state->progress[QStringLiteral("t1")] = 45;
    state->touched << QStringLiteral("gone") << QStringLiteral("t1");
    EXPECT_TRUE(save(state));

    const Json document = serverProgramme();
    EXPECT_EQ(taskIn(document, "gone"), nullptr);
    EXPECT_EQ((*taskIn(document, "t1"))["actual"], 45);
    // What remains is the old movement. "junk" is dropped here too, although this save adds no
    // movement of its own.
    EXPECT_EQ(document["programmeMovements"].size(), 1u) << "no movement for the missing row";
    const QString details = QString::fromStdString(records()[0]["details"].get<std::string>());
    // The site did report on the missing row, so the record lists its progress and move even
    // though the document has no place for them. The 60% is three of five working days, Monday to
    // Wednesday.
    EXPECT_TRUE(details.contains(QStringLiteral("Columns: 20% to 45% actual against 60% planned")))
        << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("Temporary works: 0% to 50% actual")));
    EXPECT_TRUE(details.contains(QStringLiteral("Temporary works: Moved 1 day later.")));
}

TEST_F(MobileProgrammeUpdateBackendTest,
       offlineTheDocumentStaysPendingTheRecordIsQueuedAndTheScreenMayClose) {
    storeProgramme(QString::fromLatin1(kPlannerDocument));
    auto state = openScreen();
    state->progress[QStringLiteral("t1")] = 70;
    state->touched << QStringLiteral("t1");

    // The client is declared before the container that is given a reference to it, so it is
    // destroyed last. The separate container starts with no action items loaded.
    auto unreachable = clientAt(QStringLiteral("http://127.0.0.1:9"), m_owner);
    ProviderContainer offline;
    corvane::testing::actAsWorkspaceMember(offline, *unreachable, m_owner,
                                           {m_workspace, QStringLiteral("Acme"), {}, {}});
    offline.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
    auto queue = offline.read(actions::offlineActionQueueProvider);
    runTask(queue->initialise());
    // The document goes through the process-wide client, so that one has to lose its connection as
    // well.
    backend::setSupabase(clientAt(QStringLiteral("http://127.0.0.1:9"), m_owner));

    // Without records loaded before the connection went, the save cannot tell the visit: it fails.
    EXPECT_FALSE(save(state, &offline));
    EXPECT_EQ(queue->pendingCount(), 0);

    // The records the screens loaded while online stand in for the listing.
    const QList<ProjectActionItem> loaded;
    offline.overrideWith(actions::projectActionItemsProvider,
                         [loaded](Ref, QString) -> QCoro::Task<QList<ProjectActionItem>> {
                             co_return QList<ProjectActionItem>(loaded);
                         });
    // Reading the future once lets the container hold a loaded value before the save looks for it.
    runTask(offline.future(actions::projectActionItemsProvider(m_projectId)));
    EXPECT_TRUE(save(state, &offline));
    ASSERT_EQ(queue->pendingCount(), 1);
    EXPECT_EQ(queue->pendingWrites().first().item.reference, QStringLiteral("PROG-040326-0905"));
    const std::optional<QString> pending =
        pendingProjectStateValue(SharedProjectState::Programme, m_projectId);
    ASSERT_TRUE(pending.has_value());
    // The progress of 70 waits on the device while the backend still has 20, and the record waits
    // in the queue; the save may return true because both are kept.
    EXPECT_EQ((*taskIn(json::parse(*pending), "t1"))["actual"], 70);
    EXPECT_EQ((*taskIn(serverProgramme(), "t1"))["actual"], 20);
    EXPECT_TRUE(records().empty());
}

TEST_F(MobileProgrammeUpdateBackendTest, aRefusedRecordThenARepeatMovesNoRowTwice) {
    storeProgramme(QString::fromLatin1(kPlannerDocument));
    auto state = openScreen();
    // Columns' finish goes on to Tuesday: two working days, by which its follow-on rows move.
    adjust(*state, "t1", 4, true);
    m_screen.resize(390, 844);
    // The failure message is a label inside this widget, so the screen is given a size and shown
    // before the save that should raise it.
    m_screen.show();
    refuseInserts();

    // The document is stored before the record is refused, so this try leaves the dates moved and
    // logged with no record. An insert the backend refuses fails the save, unlike an unreachable
    // backend, where the record is queued and the save succeeds.
    EXPECT_FALSE(save(state));
    // Polls for the message, since the label need not be there at the moment the save returns.
    const bool said = corvane::testing::waitFor([&] {
        for (QLabel* bar : m_screen.findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
            if (bar->text() ==
                QStringLiteral(
                    "The programme update could not be saved. Check the connection and try again.")) {
                return true;
            }
        }
        return false;
    });
    EXPECT_TRUE(said);
    EXPECT_FALSE(state->saving);
    const Json afterFirst = serverProgramme();
    // Two working days from Monday 9 March give Wednesday 11.
    EXPECT_EQ((*taskIn(afterFirst, "t2"))["startDate"], "2026-03-11T00:00:00.000");
    EXPECT_EQ(afterFirst["programmeMovements"].size(), 4u);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(state->screen.direct.size(), 1) << "the screen keeps its adjustments";

    // Removes just the trigger, which is enough to let inserts through; the function stays until
    // TearDown.
    m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items;").arg(refusal()));
    // The repeat runs at a later time, so the check that no movement is logged twice does not rest
    // on both tries sharing a timestamp.
    m_clock.advance(1min);
    EXPECT_TRUE(save(state));
    const Json afterRepeat = serverProgramme();
    EXPECT_EQ((*taskIn(afterRepeat, "t2"))["startDate"], "2026-03-11T00:00:00.000")
        << "not shifted a second time";
    // Two calendar days after the stored 20 March. A second shift would have taken the row past
    // the 22nd.
    EXPECT_EQ((*taskIn(afterRepeat, "t3"))["endDate"], "2026-03-22T00:00:00.000");
    EXPECT_EQ(afterRepeat["programmeMovements"].size(), 4u) << "each movement logged once";
    ASSERT_EQ(records().size(), 1u);
    EXPECT_TRUE(QString::fromStdString(records()[0]["details"].get<std::string>())
                    .contains(QStringLiteral("Columns: Moved 4 days later.")));
}

// A row moved again after a save stored the document but not its record: its follow-on rows end
// shifted once, by the latest move, and a further retry moves nothing.
TEST_F(MobileProgrammeUpdateBackendTest, aRowMovedAgainAfterARefusedRecordShiftsItsFollowOnRowsOnce) {
    storeProgramme(QString::fromLatin1(kPlannerDocument));
    auto state = openScreen();
    adjust(*state, "t1", 4, true);
    refuseInserts();
    EXPECT_FALSE(save(state));
    ASSERT_EQ((*taskIn(serverProgramme(), "t2"))["startDate"], "2026-03-11T00:00:00.000");

    // Moved again from the screen (three days more on top, seven in all from the stored dates:
    // five working days).
    m_clock.advance(1min);
    adjust(*state, "t1", 3, true);
    // The five working days count from the stored Monday 9 March and give Monday 16. Counting them
    // from the already shifted Wednesday 11 would give the 18th.
    EXPECT_EQ(rowOf(*state, "t2").startDate->date(), QDate(2026, 3, 16)) << "the screen shifts it once";
    EXPECT_FALSE(save(state)) << "the record is still refused";
    Json document = serverProgramme();
    EXPECT_EQ((*taskIn(document, "t1"))["startDate"], "2026-03-09T00:00:00.000");
    EXPECT_EQ((*taskIn(document, "t2"))["startDate"], "2026-03-16T00:00:00.000");
    EXPECT_EQ((*taskIn(document, "t2"))["endDate"], "2026-03-20T00:00:00.000");
    // The start of t3 goes from Monday 16 to Monday 23 March, five working days but seven calendar
    // days, and the split row's end moves by those seven, from the 20th to the 27th.
    EXPECT_EQ((*taskIn(document, "t3"))["endDate"], "2026-03-27T00:00:00.000");

    // Moved back to where it was stored, without its follow-on rows: they go back too.
    m_clock.advance(1min);
    // Minus seven is counted from the screen's current dates and cancels the +4 and +3. The
    // follow-on rows have to return even though successors is false, because their shift came from
    // moves that no longer stand.
    adjust(*state, "t1", -7, false);
    EXPECT_FALSE(save(state));
    document = serverProgramme();
    EXPECT_EQ((*taskIn(document, "t1"))["startDate"], "2026-03-02T00:00:00.000");
    EXPECT_EQ((*taskIn(document, "t2"))["startDate"], "2026-03-09T00:00:00.000");
    EXPECT_EQ((*taskIn(document, "t3"))["endDate"], "2026-03-20T00:00:00.000");

    m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items;").arg(refusal()));
    m_clock.advance(1min);
    // Counted after the third refused try, so the check below isolates what the successful retry
    // adds, which should be nothing.
    const size_t movementsBefore = document["programmeMovements"].size();
    EXPECT_TRUE(save(state));
    document = serverProgramme();
    EXPECT_EQ((*taskIn(document, "t2"))["startDate"], "2026-03-09T00:00:00.000") << "the retry moves nothing";
    EXPECT_EQ((*taskIn(document, "t3"))["endDate"], "2026-03-20T00:00:00.000");
    EXPECT_EQ(document["programmeMovements"].size(), movementsBefore);
    // One record in all: the three refused tries left none behind.
    ASSERT_EQ(records().size(), 1u);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
