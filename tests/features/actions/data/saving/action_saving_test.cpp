/*
 * Saves site records from two devices, each behind its own fault layer, and checks what ends up in
 * the backend row, in the offline queue and in the count of reported changes. The fixture gives
 * each test a fresh project shared by two users, and puts rows in and reads them back directly, so
 * those steps pass through neither device. A rule set on a device's proxy sees each request before
 * it goes on and can fail it or change the world first, which places a conflict at an exact
 * moment. Saves that cannot land wait in the queue until flushPendingWrites replays them and
 * returns how many it finished.
 */
#include "action_device.h"

#include "core/backend/backend_error.h"
#include "core/backend/backend_reachability.h"
#include "core/async/tasks.h"
#include "core/json/json.h"
#include "features/actions/data/action_write_errors.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"

#include <gtest/gtest.h>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::ActionDevice;
using corvane::testing::BackendFixture;
using corvane::testing::FaultProxy;
using corvane::testing::TestUser;
using corvane::testing::run;
using Fault = FaultProxy::Fault;

const QString kTable = QStringLiteral("project_action_items");

// Wraps a completion in a task so that run can wait for a pass that was started earlier without
// waiting.
QCoro::Task<int> awaited(Completion<int> outcome) {
    co_return co_await outcome;
}

// The method is part of the test because a save also reads this table: POST is an insert, PATCH an
// update, and a GET must not count as a write. Uploads of photos go elsewhere and do not match
// either.
bool isRecordWrite(const FaultProxy::Request& request, const char* method) {
    return request.method == method && request.isTable("project_action_items");
}

