// The project reports page as a user sees it, offscreen, against the local backend, with fake
// producers in place of the other subsystems' reports.
#include "features/reports/presentation/project_reports/project_reports_page.h"

#include "features/delay_logs/presentation/delay_log_page_company.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "core/async/completion.h"
#include "core/async/tasks.h"
#include "core/navigation/page_navigator.h"
#include "core/sync/sync_pulses.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/reports/data/progress_report_draft_storage.h"
#include "features/reports/presentation/progress_report_options_sheet.h"
#include "features/reports/presentation/project_reports/progress_report_producer.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "features/reports/presentation/project_reports/reports_page.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QBoxLayout>
#include <QDialog>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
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
    // Stores the address and drops the second argument. Tests read shown to see where a button
    // led, and write it to move the user elsewhere without leaving the page object.
    void go(const QString& location, std::any) override { shown = location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return shown; }
    QString shown;
};

// Tests put entries in m_register or fakes in the hooks, build the page with open() and then read
// its labels and buttons by object name. The page and the tests share one register, so what
// record() writes is there for the page's next load.
class ProjectReportsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.resize(1280, 900);
        m_host.show();
        m_navigator.shown = QStringLiteral("/projects/%1/reports").arg(m_company.project);
    }
    // The page goes first, then the hooks it was using. Clearing them keeps one test's fakes from
    // reaching the next.
    void TearDown() override {
        delete m_page;
        setProjectReportsHooks({});
    }

    // Replaces an earlier page, so a test can call it repeatedly. The host and the page are both
    // sized by hand, as no layout joins them. It returns a pointer, so a failed wait is noted with
    // EXPECT_TRUE and the test goes on.
    ProjectReportsPage* open(std::optional<QString> section, int width = 1280) {
        delete m_page;
        m_host.resize(width, 900);
        m_page = new ProjectReportsPage(m_company.container, &m_navigator, m_company.project, std::move(section), std::nullopt, &m_host,
                                        &m_register);
        m_page->resize(m_host.size());
        m_page->show();
        EXPECT_TRUE(waitFor([this] { return m_page->findChild<QStackedWidget*>(QStringLiteral("projectReportsTabs")); }));
        QTest::qWait(50); // lets the cards take their width before anything is read or saved
        return m_page;
    }
    QPushButton* button(const char* name) const { return m_page->findChild<QPushButton*>(QLatin1String(name)); }
    // isVisibleTo() asks whether the bar would show if the page did, so the answer does not depend
    // on the host window. A missing bar counts as hidden.
    bool tabBarShown() const {
        auto* bar = m_page->findChild<QWidget*>(QStringLiteral("projectReportsTabBar"));
        return bar && bar->isVisibleTo(m_page);
    }
    QString headingTitle() const { return shownText(m_page->findChild<QLabel*>(QStringLiteral("projectReportsHeadingTitle"))); }
    QString countPill() const { return shownText(m_page->findChild<QLabel*>(QStringLiteral("pdfIssueLogCount"))); }
    // Writes to the register without telling the page, so an open page keeps its old count until
    // it loads again. Entries share bytes and file name and differ by reference and, where given,
    // by type.
    void record(const char* reference, const char* type = "Progress Report") {
        run(m_register.recordPdfReportExport(PdfReportExport{.bytes = QByteArrayLiteral("%PDF-1.7 issued"),
                                                             .fileName = QStringLiteral("issued.pdf"),
                                                             .projectId = m_company.project,
                                                             .reference = QString::fromLatin1(reference),
                                                             .reportType = QString::fromLatin1(type),
                                                             .title = QStringLiteral("Progress report")}));
    }

    // Members are destroyed in reverse order, so the host, and a page still in it, goes before the
    // navigator, register and company that the page was given.
    DelayLogPageCompany m_company;
    ReportExportRegister m_register{defaultReportPdfCopyStore()};
    ShownAddress m_navigator;
    QWidget m_host;
    QPointer<ProjectReportsPage> m_page;
};

