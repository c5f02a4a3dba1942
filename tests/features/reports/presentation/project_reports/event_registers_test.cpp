// The reports page's two event registers as a user uses them, offscreen, against the local
// backend, with a preview host that stands in for the review page and can hold it open.
#include "features/reports/presentation/project_reports/event_record_producers.h"

#include "features/delay_logs/presentation/delay_log_page_company.h"
#include "core/async/completion.h"
#include "core/navigation/page_navigator.h"
#include "core/pdf/pdf_preview_host.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_page.h"
#include "features/reports/presentation/report_export_recreators.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QLabel>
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

class RegisterAddress final : public PageNavigator {
public:
    void go(const QString& location, std::any) override { shown = location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return shown; }
    QString shown;
};

// Remembers each document and, when `release` is set, stays open until it is released.
class RegisterPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        // Stored before the wait, so the tests can inspect a document while its preview is still
        // held open.
        shown.push_back(request.bytes);
        // Awaiting through a local copy means a test can reset release without destroying the
        // completion underneath a waiting preview.
        std::shared_ptr<Completion<void>> waiting = release;
        if (waiting) {
            co_await *waiting;
        }
        co_return std::nullopt;
    }
    std::vector<QByteArray> shown;
    std::shared_ptr<Completion<void>> release;
};

// Each test gets its own company, host window, preview and page. The page is deleted in TearDown,
// ahead of the members it points to.
class EventRegistersTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.resize(1280, 900);
        m_host.show();
        m_navigator.shown = QStringLiteral("/projects/%1/reports").arg(m_company.project);
        registerEventRecordProducers();
    }
    void TearDown() override {
        // Lets go of a preview that a test left held when it stopped early, so its run is not
        // suspended for good.
        if (m_preview->release) {
            m_preview->release->setValue();
        }
        delete m_page;
        setProjectReportsHooks({});
    }
    // Waits for the frame of the formal register only, not for its records, so callers wait for
    // the rows or notes they need. A failed ASSERT here returns to the test without ending it.
    void openCommercial() {
        delete m_page;
        m_page = new ProjectReportsPage(m_company.container, &m_navigator, m_company.project, QStringLiteral("commercial-reports"), std::nullopt,
                                        &m_host, &m_register);
        m_page->resize(m_host.size());
        m_page->show();
        ASSERT_TRUE(waitFor([this] { return m_page->findChild<QWidget*>(QStringLiteral("formalSubmissionRecords")); }));
    }
    QString labelText(const char* name) const {
        auto* label = m_page->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // The pointers are good only until the next redraw, so fetch the rows again after anything
    // that may change the registers.
    QList<QWidget*> rows(const char* name) const { return m_page->findChildren<QWidget*>(QLatin1String(name)); }
    // Reads the log afresh on each call and keeps one report type, so the counts for the two
    // registers do not mix.
    QList<ReportExportLogEntry> entries(const QString& type) {
        QList<ReportExportLogEntry> kept;
        for (const ReportExportLogEntry& entry : run(loadReportExportLog(m_company.project))) {
            if (entry.reportType() == type) {
                kept.append(entry);
            }
        }
        return kept;
    }

    DelayLogPageCompany m_company;
    ReportExportRegister m_register{defaultReportPdfCopyStore()};
    std::shared_ptr<RegisterPreview> m_preview = std::make_shared<RegisterPreview>();
    // Must follow m_preview, since members are initialised in the order they are declared.
    PdfOutputPreviewScope m_scope{m_preview};
    RegisterAddress m_navigator;
    QWidget m_host;
    QPointer<ProjectReportsPage> m_page;
};