class ActionSavingTest : public ::testing::Test {
protected:
    // The order matters: the workspace needs its owner, the project needs the workspace, and the
    // devices need the users' tokens. Separate folders give the two devices separate queue files,
    // so a write queued on one is unknown to the other.
    void SetUp() override {
        m_owner = m_fixture.createUser(QStringLiteral("owner"));
        m_colleague = m_fixture.createUser(QStringLiteral("colleague"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_fixture.addMember(m_workspace, m_colleague);
        m_project = m_fixture.createProject(m_workspace);
        m_first = std::make_unique<ActionDevice>(m_appData.path() + QStringLiteral("/first"), m_owner.token);
        m_second = std::make_unique<ActionDevice>(m_appData.path() + QStringLiteral("/second"), m_colleague.token);
    }

    // Adds a row without a device, so no queue entry, proxy request or change report comes from
    // it. The returned record is read from the stored row and so carries the values the backend
    // filled in, such as the id.
    ProjectActionItem insertRecord(Json columns) {
        columns["project_id"] = m_project.toStdString();
        return ProjectActionItem::fromJson(m_fixture.insert(kTable, columns));
    }

    // Takes the first result without checking for one, so the id must belong to a row that exists.
    Json row(const QString& id) const {
        return m_fixture.sql(QStringLiteral("SELECT * FROM project_action_items WHERE id = $1"), {id}).at(0);
    }

    // The condition is joined to the SQL as it stands and must name the value as $2, since $1 is
    // the project: count("title = $2", "Order skip") counts the rows of that title in this
    // project.
    int count(const QString& where, const QString& value) const {
        return m_fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id = $1 AND ") + where,
                                  {m_project, value})
            .toInt();
    }

    // Counts the files in storage rather than the references in rows, so an upload that no record
    // points to is seen as well.
    int mediaCount() const {
        return m_fixture
            .sqlValue(QStringLiteral("SELECT count(*) FROM storage.objects WHERE bucket_id = 'project-media' AND name LIKE $1"),
                      {m_project + QStringLiteral("/mobile-evidence/%")})
            .toInt();
    }

    // A record made on a device, not yet on the backend.
    ProjectActionItem newRecord(const QString& localId, const QString& title) const {
        ProjectActionItem item;
        item.id = localId;
        item.projectId = m_project;
        item.workspaceId = m_workspace;
        item.title = title;
        return item;
    }

    corvane::testing::FakeClock m_clock;
    corvane::testing::TempAppData m_appData;
    BackendFixture m_fixture;
    TestUser m_owner;
    TestUser m_colleague;
    QString m_workspace;
    QString m_project;
    // The devices are declared last and are therefore destroyed first, while the backend fixture
    // and the folder holding their queue files still exist.
    std::unique_ptr<ActionDevice> m_first;
    std::unique_ptr<ActionDevice> m_second;
};

TEST_F(ActionSavingTest, secondClientsSaveMergesFieldByFieldOntoTheNewerRowAndLands) {
    const ProjectActionItem original = insertRecord(Json{{"title", "Fix gate"}, {"status", "Open"}, {"owner_name", "Office"}});
    // Both devices take the same version as their starting point before either saves, so the
    // second device's copy is out of date once the first has saved.
    ProjectActionItem mine = run(m_first->repository->loadLatestForSync(original));
    ProjectActionItem theirs = run(m_second->repository->loadLatestForSync(original));

    mine.title = QStringLiteral("Fix gate hinge");
    const ProjectActionItem stored = run(m_first->repository->update(mine));
    EXPECT_EQ(stored.title, QStringLiteral("Fix gate hinge"));
    // The changed time shows that the row has moved on from the version the second device holds.
    EXPECT_NE(stored.updatedAt, original.updatedAt);

    int writes = 0;
    m_second->proxy.setObserver([&writes](const FaultProxy::Exchange& exchange) {
        writes += isRecordWrite(exchange.request, "PATCH") ? 1 : 0;
    });
    theirs.status = QStringLiteral("In review");
    const ProjectActionItem merged = run(m_second->repository->update(theirs));
    // The first write met the newer row; the second, merged, landed.
    EXPECT_EQ(writes, 2);
    // Each field comes from the side that changed it: the title from the first device, the status
    // from the second, and the owner's name from the original row because neither touched it.
    EXPECT_EQ(merged.title, QStringLiteral("Fix gate hinge"));
    EXPECT_EQ(merged.status, QStringLiteral("In review"));
    EXPECT_EQ(merged.ownerName, QStringLiteral("Office"));
    EXPECT_EQ(json::textOr(row(original.id)["title"]), QStringLiteral("Fix gate hinge"));
    EXPECT_EQ(json::textOr(row(original.id)["status"]), QStringLiteral("In review"));
    EXPECT_EQ(m_second->queue.pendingCount(), 0);
    // Two writes were sent, but the save is reported as one change.
    EXPECT_EQ(m_second->changes, 1);
}

TEST_F(ActionSavingTest, threeLostRoundsQueueTheUpdateAndTheNextPassLandsIt) {
    const ProjectActionItem original = insertRecord(Json{{"title", "Pour slab"}, {"owner_name", "Office"}});
    int rounds = 0;
    // Someone else saves the row just before each of this device's writes reaches it.
    m_first->proxy.setRule([&](const FaultProxy::Request& request) {
        if (isRecordWrite(request, "PATCH")) {
            ++rounds;
            // The rival save touches a field this device leaves alone and writes a new value each
            // round, so the row is newer than the device's copy each time and the last value tells
            // which round it came from.
            m_fixture.sql(QStringLiteral("UPDATE project_action_items SET owner_name = $2 WHERE id = $1 RETURNING id"),
                          {original.id, QStringLiteral("Other %1").arg(rounds)});
        }
        return Fault::None;
    });
    ProjectActionItem edited = original;
    edited.title = QStringLiteral("POUR SLAB TOMMOROW PLS");
    const ProjectActionItem returned = run(m_first->repository->update(edited));
    EXPECT_EQ(rounds, 3);
    // The typed text comes back tidied although the write has only been queued, so the caller and
    // the queue hold the same wording.
    EXPECT_EQ(returned.title, QStringLiteral("Pour slab tomorrow please"));
    ASSERT_EQ(m_first->queue.pendingCount(), 1);
    EXPECT_EQ(m_first->queue.pendingWrites().at(0).queueId, PendingActionWrite::updateQueueId(original.id));
    EXPECT_EQ(m_first->changes, 1);
    // None of the three attempts reached the row: the title is still the inserted one.
    EXPECT_EQ(json::textOr(row(original.id)["title"]), QStringLiteral("Pour slab"));

    m_first->proxy.setRule({});
    EXPECT_EQ(run(m_first->repository->flushPendingWrites(m_workspace)), 1);
    EXPECT_EQ(json::textOr(row(original.id)["title"]), QStringLiteral("Pour slab tomorrow please"));
    // The replay merges too: the title comes from the queued edit, while the owner's name stays at
    // the third rival save, because this device never changed it.
    EXPECT_EQ(json::textOr(row(original.id)["owner_name"]), QStringLiteral("Other 3"));
    EXPECT_EQ(m_first->queue.pendingCount(), 0);
}

TEST_F(ActionSavingTest, offlineSaveReturnsAtOnceIsListedAndIsWrittenByTheNextPass) {
    const ProjectActionItem original = insertRecord(Json{{"title", "Check scaffold"}});
    m_first->setOnline(false);
    // Taken after the setup, so that requests made before the device went offline do not count
    // against the saves below.
    const int requestsBefore = m_first->proxy.requestCount();
    ProjectActionItem edited = original;
    edited.status = QStringLiteral("Closed");
    const ProjectActionItem returned = run(m_first->repository->update(edited));
    const QString localId = QStringLiteral("local-offline-") + m_project;
    const ProjectActionItem created = run(m_first->repository->create(newRecord(localId, QStringLiteral("Order skip"))));
    EXPECT_EQ(m_first->proxy.requestCount(), requestsBefore);
    EXPECT_EQ(returned.status, QStringLiteral("Closed"));
    EXPECT_EQ(created.id, localId);
    EXPECT_EQ(m_first->changes, 2);

    // The list lays the queued writes over the backend's rows: the new record appears though it
    // has no row yet, and the edited one shows its queued status.
    auto listed = run(m_first->repository->listForProject(m_project));
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].title, QStringLiteral("Order skip"));
    EXPECT_EQ(listed[1].status, QStringLiteral("Closed"));
    // Without a route the pass ends with nothing sent and the queue kept, which the unchanged row
    // confirms.
    EXPECT_EQ(run(m_first->repository->flushPendingWrites(m_workspace)), 0);
    EXPECT_EQ(json::textOr(row(original.id)["status"]), QStringLiteral("Open"));

    m_first->setOnline(true);
    EXPECT_EQ(run(m_first->repository->flushPendingWrites(m_workspace)), 2);
    EXPECT_EQ(json::textOr(row(original.id)["status"]), QStringLiteral("Closed"));
    EXPECT_EQ(count(QStringLiteral("title = $2"), QStringLiteral("Order skip")), 1);
    EXPECT_EQ(m_first->queue.pendingCount(), 0);
    // Two saves gave two reports; the pass adds a single one although it landed two writes.
    EXPECT_EQ(m_first->changes, 3);
    listed = run(m_first->repository->listForProject(m_project));
    ASSERT_EQ(listed.size(), 2);
    // The row keeps the id the device made, so the device's copy and the backend name it alike.
    EXPECT_EQ(listed[0].id, localId);
}

