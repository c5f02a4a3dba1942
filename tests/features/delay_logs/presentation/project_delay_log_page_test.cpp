// The Project Event Register page as a user sees it, offscreen, against the local backend.
#include "features/delay_logs/presentation/project_delay_log_page.h"

#include "delay_log_page_company.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "features/delay_logs/presentation/delay_pills.h"
#include "features/delay_logs/presentation/delay_register_panel.h"
#include "features/delay_logs/presentation/delay_workspace.h"
#include "features/delay_logs/presentation/delay_workspace_tab_bar.h"
#include "features/delay_logs/presentation/project_event_supporting_information.h"
#include "features/projects/data/projects_providers.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::delay_logs;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The page is a child widget of `m_host` and the fixture keeps only a QPointer to it. A test
// either opens the page directly through `openWith` or `openLoaded`, or lets a router build it and
// assigns `m_page` itself, and `TearDown` serves both ways.
class ProjectDelayLogPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.resize(1280, 900);
        m_host.show();
        m_project.id = m_company.project;
        m_project.projectName = QStringLiteral("Delayed job");
        m_project.workspaceId = m_company.workspaceId;
    }

    // A load still running would finish against the next test's backend client.
    void TearDown() override {
        // The pointer is null when a test stopped before it had a page, and then there is no
        // controller to ask.
        if (m_page) {
            waitFor([this] { return !m_page->controller().isLoading(); });
        }
    }

    // Deletes the page of an earlier call first, so a test has one page at a time. The project is
    // taken by value, so changes a test makes to `m_project` must come before this call. The page
    // returned belongs to `m_host`.
    ProjectDelayLogPage* openWith(std::optional<projects::Project> project) {
        delete m_page;
        m_page = new ProjectDelayLogPage(m_company.container, nullptr, m_company.project, std::move(project), std::nullopt, &m_host);
        m_page->resize(m_host.size());
        m_page->show();
        return m_page;
    }
    // The page reads its register while loading, so rows must be stored before this call. A load
    // that does not finish is recorded as a failure, but the page is still returned.
    ProjectDelayLogPage* openLoaded() {
        openWith(m_project);
        EXPECT_TRUE(waitFor([this] { return !m_page->controller().isLoading(); }));
        return m_page;
    }
    // `settle`: wait for the tab's change to finish drawing (the load may finish meanwhile).
    void showFormalSubmissions(bool settle = true) {
        // The tab is changed by a click on its real button, so the page's own handling of the
        // choice runs too. A `selectionLook` of 1.0 is the fully selected look, and the wait for
        // it is bounded.
        for (EotEwnTabButton* button : m_page->workspace()->tabBar()->buttons()) {
            if (button->tab() == EotEwnTab::Eot) {
                QTest::mouseClick(button, Qt::LeftButton);
                if (settle) {
                    waitFor([button] { return button->selectionLook() == 1.0; }, 1000);
                }
            }
        }
        QCoreApplication::processEvents();
    }
    // Looked up on each call, so a test that lets the page swap its frame never holds on to the
    // former shell.
    DesktopPortalShell* shell() const { return m_page->findChild<DesktopPortalShell*>(); }
    // Without a register panel the list is empty instead of the call failing, so a wait may poll
    // the tile count while the page is being redrawn.
    QList<DelayEventTile*> tiles() const {
        auto* panel = m_page->findChild<DelayRegisterPanel*>();
        return panel ? panel->tiles() : QList<DelayEventTile*>();
    }
    // A missing label and a hidden one both give an empty string. Visibility is asked relative to
    // the page, so the answer depends on what the page hides and not on the state of the window
    // around it.
    QString labelText(const char* name) const {
        auto* label = m_page->findChild<QLabel*>(QLatin1String(name));
        return label && label->isVisibleTo(m_page) ? shownText(label) : QString();
    }
    static QStringList pillTexts(QWidget* within) {
        QStringList texts;
        for (auto* pill : within->findChildren<MiniPill*>()) {
            texts.append(shownText(pill));
        }
        return texts;
    }

    // Declared ahead of the company, so the fake clock is in place before the company is built and
    // goes away after it.
    FakeClock m_clock;
    DelayLogPageCompany m_company;
    projects::Project m_project;
    // Members are destroyed in reverse order, so the window and the page inside it go before
    // `m_company`, whose container the page was given.
    QWidget m_host;
    // Becomes null by itself when the page is deleted, whether by `openWith` or along with its
    // parent window.
    QPointer<ProjectDelayLogPage> m_page;
};

