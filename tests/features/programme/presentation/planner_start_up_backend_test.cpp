// The planner page's start-up and loading against the local backend: a saved programme, the
// device's copy followed by the shared one, a new programme stored only once something changes
// it, a blank programme and a copy stored at once, an unreadable stored programme left alone, and
// a closed page that takes in nothing more.
#include "features/programme/data/programme_state_storage_shared.h"
#include "planner_session.h"

#include "core/storage/app_preferences.h"
#include "core/sync/background_sync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// A Monday, 126 days after the 2 March 2026 that the saved fixtures start on, so a programme moved
// to the project start is easy to tell from one left where it was.
const QDate kProjectStart(2026, 7, 6);

// The planner page of `projectId` for the device's owner, its saves stored.
struct PlannerPage {
    // The handler captures this page, so the page must stay where it was built. It is connected
    // after the session exists, so signals sent while the state is being constructed are not
    // counted. The device is only pointed to and has to outlive the page.
    PlannerPage(const ProgrammeDevice& device, ProgrammePlannerPageArguments arguments)
        : session(device, device.owner, std::move(arguments))
        , m_device(&device) {
        QObject::connect(session.state.get(), &ProgrammePlannerPageState::changed, session.state.get(),
                         [this] { ++changes; });
    }
    ProgrammePlannerPageState& state() { return *session.state; }
    // Until the load has been applied and the template adopted or found missing.
    bool settled() const {
        // Nothing is waiting before the template is asked for either, which is why an answered
        // load is required too. A page that keeps its own trade key asks for no template and so
        // does not settle; tests of such pages wait for something else.
        return !session.state->loadingProgramme() && session.templates.loadsAnswered > 0 &&
               session.templates.waiting == 0;
    }
    // Waits for the save loop as well, so that a write started by adopting a template has ended
    // before the row is read. A timeout fails the test but returns only from this method.
    void waitUntilSettled() {
        ASSERT_TRUE(waitFor([&] { return settled() && idle(); }));
    }
    // Looks only at a save on its way. An edit still queued in pendingStateJson does not count, so
    // tests that care about it look at that field themselves.
    bool idle() const { return !session.state->saveLoop().saveInFlight; }
    // The programme rows written since the device started counting.
    int saved() const { return m_device->programmeWrites; }

    // Declared before the counter and the device pointer, so it is built first and destroyed last.
    PlannerSession session;
    // Counts the state's changed signals. Tests compare it before and after an event to show that
    // the page took nothing in.
    int changes = 0;

private:
    const ProgrammeDevice* m_device;
};

// Leaves projectWorkspaceId unset, so PlannerSession fills in the device's workspace. Tests that
// start a blank programme or a copy switch loadSavedProgramme off again.
ProgrammePlannerPageArguments argumentsFor(const QString& projectId) {
    ProgrammePlannerPageArguments arguments;
    arguments.projectId = projectId;
    arguments.projectName = QStringLiteral("Harbour View");
    arguments.projectAddress = QStringLiteral("3 Dock Road");
    arguments.projectStartDate = kProjectStart;
    arguments.loadSavedProgramme = true;
    return arguments;
}

// The given name goes to the second row, which is why the tests read index 1 to tell one programme
// from another. The dates are in March, well before the project start.
QList<PlannerItem> programmeNamed(const QString& task) {
    return {summaryRow(1, QStringLiteral("Roof"), 0, QDate(2026, 3, 2)),
            taskRow(2, task, QDate(2026, 3, 2), QDate(2026, 3, 6), 1, 1)};
}

// Gives an empty name for a row that is not there, so it can be polled while the rows are being
// replaced.
QString nameOfRow(const ProgrammePlannerPageState& state, int index) {
    return state.tasks().size() > index ? state.tasks().at(index).name() : QString();
}

// Expects a document with a trades list; callers first make sure that the stored row is not null.
bool keyHolds(const Json& document, const char* trade) {
    for (const Json& style : document["trades"]) {
        if (style["name"] == trade) {
            return true;
        }
    }
    return false;
}

// Has a single trade, so finding Kitchens in a trade key, or first in it, shows that the company
// template was adopted.
const QString kKitchensTemplate =
    QStringLiteral(R"({"version":2,"trades":[{"name":"Kitchens","color":4278255360,"pattern":"solid"}]})");

