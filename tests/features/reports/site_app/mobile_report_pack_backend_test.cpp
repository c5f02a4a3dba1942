// A visit's report pack built, zipped, published and recorded through the local backend.
#include "features/reports/site_app/mobile_report_pack_files.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/pdf/pdf_output.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/platform/share/share_services.h"
#include "core/storage/app_preferences.h"
#include "core/zip/zip_reader.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/mobile/domain/mobile_programme.h"
#include "features/programme/title_defaults/programme_defaults_storage.h"
#include "features/reports/data/progress_report_draft_storage.h"
#include "features/reports/data/progress_report_pdf_service.h"
#include "features/reports/domain/mobile_programme_snapshot_readers.h"
#include "features/reports/site_app/mobile_progress_report.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"
#include "support/zone_scope.h"

#include <QUrlQuery>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane::reports {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using actions::ProjectActionItem;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;

// The tests are plain functions, so each coroutine is driven to its end here, with a 90 second
// limit, before the next line runs. Backend writes therefore happen in the order of the calls. A
// Task<void> takes the overload below, since a non-template match wins over a template.
template <typename T> T runTask(QCoro::Task<T> task) { return async::runToCompletion(std::move(task), 90s); }
void runTask(QCoro::Task<void> task) { async::runToCompletion(std::move(task), 90s); }

DateTime at(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// The client acts as the given user: its token source hands out that user's token on each request
// for one. The token is captured by value, so the client does not refer to the TestUser once this
// returns.
std::unique_ptr<backend::SupabaseClient> clientFor(const TestUser& user) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    auto client = std::make_unique<backend::SupabaseClient>(options);
    const QString token = QString::fromLatin1(user.token);
    client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    return client;
}

// Takes the place of the platform's share sheet and keeps what was last handed to it. A second
// file share would overwrite the fields of the first, so a test checks that calls is 1 before it
// trusts them. Text shares complete but leave no trace.
class RecordingShareSheet final : public ShareSheet {
public:
    QCoro::Task<void> shareText(QString, QString, QRect) override { co_return; }
    QCoro::Task<void> shareFile(QByteArray bytes, QString fileName, QString mimeType, QString subject, QString text,
                                QRect) override {
        // The parameters hide the members of the same name, so without this-> each line would
        // assign a parameter to itself and record nothing.
        this->bytes = bytes;
        this->fileName = fileName;
        this->mimeType = mimeType;
        this->subject = subject;
        this->text = text;
        ++calls;
        co_return;
    }
    QByteArray bytes;
    QString fileName, mimeType, subject, text;
    int calls = 0;
};

// Says it is mounted and accepts every review at once, so that PDF output passing through a
// preview never waits for a person.
class SilentPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest) override { co_return true; }
};

