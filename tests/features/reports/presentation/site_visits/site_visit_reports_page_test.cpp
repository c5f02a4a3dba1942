// The site visit history of the project reports page against the local backend: the visits the
// project's records hold, and the documents their buttons open and register.
#include "features/reports/presentation/project_reports/project_reports_page.h"

#include "features/delay_logs/presentation/delay_log_page_company.h"

#include "core/input/photos/preparation/test_pictures.h"
#include "core/navigation/page_navigator.h"
#include "core/platform/share/share_services.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/reports/presentation/progress_report_options_sheet.h"
#include "features/reports/presentation/progress_report_sheet_state.h"
#include "features/reports/presentation/project_reports/progress_report_producer.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "features/reports/presentation/site_visits/site_visit_history.h"
#include "features/reports/presentation/site_visits/site_visit_report_opener.h"
#include "features/reports/presentation/site_visits/visit_report_pack_builder.h"
#include "support/platform/fake_print_service.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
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

// What the link's message reached: the clipboard, and the share facility when asked for.
class LinkClipboard final : public Clipboard {
public:
    // Appends instead of overwriting, so a test can tell one write from several. Nothing is
    // awaited, so the task is finished as soon as it is called.
    QCoro::Task<void> setText(QString text) override {
        texts << text;
        co_return;
    }
    QStringList texts;
};

class LinkShareSheet final : public ShareSheet {
public:
    QCoro::Task<void> shareText(QString text, QString subject, QRect) override {
        // Stored as subject then text, the reverse of the parameter order; expectations must list
        // the subject first.
        shared << std::pair(subject, text);
        co_return;
    }
    QList<std::pair<QString, QString>> shared;
};

// Stands in for the router: it remembers the last address it was sent to and reports that as the
// current location, with no page to go back to.
class ShownReportsAddress final : public PageNavigator {
public:
    void go(const QString& location, std::any) override { shown = location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return shown; }
    QString shown;
};

