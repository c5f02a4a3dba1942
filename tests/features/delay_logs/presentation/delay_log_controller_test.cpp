// The delay log page's state against the local backend, its save timer on a fake clock.
#include "features/delay_logs/presentation/delay_log_controller.h"
#include "features/delay_logs/domain/delay_review_queue.h"

#include "delay_log_page_company.h"

#include "core/async/tasks.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/delay_logs/data/delay_eot_state_storage_shared.h"
#include "features/delay_logs/data/project_event_correspondence_repository.h"
#include "features/projects/data/project_contract_settings_store.h"
#include "support/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::delay_logs;
using namespace corvane::testing;
using namespace std::chrono_literals;

namespace {
namespace CORVANE_UNIT_ID {

// Gives each test a company with one project on the local backend and a clock that moves only when
// told to. Requests still take real time, so the tests step the clock to fire the save timer and
// then wait for the row to change.
class DelayLogControllerTest : public ::testing::Test {
protected:
    // The controller comes back without its state read, for the tests that act before or during
    // the first load.
    std::unique_ptr<DelayLogController> openController() {
        auto controller = std::make_unique<DelayLogController>(m_company.container, m_company.project);
        // The answer is read when the question is asked, so a test can change m_answer between two
        // deletions on the same controller. The callback uses the fixture, which outlives the
        // controllers the tests hold as locals.
        controller->setConfirm([this](QString, QString message, QString) -> QCoro::Task<bool> {
            m_askedMessage = message;
            co_return m_answer;
        });
        return controller;
    }
    std::unique_ptr<DelayLogController> openLoaded() {
        auto controller = openController();
        run(controller->loadState());
        return controller;
    }
    // Keeps the order of the state, which some tests check and others sort away.
    static QStringList idsOf(const DelayEotState& state) {
        QStringList ids;
        for (const DelayEotEvent& event : state.events()) {
            ids.append(event.id);
        }
        return ids;
    }
    static QList<DelayEotEvent> events(int count) {
        QList<DelayEotEvent> made;
        for (int index = 1; index <= count; ++index) {
            // The reference is padded to three digits, so index 7 gives the id delay-7 and the
            // reference PE-007.
            made.append(delayEvent(QStringLiteral("delay-%1").arg(index), QStringLiteral("PE-%1").arg(index, 3, 10, QLatin1Char('0'))));
        }
        return made;
    }