// Goes through the real route table, so the query string is tested along with the page:
// `from=dashboard-breakdown&type=delay` has to come out as the back route
// `/dashboard?breakdown=delay`.
TEST_F(ProjectDelayLogPageTest, theRouteOpensTheLoadingFrameThenTheProjectsWithTheBreakdownAsItsBackTarget) {
    // The callback answers with an empty optional for each route, so the router is never sent
    // elsewhere and stays on the address the test asks for.
    AppRouter router(appRoutes(), [](const RouteState&) { return std::optional<QString>(); });
    router.setContainer(&m_company.container);
    router.go(QStringLiteral("/projects/%1/delay-log?from=dashboard-breakdown&type=delay").arg(m_company.project));
    // The last index on the stack is the entry `go` has just made. The cast gives null if the
    // route built some other kind of page, which the assertion below catches.
    m_page = qobject_cast<ProjectDelayLogPage*>(router.buildPage(router.stackSize() - 1, &m_host));
    ASSERT_TRUE(m_page);
    m_page->resize(m_host.size());
    m_page->show();
    // Nothing waits between showing the page and these checks, so they see the frame drawn before
    // the project has arrived. An added wait here could let the load finish first.
    EXPECT_EQ(shell()->options().title, QStringLiteral("Project Event Register"));
    EXPECT_EQ(shell()->options().subtitle, QStringLiteral("Loading project event records."));
    EXPECT_EQ(shell()->options().currentRoute, QStringLiteral("/dashboard"));
    EXPECT_FALSE(shell()->showsSidebar());
    EXPECT_TRUE(shell()->options().actions.isEmpty());
    saveScreenshot(m_page, QStringLiteral("delay_log_project_loading"));

    // The loading frame reports `/dashboard` as its route, so the `/delay-log` ending tells the
    // two frames apart. The shell is checked for null on each poll because the frame may be
    // changing at that moment.
    ASSERT_TRUE(waitFor([this] { return shell() && shell()->options().currentRoute.endsWith(QStringLiteral("/delay-log")); }));
    EXPECT_EQ(shell()->options().subtitle, QStringLiteral("Delayed job / Potential events, formal submissions and supporting correspondence"));
    // The current route is the bare path. The query that brought the user here survives only in
    // the back route.
    EXPECT_EQ(shell()->options().currentRoute, QStringLiteral("/projects/%1/delay-log").arg(m_company.project));
    EXPECT_EQ(shell()->options().backRoute, QStringLiteral("/dashboard?breakdown=delay"));
    EXPECT_EQ(shell()->options().backTooltip, QStringLiteral("Back to delay breakdown"));
    EXPECT_TRUE(shell()->showsSidebar());
    auto* pdf = m_page->findChild<QPushButton*>(QStringLiteral("delayProjectEventPdf"));
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->text(), QStringLiteral("Project Event PDF"));
    EXPECT_TRUE(pdf->isEnabled());
    EXPECT_TRUE(m_page->findChild<QPushButton*>(QStringLiteral("delayProjectOverview"))->isEnabled());

    // The page was built by a router, so the button really navigates, and the result can be read
    // from the router's location.
    QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("delayProjectOverview")), Qt::LeftButton);
    EXPECT_EQ(router.location(), QStringLiteral("/projects/") + m_company.project);
}

