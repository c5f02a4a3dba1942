// The visit report pack dialog used as a user would, offscreen: the rows it offers, a ZIP read
// back entry by entry, sharing twice, and client links against the local backend.
#include "features/reports/presentation/site_visits/visit_report_pack_dialog.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/platform/share/share_services.h"
#include "core/storage/app_preferences.h"
#include "core/zip/zip_reader.h"
#include "features/issued_documents/data/report_export_register.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "features/reports/domain/site_visit_fixtures.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/site_visits/visit_report_documents.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/platform/fake_print_service.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::issued_documents;
using namespace corvane::reports::visit_fixtures;
using actions::ProjectActionItem;
using corvane::testing::waitFor;

namespace {
namespace CORVANE_UNIT_ID {

// Keeps what it was handed instead of showing a share sheet.
class RecordingShareSheet final : public ShareSheet {
public:
    // One file handed to the sheet, with the texts that came with it. The screen rectangle is
    // dropped, since no test here looks at it.
    struct Shared {
        QByteArray bytes;
        QString fileName;
        QString mimeType;
        QString subject;
        QString text;
    };
    // Text shares finish without being recorded, so the size of shared is a count of files handed
    // over.
    QCoro::Task<void> shareText(QString, QString, QRect) override { co_return; }
    // Finishes without suspending, so the entry is in shared as soon as the dialog has awaited the
    // call.
    QCoro::Task<void> shareFile(QByteArray bytes, QString fileName, QString mimeType, QString subject, QString text, QRect) override {
        shared.push_back({bytes, fileName, mimeType, subject, text});
        co_return;
    }
    std::vector<Shared> shared;
};

// Draws a plain 160 x 120 image, encodes it as a PNG in memory and packs it into a data URL. The
// picture travels inside the record itself, so the photo log needs no stored file behind it.
QString photoDataUrl() {
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(0x0EA5E9));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// "" when qpdf finds the file sound, else what it said.
QString qpdfCheck(const QByteArray& pdf) {
    // The folder and the copy of the PDF in it are deleted when the function returns, so repeated
    // checks can reuse the same file name.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("check.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        return QStringLiteral("could not write the file");
    }
    // Closing flushes what QFile still buffers. Without it qpdf, a separate process, could read a
    // file that is cut short.
    file.close();
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    qpdf.waitForFinished(60000);
    return qpdf.exitCode() == 0 ? QString() : QString::fromUtf8(qpdf.readAllStandardOutput() + qpdf.readAllStandardError());
}

// Gives every test its own user, workspace and project in the local backend, and puts a recording
// share sheet and a fake printer in place of the platform's. The tests then judge the dialog by
// what those two received and by what the export register holds.
class VisitReportPackDialogTest : public ::testing::Test {
protected:
    // The database rows are made first, because the project shown to the dialog needs their ids.
    // The services the dialog reaches through globals are replaced afterwards, before any dialog
    // exists.
    void SetUp() override {
        owner = fixture.createUser(QStringLiteral("visit-pack-owner"));
        workspace = fixture.createWorkspace(owner);
        project.id = fixture.createProject(workspace, QStringLiteral("Harbour Road"));
        project.workspaceId = workspace;
        project.projectName = QStringLiteral("Harbour Road");
        project.clientName = QStringLiteral("Harbour Estates");
        project.projectManagerName = QStringLiteral("Pat Manager");
        corvane::testing::run(initialiseAppPlatform());
        auto client = corvane::testing::makeClient();
        // The owner's token has to be set here, because the next line moves the client into the
        // global and leaves this pointer empty.
        corvane::testing::callAs(*client, owner.token);
        backend::setSupabase(std::move(client));
        sheet = std::make_shared<RecordingShareSheet>();
        ShareSheet::install(sheet);
        printer = corvane::testing::FakePrintService::install();
    }
    // Clears the globals set in SetUp, so that the next test does not inherit this one's share
    // sheet or signed-in client.
    void TearDown() override {
        ShareSheet::install(nullptr);
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // A visit for which all four documents can be made: the visit with a programme snapshot, one
    // action and one photo record, both tagged with its id v12. The visit must stay first, because
    // open() takes items.first() as the visit shown.
    QList<ProjectActionItem> fullVisit() const {
        // The title carries both a week and a subject. File names and references later use "Week
        // 12", while the share subject uses the whole "Week 12 - Roof".
        ProjectActionItem week = visit("v12", "Week 12 - Roof", "2026-05-01T09:00", "2026-05-01T09:05");
        week.projectId = project.id;
        Json entry = programmeSnapshot({{"week_number", 12}});
        // Strip roof runs from 27 April to 8 May and so spans the visit on 1 May, while Scaffold
        // had ended on 24 April.
        entry["tasks"] = Json::parse(R"([{"id": "t1", "task_name": "Strip roof", "start_date": "2026-04-27", "end_date": "2026-05-08"},
                                          {"id": "t2", "task_name": "Scaffold", "start_date": "2026-04-20", "end_date": "2026-04-24"}])");
        week.clientJournal << entry;
        ProjectActionItem action = record("a1", "Action", tagged("v12"), "2026-05-01T09:10", "2026-05-01T09:10");
        ProjectActionItem picture = photo("ph1", tagged("v12"), "2026-05-01T09:30", "2026-05-01T09:30");
        picture.photoUrls = {photoDataUrl(), photoDataUrl()};
        return {week, action, picture};
    }