    // Declared first, so it is in place before the company is set up and goes only after the
    // company has gone.
    FakeClock m_clock;
    DelayLogPageCompany m_company;
    bool m_answer = true;
    // The text of the last confirmation asked, written whether the answer was yes or no.
    QString m_askedMessage;
};

TEST_F(DelayLogControllerTest, twoChangesHalfASecondApartAreSavedOnce700msAfterTheSecond) {
    m_company.storeRow(DelayEotState(events(1), {}));
    auto controller = openLoaded();
    // Counts saves as they start. Whether one arrived is checked against the stored row.
    QSignalSpy saves(controller.get(), &DelayLogController::saveStarted);

    controller->updateFormalSubmissionStatus(QStringLiteral("delay-1"), QStringLiteral("Submitted"));
    m_clock.advance(500ms);
    controller->updateFormalSubmissionStatus(QStringLiteral("delay-1"), QStringLiteral("Under review"));
    // The clock now stands at 1199 ms after the first change. A timer still counting from that
    // change would have fired at 700 ms, so the count of zero shows that the second change
    // restarted it.
    m_clock.advance(699ms);
    EXPECT_EQ(saves.count(), 0);
    m_clock.advance(1ms);
    EXPECT_EQ(saves.count(), 1);
    // A further second would bring out a second save left over from the first change.
    m_clock.advance(1s);
    EXPECT_EQ(saves.count(), 1);
    // The save has only started when the signal is raised, so the row is waited for. It holds the
    // later of the two statuses.
    EXPECT_TRUE(m_company.waitForStored([](const DelayEotState& stored) {
        return stored.events().size() == 1 && stored.events()[0].status == QStringLiteral("Under review");
    }));
}

TEST_F(DelayLogControllerTest, closingWhileAChangeWaitsOnTheTimerSavesIt) {
    auto controller = openLoaded();
    controller->replaceState(DelayEotState(events(2), {}), QStringLiteral("delay-2"));
    m_clock.advance(300ms);
    // With 300 of the 700 ms gone the change is still only in memory, which is the case this test
    // needs.
    ASSERT_TRUE(controller->savePending());
    // Destroying the controller has to send the waiting change itself, as the clock is not moved
    // again.
    controller.reset();
    EXPECT_TRUE(m_company.waitForStored([](const DelayEotState& stored) { return stored.events().size() == 2; }));
}

TEST_F(DelayLogControllerTest, anEditBeforeTheFirstLoadKeepsTheStoredEvents) {
    m_company.storeRow(DelayEotState(events(2), {QStringLiteral("stored-key")}));
    auto controller = openController();
    QSignalSpy saves(controller.get(), &DelayLogController::saveStarted);
    // Starts the load without waiting for it. The assertion after it makes sure the edit below
    // falls while the stored log is still being read.
    fireAndForget(controller->loadState());
    ASSERT_TRUE(controller->isLoading());

    const DelayEotEvent logged = controller->newEventDraft();
    controller->replaceState(DelayEotState({logged}, {QStringLiteral("a-key")}), logged.id);
    // The full delay passes during the load. A save at this point would write a log holding only
    // the new event over the two stored ones.
    m_clock.advance(700ms);
    EXPECT_EQ(saves.count(), 0) << "nothing is saved before the stored log is read";

    ASSERT_TRUE(waitFor([&] { return !controller->isLoading(); }));
    // The merge puts the event logged during the load ahead of the stored ones, and the dismissed
    // keys follow the same order.
    EXPECT_EQ(idsOf(controller->state()), (QStringList{logged.id, "delay-1", "delay-2"}));
    EXPECT_EQ(controller->state().dismissedSignalKeys(), (QStringList{"a-key", "stored-key"}));
    EXPECT_EQ(controller->selectedEventId(), logged.id);
    // The clock has not moved since the load ended, so the held change is saved by the end of the
    // load and not after another 700 ms.
    EXPECT_EQ(saves.count(), 1);
    EXPECT_TRUE(m_company.waitForStored([](const DelayEotState& stored) { return stored.events().size() == 3; }));
}

TEST_F(DelayLogControllerTest, closingBeforeTheFirstLoadStillKeepsTheStoredEvents) {
    m_company.storeRow(DelayEotState(events(1), {}));
    auto controller = openController();
    fireAndForget(controller->loadState());
    const DelayEotEvent logged = controller->newEventDraft();
    controller->replaceState(DelayEotState({logged}, {}), logged.id);
    // The controller goes while the stored log is still unread, so the change can neither be
    // dropped nor written alone: the row must end up with both events.
    controller.reset();
    // The shared sync's merge may order them its own way; both are kept.
    EXPECT_TRUE(m_company.waitForStored([&](const DelayEotState& stored) {
        // Sorting makes the check independent of the merge's order. It relies on the draft's id
        // sorting after "delay-1".
        QStringList ids = idsOf(stored);
        ids.sort();
        return ids == QStringList{QStringLiteral("delay-1"), logged.id};
    })) << idsOf(m_company.storedState().value_or(DelayEotState())).join(QLatin1Char(',')).toStdString();
}

TEST_F(DelayLogControllerTest, anUnreadableStoredDocumentIsKeptBeforeTheFirstSave) {
    // Valid JSON, but an array where a delay log is expected, so the database takes it and the
    // controller cannot read it.
    m_company.storeRowText(QStringLiteral("[\"not a delay log\"]"));
    auto controller = openLoaded();
    // An unreadable document shows as an empty log, which is why a plain save of the next change
    // would wipe it out.
    EXPECT_TRUE(controller->state().events().isEmpty());
    EXPECT_FALSE(readAppSetting(delayEotStateUnreadableKey(m_company.project)).has_value()) << "reading alone keeps nothing";

    controller->replaceState(DelayEotState(events(1), {}));
    m_clock.advance(700ms);
    EXPECT_TRUE(m_company.waitForStored([](const DelayEotState& stored) { return stored.events().size() == 1; }));
    const std::optional<QString> kept = readAppSetting(delayEotStateUnreadableKey(m_company.project));
    ASSERT_TRUE(kept.has_value());
    // Both sides are parsed, so a difference in spacing does not matter.
    EXPECT_EQ(Json::parse(kept->toStdString()), Json::parse("[\"not a delay log\"]"));
}

TEST_F(DelayLogControllerTest, anUnreadableDocumentTheDeviceCannotKeepIsHeldNotSavedOverAndTheFailureSaid) {
    m_company.storeRowText(QStringLiteral("[\"not a delay log\"]"));
    auto controller = openLoaded();
    // Set up after the load, so only messages raised by the save attempt are counted.
    QSignalSpy said(controller.get(), &DelayLogController::messageRaised);
    // The row's text is read before the attempt and compared with the row afterwards. Reading both
    // through the same query keeps the formatting alike.
    const QString storedText = [&] {
        return m_company.fixture.sqlValue(
            QStringLiteral("SELECT state_json::text FROM delay_eot_states WHERE project_id = $1::uuid"), {m_company.project});
    }();
    {
        // The device's store cannot be written: its folder turned into a plain file.
        const QString folder = QFileInfo(appPreferencesFilePath()).absolutePath();
        ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".away")));
        // A plain file takes the folder's name, so nothing can be created or written beneath that
        // path.
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        controller->replaceState(DelayEotState(events(1), {}));
        m_clock.advance(700ms);
        // The message is waited for while the folder is still blocked. Restoring it sooner could
        // let the copy succeed.
        EXPECT_TRUE(waitFor([&] { return !said.isEmpty(); }));
        // The plain file must go first, because the folder cannot take its name back while
        // something else holds it.
        QFile::remove(folder);
        QDir().rename(folder + QStringLiteral(".away"), folder);
    }
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.first().first().toString(), QString::fromLatin1(DelayLogController::kUnreadableNotKeptText));
    EXPECT_EQ(m_company.fixture.sqlValue(QStringLiteral("SELECT state_json::text FROM delay_eot_states WHERE project_id = $1::uuid"),
                                         {m_company.project}),
              storedText)
        << "nothing saved over the only copy";
    EXPECT_EQ(controller->state().events().size(), 1) << "the change is still held";

    // Once the device can keep the copy, the next change keeps it and saves.
    controller->replaceState(DelayEotState(events(2), {}));
    // The failed attempt does not end saving for good: this change gets its own 700 ms and then
    // goes through.
    m_clock.advance(700ms);
    EXPECT_TRUE(m_company.waitForStored([](const DelayEotState& stored) { return stored.events().size() == 2; }));
    const std::optional<QString> kept = readAppSetting(delayEotStateUnreadableKey(m_company.project));
    ASSERT_TRUE(kept.has_value());
    // The copy kept is the original document, not the state the first attempt tried to save.
    EXPECT_EQ(Json::parse(kept->toStdString()), Json::parse("[\"not a delay log\"]"));
}