TEST_F(ProjectDelayLogPageTest, aProjectThatCannotBeLoadedShowsTheFailedFrame) {
    AppRouter router(appRoutes(), [](const RouteState&) { return std::optional<QString>(); });
    router.setContainer(&m_company.container);
    // A freshly made id matches no stored project, so the load has to end in failure. Braces are
    // left out to give the id the plain form used in a path.
    router.go(QStringLiteral("/projects/%1/delay-log").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    m_page = qobject_cast<ProjectDelayLogPage*>(router.buildPage(router.stackSize() - 1, &m_host));
    ASSERT_TRUE(m_page);
    m_page->resize(m_host.size());
    m_page->show();
    // The shell's subtitle and the body's error frame are drawn in separate passes.
    ASSERT_TRUE(waitFor([this] {
        return shell()->options().subtitle == QStringLiteral("This project could not be loaded.") &&
               !labelText("delayLogProjectError").isEmpty();
    }));
    EXPECT_EQ(labelText("delayLogProjectError"), QStringLiteral("Unable to load this project. Please go back to the dashboard and reopen it."));
    EXPECT_FALSE(shell()->showsSidebar());
    saveScreenshot(m_page, QStringLiteral("delay_log_project_failed"));
}

// With the project handed in there is nothing to fetch, so the loading frame is skipped and the
// route is right before any wait.
TEST_F(ProjectDelayLogPageTest, aPageGivenItsProjectShowsItsFrameAtOnceAndNeverWatchesTheProjectSource) {
    openWith(m_project);
    EXPECT_EQ(shell()->options().currentRoute, QStringLiteral("/projects/%1/delay-log").arg(m_company.project));
    EXPECT_FALSE(shell()->options().backRoute.has_value()) << "the shell's own rule leads back to the overview";
    ASSERT_TRUE(waitFor([this] { return !m_page->controller().isLoading(); }));
    // Asks whether the provider was ever created in the container. Checking after the register has
    // loaded also catches a page that would start watching the project only later.
    EXPECT_FALSE(m_company.container.exists(projects::projectProvider(m_company.project)));
    EXPECT_EQ(m_page->workspace()->selectedTab(), EotEwnTab::Ewn) << "every opening starts on the potential events";
    EXPECT_TRUE(m_page->findChild<QWidget*>(QStringLiteral("potentialEventsTab")));
}

TEST_F(ProjectDelayLogPageTest, theRegisterShowsItsLoadingStateThenItsEmptyState) {
    openWith(m_project);
    // Passing false skips the wait for the tab's animation. That wait turns the event loop, and
    // the register could finish loading in it and take the loading state away before it is
    // checked.
    showFormalSubmissions(false);
    // Guards the checks below: if the load had already finished, the test stops here with a clear
    // cause and not with a missing title.
    ASSERT_TRUE(m_page->controller().isLoading());
    EXPECT_EQ(labelText("delayLoadingTitle"), QStringLiteral("Opening formal submissions"));
    EXPECT_EQ(m_page->findChild<QWidget*>(QStringLiteral("delayLoadingRing"))->size(), QSize(34, 34));
    saveScreenshot(m_page, QStringLiteral("delay_register_loading"));

    // No row was stored for this company, so the finished load leaves the register without events
    // and the same area changes to its empty state.
    ASSERT_TRUE(waitFor([this] { return !m_page->controller().isLoading(); }));
    EXPECT_EQ(labelText("emptyDelayTitle"), QStringLiteral("No formal submissions yet"));
    EXPECT_FALSE(m_page->findChild<QPushButton*>(QStringLiteral("delayExportCsv"))->isEnabled());
    saveScreenshot(m_page, QStringLiteral("delay_register_empty"));
}

// All three events had their response due yesterday. The first, Submitted, must show the overdue
// pill and the third, Rejected, must not, so the date alone does not decide it.
TEST_F(ProjectDelayLogPageTest, tilesShowTheirStatusesAttachmentsAndOverdueResponses) {
    // Dates are counted from the fake clock, so "yesterday" means the same to the test and to the
    // page whatever day the test runs.
    const QDate today = m_clock.today();
    DelayEotEvent overdue = delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-001"), QStringLiteral("Late steel"));
    overdue.status = QStringLiteral("Submitted");
    overdue.responseDueDate = today.addDays(-1);
    overdue.potentialCost = 12500;
    DelayEotEvent unknown = delayEvent(QStringLiteral("delay-2"), QStringLiteral("PE-002"), QStringLiteral("Wet week"));
    // A status text outside the pill's own choices. The tile has to show it as Draft, in the Draft
    // colour, while the stored text stays as it is.
    unknown.status = QStringLiteral("Awaiting a reply");
    unknown.responseDueDate = today.addDays(-1);
    DelayEotEvent letters = delayEvent(QStringLiteral("delay-3"), QStringLiteral("PE-003"), QStringLiteral("Access refused"));
    letters.status = QStringLiteral("Rejected");
    letters.responseDueDate = today.addDays(-1);
    // Three files on one event and none on the others cover both forms of the button: "Source PDFs
    // (3)" with a count and plain "Source PDFs" without.
    for (int index = 0; index < 3; ++index) {
        ProjectEventAttachment attachment;
        attachment.storagePath = QStringLiteral("%1/delay-3/%2.pdf").arg(m_company.project).arg(index);
        letters.attachments.append(attachment);
    }
    m_company.storeRow(DelayEotState({overdue, unknown, letters}, {}));
    openLoaded();
    showFormalSubmissions();

    // This list is used only until the handlers are set. After that the tiles are fetched again,
    // since connecting handlers may redraw the register and replace them.
    const QList<DelayEventTile*> shown = tiles();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0]->isSelected()) << "the first event is selected on opening";
    EXPECT_TRUE(pillTexts(shown[0]).contains(QStringLiteral("Risk: Response overdue")));
    EXPECT_TRUE(pillTexts(shown[0]).contains(QStringLiteral("Amount claimed: GBP 12,500.00")));
    EXPECT_FALSE(pillTexts(shown[2]).contains(QStringLiteral("Risk: Response overdue"))) << "a rejected submission is not overdue";

    auto* pill = shown[1]->findChild<EditableStatusPill*>();
    EXPECT_EQ(pill->shownValue(), QStringLiteral("Draft"));
    EXPECT_EQ(pill->colour(), QColor::fromRgba(0xFF6C63FF));
    EXPECT_EQ(shown[1]->findChild<ColourChip*>()->colour(), QColor::fromRgba(0xFF6C63FF));
    EXPECT_EQ(shown[2]->findChild<ColourChip*>()->colour(), QColor::fromRgba(0xFFFF4D4F));
    EXPECT_EQ(shown[2]->findChild<QPushButton*>(QStringLiteral("delayTileSourcePdfs"))->text(), QStringLiteral("Source PDFs (3)"));
    EXPECT_EQ(shown[0]->findChild<QPushButton*>(QStringLiteral("delayTileSourcePdfs"))->text(), QStringLiteral("Source PDFs"));
    EXPECT_FALSE(shown[0]->findChild<QPushButton*>(QStringLiteral("delayTileRecordPdf"))->isEnabled()) << "no record builder registered";
    EXPECT_TRUE(shown[0]->findChild<QPushButton*>(QStringLiteral("delayTileSourcePdfs"))->isEnabled());
    EXPECT_TRUE(shown[0]->findChild<QPushButton*>(QStringLiteral("delayTileEdit"))->isEnabled()) << "the page's own submission dialog";
    EXPECT_TRUE(m_page->findChild<QPushButton*>(QStringLiteral("delayLogSubmission"))->isEnabled());
    saveScreenshot(m_page, QStringLiteral("delay_register_tiles"));

    // Connected controls come alive; a tap on a tile does what "Edit" does.
    QStringList opened;
    // Each handler leaves its own mark in one shared list, so the comparison at the end checks
    // which handlers ran, with which event, and in what order.
    DelayLogPageHandlers handlers;
    handlers.openSubmission = [&opened](const DelayEotEvent& event) { opened.append(event.reference); };
    handlers.openNewSubmission = [&opened] { opened.append(QStringLiteral("new")); };
    handlers.exportCsv = [&opened] { opened.append(QStringLiteral("csv")); };
    m_page->setHandlers(handlers);
    EXPECT_EQ(m_page->workspace()->selectedTab(), EotEwnTab::Eot) << "connecting keeps the tab in view";
    // The point 8 px in from the lower right corner aims at the tile's own surface. A click
    // without a position goes to the centre, where a child widget could take it.
    QTest::mouseClick(tiles()[1], Qt::LeftButton, {}, QPoint(tiles()[1]->width() - 8, tiles()[1]->height() - 8));
    QTest::mouseClick(tiles()[2]->findChild<QPushButton*>(QStringLiteral("delayTileEdit")), Qt::LeftButton);
    QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("delayLogSubmission")), Qt::LeftButton);
    QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("delayExportCsv")), Qt::LeftButton);
    // The tile tap gives PE-002, the Edit button of the third tile PE-003, then the two page
    // buttons follow. A click that fired two handlers would lengthen the list and fail.
    EXPECT_EQ(opened, (QStringList{"PE-002", "PE-003", "new", "csv"}));
}