    // Builds the dialog's outside connections. Without an argument the QUrl is invalid and the
    // repository keeps its default; a valid address swaps in a client for that address, which lets
    // a test cut off the pack service alone.
    VisitReportPackEnvironment environment(const QUrl& packBackend = {}) const {
        VisitReportPackEnvironment env;
        env.loadDefaults = []() -> QCoro::Task<programme::ProgrammeTitleDefaults> { co_return programme::ProgrammeTitleDefaults{}; };
        if (packBackend.isValid()) {
            auto stalled = std::make_shared<backend::SupabaseClient>(backend::SupabaseClientOptions{.url = packBackend, .anonKey = QStringLiteral("k")});
            // The repository gets a function returning a reference, so something must keep the
            // client alive. Both lambdas hold the shared pointer, and the client therefore lasts
            // as long as either of them.
            env.repository = [stalled] { return ClientReportPackRepository([stalled]() -> backend::SupabaseClient& { return *stalled; }); };
        }
        // The base from which the client link is built; the link test compares the finished
        // address with this same URL.
        env.backendBase = QUrl(corvane::testing::BackendEnvironment::get().url);
        env.refreshLog = [this] { ++refreshes; };
        return env;
    }

    // Shows the dialog for the first record and returns once the check of the client link service
    // has finished. The tests can then read the link button and the service note without waiting.
    // The list must not be empty.
    std::unique_ptr<VisitReportPackDialog> open(const projects::Project& shown, const QList<ProjectActionItem>& items,
                                                VisitReportPackEnvironment env) {
        auto dialog = std::make_unique<VisitReportPackDialog>(shown, items.first(), items, std::move(env));
        dialog->show();
        corvane::testing::run(dialog->probeClientLinkService());
        return dialog;
    }

