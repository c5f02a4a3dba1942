// The Team Plan page as a user meets it: opened from the dashboard's address, people dragged
// from the pool onto a project, days tapped, the read-only view, the layouts and the load states.
#include "team_sheet_page_fixture.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/corvane_theme.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_controller.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_views.h"
#include "support/screenshot.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::master_programme;
using namespace corvane::testing;
using corvane::team_plan::TeamSheetPage;
using corvane::team_plan::TeamSheetPageView;

namespace {
namespace CORVANE_UNIT_ID {

// A Monday. The tests open the page with Wednesday 2026-03-11 and expect it to settle on this
// date, so day numbers count from here: 1 is Monday, 3 is Wednesday.
const QDate kThisWeek(2026, 3, 9);

// Flattens the stored plan into one short string per assignment so a test can compare the whole
// plan at once. Ann on riverside with Monday as a night and Tuesday as a day gives "riverside/Ann
// Lee:N1D2". The week, hours and comment are not printed.
QStringList stored(const ProgrammeDevice& device) {
    QStringList out;
    for (const TeamSheetAssignment& a : teamSheetAssignmentsFromJson(storedTeamPlan(device))) {
        QStringList days;
        for (int d : a.days()) {
            days << (a.nightDays().contains(d) ? QStringLiteral("N%1") : QStringLiteral("D%1")).arg(d);
        }
        out << a.projectId() + QLatin1Char('/') + a.operativeName() + QLatin1Char(':') + days.join(QString());
    }
    return out;
}

// The shown widget of that name: a drawn-over board waits for deletion hidden.
template<typename T = QWidget>
T* shown(QWidget* root, const QString& name) {
    // The search goes through all descendants, and isVisible() is false when an ancestor is hidden
    // too. A null result means "not on screen", which lets callers use it both as a lookup and as
    // a check for absence.
    for (T* widget : root->findChildren<T*>(name)) {
        if (widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Press on the source, move past the start distance onto the target, release there: the source
// holds the mouse throughout, as with a real press.
void dragOnto(QWidget* source, QWidget* target) {
    // The events go straight to the source with sendEvent, so Qt does no hit testing and the local
    // position may lie far outside the source. What is under the pointer has to be found from the
    // global position.
    const QPoint start = source->rect().center();
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    const QPoint startGlobal = source->mapToGlobal(start);
    const QPoint end = target->mapToGlobal(target->rect().center());
    // Two moves are needed: the first, 20 px each way, begins the drag, and the second carries it
    // over the target. The local position is worked out again for each move in case the source has
    // shifted.
    for (const QPoint& at : {startGlobal + QPoint(20, 20), end}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(source->mapFromGlobal(at)), QPointF(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(source, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(source->mapFromGlobal(end)), QPointF(end), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(source, &release);
}

// Builds an assignment in the week of kThisWeek. A member without a job title gets an empty job
// description, and the members not named here, such as the working hours, keep their defaults.
TeamSheetAssignment placed(const QString& projectId, const permissions::WorkspaceMember& who, TeamSheetDays days) {
    return TeamSheetAssignment({.weekStart = kThisWeek, .projectId = projectId, .operativeId = who.id,
                                .operativeName = who.displayName(), .jobDescription = who.jobTitle.value_or(QString()),
                                .days = std::move(days)});
}

// Another planner's save: the stored week changes under the page.
void rewritePlan(const ProgrammeDevice& device, const QList<TeamSheetAssignment>& assignments) {
    // An UPDATE changes nothing when the workspace has no row yet, so the tests that use this
    // store a plan first. They then invalidate the state provider to make the page read the new
    // week.
    device.fixture.sql(QStringLiteral("UPDATE public.workspace_team_sheet_states SET assignments_json = $2::jsonb WHERE "
                                      "workspace_id = $1::uuid RETURNING workspace_id"),
                       {device.workspaceId, QString::fromStdString(teamSheetAssignmentsToJson(assignments).dump())});
}

// Press on the source and move past the start distance: a drag in progress.
void startDrag(QWidget* source) {
    // The button stays down when this returns, so a test can change the plan in mid-drag. Either
    // finishDrag follows with the same source, or the source row is expected to vanish.
    const QPoint start = source->rect().center();
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    const QPoint at = source->mapToGlobal(start) + QPoint(20, 20);
    QMouseEvent move(QEvent::MouseMove, QPointF(source->mapFromGlobal(at)), QPointF(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(source, &move);
}

// Move on to the target and release there.
void finishDrag(QWidget* source, QWidget* target) {
    // The target is measured now and not when the drag began, because a re-read in between may
    // have moved the cards.
    const QPoint end = target->mapToGlobal(target->rect().center());
    QMouseEvent move(QEvent::MouseMove, QPointF(source->mapFromGlobal(end)), QPointF(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(source, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(source->mapFromGlobal(end)), QPointF(end), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(source, &release);
}

// Where the page sends the user.
class RecordingNavigator : public PageNavigator {
public:
    // Going somewhere is only written down: location() stays the same and the page under test
    // remains open, so a test can carry on after following a link.
    void go(const QString& location, std::any) override { visited << location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return m_location; }

    QString m_location = QStringLiteral("/master-programme/site-deployment-plan?from=dashboard&week=2026-03-11");
    QStringList visited;
};

// Holds what a page needs to run: the device with its stored plan, the sources, a host window and
// a navigator. A test adjusts the sources or the stored plan first, then hands them to its own
// container, then calls open().
class TeamSheetPageWidget : public ::testing::Test {
protected:
    void SetUp() override {
        // The theme and the host's visibility come before any page exists, so a page is created
        // under a styled window and becomes visible once it is shown itself.
        CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
        m_host.resize(1500, 950);
        m_host.show();
    }
    // The page is a child of m_host, but m_navigator is declared later and so destroyed earlier.
    // Deleting the page here keeps it from outliving the navigator it points to. Deleting null is
    // harmless if a test ended before open().
    void TearDown() override { delete m_page; }
    // The page as the dashboard's Team Plan button opens it: "from=dashboard", and a week.
    TeamSheetPage* open(ProviderContainer& container, std::optional<QString> week = QStringLiteral("2026-03-11")) {
        // A second call replaces the page, which lets one test go on with a different container.
        delete m_page;
        m_page = new TeamSheetPage(container, &m_navigator, {week, QStringLiteral("dashboard"), {}}, &m_host);
        m_page->resize(m_host.size());
        // A child added to a window already on screen stays hidden until it is shown, and shown()
        // would then find nothing in it.
        m_page->show();
        return m_page;
    }
    bool planShown() {
        // Waits for both the controller's state and a drawn card, since the state can be ready
        // before the widgets are. It relies on the sources containing the riverside project.
        return waitFor([&] {
            return m_page->controller()->view().body == TeamSheetPageView::Body::Plan &&
                   shown<QWidget>(m_page, QStringLiteral("projectLabourCard-riverside")) != nullptr;
        });
    }
    void settle() {
        // The condition is never true, so this waits out its full limit. It gives redraws and late
        // saves time to happen before a test takes widget pointers or asserts that nothing
        // changed.
        waitFor([] { return false; }, 150);
    }

    // Declared first, so the zone is set before the other members are built and is put back after
    // they are gone.
    ZoneScope london{"Europe/London"};
    ProgrammeDevice device;
    // The ids end up in widget names: "op-ann" is found as "poolOperative-op-ann" in the pool and
    // as "allocationRow-riverside-op-ann" on a project.
    permissions::WorkspaceMember ann = operative(QStringLiteral("op-ann"), QStringLiteral("Ann Lee"), QStringLiteral("Joiner"));
    permissions::WorkspaceMember bob = operative(QStringLiteral("op-bob"), QStringLiteral("Bob Hart"), QStringLiteral("Labourer"));
    // Both date ranges cover 9 to 22 March 2026, so the two projects span the opening week and the
    // one after it.
    TeamSheetSources sources{.rows = {planRow(QStringLiteral("riverside"), QDate(2026, 1, 5), QDate(2026, 12, 18)),
                                      planRow(QStringLiteral("harbour"), QDate(2026, 2, 2), QDate(2026, 6, 26))},
                             .staff = {ann, bob}};
    QWidget m_host;
    RecordingNavigator m_navigator;
    TeamSheetPage* m_page = nullptr;
};

// Follows one person through pool, project, second project and back to the pool. Each edit is
// awaited in the stored plan before the next one starts, because saving finishes some time after
// the mouse is released.
TEST_F(TeamSheetPageWidget, aPlannerDragsPeopleOntoProjectsAndStepsTheirDays) {
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr);
    ASSERT_TRUE(planShown());
    // The address asks for Wednesday 11 March and the controller selects the Monday of that week,
    // 9 March.
    EXPECT_EQ(m_page->controller()->selectedWeek(), kThisWeek);
    auto* week = shown<QPushButton>(m_page, QStringLiteral("chooseWeekButton"));
    EXPECT_TRUE(week->text().endsWith(QStringLiteral("09 Mar – 15 Mar 2026")));
    EXPECT_TRUE(shown<QPushButton>(m_page, QStringLiteral("publishTeamPlanButton"))->isVisible());
    EXPECT_EQ(shown<QPushButton>(m_page, QStringLiteral("publishTeamPlanButton"))->text(), QStringLiteral("Publish Team Plan"));
    saveScreenshot(m_page, QStringLiteral("team_plan_page_with_projects"));

    QWidget* annCard = shown<QWidget>(m_page, QStringLiteral("poolOperative-op-ann"));
    QWidget* riverside = shown<QWidget>(m_page, QStringLiteral("projectLabourCard-riverside"));
    // Both pointers are used by the drag, so a missing card has to stop the test here.
    ASSERT_TRUE(annCard && riverside);
    dragOnto(annCard, riverside);
    // No days were picked beforehand, so the drop takes the proposal as it stands: Monday to
    // Friday, days 1 to 5.
    ASSERT_TRUE(waitFor([&] { return stored(device) == QStringList{"riverside/Ann Lee:D1D2D3D4D5"}; }));
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(m_page, QStringLiteral("allocationRow-riverside-op-ann")); }));
    EXPECT_EQ(shown<QWidget>(m_page, QStringLiteral("poolOperative-op-ann")), nullptr) << "fully placed leaves the pool";

    // Tuesday on another project too: both cards show the split count.
    auto* split = shown<QPushButton>(m_page, QStringLiteral("chooseDaysButton"));
    QTest::mouseClick(split, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->view().proposal.splitWeek; }));
    // The day buttons are looked up afresh after each pause, as a change of proposal may redraw
    // them.
    settle();
    QTest::mouseClick(shown<QPushButton>(m_page, QStringLiteral("proposedDay-2")), Qt::LeftButton);
    settle();
    QTest::mouseClick(shown<QPushButton>(m_page, QStringLiteral("proposedDay-1")), Qt::LeftButton);
    // Tapping Tuesday and then Monday has to leave Tuesday alone in the proposal, which sets up
    // the contrast checked after the next drag.
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->view().proposal.days == TeamSheetDays{2}; }));
    settle();
    QWidget* row = shown<QWidget>(m_page, QStringLiteral("allocationRow-riverside-op-ann"));
    dragOnto(row, shown<QWidget>(m_page, QStringLiteral("projectLabourCard-harbour")));
    // The proposal holds Tuesday alone, yet Ann arrives with all five days: a row dragged between
    // cards keeps its own days, and the riverside entry is gone.
    ASSERT_TRUE(waitFor([&] { return stored(device) == QStringList{"harbour/Ann Lee:D1D2D3D4D5"}; }))
        << "an allocation dragged onto another card moves";

    // Step Monday: day → night.
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(m_page, QStringLiteral("allocationRow-harbour-op-ann")); }));
    settle();
    // Day cells have the same name in each row, so the search starts from Ann's row and not from
    // the page.
    auto* monday = shown<QWidget>(m_page, QStringLiteral("allocationRow-harbour-op-ann"))
                       ->findChild<QPushButton*>(QStringLiteral("dayCell-1"));
    EXPECT_EQ(monday->toolTip(), QStringLiteral("Day shift. Click to change it to a night shift."));
    QTest::mouseClick(monday, Qt::LeftButton);
    // One tap turns Monday from D1 to N1 and leaves the other four days as they were.
    ASSERT_TRUE(waitFor([&] { return stored(device) == QStringList{"harbour/Ann Lee:N1D2D3D4D5"}; }));
    settle();
    saveScreenshot(m_page, QStringLiteral("team_plan_page_after_edits"));

