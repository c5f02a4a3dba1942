// The register against the running local backend: uploads, rows, merge and the verified original.
#include "features/issued_documents/data/report_export_backend.h"

#include "register_backend_fixture.h"

#include "core/backend/backend_error.h"
#include "features/issued_documents/data/report_export_local_list.h"
#include "features/issued_documents/data/report_export_pending_projects.h"
#include "features/issued_documents/data/report_export_rows.h"
#include "features/issued_documents/data/report_export_upload_pass.h"

#include <QCryptographicHash>

#include <QThread>

#include <gtest/gtest.h>

namespace corvane::issued_documents {
namespace {
namespace CORVANE_UNIT_ID {

using ReportExportBackendTest = RegisterBackendTest;

// Records one document and checks the table row, the stored object and the device's own entry
// against each other. A second device with an empty folder then has to get the same bytes back
// from the backend alone.
TEST_F(ReportExportBackendTest, recordingOnlineStoresRowAndObjectAndASecondDeviceReprintsTheOriginal) {
    const QByteArray bytes = pdf("survey");
    run(reg->recordPdfReportExport(survey(bytes)));

    const Json stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    const Json& row = stored[0];
    const ReportExportLogEntry entry = onlyEntry();
    // The path is the project, the entry id and a cleaned file name: in "Site Survey: Block A.pdf"
    // the colon and the blanks become single hyphens.
    const QString path = project + QLatin1Char('/') + entry.id() + QStringLiteral("/Site-Survey-Block-A.pdf");
    EXPECT_EQ(json::textOr(row["client_entry_id"]), entry.id());
    EXPECT_EQ(json::textOr(row["workspace_id"]), workspace);
    EXPECT_EQ(json::textOr(row["created_by"]), owner.id);
    EXPECT_EQ(json::textOr(row["title"]), QStringLiteral("Site survey"));
    EXPECT_EQ(json::textOr(row["issued_by"]), QStringLiteral("Builder Ltd"));
    EXPECT_EQ(json::textOr(row["revision_reference"]), QStringLiteral("Issue 1"));
    // The series key joins report type and reference in lower case, with the hyphen of "SVY-1"
    // turned into a blank. As the first document in that series, this one gets sequence 1 and the
    // label "Issue 1".
    EXPECT_EQ(json::textOr(row["revision_series_key"]), QStringLiteral("site survey|svy 1"));
    EXPECT_EQ(row["revision_sequence"], 1);
    EXPECT_EQ(row["file_size_bytes"], bytes.size());
    EXPECT_EQ(json::textOr(row["file_sha256"]),
              QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    // Midnight on 1 April at +01:00 is 23:00 UTC on 31 March, and 18:00 on 30 April is 17:00 UTC.
    // The database does the comparison, so the way it prints timestamps does not matter.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT period_start = '2026-03-31T23:00:00Z' AND period_end = "
                                              "'2026-04-30T17:00:00Z' FROM report_exports WHERE project_id = $1::uuid"),
                               {project}),
              QStringLiteral("true"));
    EXPECT_EQ(json::textOr(row["storage_path"]), path);
    EXPECT_EQ(object(path), bytes);
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT metadata->>'mimetype' FROM storage.objects WHERE bucket_id = "
                                              "'report-exports' AND name = $1"),
                               {path}),
              QStringLiteral("application/pdf"));
    EXPECT_EQ(entry.remoteId(), json::textOr(row["id"]));
    EXPECT_EQ(entry.remoteStoragePath(), path);
    // No project is left on the waiting list once both row and object are stored.
    EXPECT_TRUE(pendingReportExportProjects().isEmpty());

    {
        // While this object lives, the app-data folder is a different and empty one. openDevice
        // has to follow, since the register made in SetUp works on the preferences opened before.
        TempAppData secondDevice;
        openDevice();
        const ReportExportLogEntry seen = onlyEntry();
        EXPECT_EQ(seen.id(), entry.id());
        EXPECT_EQ(seen.revisionLabel(), QStringLiteral("Issue 1"));
        // Loading the log brings the row but not the PDF. The bytes are fetched when the copy is
        // asked for.
        EXPECT_FALSE(seen.hasPdfCopy());
        EXPECT_EQ(run(reg->loadPdfCopyForReportExportEntry(seen)), bytes);
        // Kept on that device from then on.
        EXPECT_TRUE(onlyEntry().hasPdfCopy());
    }
    // The second folder is gone at the end of the block, so the preferences and the register are
    // opened again on the first one.
    openDevice();
}