    static QCheckBox* row(QWidget* dialog, const char* key) {
        return dialog->findChild<QCheckBox*>(QStringLiteral("visitReportPackCheck_") + QLatin1String(key));
    }
    static QPushButton* button(QWidget* dialog, const char* name) { return dialog->findChild<QPushButton*>(QLatin1String(name)); }
    // Loads the log afresh on every call, so counts taken before and after an action can be
    // compared. The trailing underscore is needed because register is a C++ keyword.
    QList<ReportExportLogEntry> register_() const { return corvane::testing::run(loadReportExportLog(project.id)); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    corvane::testing::TempAppData appData;
    corvane::testing::BackendFixture fixture;
    corvane::testing::TestUser owner;
    QString workspace;
    projects::Project project;
    std::shared_ptr<RecordingShareSheet> sheet;
    corvane::testing::InstalledPrintService uninstallPrinter;
    std::shared_ptr<corvane::testing::FakePrintService> printer;
    // Mutable because environment() is const and its refreshLog callback raises the count through
    // a const this.
    mutable int refreshes = 0;
};

TEST_F(VisitReportPackDialogTest, aVisitWithoutSnapshotOrPhotosOffersItsNotesAndProgressOnly) {
    ProjectActionItem plain = visit("v3", "Walkround", "2026-03-04T09:00", "2026-03-04T09:00");
    // Port 1 on the local machine stands for a pack service that does not answer. The probe fails,
    // which should cost the user the client link but not the ZIP.
    auto dialog = open(project, {plain}, environment(QUrl(QStringLiteral("http://127.0.0.1:1"))));
    for (const char* key : {"siteNotes", "progressSummary"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(row(dialog.get(), key)->isChecked());
        EXPECT_TRUE(row(dialog.get(), key)->isEnabled());
    }
    for (const char* key : {"programme", "photoLog"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(row(dialog.get(), key)->isChecked());
        EXPECT_FALSE(row(dialog.get(), key)->isEnabled());
    }
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("visitReportPackReason_programme"))->text(),
              QStringLiteral("No programme snapshot is saved for this visit."));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("visitReportPackReason_photoLog"))->text(),
              QStringLiteral("No photos are linked to this visit."));
    // Can be read straight away, because open() has already waited for the probe to end.
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("visitReportPackServiceNote"))->isVisible());
    EXPECT_TRUE(button(dialog.get(), "visitReportPackZip")->isEnabled());
    EXPECT_FALSE(button(dialog.get(), "visitReportPackClientLink")->isEnabled());
    corvane::testing::saveScreenshot(dialog.get(), QStringLiteral("visit-report-pack-dialog"));

    // The other two rows are disabled and unticked, so clearing these two leaves nothing selected.
    // The ZIP button must then go off as well, although it does not depend on the service.
    row(dialog.get(), "siteNotes")->click();
    row(dialog.get(), "progressSummary")->click();
    EXPECT_TRUE(dialog->selectedKinds().isEmpty());
    EXPECT_FALSE(button(dialog.get(), "visitReportPackZip")->isEnabled());
    EXPECT_FALSE(button(dialog.get(), "visitReportPackClientLink")->isEnabled());
}

TEST_F(VisitReportPackDialogTest, aZipHoldsTheNamedPdfsInOrderAndEverySharingRegistersThemAgain) {
    const QList<ProjectActionItem> items = fullVisit();
    auto dialog = open(project, items, environment());
    EXPECT_EQ(dialog->availableKinds().size(), 4);
    EXPECT_TRUE(dialog->clientLinkAvailable());

    QTest::mouseClick(button(dialog.get(), "visitReportPackZip"), Qt::LeftButton);
    // Checked right after the click with no wait between, so the dialog has to mark itself busy
    // before the click handler returns. Cancel is locked for the same stretch.
    EXPECT_TRUE(dialog->isBusy());
    EXPECT_FALSE(button(dialog.get(), "visitReportPackCancel")->isEnabled());
    EXPECT_TRUE(dialog->findChild<QWidget*>(QStringLiteral("visitReportPackZipProgress"))->isVisible());
    ASSERT_TRUE(waitFor([&] { return !dialog->isBusy(); }, 60000));
    ASSERT_EQ(sheet->shared.size(), 1u);
    // A reference into the vector. The second share appends to that vector and may move its
    // elements, so zip must not be used after the next click on the ZIP button.
    const RecordingShareSheet::Shared& zip = sheet->shared[0];
    EXPECT_EQ(zip.fileName, QStringLiteral("Harbour Road - Week 12 - Progress Report.zip"));
    EXPECT_EQ(zip.mimeType, QStringLiteral("application/zip"));
    EXPECT_EQ(zip.subject, QStringLiteral("Harbour Road - Week 12 - Roof"));
    EXPECT_EQ(zip.text, QStringLiteral("Week 12 - Roof report pack containing 4 PDFs."));
    ASSERT_EQ(printer->prints().size(), 1u) << "the programme is previewed while the pack is built";
    EXPECT_EQ(printer->prints()[0].jobName, QStringLiteral("Corvane programme"));

    const zip::ZipReader archive(zip.bytes);
    // Each name is made of project, document, week label and the visit date as day-month-year, so
    // 2026-05-01 becomes 01-05-2026. The lists are compared in order, which means a reordered pack
    // fails even with the right files in it.
    const QStringList expected = {QStringLiteral("Harbour Road - Adjusted programme - Week 12 - 01-05-2026.pdf"),
                                  QStringLiteral("Harbour Road - Site meeting notes - Week 12 - 01-05-2026.pdf"),
                                  QStringLiteral("Harbour Road - Photo log - Week 12 - 01-05-2026.pdf"),
                                  QStringLiteral("Harbour Road - Progress report - Week 12 - 01-05-2026.pdf")};
    EXPECT_EQ(archive.entryNames(), expected);
    for (const QString& name : expected) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(qpdfCheck(archive.read(name)), QString());
    }
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open after a ZIP";

    QTest::mouseClick(button(dialog.get(), "visitReportPackZip"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !dialog->isBusy(); }, 60000));
    EXPECT_EQ(sheet->shared.size(), 2u);
    const QList<ReportExportLogEntry> entries = register_();
    // Two ZIPs of four PDFs each give eight entries, so the second sharing adds its own rows and
    // does not reuse the first four.
    ASSERT_EQ(entries.size(), 8);
    QStringList notesRevisions;
    for (const ReportExportLogEntry& entry : entries) {
        EXPECT_EQ(entry.reference(), QStringLiteral("Week 12 - 01/05/2026"));
        if (entry.title() == QStringLiteral("Site notes PDF")) {
            notesRevisions.append(entry.revisionReference().value_or(QString()));
        }
    }
    // Sorted so that the check does not depend on the order in which the register returns its
    // entries.
    notesRevisions.sort();
    EXPECT_EQ(notesRevisions, (QStringList{QStringLiteral("Issue 1"), QStringLiteral("Issue 2")}));
    // At least one refresh for each of the two ZIPs; further refreshes are allowed.
    EXPECT_GE(refreshes, 2);
}

