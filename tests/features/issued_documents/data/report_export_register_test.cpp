// The register's local side: recording, the list and copies on this device, pending projects.
#include "features/issued_documents/data/report_export_register.h"

#include "core/async/run_to_completion.h"
#include "core/storage/app_preferences.h"
#include "core/storage/local_database.h"
#include "features/issued_documents/data/report_export_local_list.h"
#include "features/issued_documents/data/report_export_pending_projects.h"
#include "features/issued_documents/domain/report_revision_series.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"

#include <QFile>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <chrono>

namespace corvane::issued_documents {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using async::runToCompletion;

// Shared by nearly all the tests: the project id becomes part of the preferences key of the stored
// list. It holds no slash or dot, so entries under it may be queued as pending.
const QString kProject = QStringLiteral("0d6f4f0e-8a52-4c55-9d0e-4b1b8c7a1f01");
const QString kWorkspace = QStringLiteral("5b2c1f7e-3d6a-4f1e-8c9b-2a7d6e5f4c03");
// The corrupt-database test turns this name into a file path and overwrites that file, so it has
// to be the name the default copy store opens.
const QString kCopiesDatabase = QStringLiteral("corvane-report-export-pdfs");

// Different text gives different bytes, so comparing a loaded copy with pdf("first") also proves
// which recording it came from. The result only has a PDF prefix and is not a readable document.
QByteArray pdf(const QString& text) {
    return QByteArrayLiteral("%PDF-1.7 ") + text.toUtf8();
}

// Everything except the bytes and the workspace is fixed, so repeated calls fall into one revision
// series and are numbered Issue 1, Issue 2. No revision reference is set; a test that needs its
// own label sets one on the result.
PdfReportExport snagList(const QByteArray& bytes, std::optional<QString> workspace = kWorkspace) {
    return PdfReportExport{.bytes = bytes,
                           .fileName = QStringLiteral("Snag list.pdf"),
                           .issuedTo = QStringLiteral("Client Ltd"),
                           .projectId = kProject,
                           .reference = QStringLiteral("SNG-01"),
                           .reportType = QStringLiteral("Snag List"),
                           .title = QStringLiteral("Snag list"),
                           .workspaceId = std::move(workspace)};
}

// Keeps the order of the entries, so a comparison with a literal list also checks the sorting.
QStringList labels(const QList<ReportExportLogEntry>& entries) {
    QStringList result;
    for (const auto& entry : entries) {
        result << entry.revisionLabel();
    }
    return result;
}

// Counts the copies actually read, over the real copies database.
class CountingCopyStore : public ReportPdfCopyStore {
public:
    explicit CountingCopyStore(std::shared_ptr<ReportPdfCopyStore> inner) : m_inner(std::move(inner)) {}
    // Not counted: finding out which copies exist is allowed while a list loads, reading their
    // bytes is not.
    QSet<QString> storedIds() override { return m_inner->storedIds(); }
    std::optional<QByteArray> read(const QString& entryId) override {
        // Counted before the inner call, so a read that finds nothing still shows up.
        ++reads;
        return m_inner->read(entryId);
    }
    void write(const QString& entryId, const QByteArray& bytes) override { m_inner->write(entryId, bytes); }
    int reads = 0;

private:
    std::shared_ptr<ReportPdfCopyStore> m_inner;
};

// A backend that answers every read late and with nothing, as a slow network does.
class SlowEmptyRemote : public ReportExportRemote {
public:
    QCoro::Task<QList<ReportExportLogEntry>> loadEntries(QString) override {
        QTimer timer;
        timer.setSingleShot(true);
        // The wait suspends the calling coroutine, which lets a second recording start while the
        // first is still unfinished. The timer lives in the coroutine frame, so it outlasts the
        // suspension.
        timer.start(50ms);
        co_await qCoro(timer).waitForTimeout();
        co_return QList<ReportExportLogEntry>{};
    }
    QCoro::Task<std::optional<ReportExportLogEntry>> syncEntry(ReportExportLogEntry) override {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QByteArray>> downloadPdf(QString) override { co_return std::nullopt; }
};

class ReportExportRegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences are held process-wide, so whatever an earlier test left open is closed
        // before they are initialised again for this test's own data.
        closeAppPreferencesForTesting();
        runToCompletion(initialiseAppPlatform());
    }
    void TearDown() override { closeAppPreferencesForTesting(); }