    // Back to the pool: the allocation goes.
    dragOnto(shown<QWidget>(m_page, QStringLiteral("allocationRow-harbour-op-ann")),
             shown<QWidget>(m_page, QStringLiteral("teamSheetOperativePool")));
    // Ann was the one assignment left, so dropping her on the pool empties the stored plan.
    ASSERT_TRUE(waitFor([&] { return stored(device).isEmpty(); }));
}

TEST_F(TeamSheetPageWidget, readOnlyShowsThePlanWithoutEditing) {
    // Has to be set before the sources are handed to the container below.
    sources.manager = false;
    // The plan is written directly to storage, since a user without editing rights could not
    // create this row through the page.
    storeTeamPlan(device, {TeamSheetAssignment({.weekStart = kThisWeek, .projectId = QStringLiteral("riverside"),
                                                .operativeId = ann.id, .operativeName = ann.displayName(),
                                                .jobDescription = QStringLiteral("Joiner"), .days = {1, 2}})});
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr);
    ASSERT_TRUE(planShown());
    settle();
    // The button exists but is hidden, so findChild is needed: shown() would return null and the
    // call on it would crash.
    EXPECT_FALSE(m_page->findChild<QPushButton*>(QStringLiteral("publishTeamPlanButton"))->isVisible());
    EXPECT_TRUE(shown<QPushButton>(m_page, QStringLiteral("downloadTeamPlanPdfButton"))->isVisible());
    QStringList entries;
    for (QAction* action : shown<QToolButton>(m_page, QStringLiteral("teamPlanMoreButton"))->menu()->actions()) {
        entries << action->text();
    }
    // The whole list is compared, so an extra entry in the read-only menu fails the test as surely
    // as a missing one.
    EXPECT_EQ(entries, (QStringList{"Weekly Resource Plan", "Master Programme"}));
    // The last entry is "Master Programme". The recording navigator stays put, so the checks below
    // still have a page to look at.
    m_page->findChild<QToolButton*>(QStringLiteral("teamPlanMoreButton"))->menu()->actions().last()->trigger();
    EXPECT_EQ(m_navigator.visited, QStringList{"/master-programme"});
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(m_page, QStringLiteral("allocationRow-riverside-op-ann")); }));
    settle();
    QWidget* row = shown<QWidget>(m_page, QStringLiteral("allocationRow-riverside-op-ann"));
    EXPECT_FALSE(row->findChild<QPushButton*>(QStringLiteral("dayCell-1"))->isEnabled());
    EXPECT_FALSE(row->findChild<QPushButton*>(QStringLiteral("removeAllocation"))->isEnabled());
    EXPECT_FALSE(shown<QPushButton>(m_page, QStringLiteral("chooseDaysButton"))->isEnabled());
    // This switch stays usable for a reader, unlike the controls above that change the plan.
    EXPECT_TRUE(shown<QWidget>(m_page, QStringLiteral("weekendAvailabilitySwitch"))->isEnabled());
    dragOnto(shown<QWidget>(m_page, QStringLiteral("poolOperative-op-bob")), shown<QWidget>(m_page, QStringLiteral("projectLabourCard-harbour")));
    settle();
    EXPECT_FALSE(m_page->planningPanels()->drags()->isDragging());
    // Bob has no assignment and starts in the pool, so a drop that was taken would add a harbour
    // entry for him here.
    EXPECT_EQ(stored(device), QStringList{"riverside/Ann Lee:D1D2"}) << "no drop taken";
    saveScreenshot(m_page, QStringLiteral("team_plan_page_read_only"));
}

