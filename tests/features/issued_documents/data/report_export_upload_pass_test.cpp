// The background upload pass and its scope against the running local backend.
#include "features/issued_documents/data/report_export_upload_pass.h"

#include "register_backend_fixture.h"

#include "core/backend/backend_error.h"

#include "core/sync/background_sync.h"
#include "features/issued_documents/data/report_export_pending_projects.h"
#include "features/issued_documents/data/report_export_sync_scope.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace corvane::issued_documents {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;

// Adds offline recording and a view of the local register to the backend fixture. The tests read
// both sides: storedHere tells what this device believes, storedRows what the backend holds.
class UploadPassTest : public RegisterBackendTest {
protected:
    // `count` issues of one project, recorded offline a minute apart; returns their labels.
    void issueOffline(const QString& projectId, int count, const char* tag) {
        // The number goes into the bytes and the reference, so issues differ in content and can be
        // told apart by label. Time also moves after the last issue, so a second batch starts
        // later than the first; the tests on upload order rely on this.
        for (int i = 1; i <= count; ++i) {
            auto issue = survey(pdf(tag) + QByteArray::number(i));
            issue.projectId = projectId;
            issue.reference = QStringLiteral("%1-%2").arg(QString::fromLatin1(tag)).arg(i);
            recordOffline(issue);
            clock.advance(1min);
        }
    }
    // The references of the project's entries stored in the bucket, as this device knows them.
    QStringList storedHere(const QString& projectId) {
        // An entry counts as stored once it carries a remote path. This reads the local register
        // and would not notice a row that the device had not learned of.
        QStringList references;
        for (const auto& entry : reg->loadLocal(projectId)) {
            if (entry.hasRemotePdfCopy()) {
                references << entry.reference();
            }
        }
        // Sorting lets tests compare with a fixed list, so the result says which entries went up
        // but not in what order.
        references.sort();
        return references;
    }

    corvane::testing::FakeClock clock;
};

// Of five waiting entries the first pass takes p-5, p-4 and p-3. Two remain, so the project must
// stay in the pending list; the second pass takes those two and clears it.
TEST_F(UploadPassTest, aPassUploadsTheThreeNewestWaitingEntriesAndTheNextOneTheRest) {
    issueOffline(project, 5, "p");
    EXPECT_EQ(pendingReportExportProjects(), QStringList{project});

    run(syncPendingPdfReportExports(*reg, workspace));
    EXPECT_EQ(storedHere(project), (QStringList{QStringLiteral("p-3"), QStringLiteral("p-4"), QStringLiteral("p-5")}));
    EXPECT_EQ(storedRows(project), 3);
    EXPECT_EQ(pendingReportExportProjects(), QStringList{project});

    run(syncPendingPdfReportExports(*reg, workspace));
    EXPECT_EQ(storedHere(project).size(), 5);
    EXPECT_EQ(storedRows(project), 5);
    EXPECT_TRUE(pendingReportExportProjects().isEmpty());
}

// The first project uses two of the three places, which leaves one for the second project, and its
// newest entry b-2 gets it. The b entries were issued after the a entries, so newest first holds
// within a project while the pending order decides between projects.
TEST_F(UploadPassTest, theThreePlacesAreSharedAcrossProjectsInPendingOrder) {
    const QString second = fixture.createProject(workspace, QStringLiteral("Second"));
    issueOffline(project, 2, "a");
    issueOffline(second, 2, "b");
    // The expected split rests on this order, so the test stops here if it differs.
    ASSERT_EQ(pendingReportExportProjects(), (QStringList{project, second}));

    run(syncPendingPdfReportExports(*reg, workspace));
    EXPECT_EQ(storedHere(project), (QStringList{QStringLiteral("a-1"), QStringLiteral("a-2")}));
    EXPECT_EQ(storedHere(second), QStringList{QStringLiteral("b-2")});
    EXPECT_EQ(pendingReportExportProjects(), QStringList{second});
}

TEST_F(UploadPassTest, aPassStartedWhileOneRunsDoesNothing) {
    issueOffline(project, 5, "p");
    // A QCoro task starts running when it is called, so this pass is already under way when the
    // next line starts another. It is awaited last, and must be, because it uses the register.
    QCoro::Task<void> first = syncPendingPdfReportExports(*reg, workspace);
    run(syncPendingPdfReportExports(*reg, workspace));
    run(std::move(first));
    // Had the second call done any work, the two entries left over would have raised this to five.
    EXPECT_EQ(storedRows(project), 3);
}

TEST_F(UploadPassTest, entriesOfAnotherWorkspaceStayPending) {
    issueOffline(project, 2, "p");
    const TestUser other = fixture.createUser(QStringLiteral("other-owner"));
    // The workspace passed in limits the pass. The entries belong to another one, so they are
    // neither uploaded nor dropped from the pending list.
    run(syncPendingPdfReportExports(*reg, fixture.createWorkspace(other)));
    EXPECT_EQ(storedRows(project), 0);
    EXPECT_EQ(pendingReportExportProjects(), QStringList{project});
}