class MobileReportPackBackendTest : public ::testing::Test {
protected:
    // Preferences left open by an earlier test are closed before the platform starts again; the
    // temporary app data is a member and already exists by then. The ids then feed one another:
    // user, workspace, project. The backend client comes after the user because it carries that
    // user's token.
    void SetUp() override {
        closeAppPreferencesForTesting();
        runTask(initialiseAppPlatform());
        programme::resetProgrammeDefaultsRefreshesForTesting();
        registerMobileProgrammeSnapshotReaders();
        owner = fixture.createUser(QStringLiteral("pack-owner"));
        workspace = fixture.createWorkspace(owner);
        project.id = fixture.createProject(workspace, QStringLiteral("Elm Court"), Json{{"client_name", "Harbour Homes"}});
        project.projectName = QStringLiteral("Elm Court");
        project.workspaceId = workspace;
        project.clientName = QStringLiteral("Harbour Homes");
        backend::setSupabase(clientFor(owner));
        ShareSheet::install(share);
    }
    // The share sheet, snapshot readers and backend client are set for the whole process, so they
    // are taken down after each test. This runs before the members are destroyed, while the
    // backend fixture and the temporary app data still exist.
    void TearDown() override {
        ShareSheet::install(nullptr);
        mobile::registerMobileProgrammeSnapshotReaders({});
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // One id serves as reference and title too, and all three timestamps are equal. Callers
    // overwrite only what matters to their case.
    ProjectActionItem record(const QString& id, const QString& category, const char* raised) const {
        ProjectActionItem item;
        item.id = id;
        item.projectId = project.id;
        item.workspaceId = workspace;
        item.reference = id;
        item.category = category;
        item.title = id;
        item.raisedAt = at(raised);
        item.createdAt = item.raisedAt;
        item.updatedAt = item.raisedAt;
        return item;
    }

    // Week 7 on Wednesday 4 March 2026, with its frozen programme; week 6 the week before.
    QList<ProjectActionItem> visitRecords() const {
        // Week 6 marks where the update covered by week 7 begins. A record after 25 February 09:00
        // belongs to week 7: the diary of 3 March does, the one of 20 February does not.
        ProjectActionItem week6 = record(QStringLiteral("visit-6"), QStringLiteral("Site meeting report"),
                                         "2026-02-25T09:00:00");
        week6.title = QStringLiteral("Week 6");
        week6.tags = {QStringLiteral("mobile"), QStringLiteral("site-report")};
        ProjectActionItem week7 = record(QStringLiteral("visit-7"), QStringLiteral("Site meeting report"),
                                         "2026-03-04T09:00:00");
        week7.title = QStringLiteral("Week 7");
        week7.ownerCompany = QStringLiteral("Harbour Homes");
        week7.tags = {QStringLiteral("mobile"), QStringLiteral("site-report")};
        // This is the only task in the frozen programme, so its 40 per cent is also the overall
        // progress that the first test finds stored after sharing.
        programme::ProgrammeTask task;
        task.id = QStringLiteral("t1");
        task.taskName = QStringLiteral("Pour ground slab");
        task.startDate = at("2026-03-02T00:00:00");
        task.endDate = at("2026-03-06T00:00:00");
        task.progressPercentage = 40;
        // The entry takes the visit's id and raised time, so both must be set on week7 before this
        // line. It is what makes the programme option available for this visit.
        week7.clientJournal = {mobile::programmeSnapshotJournalEntry(at("2026-03-04T08:00:00"), week7.id, {task},
                                                                     week7.raisedAt, 7)};
        ProjectActionItem note = record(QStringLiteral("SN-001"), QStringLiteral("Site note"), "2026-03-04T09:10:00");
        // The tag repeats the id of week7; change one and the other must follow.
        note.tags = {QStringLiteral("site-report:visit-7")};
        note.details = QStringLiteral("Slab pour confirmed");
        ProjectActionItem rfi = record(QStringLiteral("RFI-001"), QStringLiteral("RFI"), "2026-03-03T09:00:00");
        ProjectActionItem oldDiary = record(QStringLiteral("DSD-001"), QStringLiteral("Daily site diary"),
                                            "2026-02-20T17:00:00");
        ProjectActionItem diary = record(QStringLiteral("DSD-002"), QStringLiteral("Daily site diary"),
                                         "2026-03-03T17:00:00");
        diary.title = QStringLiteral("Daily Site Diary");
        // The order counts: both tests take the report as records[1].
        return {week6, week7, note, rfi, oldDiary, diary};
    }

    static void expectValidPdf(const QByteArray& bytes, const QString& name) {
        // Starting at -1 keeps a check that never set the code from passing as 0. qpdf also
        // returns a non-zero code for mere warnings, so a damaged but readable PDF fails as well.
        int exitCode = -1;
        const QString check =
            corvane::testing::popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &exitCode);
        EXPECT_EQ(exitCode, 0) << name.toStdString() << ": " << check.toStdString();
    }

    // Members are built in this order and destroyed in reverse. The zone is set before the clock
    // parses its start time, and both are in place before the backend fixture is made.
    corvane::testing::ZoneScope zone{"Europe/London"};
    corvane::testing::TempAppData appData;
    corvane::testing::FakeClock clock{at("2026-03-04T16:00:00")};
    BackendFixture fixture;
    TestUser owner;
    QString workspace;
    projects::Project project;
    // The fixture keeps its own reference, so a test can read what was shared after the installed
    // sheet has taken its part.
    std::shared_ptr<RecordingShareSheet> share = std::make_shared<RecordingShareSheet>();
    PdfOutputPreviewScope previewScope{std::make_shared<SilentPreview>()};
};