TEST_F(TeamSheetPageWidget, layoutsKeyAndLoadStates) {
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr);
    ASSERT_TRUE(planShown());

    // The planning area's width against 780 px, whatever the frame around it takes.
    settle();
    // The difference between page and panel widths is added back when resizing. With a frame of
    // 100 px, areas of 779 and 780 need pages 879 and 880 wide.
    const int frame = m_page->width() - m_page->planningPanels()->width();
    for (const int area : {779, 780}) {
        m_page->resize(area + frame, 900);
        ASSERT_TRUE(waitFor([&] { return m_page->planningPanels()->width() == area; })) << area;
        settle();
        // The two widths sit on either side of the switch: 779 is compact, 780 is not. The
        // separate operatives pane is on screen in the wide layout alone.
        EXPECT_EQ(m_page->planningPanels()->isCompact(), area < 780) << area;
        EXPECT_EQ(shown<QWidget>(m_page, QStringLiteral("team-sheet-operatives-scroll")) != nullptr, area >= 780) << area;
        saveScreenshot(m_page, QStringLiteral("team_plan_page_%1").arg(area));
    }
    m_page->resize(1500, 950);
    settle();
    auto* key = shown<QPushButton>(m_page, QStringLiteral("labourKeyButton"));
    EXPECT_TRUE(key->text().endsWith(QStringLiteral("▲")));
    QTest::mouseClick(key, Qt::LeftButton);
    // The key is expected to be hidden, so it is found by findChild. The arrow on the button turns
    // from ▲ to ▼ with it.
    ASSERT_TRUE(waitFor([&] { return !m_page->findChild<QWidget*>(QStringLiteral("teamSheetHoursKey"))->isVisible(); }));
    EXPECT_TRUE(key->text().endsWith(QStringLiteral("▼")));
    saveScreenshot(m_page, QStringLiteral("team_plan_page_key_hidden"));

    // Loading, then failed.
    ProviderContainer slow;
    giveTeamSheetSources(slow, device, sources);
    // Replaces the projects provider after the normal sources are in place, so the other sources
    // still answer and this one read fails.
    slow.overrideWith(corvane::master_programme::companyTeamPlanProjectsProvider, [](Ref) -> QCoro::Task<QList<MasterProgrammeProjectRow>> {
        throw std::runtime_error("connection refused");
        // Never reached, but it makes the lambda a coroutine. The exception is then kept in the
        // task and surfaces when it is awaited; without this line it would be thrown by the call
        // itself.
        co_return {};
    });
    ASSERT_NE(open(slow), nullptr);
    auto* body = shown<QStackedWidget>(m_page, QStringLiteral("teamSheetBody"));
    // Page 1 of the stack holds the load error, whose text is a fixed sentence followed by the
    // exception's own message.
    ASSERT_TRUE(waitFor([&] { return body->currentIndex() == 1; }));
    EXPECT_EQ(shown<QLabel>(m_page, QStringLiteral("teamSheetLoadError"))->text(),
              QStringLiteral("The Team Plan could not be loaded. connection refused"));
    saveScreenshot(m_page, QStringLiteral("team_plan_page_failed"));
}