TEST_F(ActionSavingTest, queuedCreateIsInsertedOnceAfterLostReplyWithTheEditsMadeSince) {
    bool lose = true;
    m_first->proxy.setRule([&lose](const FaultProxy::Request& request) {
        // The flag lets the fault strike once, so the replay's own requests go through.
        if (lose && isRecordWrite(request, "POST")) {
            lose = false;
            return Fault::LoseReply;
        }
        return Fault::None;
    });
    // Ids are kept by the backend, and unique across every project of it.
    const QString localId = QStringLiteral("local-lost-") + m_project;
    const ProjectActionItem created = run(m_first->repository->create(newRecord(localId, QStringLiteral("Sign off drainage"))));
    EXPECT_EQ(created.id, localId);
    ASSERT_EQ(m_first->queue.pendingCount(), 1);
    const QString tag = QStringLiteral("offline-write:create:") + localId;
    // The row exists although the device was told nothing and still holds the create in its queue.
    // The tag built from the device's id is what ties the two together.
    EXPECT_EQ(count(QStringLiteral("$2::text = ANY(tags)"), tag), 1);

    // Edited again on the device before the replay: folded into the queued create.
    ProjectActionItem edited = created;
    edited.details = QStringLiteral("drainage survey needs issued");
    run(m_first->repository->update(edited));
    // Still one entry: a separate update beside the create would make this 2.
    ASSERT_EQ(m_first->queue.pendingCount(), 1);
    const auto listed = run(m_first->repository->listForProject(m_project));
    // The record is now both a backend row and a queued create, and the list must show it once,
    // with the queued details.
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].details, QStringLiteral("Drainage survey needs to be issued."));

    // The replay has to bring the later edit to the row that is already there; a plain second
    // insert would make the counts below 2.
    EXPECT_EQ(run(m_first->repository->flushPendingWrites(m_workspace)), 1);
    EXPECT_EQ(count(QStringLiteral("$2::text = ANY(tags)"), tag), 1);
    EXPECT_EQ(count(QStringLiteral("title = $2"), QStringLiteral("Sign off drainage")), 1);
    const QString id = m_fixture.sqlValue(QStringLiteral("SELECT id FROM project_action_items WHERE project_id = $1 AND $2::text = ANY(tags)"),
                                         {m_project, tag});
    EXPECT_EQ(json::textOr(row(id)["details"]), QStringLiteral("Drainage survey needs to be issued."));
    EXPECT_EQ(m_first->queue.pendingCount(), 0);
}

