// The project evidence report as a user reaches it: the reports page's card, the review sheet,
// the preview and the register, against the local backend with a preview that closes unprinted.
#include "features/reports/presentation/project_reports/evidence_report_producer.h"

#include "features/delay_logs/presentation/delay_log_page_company.h"

#include "core/async/tasks.h"
#include "core/backend/backend_error.h"
#include "core/navigation/page_navigator.h"
#include "core/pdf/pdf_preview_host.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/reports/presentation/project_evidence_review_sheet.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "features/reports/presentation/project_reports/project_reports_page.h"
#include "support/evidence_pack/evidence_pack_fixture.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::issued_documents;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Stands in for the router with one remembered address. go() stores the address and drops its
// second argument, pop() refuses, and location() gives back whatever was stored last, so a test
// can also place the page by writing to shown directly.
class EvidenceAddress final : public PageNavigator {
public:
    void go(const QString& location, std::any) override { shown = location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return shown; }
    QString shown;
};

// Keeps what it was shown; the user closes it without printing.
class UnprintedPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    // Keeps the bytes and answers at once, with no window to drive. The answer is a present false,
    // not an empty optional, and the bytes are added in order, so shown.back() is the latest pack.
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request.bytes);
        co_return false;
    }
    std::vector<QByteArray> shown;
};

// A backend that refuses every issued PDF of the project for good.
class RefusingRemote final : public ReportExportRemote {
public:
    // Loading succeeds with an empty list, so the page can open normally and the refusal is met at
    // syncEntry.
    QCoro::Task<QList<ReportExportLogEntry>> loadEntries(QString) override { co_return QList<ReportExportLogEntry>{}; }
    QCoro::Task<std::optional<ReportExportLogEntry>> syncEntry(ReportExportLogEntry) override {
        // The co_return after the throw is not reached, but it makes the function a coroutine, so
        // the error comes out where the task is awaited and not at the call. The words "row-level
        // security" are looked for in the snack bar later.
        throw backend::BackendError(403, QStringLiteral("42501"), QStringLiteral("new row violates row-level security policy"));
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QByteArray>> downloadPdf(QString) override { co_return std::nullopt; }
};

// Each test builds the page in m_host with open(), presses the card, answers the review sheet and
// then checks three places: the bytes kept by m_preview, the entries in m_register and the snack
// bar on m_host.
class EvidenceReportProducerTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerEvidenceReportProducer();
        m_host.resize(1280, 900);
        // A widget counts as visible only when its ancestors are shown too, so without this the
        // isVisible() check on the register's labels would fail.
        m_host.show();
        m_navigator.shown = QStringLiteral("/projects/%1/reports").arg(m_company.project);
    }
    void TearDown() override {
        // The review sheet is looked for among the application's top-level widgets. One left open,
        // for example after a failed assertion, is rejected while the page still exists, so it
        // does not carry over into the next test.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* sheet = qobject_cast<ProjectEvidenceReviewSheet*>(widget)) {
                sheet->reject();
            }
        }
        // m_page is a QPointer and turns null when the page is destroyed, so this does nothing
        // after a test that deleted the page itself. The hooks are cleared after the page is gone.
        delete m_page;
        setProjectReportsHooks({});
    }

    // Builds a page on the Commercial tab with the given register, or with m_register when reg is
    // null. It does not remove an earlier page, so a test that opens twice must delete m_page
    // first. It returns void because ASSERT_TRUE needs that, and a failed wait leaves this helper
    // but not the calling test.
    void open(ReportExportRegister* reg = nullptr) {
        m_page = new ProjectReportsPage(m_company.container, &m_navigator, m_company.project, QStringLiteral("commercial"), std::nullopt,
                                        &m_host, reg ? reg : &m_register);
        m_page->resize(m_host.size());
        m_page->show();
        ASSERT_TRUE(waitFor([this] { return card() != nullptr; }));
        QTest::qWait(50);
    }
    // Looked up afresh on each call, and null while the button or the page does not exist, which
    // lets open() poll it.
    QPushButton* card() const { return m_page ? m_page->findChild<QPushButton*>(QStringLiteral("evidenceReportCardButton")) : nullptr; }
    // Hidden sheets are skipped, because a closed dialog can stay among the top-level widgets
    // until it is destroyed. Null means that no sheet is showing.
    ProjectEvidenceReviewSheet* openSheet() const {
        ProjectEvidenceReviewSheet* found = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* sheet = qobject_cast<ProjectEvidenceReviewSheet*>(widget); sheet && sheet->isVisible()) {
                found = sheet;
            }
        }
        return found;
    }
    // Returns null after a failed wait, because ASSERT_TRUE cannot be used in a function that
    // returns a value. Callers assert the result before they use it. The long limit leaves time
    // for the sources to load from the backend.
    ProjectEvidenceReviewSheet* pressCardAndWaitForSheet() {
        QTest::mouseClick(card(), Qt::LeftButton);
        ProjectEvidenceReviewSheet* sheet = nullptr;
        EXPECT_TRUE(waitFor([&] { return (sheet = openSheet()) != nullptr; }, 20000));
        return sheet;
    }
    // Reads the log through m_register, whatever register the page was given, so a test with its
    // own register has to ask that one.
    QList<ReportExportLogEntry> stored() { return run(m_register.loadReportExportLog(m_company.project)); }
    // Writes to the database directly and tells no page about it, so the rename has to come before
    // the page that should use the name is built.
    void renameProject(const QString& name) {
        m_company.fixture.sql(QStringLiteral("UPDATE projects SET project_name = $1 WHERE id = $2::uuid RETURNING id"), {name, m_company.project});
    }

    // Members are destroyed in reverse order: the host goes before the navigator, register and
    // company that its page was given, and the preview scope ends before the preview it was made
    // with.
    DelayLogPageCompany m_company;
    ReportExportRegister m_register{defaultReportPdfCopyStore()};
    std::shared_ptr<UnprintedPreview> m_preview = std::make_shared<UnprintedPreview>();
    PdfOutputPreviewScope m_previewScope{m_preview};
    EvidenceAddress m_navigator;
    QWidget m_host;
    QPointer<ProjectReportsPage> m_page;
};

