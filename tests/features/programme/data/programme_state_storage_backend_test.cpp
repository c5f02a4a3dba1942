// The programme document's storage and batch loads against the local backend, on a device that
// is online, cut off, or signed in as someone else.
#include "features/programme/data/programme_device.h"
#include "features/programme/data/programme_state_batch_loads.h"
#include "features/programme/data/programme_state_storage_shared.h"

#include "core/project_state/shared_project_state.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Follows a programme document between its backend row, the copy cached on the device and the
// saves not yet sent, while the device is connected, cut off or handed to another user. The
// signed-in user's unsent document comes before the backend's row, and the cached copy serves when
// the backend gives no answer. Both batch loads run through the same cases where they agree; the
// full load also refreshes the cached copy, while the task load returns a reduced document and
// stores none. This constant is the document the cases start from, and its variants differ only in
// the first task's name.
const Json kWholeProgramme = Json::parse(R"({"version":1,"tasks":[{"id":1,"name":"Strip out"}],
    "workingWeekDays":[1,2,3,4,5],"nonWorkingPeriods":[],"programmeMovements":[{"id":"m1"}],"tradeStyles":[]})");

QString textOf(const Json& value) {
    return json::dump(value);
}
// Works on a copy of the constant and changes one name, so that two versions of the same programme
// can be told apart by their text alone.
QString programmeNamed(const char* name) {
    Json document = kWholeProgramme;
    document["tasks"][0]["name"] = name;
    return textOf(document);
}

// Looks at the device copy directly, without a load that might itself change it.
std::optional<QString> cached(const QString& projectId) {
    return readCachedProgrammeStateJson(projectId);
}
// Writes the copy straight under its settings key and not through a save, so no unsent document
// comes into being beside it.
void cache(const QString& projectId, const QString& text) {
    awaitDone(writeAppSetting(programmeStateCacheKey(projectId), text));
}

// This wrapper and the next wait for the result and share one signature, which lets a test loop
// over both loads through a plain function pointer.
QMap<QString, QString> loadAll(const QStringList& ids) {
    return awaitDone(loadProgrammeStatesJson(ids));
}
QMap<QString, QString> loadTasks(const QStringList& ids) {
    return awaitDone(loadProgrammeTaskStatesJson(ids));
}

using BatchLoad = QMap<QString, QString> (*)(const QStringList&);

TEST(ProgrammeBatchLoads, askOnceForAllIdsAndNotAtAllForBlankOnes) {
    ProgrammeDevice device;
    const QString decoded = device.project();
    const QString asText = device.project();
    const QString none = device.project();
    device.storeRow(decoded, kWholeProgramme);
    device.storeRow(asText, Json(kWholeProgramme.dump())); // a document kept as a JSON string

    for (const BatchLoad load : {&loadAll, &loadTasks}) {
        // Blank ids are dropped before anything is sent: neither an empty list nor one holding
        // only an empty and a spaces-only id changes the request count.
        int before = device.proxy.requestCount();
        EXPECT_TRUE(load({}).isEmpty());
        EXPECT_TRUE(load({QString(), QStringLiteral("  ")}).isEmpty());
        EXPECT_EQ(device.proxy.requestCount(), before);

        before = device.proxy.requestCount();
        // Five ids go in, one of them repeated and one blank, and a single request asks for the
        // three that remain.
        const QMap<QString, QString> loaded = load({decoded, none, decoded, QStringLiteral(" "), asText});
        EXPECT_EQ(device.proxy.requestCount(), before + 1);
        EXPECT_TRUE(loaded.contains(decoded));
        EXPECT_FALSE(loaded.contains(none));
    }

    const QMap<QString, QString> whole = loadAll({decoded, asText});
    EXPECT_EQ(whole.size(), 2);
    // The row stored as an object is compared by content, whereas the one stored as a string must
    // come back character for character.
    EXPECT_EQ(sameDocument(whole[decoded]), sameDocument(kWholeProgramme));
    EXPECT_EQ(whole[asText], textOf(kWholeProgramme)) << "text is taken as it is";
    // The copy on the device is the very text that the load returned.
    EXPECT_EQ(cached(decoded), whole[decoded]);
    EXPECT_EQ(cached(asText), whole[asText]);
}