TEST_F(ProjectReportsPageTest, theSectionChoosesTheTabAndHidesTheBar) {
    // The spaces and capitals are deliberate: a section is matched after trimming and without
    // regard to case.
    open(QStringLiteral(" Progress-Report "));
    EXPECT_EQ(m_page->shownTab(), ReportsTab::Operations);
    EXPECT_FALSE(tabBarShown());
    EXPECT_EQ(headingTitle(), "Progress reporting");

    open(QStringLiteral("commercial-reports"));
    EXPECT_EQ(m_page->shownTab(), ReportsTab::Commercial);
    EXPECT_FALSE(tabBarShown());
    EXPECT_EQ(headingTitle(), "Commercial reporting");

    // A section the page does not know counts as no choice: the tab bar stays and Operations is
    // shown.
    open(QStringLiteral("weather"));
    EXPECT_TRUE(tabBarShown());
    EXPECT_EQ(m_page->shownTab(), ReportsTab::Operations);
    saveScreenshot(m_page, QStringLiteral("project_reports_operations_1280"));
    QTest::mouseClick(button("projectReportsCommercialTab"), Qt::LeftButton);
    EXPECT_EQ(m_page->shownTab(), ReportsTab::Commercial);
    EXPECT_EQ(headingTitle(), "Commercial reporting");
    QTest::qWait(50);
    saveScreenshot(m_page, QStringLiteral("project_reports_commercial_1280"));
    // An unknown section leaves the tab the user picked alone, while clearing the section goes
    // back to Operations. The tab has to be Commercial here, or the two cases could not be told
    // apart.
    m_page->setSection(QStringLiteral("weather"));
    EXPECT_EQ(m_page->shownTab(), ReportsTab::Commercial);
    m_page->setSection(std::nullopt);
    EXPECT_EQ(m_page->shownTab(), ReportsTab::Operations);

    auto* shell = m_page->findChild<DesktopPortalShell*>();
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->options().subtitle, "Delayed job / Reports");
    EXPECT_EQ(shell->options().currentRoute, QStringLiteral("/projects/%1/reports").arg(m_company.project));
    // Leads from the reports address to the project's own, the same address without "/reports".
    // The fake navigator only records it, so the page stays open.
    QTest::mouseClick(button("projectReportsOverview"), Qt::LeftButton);
    EXPECT_EQ(m_navigator.shown, QStringLiteral("/projects/") + m_company.project);
}

TEST_F(ProjectReportsPageTest, narrowPagesStackTheTabs) {
    open(std::nullopt, 700);
    // Lets pending layout events run, so that the positions read next are the final ones for this
    // width.
    QCoreApplication::processEvents();
    const QRect operations = button("projectReportsOperationsTab")->geometry();
    const QRect commercial = button("projectReportsCommercialTab")->geometry();
    // A lower top edge for the second tab means the two are stacked. Side by side, the edges would
    // be equal.
    EXPECT_GT(commercial.top(), operations.top());
    saveScreenshot(m_page, QStringLiteral("project_reports_operations_700"));
    QTest::mouseClick(button("projectReportsCommercialTab"), Qt::LeftButton);
    QTest::qWait(50);
    saveScreenshot(m_page, QStringLiteral("project_reports_commercial_700"));
}