// Runs the real page against a test company, with printing replaced by a fake. Call order matters:
// SetUp registers the hooks, a test inserts its records, and open() then builds the page and waits
// for its first row. The members are declared so that the company and the register outlive the
// host window and the page.
class SiteVisitReportsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        prints = FakePrintService::install();
        // Starts from empty hooks before the three registrations, so nothing from an earlier test
        // remains. The pack builder is not registered here; the pack test does that itself.
        setProjectReportsHooks({});
        registerProgressReportProducer();
        registerSiteVisitHistoryPanel();
        registerSiteVisitReportOpener();
        m_host.resize(1280, 900);
        m_host.show();
        m_navigator.shown = QStringLiteral("/projects/%1/reports").arg(m_company.project);
        // Done before the page reads the project. These names return later in the file name
        // "harbour-road-...", in the entry's "issued to" and in the shared message.
        m_company.fixture.sql(QStringLiteral("UPDATE projects SET project_name = 'Harbour Road', client_name = 'Harbour Estates' "
                                             "WHERE id = $1::uuid RETURNING id"),
                              {m_company.project});
    }
    void TearDown() override {
        // The page goes first, while the navigator, register and company it was given still exist.
        // Deleting a null pointer is harmless, so this also holds for a test that never opened the
        // page. Hooks and services are global and must be reset for the next test.
        delete m_page;
        setProjectReportsHooks({});
        Clipboard::install(nullptr);
        ShareSheet::install(nullptr);
    }

    // A visit of week 12 with one tagged action and one tagged photo, and an older open RFI.
    QString insertWeek12Visit() {
        const std::string project = m_company.project.toStdString();
        const Json visit = m_company.fixture.insert(
            QStringLiteral("project_action_items"),
            Json{{"project_id", project}, {"title", "Week 12 - Roof strip"}, {"category", "Site meeting report"},
                 {"tags", Json::array({"site-report"})}, {"raised_at", "2026-05-01"}, {"raised_by", "Sam Site"}});
        // A record belongs to a visit through this tag, made from the id the database has just
        // given. The visit must therefore be inserted before its records.
        const std::string tag = "site-report:" + visit["id"].get<std::string>();
        m_company.fixture.insert(QStringLiteral("project_action_items"),
                                 Json{{"project_id", project}, {"title", "Order the scaffold"}, {"category", "Action"},
                                      {"status", "Open"}, {"tags", Json::array({tag})}, {"raised_at", "2026-05-01"}});
        // Left untagged, so it does not raise the visit's own figures: the history test expects 1
        // note and 1 open item, both from the action above.
        m_company.fixture.insert(QStringLiteral("project_action_items"),
                                 Json{{"project_id", project}, {"title", "Ridge detail"}, {"category", "RFI"}, {"status", "Open"},
                                      {"raised_at", "2026-04-20"}});
        return QString::fromStdString(visit["id"].get<std::string>());
    }

    void open() {
        // The page gets the fixture's own register, so what it registers can be read back through
        // registered().
        m_page = new ProjectReportsPage(m_company.container, &m_navigator, m_company.project, std::nullopt, std::nullopt, &m_host,
                                        &m_register);
        m_page->resize(m_host.size());
        m_page->show();
        // Records load asynchronously, so the first row is the sign that the page is ready. At
        // least one visit that qualifies for the list must have been inserted before, or this wait
        // fails.
        ASSERT_TRUE(waitFor([this] { return !rows().isEmpty(); }));
    }
    QList<QWidget*> rows() const {
        // Looks the rows up on each call and gives an empty list when there is no page, so it can
        // be polled inside waitFor.
        return m_page ? m_page->findChildren<QWidget*>(QStringLiteral("siteVisitHistoryRow")) : QList<QWidget*>{};
    }
    QPushButton* rowButton(const QString& key) const {
        const QList<QWidget*> shown = rows();
        // Covers the first row only, and gives null while there is no row. The key is the end of
        // the object name: "siteNotes" finds "siteVisitOpen_siteNotes".
        return shown.isEmpty() ? nullptr : shown.first()->findChild<QPushButton*>(QStringLiteral("siteVisitOpen_") + key);
    }
    void click(const QString& key) {
        // Open buttons are disabled while a document is being prepared, so a second click has to
        // wait until the first has finished.
        ASSERT_TRUE(waitFor([&] { return rowButton(key) && rowButton(key)->isEnabled(); }));
        QTest::mouseClick(rowButton(key), Qt::LeftButton);
    }
    // Reads the log through the register, blocking until the coroutine is done.
    QList<ReportExportLogEntry> registered() { return run(m_register.loadReportExportLog(m_company.project)); }

    std::shared_ptr<FakePrintService> prints;
    DelayLogPageCompany m_company;
    ReportExportRegister m_register{defaultReportPdfCopyStore()};
    ShownReportsAddress m_navigator;
    QWidget m_host;
    QPointer<ProjectReportsPage> m_page;
};

TEST_F(SiteVisitReportsPageTest, theHistoryListsTheVisitsOfTheProjectsRecords) {
    insertWeek12Visit();
    // Tagged to no record of its own and without a snapshot: not a report.
    m_company.fixture.insert(QStringLiteral("project_action_items"),
                             Json{{"project_id", m_company.project.toStdString()}, {"title", "Week 13 - nothing tagged"},
                                  {"category", "Site meeting report"}, {"raised_at", "2026-05-08"}});
    open();
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(shownText(m_page->findChild<QLabel*>(QStringLiteral("siteVisitHistoryCount"))), "1 visit");
    QStringList pills;
    for (QLabel* pill : rows().first()->findChildren<QLabel*>(QStringLiteral("siteVisitCountPill"))) {
        pills << pill->text();
    }
    EXPECT_EQ(pills, (QStringList{"1 note", "0 photos", "1 open item"}));
    // The visit has neither a tagged photo nor a snapshot, so the two documents that depend on
    // them cannot be opened.
    EXPECT_FALSE(rowButton(QStringLiteral("photoLog"))->isEnabled()) << "no photos";
    EXPECT_FALSE(rowButton(QStringLiteral("programme"))->isEnabled());
    QTest::qWait(50); // lets the rows take their width before the picture
    saveScreenshot(m_page, QStringLiteral("site_visit_reports_page_1280"));

    // A record added on another device shows once the records are read again.
    m_company.fixture.insert(QStringLiteral("project_action_items"),
                             Json{{"project_id", m_company.project.toStdString()}, {"title", "Week 14 - Windows"},
                                  {"category", "Site meeting report"}, {"raised_at", "2026-05-15"},
                                  {"client_journal", Json::array({Json{{"type", "programme_snapshot"}, {"tasks", Json::array()}}})}});
    // The insert went straight to the database, past the page, so the provider has to be told to
    // read again. Week 14 has no tagged record either, but its snapshot is enough to list it, even
    // with an empty task list; week 13 stays out.
    m_company.container.invalidate(actions::projectActionItemsProvider(m_company.project));
    ASSERT_TRUE(waitFor([&] { return rows().size() == 2; }));
}

