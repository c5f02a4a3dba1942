// The admins' portfolio performance card reached as a user reaches it: on the dashboard of a
// company admin, under the Projects panel, opening the full page; a manager gets the
// pre-construction overview instead.
#include "features/dashboard/presentation/content/admin_portfolio_performance_summary.h"
#include "features/dashboard/presentation/content/portfolio_summary_metric.h"
#include "features/dashboard/presentation/content/preconstruction_overview_panel.h"
#include "features/dashboard/presentation/page/dashboard_page_fixture.h"

#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QLabel>
#include <QTest>

namespace corvane::testing {
namespace {

using dashboard::AdminPortfolioPerformanceSummary;

} // namespace

TEST_F(DashboardPageTest, theAdminsPerformanceCardOpensTheFullPageAndManagersGetThePipelineOverview) {
    m_fixture.createProject(m_workspaceId, QStringLiteral("Quay Offices"));
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner));
    ASSERT_TRUE(waitUntilLoaded()) << loadErrors().toStdString();
    AdminPortfolioPerformanceSummary* card = nullptr;
    ASSERT_TRUE(waitFor([&] {
        card = m_page->findChild<AdminPortfolioPerformanceSummary*>();
        return card && shows(card) && card->tiles().size() == 4;
    }));
    EXPECT_EQ(card->periodLabel()->text(), QStringLiteral("Full portfolio"));
    EXPECT_EQ(card->tiles().last()->value(), QStringLiteral("0"));
    saveScreenshot(m_window.get(), QStringLiteral("dashboard_admin_performance_card"));
    QTest::mouseClick(card->openButton(), Qt::LeftButton);
    EXPECT_TRUE(m_navigator.gone.contains(QStringLiteral("/portfolio-performance")))
        << m_navigator.gone.join(u',').toStdString();
    closePage();

    const TestUser manager = memberOfCompany("perf-manager", Json{{"company_role", "manager"}});
    ASSERT_NO_FATAL_FAILURE(openAs(manager));
    ASSERT_TRUE(waitUntilLoaded()) << loadErrors().toStdString();
    EXPECT_FALSE(m_page->findChild<AdminPortfolioPerformanceSummary*>());
    // A manager runs pre-construction: the overview stands in the card's place and opens the pipeline.
    dashboard::PreconstructionOverviewPanel* overview = nullptr;
    ASSERT_TRUE(waitFor([&] {
        overview = m_page->findChild<dashboard::PreconstructionOverviewPanel*>();
        return overview && shows(overview);
    }));
    QTest::mouseClick(overview->findChild<QPushButton*>(QStringLiteral("preconstructionOverviewOpen")),
                      Qt::LeftButton);
    EXPECT_TRUE(m_navigator.gone.contains(QStringLiteral("/pre-construction")));
}

} // namespace corvane::testing