TEST_F(TeamSheetPageWidget, theNextWeekCarriesForwardTheWeekJustSaved) {
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr);
    ASSERT_TRUE(planShown());
    dragOnto(shown<QWidget>(m_page, QStringLiteral("poolOperative-op-ann")),
             shown<QWidget>(m_page, QStringLiteral("projectLabourCard-riverside")));
    ASSERT_TRUE(waitFor([&] { return stored(device) == QStringList{"riverside/Ann Lee:D1D2D3D4D5"}; }));
    // The stored row can be visible before the controller has finished its save, so the test waits
    // for that too before changing week.
    ASSERT_TRUE(waitFor([&] { return !m_page->controller()->isSaving(); }));

    QTest::mouseClick(shown<QPushButton>(m_page, QStringLiteral("nextWeekButton")), Qt::LeftButton);
    // Checked without waiting: the selected week changes within the click, while the rows for it
    // arrive later.
    EXPECT_EQ(m_page->controller()->selectedWeek(), kThisWeek.addDays(7));
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(m_page, QStringLiteral("allocationRow-riverside-op-ann")) != nullptr; }))
        << "the saved week is carried forward without a manual refresh";
    EXPECT_TRUE(shown<QPushButton>(m_page, QStringLiteral("chooseWeekButton"))->text().endsWith(QStringLiteral("16 Mar – 22 Mar 2026")));
    // Carrying forward is display only. The week is not part of these strings, so a written copy
    // would show up as a second, identical entry.
    EXPECT_EQ(stored(device), QStringList{"riverside/Ann Lee:D1D2D3D4D5"}) << "nothing written by showing";
    settle();
    saveScreenshot(m_page, QStringLiteral("team_plan_page_next_week_carried_forward"));
}

