// The "Issue register" button of the PDF issue log against the local backend: the register is
// previewed, then entered in the project's register as the next issue of its own series.
#include "features/reports/presentation/client_issue_register_export.h"

#include "core/async/run_to_completion.h"
#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "features/auth/data/auth_providers.h"
#include "features/issued_documents/data/register_backend_fixture.h"
#include "features/reports/domain/client_issue_register.h"
#include "features/reports/presentation/pdf_issue_log.h"
#include "support/platform/fake_print_service.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::issued_documents;
using corvane::testing::FakePrintService;
using corvane::testing::snackBarText;
using corvane::testing::waitFor;

namespace {
namespace CORVANE_UNIT_ID {

// Puts a real issue log and exporter in a window on top of the backend fixture. Printing goes to a
// fake that keeps each PDF it is handed, so a test can hold a preview open, read its text and
// compare it with what was entered in the register.
class ClientIssueRegisterExportTest : public RegisterBackendTest {
protected:
    void SetUp() override {
        RegisterBackendTest::SetUp();
        prints = FakePrintService::install();
        // The exporter is given this container, so the client and the signed-in user are put in
        // place before it is built.
        container.overrideWithValue(auth::supabaseProvider, client.get());
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(owner.id));
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        log = new PdfIssueLog(window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(log);
        projects::Project opened;
        // Only the id matches the stored project. The name is deliberately another one, so that a
        // test can tell whether the exporter read the project again or used this copy.
        opened.id = project;
        opened.projectName = QStringLiteral("Name when the page opened");
        exporter = new ClientIssueRegisterExport(window.get(), log, *reg, container, opened);
        // The click handler cannot wait for the export, so the task is started and left to run;
        // tests follow it through preparing().
        log->setIssueRegisterAction([this] { corvane::fireAndForget(exporter->exportIssueRegister()); });
        window->show();
    }
    void TearDown() override {
        // The window goes first, while the client and the register that its widgets were given
        // still exist in the base fixture.
        window.reset();
        RegisterBackendTest::TearDown();
    }

    QPushButton* registerButton() const { return log->findChild<QPushButton*>(QStringLiteral("pdfIssueLogRegisterButton")); }
    // The button is enabled once the log has loaded, and a click before that would do nothing. A
    // failed ASSERT here leaves this helper only, so the calling test carries on to its next line.
    void showRegisterAndClickIssueRegister() {
        log->showLoad(reg->loadReportExportLog(project));
        ASSERT_TRUE(waitFor([&] { return registerButton()->isEnabled(); }));
        QTest::mouseClick(registerButton(), Qt::LeftButton);
    }
    void waitForRegisterToEnd() { ASSERT_TRUE(waitFor([&] { return !exporter->preparing(); })); }
    // Reads the log from the backend again on each call instead of asking the widget, and keeps
    // its order, in which the newest entry comes first.
    QList<ReportExportLogEntry> registersIssued() {
        QList<ReportExportLogEntry> found;
        for (const ReportExportLogEntry& entry : run(reg->loadReportExportLog(project))) {
            if (entry.reportType() == kClientIssueRegisterReportType) {
                found << entry;
            }
        }
        return found;
    }

