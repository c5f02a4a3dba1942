/*
 * Drives the reprint button of the issued PDF log from click to print and checks which bytes reach
 * the print service. Entries recorded with their PDF must open the verified original, from the
 * local copy or the storage bucket, and are not rebuilt when both fail. Older entries holding just
 * metadata go through a recreator registered for their report type, and the result is kept as
 * their copy. Clicks start asynchronous work, so the tests wait for the reprint to end before
 * looking at prints or messages, and often for the log to reload as well. The recreator registry
 * is shared between tests and is therefore cleared around each one.
 */
#include "features/reports/presentation/report_export_reprint.h"

#include "features/issued_documents/data/register_backend_fixture.h"
#include "features/reports/presentation/pdf_issue_log.h"
#include "features/reports/presentation/report_export_recreators.h"
#include "features/reports/presentation/photo_log_report_recreator.h"
#include "features/reports/presentation/site_survey_report_recreator.h"
#include "core/async/run_to_completion.h"
#include "core/async/tasks.h"
#include "core/backend/storage_bucket.h"
#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/auth/data/auth_providers.h"
#include "features/projects/data/projects_providers.h"
#include "features/programme/title_defaults/programme_defaults_storage.h"
#include "core/input/photos/preparation/test_pictures.h"
#include "support/platform/fake_print_service.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::issued_documents;
using corvane::testing::FakePrintService;
using corvane::testing::snackBarText;
using corvane::testing::waitFor;

namespace {
namespace CORVANE_UNIT_ID {

// Expected for an entry with a fingerprint when neither the local copy nor the bucket yields the
// original.
const QString kVerifiedOriginalMissing = QStringLiteral(
    "The verified original could not be retrieved, so no recreated or altered PDF was opened.");
// Expected for an entry without a fingerprint when its type has no recreator, or when the
// registered one finds no suitable records.
const QString kCannotRecreate = QStringLiteral("The original PDF is not available from this device or secure "
                                               "storage and cannot be recreated automatically. "
                                               "Open its report section and create it again once.");

// What a Poppler tool prints for the document.
QString popplerPrints(const QString& program, QStringList arguments, const QByteArray& document) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("rebuilt.pdf")));
    file.open(QIODevice::WriteOnly);
    file.write(document);
    // Closing flushes the buffered bytes to disk; the tool runs as a separate process and would
    // otherwise read an incomplete document.
    file.close();
    arguments << file.fileName();
    // Without "-" as its output name, pdftotext writes a text file beside the PDF and prints
    // nothing. pdfimages with -list prints its table by itself and needs no such argument.
    if (program == QStringLiteral("pdftotext")) {
        arguments << QStringLiteral("-");
    }
    QProcess process;
    process.start(program, arguments);
    // Waits up to 60 seconds. A tool that cannot be started leaves the output empty, so a test
    // that looks for text in it fails.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Puts a real log widget and reprint controller on top of the backend fixture, with a fake print
// service at the end of the chain. A test stores entries through the register, clicks a row, and
// reads the outcome from the recorded prints, the snack bar and the register.
class ReportExportReprintTest : public RegisterBackendTest {
protected:
    void SetUp() override {
        // The base class has to be set up first: the client, owner, project and register used
        // below come from it.
        RegisterBackendTest::SetUp();
        prints = FakePrintService::install();
        // Recreators outlive a single test, so leftovers are dropped here and again in TearDown.
        // The test for a type that cannot be rebuilt relies on starting with none registered.
        clearReportExportRecreatorsForTesting();
        container.overrideWithValue(auth::supabaseProvider, client.get());
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(owner.id));
        container.overrideWithValue(actions::offlineActionQueueProvider, queue);
        // Blocks until the queue is initialised, so the page never meets a half-prepared queue.
        corvane::async::runToCompletion(queue->initialise());
        window = std::make_unique<QWidget>();
        window->resize(1000, 900);
        log = new PdfIssueLog(window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(log);
        projects::Project opened;
        opened.id = project;
        // Differs on purpose from "Project", the name stored in the backend, so a test can tell
        // which of the two a rebuild was given.
        opened.projectName = QStringLiteral("Name when the page opened");
        reprint = new ReportExportReprint(window.get(), log, *reg, container, opened);
        // The click handler returns at once while the reprint carries on as a coroutine. That is
        // why each click in these tests is followed by a wait.
        log->setReprintAction([this](const ReportExportLogEntry& entry) {
            corvane::fireAndForget(reprint->reprintReportExport(entry));
        });
        // Needed for rowButtons, which skips buttons that are not visible; children of a window
        // that was never shown do not count as visible.
        window->show();
    }
    void TearDown() override {
        // The widgets go first, while the register and backend objects of the base class still
        // exist.
        window.reset();
        clearReportExportRecreatorsForTesting();
        RegisterBackendTest::TearDown();
    }