TEST_F(MobileReportPackBackendTest, theZipHoldsTheChosenPdfsInOptionOrderAndRecordsAllButTheSavedCopy) {
    const QList<ProjectActionItem> records = visitRecords();
    const ProjectActionItem report = records[1];

    // A PDF the desktop already issued during this update, and one from before it.
    const QByteArray savedPdf = buildProgressReportPdfBytes(
        runTask(buildMobileFullProgressReportPack(records, {}, project, report, {})));
    // The saved report is entered under its own reference, VAL-1, and holds real PDF bytes,
    // because the test later runs them through qpdf and compares them byte for byte with the zip
    // entry.
    issued_documents::PdfReportExport saved;
    saved.bytes = savedPdf;
    saved.fileName = QStringLiteral("valuation.pdf");
    saved.projectId = project.id;
    saved.reference = QStringLiteral("VAL-1");
    saved.reportType = QStringLiteral("Valuation");
    saved.title = QStringLiteral("Valuation 3");
    saved.workspaceId = workspace;
    runTask(issued_documents::recordPdfReportExport(saved));
    // The log starts at one entry, so whatever else is found at the end was added by the share.
    ASSERT_EQ(runTask(issued_documents::loadReportExportLog(project.id)).size(), 1);

    std::optional<ProgressReportPack> prepared;
    QWidget screen;
    // The getter captures prepared by reference and is given while it is still empty. The
    // assignment further down is seen through the same options without listing them again. For
    // that, prepared has to outlive the options.
    const QList<MobileReportPackOption> options = runTask(
        mobileReportPackOptions(&screen, records, [&prepared] { return prepared; }, {}, project, report));
    QStringList keys;
    for (const MobileReportPackOption& option : options) {
        keys << option.key;
    }
    // This stops the test when fewer than six keys came back, because the lines below index up to
    // 5. The exact count is a separate expectation that lets the test go on.
    ASSERT_GE(keys.size(), 6) << keys.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(keys.mid(0, 4), (QStringList{QStringLiteral("programme"), QStringLiteral("site-notes"),
                                           QStringLiteral("photo-log"), QStringLiteral("progress")}));
    EXPECT_TRUE(keys[4].startsWith(QStringLiteral("diary-"))) << keys[4].toStdString();
    EXPECT_EQ(keys.size(), 6) << "one diary of this update; the week-6 diary is not offered";
    EXPECT_TRUE(keys[5].startsWith(QStringLiteral("desktop-")));
    EXPECT_TRUE(options[0].available) << "the visit's frozen programme";
    // No photo is among the records or handed in, so the photo log is listed but cannot be chosen.
    EXPECT_FALSE(options[2].available);
    EXPECT_TRUE(options[5].savedCopy);
    // The title takes the diary's own day, 3 March, and not the visit's, 4 March.
    EXPECT_EQ(options[4].title, QStringLiteral("Daily Site Diary - 03.03.26"));

    QSet<QString> selected = mobileDefaultReportPackSelection(options, report, false);
    EXPECT_EQ(selected, (QSet<QString>{QStringLiteral("programme"), QStringLiteral("site-notes"),
                                       QStringLiteral("progress")}));
    // Diaries and saved copies are not ticked by default. Adding one of each to the three defaults
    // gives the five PDFs expected below.
    selected << keys[4] << keys[5];

    // The progress report goes out only once it was prepared.
    EXPECT_THROW(runTask(buildMobileClientReportPackFiles(options, selected)), std::exception);
    // Once this is assigned, the getter given to the options returns a pack, and the selection
    // refused just above can be built.
    prepared = runTask(buildMobileFullProgressReportPack(records, {}, project, report, selected));

    MobileReportPackRequest request{records, {}, project, report, options, selected, prepared};
    runTask(shareMobileReportPackZip(request, &screen, QRect()));

    ASSERT_EQ(share->calls, 1);
    EXPECT_EQ(share->mimeType, QStringLiteral("application/zip"));
    // The zip name puts the date before the week, while the PDF names inside put the week first.
    EXPECT_EQ(share->fileName, QStringLiteral("Elm Court - Progress Report - 04-03-2026 - Week 7.zip"));
    EXPECT_EQ(share->subject, QStringLiteral("Elm Court - Week 7"));
    EXPECT_EQ(share->text, QStringLiteral("Week 7 report pack containing 5 PDFs."));
    const zip::ZipReader zip(share->bytes);
    // The entries follow the option list, since a QSet has no order of its own. The diary is dated
    // 03-03 after its own day. The saved copy is named after its title, Valuation 3, and not its
    // stored name valuation.pdf.
    const QStringList expected{QStringLiteral("Elm Court - Adjusted Programme - Week 7 - 04-03-2026.pdf"),
                               QStringLiteral("Elm Court - Site Meeting Notes - Week 7 - 04-03-2026.pdf"),
                               QStringLiteral("Elm Court - Progress Report - Week 7 - 04-03-2026.pdf"),
                               QStringLiteral("Elm Court - Daily Site Diary - Week 7 - 03-03-2026.pdf"),
                               QStringLiteral("Elm Court - Valuation 3 - Week 7 - 04-03-2026.pdf")};
    EXPECT_EQ(zip.entryNames(), expected);
    for (const QString& name : zip.entryNames()) {
        expectValidPdf(zip.read(name), name);
    }
    // The saved copy goes in unchanged; it is not built anew.
    EXPECT_EQ(zip.read(expected[4]), savedPdf);

    QStringList registered;
    for (const issued_documents::ReportExportLogEntry& entry :
         runTask(issued_documents::loadReportExportLog(project.id))) {
        // Title and reference are joined so that one comparison covers both. Sorting both lists
        // leaves the order of the log out of the test.
        registered << entry.title() + QStringLiteral(" | ") + entry.reference();
    }
    registered.sort();
    const QString reference = QStringLiteral("Week 7 - 04/03/2026");
    // The programme document built for the pack is entered once, under the pack's reference.
    QStringList wanted{QStringLiteral("Adjusted programme | ") + reference,
                       QStringLiteral("Daily Site Diary - 03.03.26 | ") + reference,
                       QStringLiteral("Full Progress Report | ") + reference,
                       QStringLiteral("Site Meeting Notes | ") + reference, QStringLiteral("Valuation 3 | VAL-1")};
    // Four entries are new and the fifth is the one made at the start. Lists keep duplicates, so a
    // second entry for the valuation or the programme would fail the comparison.
    wanted.sort();
    EXPECT_EQ(registered, wanted) << registered.join(QLatin1Char('\n')).toStdString();

    // Sharing also stores the project's progress: 40 from the single frozen task, reported on 4
    // March.
    const QHash<QString, ProgressReportSnapshot> progress = runTask(loadProgressReportSnapshots({project.id}));
    ASSERT_TRUE(progress.contains(project.id));
    EXPECT_EQ(progress[project.id].actualProgress, 40);
    EXPECT_EQ(progress[project.id].lastReportedAt.date(), QDate(2026, 3, 4));
}