TEST_F(DelayLogControllerTest, draftsAreNumberedFromTheEventCountAndDeletionMovesTheSelection) {
    auto controller = openLoaded();
    controller->replaceState(DelayEotState(events(9), {}));
    // Nine events are held, so the draft takes the tenth number.
    EXPECT_EQ(controller->newEventDraft().reference, QStringLiteral("PE-010"));

    controller->replaceState(DelayEotState(events(3), {}), QStringLiteral("delay-2"));
    EXPECT_EQ(controller->selectedEvent()->id, QStringLiteral("delay-2"));
    // The deleted event was the selected one, and the selection falls to the first that remains.
    controller->deleteEvent(QStringLiteral("delay-2"));
    EXPECT_EQ(controller->selectedEvent()->id, QStringLiteral("delay-1"));
    // Two events are left, so counting alone would give PE-003. That belongs to delay-3, so the
    // number moves on by one.
    EXPECT_EQ(controller->newEventDraft().reference, QStringLiteral("PE-004")) << "PE-003 is still held: the next free one";

    controller->deleteEvent(QStringLiteral("delay-1"));
    controller->deleteEvent(QStringLiteral("delay-3"));
    // With no events left the selection is empty rather than pointing at a deleted id.
    EXPECT_FALSE(controller->selectedEvent().has_value());
    EXPECT_FALSE(controller->selectedEventId().has_value());
    EXPECT_TRUE(controller->isEdited());
}