TEST_F(ReportExportBackendTest, existingObjectWithTheSameBytesIsAcceptedAndOtherBytesGiveAMetadataRowUntilItIsCleared) {
    // An earlier attempt left this entry's PDF in the bucket: the row is written.
    const QByteArray bytes = pdf("retry");
    const auto issue = survey(bytes);
    // The entry is built by hand and not recorded through the register, because its object path
    // must be known before anything is uploaded.
    const ReportExportLogEntry::Issue fields{.projectId = project, .workspaceId = workspace,
                                             .reportType = issue.reportType, .title = issue.title,
                                             .reference = issue.reference, .fileName = issue.fileName};
    const ReportRevisionAssignment revision{QStringLiteral("site survey|svy 1"), 1, QStringLiteral("Issue 1"), std::nullopt};
    const ReportExportLogEntry retried = ReportExportLogEntry::create(fields, bytes, revision);
    ASSERT_EQ(BackendClient(owner.token).send("POST", QStringLiteral("/storage/v1/object/report-exports/") + reportExportObjectPath(retried),
                                              bytes, {{"Content-Type", "application/pdf"}}).status, 200);
    // The upload meets an object that is already there. As its bytes are the same, the sync treats
    // it as its own and goes on to write the row.
    const auto synced = run(remote->syncEntry(retried));
    ASSERT_TRUE(synced);
    EXPECT_EQ(synced->remoteStoragePath(), reportExportObjectPath(retried));

    // Other bytes under the path: the entry is registered by its metadata alone.
    const ReportExportLogEntry clashing = ReportExportLogEntry::create(fields, pdf("mine"), revision);
    const QString path = reportExportObjectPath(clashing);
    ASSERT_EQ(BackendClient(owner.token).send("POST", QStringLiteral("/storage/v1/object/report-exports/") + path,
                                              pdf("someone else's"), {{"Content-Type", "application/pdf"}}).status, 200);
    // Saved on this device first: the last part of the test loads the entry back and needs its PDF
    // to finish the upload.
    run(reg->saveLocal(clashing));
    const auto registered = run(remote->syncEntry(clashing));
    ASSERT_TRUE(registered);
    // A remote id without a remote PDF is the state in between: the row exists, and the document
    // is still to follow.
    EXPECT_TRUE(registered->remoteId());
    EXPECT_FALSE(registered->hasRemotePdfCopy());
    // Keeps the remote id on the device. The later sync relies on it to complete this row and not
    // add another.
    run(reg->saveLocal(*registered));
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM report_exports WHERE project_id = $1::uuid"), {project}),
              QStringLiteral("2"));
    // Nothing more is piled up while the clash lasts.
    EXPECT_FALSE(run(remote->syncEntry(*registered)));

    {
        TempAppData secondDevice;
        openDevice();
        const auto entries = run(reg->loadReportExportLog(project));
        ASSERT_EQ(entries.size(), 2);
        // The log holds both entries, so the clashing one is looked up by its id. The ASSERT after
        // it guards the dereferences that follow.
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.id() == clashing.id(); });
        ASSERT_NE(found, entries.end());
        EXPECT_EQ(found->title(), QStringLiteral("Site survey"));
        EXPECT_EQ(found->fileSha256(), clashing.fileSha256());
        EXPECT_EQ(found->remoteId(), registered->remoteId());
        EXPECT_FALSE(found->hasRemotePdfCopy());
    }
    openDevice();

    // Once the clash is gone, the next upload completes the same row.
    BackendClient(owner.token).remove(QStringLiteral("/storage/v1/object/report-exports/") + path);
    const auto entries = run(reg->loadReportExportLog(project));
    const auto waiting = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.id() == clashing.id(); });
    ASSERT_NE(waiting, entries.end());
    ASSERT_TRUE(waiting->hasPdfCopy());
    const auto completed = run(remote->syncEntry(*waiting));
    ASSERT_TRUE(completed);
    // The same remote id and an unchanged count of two show that the existing row was updated and
    // no third one inserted.
    EXPECT_EQ(completed->remoteId(), registered->remoteId());
    EXPECT_EQ(completed->remoteStoragePath(), path);
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM report_exports WHERE project_id = $1::uuid"), {project}),
              QStringLiteral("2"));
    // Completing the row must fill in the path and leave the entry id as it was, since devices
    // match their own entries by that id.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT client_entry_id || ' ' || storage_path FROM report_exports WHERE id = $1::uuid"),
                               {*registered->remoteId()}),
              clashing.id() + QLatin1Char(' ') + path);
    EXPECT_EQ(object(path), pdf("mine"));
}