TEST_F(TeamSheetPageWidget, aDragInProgressSurvivesAReRead) {
    storeTeamPlan(device, {placed(QStringLiteral("riverside"), ann, {1, 2})});
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr);
    ASSERT_TRUE(planShown());
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(m_page, QStringLiteral("allocationRow-riverside-op-ann")) != nullptr; }));
    settle();
    // QPointer turns null when its widget is deleted, so these two show whether the re-read kept
    // the widgets or rebuilt them.
    const QPointer<QWidget> row = shown<QWidget>(m_page, QStringLiteral("allocationRow-riverside-op-ann"));
    const QPointer<QWidget> harbour = shown<QWidget>(m_page, QStringLiteral("projectLabourCard-harbour"));
    startDrag(row);
    ASSERT_TRUE(m_page->planningPanels()->drags()->isDragging());

    // Another planner adds Wednesday for Ann and puts Bob on the harbour; the page reads it.
    rewritePlan(device, {placed(QStringLiteral("riverside"), ann, {1, 2, 3}), placed(QStringLiteral("harbour"), bob, {1})});
    container.invalidate(companyTeamSheetWorkspaceStateProvider);
    // Both signs are awaited: a new row for Bob and a tick in Ann's Wednesday cell. The row
    // pointer is tested first because a rebuilt board would have cleared it.
    ASSERT_TRUE(waitFor([&] {
        QWidget* bobRow = shown<QWidget>(m_page, QStringLiteral("allocationRow-harbour-op-bob"));
        return bobRow && row && row->findChild<QPushButton*>(QStringLiteral("dayCell-3"))->text() == QStringLiteral("✓");
    })) << "the re-read is shown in place";
    ASSERT_TRUE(row) << "the row under the pointer stays";
    // The visible row must be the very widget that was pressed, since it receives the rest of the
    // mouse events.
    EXPECT_EQ(shown<QWidget>(m_page, QStringLiteral("allocationRow-riverside-op-ann")), row.data());
    ASSERT_TRUE(harbour);
    EXPECT_EQ(shown<QWidget>(m_page, QStringLiteral("projectLabourCard-harbour")), harbour.data());
    EXPECT_TRUE(m_page->planningPanels()->drags()->isDragging()) << "the drag goes on";
    saveScreenshot(m_page, QStringLiteral("team_plan_page_drag_through_reread"));

    finishDrag(row, harbour);
    ASSERT_TRUE(waitFor([&] {
        // Sorted because the order of assignments in storage does not matter here. Ann lands with
        // days 1 to 3, so the drop uses the re-read plan and not the two days she had when the
        // drag began.
        QStringList now = stored(device);
        now.sort();
        return now == QStringList{"harbour/Ann Lee:D1D2D3", "harbour/Bob Hart:D1"};
    })) << stored(device).join(QStringLiteral("; ")).toStdString();
}