    QList<QPushButton*> rowButtons() const {
        QList<QPushButton*> shown;
        // findChildren also returns hidden buttons, so the visibility check below keeps just the
        // rows a user could click.
        for (QPushButton* button : log->findChildren<QPushButton*>(QStringLiteral("pdfIssueLogReprint"))) {
            if (button->isVisible()) {
                shown << button;
            }
        }
        return shown;
    }
    // Shows the register and clicks the first row's button, as the user does.
    void refreshAndClickFirstRow() {
        reprint->refreshReportExportLog();
        // The refresh fills the log later, so this polls until a row exists and accepts clicks;
        // the emptiness check comes first because first() must not be called on an empty list. A
        // failed ASSERT_TRUE leaves this helper, not the calling test.
        ASSERT_TRUE(waitFor([&] { return !rowButtons().isEmpty() && rowButtons().first()->isEnabled(); }));
        QTest::mouseClick(rowButtons().first(), Qt::LeftButton);
    }
    void waitForReprintToEnd() {
        // Covers the whole reprint, including any download, rebuild and print. Reloading the log
        // afterwards is not covered, so tests that check the new button label wait for that
        // separately.
        ASSERT_TRUE(waitFor([&] { return !reprint->reprintRunning(); }));
    }
    void removeBucketObject(const QString& path) {
        // Deletes through the service client, behind the back of the register, which still
        // believes the object is there.
        BackendClient::service().send("DELETE", QStringLiteral("/storage/v1/object/report-exports/") + path,
                                      {}, {});
    }
    // Builds an entry as older data has it: no PDF bytes and no fingerprint, so a rebuild is the
    // way to get a document. The id is fixed, so a test that needs a second old entry has to build
    // its own.
    ReportExportLogEntry metadataOnlyEntry(const char* reportType) {
        return ReportExportLogEntry::fromJson(Json{{"id", "pdf-old-1"},
                                                   {"projectId", project.toStdString()},
                                                   {"reportType", reportType},
                                                   {"title", "Photo log"},
                                                   {"reference", "PL 1"},
                                                   {"fileName", "photos.pdf"},
                                                   {"generatedAt", "2026-05-01T09:00:00.000Z"}});
    }

    std::shared_ptr<actions::OfflineActionQueue> queue = std::make_shared<actions::OfflineActionQueue>();
    ProviderContainer container;
    std::shared_ptr<FakePrintService> prints;
    std::unique_ptr<QWidget> window;
    // Not owned by the fixture: the log sits in the window's layout and is deleted with the
    // window, so neither pointer may be used after window.reset().
    PdfIssueLog* log = nullptr;
    ReportExportReprint* reprint = nullptr;
};