TEST_F(EvidenceReportProducerTest, theCardIsFreeWhileTheSheetIsOpenAndCancellingRegistersNothing) {
    open();
    ASSERT_TRUE(card()->isEnabled());
    const qsizetype before = stored().size();
    QTest::mouseClick(card(), Qt::LeftButton);
    EXPECT_EQ(card()->text(), QStringLiteral("Preparing pack..."));
    // A second start while the sources load does nothing.
    int second = 0;
    // Started straight after the click, with no turn of the event loop between, so the first run
    // still holds the mark. The body would raise second to 1 if it were let in.
    fireAndForget(m_page->controller().runProducer(ReportsProducer::EvidenceReport, [&second]() -> QCoro::Task<void> {
        ++second;
        co_return;
    }));
    EXPECT_EQ(second, 0);
    ProjectEvidenceReviewSheet* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] { return (sheet = openSheet()) != nullptr; }, 20000));
    EXPECT_TRUE(card()->isEnabled()) << "the mark is clear while the sheet is open";
    EXPECT_EQ(card()->text(), QStringLiteral("Create Project Evidence Report"));
    saveScreenshotOver(&m_host, sheet, QStringLiteral("evidence_report_sheet_over_reports_page"));
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("evidenceReviewCancel")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !openSheet(); }));
    // The checks below are for things that must not happen, so there is nothing to wait for. The
    // pause gives a run that wrongly went on time to show a preview, an entry or a message.
    QTest::qWait(100);
    EXPECT_TRUE(card()->isEnabled());
    EXPECT_TRUE(m_preview->shown.empty());
    EXPECT_EQ(stored().size(), before);
    EXPECT_TRUE(snackBarText(&m_host).isEmpty()) << snackBarText(&m_host).toStdString();
}