TEST(PlannerLoading, aSavedProgrammeShowsTheLoadingStateThenTheProgrammeAndStoresNothing) {
    ProgrammeDevice device;
    const QString project = device.project();
    const Json saved = documentOf(programmeNamed(QStringLiteral("Re-roof")));
    // Stored before the page exists, so the page's first read finds it.
    device.storeRow(project, saved);

    PlannerPage page(device, argumentsFor(project));
    page.state().startUp();
    // startUp() returns with the read still under way; the answer comes in only once waitFor lets
    // events run.
    EXPECT_TRUE(page.state().loadingProgramme());
    EXPECT_EQ(page.state().tasks().size(), 97) << "the starter rows wait behind the loading panel";

    ASSERT_TRUE(waitFor([&] { return !page.state().loadingProgramme(); }));
    EXPECT_EQ(nameOfRow(page.state(), 1), QStringLiteral("Re-roof"));
    EXPECT_EQ(page.state().tasks().at(1).startDate(), QDate(2026, 3, 2)) << "a saved programme is not moved";
    // The save loop keeps two texts: the shared document as the backend holds it, and the page's
    // own writing of it as the base for later saves. Both have to be set by the load, or the
    // loaded programme could look like an unsaved edit.
    ASSERT_TRUE(page.state().saveLoop().lastSharedJson);
    EXPECT_EQ(sameDocument(*page.state().saveLoop().lastSharedJson), sameDocument(saved));
    EXPECT_EQ(page.state().saveLoop().lastSavedBaseJson, page.state().programmeStateText());

    // Nothing changed elsewhere: the pulse takes nothing in.
    const int changes = page.changes;
    awaitDone(BackgroundSync::refresh());
    EXPECT_EQ(page.changes, changes);
    EXPECT_EQ(page.session.templates.loadsAnswered, 0) << "the programme has its own trade key";
    EXPECT_EQ(page.saved(), 0);
    EXPECT_FALSE(page.state().saveLoop().pendingStateJson);
    EXPECT_EQ(sameDocument(device.row(project)), sameDocument(saved));
}

TEST(PlannerLoading, theDevicesCopyIsShownAtOnceAndADifferentSharedCopyReplacesItAfterTheFirstFrame) {
    ProgrammeDevice device;
    const QString project = device.project();
    const Json shared = documentOf(programmeNamed(QStringLiteral("Shared roof")));
    device.storeRow(project, shared);
    // The cached and shared copies differ only in the task's name, which is enough to see which
    // one is on show.
    awaitDone(writeAppSetting(programmeStateCacheKey(project),
                              json::dump(documentOf(programmeNamed(QStringLiteral("Cached roof"))))));

    PlannerPage page(device, argumentsFor(project));
    page.state().startUp();
    // Checked with no wait since startUp(), so the device's copy has to be in place when that call
    // returns.
    EXPECT_FALSE(page.state().loadingProgramme());
    EXPECT_EQ(nameOfRow(page.state(), 1), QStringLiteral("Cached roof"));

    // The session holds its frames back, so the test decides when the first one is drawn and the
    // shared copy may follow.
    page.session.frames.draw();
    ASSERT_TRUE(waitFor([&] { return nameOfRow(page.state(), 1) == QStringLiteral("Shared roof"); }));
    EXPECT_EQ(sameDocument(*page.state().saveLoop().lastSharedJson), sameDocument(shared));
    // The base moves on together with the rows. Taking in the shared copy is then not an edit,
    // which the write count of zero confirms.
    EXPECT_EQ(page.state().saveLoop().lastSavedBaseJson, page.state().programmeStateText());
    EXPECT_FALSE(page.state().saveLoop().refreshingShared);
    EXPECT_EQ(page.saved(), 0);
    EXPECT_EQ(sameDocument(device.row(project)), sameDocument(shared));
}