    ProviderContainer container;
    std::shared_ptr<FakePrintService> prints;
    std::unique_ptr<QWidget> window;
    PdfIssueLog* log = nullptr;
    ClientIssueRegisterExport* exporter = nullptr;
};

TEST_F(ClientIssueRegisterExportTest, eachRegisterIsTheNextIssueAndLeavesEarlierRegistersOut) {
    run(reg->recordPdfReportExport(survey(issued_documents::pdf("survey"))));
    // Taken now, while the survey is the sole entry in the log; the registers issued below add
    // their own.
    const ReportExportLogEntry surveyEntry = onlyEntry();
    // Keeps the preview open until release(), which gives the test time to look at the button and
    // the log in between.
    prints->holdPrints();

    showRegisterAndClickIssueRegister();
    ASSERT_TRUE(waitFor([&] { return prints->prints().size() == 1; }));
    EXPECT_EQ(registerButton()->text(), "Preparing...");
    EXPECT_FALSE(registerButton()->isEnabled());
    corvane::testing::saveScreenshot(window.get(), QStringLiteral("client-issue-register-preparing"));
    // Nothing is entered while the preview is open.
    EXPECT_TRUE(registersIssued().isEmpty());
    prints->release();
    waitForRegisterToEnd();
    EXPECT_EQ(registerButton()->text(), "Issue register");
    EXPECT_TRUE(snackBarText(window.get()).isEmpty());

    QList<ReportExportLogEntry> issued = registersIssued();
    ASSERT_EQ(issued.size(), 1);
    const ReportExportLogEntry first = issued[0];
    // The survey is already in the log, yet the register starts at Issue 1, because registers are
    // numbered in a series of their own.
    EXPECT_EQ(first.revisionLabel(), "Issue 1");
    EXPECT_EQ(first.title(), "PDF Issue Log / Client Issue Register");
    EXPECT_TRUE(first.reference().startsWith("Client Issue Register - ")) << first.reference().toStdString();
    // The project is read again: the name it has now, not the one the page opened with.
    EXPECT_EQ(first.fileName(), "project-client-issue-register.pdf");
    EXPECT_EQ(first.issuedBy(), std::optional<QString>(QStringLiteral("Corvane")));
    // The period begins with the one issue listed, not with the moment the register is made.
    EXPECT_EQ(first.periodStart(), surveyEntry.generatedAt());
    ASSERT_TRUE(first.periodEnd());
    // The bytes entered are the very ones previewed, so the PDF is not built a second time for the
    // record.
    EXPECT_EQ(first.pdfBytes(), prints->prints()[0].pdf);
    const QString firstText = corvane::testing::pdfReadingText(prints->prints()[0].pdf);
    EXPECT_TRUE(firstText.contains("Site Survey: Block A.pdf")) << firstText.toStdString();

    prints->setResult(false); // closed without printing: still issued
    // Released ahead of the click, since nothing here looks at the state while the second preview
    // is open.
    prints->release();
    showRegisterAndClickIssueRegister();
    waitForRegisterToEnd();
    issued = registersIssued();
    ASSERT_EQ(issued.size(), 2);
    // The newer register is now in front, so index 0 has moved from the first issue to the second.
    EXPECT_EQ(issued[0].revisionLabel(), "Issue 2");
    ASSERT_EQ(prints->prints().size(), 2u);
    const QString secondText = corvane::testing::pdfReadingText(prints->prints()[1].pdf);
    // The first register is an entry in the same log, but a register lists the other documents and
    // not its own earlier issues.
    EXPECT_FALSE(secondText.contains("client-issue-register.pdf")) << secondText.toStdString();
    EXPECT_TRUE(secondText.contains("Issued - Current issue")) << secondText.toStdString();
}

TEST_F(ClientIssueRegisterExportTest, aProjectWithoutIssuesGetsAOnePageFirstIssue) {
    // Runs the export directly to its end, with no click and no load shown in the log, so it has
    // to fetch the entries itself.
    corvane::async::runToCompletion(exporter->exportIssueRegister());
    ASSERT_EQ(prints->prints().size(), 1u);
    const QString text = corvane::testing::pdfReadingText(prints->prints()[0].pdf);
    EXPECT_TRUE(text.contains("No PDF issues have been logged yet.")) << text.toStdString();
    const QList<ReportExportLogEntry> issued = registersIssued();
    ASSERT_EQ(issued.size(), 1);
    EXPECT_EQ(issued[0].revisionLabel(), "Issue 1");
    // With nothing listed there is no earliest issue to take a start from, so the period start
    // stays unset.
    EXPECT_FALSE(issued[0].periodStart());
}

TEST_F(ClientIssueRegisterExportTest, aFailingPreviewRecordsNothingAndSaysWhy) {
    run(reg->recordPdfReportExport(survey(issued_documents::pdf("survey"))));
    // The fake raises this error in place of showing a preview, and its message is expected at the
    // end of the snack bar text.
    prints->setFailure(std::make_exception_ptr(std::runtime_error("The printer is out of paper.")));
    showRegisterAndClickIssueRegister();
    waitForRegisterToEnd();
    EXPECT_EQ(snackBarText(window.get()), "Client Issue Register could not open. The printer is out of paper.");
    // The entry is written after the preview has returned, so a preview that fails uses up no
    // issue number.
    EXPECT_TRUE(registersIssued().isEmpty());
    // The button has to come back on the failing path too, or the user could not try again.
    EXPECT_EQ(registerButton()->text(), "Issue register");
    EXPECT_TRUE(registerButton()->isEnabled());
}

} // namespace CORVANE_UNIT_ID
} // namespace