TEST_F(TeamSheetPageWidget, typedTextAndFocusSurviveAReRead) {
    storeTeamPlan(device, {placed(QStringLiteral("riverside"), ann, {1, 2})});
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr);
    // A widget has keyboard focus only while its window is active, so the hasFocus() checks depend
    // on this.
    QApplication::setActiveWindow(&m_host);
    ASSERT_TRUE(planShown());
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(m_page, QStringLiteral("allocationRow-riverside-op-ann")) != nullptr; }));
    settle();

    // A search typed in the pool, then hours typed and not yet left.
    QTest::keyClicks(shown<QLineEdit>(m_page, QStringLiteral("operativeSearch")), QStringLiteral("an"));
    // "an" matches Ann Lee and not Bob Hart, so Bob leaving the pool shows that the filter has
    // taken effect.
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(m_page, QStringLiteral("poolOperative-op-bob")) == nullptr; }));
    const QPointer<QLineEdit> hours =
        shown<QWidget>(m_page, QStringLiteral("operative-hours-riverside-op-ann"))->findChild<QLineEdit*>();
    hours->setFocus();
    ASSERT_TRUE(waitFor([&] { return hours->hasFocus(); }));
    QTest::keyClicks(hours, QStringLiteral("07:30-16:00"));
    QScrollBar* projects = shown<QScrollArea>(m_page, QStringLiteral("team-sheet-projects-scroll"))->verticalScrollBar();
    // With a shorter range, setValue(30) would be cut down to the maximum and the offset check
    // below would fail for the wrong reason.
    ASSERT_GT(projects->maximum(), 30);
    projects->setValue(30);

    rewritePlan(device, {placed(QStringLiteral("riverside"), ann, {1, 2, 3}), placed(QStringLiteral("harbour"), bob, {1})});
    container.invalidate(companyTeamSheetWorkspaceStateProvider);
    // Bob's harbour row exists only in the rewritten plan, so its arrival proves the re-read is on
    // screen before the checks start.
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(m_page, QStringLiteral("allocationRow-harbour-op-bob")) != nullptr; }));
    EXPECT_EQ(shown<QScrollArea>(m_page, QStringLiteral("team-sheet-projects-scroll"))->verticalScrollBar(), projects);
    EXPECT_EQ(projects->value(), 30) << "the pane keeps its offset";
    ASSERT_TRUE(hours) << "the box being typed in stays";
    EXPECT_TRUE(hours->hasFocus());
    EXPECT_EQ(hours->text(), QStringLiteral("07:30-16:00"));
    EXPECT_EQ(shown<QLineEdit>(m_page, QStringLiteral("operativeSearch"))->text(), QStringLiteral("an"));
    EXPECT_EQ(shown<QWidget>(m_page, QStringLiteral("poolOperative-op-bob")), nullptr) << "still filtered";
    saveScreenshot(m_page, QStringLiteral("team_plan_page_typing_through_reread"));

    // Return commits the hours, which until now were just text in the box.
    QTest::keyClick(hours, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] {
        for (const TeamSheetAssignment& a : teamSheetAssignmentsFromJson(storedTeamPlan(device))) {
            if (a.operativeId() == ann.id) {
                // The hours must sit beside days 1, 2 and 3. A save built from the plan as first
                // loaded would bring back days 1 and 2 and drop Bob's harbour entry, which is
                // checked below.
                return a.workingHours() == QStringLiteral("07:30-16:00") && a.days() == TeamSheetDays{1, 2, 3};
            }
        }
        return false;
    })) << "saved over the other planner's week";
    EXPECT_TRUE(stored(device).contains(QStringLiteral("harbour/Bob Hart:D1")));
}