TEST_F(EvidenceReportProducerTest, closingThePreviewUnprintedEntersThePackInTheRegister) {
    struct Case {
        const char* name;
        const char* fileName;
    };
    // The first name is lowercased, its spaces and dash become single hyphens and the closing "!"
    // leaves none behind: "block-a-phase-2". The second has nothing usable in a file name, so
    // "corvane" takes its place.
    for (const Case c : {Case{"Block A \u2013 Phase 2!", "block-a-phase-2-project-evidence-report.pdf"},
                         Case{"!!!", "corvane-project-evidence-report.pdf"}}) {
        SCOPED_TRACE(c.name);
        renameProject(QString::fromUtf8(c.name));
        // open() keeps an earlier page, so the first case's page is removed here. On the first
        // pass m_page is null and nothing happens.
        delete m_page;
        open();
        const qsizetype before = stored().size();
        ProjectEvidenceReviewSheet* sheet = pressCardAndWaitForSheet();
        ASSERT_TRUE(sheet);
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("evidenceReviewCreate")), Qt::LeftButton);
        // The preview answered false, yet one more entry is expected: registering a pack does not
        // depend on printing it.
        ASSERT_TRUE(waitFor([&] { return stored().size() == before + 1; }, 30000));
        ASSERT_TRUE(waitFor([&] { return card()->isEnabled(); }));
        // The newest entry is expected at the front. The second pass depends on this, since the
        // first case's entry is in the log by then.
        const ReportExportLogEntry entry = stored().first();
        EXPECT_EQ(entry.reportType(), QStringLiteral("Project Evidence Report"));
        EXPECT_EQ(entry.title(), QStringLiteral("Project Evidence Report"));
        EXPECT_EQ(entry.fileName(), QString::fromLatin1(c.fileName));
        EXPECT_TRUE(entry.reference().startsWith(QStringLiteral("Project Evidence Report - "))) << entry.reference().toStdString();
        EXPECT_EQ(entry.workspaceId(), std::optional<QString>(m_company.workspaceId));
        EXPECT_TRUE(entry.periodEnd().has_value());
        ASSERT_FALSE(m_preview->shown.empty());
        // The registered PDF must be the one the user saw. back() is used because the preview
        // keeps the packs of both cases.
        EXPECT_TRUE(entry.matchesPdfBytes(m_preview->shown.back()));
        // The page's register lists the new entry.
        EXPECT_TRUE(waitFor([&] {
            // Labels are collected again on each poll, since the register may be redrawn between
            // two polls. The test sends no refresh itself, so the page has to do it.
            for (QLabel* label : m_page->findChildren<QLabel*>()) {
                if (label->isVisible() && label->text().contains(entry.reference())) {
                    return true;
                }
            }
            return false;
        })) << "register not refreshed";
        // No contract settings: the default thresholds.
        const QString text = pdfReadingText(m_preview->shown.back()).simplified();
        for (const char* threshold : {"3.0mm", "23mph", "3 C or below"}) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(threshold))) << threshold;
        }
        EXPECT_TRUE(text.contains(QStringLiteral("No RFIs have been recorded.")));
    }
}

TEST_F(EvidenceReportProducerTest, theStatementsVariationsAndLinksFeedTheSheetAndThePack) {
    // Saved before the page opens, so that the statement is there when the card's run loads its
    // sources.
    run(commercial::saveCommercialStatementJson(m_company.project, evidencePackStatementText()));
    open();
    ProjectEvidenceReviewSheet* sheet = pressCardAndWaitForSheet();
    ASSERT_TRUE(sheet);
    QStringList pills;
    for (QLabel* pill : sheet->findChildren<QLabel*>(QStringLiteral("evidencePreviewPill"))) {
        pills.append(pill->text());
    }
    EXPECT_TRUE(pills.contains(QStringLiteral("Variations: 2"))) << pills.join(QStringLiteral(", ")).toStdString();
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("evidenceReviewCreate")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_preview->shown.empty(); }, 30000));
    // simplified() turns each run of white space into one space, so a phrase that is broken over
    // two lines in the PDF still matches.
    const QString text = pdfReadingText(m_preview->shown.back()).simplified();
    for (const char* expected : {"Additional drainage", "Extra gully", "Variation review 2", "drainage-breakdown.pdf"}) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("No variation records have been recorded.")));
    // The test waited for the preview alone, so the run may still be going. Waiting for the card
    // to come free lets it finish before TearDown deletes the page.
    ASSERT_TRUE(waitFor([&] { return card()->isEnabled(); }, 30000));
}