TEST(PlannerLoading, aNewProgrammeIsTheStarterOnTheProjectStartStoredOnlyOnceSomethingChangesIt) {
    for (const bool companyTemplate : {false, true}) {
        SCOPED_TRACE(companyTemplate ? "adopting the company template is a change" : "without a company template");
        // A new device for each round starts the write count and the stored rows afresh.
        ProgrammeDevice device;
        const QString project = device.project();
        if (companyTemplate) {
            storeCompanyTemplate(device, kKitchensTemplate);
        }
        PlannerPage page(device, argumentsFor(project));
        page.state().startUp();
        page.waitUntilSettled();
        EXPECT_EQ(rowNamed(page.state(), QStringLiteral("Start on Site"))->startDate(), kProjectStart);
        // Without a template nothing has been written yet, so the row is still missing and an edit
        // is needed to create it. With one, adopting it was the change and the write is already
        // done.
        if (!companyTemplate) {
            EXPECT_EQ(page.saved(), 0);
            EXPECT_TRUE(device.row(project).is_null());
            page.state().addSection();
            ASSERT_TRUE(waitFor([&] { return page.saved() == 1 && page.idle(); }));
        }
        const Json stored = device.row(project);
        ASSERT_FALSE(stored.is_null());
        // One write in both rounds: the adopted template in one, the added section in the other.
        EXPECT_EQ(page.saved(), 1);
        // The starter has 97 rows, and the added section makes 98.
        EXPECT_EQ(stored["tasks"].size(), companyTemplate ? 97 : 98);
        EXPECT_EQ(keyHolds(stored, "Kitchens"), companyTemplate);
        EXPECT_EQ(stored["projectName"], "Harbour View");
        EXPECT_EQ(stored["tasks"][23]["name"], "Start on Site");
        EXPECT_EQ(stored["tasks"][23]["startDate"], "2026-07-06T00:00:00.000");
    }
}

TEST(PlannerStartUp, aBlankProgrammeIsStoredAtOnce) {
    ProgrammeDevice device;
    const QString project = device.project();
    ProgrammePlannerPageArguments arguments = argumentsFor(project);
    // Both flags matter: argumentsFor() asks for the saved programme, which a blank start must not
    // wait for.
    arguments.loadSavedProgramme = false;
    arguments.blankProgramme = true;
    PlannerPage page(device, arguments);
    page.state().startUp();
    page.waitUntilSettled();

    const Json stored = device.row(project);
    ASSERT_FALSE(stored.is_null());
    // A blank programme still has a section and one task under it, and the task starts on the
    // project's date without an edit.
    ASSERT_EQ(stored["tasks"].size(), 2);
    EXPECT_EQ(stored["tasks"][0]["type"], "section");
    EXPECT_EQ(stored["tasks"][1]["trade"], "Preliminaries");
    EXPECT_EQ(stored["tasks"][1]["startDate"], "2026-07-06T00:00:00.000");
    EXPECT_EQ(stored["revision"], "Draft 1");
}