TEST(ProgrammeBatchLoads, theTaskLoadCarriesOnlyTheTasksAndTheCalendarKeysTheDocumentHas) {
    ProgrammeDevice device;
    const QString site = device.project();
    const QString withoutTasks = device.project();
    device.storeRow(site, kWholeProgramme);
    device.storeRow(withoutTasks, Json{{"version", 1}, {"tradeStyles", Json::array()}});
    // A marker that no load could produce: if it is still there afterwards, the task load did not
    // write to the cache.
    cache(site, QStringLiteral("{\"older\":true}"));
    // This copy does have tasks, so its disappearance below has to come from the backend's row
    // having none.
    cache(withoutTasks, textOf(kWholeProgramme));

    const QMap<QString, QString> loaded = loadTasks({site, withoutTasks});
    ASSERT_EQ(loaded.keys(), QStringList{site});
    // Version, movements and trade styles are left out. The empty nonWorkingPeriods list stays,
    // because what matters is that the document has the key, not that it holds anything.
    EXPECT_EQ(sameDocument(loaded[site]),
              sameDocument(Json{{"tasks", kWholeProgramme["tasks"]},
                                {"workingWeekDays", kWholeProgramme["workingWeekDays"]},
                                {"nonWorkingPeriods", Json::array()}}));
    EXPECT_EQ(cached(site), QStringLiteral("{\"older\":true}")) << "the task load writes no copy";
    EXPECT_FALSE(cached(withoutTasks)) << "a document without tasks counts as no programme";
}

TEST(ProgrammeBatchLoads, onlineAProjectWithoutARowLosesItsCopy) {
    ProgrammeDevice device;
    for (const BatchLoad load : {&loadAll, &loadTasks}) {
        // A new project for each load, since the first load removes the copy that the second one
        // has to find.
        const QString gone = device.project();
        cache(gone, textOf(kWholeProgramme));
        // The backend did answer and had no row, which counts as proof that the programme is gone,
        // so the copy is removed and not returned.
        EXPECT_TRUE(load({gone}).isEmpty());
        EXPECT_FALSE(cached(gone));
    }
}

TEST(ProgrammeBatchLoads, theSignedInUsersUnsentDocumentWinsAndAnotherUsersIsIgnored) {
    ProgrammeDevice device;
    const QString mine = device.project();
    const QString theirs = device.project();
    device.storeRow(mine, kWholeProgramme);
    device.storeRow(theirs, kWholeProgramme);
    const QString myEdit = programmeNamed("Strip out, mine");
    const QString theirEdit = programmeNamed("Strip out, theirs");

    // A colleague edits one programme on this device while it is cut off, then the owner edits
    // the other one, also cut off.
    const TestUser colleague = device.colleague(QStringLiteral("colleague"));
    // The second argument leaves the device cut off, so the save that follows stays unsent and
    // belongs to the colleague.
    device.signIn(colleague, false);
    awaitDone(saveProgrammeStateJson(theirs, theirEdit));
    device.signIn(device.owner, false);
    awaitDone(saveProgrammeStateJson(mine, myEdit));
    // Both unsent documents are on the device by now and the owner is the one signed in, so only
    // the owner's may take the place of a row.
    device.connect(true);

    const QMap<QString, QString> whole = loadAll({mine, theirs});
    EXPECT_EQ(whole[mine], myEdit);
    EXPECT_EQ(sameDocument(whole[theirs]), sameDocument(kWholeProgramme));
    const QMap<QString, QString> tasks = loadTasks({mine, theirs});
    // An unsent document is handed over whole, even by the task load, which cuts down only what
    // comes from the backend.
    EXPECT_EQ(tasks[mine], myEdit);
    EXPECT_EQ(sameDocument(tasks[theirs]),
              sameDocument(Json{{"tasks", kWholeProgramme["tasks"]},
                                {"workingWeekDays", kWholeProgramme["workingWeekDays"]},
                                {"nonWorkingPeriods", Json::array()}}));
    EXPECT_EQ(pendingProjectStateValue(SharedProjectState::Programme, mine), myEdit)
        << "a load never drops an unsent document";

    // The unsent document also stands in for a project the backend has no row for.
    const QString unsaved = device.project();
    device.connect(false);
    // Saved while cut off, so this programme exists nowhere but on the device. Online, a missing
    // row would normally mean no programme; the unsent save outranks that answer.
    awaitDone(saveProgrammeStateJson(unsaved, myEdit));
    device.connect(true);
    EXPECT_EQ(loadAll({unsaved})[unsaved], myEdit);
    EXPECT_EQ(loadTasks({unsaved})[unsaved], myEdit);
}