TEST_F(SiteVisitReportsPageTest, aClosedPreviewStillRegistersAndASecondOpenIsTheNextRevision) {
    const QString visitId = insertWeek12Visit();
    open();
    // A false result plays the user closing the preview without printing. Holding the print keeps
    // the document in preparation, so the busy state can be checked before release() lets it
    // finish.
    prints->setResult(false);
    prints->holdPrints();
    click(QStringLiteral("siteNotes"));
    ASSERT_TRUE(waitFor([&] { return prints->prints().size() == 1; })) << snackBarText(&m_host).toStdString();
    EXPECT_EQ(rowButton(QStringLiteral("siteNotes"))->text(), "Preparing...");
    EXPECT_FALSE(rowButton(QStringLiteral("progressSummary"))->isEnabled());
    prints->release();
    // Registration follows the preview and happens although the result was false.
    ASSERT_TRUE(waitFor([&] { return registered().size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return rowButton(QStringLiteral("siteNotes"))->text() == "Site notes"; }));

    const ReportExportLogEntry first = registered().first();
    // The file name and title use the week alone, while the reference keeps the full visit title,
    // "Week 12 - Roof strip".
    EXPECT_EQ(first.fileName(), "harbour-road-site-notes-week-12.pdf");
    EXPECT_EQ(first.title(), "Site notes PDF - Week 12");
    EXPECT_EQ(first.reference(), "Site notes PDF - Week 12 - Roof strip");
    EXPECT_EQ(first.reportType(), "Site Visit Notes");
    EXPECT_EQ(first.issuedTo(), std::optional<QString>("Harbour Estates"));
    // The stored copy must be the very bytes that were shown, not a second rendering.
    EXPECT_EQ(first.pdfBytes(), prints->prints()[0].pdf);

    click(QStringLiteral("siteNotes"));
    ASSERT_TRUE(waitFor([&] { return registered().size() == 2; }));
    const QList<ReportExportLogEntry> both = registered();
    // Both issues belong to one series and differ in their label. Adding the sequence numbers, 1 +
    // 2 = 3, avoids relying on the order in which the log returns them.
    EXPECT_EQ(both[0].revisionSeriesKey(), both[1].revisionSeriesKey());
    EXPECT_NE(both[0].revisionLabel(), both[1].revisionLabel());
    EXPECT_EQ(both[0].revisionSequence().value_or(0) + both[1].revisionSequence().value_or(0), 3) << "issues 1 and 2";
    // The page's issued-document log shows both.
    ASSERT_TRUE(waitFor([&] { return shownText(m_page->findChild<QLabel*>(QStringLiteral("pdfIssueLogCount"))) == "2 PDFs"; }));
    // Closing a preview is not an error, so no message may appear.
    EXPECT_TRUE(snackBarText(&m_host).isEmpty()) << snackBarText(&m_host).toStdString();
    Q_UNUSED(visitId);
}

TEST_F(SiteVisitReportsPageTest, thePhotoLogIsBuiltFromTheVisitsPhotosAndRegisteredUnderItsOwnName) {
    const QString visitId = insertWeek12Visit();
    // A data URL holds the picture itself, so the record needs no file in storage.
    const std::string picture =
        corvane::testing::dataUrl(corvane::testing::encoded(corvane::testing::blockPicture(400, 300, 3, 20), "PNG")).toStdString();
    // insertWeek12Visit adds no photo, so this record brings them. It needs the visit's tag as
    // well as "photo-log" to be tied to this visit.
    m_company.fixture.insert(QStringLiteral("project_action_items"),
                             Json{{"project_id", m_company.project.toStdString()}, {"title", "Scaffold east elevation"},
                                  {"category", "Photo evidence"}, {"raised_at", "2026-05-01"},
                                  {"tags", Json::array({"photo-log", ("site-report:" + visitId).toStdString()})},
                                  {"photo_urls", Json::array({picture, picture})}});
    open();
    click(QStringLiteral("photoLog"));
    ASSERT_TRUE(waitFor([&] { return registered().size() == 1; })) << snackBarText(&m_host).toStdString();
    const ReportExportLogEntry entry = registered().first();
    EXPECT_EQ(entry.fileName(), "harbour-road-photo-log-week-12.pdf");
    EXPECT_EQ(entry.reportType(), "Site Visit Photo Log");
    EXPECT_EQ(entry.title(), "Photo log PDF - Week 12");
    // The issuer is the person who raised the visit.
    EXPECT_EQ(entry.issuedBy(), std::optional<QString>("Sam Site"));
    ASSERT_EQ(prints->prints().size(), 1u);
    EXPECT_EQ(entry.pdfBytes(), prints->prints()[0].pdf);
}

