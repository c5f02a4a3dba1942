// The close-out review as a user issues it from the reports page, offscreen, against the local
// backend, with a preview host that stands in for the review page and can hold it open.
#include "features/reports/presentation/project_reports/close_out_review_producer.h"

#include "features/delay_logs/presentation/delay_log_page_company.h"

#include "core/async/completion.h"
#include "core/navigation/page_navigator.h"
#include "core/pdf/pdf_preview_host.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "features/reports/presentation/project_reports/project_reports_page.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::issued_documents;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Stands where the router would: the page asks it which address is shown.
class ShownAddress final : public PageNavigator {
public:
    void go(const QString& location, std::any) override { shown = location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    // The page reads the address from here; SetUp writes the shown field directly instead of
    // navigating.
    QString location() const override { return shown; }
    QString shown;
};

// Shows nothing; remembers each document, waits for `release` when one is set, then closes
// without printing (or fails, when told to).
class HeldPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        // Recorded before any waiting, so the tests can take a growing list as the sign that the
        // preview is open.
        shown.push_back(request.bytes);
        // The local copy keeps the completion alive while it is awaited, even if the test replaces
        // or drops release meanwhile.
        std::shared_ptr<Completion<void>> waiting = release;
        if (waiting) {
            co_await *waiting;
        }
        if (afterClose) {
            afterClose();
        }
        // Checked after the wait, so a held preview can be made to fail at the moment the test
        // releases it.
        if (fail) {
            throw std::runtime_error("The preview window closed unexpectedly.");
        }
        co_return std::nullopt;
    }

    std::vector<QByteArray> shown;
    std::shared_ptr<Completion<void>> release;
    std::function<void()> afterClose;
    bool fail = false;
};

class CloseOutReviewProducerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.resize(1280, 900);
        m_host.show();
        // The page asks the navigator which address is shown, so this has to be the project's
        // reports path before a page is built.
        m_navigator.shown = QStringLiteral("/projects/%1/reports").arg(m_company.project);
        registerCloseOutReviewProducer();
    }
    void TearDown() override {
        // The page holds pointers to the navigator, host and register, so it goes before them. If
        // a test has already deleted it, the pointer is null and the delete does nothing.
        delete m_page;
        // The hooks live outside the fixture and would otherwise carry over into the next test.
        setProjectReportsHooks({});
    }

    // Writes straight to the table, behind the page's back, so the tests call it before they open
    // the page.
    void rename(const QString& name) {
        m_company.fixture.sql(
            QStringLiteral("UPDATE projects SET project_name = $1 WHERE id = $2::uuid RETURNING id"),
            {name, m_company.project});
    }
    void addLogRow(const QString& title) {
        m_company.fixture.insert(QStringLiteral("variation_logs"),
                                 Json{{"project_id", m_company.project.toStdString()},
                                      {"workspace_id", m_company.workspaceId.toStdString()},
                                      {"title", title.toStdString()}});
    }
    // Replaces any earlier page and waits for a button that can be pressed, looking it up afresh
    // on each poll because the page may still be drawing. A timeout records a failure without
    // stopping the test, and the result may be null, so callers assert it.
    QPushButton* openOperations() {
        delete m_page;
        m_page = new ProjectReportsPage(m_company.container, &m_navigator, m_company.project,
                                        QStringLiteral("operations"), std::nullopt, &m_host, &m_register);
        m_page->resize(m_host.size());
        m_page->show();
        QPushButton* button = nullptr;
        EXPECT_TRUE(waitFor([&] {
            button = m_page->findChild<QPushButton*>(QStringLiteral("closeOutReviewCardButton"));
            return button && button->isVisible() && button->isEnabled();
        }));
        return button;
    }
    QList<ReportExportLogEntry> entries() { return run(loadReportExportLog(m_company.project)); }
    // Collapses line breaks and runs of spaces, so a phrase wrapped across lines in the PDF is
    // still found.
    static QString text(const QByteArray& pdf) {
        return popplerOutput(QStringLiteral("pdftotext"), {}, pdf).simplified();
    }

    DelayLogPageCompany m_company;
    ReportExportRegister m_register{defaultReportPdfCopyStore()};
    // Declared before the scope below, which is initialised from it. Sharing ownership lets the
    // tests read and steer the preview while it is installed.
    std::shared_ptr<HeldPreview> m_preview = std::make_shared<HeldPreview>();
    PdfOutputPreviewScope m_scope{m_preview};
    ShownAddress m_navigator;
    QWidget m_host;
    QPointer<ProjectReportsPage> m_page;
};