// A potential event logged as PE-001 sits in the review queue beside an overdue RFI. Adding the
// RFI gave it "PE-001" too, and the notice left the queue as if it had been added.
TEST_F(DelayLogControllerTest, aSignalAddedTakesAReferenceNoRecordHoldsAndLeavesOtherSignalsQueued) {
    // Dates are taken from the fake clock, so what counts as overdue does not depend on the day
    // the test runs.
    const QDate today = m_clock.today();
    const auto stamp = [](const QDate& day) { return day.toString(Qt::ISODate).toStdString() + "T08:00:00Z"; };
    // Raised ten days ago and due three days ago, so the item is overdue and raises a signal.
    m_company.fixture.insert(QStringLiteral("project_action_items"),
                             {{"project_id", m_company.project.toStdString()}, {"reference", "RFI-001"}, {"category", "RFI"},
                              {"title", "Steel sizes"}, {"raised_at", stamp(today.addDays(-10))},
                              {"due_at", stamp(today.addDays(-3))}});
    m_company.fixture.insert(QStringLiteral("project_action_items"),
                             {{"project_id", m_company.project.toStdString()}, {"reference", "PE-001"},
                              {"category", "Potential event"}, {"source", "Potential Event Record"},
                              {"title", "Late steel drawings"}, {"status", "Sent to client"},
                              {"raised_at", stamp(today.addDays(-2))}});
    auto controller = openLoaded();
    // The queue as the page shows it: the visible signals no event has taken in.
    const auto queued = [&] {
        QStringList references;
        for (const PotentialDelaySignal& signal : controller->visibleSignals()) {
            if (!delaySignalAlreadyAdded(signal, controller->state().events())) {
                references << signal.reference;
            }
        }
        return references;
    };
    // Both signals must be queued at the start, or their later absence or presence would prove
    // nothing.
    ASSERT_TRUE(queued().contains(QStringLiteral("PE-001"))) << queued().join(u", ").toStdString();
    ASSERT_TRUE(queued().contains(QStringLiteral("RFI-001")));
    std::optional<PotentialDelaySignal> rfi;
    // The signal is picked by reference, so the test does not depend on the order of the queue.
    for (const PotentialDelaySignal& signal : controller->visibleSignals()) {
        if (signal.reference == QStringLiteral("RFI-001")) {
            rfi = signal;
        }
    }
    ASSERT_TRUE(rfi);
    controller->addEventFromSignal(*rfi);
    ASSERT_EQ(controller->state().events().size(), 1);
    // The log was empty, so counting events would give PE-001. The site record already holds that,
    // and the event takes PE-002.
    EXPECT_EQ(controller->state().events()[0].reference, QStringLiteral("PE-002"));
    EXPECT_FALSE(queued().contains(QStringLiteral("RFI-001"))) << "the added signal leaves the queue";
    EXPECT_TRUE(queued().contains(QStringLiteral("PE-001"))) << "the unrelated notice stays";
    // PE-001 is held by the site record and PE-002 by the new event, so the next draft skips both
    // although the log holds a single event.
    EXPECT_EQ(controller->newEventDraft().reference, QStringLiteral("PE-003"));
}