    // As after a restart: the preferences read again from their file, a new register.
    std::unique_ptr<ReportExportRegister> restarted() {
        // m_appData stays in place, so the files survive and only the preferences held in memory
        // are dropped. What the new register returns must therefore have been stored.
        closeAppPreferencesForTesting();
        runToCompletion(initialiseAppPlatform());
        return std::make_unique<ReportExportRegister>(defaultReportPdfCopyStore());
    }

    QSet<QString> copyIds() const { return defaultReportPdfCopyStore()->storedIds(); }
    // A list that was never written reads as an empty string here.
    QString storedListText() const { return readAppSetting(reportExportLogKey(kProject)).value_or(QString()); }
    // Writes past the register, so a test can plant entries in a shape that recording itself would
    // not produce.
    void storeList(const Json& list) {
        runToCompletion(writeAppSetting(reportExportLogKey(kProject), QString::fromStdString(list.dump())));
    }

    // Members are built in this order and destroyed in reverse: the temporary data and the fake
    // clock exist before the register is constructed and outlive it.
    corvane::testing::TempAppData m_appData;
    corvane::testing::FakeClock m_clock;
    ReportExportRegister m_register{defaultReportPdfCopyStore()};
};

TEST_F(ReportExportRegisterTest, recordingWithoutBackendKeepsEntryAndCopyAndProjectPendingAcrossARestart) {
    runToCompletion(m_register.recordPdfReportExport(snagList(pdf("first"))));
    // Gives the second entry a later time. Entries are listed newest first, and with equal times
    // the order expected below would not be settled.
    m_clock.advance(1min);
    runToCompletion(m_register.recordPdfReportExport(snagList(pdf("second"))));

    auto reopened = restarted();
    const auto entries = runToCompletion(reopened->loadReportExportLog(kProject));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(labels(entries), (QStringList{QStringLiteral("Issue 2"), QStringLiteral("Issue 1")}));
    EXPECT_EQ(entries[0].revisionSequence(), 2);
    // The newer issue points back at the one it replaces: Issue 2 at index 0 names the id of Issue
    // 1 at index 1.
    EXPECT_EQ(entries[0].supersedesEntryId(), entries[1].id());
    EXPECT_EQ(entries[0].workspaceId(), kWorkspace);
    EXPECT_TRUE(entries[0].hasPdfCopy());
    EXPECT_EQ(runToCompletion(reopened->loadPdfCopyForReportExportEntry(entries[0])), pdf("second"));
    EXPECT_EQ(runToCompletion(reopened->loadPdfCopyForReportExportEntry(entries[1])), pdf("first"));
    // Two recordings in one project give a single pending item, because projects are queued, not
    // entries.
    EXPECT_EQ(pendingReportExportProjects(), QStringList{kProject});
    // Copies live in the copies database, never in the list.
    EXPECT_FALSE(storedListText().contains(QStringLiteral("pdfBase64")));
    EXPECT_EQ(copyIds(), (QSet<QString>{entries[0].id(), entries[1].id()}));
}

TEST_F(ReportExportRegisterTest, entriesThatCannotGoToTheBackendStayLocalAndAreNeverQueued) {
    // No workspace, a blank one: recorded and kept, not pending.
    runToCompletion(m_register.recordPdfReportExport(snagList(pdf("a"), std::nullopt)));
    // A workspace of spaces only counts as no workspace.
    runToCompletion(m_register.recordPdfReportExport(snagList(pdf("b"), QStringLiteral("  "))));
    EXPECT_EQ(runToCompletion(m_register.loadReportExportLog(kProject)).size(), 2);
    EXPECT_TRUE(pendingReportExportProjects().isEmpty());

    // Ids that would not stay one segment of an object path: the scan of the stored registers
    // does not queue them either.
    for (const QString& id : {QStringLiteral("pdf-1/../other"), QStringLiteral(".."), QStringLiteral("a\\b")}) {
        // Each bad id gets a project of its own with a harmless name, so the entry id is the only
        // thing that can keep that project out of the queue.
        const QString project = QStringLiteral("project-") + QString::number(qHash(id));
        const Json list = Json::array({Json{{"id", id.toStdString()}, {"projectId", project.toStdString()},
                                            {"workspaceId", kWorkspace.toStdString()}}});
        runToCompletion(writeAppSetting(reportExportLogKey(project), QString::fromStdString(list.dump())));
        // The bad id bars the entry from the queue only; it is still listed on this device.
        EXPECT_EQ(runToCompletion(m_register.loadReportExportLog(project)).size(), 1) << id.toStdString();
    }
    for (const QString& project : {QStringLiteral("."), QStringLiteral("a/b")}) {
        // The reverse case: a plain entry id under a project id that would not stay one path
        // segment.
        const Json list = Json::array({Json{{"id", "pdf-1"}, {"projectId", project.toStdString()},
                                            {"workspaceId", kWorkspace.toStdString()}}});
        runToCompletion(writeAppSetting(reportExportLogKey(project), QString::fromStdString(list.dump())));
    }
    EXPECT_TRUE(pendingReportExportProjects().isEmpty());
    // Recording through the register has to apply the same rule as the scan of stored lists. The
    // new entry joins the one planted for "a/b" above, which makes two.
    runToCompletion(m_register.recordPdfReportExport(PdfReportExport{
        .bytes = pdf("c"), .fileName = QStringLiteral("c.pdf"), .projectId = QStringLiteral("a/b"),
        .reference = QStringLiteral("C"), .reportType = QStringLiteral("Photo Log"), .workspaceId = kWorkspace}));
    EXPECT_EQ(runToCompletion(m_register.loadReportExportLog(QStringLiteral("a/b"))).size(), 2);
    EXPECT_TRUE(pendingReportExportProjects().isEmpty());
}