TEST_F(CloseOutReviewProducerTest, aSecondPressWhileAnalysingDoesNothingAndAClosedPreviewIsStillRegistered) {
    rename(QStringLiteral("Block A (Phase 2)"));
    addLogRow(QStringLiteral("Log row variation"));
    // Both sources now hold a variation. The document must show the statement's line and leave the
    // log row out.
    run(commercial::saveCommercialStatementJson(
        m_company.project,
        QStringLiteral(
            R"({"variations": [{"description": "Statement door change", "add": 500, "requested_date": "2026-02-01"}]})")));
    // Set before the press, because showReview reads release once, when it is called.
    m_preview->release = std::make_shared<Completion<void>>();
    const qsizetype before = entries().size();

    QPushButton* button = openOperations();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), "Create Close-Out Review");
    QTest::mouseClick(button, Qt::LeftButton);
    // Nothing waits between the press and this check, so the card has to turn busy while the click
    // itself is being handled.
    EXPECT_EQ(button->text(), "Analysing project...");
    EXPECT_FALSE(button->isEnabled());
    saveScreenshot(m_page, QStringLiteral("close_out_review_card_busy"));
    ASSERT_TRUE(waitFor([&] { return m_preview->shown.size() == 1; }, 60000));
    QTest::mouseClick(button, Qt::LeftButton);
    // Goes past the disabled button to test the controller's own guard. If the second run started,
    // its exception would be expected to reach the snack bar, which is checked to be empty below.
    run(m_page->controller().runProducer(ReportsProducer::CloseOutReview, []() -> QCoro::Task<void> {
        throw std::runtime_error("a second run started");
        // Never reached, but the keyword makes the lambda a coroutine, so the exception would
        // travel through the task and not straight out of the call.
        co_return;
    }));
    EXPECT_EQ(m_preview->shown.size(), 1u);
    EXPECT_TRUE(snackBarText(&m_host).isEmpty()) << snackBarText(&m_host).toStdString();

    const QString shown = text(m_preview->shown.front());
    EXPECT_TRUE(shown.contains(QStringLiteral("Block A (Phase 2)")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Statement door change")))
        << "the statement's variation lines are used";
    EXPECT_FALSE(shown.contains(QStringLiteral("Log row variation")));
    EXPECT_EQ(entries().size(), before) << "nothing registered while the preview is open";

    m_preview->release->setValue();
    // The button comes back when the whole run is over, so only then is the register read again.
    ASSERT_TRUE(waitFor([&] { return button->isEnabled(); }, 30000));
    EXPECT_EQ(button->text(), "Create Close-Out Review");
    EXPECT_TRUE(snackBarText(&m_host).isEmpty()) << snackBarText(&m_host).toStdString();
    const QList<ReportExportLogEntry> issued = entries();
    ASSERT_EQ(issued.size(), before + 1);
    const ReportExportLogEntry& entry = issued.front();
    // Letters are lowered, and each run of spaces and brackets becomes one hyphen: "Block A (Phase
    // 2)" gives block-a-phase-2.
    EXPECT_EQ(entry.fileName(), "block-a-phase-2-close-out-review.pdf");
    EXPECT_EQ(entry.reportType(), "Project Close-Out Review");
    EXPECT_EQ(entry.title(), "Project Close-Out Review");
    EXPECT_TRUE(entry.reference().startsWith(QStringLiteral("Close-Out Review - ")))
        << entry.reference().toStdString();
}

TEST_F(CloseOutReviewProducerTest, theLogRowsAreUsedWithoutStatementVariationsAndPunctuationNamesFallBack) {
    rename(QStringLiteral("!!! ???"));
    addLogRow(QStringLiteral("Log row variation"));
    QPushButton* button = openOperations();
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // The preview closes at once here, but the register entry follows it, so the wait also covers
    // the button becoming usable again.
    ASSERT_TRUE(waitFor([&] { return m_preview->shown.size() == 1 && button->isEnabled(); }, 60000));
    EXPECT_TRUE(text(m_preview->shown.front()).contains(QStringLiteral("Log row variation")));
    ASSERT_FALSE(entries().isEmpty());
    // A name of punctuation alone leaves nothing to build a file name from, so the fixed word
    // takes its place.
    EXPECT_EQ(entries().front().fileName(), "corvane-close-out-review.pdf");
    EXPECT_EQ(closeOutReviewFileName(QStringLiteral("Block A (Phase 2)")),
              "block-a-phase-2-close-out-review.pdf");
}

TEST_F(CloseOutReviewProducerTest, aFailureShowsItsMessageAndClearsTheFlag) {
    m_preview->fail = true;
    QPushButton* button = openOperations();
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(waitFor(
        [&] {
            // The message joins a fixed sentence with the text of the exception thrown by the
            // preview.
            return snackBarText(&m_host) ==
                   "Project Close-Out Review could not open. The preview window closed unexpectedly.";
        },
        60000))
        << snackBarText(&m_host).toStdString();
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(CloseOutReviewProducerTest, aFailureAfterThePageHasGoneShowsNothing) {
    m_preview->fail = true;
    m_preview->release = std::make_shared<Completion<void>>();
    QPushButton* button = openOperations();
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // The run must be suspended inside the preview before the page is deleted; otherwise the test
    // would cover an earlier stage.
    ASSERT_TRUE(waitFor([&] { return m_preview->shown.size() == 1; }, 60000));
    delete m_page;
    m_preview->release->setValue();
    // The expected outcome is that nothing appears, so there is no condition to wait for, only
    // time for the resumed run to end. The host outlives the page and would still show a snack
    // bar.
    QTest::qWait(300);
    EXPECT_TRUE(snackBarText(&m_host).isEmpty()) << snackBarText(&m_host).toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