TEST_F(DelayLogControllerTest, closedIsStoredAsAcceptedWhetherChosenOrStored) {
    QList<DelayEotEvent> stored = events(2);
    // Written to the row directly, so the first check covers the conversion made on loading and
    // the second the one made when a status is chosen.
    stored[1].status = QStringLiteral("Closed");
    m_company.storeRow(DelayEotState(stored, {}));
    auto controller = openLoaded();
    EXPECT_EQ(controller->state().events()[1].status, QStringLiteral("Accepted / agreed"));

    controller->updateFormalSubmissionStatus(QStringLiteral("delay-1"), QStringLiteral("Closed"));
    EXPECT_EQ(controller->state().events()[0].status, QStringLiteral("Accepted / agreed"));
}

TEST_F(DelayLogControllerTest, deletingASubmissionRemovesItsOwnFilesAndNoOtherProjects) {
    const QString otherProject = m_company.fixture.createProject(m_company.workspaceId, QStringLiteral("Neighbour"));
    const ProjectEventCorrespondenceRepository store;
    const QByteArray pdf("%PDF-1.4 letter");
    // Both files really exist in storage, each under its own project, so the downloads further
    // down show which of them was deleted.
    const QString own = run(store.uploadPdf(pdf, QStringLiteral("delay-1"), QStringLiteral("Notice.pdf"), m_company.project));
    const QString foreign = run(store.uploadPdf(pdf, QStringLiteral("delay-9"), QStringLiteral("Theirs.pdf"), otherProject));

    QList<DelayEotEvent> stored = events(2);
    // Both paths are attached to the same event. Deleting it must then tell them apart by path,
    // since both are listed as its correspondence.
    for (const QString& path : {own, foreign}) {
        ProjectEventAttachment attachment;
        attachment.storagePath = path;
        stored[0].attachments.append(attachment);
    }
    m_company.storeRow(DelayEotState(stored, {}));
    auto controller = openLoaded();

    // The refused run comes first and must leave the event and its file untouched, so that the
    // second run starts from the same state.
    m_answer = false;
    run(controller->confirmDeleteEvent(controller->state().events()[0]));
    EXPECT_EQ(controller->state().events().size(), 2) << "a refused confirmation deletes nothing";
    EXPECT_EQ(run(store.downloadPdf(own)), pdf);

    m_answer = true;
    run(controller->confirmDeleteEvent(controller->state().events()[0]));
    EXPECT_TRUE(m_askedMessage.startsWith(QStringLiteral("This removes PE-001 and its uploaded correspondence")));
    EXPECT_EQ(idsOf(controller->state()), (QStringList{"delay-2"}));
    // The download throws once the file is gone. The file is removed as part of the deletion,
    // before the clock has moved to save the log.
    EXPECT_THROW(run(store.downloadPdf(own)), std::exception);
    EXPECT_EQ(run(store.downloadPdf(foreign)), pdf) << "a path outside the project's folder is left alone";
    // The row itself is still saved by the timer, like any other change.
    m_clock.advance(700ms);
    EXPECT_TRUE(m_company.waitForStored([](const DelayEotState& saved) { return idsOf(saved) == QStringList{"delay-2"}; }));
}