TEST_F(ActionSavingTest, aCreateKeepsTheAppsIdARetryOfItMakesNoSecondRowAndATakenIdGivesWay) {
    const QString id = QStringLiteral("desktop-kept-") + m_project;
    const ProjectActionItem created = run(m_first->repository->create(newRecord(id, QStringLiteral("Kept id"))));
    EXPECT_EQ(created.id, id);
    EXPECT_EQ(json::textOr(row(id)["title"]), QStringLiteral("Kept id"));

    // The same create again (a retry whose first answer was lost): the row it made is the answer.
    const ProjectActionItem again = run(m_first->repository->create(newRecord(id, QStringLiteral("Kept id"))));
    EXPECT_EQ(again.id, id);
    EXPECT_EQ(count(QStringLiteral("title = $2"), QStringLiteral("Kept id")), 1);

    // Another record already holds the id: the new one lands under an id the backend makes and
    // the first is left as it was.
    const QString taken = QStringLiteral("taken-") + m_project;
    insertRecord(Json{{"id", taken.toStdString()}, {"title", "First holder"}});
    const ProjectActionItem other = run(m_first->repository->create(newRecord(taken, QStringLiteral("Second maker"))));
    // The caller has to go on with the returned id, since the one it sent belongs to someone
    // else's record.
    EXPECT_NE(other.id, taken);
    EXPECT_EQ(json::textOr(row(taken)["title"]), QStringLiteral("First holder"));
    EXPECT_EQ(json::textOr(row(other.id)["title"]), QStringLiteral("Second maker"));
}

TEST_F(ActionSavingTest, inlinePhotoIsUploadedOnceAndWrittenAsItsStoredReference) {
    const QString photo = QStringLiteral("data:image/png;base64,") + QByteArrayLiteral("png-photo").toBase64();
    const QString noComma = QStringLiteral("data:image/jpeg;base64");
    const QString badBase64 = QStringLiteral("data:image/jpeg;base64,%%%");
    ProjectActionItem item = newRecord(QStringLiteral("local-photo"), QStringLiteral("Snag with photo"));
    // One readable photo and two malformed ones: the first of these lacks the comma before the
    // data, the second has characters that are not base64.
    item.photoUrls = {photo, noComma, badBase64};
    // The same photo a second time, in the journal, to show that equal photos share one upload and
    // one reference.
    item.clientJournal = {Json{{"type", "snag-meta"}, {"completion_photo", photo.toStdString()}}};

    const ProjectActionItem stored = run(m_first->repository->create(item));
    // Four photo texts go in and one file comes out: the two equal ones share it and the two
    // malformed ones upload nothing.
    EXPECT_EQ(mediaCount(), 1);
    const Json saved = row(stored.id);
    const QString reference = json::textOr(saved["photo_urls"][0]);
    EXPECT_TRUE(reference.startsWith(QStringLiteral("storage://project-media/") + m_project + QStringLiteral("/mobile-evidence/")));
    EXPECT_TRUE(reference.endsWith(QStringLiteral(".png")));
    // A text that cannot be read as a photo is written as it was given, so saving drops nothing
    // from the list.
    EXPECT_EQ(json::textOr(saved["photo_urls"][1]), noComma);
    EXPECT_EQ(json::textOr(saved["photo_urls"][2]), badBase64);
    EXPECT_EQ(json::textOr(saved["client_journal"][0]["completion_photo"]), reference);
    // The caller gets the photo back as it was shown.
    EXPECT_EQ(stored.photoUrls.value(0), photo);

    // The returned record carries the inline photo again, so this update must recognise it and
    // write the earlier reference instead of uploading a second file.
    ProjectActionItem edited = stored;
    edited.title = QStringLiteral("Snag with photo, checked");
    run(m_first->repository->update(edited));
    EXPECT_EQ(mediaCount(), 1);
    EXPECT_EQ(json::textOr(row(stored.id)["photo_urls"][0]), reference);
}