TEST_F(EventRegistersTest, bothRegistersListTheirRecordsAndADoublePressIssuesOneDocumentBeforeThePreview) {
    m_company.fixture.insert(QStringLiteral("project_action_items"),
                             Json{{"project_id", m_company.project.toStdString()}, {"reference", "PE-004"}, {"title", "Late steel drawings"},
                                  {"category", "Potential event"}, {"owner_name", "Jo Client"}, {"created_at", "2026-03-07T14:05:00Z"}});
    // An action item of another category: the register is expected to list one row, so this one
    // has to be left out.
    m_company.fixture.insert(QStringLiteral("project_action_items"),
                             Json{{"project_id", m_company.project.toStdString()}, {"reference", "RFI-001"}, {"title", "Door schedule"},
                                  {"category", "RFI"}});
    // The events list holds one object and a bare number, and the object's attachments field is
    // text. The count of one below shows that the number is skipped while the odd field does not
    // cost the event its row.
    m_company.storeRowText(QStringLiteral(R"({"version": 1, "events": [{"reference": "EOT-002", "title": "Steel frame", "status": "Submitted",
        "submissionType": "Interim application", "noticeDate": "2026-03-07", "letterRecipient": "CA", "attachments": "odd"}, 4]})"));
    openCommercial();
    // The registers get their records from different places, so neither can be taken as ready
    // because the other is.
    ASSERT_TRUE(waitFor([this] { return rows("potentialEventRegisterRow").size() == 1 && rows("formalSubmissionRecordsRow").size() == 1; }));
    EXPECT_EQ(labelText("potentialEventRegisterCount"), QStringLiteral("1 logged"));
    EXPECT_EQ(labelText("formalSubmissionRecordsCount"), QStringLiteral("1 logged"));
    QWidget* potential = rows("potentialEventRegisterRow")[0];
    EXPECT_EQ(potential->findChild<QLabel*>(QStringLiteral("eventRegisterTitle"))->text(), QStringLiteral("Late steel drawings"));
    // Only the end of the line is checked; the part before the contact is left open.
    EXPECT_TRUE(potential->findChild<QLabel*>(QStringLiteral("eventRegisterDetail"))->text().endsWith(QStringLiteral(" | Client / contact: Jo Client")));
    QWidget* formal = rows("formalSubmissionRecordsRow")[0];
    EXPECT_EQ(formal->findChild<QLabel*>(QStringLiteral("eventRegisterDetail"))->text(), QStringLiteral("Interim application | Submitted"));
    QTest::qWait(100); // the rows drawn after the records arrived are laid out
    saveScreenshot(m_page->findChild<QWidget*>(QStringLiteral("potentialEventRegister"))->parentWidget(), QStringLiteral("potential_event_register"));
    saveScreenshot(m_page->findChild<QWidget*>(QStringLiteral("formalSubmissionRecords"))->parentWidget(), QStringLiteral("formal_submission_records"));

    // Holding the preview keeps the first run unfinished during the second press and the checks
    // that follow.
    m_preview->release = std::make_shared<Completion<void>>();
    // The press may redraw the register and delete this button. The QPointer then turns null, and
    // the button is looked up again before the second press.
    QPointer<QPushButton> print = potential->findChild<QPushButton*>(QStringLiteral("eventRegisterRecordPdf"));
    QTest::mouseClick(print, Qt::LeftButton);
    if (!print) {
        print = rows("potentialEventRegisterRow")[0]->findChild<QPushButton*>(QStringLiteral("eventRegisterRecordPdf"));
    }
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return m_preview->shown.size() == 1; }, 30000));
    auto* creating = rows("potentialEventRegisterRow")[0]->findChild<QPushButton*>(QStringLiteral("eventRegisterRecordPdf"));
    EXPECT_EQ(creating->text(), QStringLiteral("Creating..."));
    EXPECT_FALSE(creating->isEnabled());
    // Read while the preview is still held, which proves that the entry does not depend on how the
    // preview is closed.
    const QList<ReportExportLogEntry> issued = entries(QStringLiteral("Potential Event Record"));
    ASSERT_EQ(issued.size(), 1) << "entered before the preview";
    // Built from the project name, the reference and the report type: "Delayed job" and PE-004
    // give delayed-job-pe-004, followed by the type in lower case.
    EXPECT_EQ(issued[0].fileName(), QStringLiteral("delayed-job-pe-004-potential-event-record.pdf"));
    EXPECT_EQ(issued[0].reference(), QStringLiteral("PE-004"));
    EXPECT_TRUE(popplerOutput(QStringLiteral("pdftotext"), {}, m_preview->shown[0]).contains(QStringLiteral("Potential Event Record")));
    m_preview->release->setValue();
    ASSERT_TRUE(waitFor([this] {
        const QList<QWidget*> shown = rows("potentialEventRegisterRow");
        // A poll can fall in the middle of a redraw when no row exists, so the list is checked
        // before its first entry is used.
        return !shown.isEmpty() && shown[0]->findChild<QPushButton*>(QStringLiteral("eventRegisterRecordPdf"))->isEnabled();
    }));
    // Counted again once the run has ended, to show that the second press was dropped and not
    // queued behind the first.
    EXPECT_EQ(m_preview->shown.size(), 1u);
    EXPECT_EQ(entries(QStringLiteral("Potential Event Record")).size(), 1);
    // Drawn again after the preview closed, each register shows its heading once.
    for (const char* heading : {"potentialEventRegisterTitle", "potentialEventRegisterLine", "formalSubmissionRecordsTitle"}) {
        EXPECT_EQ(m_page->findChildren<QLabel*>(QLatin1String(heading)).size(), 1) << heading;
    }

    // With no completion set, the next preview closes by itself.
    m_preview->release.reset();
    ASSERT_TRUE(waitFor([this] {
        const QList<QWidget*> shown = rows("formalSubmissionRecordsRow");
        return !shown.isEmpty() && shown[0]->findChild<QPushButton*>(QStringLiteral("eventRegisterRecordPdf"))->isEnabled();
    }));
    QTest::mouseClick(rows("formalSubmissionRecordsRow")[0]->findChild<QPushButton*>(QStringLiteral("eventRegisterRecordPdf")), Qt::LeftButton);
    // The list still holds the first document, so the submission is the second entry, at index 1.
    ASSERT_TRUE(waitFor([this] { return m_preview->shown.size() == 2; }, 30000));
    ASSERT_TRUE(waitFor([this] { return entries(QStringLiteral("Formal Submission Record")).size() == 1; }));
    const ReportExportLogEntry submission = entries(QStringLiteral("Formal Submission Record"))[0];
    EXPECT_EQ(submission.fileName(), QStringLiteral("delayed-job-eot-002-formal-submission-record.pdf"));
    EXPECT_EQ(submission.reference(), QStringLiteral("EOT-002"));
    EXPECT_TRUE(popplerOutput(QStringLiteral("pdftotext"), {}, m_preview->shown[1]).contains(QStringLiteral("Formal Submission Record")));

    // The issued-document register rebuilds both from the project's current records.
    projects::Project given;
    // Only the id is filled in; the name asserted below shows that the rest was loaded from the
    // backend.
    given.id = m_company.project;
    const projects::Project project = run(m_page->controller().latestProject(given));
    ASSERT_EQ(project.projectName, QStringLiteral("Delayed job"));
    for (const ReportExportLogEntry& entry : {issued[0], submission}) {
        // The lookup uses the report type stored in the log entry and may come back empty, so it
        // is asserted before being called.
        const std::optional<ReportExportRecreator> recreator = reportExportRecreatorFor(entry.reportType());
        ASSERT_TRUE(recreator) << entry.reportType().toStdString();
        const QList<actions::ProjectActionItem> records = run(m_company.container.future(actions::projectActionItemsProvider(m_company.project)));
        const ReportExportRecreateInput input{entry, project, records, &backend::supabase(), {}};
        const std::optional<QByteArray> rebuilt = run((*recreator)(input));
        ASSERT_TRUE(rebuilt) << entry.reportType().toStdString();
        const QString text = popplerOutput(QStringLiteral("pdftotext"), {}, *rebuilt);
        // Compares the reference and type in the text, not the bytes, so the rebuilt PDF need not
        // be identical to the issued one.
        EXPECT_TRUE(text.contains(entry.reference())) << text.toStdString();
        EXPECT_TRUE(text.contains(entry.reportType())) << text.toStdString();
    }
}