TEST(ProgrammeBatchLoads, offlineTheyReturnTheCopiesAndDropNone) {
    ProgrammeDevice device;
    const QString copied = device.project();
    const QString blank = device.project();
    const QString unsent = device.project();
    const QString none = device.project();
    // An id with a space on either side, whose copy is stored under the padded form.
    const QString padded = QStringLiteral(" %1 ").arg(device.project());
    const QString document = textOf(kWholeProgramme);
    cache(copied, document);
    cache(blank, QStringLiteral("  "));
    cache(padded, document);
    device.connect(false);
    // Saved after the connection was cut, so this project has an unsent document where the others
    // have only copies.
    awaitDone(saveProgrammeStateJson(unsent, programmeNamed("Offline edit")));

    const QStringList ids{copied, blank, unsent, none, padded};
    const QMap<QString, QString> whole = loadAll(ids);
    // QMap returns its keys in sorted order, so the expected list is sorted before the two are
    // compared.
    QStringList withProgramme{padded, copied, unsent};
    withProgramme.sort();
    EXPECT_EQ(whole.keys(), withProgramme) << "no blank copy, nothing for a project without one";
    EXPECT_EQ(whole[copied], document);
    EXPECT_EQ(whole[padded], document) << "an id is looked up as it is given";
    EXPECT_EQ(whole[unsent], programmeNamed("Offline edit"));

    const QMap<QString, QString> tasks = loadTasks(ids);
    // The loads differ here: the full one leaves out a copy holding only spaces, this one passes
    // it on.
    EXPECT_EQ(tasks.value(blank), QStringLiteral("  ")) << "the task load takes a blank copy too";
    EXPECT_TRUE(tasks.contains(blank));
    EXPECT_EQ(tasks[copied], document);
    EXPECT_EQ(tasks[padded], document);
    EXPECT_FALSE(tasks.contains(none));
    // Being offline says nothing about whether a programme still exists, so even the blank copy is
    // left alone.
    EXPECT_EQ(cached(blank), QStringLiteral("  "));
    EXPECT_EQ(cached(copied), document);
}

TEST(ProgrammeBatchLoads, aMemberOfAnotherCompanyGetsNoRows) {
    ProgrammeDevice device;
    const QString site = device.project();
    device.storeRow(site, kWholeProgramme);
    const TestUser stranger = device.fixture.createUser(QStringLiteral("stranger"));
    device.fixture.createWorkspace(stranger, QStringLiteral("Rival Build"));
    device.signIn(stranger);
    // To this user the hidden row looks like no row at all: both loads give an empty result and no
    // error.
    EXPECT_TRUE(loadAll({site}).isEmpty());
    EXPECT_TRUE(loadTasks({site}).isEmpty());
    // The row is still there unchanged, so the empty results came from access and not from missing
    // data.
    EXPECT_EQ(sameDocument(device.row(site)), sameDocument(kWholeProgramme));
}

TEST(ProgrammeClear, pushesAPendingSaveBeforeItDeletesTheRow) {
    ProgrammeDevice device;
    const QString site = device.project();
    device.storeRow(site, kWholeProgramme);
    // Loaded while still online, so the offline edit that follows is made to a document the device
    // has already read.
    awaitDone(loadProgrammeStateJson(site));
    device.connect(false);
    awaitDone(saveProgrammeStateJson(site, programmeNamed("Edited offline")));
    device.connect(true);

    QList<QByteArray> methods;
    // Keeps only the writes to the document's table, in order of arrival; reads made along the way
    // do not matter here.
    device.proxy.setObserver([&](const FaultProxy::Exchange& exchange) {
        if (exchange.request.isTable("programme_states") && exchange.request.method != "GET") {
            methods << exchange.request.method;
        }
    });
    awaitDone(clearProgrammeStateJson(site));
    EXPECT_EQ(methods, (QList<QByteArray>{"PATCH", "DELETE"})) << "the pending save is pushed first";
    EXPECT_TRUE(device.row(site).is_null());
    EXPECT_FALSE(cached(site));
    // With nothing left waiting, no later sync can bring the cleared programme back.
    EXPECT_FALSE(pendingProjectStateValue(SharedProjectState::Programme, site));
}