TEST_F(ProjectReportsPageTest, bothTabsFitEveryWidthTheTabBarByItsOwnWidthAndTheIssueLogWhole) {
    // Recorded before the first page opens, with two different types, so the issue log has rows to
    // lay out at each width.
    record("PR-001");
    record("PE-002", "Project Event");
    for (const int width : {700, 720, 960, 1280, 1600}) {
        open(std::nullopt, width);
        // Each width builds a new page that loads its log again, so the wait has to be repeated
        // before measuring.
        ASSERT_TRUE(waitFor([this] { return countPill() == "2 PDFs"; })) << width;
        QWidget* bar = m_page->findChild<QWidget*>(QStringLiteral("projectReportsTabBar"));
        ASSERT_TRUE(bar);
        // Side by side only where the bar itself has the room, whatever the window's width.
        const bool sideBySide = button("projectReportsOperationsTab")->geometry().top() ==
                                button("projectReportsCommercialTab")->geometry().top();
        // The limit applies to the bar's own width, which can be less than the window's. Both
        // numbers go into the failure message, since the window's width alone does not explain the
        // result.
        EXPECT_EQ(sideBySide, bar->width() >= ProjectReportsPage::kTabsSideBySideWidth) << width << " bar " << bar->width();
        for (const char* tab : {"projectReportsOperationsTab", "projectReportsCommercialTab"}) {
            QTest::mouseClick(button(tab), Qt::LeftButton);
            QTest::qWait(50);
            // The button's name chooses the word, so projectReportsCommercialTab at 1280 gives
            // "project_reports_commercial_1280".
            const QString name = QStringLiteral("project_reports_%1_%2")
                                     .arg(QByteArray(tab).contains("Commercial") ? QStringLiteral("commercial") : QStringLiteral("operations"))
                                     .arg(width);
            saveScreenshot(m_page, name);
            // The check runs once per tab and width, ten times in all. EXPECT_TRUE lets the loop
            // go on after a fault, so one run reports the faults of the other sizes too.
            const QStringList faults = layoutFaults(m_page, name);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST_F(ProjectReportsPageTest, aFilterChipPressedFromTheKeyboardKeepsTheFocusAfterTheLogRebuilds) {
    record("PR-001");
    record("PE-001", "Project Event");
    open(QStringLiteral("commercial-reports"));
    ASSERT_TRUE(waitFor([this] { return countPill() == "2 PDFs"; }));
    // Keyboard focus belongs to the active window, and without one focusWidget() gives null. Both
    // calls come before the chip takes the focus.
    m_host.activateWindow();
    QApplication::setActiveWindow(&m_host);
    auto* type = button("pdfIssueLogTypeChip");
    ASSERT_TRUE(type);
    // The chip must start unchecked, or the wait below would be met without the key press having
    // done anything.
    ASSERT_FALSE(type->isChecked());
    type->setFocus(Qt::TabFocusReason);
    QTest::keyClick(type, Qt::Key_Space);
    // Pressing the chip rebuilds the log, which may replace the chip itself. It is looked up by
    // name on each poll, and the old pointer is not used again after the key press.
    ASSERT_TRUE(waitFor([this] {
        auto* now = button("pdfIssueLogTypeChip");
        return now && now->isVisible() && now->isChecked();
    }));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    // Compared by name and not with the earlier pointer, because the focused chip may be a new
    // widget.
    EXPECT_EQ(focused->objectName(), QStringLiteral("pdfIssueLogTypeChip"));
    EXPECT_TRUE(focused->isVisible());
    // And on with the keyboard: a second press goes back to every type.
    QTest::keyClick(focused, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(QApplication::focusWidget());
    // Shift+Tab moves the focus one chip back, to the one for all types. It presses nothing, so
    // the filter itself is unchanged here.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("pdfIssueLogAllTypes"));
}

TEST_F(ProjectReportsPageTest, aRunningReportBusiesOnlyItsOwnCard) {
    // Holds the progress report open until setValue() is called, so the busy state can be checked
    // without racing it. It is shared because the hook keeps its own copy.
    auto release = std::make_shared<Completion<void>>();
    int progressRuns = 0;
    ProjectReportsHooks hooks;
    hooks.openProgressReport = [release, &progressRuns](ProjectReportsController&, projects::Project) -> QCoro::Task<void> {
        ++progressRuns;
        co_await *release;
    };
    // Stands for a report that fails. The co_return makes the lambda a coroutine, so the error
    // comes out where the controller awaits it, and its text is expected after the fixed words of
    // the snack bar.
    hooks.openWeatherReport = [](ProjectReportsController&, projects::Project) -> QCoro::Task<void> {
        throw std::runtime_error("No weather station is set for the site.");
        co_return;
    };
    // Set before the page opens. Only two hooks are filled, which is why the close-out card below
    // is expected to be disabled.
    setProjectReportsHooks(hooks);
    open(std::nullopt);

    QPushButton* progress = button("progressReportCardButton");
    QPushButton* weather = button("weatherReportCardButton");
    EXPECT_EQ(progress->text(), "Create progress report");
    EXPECT_FALSE(button("closeOutReviewCardButton")->isEnabled()) << "no producer registered";
    QTest::mouseClick(progress, Qt::LeftButton);
    // Read without waiting: the click runs the producer up to its first suspension, and by then
    // the card is marked busy.
    EXPECT_EQ(progress->text(), "Preparing report...");
    EXPECT_FALSE(progress->isEnabled());
    EXPECT_TRUE(weather->isEnabled());
    saveScreenshot(m_page, QStringLiteral("project_reports_progress_busy"));
    // A second start of the same producer is ignored.
    fireAndForget(m_page->controller().runProducer(ReportsProducer::ProgressReport, [&progressRuns]() -> QCoro::Task<void> {
        ++progressRuns;
        co_return;
    }));
    // Both bodies raise the same counter, so 1 shows that the hook ran once and that the second
    // start was turned away.
    EXPECT_EQ(progressRuns, 1);

    QTest::mouseClick(weather, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_host) == "Weather report could not be opened. No weather station is set for the site."; }));
    // A failed run gives its own card back. The progress report is still held at this point, so
    // the two marks are separate.
    EXPECT_TRUE(weather->isEnabled());
    // Lets the held run finish. The wait after it matters also for the end of the test, so that no
    // run is still suspended when the page is deleted.
    release->setValue();
    ASSERT_TRUE(waitFor([&] { return progress->isEnabled(); }));
    EXPECT_EQ(progress->text(), "Create progress report");
}

// One click opens the sheet once its loads from the backend are in, a second click in that wait
// changes nothing, and the cards keep their one-row layout throughout.
TEST_F(ProjectReportsPageTest, oneClickOpensTheProgressSheetAndTheCardsKeepTheirLayout) {
    registerProgressReportProducer();
    open(std::nullopt);
    const QStringList cards{"progressReportCard", "weatherReportCard", "closeOutReviewCard"};
    // Each card's direction: one row, or stacked as on a narrow column.
    const auto heights = [&] {
        // Reads the direction of each card's box layout: left to right is "row", anything else
        // "stacked". Despite the lambda's name, no heights are measured.
        QStringList shown;
        for (const QString& name : cards) {
            auto* box = qobject_cast<QBoxLayout*>(m_page->findChild<QWidget*>(name)->layout());
            shown << (box && box->direction() == QBoxLayout::LeftToRight ? QStringLiteral("row") : QStringLiteral("stacked"));
        }
        return shown;
    };
    const QStringList before = heights();
    // At the default width of 1280 each card must start as one row. Otherwise the later
    // comparisons with before could pass on cards that were stacked from the beginning.
    ASSERT_EQ(before, QStringList({QStringLiteral("row"), QStringLiteral("row"), QStringLiteral("row")}));
    QPushButton* progress = button("progressReportCardButton");
    QTest::mouseClick(progress, Qt::LeftButton);
    // Follows the first click with no turn of the event loop between, so it falls in the time when
    // the sheet's sources are still loading and the button is already disabled.
    QTest::mouseClick(progress, Qt::LeftButton);
    // The sheet may be a window of its own or a child of the host, so both places are searched. A
    // hidden sheet counts as none.
    const auto openSheet = [&]() -> ProgressReportOptionsSheet* {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<ProgressReportOptionsSheet*>(widget); found && found->isVisible()) return found;
        }
        auto* inside = m_host.findChild<ProgressReportOptionsSheet*>();
        return inside && inside->isVisible() ? inside : nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return openSheet() != nullptr; }));
    EXPECT_EQ(heights(), before) << "the cards keep their layout while the sheet opens";
    int sheets = 0;
    // Each visible sheet adds 1 and other widgets add 0. Only top-level widgets are counted, so a
    // sheet inside the host gives 0, and that is why the check is "at most one".
    for (QWidget* widget : QApplication::topLevelWidgets()) sheets += qobject_cast<ProgressReportOptionsSheet*>(widget) && widget->isVisible();
    EXPECT_LE(sheets, 1);
    openSheet()->reject();
    ASSERT_TRUE(waitFor([&] { return progress->isEnabled(); }));
    EXPECT_EQ(heights(), before) << "and after it closes";
}