TEST_F(EventRegistersTest, aStateDocumentWithoutUsableEventsShowsTheEmptyRegisters) {
    // Two ways to have no usable events: the key is absent, or it holds a single object where a
    // list is expected. Both must read as an empty register and not as a failure.
    const char* documents[] = {R"({"version": 1})", R"({"version": 1, "events": {"reference": "EOT-1"}})"};
    for (const char* document : documents) {
        m_company.storeRowText(QString::fromLatin1(document));
        openCommercial();
        ASSERT_TRUE(waitFor([this] { return m_page->findChild<QLabel*>(QStringLiteral("formalSubmissionRecordsEmpty")); })) << document;
        EXPECT_EQ(labelText("formalSubmissionRecordsEmpty"), QStringLiteral("No formal submissions have been logged yet."));
        EXPECT_EQ(labelText("formalSubmissionRecordsCount"), QStringLiteral("0 logged"));
        ASSERT_TRUE(waitFor([this] { return m_page->findChild<QLabel*>(QStringLiteral("potentialEventRegisterEmpty")); }));
        EXPECT_EQ(labelText("potentialEventRegisterEmpty"), QStringLiteral("No potential events have been logged yet."));
        // Removes the stored state so that the next round starts without a row for this project.
        m_company.fixture.sql(QStringLiteral("DELETE FROM delay_eot_states WHERE project_id = $1::uuid RETURNING project_id"), {m_company.project});
    }
    saveScreenshot(m_page->findChild<QWidget*>(QStringLiteral("formalSubmissionRecords"))->parentWidget(), QStringLiteral("formal_submission_records_empty"));
}