// A row and a local entry with the same entry id are merged into one. The device's own fields win,
// and the backend adds its row id and the storage path.
TEST_F(ReportExportBackendTest, localEntriesKeepTheirFieldsAndGainTheBackendsIdsAndBlankPathsAreLeftOut) {
    recordOffline(survey(pdf("offline")));
    const ReportExportLogEntry local = reg->loadLocal(project).first();
    // Another device stored this entry (with its own view of the title); a row without a path too.
    Json row = local.toDatabaseJson();
    // A different title on the backend's side makes it visible which side wins.
    row["title"] = "Title as another device wrote it";
    row["storage_path"] = (project + QStringLiteral("/") + local.id() + QStringLiteral("/x.pdf")).toStdString();
    const QString rowId = json::textOr(fixture.insert(QStringLiteral("report_exports"), row)["id"]);
    // A copy with its own entry id and a path made of blanks. If it were not left out, onlyEntry
    // below would find two entries.
    Json blank = row;
    blank["client_entry_id"] = "pdf-blank";
    blank["storage_path"] = "  ";
    fixture.insert(QStringLiteral("report_exports"), blank);

    const ReportExportLogEntry merged = onlyEntry();
    EXPECT_EQ(merged.id(), local.id());
    EXPECT_EQ(merged.title(), QStringLiteral("Site survey"));
    EXPECT_EQ(merged.remoteId(), rowId);
    EXPECT_EQ(merged.remoteStoragePath(), json::textOr(row["storage_path"]));
    EXPECT_TRUE(merged.hasPdfCopy());
}

// A log shown on a page that closes mid-load finishes after its register is gone.
TEST_F(ReportExportBackendTest, aLogLoadFinishesAfterItsRegisterIsGone) {
    recordOffline(survey(pdf("offline")));
    // The task is kept, not awaited. A QCoro task starts running when it is called, so the load is
    // under way when the register is destroyed on the next line. It has to hold on to what it
    // still needs and must not reach back into the register.
    QCoro::Task<QList<ReportExportLogEntry>> loading = reg->loadReportExportLog(project);
    reg.reset();
    const QList<ReportExportLogEntry> entries = run(std::move(loading));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries.first().hasPdfCopy());
}