TEST_F(ProjectReportsPageTest, theProgressCardOpensTheOptionsSheetWithTheProjectsDraft) {
    // Saved before the card is pressed, so the sheet has a draft to load. The keys differ from the
    // labels: "revision" is shown in the field "Issue status".
    run(saveProgressReportDraftJson(m_company.project, QStringLiteral(R"({"clientName":"Harbour Estates","revision":"Rev B"})")));
    registerProgressReportProducer();
    open(std::nullopt);

    QPushButton* progress = button("progressReportCardButton");
    ASSERT_TRUE(progress->isEnabled());
    QTest::mouseClick(progress, Qt::LeftButton);
    ProgressReportOptionsSheet* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<ProgressReportOptionsSheet*>(widget); found && found->isVisible()) sheet = found;
        }
        if (!sheet) sheet = m_host.findChild<ProgressReportOptionsSheet*>();
        return sheet && sheet->isVisible();
    }));
    // This card stays busy for as long as the sheet is open, unlike the evidence report's card,
    // which is free again once its sheet shows.
    EXPECT_FALSE(progress->isEnabled()) << "the card waits while the sheet is open";
    EXPECT_EQ(progress->text(), "Preparing report...");
    // Finds a field by its accessible name. The "<no field>" answer keeps a missing field apart
    // from an empty one in the failure message.
    auto shownField = [sheet](const char* label) -> QString {
        for (QLineEdit* edit : sheet->findChildren<QLineEdit*>()) {
            if (edit->accessibleName() == QLatin1String(label)) return edit->text();
        }
        return QStringLiteral("<no field>");
    };
    // The sheet can be visible before the draft has filled it, so the first field is waited for,
    // and the second is then read directly.
    ASSERT_TRUE(waitFor([&] { return shownField("Client / issued to") == "Harbour Estates"; }))
        << shownField("Client / issued to").toStdString();
    EXPECT_EQ(shownField("Issue status"), "Rev B");
    EXPECT_EQ(sheet->state()->sources().project.id, m_company.project);
    saveScreenshot(sheet, QStringLiteral("project_reports_progress_options_sheet"));

    sheet->reject();
    ASSERT_TRUE(waitFor([&] { return progress->isEnabled(); }));
    EXPECT_EQ(progress->text(), "Create progress report");
    // Closing the sheet is no failure, so it must leave no message behind.
    EXPECT_TRUE(snackBarText(&m_host).isEmpty()) << snackBarText(&m_host).toStdString();
}