// The three altered entries are newer than the good one. If an unusable copy took a place, they
// would fill all three on every pass and good-1 would never go up.
TEST_F(UploadPassTest, entriesWithoutAUsableCopyTakeNoPlaceAndStayWaiting) {
    issueOffline(project, 1, "good");
    issueOffline(project, 3, "altered");
    for (const auto& entry : reg->loadLocal(project)) {
        if (entry.reference().startsWith(QLatin1String("altered"))) {
            // Only the stored bytes change. The entry keeps the fingerprint of what was issued, so
            // the copy no longer matches it.
            defaultReportPdfCopyStore()->write(entry.id(), pdf("changed on disk"));
        }
    }
    run(syncPendingPdfReportExports(*reg, workspace));
    EXPECT_EQ(storedHere(project), QStringList{QStringLiteral("good-1")});
    run(syncPendingPdfReportExports(*reg, workspace));
    EXPECT_EQ(storedRows(project), 1);
    EXPECT_EQ(pendingReportExportProjects(), QStringList{project});
}

// The row is refused for now (the database answers 503) after the PDF was stored.
TEST_F(UploadPassTest, aRowRefusedAfterTheUploadLeavesTheEntryPendingAndTheNextPassWritesIt) {
    // The trigger refuses rows by this unique title, so other inserts into the same table are left
    // alone.
    const QString marker = QStringLiteral("refused-") + BackendFixture::uniqueSuffix();
    const QString trigger = QStringLiteral("report_exports_test_refusal_") + BackendFixture::uniqueSuffix();
    // Raising an exception before the insert aborts it, so no row is written. Class 53 codes mean
    // insufficient resources, which PostgREST reports as 503, a failure worth retrying.
    fixture.execute(QStringLiteral("CREATE FUNCTION app_private.%1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                   "IF NEW.title = '%2' THEN RAISE EXCEPTION 'refused for the test' USING ERRCODE = '53000'; END IF; "
                                   "RETURN NEW; END $$; CREATE TRIGGER %1 BEFORE INSERT ON public.report_exports FOR EACH ROW "
                                   "EXECUTE FUNCTION app_private.%1();")
                        .arg(trigger, marker));
    auto issue = survey(pdf("refused row"));
    issue.title = marker;
    std::optional<QString> told;
    // A temporary refusal does not throw here; it comes back as a notice, and the entry is kept
    // for the next pass.
    EXPECT_NO_THROW(told = run(reg->recordPdfReportExportTelling(issue)));
    EXPECT_EQ(told, kReportExportWaitingNotice) << "the user is told the entry waits";
    const auto waiting = reg->loadLocal(project);
    ASSERT_EQ(waiting.size(), 1);
    // The PDF is already in the bucket, but the entry gets no remote path until its row is
    // written. Otherwise it would look finished and the row would never be sent.
    EXPECT_FALSE(waiting[0].hasRemotePdfCopy());
    EXPECT_EQ(pendingReportExportProjects(), QStringList{project});
    EXPECT_EQ(storedRows(project), 0);

    // The trigger goes first, because PostgreSQL will not drop a function that a trigger still
    // uses.
    fixture.execute(QStringLiteral("DROP TRIGGER %1 ON public.report_exports; DROP FUNCTION app_private.%1();").arg(trigger));
    // This pass meets a PDF stored by the failed attempt and must still finish the entry.
    run(syncPendingPdfReportExports(*reg, workspace));
    EXPECT_EQ(storedRows(project), 1);
    EXPECT_TRUE(reg->loadLocal(project)[0].hasRemotePdfCopy());
    EXPECT_TRUE(pendingReportExportProjects().isEmpty());
    EXPECT_EQ(run(reg->recordPdfReportExportTelling(survey(pdf("reached")))), std::nullopt) << "a recording that lands needs no word";
}

// The row is refused for good (a 400 no resend changes) after the PDF was stored: the recording
// fails with the backend's words, and nothing is left to be retried for ever unseen.
TEST_F(UploadPassTest, aRowRefusedForGoodAfterTheUploadFailsTheRecordingWithItsWords) {
    const QString marker = QStringLiteral("refused-") + BackendFixture::uniqueSuffix();
    const QString trigger = QStringLiteral("report_exports_test_refusal_") + BackendFixture::uniqueSuffix();
    // Without an ERRCODE the exception is a plain raised error, answered with 400, so this refusal
    // is permanent where the one above was temporary.
    fixture.execute(QStringLiteral("CREATE FUNCTION app_private.%1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                   "IF NEW.title = '%2' THEN RAISE EXCEPTION 'This register is closed.'; END IF; RETURN NEW; "
                                   "END $$; CREATE TRIGGER %1 BEFORE INSERT ON public.report_exports FOR EACH ROW "
                                   "EXECUTE FUNCTION app_private.%1();")
                        .arg(trigger, marker));
    auto issue = survey(pdf("refused for good"));
    issue.title = marker;
    QString refusal;
    try {
        run(reg->recordPdfReportExport(issue));
    } catch (const backend::BackendError& error) {
        // If nothing is thrown, refusal stays empty and the comparison below fails, so the test
        // also proves that the call throws.
        refusal = error.message();
    }
    EXPECT_EQ(refusal, QStringLiteral("This register is closed."));
    // The caller has been told of the failure directly, so no local entry is kept. An entry issued
    // offline is treated differently, as the next test shows.
    EXPECT_TRUE(reg->loadLocal(project).isEmpty());
    EXPECT_EQ(storedRows(project), 0);
    run(syncPendingPdfReportExports(*reg, workspace));
    EXPECT_TRUE(pendingReportExportProjects().isEmpty());
    fixture.execute(QStringLiteral("DROP TRIGGER %1 ON public.report_exports; DROP FUNCTION app_private.%1();").arg(trigger));
}