TEST_F(MobileReportPackBackendTest, aClientLinkPublishesThePackAndAProjectWithoutWorkspaceIsRefused) {
    const QList<ProjectActionItem> records = visitRecords();
    const ProjectActionItem report = records[1];
    QWidget screen;
    // The getter for a prepared progress report is left empty here. That is enough because only
    // the site notes are selected.
    const QList<MobileReportPackOption> options =
        runTask(mobileReportPackOptions(&screen, records, {}, {}, project, report));
    const QSet<QString> selected{QStringLiteral("site-notes")};

    MobileReportPackRequest request{records, {}, project, report, options, selected, std::nullopt};
    const QUrl link = runTask(createMobileClientReportPack(request));
    EXPECT_EQ(link.path(), QStringLiteral("/functions/v1/client-report-pack"));
    // The token in the link is the key to the rest of this test: it finds the database row and
    // forms part of the storage path.
    const QString token = QUrlQuery(link).queryItemValue(QStringLiteral("token"));
    ASSERT_FALSE(token.isEmpty());
    const Json packs = fixture.sql(QStringLiteral("SELECT site_report_id, title, week_label FROM client_report_packs "
                                                  "WHERE share_token = $1"),
                                   {token});
    ASSERT_EQ(packs.size(), 1);
    EXPECT_EQ(json::textOr(packs[0]["site_report_id"]), QStringLiteral("visit-7"));
    EXPECT_EQ(json::textOr(packs[0]["week_label"]), QStringLiteral("Week 7"));
    // Files lie under project id, then token, so the pattern counts those of this link alone. One
    // selected option gives one object.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM storage.objects WHERE bucket_id = "
                                              "'client-report-packs' AND name LIKE $1"),
                               {project.id + QLatin1Char('/') + token + QStringLiteral("/%")}),
              QStringLiteral("1"));
    // Publishing a link enters the report in the export log, just as sharing a zip does.
    EXPECT_EQ(runTask(issued_documents::loadReportExportLog(project.id)).size(), 1);

    // Two spaces rather than an empty text: a blank workspace id counts as none.
    request.project.workspaceId = QStringLiteral("  ");
    // If nothing is thrown this stays empty, and the comparison below fails for that case too.
    QString failure;
    try {
        runTask(createMobileClientReportPack(request));
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    EXPECT_EQ(failure, QStringLiteral("This project is not linked to a workspace."));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::reports