TEST_F(DelayLogControllerTest, aDismissedSignalAndAReStatusedEventReachTheRow700msLater) {
    // An overdue RFI raises a signal.
    const QDate today = m_clock.today();
    m_company.fixture.insert(QStringLiteral("project_action_items"),
                             {{"project_id", m_company.project.toStdString()}, {"reference", "RFI-001"}, {"category", "RFI"},
                              {"title", "Steel sizes"}, {"raised_at", today.addDays(-10).toString(Qt::ISODate).toStdString() + "T08:00:00Z"},
                              {"due_at", today.addDays(-3).toString(Qt::ISODate).toStdString() + "T12:00:00Z"}});
    m_company.storeRow(DelayEotState(events(1), {}));
    auto controller = openLoaded();
    // The assertion guards front(), which must not be called on an empty list.
    ASSERT_FALSE(controller->visibleSignals().isEmpty());
    const PotentialDelaySignal signal = controller->visibleSignals().front();
    EXPECT_EQ(signal.reference, QStringLiteral("RFI-001"));

    // The dismissal and the status change fall at the same moment on the fake clock, so a single
    // delay of 700 ms covers both.
    controller->dismissSignal(signal);
    controller->updateFormalSubmissionStatus(QStringLiteral("delay-1"), QStringLiteral("Submitted"));
    EXPECT_TRUE(controller->visibleSignals().isEmpty());
    m_clock.advance(699ms);
    // Read once without waiting, as no save is due until the next millisecond.
    EXPECT_FALSE(m_company.storedState()->events()[0].status == QStringLiteral("Submitted"));
    m_clock.advance(1ms);
    EXPECT_TRUE(m_company.waitForStored([&](const DelayEotState& stored) {
        // The key is compared with the one the controller holds, so the test does not fix its
        // format. The size check rules out a match between two empty lists.
        return stored.dismissedSignalKeys() == controller->state().dismissedSignalKeys() &&
               stored.dismissedSignalKeys().size() == 1 && stored.events()[0].status == QStringLiteral("Submitted");
    }));
}

TEST_F(DelayLogControllerTest, aCommunicationStatusReachesTheSiteRecord) {
    // The label in the details is in lower case and has a line on either side, to check that it is
    // found in any case and that only its own line changes.
    const Json row = m_company.fixture.insert(
        QStringLiteral("project_action_items"),
        {{"project_id", m_company.project.toStdString()}, {"reference", "EW-001"}, {"category", "Delay risk"},
         {"source", "Potential Event Record"}, {"title", "Crane failure"}, {"status", "Logged only"},
         {"details", "Crane failed on site.\ncommunication status: Logged only\nOwner: Client"}});
    auto controller = openLoaded();
    const auto repository = m_company.container.read(actions::projectActionItemsRepositoryProvider);
    // The item is read back through the repository, because the update takes an item and not an
    // id.
    const QList<actions::ProjectActionItem> items = run(repository->listForProject(m_company.project));
    ASSERT_EQ(items.size(), 1);

    // The spaces and capitals are deliberate: the choice must be recognised regardless of them,
    // and it is stored as "Sent to client".
    run(controller->updatePotentialEventStatus(items[0], QStringLiteral(" SENT OUTSIDE CORVANE ")));
    const Json stored = m_company.fixture.sql(QStringLiteral("SELECT status, details FROM project_action_items WHERE id = $1"),
                                              {json::toQString(row["id"].get<std::string>())});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["status"], Json("Sent to client"));
    // The repository tidies the texts it stores; the line itself is replaced to its end only.
    const QString details = json::toQString(stored[0]["details"].get<std::string>());
    // The label comes back in its standard spelling with the new status, and the Owner line
    // follows it unchanged. Only the start is compared, which leaves room for what the repository
    // does at the end of the text.
    EXPECT_TRUE(details.startsWith(QStringLiteral("Crane failed on site.\nCommunication status: Sent to client\nOwner: Client")))
        << details.toStdString();
}