// The hash kept in the entry decides which bytes may be returned. The device's copy is checked
// first, then the one in the bucket, and a copy that does not match is not returned.
TEST_F(ReportExportBackendTest, anAlteredLocalCopyIsReplacedByTheVerifiedOriginalFromTheBucket) {
    const QByteArray original = pdf("original");
    run(reg->recordPdfReportExport(survey(original)));
    const ReportExportLogEntry entry = onlyEntry();
    // Written straight into the store, past the register, so the entry still holds the hash of the
    // original.
    defaultReportPdfCopyStore()->write(entry.id(), pdf("altered on disk"));

    EXPECT_EQ(run(reg->loadPdfCopyForReportExportEntry(onlyEntry())), original);
    // The fetched original also replaces the altered copy on the device, so it is not merely
    // returned once.
    EXPECT_EQ(defaultReportPdfCopyStore()->read(entry.id()), original);

    // An original in the bucket that no longer matches is never handed out either.
    defaultReportPdfCopyStore()->write(entry.id(), pdf("altered again"));
    // Replacing an existing object takes the service client and the x-upsert header. After this
    // neither copy matches the recorded hash, so the load has to give nothing.
    ASSERT_EQ(BackendClient::service().send("POST", QStringLiteral("/storage/v1/object/report-exports/") + *entry.remoteStoragePath(),
                                            pdf("replaced in the bucket"), {{"Content-Type", "application/pdf"}, {"x-upsert", "true"}})
                  .status,
              200);
    EXPECT_EQ(run(reg->loadPdfCopyForReportExportEntry(onlyEntry())), std::nullopt);
}

TEST_F(ReportExportBackendTest, aTableOfAnOlderLayoutGetsTheObjectRemovedAndAMetadataRowReadBackAsTheFullEntry) {
    // The trigger fires on this title alone, so other inserts into the shared table go through.
    // The unique suffix keeps the function and trigger names from colliding with those of another
    // run.
    const QString marker = QStringLiteral("older-") + BackendFixture::uniqueSuffix();
    const QString trigger = QStringLiteral("report_exports_test_layout_") + BackendFixture::uniqueSuffix();
    // Answers the full row as a table without the newer columns would.
    fixture.execute(QStringLiteral("CREATE FUNCTION app_private.%1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                   "IF NEW.title = '%2' THEN RAISE EXCEPTION 'column \"revision_series_key\" does not exist' "
                                   "USING ERRCODE = '42703'; END IF; RETURN NEW; END $$; CREATE TRIGGER %1 BEFORE INSERT ON "
                                   "public.report_exports FOR EACH ROW EXECUTE FUNCTION app_private.%1();")
                        .arg(trigger, marker));
    // The full row has the marker as its title and is refused with 42703, PostgreSQL's code for an
    // undefined column. The metadata row has no title, so the trigger's comparison yields null and
    // lets it through.
    auto issue = survey(pdf("older layout"));
    issue.title = marker;
    run(reg->recordPdfReportExport(issue));
    // Dropped as soon as the recording is done, because the trigger belongs to the shared table
    // and would outlast this test.
    fixture.execute(QStringLiteral("DROP TRIGGER %1 ON public.report_exports; DROP FUNCTION app_private.%1();").arg(trigger));

    const Json stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    // The prefix marks a row that has no object behind it; its path is not a place in the bucket.
    EXPECT_TRUE(json::textOr(stored[0]["storage_path"]).startsWith(QStringLiteral("corvane-log-json:")));
    EXPECT_TRUE(stored[0]["title"].is_null());
    // Object names begin with the project id, which is 36 characters long as text, so this finds
    // everything stored for the project. No PDF may stay in the bucket without a row that points
    // to it.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM storage.objects WHERE bucket_id = 'report-exports' "
                                              "AND left(name, 36) = $1"),
                               {project}),
              QStringLiteral("0"));
    const ReportExportLogEntry local = reg->loadLocal(project).first();
    EXPECT_EQ(local.remoteId(), json::textOr(stored[0]["id"]));
    // The entry has a remote id but no remote PDF, so this device does not take the prefixed path
    // for a document it could fetch.
    EXPECT_FALSE(local.hasRemotePdfCopy());

    TempAppData secondDevice;
    openDevice();
    const ReportExportLogEntry seen = onlyEntry();
    EXPECT_EQ(seen.id(), local.id());
    // The title column of this row is null, so the title shown here has to be rebuilt from what
    // the metadata row carries.
    EXPECT_EQ(seen.title(), marker);
    EXPECT_EQ(seen.fileSha256(), local.fileSha256());
    EXPECT_EQ(seen.revisionLabel(), QStringLiteral("Issue 1"));
}