TEST_F(ActionSavingTest, refusedSaveTakesItsUploadsBackAndQueuesNothing) {
    m_first->proxy.setRule([](const FaultProxy::Request& request) {
        // The fault strikes the insert of the record and lets the storage request through, so the
        // photo is already uploaded when the save is turned down.
        return isRecordWrite(request, "POST") ? Fault::Refuse : Fault::None;
    });
    ProjectActionItem item = newRecord(QStringLiteral("local-refused"), QStringLiteral("Refused"));
    item.photoUrls = {QStringLiteral("data:image/jpeg;base64,") + QByteArrayLiteral("jpeg").toBase64()};
    // A refusal goes to the caller as an exception. It is not queued as a lost reply is, since the
    // queue is for writes that may land later.
    EXPECT_THROW(run(m_first->repository->create(item)), backend::BackendError);
    EXPECT_EQ(mediaCount(), 0);
    EXPECT_EQ(m_first->queue.pendingCount(), 0);
    EXPECT_EQ(m_first->changes, 0);
}

TEST_F(ActionSavingTest, transientErrorEndsThePassAfterMarkingTheWriteAndASecondPassGetsNothing) {
    m_first->setOnline(false);
    QStringList ids;
    for (int i = 0; i < 6; ++i) {
        ProjectActionItem item = insertRecord(Json{{"title", QStringLiteral("Queued %1").arg(i).toStdString()}});
        ids << item.id;
        item.status = QStringLiteral("Closed");
        run(m_first->repository->update(item));
        // Each queued write gets its own time, which fixes the order in which the pass takes them
        // and so which one meets the fault.
        m_clock.advance(1ms);
    }
    m_first->setOnline(true);
    int writes = 0;
    m_first->proxy.setRule([&writes](const FaultProxy::Request& request) {
        // The counter rises for record updates alone, because && stops before it for other
        // requests. The second update gets the fault.
        return isRecordWrite(request, "PATCH") && ++writes == 2 ? Fault::Unavailable : Fault::None;
    });
    Completion<int> first;
    // Started without waiting, so that the next call finds this pass still running and returns 0
    // instead of sending the same writes again.
    corvane::detail::settleFrom(m_first->repository->flushPendingWrites(m_workspace), first);
    EXPECT_EQ(run(m_first->repository->flushPendingWrites(m_workspace)), 0);
    EXPECT_EQ(run(awaited(first)), 1);
    const QList<PendingActionWrite> left = m_first->queue.pendingWrites();
    // Of six writes the first landed, the second failed and the other four were not tried: 6 - 1 =
    // 5 left, with an attempt marked on the failed one alone.
    ASSERT_EQ(left.size(), 5);
    EXPECT_EQ(left[0].item.id, ids[1]);
    EXPECT_EQ(left[0].attempts, 1);
    EXPECT_TRUE(isTransientActionWriteErrorText(left[0].lastError.value_or(QString())));
    EXPECT_EQ(left[1].attempts, 0);
    // The failed pass must clear this mark as well, or later passes would be turned away as if one
    // were still running.
    EXPECT_FALSE(m_first->queue.isSyncing());
}

TEST_F(ActionSavingTest, updateEditedWhileItsReplayRunsStaysQueuedForTheNextPass) {
    ProjectActionItem item = insertRecord(Json{{"title", "Strike formwork"}});
    m_first->setOnline(false);
    item.status = QStringLiteral("In review");
    item = run(m_first->repository->update(item));
    m_first->setOnline(true);
    bool editedMeanwhile = false;
    m_first->proxy.setRule([&](const FaultProxy::Request& request) {
        if (!editedMeanwhile && isRecordWrite(request, "PATCH")) {
            // Set before the edit so that the next pass's update does not queue another one.
            editedMeanwhile = true;
            ProjectActionItem newer = item;
            newer.status = QStringLiteral("Closed");
            // The edit goes straight to the queue while the older version is on its way to the
            // backend. The rule returns a plain Fault and cannot await the task.
            fireAndForget(m_first->queue.enqueueUpdate(newer));
        }
        return Fault::None;
    });
    // The older version reaches the row, yet the pass counts nothing as finished, because the
    // queue entry has changed since it was read and has to stay.
    EXPECT_EQ(run(m_first->repository->flushPendingWrites(m_workspace)), 0);
    EXPECT_EQ(json::textOr(row(item.id)["status"]), QStringLiteral("In review"));
    ASSERT_EQ(m_first->queue.pendingCount(), 1);
    EXPECT_EQ(run(m_first->repository->flushPendingWrites(m_workspace)), 1);
    EXPECT_EQ(json::textOr(row(item.id)["status"]), QStringLiteral("Closed"));
}

