// The admins' portfolio performance card reached as a user reaches it: on the dashboard of a
// company admin, under the Projects panel, opening the full page; a manager gets the
// pre-construction overview instead.
#include "features/dashboard/presentation/content/admin_portfolio_performance_summary.h"
#include "features/dashboard/presentation/content/portfolio_summary_metric.h"
#include "features/dashboard/presentation/content/preconstruction_overview_panel.h"
#include "features/dashboard/presentation/lead_action/lead_action_update.h"
#include "features/dashboard/presentation/page/dashboard_page_fixture.h"
#include "core/async/tasks.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollArea>

#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QLabel>
#include <QTest>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

using dashboard::AdminPortfolioPerformanceSummary;

TEST_F(DashboardPageTest, theAdminsPerformanceCardOpensTheFullPageAndManagersGetThePipelineOverview) {
    m_fixture.createProject(m_workspaceId, QStringLiteral("Quay Offices"));
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner));
    ASSERT_TRUE(waitUntilLoaded()) << loadErrors().toStdString();
    AdminPortfolioPerformanceSummary* card = nullptr;
    // The card is looked up anew on each try, as it may not exist until the page has built its
    // content. Waiting for four tiles keeps the checks below from reading a card that is half
    // filled.
    ASSERT_TRUE(waitFor([&] {
        card = m_page->findChild<AdminPortfolioPerformanceSummary*>();
        return card && shows(card) && card->tiles().size() == 4;
    }));
    EXPECT_EQ(card->periodLabel()->text(), QStringLiteral("Full portfolio"));
    EXPECT_EQ(card->tiles().last()->value(), QStringLiteral("0"));
    saveScreenshot(m_window.get(), QStringLiteral("dashboard_admin_performance_card"));
    // The route is recorded by the navigator, so the full page itself need not open here.
    QTest::mouseClick(card->openButton(), Qt::LeftButton);
    EXPECT_TRUE(m_navigator.gone.contains(QStringLiteral("/portfolio-performance")))
        << m_navigator.gone.join(u',').toStdString();
    // The fixture holds one page at a time. The owner's has to go before the manager's is opened,
    // or the checks below could find the admin's card.
    closePage();

    const TestUser manager = memberOfCompany("perf-manager", Json{{"company_role", "manager"}});
    ASSERT_NO_FATAL_FAILURE(openAs(manager));
    ASSERT_TRUE(waitUntilLoaded()) << loadErrors().toStdString();
    // Checked after loading has finished, since before that the card would be missing for an admin
    // as well.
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

TEST_F(DashboardPageTest, aLeadsUpdateActionOpensTheDialogAndStoresTheEntry) {
    // Inserted without an activity, so the single row counted at the end must come from the
    // dialog.
    const Json lead = m_fixture.insert(QStringLiteral("intelligence_opportunities"),
                                       Json{{"workspace_id", m_workspaceId.toStdString()}, {"canonical_name", "Dock Road Depot"},
                                            {"stage", "qualified"}});
    const QString leadId = QString::fromStdString(lead["id"].get<std::string>());
    const TestUser manager = memberOfCompany("lead-manager", Json{{"company_role", "manager"}});
    dashboard::DashboardPage::Options options;
    // The options have to be ready before openAs builds the container. The callback therefore
    // keeps the address of a pointer that is filled in afterwards, and follows it when the link is
    // clicked.
    ProviderContainer** sources = &m_containerHandle;
    auto asked = std::make_shared<int>(0);
    options.updateLeadAction = [sources, asked](QWidget* page, preconstruction::PotentialLeadSummary summary) {
        ++*asked;
        // No asker is passed, unlike in the tests of the flow alone, so the real dialog opens. The
        // callback cannot wait for the task, so it lets it run, and the test watches the screen
        // for the outcome.
        fireAndForget(dashboard::updatePotentialLeadAction(**sources, page, std::move(summary)));
    };
    ASSERT_NO_FATAL_FAILURE(openAs(manager, options));
    // Must come before the update link is clicked, as the callback reads through this pointer.
    m_containerHandle = m_container.get();
    ASSERT_TRUE(waitUntilLoaded()) << loadErrors().toStdString();
    // The leads group starts closed: open it as a user does, by its header.
    QWidget* leadsHeader = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // From a shown title with "lead" in it, climbs to the enclosing group and takes that
        // group's header. The break ends the climb alone, so if several titles match, the last one
        // found is used.
        for (QLabel* title : m_page->findChildren<QLabel*>(QStringLiteral("portfolioGroupTitle"))) {
            if (title->text().contains(QStringLiteral("lead"), Qt::CaseInsensitive) && shows(title)) {
                for (QWidget* group = title; group; group = group->parentWidget()) {
                    if (group->objectName() == QStringLiteral("portfolioGroup")) {
                        leadsHeader = group->findChild<QWidget*>(QStringLiteral("portfolioGroupHeader"));
                        break;
                    }
                }
            }
        }
        return leadsHeader != nullptr;
    }, 20000));
    QTest::mouseClick(leadsHeader, Qt::LeftButton, {}, QPoint(20, leadsHeader->height() / 2));
    QPushButton* update = nullptr;
    // Three things have to hold: the link exists, it is shown, and part of it is really in view.
    // Qt calls a widget visible even when it is scrolled out of sight, so the visible region is
    // what tells that a click can land on it.
    ASSERT_TRUE(waitFor([&] {
        update = m_page->findChild<QPushButton*>(QStringLiteral("leadLatestFollowUpUpdate"));
        if (!update || !shows(update)) {
            return false;
        }
        // Scrolled to, as the user scrolls down to the row.
        for (QWidget* up = update->parentWidget(); up; up = up->parentWidget()) {
            // Scrolls the nearest scroll area around the link and stops there; areas further out
            // are left alone.
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(update);
                break;
            }
        }
        return !update->visibleRegion().isEmpty();
    }, 20000));
    QTest::mouseClick(update, Qt::LeftButton);
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // The dialog may be a window of its own or a child inside another window, so both are
        // tried. The object name and visibility are checked for either.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* shown = qobject_cast<QDialog*>(widget);
            if (!shown) {
                shown = widget->findChild<QDialog*>(QStringLiteral("leadActionUpdateDialog"));
            }
            if (shown && shown->objectName() == QStringLiteral("leadActionUpdateDialog") && shown->isVisible()) {
                dialog = shown;
            }
        }
        return dialog != nullptr;
    }, 20000)) << "the update link opens the dialog; asked " << *asked;
    QTest::keyClicks(dialog->findChild<QPlainTextEdit*>(QStringLiteral("leadActionField")), QStringLiteral("Asked for the site survey"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("leadActionSave")), Qt::LeftButton);
    // The message comes when the save is through, so the row can be counted right after it without
    // another wait.
    ASSERT_TRUE(waitFor([&] { return snackBarText(m_window.get()) == QStringLiteral("Dock Road Depot action journal updated."); },
                        20000));
    // sqlValue gives the count as text, hence the comparison with "1".
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT count(*) FROM intelligence_pursuit_activities WHERE opportunity_id = $1::uuid"),
                                 {leadId}),
              QStringLiteral("1"));
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane::testing
