#include "features/reports/presentation/report_export_reprint.h"

#include "features/reports/data/register_backend_fixture.h"
#include "features/reports/presentation/pdf_issue_log.h"
#include "features/reports/presentation/report_export_recreators.h"
#include "core/async/run_to_completion.h"
#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/projects/data/projects_providers.h"
#include "support/platform/fake_print_service.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace corvane;
using namespace corvane::reports;
using corvane::testing::FakePrintService;
using corvane::testing::snackBarText;
using corvane::testing::waitFor;

namespace {

const QString kVerifiedOriginalMissing =
    QStringLiteral("The verified original could not be retrieved, so no recreated or altered PDF was opened.");
const QString kCannotRecreate = QStringLiteral(
    "The original PDF is not available from this device or secure storage and cannot be recreated automatically. "
    "Open its report section and create it again once.");

class ReportExportReprintTest : public RegisterBackendTest {
protected:
    void SetUp() override {
        RegisterBackendTest::SetUp();
        prints = FakePrintService::install();
        clearReportExportRecreatorsForTesting();
        container.overrideWithValue(auth::supabaseProvider, client.get());
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(owner.id));
        container.overrideWithValue(actions::offlineActionQueueProvider, queue);
        corvane::async::runToCompletion(queue->initialise());
        window = std::make_unique<QWidget>();
        window->resize(1000, 900);
        log = new PdfIssueLog(window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(log);
        projects::Project opened;
        opened.id = project;
        opened.projectName = QStringLiteral("Name when the page opened");
        reprint = new ReportExportReprint(window.get(), log, *reg, container, opened);
        log->setReprintAction([this](const ReportExportLogEntry& entry) {
            corvane::fireAndForget(reprint->reprintReportExport(entry));
        });
        window->show();
    }
    void TearDown() override {
        window.reset();
        clearReportExportRecreatorsForTesting();
        RegisterBackendTest::TearDown();
    }