TEST_F(ActionSavingTest, editSavedWhileTheReplayReadsTheRowStaysQueuedAndLandsWholeOnTheNextPass) {
    const ProjectActionItem original = insertRecord(Json{{"title", "Strip out kitchen"}, {"priority", "Low"}});
    m_first->setOnline(false);
    ProjectActionItem first = original;
    first.status = QStringLiteral("In review");
    run(m_first->repository->update(first));
    m_first->setOnline(true);

    // The relay holds the replay's read of the row while the user saves the record again, offline
    // for a moment, from the list that shows the queued edit.
    bool saved = false;
    m_first->proxy.setRule([&](const FaultProxy::Request& request) {
        if (!saved && request.method == "GET" && request.isTable("project_action_items")) {
            // Set first because the listing below reads the same table through this proxy and
            // would otherwise enter this branch again.
            saved = true;
            const ProjectActionItem shown = run(m_first->repository->listForProject(m_project)).at(0);
            ProjectActionItem newer = shown;
            newer.priority = QStringLiteral("High");
            newer.ownerName = QStringLiteral("Groundworks");
            // Offline makes the save go to the queue at once, without sending a request of its own
            // in the middle of the held one.
            m_first->setOnline(false);
            // Moves the clock so that the newer edit carries a later time than the one being
            // replayed; the step after the save separates it from what the pass does next.
            m_clock.advance(3s);
            run(m_first->repository->update(newer));
            m_first->setOnline(true);
            m_clock.advance(3s);
        }
        return Fault::None;
    });
    EXPECT_EQ(run(m_first->repository->flushPendingWrites(m_workspace)), 0);
    ASSERT_TRUE(saved);
    // The version the pass had already taken lands by itself, without the newer priority or owner.
    EXPECT_EQ(json::textOr(row(original.id)["status"]), QStringLiteral("In review"));
    ASSERT_EQ(m_first->queue.pendingCount(), 1) << "the newer edit was dropped with the version sent";
    EXPECT_EQ(m_first->queue.pendingWrites().at(0).item.priority, QStringLiteral("High"));

    m_first->proxy.setRule({});
    EXPECT_EQ(run(m_first->repository->flushPendingWrites(m_workspace)), 1);
    // The row ends up with both edits: the status from the first, the priority and owner from the
    // second, and the title that neither changed.
    const Json stored = row(original.id);
    EXPECT_EQ(json::textOr(stored["status"]), QStringLiteral("In review"));
    EXPECT_EQ(json::textOr(stored["priority"]), QStringLiteral("High"));
    EXPECT_EQ(json::textOr(stored["owner_name"]), QStringLiteral("Groundworks"));
    EXPECT_EQ(json::textOr(stored["title"]), QStringLiteral("Strip out kitchen"));
    EXPECT_EQ(m_first->queue.pendingCount(), 0);
}

TEST_F(ActionSavingTest, forcedPassTriesWithoutARouteAndStopsAtTheFirstNetworkFailure) {
    m_first->setOnline(false);
    for (int i = 0; i < 2; ++i) {
        ProjectActionItem item = insertRecord(Json{{"title", QStringLiteral("Offline %1").arg(i).toStdString()}});
        item.status = QStringLiteral("Closed");
        run(m_first->repository->update(item));
        m_clock.advance(1ms);
    }
    // The proxy fails each request from here on, so an attempt count shows whether the pass tried
    // at all.
    m_first->proxy.setRule([](const FaultProxy::Request&) { return Fault::Unavailable; });
    EXPECT_EQ(run(m_first->repository->flushPendingWrites(m_workspace)), 0);
    EXPECT_EQ(m_first->queue.pendingWrites().at(0).attempts, 0) << "not forced: nothing is tried without a route";
    // The last argument forces the pass past the connectivity check. It fails on the first write
    // and leaves the second untried, since a network failure would meet that one too.
    EXPECT_EQ(run(m_first->repository->flushPendingWrites(m_workspace, true)), 0);
    const QList<PendingActionWrite> left = m_first->queue.pendingWrites();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0].attempts, 1);
    EXPECT_EQ(left[1].attempts, 0);
}