TEST(PlannerStartUp, aCopyOfAFormerProgrammeIsStoredAsThisProjectsFirstDraftOnItsStart) {
    ProgrammeDevice device;
    const QString former = device.project(QStringLiteral("Old Job"));
    const QString project = device.project();

    // Filled with values a copy must not take over: project name and address, revision, trade and
    // summary filters, progress and the movement log. The expectations further down look for each
    // of them.
    ProgrammeStateDocument source;
    source.projectName = QStringLiteral("Old Job");
    source.projectAddress = QStringLiteral("9 Old Road");
    source.revision = QStringLiteral("Rev C");
    source.selectedTrade = QStringLiteral("Joinery");
    source.selectedSummaryFilterId = 1;
    source.trades = defaultTradeKey();
    source.tasks = {summaryRow(1, QStringLiteral("Works"), 0, QDate(2026, 3, 2)),
                    row(2, QStringLiteral("Start on Site"), ItemType::milestone, QDate(2026, 3, 2), QDate(2026, 3, 2),
                        1, 1, QStringLiteral("Milestone")),
                    taskRow(3, QStringLiteral("Strip out"), QDate(2026, 3, 2), QDate(2026, 3, 13), 2, 1)
                        .copyWith({.actual = 60})};
    ProgrammeMovement moved;
    moved.id = QStringLiteral("m-1");
    moved.taskId = 3;
    moved.taskName = QStringLiteral("Strip out");
    moved.oldStartDate = moved.oldEndDate = moved.newStartDate = QDate(2026, 3, 2);
    moved.newEndDate = QDate(2026, 3, 13);
    moved.reason = QStringLiteral("Access");
    moved.changedAt = DateTime::parse(QStringLiteral("2026-03-03T09:00:00Z")).value();
    source.programmeMovements = {moved};
    // One past the highest row id in use, 3.
    source.nextId = 4;
    device.storeRow(former, programmeStateToJson(source));

    // What the builder page hands over: the former project's document, as its data source reads it.
    ProgrammePlannerPageArguments arguments = argumentsFor(project);
    // A copy comes from sourceStateJson and not from this project's own row, which does not exist
    // yet.
    arguments.loadSavedProgramme = false;
    arguments.alignToStartOnSite = true;
    arguments.sourceStateJson = awaitDone(loadProgrammeStateJson(former));
    ASSERT_TRUE(arguments.sourceStateJson);
    PlannerPage page(device, arguments);
    page.state().startUp();
    // waitUntilSettled() would time out here, because a copy asks for no template; the first
    // finished write marks the end instead.
    ASSERT_TRUE(waitFor([&] { return page.saved() > 0 && page.idle(); }));

    const Json stored = device.row(project);
    ASSERT_EQ(stored["tasks"].size(), 3);
    // Strip out was 60 in the source; progress made on the former job does not count on the new
    // one.
    for (const Json& task : stored["tasks"]) {
        EXPECT_EQ(task["actual"], 0);
    }
    // The milestone moves from 2 March to 6 July, 126 days or exactly 18 weeks. The same distance
    // takes the end of Strip out from Friday 13 March to Friday 17 July.
    EXPECT_EQ(stored["tasks"][1]["startDate"], "2026-07-06T00:00:00.000");
    EXPECT_EQ(stored["tasks"][2]["endDate"], "2026-07-17T00:00:00.000");
    EXPECT_EQ(stored["revision"], "Draft 1");
    EXPECT_EQ(stored["programmeMovements"], Json::array());
    EXPECT_EQ(stored["projectName"], "Harbour View");
    EXPECT_EQ(stored["projectAddress"], "3 Dock Road");
    EXPECT_EQ(stored["selectedTrade"], "All trades");
    EXPECT_TRUE(stored["selectedSummaryFilterId"].is_null());
    // The source names no anchor; the copy records row 2, the milestone it was aligned by.
    EXPECT_EQ(stored["startOnSiteAnchorItemId"], 2);

    // The message waits for the first frame, so it must be missing before draw() and present after
    // it.
    EXPECT_TRUE(page.session.messages.shown.isEmpty());
    page.session.frames.draw();
    EXPECT_EQ(page.session.messages.shown,
              QList<QString>{QStringLiteral(
                  "Programme aligned to the Master Programme Start on Site date using \u201CStart on Site\u201D.")});
    EXPECT_EQ(page.session.templates.loadsAnswered, 0) << "a copy keeps its own trade key";
    // Copying only reads the former project; its stored row has to stay the same.
    EXPECT_EQ(sameDocument(device.row(former)), sameDocument(programmeStateToJson(source)));
}

TEST(PlannerLoading, anUnreadableStoredProgrammeIsLeftAsItIsUntilTheUserEdits) {
    ProgrammeDevice device;
    const QString project = device.project();
    Json unreadable = documentOf(programmeNamed(QStringLiteral("Re-roof")));
    unreadable["showCritical"] = "yes"; // one boolean of the wrong kind is enough
    device.storeRow(project, unreadable);
    storeCompanyTemplate(device, kKitchensTemplate);

    // The template is stored before the page starts, so adopting it here can be compared with a
    // new programme, where the same adoption leads to a write.
    PlannerPage page(device, argumentsFor(project));
    page.state().startUp();
    page.waitUntilSettled();
    EXPECT_EQ(page.state().tasks().size(), 97) << "read as no programme";
    EXPECT_EQ(page.state().document().trades.first().name, QStringLiteral("Kitchens")) << "the template is adopted";
    // Adopting the template is not a change to save in this case: a row exists, and writing the
    // starter over it would lose what it holds.
    EXPECT_FALSE(page.state().saveLoop().pendingStateJson);
    EXPECT_TRUE(page.state().undoHistory().isEmpty());
    EXPECT_EQ(page.saved(), 0);
    EXPECT_EQ(sameDocument(device.row(project)), sameDocument(unreadable));

    page.state().addSection();
    ASSERT_TRUE(waitFor([&] { return page.saved() == 1 && page.idle(); }));
    EXPECT_NE(sameDocument(device.row(project)), sameDocument(unreadable)) << "the first edit saves as usual";
    // The merge takes nothing from the document it could not read: what is stored now reads.
    const Json stored = device.row(project);
    // Decoding the row again shows that the wrongly typed value did not survive the merge; the
    // next line looks at that value itself.
    EXPECT_TRUE(decodeProgrammeState(json::dump(stored)).has_value()) << json::dump(stored).toStdString();
    EXPECT_TRUE(stored["showCritical"].is_boolean());
}