TEST_F(VisitReportPackDialogTest, aClientLinkPublishesThePackButNeverForAProjectWithoutWorkspace) {
    const QList<ProjectActionItem> items = fullVisit();
    projects::Project unlinked = project;
    // Two spaces are not an empty string, so this also checks that a blank workspace id counts as
    // none. The project id is unchanged, and register_() still reads the right log.
    unlinked.workspaceId = QStringLiteral("  ");
    auto lonely = open(unlinked, items, environment());
    // Rows that can be offered start ticked, so these three clicks untick them and leave the site
    // notes as the whole pack.
    row(lonely.get(), "programme")->click();
    row(lonely.get(), "photoLog")->click();
    row(lonely.get(), "progressSummary")->click();
    QTest::mouseClick(button(lonely.get(), "visitReportPackClientLink"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !lonely->isBusy(); }, 60000));
    EXPECT_TRUE(lonely->isVisible());
    EXPECT_FALSE(lonely->link());
    auto* snack = lonely->window()->findChild<QLabel*>(QStringLiteral("snackBarText"));
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->text(), QStringLiteral("The client link could not be created: This project is not linked to a workspace."));
    // The refused link must leave no trace: nothing is registered for a pack that was not
    // published.
    EXPECT_TRUE(register_().isEmpty());
    QTest::mouseClick(button(lonely.get(), "visitReportPackZip"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !lonely->isBusy(); }, 60000));
    EXPECT_EQ(sheet->shared.size(), 1u) << "a ZIP still goes";
    lonely.reset();

    auto dialog = open(project, items, environment());
    row(dialog.get(), "programme")->click();
    QTest::mouseClick(button(dialog.get(), "visitReportPackClientLink"), Qt::LeftButton);
    // A published link closes the dialog, whereas a ZIP leaves it open, so this waits for the
    // dialog to disappear and not for it to stop being busy.
    ASSERT_TRUE(waitFor([&] { return !dialog->isVisible(); }, 60000));
    ASSERT_TRUE(dialog->link());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The token is not known beforehand. It is taken from the link, used to rebuild the full
    // address and then used to find the published row.
    const QString token = QUrlQuery(*dialog->link()).queryItemValue(QStringLiteral("token"));
    EXPECT_EQ(dialog->link()->toString(QUrl::FullyEncoded),
              corvane::testing::BackendEnvironment::get().url + QStringLiteral("/functions/v1/client-report-pack?token=") + token);
    const Json pack = fixture.sql(QStringLiteral("SELECT week_label, title, site_report_id, selected_reports::text AS keys"
                                                 " FROM client_report_packs WHERE share_token = $1"),
                                  {token});
    ASSERT_EQ(pack.size(), 1);
    EXPECT_EQ(json::textOr(pack[0]["week_label"]), QStringLiteral("Week 12"));
    EXPECT_EQ(json::textOr(pack[0]["site_report_id"]), QStringLiteral("v12"));
    // The stored keys are spelled differently from the row names: siteNotes becomes site-notes,
    // photoLog photo-log and progressSummary progress. The unticked programme is absent. The
    // column is read as text, so order and spacing count too.
    EXPECT_EQ(json::textOr(pack[0]["keys"]), QStringLiteral(R"(["site-notes", "photo-log", "progress"])"));
}