TEST_F(ProjectReportsPageTest, theRegisterFollowsPulsesOnlyWhileThePageIsShown) {
    record("PR 1");
    open(QStringLiteral("commercial"));
    ASSERT_TRUE(waitFor([&] { return countPill() == "1 PDF"; })) << countPill().toStdString();

    record("PR 2");
    // Only the address changes and the page object stays alive, as it does when another page is on
    // top.
    m_navigator.shown = QStringLiteral("/dashboard");
    m_company.container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    // Waits for something that must not happen. The log holds two entries now, so a page that
    // followed the background pulse would have time to show "2 PDFs".
    QTest::qWait(200);
    EXPECT_EQ(countPill(), "1 PDF");
    // A refresh asked for by the user is followed even while another address is shown, which also
    // picks up the entry that the background pulse left out.
    m_company.container.update(manualRefreshPulseProvider, [](int pulse) { return pulse + 1; });
    ASSERT_TRUE(waitFor([&] { return countPill() == "2 PDFs"; })) << countPill().toStdString();

    record("PR 3");
    // Back on the reports address, this time with a query. The background pulse must count again,
    // so the query may not stop the address from matching.
    m_navigator.shown = QStringLiteral("/projects/%1/reports?section=commercial").arg(m_company.project);
    m_company.container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    ASSERT_TRUE(waitFor([&] { return countPill() == "3 PDFs"; })) << countPill().toStdString();
}