TEST_F(DelayLogControllerTest, aFailedCommunicationStatusShowsWhyAndChangesNothing) {
    m_company.fixture.insert(QStringLiteral("project_action_items"),
                             {{"project_id", m_company.project.toStdString()}, {"reference", "EW-002"}, {"category", "Delay risk"},
                              {"title", "Late access"}, {"status", "Logged only"}});
    auto controller = openLoaded();
    const auto repository = m_company.container.read(actions::projectActionItemsRepositoryProvider);
    const QList<actions::ProjectActionItem> items = run(repository->listForProject(m_company.project));
    ASSERT_EQ(items.size(), 1);
    QSignalSpy messages(controller.get(), &DelayLogController::messageRaised);
    // Only writes to the site records are refused. Reads still pass, so a failure can come only
    // from the update itself.
    m_company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("project_action_items") && request.method != "GET" ? FaultProxy::Fault::Refuse : FaultProxy::Fault::None;
    });
    run(controller->updatePotentialEventStatus(items[0], QStringLiteral("Acknowledged")));
    m_company.proxy.setRule({});
    ASSERT_EQ(messages.count(), 1);
    // Only the opening sentence is fixed. The reason that follows it comes from the failed
    // request.
    EXPECT_TRUE(messages[0][0].toString().startsWith(QStringLiteral("The communication status could not be updated. ")))
        << messages[0][0].toString().toStdString();
    // The status is read from the database, so this checks the stored record and not a copy the
    // controller might hold.
    EXPECT_EQ(m_company.fixture.sqlValue(QStringLiteral("SELECT status FROM project_action_items WHERE project_id = $1::uuid"),
                                         {m_company.project}),
              QStringLiteral("Logged only"));
    // The status belongs to the site record, not to the delay log, so a failed update must not
    // mark the log as changed.
    EXPECT_FALSE(controller->isEdited());
}

// Closing the page while its reload still reads, and the process-wide client going with it (a
// sign-out installs another): the reads already sent finish on the connection they started with.
// Here the site records answer after the close and the contract settings, with a copy on the
// device still to send, write and then read again after it; none of it may reach the freed client,
// nor the client now installed (which would get the old client's memory).
TEST_F(DelayLogControllerTest, aReloadStillReadingWhenThePageAndItsClientGoFinishesOnItsOwnConnection) {
    m_company.fixture.insert(QStringLiteral("project_action_items"),
                             {{"project_id", m_company.project.toStdString()}, {"reference", "EW-003"}, {"category", "Delay risk"},
                              {"title", "Scaffold not struck"}, {"status", "Logged only"}});
    // A settings copy waiting on the device makes the load write as well as read, which gives it
    // requests to send after the page has closed.
    run(writeAppSetting(projects::projectContractSettingsKey(m_company.project), QStringLiteral(R"({"notYetSent":true})")));
    // A second proxy to the same backend with its own request count, so traffic on the new client
    // can be told from traffic on the first.
    FaultProxy replacement{QUrl(BackendEnvironment::get().url)};
    auto controller = openController();
    bool closed = false;
    int replacementRequests = 0;
    m_company.proxy.setRule([&](const FaultProxy::Request& request) {
        // Acts on the first request for the site records, and the flag keeps later ones from
        // closing the page again. The close therefore falls between sending that request and its
        // answer.
        if (!closed && request.isTable("project_action_items")) {
            closed = true;
            controller.reset();
            DelayLogsCompany::useToken(m_company.owner.token, replacement);
            // Counted after the new client is installed, so any request made by installing it is
            // not taken for one from the old load.
            replacementRequests = replacement.requestCount();
        }
        return FaultProxy::Fault::None;
    });
    // The task is held in a local of its own, because the controller that started it is destroyed
    // before it ends.
    QCoro::Task<void> loading = controller->loadState();
    run(std::move(loading));
    m_company.proxy.setRule({});
    // Without this the comparison below would also pass if the load had never reached the site
    // records and nothing had been closed.
    ASSERT_TRUE(closed);
    // Not one request of the old load may have gone out through the newly installed client.
    EXPECT_EQ(replacement.requestCount(), replacementRequests);
    // The settings copy was sent on the first client's connection before its session went.
    EXPECT_EQ(m_company.fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_contract_settings WHERE project_id = $1::uuid"),
                                         {m_company.project}),
              QStringLiteral("1"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