TEST_F(SiteVisitReportsPageTest, aDocumentThatFailsToShowIsNamedAndNotRegistered) {
    insertWeek12Visit();
    open();
    // Set after the page is open, so the failure strikes the document and not the loading.
    prints->setFailure(std::make_exception_ptr(std::runtime_error("printer offline")));
    click(QStringLiteral("siteNotes"));
    ASSERT_TRUE(waitFor([&] { return !snackBarText(&m_host).isEmpty(); }));
    // The message joins the document's name and the exception's text, so the user learns what
    // failed and why.
    EXPECT_EQ(snackBarText(&m_host), "Site notes PDF could not open. printer offline");
    ASSERT_TRUE(waitFor([&] { return rowButton(QStringLiteral("siteNotes"))->isEnabled(); }));
    // Unlike a closed preview, a document that could not be shown leaves no entry in the log.
    EXPECT_TRUE(registered().isEmpty());
}

TEST_F(SiteVisitReportsPageTest, progressOpensTheProgressReportEndingOnTheVisitsDay) {
    insertWeek12Visit();
    open();
    click(QStringLiteral("progressSummary"));
    ProgressReportOptionsSheet* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // The sheet may be a window of its own or a child of the host, so both places are
        // searched. Asking for visibility keeps the wait going until it is really on screen.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<ProgressReportOptionsSheet*>(widget); found && found->isVisible()) sheet = found;
        }
        if (!sheet) sheet = m_host.findChild<ProgressReportOptionsSheet*>();
        return sheet && sheet->isVisible();
    })) << snackBarText(&m_host).toStdString();
    // The end date is taken from the visit's raised_at, 2026-05-01, and not from the current day.
    EXPECT_EQ(sheet->state()->fields().reportEndDate, QDate(2026, 5, 1));
    EXPECT_EQ(sheet->state()->sources().project.projectName, "Harbour Road");
    // The progress report keeps its own flag: the visit documents stay open to use.
    EXPECT_TRUE(rowButton(QStringLiteral("siteNotes"))->isEnabled());
    // Cancelling the sheet must free its button again and register nothing.
    sheet->reject();
    ASSERT_TRUE(waitFor([&] { return rowButton(QStringLiteral("progressSummary"))->isEnabled(); }));
    EXPECT_TRUE(registered().isEmpty());
}

TEST_F(SiteVisitReportsPageTest, aDeleteTheBackendRefusesSaysWhyAndKeepsTheRow) {
    const QString visitId = insertWeek12Visit();
    open();
    m_company.proxy.setRule([](const FaultProxy::Request& request) {
        // Refuses just the deletes on this table; other requests pass, so the page can still load
        // and refresh its records.
        return request.method == "DELETE" && request.isTable("project_action_items")
                   ? FaultProxy::Fault::Refuse
                   : FaultProxy::Fault::None;
    });
    QPushButton* remove = rows().first()->findChild<QPushButton*>(QStringLiteral("siteVisitDelete"));
    ASSERT_TRUE(remove && remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    // A click on the row's button only asks. The request goes out after the dialog is confirmed.
    QDialog* asking = waitForDialog(&m_host, "deleteVisitReportDialog");
    ASSERT_TRUE(asking);
    QTest::mouseClick(asking->findChild<QPushButton*>(QStringLiteral("deleteVisitReportConfirm")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !snackBarText(&m_host).isEmpty(); })) << "the failure is told";
    const QString told = snackBarText(&m_host);
    // Compares the start only, because the backend's wording may continue after this part.
    EXPECT_TRUE(told.startsWith(
        QStringLiteral("Site visit report could not be deleted. new row violates check constraint")))
        << told.toStdString();
    m_company.proxy.setRule({});

    // The report stays in the history, ready to be deleted again, and in the records.
    ASSERT_TRUE(waitFor([&] {
        const QList<QWidget*> shown = rows();
        auto* again = shown.size() == 1
                          ? shown.first()->findChild<QPushButton*>(QStringLiteral("siteVisitDelete"))
                          : nullptr;
        return again && again->isEnabled() && again->text() == QStringLiteral("Delete");
    }));
    // The id must leave the set of running deletes after a failure too, or the row would stay at
    // "Deleting...".
    EXPECT_TRUE(m_page->controller().deletingIds().isEmpty());
    // Asks the database directly, so the check does not depend on what the page shows.
    EXPECT_EQ(
        m_company.fixture.sql(QStringLiteral("SELECT id FROM project_action_items WHERE id = $1"), {visitId})
            .size(),
        1u);
}