// The pill shows Draft for a status it does not know. Picking Draft therefore matches what is
// shown and must not overwrite the stored "Awaiting a reply", while picking Submitted must.
TEST_F(ProjectDelayLogPageTest, theStatusPillStoresOnlyADifferentChoice) {
    DelayEotEvent unknown = delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-001"));
    unknown.status = QStringLiteral("Awaiting a reply");
    m_company.storeRow(DelayEotState({unknown}, {}));
    openLoaded();
    showFormalSubmissions();

    // The pill is looked up on every call, because a stored choice redraws the tile and an earlier
    // pointer might no longer be valid.
    auto choose = [this](const QString& status) {
        auto* pill = tiles().front()->findChild<EditableStatusPill*>();
        QTest::mouseClick(pill, Qt::LeftButton);
        auto* list = pill->findChild<QMenu*>(QStringLiteral("statusPillList"));
        EXPECT_TRUE(list && list->isVisible());
        if (status == u"Submitted") {
            saveScreenshotOver(m_page, list, QStringLiteral("delay_status_pill_open"));
        }
        // Triggers the entry directly, without going through the menu's mouse or key handling. The
        // next test covers those.
        for (QAction* entry : list->actions()) {
            if (entry->text() == status) {
                entry->trigger();
            }
        }
        // Triggering an action from code does not close the menu it sits in, so the list is closed
        // by hand before the next choice.
        list->close();
        QCoreApplication::processEvents();
    };
    EXPECT_EQ(tiles().front()->findChild<EditableStatusPill*>()->choices().size(), 11);
    choose(QStringLiteral("Draft"));
    EXPECT_EQ(m_page->controller().state().events()[0].status, QStringLiteral("Awaiting a reply"));
    // Checked as well as the status text, since a write of the same value would leave the text
    // alone but could still mark the register as edited.
    EXPECT_FALSE(m_page->controller().isEdited());

    choose(QStringLiteral("Submitted"));
    EXPECT_EQ(m_page->controller().state().events()[0].status, QStringLiteral("Submitted"));
    EXPECT_EQ(tiles().front()->findChild<EditableStatusPill*>()->shownValue(), QStringLiteral("Submitted"));
    EXPECT_EQ(tiles().front()->findChild<EditableStatusPill*>()->colour(), QColor::fromRgba(0xFF20A7DB));
}