TEST(ProgrammeClear, offlineItFailsAndKeepsTheCopyAndThePendingSave) {
    ProgrammeDevice device;
    const QString site = device.project();
    device.storeRow(site, kWholeProgramme);
    device.connect(false);
    const QString edit = programmeNamed("Edited offline");
    awaitDone(saveProgrammeStateJson(site, edit));

    // The row cannot be deleted while cut off, so the clear throws before it touches anything on
    // the device. Dropping the copy or the unsent edit here would lose work while the row lived
    // on.
    EXPECT_ANY_THROW(awaitDone(clearProgrammeStateJson(site)));
    EXPECT_EQ(cached(site), edit);
    EXPECT_EQ(pendingProjectStateValue(SharedProjectState::Programme, site), edit);
    EXPECT_FALSE(device.row(site).is_null());
}

// A query the backend refuses counts as unanswered: every id keeps its copy, and a padded id
// is asked for trimmed (its own copy stays under the id as given).
TEST(ProgrammeBatchLoads, aRefusedQueryLeavesEveryCopyInPlace) {
    ProgrammeDevice device;
    const QString site = device.project();
    device.storeRow(site, kWholeProgramme);
    const QString padded = QStringLiteral(" %1 ").arg(site);
    const QString older = programmeNamed("Older copy");
    QList<QByteArray> targets;
    device.proxy.setObserver(
        [&](const FaultProxy::Exchange& exchange) { targets << exchange.request.target; });
    // Set after the row was stored, so only the loads meet the refusal.
    device.proxy.setRule([](const FaultProxy::Request&) { return FaultProxy::Fault::Refuse; });
    for (const BatchLoad load : {&loadAll, &loadTasks}) {
        // Both copies are written anew and the recorded targets emptied on each pass, so the
        // second load is judged on its own.
        cache(site, older);
        cache(padded, older);
        targets.clear();
        const QMap<QString, QString> loaded = load({site, padded});
        // The plain and the padded id are the same once trimmed, and one request covers them both.
        ASSERT_EQ(targets.size(), 1);
        // The target is percent-encoded, so it is decoded before the search for the quoted id with
        // its spaces.
        EXPECT_FALSE(QUrl::fromPercentEncoding(targets[0]).contains(QStringLiteral("\"%1\"").arg(padded)))
            << "sent trimmed";
        // A refusal is not an answer that the row is missing, so each id gets the copy stored
        // under exactly the text it was given as.
        EXPECT_EQ(loaded.value(site), older);
        EXPECT_EQ(loaded.value(padded), older);
        EXPECT_EQ(cached(padded), older);
    }
}

// One malformed id among good ones: the backend cannot read it as a uuid, which would fail the
// whole query and leave every project on its device copy.
TEST(ProgrammeBatchLoads, aPaddedOrMalformedIdNeitherFailsTheBatchNorLosesItsOwnCopy) {
    ProgrammeDevice device;
    const QString first = device.project();
    const QString second = device.project();
    const QString behindPadding = device.project();
    // Two spaces before and one after: trimmed for the query, the id finds its row, yet the result
    // has to appear under the padded form.
    const QString padded = QStringLiteral("  %1 ").arg(behindPadding);
    const QString malformed = QStringLiteral("project-7");
    for (const QString& site : {first, second, behindPadding}) {
        // Row and copy carry different task names, so the name that comes back tells which of them
        // was used.
        device.storeRow(site, Json::parse(programmeNamed("From the backend").toStdString()));
        cache(site, programmeNamed("Stale copy"));
    }
    cache(padded, programmeNamed("Stale copy"));
    cache(malformed, programmeNamed("Kept on the device"));

    for (const BatchLoad load : {&loadAll, &loadTasks}) {
        const int before = device.proxy.requestCount();
        const QMap<QString, QString> loaded = load({first, padded, second, malformed});
        // One request for the batch: the malformed id neither adds a query of its own nor splits
        // the others.
        EXPECT_EQ(device.proxy.requestCount(), before + 1);
        for (const QString& site : {first, second, padded}) {
            // Checked first because operator[] on a QMap adds an empty entry for a missing key,
            // and parsing that text would throw and hide which project was absent.
            ASSERT_TRUE(loaded.contains(site)) << site.toStdString();
            EXPECT_EQ(Json::parse(loaded[site].toStdString())["tasks"][0]["name"], "From the backend") << site.toStdString();
        }
        EXPECT_EQ(loaded.value(malformed), programmeNamed("Kept on the device")) << "no answer for it, so its copy stands";
        // An id that could not be asked for has not been reported missing, so its copy stays,
        // unlike that of a valid id without a row.
        EXPECT_EQ(cached(malformed), programmeNamed("Kept on the device"));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