TEST_F(EvidenceReportProducerTest, unreadableSiteRecordsStillGiveAPackWithEmptyRecordSections) {
    // Set before the page opens so that its loads meet the failure. As in RefusingRemote, the
    // co_return after the throw makes the lambda a coroutine.
    m_company.container.overrideWith(actions::projectActionItemsProvider, [](Ref, QString) -> QCoro::Task<QList<actions::ProjectActionItem>> {
        throw std::runtime_error("site records unreadable");
        co_return QList<actions::ProjectActionItem>{};
    });
    open();
    const qsizetype before = stored().size();
    ProjectEvidenceReviewSheet* sheet = pressCardAndWaitForSheet();
    ASSERT_TRUE(sheet);
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("evidenceReviewCreate")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return stored().size() == before + 1; }, 30000));
    // back() needs at least one kept pack, so this relies on the preview having been shown before
    // the entry reached the register.
    const QString text = pdfReadingText(m_preview->shown.back()).simplified();
    for (const char* empty : {"No RFIs have been recorded.", "No actions have been recorded.", "No potential events have been recorded.",
                              "No other project records have been recorded."}) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(empty))) << empty;
    }
    EXPECT_FALSE(snackBarText(&m_host).contains(QStringLiteral("could not open"))) << snackBarText(&m_host).toStdString();
}

TEST_F(EvidenceReportProducerTest, aRegisterThatRefusesThePackShowsWhyAndKeepsNothing) {
    ReportExportRegister refusing(defaultReportPdfCopyStore(), std::make_shared<RefusingRemote>());
    open(&refusing);
    // Asked of the refusing register, here and at the end, because stored() would read m_register,
    // which this page does not use.
    const qsizetype before = run(refusing.loadReportExportLog(m_company.project)).size();
    ProjectEvidenceReviewSheet* sheet = pressCardAndWaitForSheet();
    ASSERT_TRUE(sheet);
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("evidenceReviewCreate")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_host).startsWith(QStringLiteral("Project Evidence Report could not open. ")); }, 30000))
        << snackBarText(&m_host).toStdString();
    EXPECT_TRUE(snackBarText(&m_host).contains(QStringLiteral("row-level security")));
    // The pack was built and shown once, so the failure comes from registering it and not from
    // making it.
    EXPECT_EQ(m_preview->shown.size(), 1u);
    EXPECT_EQ(run(refusing.loadReportExportLog(m_company.project)).size(), before);
    EXPECT_TRUE(waitFor([&] { return card()->isEnabled(); }));
}

TEST_F(EvidenceReportProducerTest, closingThePageDuringTheSheetEndsQuietly) {
    open();
    ProjectEvidenceReviewSheet* sheet = pressCardAndWaitForSheet();
    ASSERT_TRUE(sheet);
    // The sheet may or may not go with its page. The guard turns null if it does. If it stays,
    // pressing Create resumes the run with its page gone, which is the case under test.
    QPointer<ProjectEvidenceReviewSheet> guard(sheet);
    delete m_page;
    if (guard) {
        QTest::mouseClick(guard->findChild<QPushButton*>(QStringLiteral("evidenceReviewCreate")), Qt::LeftButton);
    }
    QTest::qWait(300);
    EXPECT_TRUE(m_preview->shown.empty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
