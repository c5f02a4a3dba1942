// The Team Plan page as a user meets it: opened from the dashboard's address, people dragged
// from the pool onto a project, days tapped, the read-only view, the layouts and the load states.
#include "team_sheet_page_fixture.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "core/theme/corvane_theme.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_controller.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_views.h"
#include "support/screenshot.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::testing;
using corvane::team_plan::TeamSheetPage;
using corvane::team_plan::TeamSheetPageView;

namespace {

const QDate kThisWeek(2026, 3, 9);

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

// Press on the source, move past the start distance onto the target, release there: the source
// holds the mouse throughout, as with a real press.
void dragOnto(QWidget* source, QWidget* target) {
    const QPoint start = source->rect().center();
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    const QPoint startGlobal = source->mapToGlobal(start);
    const QPoint end = target->mapToGlobal(target->rect().center());
    for (const QPoint& at : {startGlobal + QPoint(20, 20), end}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(source->mapFromGlobal(at)), QPointF(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(source, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(source->mapFromGlobal(end)), QPointF(end), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(source, &release);
}

class TeamSheetPageWidget : public ::testing::Test {
protected:
    void SetUp() override {
        CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
        m_host.resize(1500, 950);
        m_host.show();
    }
    void TearDown() override {
        delete m_page;
        m_router.reset();
    }
    // The page at the address the dashboard's Team Plan button opens.
    TeamSheetPage* open(ProviderContainer& container, const QString& location =
                                                          QStringLiteral("/master-programme/site-deployment-plan?from=dashboard&week=2026-03-11")) {
        delete m_page;
        m_router = std::make_unique<AppRouter>(appRoutes(), [](const RouteState&) { return std::optional<QString>(); });
        m_router->setContainer(&container);
        m_router->go(location);
        m_page = qobject_cast<TeamSheetPage*>(m_router->buildPage(m_router->stackSize() - 1, &m_host));
        if (m_page) {
            m_page->resize(m_host.size());
            m_page->show();
        }
        return m_page;
    }
    bool planShown() {
        return waitFor([&] {
            return m_page->controller()->view().body == TeamSheetPageView::Body::Plan &&
                   m_page->findChild<QWidget*>(QStringLiteral("projectLabourCard-riverside")) != nullptr;
        });
    }
    void settle() {
        waitFor([] { return false; }, 150);
    }

    ZoneScope london{"Europe/London"};
    ProgrammeDevice device;
    permissions::WorkspaceMember ann = operative(QStringLiteral("op-ann"), QStringLiteral("Ann Lee"), QStringLiteral("Joiner"));
    permissions::WorkspaceMember bob = operative(QStringLiteral("op-bob"), QStringLiteral("Bob Hart"), QStringLiteral("Labourer"));
    TeamSheetSources sources{.rows = {planRow(QStringLiteral("riverside"), QDate(2026, 1, 5), QDate(2026, 12, 18)),
                                      planRow(QStringLiteral("harbour"), QDate(2026, 2, 2), QDate(2026, 6, 26))},
                             .staff = {ann, bob}};
    QWidget m_host;
    std::unique_ptr<AppRouter> m_router;
    TeamSheetPage* m_page = nullptr;
};

TEST_F(TeamSheetPageWidget, aPlannerDragsPeopleOntoProjectsAndStepsTheirDays) {
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr) << "the dashboard's address opens the Team Plan";
    ASSERT_TRUE(planShown());
    EXPECT_EQ(m_page->controller()->selectedWeek(), kThisWeek);
    auto* week = m_page->findChild<QPushButton*>(QStringLiteral("chooseWeekButton"));
    EXPECT_TRUE(week->text().endsWith(QStringLiteral("09 Mar – 15 Mar 2026")));
    EXPECT_TRUE(m_page->findChild<QPushButton*>(QStringLiteral("publishTeamPlanButton"))->isVisible());
    EXPECT_EQ(m_page->findChild<QPushButton*>(QStringLiteral("publishTeamPlanButton"))->text(), QStringLiteral("Publish Team Plan"));
    saveScreenshot(m_page, QStringLiteral("team_plan_page_with_projects"));

    QWidget* annCard = m_page->findChild<QWidget*>(QStringLiteral("poolOperative-op-ann"));
    QWidget* riverside = m_page->findChild<QWidget*>(QStringLiteral("projectLabourCard-riverside"));
    ASSERT_TRUE(annCard && riverside);
    dragOnto(annCard, riverside);
    ASSERT_TRUE(waitFor([&] { return stored(device) == QStringList{"riverside/Ann Lee:D1D2D3D4D5"}; }));
    ASSERT_TRUE(waitFor([&] { return m_page->findChild<QWidget*>(QStringLiteral("allocationRow-riverside-op-ann")); }));
    EXPECT_EQ(m_page->findChild<QWidget*>(QStringLiteral("poolOperative-op-ann")), nullptr) << "fully placed leaves the pool";

    // Tuesday on another project too: both cards show the split count.
    auto* split = m_page->findChild<QPushButton*>(QStringLiteral("chooseDaysButton"));
    QTest::mouseClick(split, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->view().proposal.splitWeek; }));
    settle();
    QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("proposedDay-2")), Qt::LeftButton);
    settle();
    QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("proposedDay-1")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->view().proposal.days == TeamSheetDays{2}; }));
    settle();
    QWidget* row = m_page->findChild<QWidget*>(QStringLiteral("allocationRow-riverside-op-ann"));
    dragOnto(row, m_page->findChild<QWidget*>(QStringLiteral("projectLabourCard-harbour")));
    ASSERT_TRUE(waitFor([&] { return stored(device) == QStringList{"harbour/Ann Lee:D1D2D3D4D5"}; }))
        << "an allocation dragged onto another card moves";

    // Step Monday: day → night.
    ASSERT_TRUE(waitFor([&] { return m_page->findChild<QWidget*>(QStringLiteral("allocationRow-harbour-op-ann")); }));
    settle();
    auto* monday = m_page->findChild<QWidget*>(QStringLiteral("allocationRow-harbour-op-ann"))
                       ->findChild<QPushButton*>(QStringLiteral("dayCell-1"));
    EXPECT_EQ(monday->toolTip(), QStringLiteral("Day shift. Click to change it to a night shift."));
    QTest::mouseClick(monday, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return stored(device) == QStringList{"harbour/Ann Lee:N1D2D3D4D5"}; }));
    settle();
    saveScreenshot(m_page, QStringLiteral("team_plan_page_after_edits"));

    // Back to the pool: the allocation goes.
    dragOnto(m_page->findChild<QWidget*>(QStringLiteral("allocationRow-harbour-op-ann")),
             m_page->findChild<QWidget*>(QStringLiteral("teamSheetOperativePool")));
    ASSERT_TRUE(waitFor([&] { return stored(device).isEmpty(); }));
}