TEST_F(ProjectReportsPageTest, deletingASiteVisitReportAsksAndRefusesOtherProjects) {
    open(std::nullopt);
    ProjectReportsController& controller = m_page->controller();
    actions::ProjectActionItem other;
    other.id = QStringLiteral("elsewhere");
    other.projectId = QStringLiteral("another-project");
    // Refused before any dialog opens, so the message can be read at once. The check is on
    // projectId, and the id given here exists nowhere.
    fireAndForget(controller.deleteVisitReport(other));
    EXPECT_EQ(snackBarText(&m_host), "This report belongs to a different project and was not deleted.");
    EXPECT_FALSE(m_host.findChild<QDialog*>(QStringLiteral("deleteVisitReportDialog")));

    const Json inserted = m_company.fixture.insert(
        QStringLiteral("project_action_items"),
        Json{{"project_id", m_company.project.toStdString()}, {"title", "Week 12 visit"}, {"category", "Site Visit"}});
    // Built by hand from the inserted row's id. The project has to match the page's, or the report
    // would be refused as above, and the title is quoted in the question.
    actions::ProjectActionItem visit;
    visit.id = QString::fromStdString(inserted["id"].get<std::string>());
    visit.projectId = m_company.project;
    visit.title = QStringLiteral("Week 12 visit");

    fireAndForget(controller.deleteVisitReport(visit));
    QDialog* asking = waitForDialog(&m_host, "deleteVisitReportDialog");
    ASSERT_TRUE(asking);
    EXPECT_EQ(asking->findChild<QLabel*>(QStringLiteral("deleteVisitReportTitle"))->text(), "Delete site visit report?");
    EXPECT_EQ(asking->findChild<QLabel*>(QStringLiteral("deleteVisitReportMessage"))->text(),
              "This will remove \"Week 12 visit\" from the report history. Linked site notes and photos will remain in the project "
              "records. This cannot be undone.");
    EXPECT_EQ(asking->findChild<QPushButton*>(QStringLiteral("deleteVisitReportConfirm"))->text(), "Delete report");
    saveScreenshotOver(m_page, asking, QStringLiteral("project_reports_delete_visit_report"));
    QTest::mouseClick(asking->findChild<QPushButton*>(QStringLiteral("deleteVisitReportCancel")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_host.findChild<QDialog*>(QStringLiteral("deleteVisitReportDialog")); }));
    // Cancelling must release the report's id. The same report is deleted right after this, so an
    // id left in the set would show up here first.
    EXPECT_TRUE(controller.deletingIds().isEmpty());

    fireAndForget(controller.deleteVisitReport(visit));
    asking = waitForDialog(&m_host, "deleteVisitReportDialog");
    ASSERT_TRUE(asking);
    QTest::mouseClick(asking->findChild<QPushButton*>(QStringLiteral("deleteVisitReportConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_host) == "Site visit report deleted."; })) << snackBarText(&m_host).toStdString();
    EXPECT_TRUE(controller.deletingIds().isEmpty());
    // The message alone does not prove the deletion, so the table is asked for the row.
    const Json left = m_company.fixture.sql(QStringLiteral("SELECT id FROM project_action_items WHERE id = $1"), {visit.id});
    EXPECT_TRUE(left.empty());
}

TEST_F(ProjectReportsPageTest, theDashboardBreakdownIsTheWayBack) {
    // The second argument gives an empty optional for each state, so no address is redirected and
    // the page is built for exactly the one asked for.
    AppRouter router(appRoutes(), [](const RouteState&) { return std::optional<QString>(); });
    router.setContainer(&m_company.container);
    router.go(QStringLiteral("/projects/%1/reports?from=dashboard-breakdown&type=site").arg(m_company.project));
    delete m_page;
    // Builds the page on top of the router's stack, as the app would. The cast gives null for
    // another kind of page, and keeping the result in m_page leaves its deletion to TearDown.
    m_page = qobject_cast<ProjectReportsPage*>(router.buildPage(router.stackSize() - 1, &m_host));
    ASSERT_TRUE(m_page);
    QWidget* page = m_page;
    ASSERT_TRUE(waitFor([&] { return page->findChild<QStackedWidget*>(QStringLiteral("projectReportsTabs")); }));
    auto* shell = page->findChild<DesktopPortalShell*>();
    ASSERT_TRUE(shell);
    // The "type" of the incoming address comes back as "breakdown" in the way back, so type=site
    // leads to /dashboard?breakdown=site.
    EXPECT_EQ(shell->options().backRoute, std::optional<QString>(QStringLiteral("/dashboard?breakdown=site")));
    EXPECT_EQ(shell->options().backTooltip, std::optional<QString>(QStringLiteral("Back to site and reports breakdown")));
}

TEST_F(ProjectReportsPageTest, theLandingPageSendsTheUserToAProject) {
    // A local widget with m_host as its parent. It is destroyed at the end of the test, before the
    // host, and so is not deleted twice.
    ReportsPage landing(m_company.container, &m_navigator, &m_host);
    landing.resize(1280, 900);
    landing.show();
    EXPECT_EQ(shownText(landing.findChild<QLabel*>(QStringLiteral("reportsPageTitle"))), "Reports belong to each project");
    saveScreenshot(&landing, QStringLiteral("reports_landing_page"));
    QTest::mouseClick(landing.findChild<QPushButton*>(QStringLiteral("reportsPageChooseProject")), Qt::LeftButton);
    EXPECT_EQ(m_navigator.shown, "/dashboard");
}

} // namespace CORVANE_UNIT_ID
} // namespace