TEST_F(SiteVisitReportsPageTest, aClientLinkOfAPackIsSharedWithTheProjectsNameAndTheLink) {
    // Registered before open(), so the page is built with the pack button available.
    registerVisitReportPackBuilder();
    const auto clipboard = std::make_shared<LinkClipboard>();
    const auto sheet = std::make_shared<LinkShareSheet>();
    Clipboard::install(clipboard);
    ShareSheet::install(sheet);
    insertWeek12Visit();
    open();
    QPushButton* pack = rows().first()->findChild<QPushButton*>(QStringLiteral("siteVisitPack"));
    ASSERT_TRUE(pack && pack->isEnabled());
    QTest::mouseClick(pack, Qt::LeftButton);
    // A guarded pointer, because the dialog may be destroyed when it closes; the check further
    // down accepts either a deleted or a hidden dialog.
    const QPointer<QDialog> dialog = waitForDialog(&m_host, "visitReportPackDialog");
    ASSERT_TRUE(dialog);
    QPushButton* link = nullptr;
    ASSERT_TRUE(waitFor([&] {
        link = dialog->findChild<QPushButton*>(QStringLiteral("visitReportPackClientLink"));
        return link && link->isEnabled();
    })) << "the client-link service answers";
    QTest::mouseClick(link, Qt::LeftButton);

    // The pack is published, the dialog closes, and the link goes out: to the clipboard, then,
    // the backend's own address being the system's, the e-mail offer comes first; its other
    // share options hand the link to the share facility.
    QDialog* email = nullptr;
    // The pack has to be built and published before this dialog appears, hence a longer limit than
    // the default. It is found by object name and visibility among the application's widgets.
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* shown = qobject_cast<QDialog*>(widget);
            if (shown && shown->isVisible() && shown->objectName() == QStringLiteral("reviewEmailDialog")) {
                email = shown;
            }
        }
        return email != nullptr;
    }, 60000)) << snackBarText(&m_host).toStdString();
    QPushButton* other = email->findChild<QPushButton*>(QStringLiteral("otherShareOptionsButton"));
    ASSERT_TRUE(other);
    QTest::mouseClick(other, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !sheet->shared.isEmpty(); }, 60000))
        << snackBarText(&m_host).toStdString();
    EXPECT_TRUE(!dialog || !dialog->isVisible());
    // The token comes into being when the pack is published, so the expected link is put together
    // from the stored value.
    const QString token = m_company.fixture.sqlValue(
        QStringLiteral("SELECT share_token FROM client_report_packs WHERE project_id = $1::uuid"),
        {m_company.project});
    ASSERT_FALSE(token.isEmpty());
    const QString expected = QStringLiteral("Harbour Road - Progress report pack\n") +
                             backend::supabase().url().toString() +
                             QStringLiteral("/functions/v1/client-report-pack?token=") + token;
    // Comparing whole lists also shows that the link was copied once and shared once. The subject
    // says "Progress reports", while the message itself starts with "Progress report pack".
    EXPECT_EQ(clipboard->texts, QStringList{expected});
    EXPECT_EQ(sheet->shared, (QList<std::pair<QString, QString>>{
                                 {QStringLiteral("Harbour Road - Progress reports"), expected}}));
    EXPECT_EQ(registered().size(), 2) << "site notes and progress report, each registered";
}

} // namespace CORVANE_UNIT_ID
} // namespace
