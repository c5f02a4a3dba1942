// The admins' portfolio performance card reached as a user reaches it: on the dashboard of a
// company admin, under the Projects panel, opening the full page; a manager does not get it.
#include "features/dashboard/presentation/content/admin_portfolio_performance_summary.h"
#include "features/dashboard/presentation/content/portfolio_summary_metric.h"
#include "features/dashboard/presentation/page/dashboard_page_fixture.h"

#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QLabel>
#include <QTest>

namespace corvane::testing {
namespace {

using dashboard::AdminPortfolioPerformanceSummary;

} // namespace

TEST_F(DashboardPageTest, theAdminsPerformanceCardOpensTheFullPageAndManagersGoWithoutIt) {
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
}

} // namespace corvane::testing