TEST_F(ReportExportReprintTest, opensTheVerifiedOriginalAndNeverAddsAnEntry) {
    const QByteArray original = pdf("original");
    run(reg->recordPdfReportExport(survey(original)));
    const ReportExportLogEntry entry = onlyEntry();

    refreshAndClickFirstRow();
    waitForReprintToEnd();
    // Prints add up over the whole test, so the first reprint is at index 0 and the second,
    // further down, at index 1.
    ASSERT_EQ(prints->prints().size(), 1u);
    EXPECT_EQ(prints->prints()[0].pdf, original);
    EXPECT_TRUE(snackBarText(window.get()).isEmpty());

    // The local copy was altered, the bucket still holds the original: that opens and replaces it.
    defaultReportPdfCopyStore()->write(entry.id(), pdf("altered on disk"));
    refreshAndClickFirstRow();
    waitForReprintToEnd();
    ASSERT_EQ(prints->prints().size(), 2u);
    EXPECT_EQ(prints->prints()[1].pdf, original);
    // Opening the bucket's original is not enough; the altered local file must also have been
    // overwritten with it.
    EXPECT_EQ(defaultReportPdfCopyStore()->read(entry.id()), original);
    // Two reprints still leave one entry in the log and one row in the backend, because opening a
    // document again is not a new issue.
    EXPECT_EQ(run(reg->loadReportExportLog(project)).size(), 1);
    EXPECT_EQ(storedRows(project), 1);
}

TEST_F(ReportExportReprintTest, opensNothingWhenTheVerifiedOriginalIsGone) {
    run(reg->recordPdfReportExport(survey(pdf("original"))));
    const ReportExportLogEntry entry = onlyEntry();
    // Spoils both sources in turn: the local bytes no longer fit the fingerprint, and the bucket
    // object is removed next.
    defaultReportPdfCopyStore()->write(entry.id(), pdf("altered on disk"));
    removeBucketObject(*entry.remoteStoragePath());
    // A rebuild would be possible for this type, but a fingerprinted entry is never rebuilt.
    bool rebuilt = false;
    registerReportExportRecreator(
        {QStringLiteral("Site Survey"), true},
        [&rebuilt](ReportExportRecreateInput) -> QCoro::Task<std::optional<QByteArray>> {
            // The flag belongs to the test body, so the lambda must not run after the test
            // returns. Waiting for the reprint to end keeps to that.
            rebuilt = true;
            co_return pdf("rebuilt");
        });

    refreshAndClickFirstRow();
    waitForReprintToEnd();
    EXPECT_TRUE(prints->prints().empty());
    EXPECT_FALSE(rebuilt);
    EXPECT_EQ(snackBarText(window.get()), kVerifiedOriginalMissing);
}

TEST_F(ReportExportReprintTest, rebuildsAnOldEntryWithoutCopyAndKeepsTheRebuiltCopy) {
    run(reg->saveLocal(metadataOnlyEntry("Photo Log Report")));
    registerReportExportRecreator(
        {QStringLiteral("Photo Log Report"), false},
        [](ReportExportRecreateInput input) -> QCoro::Task<std::optional<QByteArray>> {
            // With the reference "PL 1" this gives the same bytes as pdf("rebuilt PL 1"), which
            // holds as long as pdf() puts its text last. The match below thus proves that the
            // recreator was handed the right entry.
            co_return pdf("rebuilt ") + input.entry.reference().toUtf8();
        });
    reprint->refreshReportExportLog();
    ASSERT_TRUE(waitFor([&] { return !rowButtons().isEmpty(); }));
    // The label shows the state of the entry: "Create PDF" while it has no copy, "Reprint PDF"
    // once the rebuilt one is stored.
    EXPECT_EQ(rowButtons().first()->text(), "Create PDF");

    refreshAndClickFirstRow();
    waitForReprintToEnd();
    ASSERT_EQ(prints->prints().size(), 1u);
    EXPECT_EQ(prints->prints()[0].pdf, pdf("rebuilt PL 1"));
    // The log reloads after the print, so the new label can appear later than the end of the
    // reprint.
    ASSERT_TRUE(
        waitFor([&] { return !rowButtons().isEmpty() && rowButtons().first()->text() == "Reprint PDF"; }));
    const auto entries = run(reg->loadReportExportLog(project));
    // The rebuilt bytes are attached to the existing entry; a size of 2 would mean the rebuild had
    // been logged as a new issue.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].pdfBytes(), pdf("rebuilt PL 1"));
    // A rebuilt document is not the original, so it must not gain a fingerprint that would present
    // it as verified.
    EXPECT_FALSE(entries[0].hasIntegrityFingerprint());
}