// A new draft's pill, worked with the mouse on the open list and then with the keyboard.
TEST_F(ProjectDelayLogPageTest, aDraftsPillStoresTheFirstChoiceClickedOrPickedWithTheKeys) {
    DelayEotEvent draft = delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-001"));
    draft.status = QStringLiteral("Draft");
    m_company.storeRow(DelayEotState({draft}, {}));
    openLoaded();
    showFormalSubmissions();

    auto* pill = tiles().front()->findChild<EditableStatusPill*>();
    QTest::mouseClick(pill, Qt::LeftButton);
    QMenu* list = pill->findChild<QMenu*>(QStringLiteral("statusPillList"));
    ASSERT_TRUE(list && waitFor([&] { return list->isVisible(); }));
    // The action is needed before the click because its place in the menu is worked out from it.
    QAction* submitted = nullptr;
    for (QAction* entry : list->actions()) {
        if (entry->text() == u"Submitted") {
            submitted = entry;
        }
    }
    ASSERT_TRUE(submitted);
    // `actionGeometry` is in the menu's own coordinates, which is what `mouseClick` expects for a
    // position. The press and release go to the menu as a user's would, so its closing and
    // triggering are part of the test.
    QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(submitted).center());
    ASSERT_TRUE(waitFor([&] { return m_page->controller().state().events()[0].status == u"Submitted"; }))
        << m_page->controller().state().events()[0].status.toStdString();
    // The controller's state and the drawn pill are waited for separately, as the redraw may come
    // after the state has changed.
    EXPECT_TRUE(waitFor([&] { return tiles().front()->findChild<EditableStatusPill*>()->shownValue() == u"Submitted"; }));

    // Fetched again, with its menu, because the stored choice may have replaced the tile that held
    // the first pill.
    pill = tiles().front()->findChild<EditableStatusPill*>();
    QTest::mouseClick(pill, Qt::LeftButton);
    list = pill->findChild<QMenu*>(QStringLiteral("statusPillList"));
    ASSERT_TRUE(list && waitFor([&] { return list->isVisible(); }));
    // Down from the shown entry, then Enter.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Enter);
    EXPECT_TRUE(waitFor([&] { return m_page->controller().state().events()[0].status == u"Acknowledged"; }))
        << "Down moves on from the shown entry: " << m_page->controller().state().events()[0].status.toStdString();
}