TEST(PlannerLoading, offlineThePageShowsTheDevicesCopyElseTheStarterProgrammeUnsaved) {
    for (const bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "with the device's copy" : "without one");
        ProgrammeDevice device;
        const QString project = device.project();
        // The backend has a programme in both rounds, so showing its name or writing its row would
        // give the page away.
        device.storeRow(project, documentOf(programmeNamed(QStringLiteral("Shared roof"))));
        if (cached) {
            awaitDone(writeAppSetting(programmeStateCacheKey(project),
                                      json::dump(documentOf(programmeNamed(QStringLiteral("Cached roof"))))));
        }
        // Disconnected only after the row and the cache are in place, and before the page is
        // built, so the page starts offline.
        device.connect(false);
        PlannerPage page(device, argumentsFor(project));
        page.state().startUp();
        // The rounds end differently. With a copy the page tries one refresh after its first
        // frame, so the end of that is awaited; without one it falls back to the starter and
        // settles as a new programme does.
        if (cached) {
            page.session.frames.draw();
            ASSERT_TRUE(waitFor([&] { return !page.state().saveLoop().refreshingShared; }));
            // A further pulse while offline must leave the cached rows on show.
            awaitDone(BackgroundSync::refresh());
            EXPECT_EQ(nameOfRow(page.state(), 1), QStringLiteral("Cached roof"));
        } else {
            page.waitUntilSettled();
            EXPECT_EQ(rowNamed(page.state(), QStringLiteral("Start on Site"))->startDate(), kProjectStart);
        }
        EXPECT_FALSE(page.state().loadingProgramme());
        EXPECT_EQ(page.saved(), 0);
        EXPECT_FALSE(page.state().saveLoop().pendingStateJson);
    }
}

// The programme's row cannot be read (the rest of the backend answers, the company template
// too) and the device has no copy: the project may well have a programme, so the template
// shown meanwhile must not be saved over it.
TEST(PlannerLoading, aProgrammeThatCouldNotBeReadIsNeverOverwrittenByTheTemplateShownMeanwhile) {
    ProgrammeDevice device;
    const QString project = device.project();
    const Json stored = documentOf(programmeNamed(QStringLiteral("Shared roof")));
    device.storeRow(project, stored);
    storeCompanyTemplate(device, kKitchensTemplate);
    // Only requests for the programme table fail. The template still loads, which makes this
    // differ from being offline: the page has something to adopt and could be tempted to save it.
    device.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("programme_states") ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });

    PlannerPage page(device, argumentsFor(project));
    page.state().startUp();
    page.waitUntilSettled();
    EXPECT_EQ(page.state().document().trades.first().name, QStringLiteral("Kitchens")) << "the template is shown";
    EXPECT_TRUE(page.session.messages.shown.contains(QStringLiteral(
        "The programme could not be loaded: the backend was not reached. Changes are not saved until it can be read.")));
    // An edit normally queues a save, so an empty queue right after it shows that saving is held
    // back.
    page.state().addSection();
    EXPECT_FALSE(page.state().saveLoop().pendingStateJson) << "nothing is saved while the programme is unread";
    EXPECT_FALSE(page.state().saveLoop().saveInFlight);

    // Back online: the next pulse reads the stored programme, which nothing has touched.
    device.proxy.setRule({});
    awaitDone(BackgroundSync::refresh());
    // Waits for the unread state to end, not just for the pulse, since edits are kept from the
    // backend until then.
    ASSERT_TRUE(waitFor([&] { return !page.state().programmeUnread() && page.idle(); }));
    EXPECT_EQ(sameDocument(device.row(project)), sameDocument(stored));
    EXPECT_EQ(nameOfRow(page.state(), 1), QStringLiteral("Shared roof"));

    // From then on edits save onto it as usual.
    page.state().addSection();
    // The queue is empty and no save is running before the edit is picked up too, so the row
    // itself must also have changed.
    ASSERT_TRUE(waitFor([&] { return !page.state().saveLoop().pendingStateJson && page.idle() && device.row(project) != stored; }));
    const Json tasks = device.row(project)["tasks"];
    // Looks for the stored task by name, because the merged list may place it at another index.
    // Finding it shows that the edit was added to the stored programme and did not replace it.
    EXPECT_TRUE(std::any_of(tasks.begin(), tasks.end(), [](const Json& task) { return task.value("name", "") == "Shared roof"; }))
        << tasks.dump();
}

