// The planner page's save loop, background refresh, project dates and restart against the local
// backend: edits folded into one save of the newest programme, a closed page that still stores,
// another device's edits merged in, refreshes held back while the user is busy, a programme
// restarted here or elsewhere, and saves the device cannot store said and stored again.
#include "features/programme/data/programme_pdf_import_provider.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "planner_devices.h"

#include "core/project_state/shared_project_state.h"
#include "core/storage/app_preferences.h"
#include "core/sync/background_sync.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <memory>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// A Monday, so moving the start to 9 March is a shift of exactly one week and keeps the weekdays
// of the rows.
const QDate kMonday(2026, 3, 2);

// One summary, the start-on-site milestone and two activities; the anchor is the milestone.
ProgrammeStateDocument harbourProgramme() {
    // Tests reach rows by position as well as by name: index 2 is Strip out and index 3 is Roof.
    // Roof ends last, on 20 March, which is where the expected forecast handover comes from.
    ProgrammeStateDocument document;
    document.projectName = QStringLiteral("Harbour View");
    document.projectAddress = QStringLiteral("3 Dock Road");
    document.trades = defaultTradeKey();
    document.tasks = {summaryRow(1, QStringLiteral("Works"), 0, kMonday),
                      row(2, QStringLiteral("Start on Site"), ItemType::milestone, kMonday, kMonday, 1, 1,
                          QStringLiteral("Milestone")),
                      taskRow(3, QStringLiteral("Strip out"), kMonday, QDate(2026, 3, 6), 2, 1),
                      taskRow(4, QStringLiteral("Roof"), QDate(2026, 3, 9), QDate(2026, 3, 20), 3, 1)};
    // This is the milestone's id, not its index in the list.
    document.startOnSiteAnchorItemId = 2;
    // Must stay above the highest id in use, here 4, so that a row added by a test gets an id of
    // its own.
    document.nextId = 5;
    return document;
}

// The page is told to load the stored programme, so a test has to store the row before it opens
// the page.
ProgrammePlannerPageArguments savedProgrammeOf(const QString& projectId) {
    ProgrammePlannerPageArguments arguments;
    arguments.projectId = projectId;
    arguments.projectName = QStringLiteral("Harbour View");
    arguments.projectAddress = QStringLiteral("3 Dock Road");
    arguments.loadSavedProgramme = true;
    return arguments;
}

// A failed ASSERT returns from this helper only. A caller that must not go on after a failed load
// wraps the call in ASSERT_NO_FATAL_FAILURE, as the two-device tests do.
void openPlanner(PlannerSession& session) {
    session.state->startUp();
    ASSERT_TRUE(waitFor([&] { return !session.state->loadingProgramme(); }));
}

// Looks at the running save alone. A programme still queued is in pendingStateJson, which tests
// check separately where it matters.
bool loopIdle(const PlannerSession& session) {
    return !session.state->saveLoop().saveInFlight;
}