TEST_F(EventRegistersTest, theFormalSubmissionsShowWhileLoadingAndWhenTheReadFails) {
    m_company.proxy.setDelay(1500);
    // Only reads of the state table are slowed, so the rest of the page loads at its usual speed.
    m_company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("delay_eot_states") ? FaultProxy::Fault::Delay : FaultProxy::Fault::None;
    });
    openCommercial();
    // openCommercial returns as soon as the frame exists, which is meant to fall well inside the
    // 1.5 second delay, so the loading mark is checked without a wait.
    EXPECT_TRUE(m_page->findChild<QWidget*>(QStringLiteral("formalSubmissionRecordsLoading")));
    EXPECT_EQ(labelText("formalSubmissionRecordsCount"), QStringLiteral("0 logged"));
    QTest::qWait(100);
    saveScreenshot(m_page->findChild<QWidget*>(QStringLiteral("formalSubmissionRecords"))->parentWidget(),
                   QStringLiteral("formal_submission_records_loading"));

    // Lifts the delay, so the second opening tests the failure alone.
    m_company.proxy.setRule({});
    // A state document that cannot be read fails the load.
    ProjectReportsHooks failing = projectReportsHooks();
    // Replaces one function in a copy of the current hooks and keeps the others, so only the
    // formal submissions fail.
    failing.loadFormalSubmissions = [](QString) -> QCoro::Task<QList<ProjectFormalSubmissionRecord>> {
        throw std::runtime_error("The delay log could not be read.");
        // Not reached; it makes the lambda a coroutine, so the error arrives when the page awaits
        // the load.
        co_return {};
    };
    // Installed before the page is opened again, so that the new page's first load already meets
    // the failing function. TearDown clears it.
    setProjectReportsHooks(failing);
    openCommercial();
    ASSERT_TRUE(waitFor([this] { return m_page->findChild<QLabel*>(QStringLiteral("formalSubmissionRecordsFailed")); }));
    // The user sees a fixed sentence; the exception's own text is not shown in this label.
    EXPECT_EQ(labelText("formalSubmissionRecordsFailed"), QStringLiteral("Formal submissions could not be loaded."));
}

} // namespace CORVANE_UNIT_ID
} // namespace