TEST_F(ReportExportRegisterTest, duplicateLabelFailsBeforeAnythingIsStored) {
    auto first = snagList(pdf("rev a"));
    first.revisionReference = QStringLiteral("Rev A");
    runToCompletion(m_register.recordPdfReportExport(first));
    // Snapshots of the list and the copy ids, taken to show that the refused recording changes
    // neither. A copy written before the label check would leave an extra id behind.
    const QString listBefore = storedListText();
    const QSet<QString> copiesBefore = copyIds();

    auto again = snagList(pdf("rev a again"));
    // Labels are compared without regard to case or separator, so "rev-a" collides with "Rev A".
    again.revisionReference = QStringLiteral("rev-a");
    EXPECT_THROW(runToCompletion(m_register.recordPdfReportExport(again)), DuplicateReportRevisionException);
    EXPECT_EQ(storedListText(), listBefore);
    EXPECT_EQ(copyIds(), copiesBefore);
    // The refused attempt uses up no label: after "Rev A" the next suggestion is still "Rev B".
    // The reference is deliberately written with a space instead of the hyphen.
    EXPECT_EQ(runToCompletion(m_register.suggestNextPdfReportRevision(kProject, QStringLiteral("Snag List"),
                                                                      QStringLiteral("SNG 01"), std::nullopt,
                                                                      std::nullopt, QStringLiteral("Rev A"))),
              QStringLiteral("Rev B"));
}

TEST_F(ReportExportRegisterTest, recordingsStartedBackToBackBothEndInTheListWithTheirOwnRevisions) {
    ReportExportRegister slow(defaultReportPdfCopyStore(), std::make_shared<SlowEmptyRemote>());
    // QCoro tasks start running when called, so both recordings are under way before either is
    // waited for. If each took its revision from a list read before the other had written, both
    // would become Issue 1 or one entry would be lost.
    QCoro::Task<void> first = slow.recordPdfReportExport(snagList(pdf("one")));
    QCoro::Task<void> second = slow.recordPdfReportExport(snagList(pdf("two")));
    runToCompletion(std::move(first));
    runToCompletion(std::move(second));

    // Loaded through the other register, which has no backend, so the entries come from the stored
    // list and not from the state of the slow one.
    const auto entries = runToCompletion(m_register.loadReportExportLog(kProject));
    ASSERT_EQ(entries.size(), 2);
    QStringList sorted = labels(entries);
    // The clock was not advanced between the recordings, so their times do not decide an order;
    // only the set of labels matters.
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("Issue 1"), QStringLiteral("Issue 2")}));
}