// The forecasts are the baseline plus total days. Agreed: 30 Oct plus 2 gives 01 Nov. Claimed: 5
// plus 2 is 7, which gives 06 Nov; the second event's 2 is added as it stands, whatever its unit.
TEST_F(ProjectDelayLogPageTest, theSupportingInformationOpensOnTheHandoverAndCommercialImpact) {
    // Set before the page opens, because the page gets a copy of the project and would not see a
    // later change.
    m_project.proposedHandoverDate = DateTime::fromDate(QDate(2026, 10, 30));
    DelayEotEvent claimed = delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-001"));
    claimed.daysClaimed = 5;
    claimed.daysAgreed = 2;
    claimed.potentialCost = 1500.5;
    DelayEotEvent weeks = delayEvent(QStringLiteral("delay-2"), QStringLiteral("PE-002"));
    weeks.daysClaimed = 2;
    weeks.timeUnit = QStringLiteral("Weeks");
    m_company.storeRow(DelayEotState({claimed, weeks}, {}));
    openLoaded();
    showFormalSubmissions();

    auto* supporting = m_page->findChild<ProjectEventSupportingInformation*>();
    ASSERT_TRUE(supporting);
    EXPECT_FALSE(supporting->isExpanded());
    // The panel already exists while the section is closed and is merely hidden, so the lookup
    // succeeds and visibility is the thing to test.
    EXPECT_FALSE(m_page->findChild<HandoverImpactPanel*>()->isVisibleTo(m_page));
    QTest::mouseClick(supporting->header(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Looked up again after the click, in case opening the section rebuilt its contents.
    auto* impact = m_page->findChild<HandoverImpactPanel*>();
    ASSERT_TRUE(impact->isVisibleTo(m_page));
    QStringList values;
    for (ImpactBox* box : impact->boxes()) {
        values.append(box->label() + QStringLiteral(": ") + box->value());
    }
    EXPECT_EQ(values, (QStringList{"Baseline handover: 30 Oct 2026", "Agreed forecast: 01 Nov 2026",
                                   "If claimed time agreed: 06 Nov 2026", "Potential event cost: GBP 1,500.50"}));
    EXPECT_EQ(m_page->findChild<QLabel*>(QStringLiteral("linkedCommercialEmpty"))->text(),
              QStringLiteral("No commercial statement rows currently include requested or agreed time."));
    EXPECT_EQ(labelText("delaySignalsEmpty"), QStringLiteral("No potential contract events are waiting for review."));
    saveScreenshot(m_page, QStringLiteral("delay_supporting_information_1280"));

    // A redraw keeps it open.
    m_page->controller().updateFormalSubmissionStatus(QStringLiteral("delay-1"), QStringLiteral("Submitted"));
    // Searches for the widget afresh, since the status change may have put a new one in its place.
    // The open state therefore has to outlive the widget that showed it.
    EXPECT_TRUE(m_page->findChild<ProjectEventSupportingInformation*>()->isExpanded());

    // The host has no layout to carry its size over to the page, so both are resized.
    m_host.resize(899, 900);
    m_page->resize(899, 900);
    QCoreApplication::processEvents();
    saveScreenshot(m_page, QStringLiteral("delay_supporting_information_899"));
}

TEST(HandoverImpactPanelLayout, fourBoxesARowFrom900pxElseTwo) {
    DelayTotals totals;
    // 900 and 899 sit on either side of the switch, so a comparison that is off by one pixel fails
    // here.
    for (const auto& [width, perRow] : {std::pair{1280, 4}, std::pair{900, 4}, std::pair{899, 2}}) {
        // No handover date and untouched totals, which is why the first box reads "Not set" and
        // the last one a zero amount.
        HandoverImpactPanel panel(std::nullopt, totals);
        panel.resize(width, 300);
        panel.show();
        QCoreApplication::processEvents();
        const QList<ImpactBox*> boxes = panel.boxes();
        ASSERT_EQ(boxes.size(), 4);
        EXPECT_EQ(boxes[0]->value(), QStringLiteral("Not set"));
        EXPECT_EQ(boxes[3]->value(), QStringLiteral("GBP 0.00"));
        // Boxes on the first row share the top edge of the first box, so counting equal `y` values
        // gives the number per row.
        int onFirstRow = 0;
        for (ImpactBox* box : boxes) {
            onFirstRow += box->y() == boxes[0]->y() ? 1 : 0;
        }
        EXPECT_EQ(onFirstRow, perRow) << width;
        // The gaps are taken off before dividing: 1280 less three gaps of 12 leaves 1244, or 311 a
        // box. At 899 the sum is 887 / 2, which integer division makes 443.
        EXPECT_EQ(boxes[0]->width(), (width - (perRow - 1) * 12) / perRow) << width;
        // `QRect::right()` is the last pixel inside the box, one less than x plus width, hence the
        // extra 1. At 1280 the first box ends at 310 and the second starts at 323: 323 - 310 - 1 =
        // 12.
        EXPECT_EQ(boxes[1]->x() - boxes[0]->geometry().right() - 1, 12) << width;
        if (perRow == 2) {
            EXPECT_EQ(boxes[2]->y() - boxes[0]->geometry().bottom() - 1, 12);
            saveScreenshot(&panel, QStringLiteral("delay_impact_boxes_899"));
        }
    }
}

// Eight cards is the limit, so 11 signals leave 3 for the "further items" line, while the review
// count still gives the full 11.
TEST(PotentialDelaySignalsPanelLayout, elevenSignalsShowEightCardsAndCountTheRest) {
    DelaySignalsPanelInputs inputs;
    for (int index = 1; index <= 11; ++index) {
        PotentialDelaySignal signal;
        // Odd numbers come from site visits and even ones from programme changes, so the first two
        // cards already differ in source.
        signal.source = index % 2 ? QStringLiteral("Site visit") : QStringLiteral("Programme changes");
        // Pads the number to three digits with zeros: 1 becomes VIS-001 and 11 becomes VIS-011.
        signal.reference = QStringLiteral("VIS-%1").arg(index, 3, 10, QLatin1Char('0'));
        signal.title = QStringLiteral("Signal %1").arg(index);
        signal.status = QStringLiteral("Open");
        signal.daysClaimed = index == 1 ? 3 : 0;
        inputs.signalsToShow.append(signal);
    }
    // Separate from the list of signals: the review count stays at 11 and does not add these 5.
    // Being above zero, it brings in the programme toggle.
    inputs.programmeMovementSignalCount = 5;
    bool toggled = false;
    inputs.onToggleProgrammeChanges = [&toggled] { toggled = true; };
    QStringList added;
    // Only adding and toggling get a handler. Dismiss is left unset on purpose for the check that
    // its button is then disabled.
    inputs.onAdd = [&added](const PotentialDelaySignal& signal) { added.append(signal.reference); };
    PotentialDelaySignalsPanel panel(inputs);
    panel.resize(1100, 900);
    panel.show();
    QCoreApplication::processEvents();

    const QList<PotentialDelaySignalCard*> cards = panel.findChildren<PotentialDelaySignalCard*>();
    ASSERT_EQ(cards.size(), 8);
    EXPECT_EQ(cards[0]->y(), cards[1]->y()) << "two cards a row from 980 px";
    EXPECT_EQ(cards[0]->accent(), QColor::fromRgba(0xFFFFA000));
    EXPECT_EQ(cards[1]->accent(), QColor::fromRgba(0xFF4ECDC4));
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("delaySignalsMore"))->text(), QStringLiteral("+ 3 further items waiting for review."));
    EXPECT_EQ(shownText(panel.findChild<QLabel*>(QStringLiteral("delaySignalsCount"))), QStringLiteral("Review: 11"));
    auto* toggle = panel.findChild<QPushButton*>(QStringLiteral("delaySignalsProgrammeToggle"));
    EXPECT_EQ(toggle->text(), QStringLiteral("Hide programme"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(toggled);
    QTest::mouseClick(cards[0]->findChild<QPushButton*>(QStringLiteral("delaySignalAdd")), Qt::LeftButton);
    EXPECT_EQ(added, (QStringList{"VIS-001"}));
    EXPECT_FALSE(cards[0]->findChild<QToolButton*>(QStringLiteral("delaySignalDismiss"))->isEnabled()) << "no dismiss handler given";
    saveScreenshot(&panel, QStringLiteral("delay_review_queue_11"));

    // The card pointers from before the resize are used again, so the test also relies on the
    // panel moving its cards and not rebuilding them.
    panel.resize(900, 900);
    QCoreApplication::processEvents();
    EXPECT_LT(cards[0]->y(), cards[1]->y()) << "one card a row below 980 px";

    // The toggle handler is still set in these inputs, so its button can be missing only because
    // the count is now zero.
    inputs.programmeMovementSignalCount = 0;
    PotentialDelaySignalsPanel withoutMovements(inputs);
    EXPECT_FALSE(withoutMovements.findChild<QPushButton*>(QStringLiteral("delaySignalsProgrammeToggle")));
}

TEST(EotEwnTabBarLayout, tabsSitSideBySideFrom720pxElseStacked) {
    // Stays empty until the bar reports a choice, so the later comparison with `Eot` also fails if
    // the callback never ran.
    std::optional<EotEwnTab> chosen;
    EotEwnTabBar bar(EotEwnTab::Ewn, [&chosen](EotEwnTab tab) { chosen = tab; });
    bar.resize(1280, 120);
    bar.show();
    QCoreApplication::processEvents();
    const QList<EotEwnTabButton*> buttons = bar.buttons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->shownLabel(), QStringLiteral("Potential events"));
    EXPECT_EQ(buttons[1]->toolTip(), QStringLiteral("Formal submissions"));
    EXPECT_EQ(buttons[0]->y(), buttons[1]->y());
    EXPECT_EQ(buttons[0]->width(), buttons[1]->width());
    EXPECT_EQ(buttons[1]->x() - buttons[0]->geometry().right() - 1, 8);
    EXPECT_TRUE(buttons[0]->isSelected());
    saveScreenshot(&bar, QStringLiteral("delay_tab_bar_1280"));

    // Below 720 px the buttons share a left edge and each takes the full 700 px, with the same 8
    // px gap now between them vertically.
    bar.resize(700, 120);
    QCoreApplication::processEvents();
    EXPECT_EQ(buttons[0]->x(), buttons[1]->x());
    EXPECT_EQ(buttons[0]->width(), 700);
    EXPECT_EQ(buttons[1]->y() - buttons[0]->geometry().bottom() - 1, 8);
    saveScreenshot(&bar, QStringLiteral("delay_tab_bar_700"));

    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(chosen, EotEwnTab::Eot);
    // The click only has to report the choice through the callback. The test then acts as the
    // bar's owner and sets the selection itself.
    bar.setSelected(EotEwnTab::Eot);
    // The look moves gradually, so both ends are awaited: the new tab fully selected and the old
    // one fully released.
    EXPECT_TRUE(waitFor([&] { return buttons[1]->selectionLook() == 1.0 && buttons[0]->selectionLook() == 0.0; }, 1000));

    bar.resize(150, 120);
    QCoreApplication::processEvents();
    // U+2026 is the single ellipsis character. At 150 px the label no longer fits and is cut
    // short, so the shown label and the full text are not the same thing.
    EXPECT_TRUE(buttons[1]->shownLabel().endsWith(QChar(0x2026))) << buttons[1]->shownLabel().toStdString();
}

// Two events are stored so that one remains after the deletion, which lets the test check both
// that the right one went and where the selection lands.
TEST_F(ProjectDelayLogPageTest, deletingASubmissionAsksFirst) {
    m_company.storeRow(DelayEotState({delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-001")),
                                      delayEvent(QStringLiteral("delay-2"), QStringLiteral("PE-002"))},
                                     {}));
    openLoaded();
    showFormalSubmissions();
    ASSERT_EQ(tiles().size(), 2);

    QTest::mouseClick(tiles()[0]->findChild<QToolButton*>(QStringLiteral("delayTileDelete")), Qt::LeftButton);
    QDialog* asking = waitForDialog(&m_host, "confirmDeleteRecordDialog");
    ASSERT_TRUE(asking);
    EXPECT_EQ(asking->findChild<QLabel*>(QStringLiteral("confirmDeleteRecordTitle"))->text(), QStringLiteral("Delete formal submission?"));
    EXPECT_EQ(asking->findChild<QLabel*>(QStringLiteral("confirmDeleteRecordMessage"))->text(),
              QStringLiteral("This removes PE-001 and its uploaded correspondence from the Project Event Register. Anything already "
                             "sent to the client will not be recalled."));
    EXPECT_EQ(asking->findChild<QPushButton*>(QStringLiteral("confirmDeleteRecordConfirm"))->text(), QStringLiteral("Delete submission"));
    saveScreenshotOver(m_page, asking, QStringLiteral("delay_delete_confirmation"));
    QTest::mouseClick(asking->findChild<QPushButton*>(QStringLiteral("confirmDeleteRecordCancel")), Qt::LeftButton);
    // The first dialog must be gone before Delete is pressed again, or the next `waitForDialog`
    // could find the cancelled one by the same name.
    ASSERT_TRUE(waitFor([&] { return !m_host.findChild<QDialog*>(QStringLiteral("confirmDeleteRecordDialog")); }));
    EXPECT_EQ(tiles().size(), 2);
    EXPECT_FALSE(m_page->controller().isEdited());

    QTest::mouseClick(tiles()[0]->findChild<QToolButton*>(QStringLiteral("delayTileDelete")), Qt::LeftButton);
    asking = waitForDialog(&m_host, "confirmDeleteRecordDialog");
    ASSERT_TRUE(asking);
    QTest::mouseClick(asking->findChild<QPushButton*>(QStringLiteral("confirmDeleteRecordConfirm")), Qt::LeftButton);
    // The tiles are fetched anew on each poll, because the removal is drawn only after the
    // confirmation has been handled.
    ASSERT_TRUE(waitFor([this] { return tiles().size() == 1; }));
    EXPECT_EQ(tiles()[0]->event().id, QStringLiteral("delay-2"));
    // With the first event gone, the one left must take over the selection, so the register is not
    // left with nothing selected.
    EXPECT_TRUE(tiles()[0]->isSelected());
    saveScreenshot(m_page, QStringLiteral("delay_delete_confirmed"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