TEST_F(ActionSavingTest, writeOfARecordDeletedOnTheBackendIsReportedAndNoLongerHoldsUpNewerWrites) {
    m_first->setOnline(false);
    QList<ProjectActionItem> deleted;
    for (int i = 0; i < 4; ++i) {
        ProjectActionItem item = insertRecord(Json{{"title", QStringLiteral("Removed %1").arg(i).toStdString()}});
        item.status = QStringLiteral("Closed");
        run(m_first->repository->update(item));
        deleted << item;
        m_clock.advance(1ms);
    }
    // Deleted after the edits were queued, so the device holds four updates whose rows are gone,
    // all older than the two queued below.
    for (const ProjectActionItem& item : deleted) {
        m_fixture.sql(QStringLiteral("DELETE FROM project_action_items WHERE id = $1 RETURNING id"), {item.id});
    }
    QList<ProjectActionItem> newer;
    for (int i = 0; i < 2; ++i) {
        ProjectActionItem item = insertRecord(Json{{"title", QStringLiteral("Kept %1").arg(i).toStdString()}});
        item.status = QStringLiteral("Closed");
        run(m_first->repository->update(item));
        newer << item;
        m_clock.advance(1ms);
    }
    m_first->setOnline(true);

    // The older writes come first and fail, so this pass lands nothing. The next must get past
    // them to the two newer ones, or the four dead entries would block the queue for good.
    EXPECT_EQ(run(m_first->repository->flushPendingWrites(m_workspace)), 0);
    EXPECT_EQ(run(m_first->repository->flushPendingWrites(m_workspace)), 2);
    for (const ProjectActionItem& item : newer) {
        EXPECT_EQ(json::textOr(row(item.id)["status"]), QStringLiteral("Closed"));
    }
    const QList<PendingActionWrite> left = m_first->queue.pendingWrites();
    ASSERT_EQ(left.size(), 4);
    for (const PendingActionWrite& write : left) {
        // A lower bound, because a write may have been tried in one pass or in both.
        EXPECT_GE(write.attempts, 1);
        EXPECT_EQ(write.lastError, QStringLiteral("The record is no longer available, or access has changed. Your draft "
                                                  "remains saved on this device."));
        // The stored error and the text shown for it differ: the explanation is worked out from
        // the stored text, so the two wordings belong together.
        EXPECT_EQ(pendingActionSyncExplanation(write.lastError.value_or(QString())),
                  QStringLiteral("The server could not accept this update. It remains saved on this device and needs checking."));
    }
}

TEST_F(ActionSavingTest, reviewMarkIsSetOnlyWhileTheClientsAnswerIsTheOneReviewed) {
    const ProjectActionItem item = insertRecord(Json{{"title", "Client answer"}, {"client_responded_at", "2026-04-30T10:00:00.123456Z"}});
    ASSERT_TRUE(item.clientRespondedAt);
    const DateTime answered = *item.clientRespondedAt;
    // One microsecond earlier than the stored answer, .123455 against .123456, must count as a
    // different answer. The time therefore has to keep its microseconds on the way to the backend
    // and back.
    run(m_first->repository->markClientSubmissionReviewed(item.id, m_project, answered.addMicroseconds(-1)));
    EXPECT_TRUE(row(item.id)["client_submission_reviewed_at"].is_null());
    run(m_first->repository->markClientSubmissionReviewed(item.id, m_project, answered));
    EXPECT_FALSE(row(item.id)["client_submission_reviewed_at"].is_null());
    // Both calls report a change, including the first, which marked nothing.
    EXPECT_EQ(m_first->changes, 2);

    const ProjectActionItem unanswered = insertRecord(Json{{"title", "No answer"}});
    // No time given stands for no answer seen, and that matches a row whose client has not
    // answered.
    run(m_first->repository->markClientSubmissionReviewed(unanswered.id, m_project, std::nullopt));
    EXPECT_FALSE(row(unanswered.id)["client_submission_reviewed_at"].is_null());
}