TEST(PlannerDisposal, aClosedPageIsNoLongerRefreshedAndTakesInNoLateAnswer) {
    ProgrammeDevice device;
    const QString project = device.project();
    device.storeRow(project, documentOf(programmeNamed(QStringLiteral("Shared roof"))));
    int programmeReads = 0;
    // Counts reads of the programme table at the proxy, so the test can tell that a request went
    // out even though the closed page shows no sign of it.
    device.proxy.setObserver([&](const FaultProxy::Exchange& exchange) {
        programmeReads += exchange.request.isTable("programme_states") && exchange.request.method == "GET";
    });
    // Compared with the count at the start, since other refreshers may be registered already.
    const int refreshers = BackgroundSync::refresherCount();

    // Closed while the saved programme is loading.
    {
        PlannerPage page(device, argumentsFor(project));
        page.state().startUp();
        EXPECT_EQ(BackgroundSync::refresherCount(), refreshers + 1);
        // Registers a draft that always claims to be unsaved, so hasDrafts() can turn false only
        // if close() removes it.
        BackgroundSync::protect(page.session.state.get(), [] { return true; });
        page.state().close();
        EXPECT_EQ(BackgroundSync::refresherCount(), refreshers);
        EXPECT_FALSE(BackgroundSync::hasDrafts());
        // Makes sure the page's own read has really reached the backend; otherwise the checks
        // below would hold merely because nothing had been asked.
        ASSERT_TRUE(waitFor([&] { return programmeReads == 1; }));
        awaitDone(loadProgrammeStateJson(project)); // answered after the page's own read
        // The page stays as it was when closed: still loading, on the 97 starter rows, with no
        // changed signal.
        EXPECT_TRUE(page.state().loadingProgramme());
        EXPECT_EQ(page.state().tasks().size(), 97);
        EXPECT_EQ(page.changes, 0);
    }

    // Closed while a refresh is loading the shared copy.
    awaitDone(writeAppSetting(programmeStateCacheKey(project),
                              json::dump(documentOf(programmeNamed(QStringLiteral("Cached roof"))))));
    PlannerPage page(device, argumentsFor(project));
    page.state().startUp();
    ASSERT_EQ(nameOfRow(page.state(), 1), QStringLiteral("Cached roof"));
    // Started directly, so that the read is under way when the page closes, without waiting for
    // the first frame.
    QCoro::Task<void> refresh = page.state().refreshSharedProgramme();
    page.state().close();
    // Three late triggers follow the close: the frame that start-up was waiting for, the answer to
    // the running refresh and a background pulse. None may replace the cached rows.
    page.session.frames.draw();
    awaitDone(std::move(refresh));
    awaitDone(BackgroundSync::refresh());
    EXPECT_EQ(nameOfRow(page.state(), 1), QStringLiteral("Cached roof"));
    EXPECT_EQ(BackgroundSync::refresherCount(), refreshers);
}

} // namespace CORVANE_UNIT_ID
} // namespace