TEST_F(ReportExportReprintTest, rebuildsFromTheProjectAndSiteRecordsAsTheyNowStand) {
    run(reg->saveLocal(metadataOnlyEntry("Potential Event Record")));
    reprint->refreshReportExportLog();
    ASSERT_TRUE(waitFor([&] { return !rowButtons().isEmpty(); }));
    // The page watches the project; it is changed on the backend after the page opened.
    const auto watching = container.listen(projects::projectProvider(project), nullptr);
    // Loads the project into the container under its old name, and the listener keeps that value
    // in use. A rebuild that relied on the cached value would receive "Project".
    EXPECT_EQ(run(container.future(projects::projectProvider(project))).projectName, "Project");
    // Changes the row directly in the database, so the container is not told and still holds the
    // old name.
    fixture.sql(
        QStringLiteral("UPDATE projects SET project_name = 'Renamed since' WHERE id = $1::uuid RETURNING id"),
        {project});
    fixture.insert(QStringLiteral("project_action_items"),
                   Json{{"project_id", project.toStdString()}, {"title", "Flooded basement"}});
    // Stays empty unless the recreator runs, so the assertion on it also proves that the rebuild
    // took place.
    std::optional<ReportExportRecreateInput> received;
    registerReportExportRecreator(
        {QStringLiteral("Potential Event Record"), false},
        [&received](ReportExportRecreateInput input) -> QCoro::Task<std::optional<QByteArray>> {
            received = input;
            co_return pdf("rebuilt");
        });

    // Clicks without another refresh, as the row is already shown. The reprint itself must fetch
    // the current project and records.
    QTest::mouseClick(rowButtons().first(), Qt::LeftButton);
    waitForReprintToEnd();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->entry.id(), "pdf-old-1");
    EXPECT_EQ(received->project.id, project);
    // Three names are possible here: the one the page opened with, the cached "Project" and the
    // renamed row. Just a new read at rebuild time gives the last.
    EXPECT_EQ(received->project.projectName, "Renamed since");
    ASSERT_EQ(received->siteRecords.size(), 1);
    EXPECT_EQ(received->siteRecords[0].title, "Flooded basement");
    ASSERT_EQ(prints->prints().size(), 1u);
    // The log reloads after the rebuild; let it finish before the register goes.
    ASSERT_TRUE(
        waitFor([&] { return !rowButtons().isEmpty() && rowButtons().first()->text() == "Reprint PDF"; }));
}

TEST_F(ReportExportReprintTest, rebuildsWithTheProjectThePageOpenedWithWhenTheProjectCannotBeReadAgain) {
    container.overrideWith(projects::projectProvider, [](Ref, QString) -> QCoro::Task<projects::Project> {
        throw std::runtime_error("The service could not be reached.");
        // Never reached, but co_return makes the lambda a coroutine. The exception then travels
        // inside the task and surfaces when it is awaited, as a failed request would, instead of
        // at the call.
        co_return projects::Project{};
    });
    run(reg->saveLocal(metadataOnlyEntry("Potential Event Record")));
    std::optional<ReportExportRecreateInput> received;
    registerReportExportRecreator(
        {QStringLiteral("Potential Event Record"), false},
        [&received](ReportExportRecreateInput input) -> QCoro::Task<std::optional<QByteArray>> {
            received = input;
            co_return pdf("rebuilt");
        });

    refreshAndClickFirstRow();
    waitForReprintToEnd();
    ASSERT_TRUE(received) << "the rebuild goes ahead without a fresh project";
    EXPECT_EQ(received->project.id, project);
    // The project handed over when the page was built serves as the fallback, so a failed read
    // does not stop the rebuild.
    EXPECT_EQ(received->project.projectName, "Name when the page opened");
    ASSERT_EQ(prints->prints().size(), 1u);
    EXPECT_EQ(prints->prints()[0].pdf, pdf("rebuilt"));
    ASSERT_TRUE(
        waitFor([&] { return !rowButtons().isEmpty() && rowButtons().first()->text() == "Reprint PDF"; }));
}