// Runs the save loop queued behind the current event up to its first wait for the backend.
void startQueuedSave() {
    // Only posted MetaCall events are delivered, for any receiver in this thread. Network replies
    // are not processed here, so the save cannot finish and a test can act while it is still in
    // flight.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// Goes through updateTask like an edit on the page, so it records an undo step and queues a save.
// The renamed copy is complete before the update, so the found pointer is not used once the rows
// may have changed.
void renameRow(ProgrammePlannerPageState& state, const QString& from, const QString& to) {
    const PlannerItem* found = rowNamed(state, from);
    ASSERT_TRUE(found) << from.toStdString();
    const PlannerItem renamed = found->copyWith({.name = to});
    state.updateTask(renamed);
}

// Keeps the stored row order, so comparing two lists of names also compares the order of the
// tasks.
QStringList namesOf(const Json& document) {
    QStringList names;
    for (const Json& task : document["tasks"]) {
        names << QString::fromStdString(task["name"].get<std::string>());
    }
    return names;
}

QStringList namesOf(const ProgrammePlannerPageState& state) {
    QStringList names;
    for (const PlannerItem& task : state.tasks()) {
        names << task.name();
    }
    return names;
}

// The stored programme of one project opened on device A, then on device B: the process is left
// acting as B.
struct PagesOnTwoDevices {
    // Declared first because project is made from it, and because members are destroyed in reverse
    // order: both sessions go before the devices they run on.
    TwoDevices devices;
    QString project = devices.company.project();
    std::unique_ptr<PlannerSession> a;
    std::unique_ptr<PlannerSession> b;
};

void openPlanner(PagesOnTwoDevices& pages) {
    // The row is stored once, before either page opens, so both pages start from the same
    // programme.
    pages.devices.company.storeRow(pages.project, programmeStateToJson(harbourProgramme()));
    pages.a = std::make_unique<PlannerSession>(pages.devices.company, pages.devices.company.owner,
                                               savedProgrammeOf(pages.project));
    openPlanner(*pages.a);
    // Device A has finished loading by now. The switch comes before B's session is built, so that
    // session starts as B.
    pages.devices.act(TwoDevices::B);
    pages.b = std::make_unique<PlannerSession>(pages.devices.company, pages.devices.company.owner,
                                               savedProgrammeOf(pages.project));
    pages.devices.follow({pages.a.get(), pages.b.get()});
    openPlanner(*pages.b);
}

// Another device's save: the shared row replaced as the service would.
void storeElsewhere(const ProgrammeDevice& device, const QString& projectId, const Json& document) {
    // The document is written by SQL, past any page and its save loop, so an open page learns of
    // it only by a refresh or by merging during its own save.
    device.fixture.sql(QStringLiteral("UPDATE public.programme_states SET state_json = $2::jsonb, updated_at = now() "
                                      "WHERE project_id = $1::uuid RETURNING project_id"),
                       {projectId, json::dump(document)});
}

// start, proposed handover, forecast handover, as the projects row holds them.
QStringList projectDates(const ProgrammeDevice& device, const QString& projectId) {
    // An unset date is read as an empty string, since reading a JSON null as a string would throw.
    const Json rows = device.fixture.sql(
        QStringLiteral("SELECT coalesce(project_start_date::text, '') AS s, coalesce(proposed_handover_date::text, '') AS p, "
                       "coalesce(forecast_handover_date::text, '') AS f FROM public.projects WHERE id = $1::uuid"),
        {projectId});
    // Without a project row the list is empty, and value(0) on it still gives an empty string, so
    // a wait can keep polling.
    if (rows.empty()) {
        return {};
    }
    return {QString::fromStdString(rows[0]["s"].get<std::string>()), QString::fromStdString(rows[0]["p"].get<std::string>()),
            QString::fromStdString(rows[0]["f"].get<std::string>())};
}

// Makes the device's preferences store fail every write (its folder turned into a plain file) until
// the object goes.
class BrokenPreferences {
public:
    BrokenPreferences()
        : m_folder(QFileInfo(appPreferencesFilePath()).absolutePath()) {
        // The folder has to move away first, because a file cannot be created at a path a
        // directory still holds. Any path below the plain file then fails to open.
        QDir().rename(m_folder, m_folder + QStringLiteral(".away"));
        QFile blocker(m_folder);
        blocker.open(QIODevice::WriteOnly);
    }
    ~BrokenPreferences() {
        // The reverse order matters here too: the blocking file must go before the real folder can
        // take its name back, with its contents as they were.
        QFile::remove(m_folder);
        QDir().rename(m_folder + QStringLiteral(".away"), m_folder);
    }

private:
    QString m_folder;
};

TEST(PlannerSaveLoop, editsWhileASaveRunsAreStoredAsOneMoreSaveOfTheNewestProgramme) {
    ProgrammeDevice device;
    const QString project = device.project();
    device.storeRow(project, programmeStateToJson(harbourProgramme()));
    PlannerSession session(device, device.owner, savedProgrammeOf(project));
    openPlanner(session);
    ProgrammePlannerPageState& state = *session.state;
    // Counted after the page has opened, so only the writes made by the edits below are compared.
    const int writes = device.programmeWrites;

    // A change that comes back to the stored programme is neither an undo step nor a save.
    state.recordChange([&] {
        state.shiftProgrammeDatesBy(3);
        state.shiftProgrammeDatesBy(-3);
    });
    EXPECT_FALSE(state.saveLoop().pendingStateJson);
    EXPECT_FALSE(state.saveLoop().saveInFlight);
    EXPECT_TRUE(state.undoHistory().isEmpty());

    // The added row sets off the first save. The renames come while it is in flight, and each one
    // replaces the programme waiting behind it, so only the last is written.
    state.addTask();
    ASSERT_TRUE(state.selectedItemId()) << "the new row is selected";
    startQueuedSave();
    ASSERT_FALSE(state.saveLoop().pendingStateJson);
    ASSERT_TRUE(state.saveLoop().saveInFlight) << "its save is under way";
    renameRow(state, QStringLiteral("Strip out"), QStringLiteral("Strip out 1"));
    renameRow(state, QStringLiteral("Strip out 1"), QStringLiteral("Strip out 2"));
    renameRow(state, QStringLiteral("Strip out 2"), QStringLiteral("Strip out 3"));
    EXPECT_TRUE(state.selectedItemId());
    ASSERT_TRUE(waitFor([&] { return loopIdle(session); }));

    EXPECT_EQ(device.programmeWrites, writes + 2) << "the three edits made one save";
    const Json stored = device.row(project);
    // The empty last name is the row added by addTask, which was never given one.
    EXPECT_EQ(namesOf(stored), (QStringList{"Works", "Start on Site", "Strip out 3", "Roof", ""}));
    EXPECT_EQ(namesOf(state), namesOf(stored));
    // Taking in the stored programme drops the selection, which was still there while the saves
    // were running.
    EXPECT_FALSE(state.selectedItemId()) << "the stored programme was taken in after the last save";
    EXPECT_EQ(sameDocument(*state.saveLoop().lastSharedJson), sameDocument(stored));
    // Page and save base agree once the loop is idle, so there is no unsaved difference left.
    EXPECT_EQ(state.saveLoop().lastSavedBaseJson, state.programmeStateText());
    // One step for the added row and three for the renames. Merging renames into one save does not
    // merge their undo steps, and the shift that cancelled itself out added none.
    EXPECT_EQ(state.undoHistory().size(), 4);
}

TEST(PlannerSaveLoop, anEditMadeJustBeforeThePageClosesIsStoredWithItsProjectDates) {
    ProgrammeDevice device;
    const QString project = device.project();
    device.storeRow(project, programmeStateToJson(harbourProgramme()));
    PlannerSession session(device, device.owner, savedProgrammeOf(project));
    openPlanner(session);

    // A copy, so the row does not depend on the state that the test destroys a few lines later.
    const PlannerItem roof = *rowNamed(*session.state, QStringLiteral("Roof"));
    session.state->updateTask(roof.copyWith({.name = QStringLiteral("Roof and gutters")}));
    // No events run between the edit, the close and the reset, so the save has to carry on without
    // its page object.
    session.state->close();
    session.state.reset();

    // loopIdle cannot be used because the page state is gone. The project dates serve as the
    // signal instead, and the programme row is expected to be stored by the time they appear.
    ASSERT_TRUE(waitFor([&] { return projectDates(device, project).value(0) == QStringLiteral("2026-03-02"); }));
    EXPECT_TRUE(namesOf(device.row(project)).contains(QStringLiteral("Roof and gutters")));
    // Start on Site gives the first date and Roof's end the last; the proposed handover was never
    // set and stays empty.
    EXPECT_EQ(projectDates(device, project), (QStringList{"2026-03-02", "", "2026-03-20"}));
}

TEST(PlannerProjectDates, aSaveGivesTheStartOnSiteAndForecastKeepsTheContractHandoverAndAnUnchangedOneWritesNothing) {
    ProgrammeDevice device;
    const QString project = device.project();
    // The contract's proposed handover, agreed before any programme: a programme's finish must
    // not move it (it once became the latest template row's end).
    device.fixture.sql(QStringLiteral("UPDATE public.projects SET proposed_handover_date = '2027-06-25' "
                                      "WHERE id = $1::uuid RETURNING id"),
                       {project});
    ProgrammeStateDocument document = harbourProgramme();
    // Neither a row without a name nor a summary sets the handover.
    document.tasks << taskRow(5, QStringLiteral("  "), QDate(2026, 4, 27), QDate(2026, 4, 30), 4, 1)
                   << summaryRow(6, QStringLiteral("Snagging"), 5, QDate(2026, 5, 29));
    document.nextId = 7;
    device.storeRow(project, programmeStateToJson(document));
    int projectWrites = 0;
    // Counts PATCH requests to the projects table. It is set before the page opens, so a write
    // made while loading would be counted as well.
    device.proxy.setObserver([&](const FaultProxy::Exchange& exchange) {
        projectWrites += exchange.request.isTable("projects") && exchange.request.method == "PATCH";
    });
    PlannerSession session(device, device.owner, savedProgrammeOf(project));
    openPlanner(session);

    // Seven days later than before, which takes Roof's end and so the forecast from 20 to 27
    // March. The contract's 2027 handover must come through unchanged.
    session.state->shiftProgrammeStart(QDate(2026, 3, 9));
    ASSERT_TRUE(waitFor([&] { return loopIdle(session); }));
    EXPECT_EQ(projectDates(device, project), (QStringList{"2026-03-09", "2027-06-25", "2026-03-27"}));
    EXPECT_EQ(projectWrites, 1);

    // A new name makes the programme worth saving but leaves its dates alone, so the row is
    // written and the project is not.
    renameRow(*session.state, QStringLiteral("Strip out"), QStringLiteral("Strip-out"));
    ASSERT_TRUE(waitFor([&] { return loopIdle(session); }));
    EXPECT_TRUE(namesOf(device.row(project)).contains(QStringLiteral("Strip-out")));
    EXPECT_EQ(projectWrites, 1) << "the dates did not change";
}

TEST(PlannerProjectDates, aTenderPlannedOnTheProjectAndItsLeadTakeTheProgrammesStartAndKeepTheirHandover) {
    ProgrammeDevice device;
    const QString project = device.project(QStringLiteral("Tender planning"));
    device.fixture.sql(QStringLiteral("UPDATE projects SET project_visibility = 'tender_workspace' WHERE id = $1::uuid RETURNING id"),
                       {project});
    // The lead goes in first because the tender refers to it by id. The tender also names the
    // project as its planning project, and those two links are how the start date finds both
    // records.
    const QString lead = json::textOr(device.fixture.insert(
        QStringLiteral("intelligence_opportunities"),
        Json{{"workspace_id", device.workspaceId.toStdString()}, {"canonical_name", "Harbour lead"}})["id"]);
    const QString tender = json::textOr(device.fixture.insert(
        QStringLiteral("intelligence_tenders"),
        Json{{"workspace_id", device.workspaceId.toStdString()}, {"opportunity_id", lead.toStdString()},
             {"planning_project_id", project.toStdString()}, {"tender_name", "Harbour"}})["id"]);
    device.storeRow(project, programmeStateToJson(harbourProgramme()));
    PlannerSession session(device, device.owner, savedProgrammeOf(project));
    openPlanner(session);

    session.state->shiftProgrammeStart(QDate(2026, 3, 9));
    ASSERT_TRUE(waitFor([&] { return loopIdle(session); }));
    // In SQL, joining text with a null gives null, so the value stays empty until both the
    // tender's start and the lead's expected start are set. The handover is replaced by a dash
    // when missing, so it cannot hold the wait up.
    const auto tenderDates = [&] {
        return device.fixture.sqlValue(
            QStringLiteral("SELECT t.proposed_start_date || '/' || coalesce(t.proposed_handover_date::text, '-') || '/' || o.expected_start "
                           "FROM intelligence_tenders t JOIN intelligence_opportunities o ON o.id = t.opportunity_id "
                           "WHERE t.id = $1::uuid"),
            {tender});
    };
    // Waited for separately, so the test does not depend on these copies being finished when the
    // save loop goes idle.
    ASSERT_TRUE(waitFor([&] { return !tenderDates().isEmpty(); }));
    // The handover is the tender's own date: the latest task end never overwrites it.
    EXPECT_EQ(tenderDates(), QStringLiteral("2026-03-09/-/2026-03-09"));
    // The copy keeps no audit event; the planning project follows its tender.
    EXPECT_EQ(device.fixture.sqlValue(QStringLiteral("SELECT count(*) FROM intelligence_tender_events WHERE tender_id = $1::uuid"),
                                      {tender}),
              QStringLiteral("0"));
    EXPECT_EQ(projectDates(device, project).value(0), QStringLiteral("2026-03-09"));
}

TEST(PlannerSharedEdits, anotherDevicesEditToAnotherRowShowsHereAfterThisPagesNextSave) {
    PagesOnTwoDevices pages;
    ASSERT_NO_FATAL_FAILURE(openPlanner(pages));

    // B's change reaches the shared row first, while A's page still shows the old Roof.
    renameRow(*pages.b->state, QStringLiteral("Roof"), QStringLiteral("Roof by B"));
    ASSERT_TRUE(waitFor([&] { return loopIdle(*pages.b); }));
    // The process must act as A before A's page is edited, or the save would run as the wrong
    // device.
    pages.devices.act(TwoDevices::A);
    // A saves from a programme that lacks B's rename. The save has to merge by row: writing A's
    // copy whole would bring the old Roof back.
    renameRow(*pages.a->state, QStringLiteral("Strip out"), QStringLiteral("Strip out by A"));
    ASSERT_TRUE(waitFor([&] { return loopIdle(*pages.a); }));

    const QStringList both{"Works", "Start on Site", "Strip out by A", "Roof by B"};
    EXPECT_EQ(namesOf(*pages.a->state), both);
    EXPECT_EQ(namesOf(pages.devices.company.row(pages.project)), both);
}

TEST(PlannerRefresh, aChangedSharedCopyWaitsWhileTheUserIsBusyAndIsThenTakenInKeepingThisPagesView) {
    ProgrammeDevice device;
    const QString project = device.project();
    ProgrammeStateDocument mine = harbourProgramme();
    // These view settings are given values to recognise later, as the other device's document is
    // built without them and has its own column width.
    mine.selectedTrade = QStringLiteral("Joinery");
    mine.showCritical = false;
    mine.showBaseline = true;
    mine.plannerMode = PlannerMode::progress;
    mine.compactTimeline = false;
    mine.columnWidths.set(PlannerColumn::task, 300);
    mine.collapsedSummaryIds.insert(1);
    device.storeRow(project, programmeStateToJson(mine));
    PlannerSession session(device, device.owner, savedProgrammeOf(project));
    openPlanner(session);
    ProgrammePlannerPageState& state = *session.state;
    // Leaves one undo step behind, so the empty history after the refresh means that it was
    // cleared.
    renameRow(state, QStringLiteral("Strip out"), QStringLiteral("Strip-out"));
    ASSERT_TRUE(waitFor([&] { return loopIdle(session); }));
    ASSERT_EQ(state.undoHistory().size(), 1);

    // Another device renames a row and sees the programme its own way.
    ProgrammeStateDocument theirs = harbourProgramme();
    // Repeats the rename this page has already saved, so Roof is the only row that differs between
    // the two copies.
    theirs.tasks[2] = theirs.tasks[2].copyWith({.name = QStringLiteral("Strip-out")});
    theirs.tasks[3] = theirs.tasks[3].copyWith({.name = QStringLiteral("Roof elsewhere")});
    theirs.columnWidths.set(PlannerColumn::task, 120);
    storeElsewhere(device, project, programmeStateToJson(theirs));

    // The two reasons to wait are tried one at a time: typing on a visible page, then a covered
    // page with nobody typing.
    struct Busy {
        const char* what;
        bool typing;
        bool current;
    };
    for (const Busy& busy : {Busy{"a text field has focus", true, true}, Busy{"a dialog covers the page", false, false}}) {
        SCOPED_TRACE(busy.what);
        session.place.typing = busy.typing;
        session.place.current = busy.current;
        // The refresh runs to its end and simply takes nothing in; the later call with both flags
        // reset is the one that picks up the change.
        session.run(state.refreshSharedProgramme());
        EXPECT_FALSE(rowNamed(state, QStringLiteral("Roof elsewhere")));
    }
    session.place.typing = false;
    session.place.current = true;

    session.run(state.refreshSharedProgramme());
    EXPECT_TRUE(rowNamed(state, QStringLiteral("Roof elsewhere")));
    const ProgrammeStateDocument& view = state.document();
    EXPECT_EQ(view.selectedTrade, QStringLiteral("Joinery"));
    EXPECT_FALSE(view.showCritical);
    EXPECT_TRUE(view.showBaseline);
    EXPECT_EQ(view.plannerMode, PlannerMode::progress);
    EXPECT_FALSE(view.compactTimeline);
    // The other device stored 120, so 300 shows that rows come from the shared copy and the view
    // from this page.
    EXPECT_EQ(view.columnWidths.value(PlannerColumn::task), 300);
    EXPECT_TRUE(view.collapsedSummaryIds.contains(1));
    EXPECT_TRUE(state.undoHistory().isEmpty()) << "earlier states would undo the other device's change";
    EXPECT_FALSE(state.saveLoop().pendingStateJson) << "taking it in stores nothing";

    // A save waiting to run holds the refresh back too.
    theirs.tasks[3] = theirs.tasks[3].copyWith({.name = QStringLiteral("Roof again")});
    storeElsewhere(device, project, programmeStateToJson(theirs));
    // The save is queued but has not started, as no events have run since the edit.
    renameRow(state, QStringLiteral("Strip-out"), QStringLiteral("Strip out"));
    QCoro::Task<void> held = state.refreshSharedProgramme();
    // Ready at once means the refresh gave up before its first wait, without asking the backend.
    EXPECT_TRUE(held.isReady());
    EXPECT_FALSE(state.saveLoop().refreshingShared);
    EXPECT_FALSE(rowNamed(state, QStringLiteral("Roof again")));
    ASSERT_TRUE(waitFor([&] { return loopIdle(session); }));
    EXPECT_TRUE(rowNamed(state, QStringLiteral("Roof again"))) << "merged in by the save";
}

TEST(PlannerRestart, aRestartRemovesTheProgrammeHereAndSendsAnotherDevicesPageToSetupStoringNothingMore) {
    PagesOnTwoDevices pages;
    ASSERT_NO_FATAL_FAILURE(openPlanner(pages));
    const auto draft = programmePdfImportDraftProvider(pages.project);
    const Subscription heldDraft = pages.b->container.listen(draft, [](const QList<ProgrammeTask>&) {});
    // Puts one task in the import draft, so the empty read later shows that the restart cleared
    // it.
    pages.b->container.set(draft, QList<ProgrammeTask>{ProgrammeTask()});

    // Declining comes first and must leave the stored row alone; only the second request goes
    // through.
    pages.b->dialogs.restartAnswer = false;
    pages.b->run(pages.b->state->restartProgramme());
    EXPECT_FALSE(pages.devices.company.row(pages.project).is_null()) << "kept";
    pages.b->dialogs.restartAnswer = true;
    pages.b->run(pages.b->state->restartProgramme());
    EXPECT_EQ(pages.b->dialogs.restartRequests, 2);
    EXPECT_TRUE(pages.devices.company.row(pages.project).is_null());
    // The cached copy and the unsent value have to go along with the shared row, since either
    // could bring the programme back on this device.
    EXPECT_FALSE(readCachedProgrammeStateJson(pages.project));
    EXPECT_FALSE(pendingProjectStateValue(SharedProjectState::Programme, pages.project));
    EXPECT_TRUE(pages.b->container.read(draft).isEmpty());
    EXPECT_EQ(pages.b->place.visited, QList<QString>{"/projects/" + pages.project + "/programme"});

    pages.devices.act(TwoDevices::A);
    // A finds the shared row gone, takes that as a restart made elsewhere and goes to the same
    // setup page.
    pages.a->run(pages.a->state->refreshSharedProgramme());
    EXPECT_EQ(pages.a->place.visited, QList<QString>{"/projects/" + pages.project + "/programme"});
    // The flag stays set after the page has been sent away, and it is what keeps the next edit
    // from being queued.
    EXPECT_TRUE(pages.a->state->saveLoop().restartInProgress);
    const int writes = pages.devices.company.programmeWrites;
    renameRow(*pages.a->state, QStringLiteral("Roof"), QStringLiteral("Roof again"));
    EXPECT_FALSE(pages.a->state->saveLoop().pendingStateJson);
    // Waits the full time on purpose, so that a stray save would have reached the backend before
    // the count is compared.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(pages.devices.company.programmeWrites, writes);
    EXPECT_TRUE(pages.devices.company.row(pages.project).is_null()) << "the removed programme is not brought back";
}

TEST(PlannerRestart, aRestartWaitsForTheSaveUnderWaySoNothingIsWrittenBackAfterTheDelete) {
    ProgrammeDevice device;
    const QString project = device.project();
    device.storeRow(project, programmeStateToJson(harbourProgramme()));
    PlannerSession session(device, device.owner, savedProgrammeOf(project));
    openPlanner(session);
    QList<QByteArray> writes;
    // Set once the page is open, so the list holds only the writes of the late edit and the
    // restart, in the order they were sent.
    device.proxy.setObserver([&](const FaultProxy::Exchange& exchange) {
        if (exchange.request.isTable("programme_states") && exchange.request.method != "GET") {
            writes << exchange.request.method;
        }
    });

    renameRow(*session.state, QStringLiteral("Roof"), QStringLiteral("Roof late"));
    // Gets the save as far as its request, so the restart meets a write already under way and not
    // one it could still drop.
    startQueuedSave();
    ASSERT_FALSE(session.state->saveLoop().pendingStateJson);
    ASSERT_TRUE(session.state->saveLoop().saveInFlight);
    session.dialogs.restartAnswer = true;
    session.run(session.state->restartProgramme());

    EXPECT_FALSE(session.state->saveLoop().saveInFlight) << "the restart went on once the loop had ended";
    // The order is the point: a PATCH after the DELETE could put the removed programme back.
    EXPECT_EQ(writes, (QList<QByteArray>{"PATCH", "DELETE"}));
    EXPECT_TRUE(device.row(project).is_null());
}

TEST(PlannerRestart, offlineARestartKeepsTheProgrammeSaysSoAndStoresThePagesProgrammeAgain) {
    ProgrammeDevice device;
    const QString project = device.project();
    device.storeRow(project, programmeStateToJson(harbourProgramme()));
    PlannerSession session(device, device.owner, savedProgrammeOf(project));
    openPlanner(session);
    // Goes offline after loading, so the page has a programme to keep when the delete cannot reach
    // the backend.
    device.connect(false);
    session.reconnected();

    // The edit is still waiting for its save when the restart drops it.
    renameRow(*session.state, QStringLiteral("Roof"), QStringLiteral("Roof offline"));
    session.dialogs.restartAnswer = true;
    session.run(session.state->restartProgramme());

    const QString failed = QString::fromUtf8(ProgrammePlannerPageState::kRestartFailedText);
    EXPECT_EQ(session.messages.shown, QList<QString>{failed});
    EXPECT_EQ(session.messages.durations.value(failed), std::chrono::seconds(4));
    // The flag must be lowered again after the failure, otherwise the page would refuse later
    // saves. The user also stays on the planner.
    EXPECT_FALSE(session.state->saveLoop().restartInProgress);
    EXPECT_TRUE(session.place.visited.isEmpty());
    ASSERT_TRUE(waitFor([&] { return loopIdle(session); }));
    // Offline, the save ends as an unsent value on the device, holding the edit that the restart
    // had dropped from the queue. The shared row still has the old name.
    const std::optional<QString> unsent = pendingProjectStateValue(SharedProjectState::Programme, project);
    ASSERT_TRUE(unsent) << "stored again on the device";
    EXPECT_TRUE(namesOf(sameDocument(*unsent)).contains(QStringLiteral("Roof offline")));
    EXPECT_EQ(namesOf(device.row(project)), (QStringList{"Works", "Start on Site", "Strip out", "Roof"}));

    device.connect(true);
    session.reconnected();
    // Back online, syncing the unsent value is enough to bring the edit to the backend, with no
    // new edit on the page.
    awaitDone(syncSharedProjectState(SharedProjectState::Programme, project));
    EXPECT_TRUE(namesOf(device.row(project)).contains(QStringLiteral("Roof offline")));
}

TEST(PlannerSaveLoop, aSaveTheDeviceCannotStoreIsSaidAndStoredOnTheNextPulseUnlessANewerOneCameFirst) {
    ProgrammeDevice device;
    const QString project = device.project();
    device.storeRow(project, programmeStateToJson(harbourProgramme()));
    PlannerSession session(device, device.owner, savedProgrammeOf(project));
    openPlanner(session);
    // Other parts may have refreshers registered already, so the test compares against this count
    // and not against zero.
    const int refreshers = BackgroundSync::refresherCount();
    const QString failed = QString::fromUtf8(ProgrammeSaveLoop::kLocalSaveFailedText);

    {
        const BrokenPreferences broken;
        renameRow(*session.state, QStringLiteral("Roof"), QStringLiteral("Roof kept"));
        // The loop goes idle after a failed store as well. It does not keep retrying, but
        // registers one refresher that waits for the next pulse.
        ASSERT_TRUE(waitFor([&] { return loopIdle(session); }));
        EXPECT_EQ(session.messages.shown, QList<QString>{failed});
        EXPECT_EQ(BackgroundSync::refresherCount(), refreshers + 1) << "waiting for the next pulse";
    }
    // Nothing reached the shared row either: a save that cannot be stored on the device is not
    // sent on.
    EXPECT_FALSE(namesOf(device.row(project)).contains(QStringLiteral("Roof kept")));
    // The preferences folder is back, since broken has left its scope, so this pulse can store the
    // programme.
    awaitDone(BackgroundSync::refresh());
    ASSERT_TRUE(waitFor([&] { return loopIdle(session); }));
    EXPECT_TRUE(namesOf(device.row(project)).contains(QStringLiteral("Roof kept")));
    // The refresher is removed after its success, so later pulses do not store the same programme
    // again.
    EXPECT_EQ(BackgroundSync::refresherCount(), refreshers);

    // A newer programme stored before the pulse leaves nothing to store again.
    {
        const BrokenPreferences broken;
        renameRow(*session.state, QStringLiteral("Roof kept"), QStringLiteral("Roof lost"));
        ASSERT_TRUE(waitFor([&] { return loopIdle(session); }));
    }
    // The page still holds the failed rename, so this newer save carries both changes and makes
    // the waiting retry pointless.
    renameRow(*session.state, QStringLiteral("Strip out"), QStringLiteral("Strip out newer"));
    ASSERT_TRUE(waitFor([&] { return loopIdle(session); }));
    EXPECT_EQ(BackgroundSync::refresherCount(), refreshers);
    const int writes = device.programmeWrites;
    awaitDone(BackgroundSync::refresh());
    EXPECT_EQ(device.programmeWrites, writes);
    // Roof lost is stored after all, as part of the newer programme and not through the retry.
    EXPECT_EQ(namesOf(device.row(project)), (QStringList{"Works", "Start on Site", "Strip out newer", "Roof lost"}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