TEST_F(VisitReportPackDialogTest, theProgrammeOpensFromTheSnapshotAndIsRegisteredOnceEachTime) {
    // Declared before the container and the page, so it is destroyed after both of them.
    QWidget host;
    host.resize(900, 600);
    host.show();
    ProviderContainer container;
    // The overrides supply the test's own client, user and workspace, and are in place before the
    // controller is built on the container.
    container.overrideWithValue(auth::supabaseProvider, &backend::supabase());
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(owner.id));
    container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                std::optional<workspaces::Workspace>(workspaces::Workspace{workspace, QStringLiteral("Workspace"), {}, {}}));
    ProjectReportsController page(&host, container, project.id);
    const QList<ProjectActionItem> items = fullVisit();
    // Runs the opener through the page's producer, as the busy flag checked below belongs to it,
    // and returns when the task has ended. The records are copied into the inner lambda, so it
    // does not depend on the caller's list.
    const auto openProgramme = [&](const QList<ProjectActionItem>& records) {
        corvane::testing::run(page.runProducer(ReportsProducer::SiteVisitReport, [&page, this, records]() {
            return openVisitProgrammeReport(page, project, records.first(), records);
        }));
    };

    // The same visit opened twice gives two previews and two register entries; the second opening
    // is not merged with the first.
    openProgramme(items);
    openProgramme(items);
    ASSERT_EQ(printer->prints().size(), 2u);
    QList<ReportExportLogEntry> entries = register_();
    ASSERT_EQ(entries.size(), 2);
    // This route names its file differently from the pack: "Harbour Road" becomes harbour-road,
    // and the visit date is left out.
    EXPECT_EQ(entries[0].fileName(), QStringLiteral("harbour-road-programme-week-12.pdf"));
    EXPECT_EQ(entries[0].title(), QStringLiteral("Programme PDF - Week 12"));
    EXPECT_EQ(qpdfCheck(printer->prints()[0].pdf), QString());
    EXPECT_FALSE(page.isBusy(ReportsProducer::SiteVisitReport));

    // A snapshot whose rows are all unusable: the message, nothing registered, the flag cleared.
    QList<ProjectActionItem> unusable = items;
    Json entry = programmeSnapshot({{"week_number", 12}});
    // An object without an id, a string and a number: none of them yields a task, so the snapshot
    // counts as missing although its entry exists.
    entry["tasks"] = Json::parse(R"([{"task_name": "No id"}, "row", 4])");
    // Assigned and not appended, because the usable snapshot from fullVisit() would otherwise
    // still be in the journal.
    unusable[0].clientJournal = {entry};
    openProgramme(unusable);
    auto* snack = host.window()->findChild<QLabel*>(QStringLiteral("snackBarText"));
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->text(), QStringLiteral("No saved programme snapshot exists for this visit yet. Save the visit after programme progress "
                                            "is updated to freeze that week."));
    // Both counts stay at the two from the earlier openings.
    EXPECT_EQ(register_().size(), 2);
    EXPECT_EQ(printer->prints().size(), 2u);
    EXPECT_FALSE(page.isBusy(ReportsProducer::SiteVisitReport));
}

} // namespace CORVANE_UNIT_ID
} // namespace