// Issued offline, then refused for good by the background pass: the entry stops waiting (no
// pass sends it again, even once the backend would take it) and stays on this device, with its
// copy and the backend's words.
TEST_F(UploadPassTest, anEntryIssuedOfflineAndRefusedForGoodStopsWaitingAndKeepsTheBackendsWords) {
    const QString marker = QStringLiteral("refused-") + BackendFixture::uniqueSuffix();
    const QString trigger = QStringLiteral("report_exports_test_refusal_") + BackendFixture::uniqueSuffix();
    auto issue = survey(pdf("refused later"));
    issue.title = marker;
    // Recording comes before the trigger is made, so the refusal first meets the background pass,
    // when no caller is waiting for an answer.
    recordOffline(issue);
    ASSERT_EQ(pendingReportExportProjects(), QStringList{project});
    fixture.execute(QStringLiteral("CREATE FUNCTION app_private.%1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                   "IF NEW.title = '%2' THEN RAISE EXCEPTION 'This register is closed.'; END IF; RETURN NEW; "
                                   "END $$; CREATE TRIGGER %1 BEFORE INSERT ON public.report_exports FOR EACH ROW "
                                   "EXECUTE FUNCTION app_private.%1();")
                        .arg(trigger, marker));
    run(syncPendingPdfReportExports(*reg, workspace));
    const auto kept = reg->loadLocal(project);
    ASSERT_EQ(kept.size(), 1);
    // The backend's message is saved on the entry, since the pass has nobody to throw it to.
    EXPECT_EQ(kept[0].uploadRefusal(), std::optional<QString>(QStringLiteral("This register is closed.")));
    EXPECT_FALSE(kept[0].hasRemotePdfCopy());
    EXPECT_TRUE(pendingReportExportProjects().isEmpty()) << "nothing is left waiting";
    const auto shown = run(reg->loadReportExportLog(project));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].uploadRefusal(), kept[0].uploadRefusal()) << "the register lists it with the backend's words";
    EXPECT_EQ(run(reg->loadPdfCopyForReportExportEntry(shown[0])), std::optional<QByteArray>(issue.bytes)) << "the copy stays";

    fixture.execute(QStringLiteral("DROP TRIGGER %1 ON public.report_exports; DROP FUNCTION app_private.%1();").arg(trigger));
    // With the trigger gone the backend would accept the row, and queueing the project by hand
    // makes the pass look at it again. Only the saved refusal is left to hold the entry back;
    // without this call an empty queue would explain the result.
    run(queueReportExportProject(project));
    run(syncPendingPdfReportExports(*reg, workspace));
    EXPECT_EQ(storedRows(project), 0) << "no pass sends it again";
    EXPECT_EQ(reg->loadLocal(project)[0].uploadRefusal(), kept[0].uploadRefusal());
}

TEST_F(UploadPassTest, theScopeStartsAPassOnlyWithAnActiveWorkspaceAndRunsAfterEarlierRefreshers) {
    std::optional<QString> active;
    QStringList order;
    // Its address serves as the registration key, so the variable must live until the removal
    // below.
    const int marker = 0;
    BackgroundSync::registerRefresher(&marker, [&order]() -> QCoro::Task<void> {
        order << QStringLiteral("project data");
        co_return;
    });
    {
        // Both callbacks capture locals by reference; the inner block ends the scope while those
        // locals still exist.
        ReportExportSyncScope scope({.activeWorkspaceId = [&active] { return active; },
                                     .syncPending = [&order](QString workspaceId) -> QCoro::Task<void> {
                                         order << QStringLiteral("pass ") + workspaceId;
                                         // The co_return after the throw makes the lambda a
                                         // coroutine, so the exception travels in the task. It
                                         // must not escape from refresh, or the run call below
                                         // would throw.
                                         throw std::runtime_error("the pass failed");
                                         co_return;
                                     }});
        // No workspace is active yet, so this round adds just "project data". The next adds
        // "project data" and then "pass w1", which gives the three expected items.
        run(BackgroundSync::refresh());
        active = QStringLiteral("w1");
        run(BackgroundSync::refresh());
    }
    // The refresher list outlives this test, and a refresher left in it would write to a destroyed
    // order list.
    BackgroundSync::remove(&marker);
    EXPECT_EQ(order, (QStringList{QStringLiteral("project data"), QStringLiteral("project data"),
                                  QStringLiteral("pass w1")}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::issued_documents