TEST_F(ReportExportBackendTest, rowsAreReadInPagesOfFiveHundred) {
    // 1200 rows need two full pages and one of 200. With 500 the first page is exactly full, so
    // the reader cannot yet tell that it was the last one and must end properly when nothing
    // follows.
    for (const int count : {1200, 500}) {
        // A new project for each count keeps the rows of one round out of the other.
        const QString paged = fixture.createProject(workspace, QStringLiteral("Paged"));
        // generated_at grows by one minute per row, which gives the rows a definite order: the
        // highest number is the newest.
        fixture.execute(QStringLiteral("INSERT INTO report_exports (client_entry_id, project_id, workspace_id, storage_path, "
                                       "generated_at) SELECT 'pdf-' || n, '%1', '%2', '%1/pdf-' || n || '/a.pdf', "
                                       "'2026-01-01T00:00:00Z'::timestamptz + n * interval '1 minute' FROM "
                                       "generate_series(1, %3) n")
                            .arg(paged, workspace)
                            .arg(count));
        const auto entries = run(remote->loadEntries(paged));
        ASSERT_EQ(entries.size(), count);
        // Paging errors could cancel out in the total, with one row read twice and another missed,
        // so the distinct ids are counted as well.
        QSet<QString> ids;
        for (const auto& entry : entries) {
            ids.insert(entry.id());
        }
        EXPECT_EQ(ids.size(), count) << "no row twice, none left out";
        // The newest row comes first across all pages: for 1200 rows the list runs from pdf-1200
        // down to pdf-1.
        EXPECT_EQ(entries.first().id(), QStringLiteral("pdf-%1").arg(count));
        EXPECT_EQ(entries.last().id(), QStringLiteral("pdf-1"));
    }
}

// Drops columns of `report_exports` for one test and puts them back (empty) afterwards.
class DroppedColumns {
public:
    // The change is made to the table itself, so it affects all users of this database until the
    // destructor runs. Keep the object in a narrow block. One ALTER statement drops all the
    // columns together, so a failure leaves none of them half done.
    DroppedColumns(const BackendFixture& fixture, QStringList columns) : m_fixture(fixture), m_columns(std::move(columns)) {
        QStringList drops;
        for (const QString& column : m_columns) {
            drops << QStringLiteral("DROP COLUMN ") + column;
        }
        m_fixture.execute(QStringLiteral("ALTER TABLE public.report_exports ") + drops.join(QStringLiteral(", ")));
    }
    ~DroppedColumns() {
        // Lists the columns that are not text. A column missing here is put back as text, so
        // dropping another one of a different type means adding it to this list.
        static const QHash<QString, QString> types = {{QStringLiteral("revision_sequence"), QStringLiteral("integer")},
                                                      {QStringLiteral("file_size_bytes"), QStringLiteral("bigint")},
                                                      {QStringLiteral("period_start"), QStringLiteral("timestamptz")},
                                                      {QStringLiteral("period_end"), QStringLiteral("timestamptz")}};
        QStringList adds;
        for (const QString& column : m_columns) {
            adds << QStringLiteral("ADD COLUMN %1 %2").arg(column, types.value(column, QStringLiteral("text")));
        }
        m_fixture.execute(QStringLiteral("ALTER TABLE public.report_exports ") + adds.join(QStringLiteral(", ")));
        // A service worker re-reads its column list on a miss only when its last read is over 250 ms
        // old; the next test must not meet a worker still holding the narrow layout.
        QThread::msleep(300);
    }

private:
    // A reference, so the fixture must outlive this object; the destructor still runs a statement
    // through it.
    const BackendFixture& m_fixture;
    QStringList m_columns;
};