TEST_F(ReportExportRegisterTest, olderInlineCopyMovesIntoTheCopiesDatabaseWhenTheListIsNextWritten) {
    const QByteArray old = pdf("issued by an older version");
    // Two entries in the older form with the document inline: pdf-100 holds valid base64, pdf-101
    // text that cannot be decoded. Neither has a stored file size.
    storeList(Json::array({Json{{"id", "pdf-100"},
                                {"projectId", kProject.toStdString()},
                                {"workspaceId", kWorkspace.toStdString()},
                                {"reportType", "Photo Log"},
                                {"reference", "PL-1"},
                                {"generatedAt", "2026-04-01T09:00:00.000Z"},
                                {"pdfBase64", old.toBase64().toStdString()}},
                           Json{{"id", "pdf-101"},
                                {"projectId", kProject.toStdString()},
                                {"reportType", "Photo Log"},
                                {"reference", "PL-2"},
                                {"generatedAt", "2026-04-02T09:00:00.000Z"},
                                {"pdfBase64", "not base64 at all!"}}}));
    // Read as it is, before anything is rewritten.
    const auto before = runToCompletion(m_register.loadReportExportLog(kProject));
    ASSERT_EQ(before.size(), 2);
    // Newest first puts pdf-101 at index 0 and pdf-100 at index 1. Undecodable text counts as no
    // copy, and the entry itself is kept.
    EXPECT_FALSE(before[0].hasPdfCopy());
    EXPECT_EQ(before[1].pdfBytes(), old);

    // Recording any report rewrites the whole list, and that is when the inline copies move, even
    // those of other report types.
    runToCompletion(m_register.recordPdfReportExport(snagList(pdf("new"))));
    EXPECT_FALSE(storedListText().contains(QStringLiteral("pdfBase64")));
    EXPECT_TRUE(copyIds().contains(QStringLiteral("pdf-100")));

    auto reopened = restarted();
    const auto after = runToCompletion(reopened->loadReportExportLog(kProject));
    ASSERT_EQ(after.size(), 3);
    // The new recording is now at index 0, so pdf-101 moves to 1 and pdf-100 to 2.
    EXPECT_EQ(after[2].id(), QStringLiteral("pdf-100"));
    EXPECT_TRUE(after[2].hasPdfCopy());
    // The stored entry had no size; it is filled in from the decoded bytes when the copy moves.
    EXPECT_EQ(after[2].fileSizeBytes(), old.size());
    EXPECT_EQ(runToCompletion(reopened->loadPdfCopyForReportExportEntry(after[2])), old);
    EXPECT_EQ(after[1].id(), QStringLiteral("pdf-101"));
    EXPECT_FALSE(after[1].hasPdfCopy());
}

TEST_F(ReportExportRegisterTest, unreadableListIsSetAsideBeforeTheNextRecordingReplacesIt) {
    // Cut off after the project id, with the object and the array left open, so it does not parse
    // as JSON.
    const QString damaged = QStringLiteral("[{\"id\": \"pdf-1\", \"projectId\": \"") + kProject + QStringLiteral("\"");
    runToCompletion(writeAppSetting(reportExportLogKey(kProject), damaged));
    // Loading reports an empty list instead of failing, and leaves the damaged text where it is
    // until the next recording.
    EXPECT_TRUE(runToCompletion(m_register.loadReportExportLog(kProject)).isEmpty());

    runToCompletion(m_register.recordPdfReportExport(snagList(pdf("after damage"))));
    EXPECT_EQ(readAppSetting(unreadableReportExportLogKey(kProject)), damaged);
    EXPECT_EQ(runToCompletion(m_register.loadReportExportLog(kProject)).size(), 1);

    // A second damaged list does not overwrite the first one set aside.
    const QString other = QStringLiteral("{\"not\": \"a list\"}");
    runToCompletion(writeAppSetting(reportExportLogKey(kProject), other));
    runToCompletion(m_register.recordPdfReportExport(snagList(pdf("after more damage"))));
    EXPECT_EQ(readAppSetting(unreadableReportExportLogKey(kProject)), damaged);
    // The first damaged text keeps the plain key and the second goes under the same key with ".2"
    // appended, so both can still be recovered.
    EXPECT_EQ(readAppSetting(unreadableReportExportLogKey(kProject) + QStringLiteral(".2")), other);
}