TEST_F(ReportExportReprintTest, rebuildsAnOldSiteSurveyReportWithTheWorkspacesLogoAndKeepsTheCopy) {
    // Refresh state is shared between tests; without the reset, an earlier test could decide
    // whether this one loads the workspace's branding.
    programme::resetProgrammeDefaultsRefreshesForTesting();
    // The size of 240 by 80 serves as a marker: the drawing is 600 by 300, so the logo can be told
    // apart in the image list of the finished PDF.
    const std::string logo = corvane::testing::encoded(corvane::testing::blockPicture(240, 80, 5, 8), "PNG")
                                 .toBase64()
                                 .toStdString();
    fixture.insert(
        QStringLiteral("workspace_branding"),
        Json{{"workspace_id", workspace.toStdString()}, {"settings", Json{{"companyLogoBase64", logo}}}});
    const std::string drawing =
        corvane::testing::dataUrl(
            corvane::testing::encoded(corvane::testing::blockPicture(600, 300, 3, 20), "PNG"))
            .toStdString();
    // Classed as a drawing by its category. Its reference SSD-001 is what the survey below names
    // in linked_commercial_reference.
    fixture.insert(QStringLiteral("project_action_items"), Json{{"project_id", project.toStdString()},
                                                                {"reference", "SSD-001"},
                                                                {"title", "Ground floor plan"},
                                                                {"category", "Site survey drawing"},
                                                                {"status", "Closed"},
                                                                {"photo_urls", Json::array({drawing})}});
    // The report title "Strip out" is stored solely in the journal's site-survey-meta item, so
    // finding it in the PDF text shows that the journal was read.
    fixture.insert(QStringLiteral("project_action_items"),
                   Json{{"project_id", project.toStdString()},
                        {"reference", "SS-007"},
                        {"title", "Riser cupboard"},
                        {"category", "Site survey"},
                        {"tags", Json::array({"site-survey"})},
                        {"linked_commercial_reference", "SSD-001"},
                        {"client_journal", Json::array({Json{{"type", "site-survey-meta"},
                                                             {"report_title", "Strip out"},
                                                             {"location_x", 0.3},
                                                             {"location_y", 0.6}}})}});
    ReportExportLogEntry entry =
        ReportExportLogEntry::fromJson(Json{{"id", "pdf-old-survey"},
                                            {"projectId", project.toStdString()},
                                            {"reportType", "Site Survey Report"},
                                            {"title", "Site Survey Report"},
                                            {"reference", "SVY 1"},
                                            {"fileName", "survey.pdf"},
                                            {"generatedAt", "2026-05-01T09:00:00.000Z"}});
    run(reg->saveLocal(entry));
    // Registers the real recreator, not a stub, so this test runs the full path from database rows
    // to a finished PDF.
    registerSiteSurveyReportRecreator();
    reprint->refreshReportExportLog();
    ASSERT_TRUE(waitFor([&] { return !rowButtons().isEmpty(); }));
    EXPECT_EQ(rowButtons().first()->text(), "Create PDF");

    refreshAndClickFirstRow();
    waitForReprintToEnd();
    ASSERT_EQ(prints->prints().size(), 1u) << snackBarText(window.get()).toStdString();
    const QByteArray rebuilt = prints->prints()[0].pdf;
    const QString text = popplerPrints(QStringLiteral("pdftotext"), {}, rebuilt);
    EXPECT_TRUE(text.contains(QStringLiteral("Site Survey Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Strip out"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Riser cupboard"))) << text.toStdString();
    // Matches a table row such as "1 0 image 240 80", whose columns are page, image number, type,
    // width and height. The fixed leading 1 demands page 1; the image number may be anything.
    static const QRegularExpression logoLine(QStringLiteral(R"(\n\s*1\s+\d+\s+image\s+240\s+80\s)"));
    EXPECT_TRUE(logoLine.match(popplerPrints(QStringLiteral("pdfimages"), {QStringLiteral("-list")}, rebuilt))
                    .hasMatch())
        << "the workspace's stored logo comes first on page 1";
    ASSERT_TRUE(
        waitFor([&] { return !rowButtons().isEmpty() && rowButtons().first()->text() == "Reprint PDF"; }));
    const auto entries = run(reg->loadReportExportLog(project));
    ASSERT_EQ(entries.size(), 1);
    // The stored copy must equal the printed bytes exactly, so a later reprint opens the same
    // document and does not build another.
    EXPECT_EQ(entries[0].pdfBytes(), rebuilt);
    // A branding refresh may still be running after the print; it has to finish before the fixture
    // takes the backend away.
    waitFor([] { return !programme::hasRunningProgrammeDefaultsRefresh(); });
}

// The page had read the records while the site app's photos were not yet in the store; they
// are there when the report is rebuilt, and one never arrives.
TEST_F(ReportExportReprintTest, rebuildsASiteSurveyReportWithPhotosFetchedNowAndRefusesOneWithoutItsPhoto) {
    programme::resetProgrammeDefaultsRefreshesForTesting();
    // The size of 160 by 120 is looked for in the image list later, to prove that this very photo
    // was embedded.
    const QByteArray photo =
        corvane::testing::encoded(corvane::testing::blockPicture(160, 120, 9, 20), "JPEG");
    const QString path = project + QStringLiteral("/riser.jpg");
    // The record holds a prefixed storage reference, not image data, so the picture must be
    // fetched from the bucket before it can be drawn.
    const QString stored = QString::fromLatin1(actions::kProjectMediaReferencePrefix) + path;
    // The inserted row is kept because its id is needed later to point the same survey at another
    // photo.
    const Json survey = fixture.insert(
        QStringLiteral("project_action_items"),
        Json{{"project_id", project.toStdString()},
             {"reference", "SS-007"},
             {"title", "Riser cupboard"},
             {"category", "Site survey"},
             {"tags", Json::array({"site-survey"})},
             {"photo_urls", Json::array({stored.toStdString()})},
             {"client_journal",
              Json::array({Json{{"type", "site-survey-meta"}, {"report_title", "Strip out"}}})}});
    const auto records = actions::projectActionItemsProvider(project);
    const auto watching = container.listen(records, nullptr);
    // Reads the records before the upload, so the container caches them with the photo still
    // unresolved. The order matters: uploading first would hide whether the rebuild fetches photos
    // itself.
    const QList<actions::ProjectActionItem> read = run(container.future(records));
    ASSERT_EQ(read.size(), 1);
    ASSERT_EQ(read[0].photoUrls, QStringList{stored}) << "the photo is not in the store yet";
    run(client->storage(QStringLiteral("project-media")).upload(path, photo));
    run(reg->saveLocal(metadataOnlyEntry("Site Survey Report")));
    registerSiteSurveyReportRecreator();

    refreshAndClickFirstRow();
    waitForReprintToEnd();
    ASSERT_EQ(prints->prints().size(), 1u) << snackBarText(window.get()).toStdString();
    const QByteArray rebuilt = prints->prints()[0].pdf;
    const QString text = popplerPrints(QStringLiteral("pdftotext"), {}, rebuilt);
    EXPECT_TRUE(text.contains(QStringLiteral("Riser cupboard"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Survey photo"))) << text.toStdString();
    // Accepts the photo on any page, unlike the logo pattern in the previous test, which insists
    // on page 1.
    static const QRegularExpression photoLine(QStringLiteral(R"(\n\s*\d+\s+\d+\s+image\s+160\s+120\s)"));
    const QString images = popplerPrints(QStringLiteral("pdfimages"), {QStringLiteral("-list")}, rebuilt);
    EXPECT_TRUE(photoLine.match(images).hasMatch()) << "the fetched photo is in the document\n"
                                                    << images.toStdString();
    ASSERT_TRUE(
        waitFor([&] { return !rowButtons().isEmpty() && rowButtons().first()->text() == "Reprint PDF"; }));

    // Another old report, once the survey's photo is one that never reached the store: nothing
    // opens, and the message says why.
    fixture.sql(
        QStringLiteral(
            "UPDATE project_action_items SET photo_urls = ARRAY[$1::text] WHERE id = $2 RETURNING id"),
        {QString::fromLatin1(actions::kProjectMediaReferencePrefix) + project +
             QStringLiteral("/never-uploaded.jpg"),
         QString::fromStdString(survey["id"].get<std::string>())});
    // The listener keeps the record list alive with the old photo reference, so it has to be
    // dropped for the changed row to be seen.
    container.invalidate(records);
    // A second entry is needed because the first now has a stored copy, and reprinting that one
    // would open the copy without a rebuild.
    const ReportExportLogEntry second =
        ReportExportLogEntry::fromJson(Json{{"id", "pdf-old-2"},
                                            {"projectId", project.toStdString()},
                                            {"reportType", "Site Survey Report"},
                                            {"title", "Site Survey Report"},
                                            {"reference", "SVY 2"},
                                            {"fileName", "survey-2.pdf"},
                                            {"generatedAt", "2026-05-02T09:00:00.000Z"}});
    run(reg->saveLocal(second));
    reprint->refreshReportExportLog();
    QPushButton* create = nullptr;
    // Two rows are shown now, in an order the test does not rely on, so the button is found by its
    // label. It is clicked straight after the wait, before a reload could replace it.
    ASSERT_TRUE(waitFor([&] {
        for (QPushButton* button : rowButtons()) {
            if (button->text() == "Create PDF" && button->isEnabled()) {
                create = button;
            }
        }
        return create != nullptr;
    }));
    QTest::mouseClick(create, Qt::LeftButton);
    waitForReprintToEnd();
    // The one print is still that of the first report; the refused rebuild added none.
    EXPECT_EQ(prints->prints().size(), 1u);
    // The fixed opening is followed by the text of the error, the same form that the failing
    // printer produces in the last test.
    EXPECT_EQ(snackBarText(window.get()),
              QStringLiteral("PDF could not be reopened. Some photos are still loading. Retry photos before "
                             "exporting this report."));
    waitFor([] { return !programme::hasRunningProgrammeDefaultsRefresh(); });
}

TEST_F(ReportExportReprintTest, aSiteSurveyReportWithoutSurveyRecordsCannotBeRebuilt) {
    // The drawing is the project's sole record, which fits the rule that drawings without a survey
    // cannot make a report.
    fixture.insert(QStringLiteral("project_action_items"), Json{{"project_id", project.toStdString()},
                                                                {"title", "Ground floor plan"},
                                                                {"category", "Site survey drawing"}});
    run(reg->saveLocal(metadataOnlyEntry("Site Survey Report")));
    // With the recreator registered, the message must come from the missing survey records and not
    // from an unknown report type.
    registerSiteSurveyReportRecreator();
    refreshAndClickFirstRow();
    waitForReprintToEnd();
    EXPECT_TRUE(prints->prints().empty());
    EXPECT_EQ(snackBarText(window.get()), kCannotRecreate);
}

TEST_F(ReportExportReprintTest, rebuildsAnOldPhotoLogFromTheCurrentPhotoRecords) {
    programme::resetProgrammeDefaultsRefreshesForTesting();
    run(reg->saveLocal(metadataOnlyEntry("Photo Log Report")));
    registerPhotoLogReportRecreator();
    // A drawing has a picture but is no photo of the log.
    const std::string picture =
        corvane::testing::dataUrl(
            corvane::testing::encoded(corvane::testing::blockPicture(400, 300, 3, 20), "PNG"))
            .toStdString();
    fixture.insert(QStringLiteral("project_action_items"), Json{{"project_id", project.toStdString()},
                                                                {"title", "Ground floor plan"},
                                                                {"category", "Site survey drawing"},
                                                                {"photo_urls", Json::array({picture})}});
    refreshAndClickFirstRow();
    waitForReprintToEnd();
    // The first attempt finds a picture, but on a drawing, so the log has no photos and nothing is
    // printed.
    EXPECT_TRUE(prints->prints().empty());
    EXPECT_EQ(snackBarText(window.get()), kCannotRecreate);

    fixture.insert(QStringLiteral("project_action_items"),
                   Json{{"project_id", project.toStdString()},
                        {"title", "Scaffold east elevation"},
                        {"category", "Photo evidence"},
                        {"photo_urls", Json::array({picture, picture})}});
    // The first attempt may have left the record list cached in the container; dropping it lets
    // the second attempt find the new photo record.
    container.invalidate(actions::projectActionItemsProvider(project));
    refreshAndClickFirstRow();
    waitForReprintToEnd();
    // The refused attempt printed nothing, so the successful one is the first print.
    ASSERT_EQ(prints->prints().size(), 1u) << snackBarText(window.get()).toStdString();
    const QByteArray rebuilt = prints->prints()[0].pdf;
    const QString text = popplerPrints(QStringLiteral("pdftotext"), {}, rebuilt);
    EXPECT_TRUE(text.contains(QStringLiteral("Scaffold east elevation"))) << text.toStdString();
    ASSERT_TRUE(
        waitFor([&] { return !rowButtons().isEmpty() && rowButtons().first()->text() == "Reprint PDF"; }));
    const auto entries = run(reg->loadReportExportLog(project));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].pdfBytes(), rebuilt);
    waitFor([] { return !programme::hasRunningProgrammeDefaultsRefresh(); });
}

TEST_F(ReportExportReprintTest, tellsTheUserWhenATypeCannotBeRebuilt) {
    // No recreator is registered for this type, as SetUp emptied the registry and the test adds
    // none.
    run(reg->saveLocal(metadataOnlyEntry("Formal Submission Record")));
    refreshAndClickFirstRow();
    waitForReprintToEnd();
    EXPECT_TRUE(prints->prints().empty());
    EXPECT_EQ(snackBarText(window.get()), kCannotRecreate);
    // A refusal leaves the entry in the log, so it can still be looked up.
    EXPECT_EQ(run(reg->loadReportExportLog(project)).size(), 1);
}

TEST_F(ReportExportReprintTest, showsAFailingPreviewAndDisablesEveryRowWhileOpening) {
    run(reg->recordPdfReportExport(survey(pdf("first"))));
    // A second entry gives the log two rows, which is needed to see that opening one document
    // blocks the other row too.
    PdfReportExport second = survey(pdf("second"));
    second.reference = QStringLiteral("SVY-2");
    run(reg->recordPdfReportExport(second));

    // Keeps the print from finishing, so the state while opening lasts long enough to be checked.
    // The fake records the print before holding it, which is why the count below already reaches
    // 1.
    prints->holdPrints();
    refreshAndClickFirstRow();
    ASSERT_TRUE(waitFor([&] { return prints->prints().size() == 1; }));
    // Lets queued widget updates run, so that labels and enabled states are current when read.
    QCoreApplication::processEvents();
    ASSERT_EQ(rowButtons().size(), 2);
    for (QPushButton* button : rowButtons()) {
        EXPECT_EQ(button->text(), "Opening...");
        EXPECT_FALSE(button->isEnabled());
    }
    // The failure has to be set before the release, so that the held print ends with it.
    prints->setFailure(std::make_exception_ptr(std::runtime_error("printer offline")));
    prints->release();
    waitForReprintToEnd();
    EXPECT_EQ(snackBarText(window.get()), "PDF could not be reopened. printer offline");
    // The rows must recover after a failure: both are back, the button can be clicked, and its
    // label is the normal one again.
    ASSERT_TRUE(waitFor([&] { return rowButtons().size() == 2 && rowButtons().first()->isEnabled(); }));
    EXPECT_EQ(rowButtons().first()->text(), "Reprint PDF");
}

} // namespace CORVANE_UNIT_ID
} // namespace