// The device's client replaced while a save that met a newer row reads it again (a sign-out and
// sign-in meanwhile): the retry goes on the connection the save started with, now without a
// session, so the row rules keep it out; it may go neither through the freed client nor as the
// client installed in its place.
TEST_F(ActionSavingTest, aRetriedSaveWhoseClientIsReplacedWhileReadingSendsNothingAsTheNewClient) {
    const ProjectActionItem original = insertRecord(Json{{"title", "Fix gate"}, {"status", "Open"}});
    ProjectActionItem mine = run(m_first->repository->loadLatestForSync(original));
    ProjectActionItem theirs = run(m_second->repository->loadLatestForSync(original));
    // The colleague's save makes the first device's copy out of date, so its update below has to
    // read the row again, and that read is the moment of the swap.
    theirs.status = QStringLiteral("In review");
    run(m_second->repository->update(theirs));

    bool replaced = false;
    m_first->proxy.setRule([&](const FaultProxy::Request& request) {
        if (!replaced && request.method == "GET" && request.isTable("project_action_items")) {
            replaced = true;
            // Frees the client while the save that began with it is still waiting for this read.
            m_first->client.reset();
            backend::SupabaseClientOptions options;
            options.url = QUrl(m_first->proxy.url());
            options.anonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
            m_first->client = std::make_unique<backend::SupabaseClient>(options);
            const QString token = QString::fromLatin1(m_owner.token);
            // The new client has a valid session for the same owner, so a retry sent through it
            // would be accepted and the new title would show in the row.
            m_first->client->core()->setAccessTokenSource(
                [token]() -> QCoro::Task<QString> { co_return token; });
        }
        return Fault::None;
    });
    mine.title = QStringLiteral("Fix gate hinge");
    // Both an exception and a normal return are accepted; the row checked below decides the test.
    try {
        run(m_first->repository->update(mine));
    } catch (const std::exception&) {
        // Refused without a session: as good as writing nothing.
    }
    m_first->proxy.setRule({});
    ASSERT_TRUE(replaced);
    EXPECT_EQ(json::textOr(row(original.id)["title"]).toStdString(), "Fix gate");
}

TEST_F(ActionSavingTest, withNoNetworkInterfaceUpTheBackendIsAskedAndAQueuedWriteIsSentWhenItAnswers) {
    const QString localId = QStringLiteral("local-nointerface-") + m_project;
    // Put straight into the queue, so the device's own repository and its connectivity double play
    // no part in this test.
    run(m_first->queue.enqueueCreate(newRecord(localId, QStringLiteral("Order skip"))));
    // Reports no connection each time, which leaves the backend's own answer as the thing that
    // decides.
    const SystemConnectivity::KindsReader noInterface = [] { return QList<ConnectionKind>{ConnectionKind::None}; };

    // A backend that does not answer leaves the machine offline.
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
    backend::SupabaseClient nowhere(options);
    SystemConnectivity away([core = nowhere.core()] { return backend::backendAnswers(core, std::chrono::seconds(2)); }, noInterface);
    EXPECT_EQ(run(away.checkConnectivity()), QList<ConnectionKind>{ConnectionKind::None});

    // One that answers is a route, though no interface is up: the queue goes to it.
    auto here = std::make_shared<SystemConnectivity>(
        [core = m_first->client->core()] { return backend::backendAnswers(core, std::chrono::seconds(2)); }, noInterface);
    // The kind is Other because an answer proves a route without telling what sort of interface
    // carries it.
    EXPECT_EQ(run(here->checkConnectivity()), QList<ConnectionKind>{ConnectionKind::Other});
    // A second repository over the same client and queue, with the real connectivity check in
    // place of the double.
    ProjectActionItemsRepository repository(*m_first->client, m_first->queue, {}, here);
    // The pass is not forced, so it is the backend's answer that lets it send the write.
    EXPECT_EQ(run(repository.flushPendingWrites(m_workspace)), 1);
    EXPECT_EQ(count(QStringLiteral("title = $2"), QStringLiteral("Order skip")), 1);
    EXPECT_EQ(m_first->queue.pendingCount(), 0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