    QList<QPushButton*> rowButtons() const {
        QList<QPushButton*> shown;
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
        ASSERT_TRUE(waitFor([&] { return !rowButtons().isEmpty() && rowButtons().first()->isEnabled(); }));
        QTest::mouseClick(rowButtons().first(), Qt::LeftButton);
    }
    void waitForReprintToEnd() {
        ASSERT_TRUE(waitFor([&] { return !reprint->reprintRunning(); }));
    }
    void removeBucketObject(const QString& path) {
        BackendClient::service().send("DELETE", QStringLiteral("/storage/v1/object/report-exports/") + path, {}, {});
    }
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
    PdfIssueLog* log = nullptr;
    ReportExportReprint* reprint = nullptr;
};

TEST_F(ReportExportReprintTest, opensTheVerifiedOriginalAndNeverAddsAnEntry) {
    const QByteArray original = pdf("original");
    run(reg->recordPdfReportExport(survey(original)));
    const ReportExportLogEntry entry = onlyEntry();

    refreshAndClickFirstRow();
    waitForReprintToEnd();
    ASSERT_EQ(prints->prints().size(), 1u);
    EXPECT_EQ(prints->prints()[0].pdf, original);
    EXPECT_TRUE(snackBarText(window.get()).isEmpty());

    // The local copy was altered, the bucket still holds the original: that opens and replaces it.
    defaultReportPdfCopyStore()->write(entry.id(), pdf("altered on disk"));
    refreshAndClickFirstRow();
    waitForReprintToEnd();
    ASSERT_EQ(prints->prints().size(), 2u);
    EXPECT_EQ(prints->prints()[1].pdf, original);
    EXPECT_EQ(defaultReportPdfCopyStore()->read(entry.id()), original);
    EXPECT_EQ(run(reg->loadReportExportLog(project)).size(), 1);
    EXPECT_EQ(storedRows(project), 1);
}

TEST_F(ReportExportReprintTest, opensNothingWhenTheVerifiedOriginalIsGone) {
    run(reg->recordPdfReportExport(survey(pdf("original"))));
    const ReportExportLogEntry entry = onlyEntry();
    defaultReportPdfCopyStore()->write(entry.id(), pdf("altered on disk"));
    removeBucketObject(*entry.remoteStoragePath());
    // A rebuild would be possible for this type, but a fingerprinted entry is never rebuilt.
    bool rebuilt = false;
    registerReportExportRecreator({QStringLiteral("Site Survey"), true},
                                  [&rebuilt](ReportExportRecreateInput) -> QCoro::Task<std::optional<QByteArray>> {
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
    registerReportExportRecreator({QStringLiteral("Photo Log Report"), false},
                                  [](ReportExportRecreateInput input) -> QCoro::Task<std::optional<QByteArray>> {
                                      co_return pdf("rebuilt ") + input.entry.reference().toUtf8();
                                  });
    reprint->refreshReportExportLog();
    ASSERT_TRUE(waitFor([&] { return !rowButtons().isEmpty(); }));
    EXPECT_EQ(rowButtons().first()->text(), "Create PDF");

    refreshAndClickFirstRow();
    waitForReprintToEnd();
    ASSERT_EQ(prints->prints().size(), 1u);
    EXPECT_EQ(prints->prints()[0].pdf, pdf("rebuilt PL 1"));
    ASSERT_TRUE(waitFor([&] { return !rowButtons().isEmpty() && rowButtons().first()->text() == "Reprint PDF"; }));
    const auto entries = run(reg->loadReportExportLog(project));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].pdfBytes(), pdf("rebuilt PL 1"));
    EXPECT_FALSE(entries[0].hasIntegrityFingerprint());
}

TEST_F(ReportExportReprintTest, rebuildsFromTheProjectAndSiteRecordsAsTheyNowStand) {
    run(reg->saveLocal(metadataOnlyEntry("Potential Event Record")));
    reprint->refreshReportExportLog();
    ASSERT_TRUE(waitFor([&] { return !rowButtons().isEmpty(); }));
    // The page watches the project; it is changed on the backend after the page opened.
    const auto watching = container.listen(projects::projectProvider(project), nullptr);
    EXPECT_EQ(run(container.future(projects::projectProvider(project))).projectName, "Project");
    fixture.sql(QStringLiteral("UPDATE projects SET project_name = 'Renamed since' WHERE id = $1::uuid RETURNING id"), {project});
    fixture.insert(QStringLiteral("project_action_items"),
                   Json{{"project_id", project.toStdString()}, {"title", "Flooded basement"}});
    std::optional<ReportExportRecreateInput> received;
    registerReportExportRecreator({QStringLiteral("Potential Event Record"), false},
                                  [&received](ReportExportRecreateInput input) -> QCoro::Task<std::optional<QByteArray>> {
                                      received = input;
                                      co_return pdf("rebuilt");
                                  });

    QTest::mouseClick(rowButtons().first(), Qt::LeftButton);
    waitForReprintToEnd();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->entry.id(), "pdf-old-1");
    EXPECT_EQ(received->project.id, project);
    EXPECT_EQ(received->project.projectName, "Renamed since");
    ASSERT_EQ(received->siteRecords.size(), 1);
    EXPECT_EQ(received->siteRecords[0].title, "Flooded basement");
    ASSERT_EQ(prints->prints().size(), 1u);
    // The log reloads after the rebuild; let it finish before the register goes.
    ASSERT_TRUE(waitFor([&] { return !rowButtons().isEmpty() && rowButtons().first()->text() == "Reprint PDF"; }));
}

TEST_F(ReportExportReprintTest, tellsTheUserWhenATypeCannotBeRebuilt) {
    run(reg->saveLocal(metadataOnlyEntry("Formal Submission Record")));
    refreshAndClickFirstRow();
    waitForReprintToEnd();
    EXPECT_TRUE(prints->prints().empty());
    EXPECT_EQ(snackBarText(window.get()), kCannotRecreate);
    EXPECT_EQ(run(reg->loadReportExportLog(project)).size(), 1);
}

TEST_F(ReportExportReprintTest, showsAFailingPreviewAndDisablesEveryRowWhileOpening) {
    run(reg->recordPdfReportExport(survey(pdf("first"))));
    PdfReportExport second = survey(pdf("second"));
    second.reference = QStringLiteral("SVY-2");
    run(reg->recordPdfReportExport(second));

    prints->holdPrints();
    refreshAndClickFirstRow();
    ASSERT_TRUE(waitFor([&] { return prints->prints().size() == 1; }));
    QCoreApplication::processEvents();
    ASSERT_EQ(rowButtons().size(), 2);
    for (QPushButton* button : rowButtons()) {
        EXPECT_EQ(button->text(), "Opening...");
        EXPECT_FALSE(button->isEnabled());
    }
    prints->setFailure(std::make_exception_ptr(std::runtime_error("printer offline")));
    prints->release();
    waitForReprintToEnd();
    EXPECT_EQ(snackBarText(window.get()), "PDF could not be reopened. printer offline");
    ASSERT_TRUE(waitFor([&] { return rowButtons().size() == 2 && rowButtons().first()->isEnabled(); }));
    EXPECT_EQ(rowButtons().first()->text(), "Reprint PDF");
}

} // namespace