TEST_F(ReportExportRegisterTest, corruptCopiesDatabaseShowsEntriesWithoutCopiesAndRecordingStillWorks) {
    // Makes sure the database file exists, with one good copy in it, before it is damaged.
    runToCompletion(m_register.recordPdfReportExport(snagList(pdf("before"))));
    const QString path = localDatabaseFactory().pathFor(kCopiesDatabase);
    // SQLite keeps recent writes in these side files. Left in place, they could supply valid pages
    // again and undo the damage.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Eight kilobytes of "x" carry no SQLite header, so the file cannot be opened as a database.
    file.write(QByteArray(8192, 'x'));
    file.close();

    m_clock.advance(1min);
    runToCompletion(m_register.recordPdfReportExport(snagList(pdf("after"))));
    const auto entries = runToCompletion(m_register.loadReportExportLog(kProject));
    ASSERT_EQ(entries.size(), 2);
    // Numbering goes on to Issue 2 because revisions come from the list in the preferences, which
    // does not depend on the copies database.
    EXPECT_EQ(labels(entries), (QStringList{QStringLiteral("Issue 2"), QStringLiteral("Issue 1")}));
    EXPECT_FALSE(entries[0].hasPdfCopy());
    EXPECT_FALSE(entries[1].hasPdfCopy());
    EXPECT_EQ(runToCompletion(m_register.loadPdfCopyForReportExportEntry(entries[0])), std::nullopt);
    // A missing copy does not take the project out of the queue.
    EXPECT_EQ(pendingReportExportProjects(), QStringList{kProject});
}

TEST_F(ReportExportRegisterTest, longRegisterLoadsWithoutReadingCopiesUntilOneIsAskedFor) {
    QList<ReportExportLogEntry> stored;
    const auto copies = defaultReportPdfCopyStore();
    for (int i = 0; i < 200; ++i) {
        const auto issue = ReportExportLogEntry::Issue{.projectId = kProject,
                                                       .workspaceId = kWorkspace,
                                                       .reportType = QStringLiteral("Photo Log"),
                                                       .reference = QStringLiteral("PL-%1").arg(i),
                                                       .fileName = QStringLiteral("log.pdf")};
        // The empty series makes each entry the first revision of its own reference, PL-0 to
        // PL-199.
        stored.append(ReportExportLogEntry::create(
            issue, pdf(QString::number(i)), assignReportRevision({}, issue.reportType, issue.reference, {}, {}, {})));
        copies->write(stored.last().id(), *stored.last().pdfBytes());
        // Spaces the entries one second apart so that newest first gives a fixed order.
        m_clock.advance(1s);
    }
    // The list is written in one go from ready-made entries, with the copies already stored under
    // the same ids.
    runToCompletion(writeAppSetting(reportExportLogKey(kProject), encodeReportExportList(stored)));
    auto counting = std::make_shared<CountingCopyStore>(copies);
    ReportExportRegister reg(counting);

    const auto entries = runToCompletion(reg.loadReportExportLog(kProject));
    ASSERT_EQ(entries.size(), 200);
    for (const auto& entry : entries) {
        ASSERT_TRUE(entry.hasPdfCopy());
        ASSERT_GT(entry.fileSizeBytes().value_or(0), 0);
    }
    // Whether a copy exists and how large it is were answered for all 200 entries without loading
    // any document.
    EXPECT_EQ(counting->reads, 0);

    // Newest first, index 0 is number 199, so index 10 is 199 - 10 = 189.
    EXPECT_EQ(runToCompletion(reg.loadPdfCopyForReportExportEntry(entries[10])), pdf(QStringLiteral("189")));
    EXPECT_EQ(counting->reads, 1);
}

TEST_F(ReportExportRegisterTest, copyThatNoLongerMatchesItsFingerprintIsNeverReturned) {
    runToCompletion(m_register.recordPdfReportExport(snagList(pdf("original"))));
    const auto entry = runToCompletion(m_register.loadReportExportLog(kProject)).first();
    // Replaces the bytes under the same id while the list keeps the fingerprint of the original.
    // The copy still exists by id, so only the fingerprint can tell it is wrong.
    defaultReportPdfCopyStore()->write(entry.id(), pdf("altered"));

    const auto reloaded = runToCompletion(m_register.loadReportExportLog(kProject)).first();
    EXPECT_FALSE(reloaded.localPdfMatchesFingerprint());
    // A mismatch gives the same answer as a missing copy: no value, and no exception.
    EXPECT_EQ(runToCompletion(m_register.loadPdfCopyForReportExportEntry(reloaded)), std::nullopt);

    // A copy saved for the entry (as a reprint does) is what it then holds.
    runToCompletion(m_register.savePdfCopyForReportExportEntry(reloaded, pdf("original")));
    const auto saved = runToCompletion(m_register.loadReportExportLog(kProject)).first();
    EXPECT_EQ(runToCompletion(m_register.loadPdfCopyForReportExportEntry(saved)), pdf("original"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::issued_documents