TEST_F(TeamSheetPageWidget, aRowGoneUnderTheUserSavesNothingAndEndsItsDrag) {
    // Two rows on one project: Ann's disappears while being typed in, Bob's while being dragged.
    storeTeamPlan(device, {placed(QStringLiteral("riverside"), ann, {1, 2}), placed(QStringLiteral("riverside"), bob, {1})});
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr);
    QApplication::setActiveWindow(&m_host);
    ASSERT_TRUE(planShown());
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(m_page, QStringLiteral("allocationRow-riverside-op-bob")) != nullptr; }));
    settle();

    // Ann's comment typed and not left; another planner takes her off the project.
    auto* comment = shown<QWidget>(m_page, QStringLiteral("operative-comment-riverside-op-ann"))->findChild<QPlainTextEdit*>();
    comment->setFocus();
    ASSERT_TRUE(waitFor([&] { return comment->hasFocus(); }));
    QTest::keyClicks(comment, QStringLiteral("gate code"));
    rewritePlan(device, {placed(QStringLiteral("riverside"), bob, {1})});
    container.invalidate(companyTeamSheetWorkspaceStateProvider);
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(m_page, QStringLiteral("allocationRow-riverside-op-ann")) == nullptr; }));
    // Removing a focused box can itself cause a focus change, so a save set off that way gets time
    // to appear before the test asserts there is none.
    settle();
    EXPECT_FALSE(m_page->controller()->pendingAssignments().has_value()) << "the gone box saved nothing";
    EXPECT_EQ(stored(device), QStringList{"riverside/Bob Hart:D1"});

    // Bob's row held in a drag; the other planner moves him.
    startDrag(shown<QWidget>(m_page, QStringLiteral("allocationRow-riverside-op-bob")));
    ASSERT_TRUE(m_page->planningPanels()->drags()->isDragging());
    // Row names include the project, so moving Bob to the harbour removes the row being held and
    // adds a different one.
    rewritePlan(device, {placed(QStringLiteral("harbour"), bob, {3})});
    container.invalidate(companyTeamSheetWorkspaceStateProvider);
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(m_page, QStringLiteral("allocationRow-harbour-op-bob")) != nullptr; }));
    EXPECT_EQ(shown<QWidget>(m_page, QStringLiteral("allocationRow-riverside-op-bob")), nullptr);
    // No release is sent, as the pressed row is gone: the drag has to end by itself.
    ASSERT_TRUE(waitFor([&] { return !m_page->planningPanels()->drags()->isDragging(); })) << "the drag of a row gone ends";
    settle();
    EXPECT_FALSE(m_page->controller()->pendingAssignments().has_value());
    // The other planner's Wednesday on the harbour stands, so the abandoned drag wrote nothing
    // over it.
    EXPECT_EQ(stored(device), QStringList{"harbour/Bob Hart:D3"});
}

} // namespace CORVANE_UNIT_ID
} // namespace