// Each block takes away more columns than the one before, and the read must still return the row
// with whatever is left. The order of the blocks matters: columns come back empty, so a later
// block can check only values that no earlier block has dropped.
TEST_F(ReportExportBackendTest, readsNarrowThroughTheColumnListsDownToTheOldestLayout) {
    run(reg->recordPdfReportExport(survey(pdf("full"))));
    const ReportExportLogEntry recorded = reg->loadLocal(project).first();
    // Dropped in all three blocks. Without these columns the entry simply has no revision
    // sequence, while its id and hash are still read.
    const QStringList series{QStringLiteral("revision_series_key"), QStringLiteral("revision_sequence"),
                             QStringLiteral("supersedes_client_entry_id")};
    {
        const DroppedColumns dropped(fixture, series);
        const auto entries = run(remote->loadEntries(project));
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries[0].id(), recorded.id());
        EXPECT_EQ(entries[0].fileSha256(), recorded.fileSha256());
        EXPECT_EQ(entries[0].revisionSequence(), std::nullopt);
    }
    {
        const DroppedColumns dropped(fixture, series + QStringList{QStringLiteral("file_sha256")});
        const auto entries = run(remote->loadEntries(project));
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries[0].title(), QStringLiteral("Site survey"));
        // Without its column the hash is unset, not an empty text, so it cannot be mistaken for a
        // recorded one.
        EXPECT_EQ(entries[0].fileSha256(), std::nullopt);
    }
    {
        // What remains still includes the row id, the storage path and the report type, which are
        // the values checked below.
        const DroppedColumns dropped(
            fixture, series + QStringList{QStringLiteral("file_sha256"), QStringLiteral("client_entry_id"), QStringLiteral("title"),
                                          QStringLiteral("reference"), QStringLiteral("issued_to"), QStringLiteral("issued_by"),
                                          QStringLiteral("issue_status"), QStringLiteral("revision_reference"),
                                          QStringLiteral("period_start"), QStringLiteral("period_end"),
                                          QStringLiteral("file_name"), QStringLiteral("file_size_bytes")});
        const auto entries = run(remote->loadEntries(project));
        ASSERT_EQ(entries.size(), 1);
        // With no client_entry_id to read, the row's own id stands in as the entry id.
        EXPECT_EQ(entries[0].id(), entries[0].remoteId());
        EXPECT_EQ(entries[0].remoteStoragePath(), recorded.remoteStoragePath());
        EXPECT_EQ(entries[0].reportType(), QStringLiteral("Site Survey"));
        // Without its entry id the row cannot be matched to the device's own entry: both show.
        EXPECT_EQ(run(reg->loadReportExportLog(project)).size(), 2);
    }
    // All columns are back but empty in this row, and it must still be read as one entry.
    EXPECT_EQ(run(remote->loadEntries(project)).size(), 1);
}

// Someone without a right to the project's register issues a document: the backend will never
// take the row, so the recording fails with its words instead of waiting for ever unseen.
TEST_F(ReportExportBackendTest, aRecordingTheBackendRefusesForGoodFailsAndIsNotLeftWaiting) {
    const TestUser outsider = fixture.createUser(QStringLiteral("register-outsider"));
    // The outsider has a workspace of their own, but survey still names the owner's project and
    // workspace, so the user is valid and only the right to this register is missing.
    fixture.createWorkspace(outsider);
    // The register and its remote stay as they are. They share this client, so from here on their
    // calls are made as the outsider.
    corvane::testing::callAs(*client, outsider.token);
    // The flag shows that the exception was really thrown. A bare EXPECT_THROW would not let the
    // test look at its status and message.
    bool refused = false;
    try {
        run(reg->recordPdfReportExport(survey(pdf("refused issue"))));
    } catch (const backend::BackendError& error) {
        refused = true;
        // Integer division accepts the whole 4xx range, for example 403 / 100 = 4, which means the
        // backend refused the request and did not merely fail to answer.
        EXPECT_EQ(error.status() / 100, 4) << error.what();
        EXPECT_FALSE(error.message().isEmpty());
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(reg->loadLocal(project).isEmpty()) << "nothing is listed as issued";
    EXPECT_EQ(storedRows(project), 0);
    // Runs the upload pass for waiting documents afterwards: the refused one must not come back
    // through it, neither on the device nor as a new attempt.
    run(syncPendingPdfReportExports(*reg, workspace));
    EXPECT_TRUE(reg->loadLocal(project).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::issued_documents