TEST_F(TeamSheetPageWidget, readOnlyShowsThePlanWithoutEditing) {
    sources.manager = false;
    storeTeamPlan(device, {TeamSheetAssignment({.weekStart = kThisWeek, .projectId = QStringLiteral("riverside"),
                                                .operativeId = ann.id, .operativeName = ann.displayName(),
                                                .jobDescription = QStringLiteral("Joiner"), .days = {1, 2}})});
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr);
    ASSERT_TRUE(planShown());
    settle();
    EXPECT_FALSE(m_page->findChild<QPushButton*>(QStringLiteral("publishTeamPlanButton"))->isVisible());
    EXPECT_TRUE(m_page->findChild<QPushButton*>(QStringLiteral("downloadTeamPlanPdfButton"))->isVisible());
    QStringList entries;
    for (QAction* action : m_page->findChild<QToolButton*>(QStringLiteral("teamPlanMoreButton"))->menu()->actions()) {
        entries << action->text();
    }
    EXPECT_EQ(entries, (QStringList{"Weekly Resource Plan", "Master Programme"}));
    QWidget* row = m_page->findChild<QWidget*>(QStringLiteral("allocationRow-riverside-op-ann"));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->findChild<QPushButton*>(QStringLiteral("dayCell-1"))->isEnabled());
    EXPECT_FALSE(row->findChild<QPushButton*>(QStringLiteral("removeAllocation"))->isEnabled());
    EXPECT_FALSE(m_page->findChild<QPushButton*>(QStringLiteral("chooseDaysButton"))->isEnabled());
    EXPECT_TRUE(m_page->findChild<QWidget*>(QStringLiteral("weekendAvailabilitySwitch"))->isEnabled());
    dragOnto(m_page->findChild<QWidget*>(QStringLiteral("poolOperative-op-bob")), m_page->findChild<QWidget*>(QStringLiteral("projectLabourCard-harbour")));
    settle();
    EXPECT_FALSE(m_page->planningPanels()->drags()->isDragging());
    EXPECT_EQ(stored(device), QStringList{"riverside/Ann Lee:D1D2"}) << "no drop taken";
    saveScreenshot(m_page, QStringLiteral("team_plan_page_read_only"));
}

TEST_F(TeamSheetPageWidget, layoutsKeyAndLoadStates) {
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container, QStringLiteral("/master-programme/team-sheet?week=2026-12-16")), nullptr);
    ASSERT_TRUE(planShown());
    EXPECT_EQ(m_page->controller()->selectedWeek(), kThisWeek) << "the old address lands without its query";

    const struct {
        int width;
        bool compact;
    } widths[] = {{779 + 24, true}, {780 + 24, false}};
    for (const auto& w : widths) {
        m_page->resize(w.width + 0, 900);
        ASSERT_TRUE(waitFor([&] { return m_page->planningPanels()->width() == w.width - 24; }));
        settle();
        EXPECT_EQ(m_page->planningPanels()->isCompact(), w.compact) << w.width;
        saveScreenshot(m_page, QStringLiteral("team_plan_page_%1").arg(w.compact ? 779 : 780));
    }
    m_page->resize(1500, 950);
    settle();
    auto* key = m_page->findChild<QPushButton*>(QStringLiteral("labourKeyButton"));
    EXPECT_TRUE(key->text().endsWith(QStringLiteral("▲")));
    QTest::mouseClick(key, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_page->findChild<QWidget*>(QStringLiteral("teamSheetHoursKey"))->isVisible(); }));
    EXPECT_TRUE(key->text().endsWith(QStringLiteral("▼")));
    saveScreenshot(m_page, QStringLiteral("team_plan_page_key_hidden"));

    // Loading, then failed.
    ProviderContainer slow;
    giveTeamSheetSources(slow, device, sources);
    slow.overrideWith(companyTeamPlanProjectsProvider, [](Ref) -> QCoro::Task<QList<MasterProgrammeProjectRow>> {
        throw std::runtime_error("connection refused");
        co_return {};
    });
    ASSERT_NE(open(slow), nullptr);
    auto* body = m_page->findChild<QStackedWidget*>(QStringLiteral("teamSheetBody"));
    ASSERT_TRUE(waitFor([&] { return body->currentIndex() == 1; }));
    EXPECT_EQ(m_page->findChild<QLabel*>(QStringLiteral("teamSheetLoadError"))->text(),
              QStringLiteral("The Team Plan could not be loaded. connection refused"));
    saveScreenshot(m_page, QStringLiteral("team_plan_page_failed"));
}

} // namespace
