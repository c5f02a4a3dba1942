// The dashboard page over the local backend, driven as each kind of member would: the header by
// rights, the first-admin setup prompt, breakdowns named in the address, inbox alerts, the manual
// refresh, the error state with its retry, and signing out.
#include "dashboard_page_fixture.h"

#include "features/dashboard/data/dashboard_feature_summary_provider.h"
#include "features/dashboard/data/dashboard_reviewed_marks.h"
#include "features/dashboard/presentation/page/dashboard_header.h"
#include "features/dashboard/presentation/page/first_admin_setup_prompt.h"
#include "features/preconstruction/presentation/bid_approval_notifications/bid_approval_notification_button.h"
#include "features/projects/data/projects_providers.h"

#include "core/backend/backend_test_client.h"
#include "core/config/app_config.h"
#include "core/storage/app_preferences.h"
#include "core/sync/sync_pulses.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "support/qstring_printer.h"

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Keeps the event loop running for the whole time, so queued work and timers still get their turn.
// The tests call it before asserting that something did not happen, which a wait for a condition
// cannot show.
void pauseDashboard(int ms) {
    QTest::qWait(ms);
}

// Five accounts go through the same checks twice: straight after opening, when the header looks
// alike for everybody, and after loading, when the table row decides. The second half then checks
// where the buttons lead and at which width the header folds.
TEST_F(DashboardPageTest, eachMemberSeesTheHeaderControlsOfHisRights) {
    const TestUser emptyAdmin = m_fixture.createUser(QStringLiteral("empty-admin"));
    m_fixture.createWorkspace(emptyAdmin, QStringLiteral("Empty Co"));
    m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    const TestUser manager = memberOfCompany("dash-manager", Json{{"company_role", "manager"}});
    const TestUser estimator = memberOfCompany("dash-estimator", Json{{"company_role", "user"}, {"job_title", "Estimator"}});
    const TestUser inactive = memberOfCompany("dash-inactive", Json{{"company_role", "manager"}, {"status", "inactive"}});
    const TestUser loner = m_fixture.createUser(QStringLiteral("dash-loner"));
    const struct {
        const char* name;
        const TestUser& user;
        bool review;
        bool teamAccess;
        bool addProject;
        DashboardPage::Body body;
        // With a workspace the inbox button stands in place of the disabled "Notifications".
        bool inbox;
    } cases[] = {
        {"admin of an empty workspace", emptyAdmin, true, true, true, DashboardPage::Body::content, true},
        {"manager", manager, true, true, true, DashboardPage::Body::content, true},
        {"estimator", estimator, false, false, false, DashboardPage::Body::content, true},
        // No workspace row an inactive member may read: told so, with no retry that cannot work.
        {"inactive manager", inactive, false, false, false, DashboardPage::Body::accessEnded, false},
        {"user without a workspace", loner, false, false, false, DashboardPage::Body::content, false},
    };
    // The rows hold references to the users declared above, so those must outlive the loop, and a
    // row can be recognised by its user's address.
    for (const auto& c : cases) {
        // A fatal assertion inside a helper returns from that helper alone. The wrapper makes it
        // end the test too, so nothing below runs on a page that did not open.
        ASSERT_NO_FATAL_FAILURE(openAs(c.user));
        // Before the workspace and member have loaded.
        EXPECT_EQ(m_page->body(), DashboardPage::Body::loading) << c.name;
        // Both buttons are shown but disabled while rights are unknown, even for the estimator,
        // for whom they disappear once loaded.
        EXPECT_TRUE(shows(headerButton("dashboardPortfolioReview"))) << c.name;
        EXPECT_FALSE(headerButton("dashboardPortfolioReview")->isEnabled()) << c.name;
        EXPECT_TRUE(shows(headerButton("dashboardAddProject"))) << c.name;
        EXPECT_FALSE(headerButton("dashboardAddProject")->isEnabled()) << c.name;

        ASSERT_TRUE(waitUntilLoaded()) << c.name;
        EXPECT_EQ(m_page->body(), c.body) << c.name << " " << loadErrors().toStdString();
        QPushButton* notifications = headerButton("dashboardNotifications");
        // The two controls exclude each other: the manager has the inbox button and a hidden
        // placeholder, the loner the reverse. The placeholder stays disabled in both cases.
        EXPECT_EQ(shows(notifications), !c.inbox) << c.name;
        EXPECT_EQ(notifications->text(), QStringLiteral("Notifications"));
        EXPECT_FALSE(notifications->isEnabled()) << c.name;
        EXPECT_EQ(shows(m_page->inboxButton()), c.inbox) << c.name;
        if (c.inbox) {
            // Checked before it is dereferenced, and only in the rows that expect an inbox, as the
            // others may have no such button.
            ASSERT_NE(m_page->inboxButton(), nullptr) << c.name;
            EXPECT_TRUE(m_page->inboxButton()->button()->isEnabled()) << c.name;
        }
        EXPECT_EQ(shows(headerButton("dashboardPortfolioReview")), c.review) << c.name;
        // Being enabled does not depend on being visible, so this holds for the estimator as well,
        // whose review button is hidden by now.
        EXPECT_TRUE(headerButton("dashboardPortfolioReview")->isEnabled()) << c.name;
        EXPECT_TRUE(shows(headerButton("dashboardMasterProgramme"))) << c.name;
        EXPECT_TRUE(shows(headerButton("dashboardTeamPlan"))) << c.name;
        EXPECT_EQ(shows(headerButton("dashboardTeamAccess")), c.teamAccess) << c.name;
        EXPECT_EQ(shows(headerButton("dashboardAddProject")), c.addProject) << c.name;
        EXPECT_EQ(headerButton("dashboardPortfolioReview")->accessibleName(), QStringLiteral("Portfolio Review & Actions"));
        EXPECT_TRUE(shows(m_page->settingsMenu())) << c.name;
        EXPECT_EQ(m_page->settingsMenu()->toolTip(), QStringLiteral("Settings and log out"));
        // Every control the header shows stands inside it, however many the rights brought.
        QApplication::processEvents();
        QWidget* bar = m_page->shell()->topBar();
        for (QWidget* control : {static_cast<QWidget*>(m_page->settingsMenu()), static_cast<QWidget*>(m_page->addProjectButton()),
                                 static_cast<QWidget*>(m_page->navigationBar())}) {
            // A hidden control is skipped, since the layout does not keep its geometry up to date.
            if (shows(control)) {
                // The point mapped is the control's bottom edge in the bar's coordinates. A
                // control at y 10 with height 40 gives 50, which fits a bar 50 high but not one of
                // 49. The mapping needs the bar to be an ancestor of the control.
                EXPECT_LE(control->mapTo(bar, QPoint(0, control->height())).y(), bar->height())
                    << c.name << " " << control->objectName().toStdString();
            }
        }
        // Compares addresses, not contents: the row refers to the very object declared above.
        if (&c.user == &loner) {
            EXPECT_TRUE(m_page->inboxAlerts().isEmpty());
            pauseDashboard(200);
            EXPECT_EQ(m_window->findChild<QDialog*>(QStringLiteral("setupPromptDialog")), nullptr)
                << "no workspace, no setup prompt";
        }
    }

    // The header's buttons lead where they say, replacing the dashboard.
    ASSERT_NO_FATAL_FAILURE(openAs(manager));
    // The loop ended with the user who has no workspace, so a member who sees all four buttons is
    // opened again. The record is emptied after loading, which leaves nothing but the clicks in
    // it.
    ASSERT_TRUE(waitUntilLoaded());
    m_navigator.gone.clear();
    // The navigator records the addresses and the page stays open, so all four buttons can be
    // clicked in turn. The order here must match the order of the expected list.
    for (const char* name : {"dashboardPortfolioReview", "dashboardMasterProgramme", "dashboardTeamPlan", "dashboardTeamAccess"}) {
        QTest::mouseClick(headerButton(name), Qt::LeftButton);
    }
    EXPECT_EQ(m_navigator.gone, (QStringList{QStringLiteral("/project-action-log"), QStringLiteral("/master-programme"),
                                             QStringLiteral("/master-programme/site-deployment-plan?from=dashboard"),
                                             QStringLiteral("/team-access")}));

    // Below 1400 of header width the controls stand under the title.
    QWidget* topBar = m_page->shell()->topBar();
    // Sets the width inside the header's margins by growing the window by what is missing: a
    // window of 1280 with 1240 of header content becomes 1280 + 1400 - 1240 = 1440. The second
    // pass makes up any difference that appears once the first has been laid out. Returns the top
    // of the navigation bar within the header.
    const auto navigationTopAt = [&](int headerWidth) {
        m_window->resize(m_window->width() + headerWidth - topBar->contentsRect().width(), 900);
        QApplication::processEvents();
        m_window->resize(m_window->width() + headerWidth - topBar->contentsRect().width(), 900);
        QApplication::processEvents();
        // An expectation and not a fatal assertion, because the lambda returns a value and a fatal
        // one can only return void.
        EXPECT_EQ(topBar->contentsRect().width(), headerWidth);
        return m_page->navigationBar()->mapTo(topBar, QPoint(0, 0)).y();
    };
    // The two widths are one pixel apart on purpose: 1400 must still keep the controls beside the
    // title and 1399 must not, which pins the limit itself and not just the fact that there is
    // one.
    const int wide = navigationTopAt(1400);
    saveScreenshot(m_window.get(), QStringLiteral("dashboard_header_1400"));
    const int narrow = navigationTopAt(1399);
    saveScreenshot(m_window.get(), QStringLiteral("dashboard_header_1399"));
    EXPECT_GT(narrow, wide);
}

// The console's way in stands in the header of the platform operator only: the account the
// setting names, which the backend also confirms.
TEST_F(DashboardPageTest, onlyThePlatformOperatorSeesCorvaneAdminAndItLeadsToTheConsole) {
    // The second platform admin separates the two conditions: he has the backend's confirmation
    // but not the address in the setting, so the button must stay hidden for him.
    const TestUser operatorAccount = memberOfCompany("dash-operator", Json{{"company_role", "admin"}});
    m_fixture.makePlatformAdmin(operatorAccount);
    const TestUser otherAdmin = memberOfCompany("dash-other-platform-admin", Json{{"company_role", "admin"}});
    m_fixture.makePlatformAdmin(otherAdmin);
    // Takes a copy of the application's configuration when constructed and puts it back when
    // destroyed. As a destructor it also runs when an assertion leaves the test early; otherwise
    // the changed operator address would carry over into later tests in the same process.
    struct RestoredConfig {
        AppConfig built = appConfig();
        ~RestoredConfig() { setAppConfig(built); }
    } restored;
    AppConfig config = restored.built;
    // Upper case on purpose: the account's address must match the setting whatever the letter
    // case.
    config.operatorEmail = operatorAccount.email.toUpper();
    setAppConfig(config);
    const struct {
        const char* name;
        const TestUser& user;
        bool shown;
    } cases[] = {
        {"the operator", operatorAccount, true},
        {"a company admin", m_owner, false},
        {"a platform admin the setting does not name", otherAdmin, false},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(openAs(c.user));
        ASSERT_TRUE(waitUntilLoaded()) << c.name;
        QPushButton* admin = m_page->corvaneAdminButton();
        ASSERT_TRUE(admin);
        // The expected outcome picks the time limit. The operator's button may take up to 20
        // seconds, as the wait ends once it shows. For the others the wait has to run out, so it
        // is kept to 1.5 seconds, and its false result is the expected one.
        EXPECT_EQ(waitFor([&] { return shows(admin); }, c.shown ? 20000 : 1500), c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(admin->text(), QStringLiteral("Corvane Admin"));
            QTest::mouseClick(admin, Qt::LeftButton);
            // With nothing recorded the index is -1, for which value() returns an empty string, so
            // the check fails without reading outside the list.
            EXPECT_EQ(m_navigator.gone.value(m_navigator.gone.size() - 1), QStringLiteral("/admin"));
        }
    }
}

// However the prompt is closed, the workspace's flag must be stored and the next opening must stay
// quiet. Each of the three ways gets its own round.
TEST_F(DashboardPageTest, theFirstAdminIsAskedToSetUpOncePerWorkspaceOnThisDevice) {
    enum class Close { skip, dismiss, openSettings };
    const struct {
        const char* name;
        Close close;
    } cases[] = {{"Skip for now", Close::skip}, {"dismissed", Close::dismiss}, {"Open settings", Close::openSettings}};
    for (const auto& c : cases) {
        // The flag is kept per workspace, so each round needs a new one; in the workspace of the
        // round before, the prompt would no longer appear.
        const TestUser admin = m_fixture.createUser(QStringLiteral("first-admin"));
        const QString workspace = m_fixture.createWorkspace(admin, QStringLiteral("New Co"));
        ASSERT_NO_FATAL_FAILURE(openAs(admin));
        QDialog* prompt = waitForDialog(m_window.get(), "setupPromptDialog");
        ASSERT_NE(prompt, nullptr) << c.name;
        auto* title = prompt->findChild<QLabel*>(QStringLiteral("setupPromptDialogTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QStringLiteral("Set up your Corvane workspace"));
        auto* message = prompt->findChild<QLabel*>(QStringLiteral("setupPromptDialogMessage"));
        ASSERT_NE(message, nullptr);
        // Only the beginning and the end of the message are compared, which leaves the wording
        // between them free to change.
        EXPECT_TRUE(message->text().startsWith(QStringLiteral("Before adding projects, confirm your company name, logo and report defaults.")));
        EXPECT_TRUE(message->text().endsWith(QStringLiteral("other team members go straight to the dashboard.")));
        if (c.close == Close::skip) {
            saveScreenshotOver(m_window.get(), prompt, QStringLiteral("dashboard_setup_prompt"));
        }
        // Emptied just before closing, so an entry for the settings page can only come from the
        // way this prompt was closed.
        m_navigator.gone.clear();
        switch (c.close) {
        case Close::skip:
            QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("setupPromptSkip")), Qt::LeftButton);
            break;
        case Close::dismiss:
            // The same call Qt makes when Escape is pressed in a dialog.
            prompt->reject();
            break;
        case Close::openSettings:
            QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("setupPromptOpenSettings")), Qt::LeftButton);
            break;
        }
        // Polled, as the flag need not be stored by the time the click returns. A flag that was
        // never written counts as false. The page is opened again only after this, or the second
        // opening could come before the write.
        ASSERT_TRUE(waitFor([&] { return readAppFlag(setupPromptFlagKey(workspace)).value_or(false); })) << c.name;
        // Checks both directions: opening the settings must navigate there, and the other two ways
        // must not.
        EXPECT_EQ(m_navigator.gone.contains(QStringLiteral("/settings")), c.close == Close::openSettings) << c.name;
        if (c.close == Close::skip) {
            saveScreenshot(m_window.get(), QStringLiteral("dashboard_empty_content"));
        }

        // The same workspace on the same device: no prompt again.
        ASSERT_NO_FATAL_FAILURE(openAs(admin));
        ASSERT_TRUE(waitUntilLoaded());
        // Loading alone does not prove the absence, since the prompt could follow shortly after,
        // so it is given 300 ms more to appear.
        pauseDashboard(300);
        EXPECT_EQ(m_window->findChild<QDialog*>(QStringLiteral("setupPromptDialog")), nullptr) << c.name;
    }

    // Not for a workspace with projects, nor for a manager.
    m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    const TestUser manager = memberOfCompany("prompt-manager", Json{{"company_role", "manager"}});
    // The cast gives both list elements the same pointer type, which a braced list in a range loop
    // needs to be deduced.
    for (const TestUser* user : {static_cast<const TestUser*>(&m_owner), &manager}) {
        ASSERT_NO_FATAL_FAILURE(openAs(*user));
        ASSERT_TRUE(waitUntilLoaded());
        pauseDashboard(300);
        EXPECT_EQ(m_window->findChild<QDialog*>(QStringLiteral("setupPromptDialog")), nullptr) << user->email.toStdString();
    }
}

// Covers a feature breakdown, the commercial one with its own callback, and names that match
// nothing.
TEST_F(DashboardPageTest, aBreakdownNamedInTheAddressOpensOnceItsSummaryHasLoaded) {
    m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    // Counts what the page asked to open. It is shared with the callbacks, so it stays valid for
    // as long as the page keeps its options.
    struct Opened {
        QList<FeatureBreakdownType> features;
        int financial = 0;
    };
    // Builds options whose two callbacks record the request where a breakdown would be shown. Both
    // are set each time, so a breakdown that goes to the wrong one is noticed as well.
    const auto optionsFor = [](const char* breakdown, std::shared_ptr<Opened> opened) {
        DashboardPage::Options options;
        options.breakdown = QString::fromLatin1(breakdown);
        options.showFeatureBreakdown = [opened](QWidget*, DashboardFeatureSummary, FeatureBreakdownType type) {
            opened->features << type;
        };
        options.showFinancialBreakdown = [opened](QWidget*, std::vector<commercial::CommercialStatementSummary> summaries) {
            // One summary for the one project created above.
            EXPECT_EQ(summaries.size(), 1u);
            ++opened->financial;
        };
        return options;
    };

    auto snags = std::make_shared<Opened>();
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner, optionsFor("snags", snags)));
    EXPECT_TRUE(snags->features.isEmpty()) << "nothing opens before the summary has loaded";
    ASSERT_TRUE(waitFor([&] { return !snags->features.isEmpty(); }, 30000));
    EXPECT_EQ(snags->features, QList<FeatureBreakdownType>{FeatureBreakdownType::snags});
    EXPECT_EQ(m_page->handledBreakdown(), QStringLiteral("snags"));
    // Later redraws, a reload of both summaries among them, open nothing more.
    m_page->retrySupplementaryDashboardData();
    // The reload has to finish before counting: a second opening would come with the new summary,
    // not with the call that asked for it.
    ASSERT_TRUE(waitUntilLoaded());
    pauseDashboard(200);
    EXPECT_EQ(snags->features.size(), 1);

    auto commercial = std::make_shared<Opened>();
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner, optionsFor("commercial", commercial)));
    ASSERT_TRUE(waitFor([&] { return commercial->financial > 0; }, 30000));
    // The wait above ends at the first opening, where the count is 1 in any case. Loading the rest
    // and pausing gives a repeated opening the chance to raise it to 2.
    ASSERT_TRUE(waitUntilLoaded());
    pauseDashboard(200);
    EXPECT_EQ(commercial->financial, 1);
    EXPECT_TRUE(commercial->features.isEmpty());

    // Names are matched exactly: other letter case, an unknown word and the singular all open
    // nothing.
    for (const char* bad : {"Snags", "SNAGS", "bogus", "snag"}) {
        auto opened = std::make_shared<Opened>();
        ASSERT_NO_FATAL_FAILURE(openAs(m_owner, optionsFor(bad, opened)));
        ASSERT_TRUE(waitUntilLoaded()) << bad;
        pauseDashboard(200);
        EXPECT_TRUE(opened->features.isEmpty()) << bad;
        EXPECT_EQ(opened->financial, 0) << bad;
        // An unknown name is not recorded as handled either, unlike "snags" above.
        EXPECT_EQ(m_page->handledBreakdown(), std::nullopt) << bad;
    }
}

// The push callback notes which alerts were marked at the moment it is called. That is what proves
// the order, since looking at the marks afterwards would pass with either order.
TEST_F(DashboardPageTest, anOpenedAlertIsMarkedReviewedBeforeItsScreenOpensWithItsProject) {
    const QString projectId = m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    // Two items, so that opening one alert leaves another for marking all of them.
    for (const char* title : {"Fix the gate", "Paint the fence"}) {
        m_fixture.sql(QStringLiteral("INSERT INTO public.project_action_items (project_id, workspace_id, category, title) "
                                     "VALUES ($1::uuid, $2::uuid, 'Action', $3) RETURNING id"),
                      {projectId, m_workspaceId, QString::fromLatin1(title)});
    }
    struct Pushed {
        QString location;
        std::optional<projects::Project> project;
        QSet<QString> reviewedAtPush;
    };
    auto pushed = std::make_shared<QList<Pushed>>();
    // The callback has to exist before the page does, so it refers to this pointer, which is
    // filled in after opening. It turns null by itself if the page is destroyed, and the callback
    // checks for that.
    QPointer<DashboardPage> page;
    DashboardPage::Options options;
    // There is no co_await in the body, so the entry is complete by the time the caller gets the
    // task back, and the captures are not needed after a suspension.
    options.push = [pushed, &page](QString location, std::any extra) -> QCoro::Task<void> {
        Pushed entry;
        entry.location = location;
        // The pointer form of the cast yields null for another type or an empty value where the
        // other form would throw, so a push without a project leaves the optional empty and is
        // reported by the assertion below.
        if (const auto* project = std::any_cast<projects::Project>(&extra)) {
            entry.project = *project;
        }
        if (page) {
            entry.reviewedAtPush = dashboardReviewedClientSubmissionKeys(page->reviewScope());
        }
        pushed->push_back(entry);
        co_return;
    };
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner, options));
    page = m_page.data();
    ASSERT_TRUE(waitUntilLoaded());
    ASSERT_TRUE(waitFor([&] { return m_page->inboxAlerts().size() >= 2; }, 20000)) << m_page->inboxAlerts().size();
    // A copy, as the page's own list shrinks with each alert reviewed while the checks below still
    // need the first state.
    const QList<DashboardInboxAlert> before = m_page->inboxAlerts();
    // The marks are kept under a scope that starts with the workspace and ends with the user, so
    // they are separate for each pair of the two.
    EXPECT_TRUE(m_page->reviewScope().startsWith(m_workspaceId + QLatin1Char('-')));
    EXPECT_TRUE(m_page->reviewScope().endsWith(m_owner.id));

    run(m_page->openInboxAlert(before[0].notification));
    ASSERT_EQ(pushed->size(), 1);
    EXPECT_TRUE(pushed->at(0).reviewedAtPush.contains(before[0].notification.id)) << "marked before its screen opens";
    EXPECT_TRUE(pushed->at(0).location.contains(QStringLiteral("from=notifications"))) << pushed->at(0).location.toStdString();
    EXPECT_TRUE(pushed->at(0).location.startsWith(QStringLiteral("/projects/") + projectId)) << pushed->at(0).location.toStdString();
    ASSERT_TRUE(pushed->at(0).project);
    EXPECT_EQ(pushed->at(0).project->id, projectId);
    // Only the opened alert leaves the inbox.
    EXPECT_EQ(m_page->inboxAlerts().size(), before.size() - 1);
    EXPECT_TRUE(dashboardReviewedClientSubmissionKeys(m_page->reviewScope()).contains(before[0].notification.id));

    m_page->markAllAlertsReviewed();
    EXPECT_TRUE(m_page->inboxAlerts().isEmpty());
    // Reads the stored text itself and not the helper's set, because the format and the order of
    // the keys are checked too, and a set has no order.
    const std::optional<QString> stored = readAppSetting(dashboardReviewedSubmissionStorageKey(m_page->reviewScope()));
    ASSERT_TRUE(stored);
    QStringList keys;
    for (const DashboardInboxAlert& alert : before) {
        keys << alert.notification.id;
    }
    // The expected keys include the alert opened earlier, although it was no longer in the inbox
    // when the rest were marked. Marking all must therefore add to the stored keys and not replace
    // them: with two alerts, one left in the inbox, both keys are expected.
    keys.sort();
    const Json list = Json::parse(stored->toStdString());
    ASSERT_TRUE(list.is_array());
    QStringList written;
    for (const Json& key : list) {
        written << QString::fromStdString(key.get<std::string>());
    }
    EXPECT_EQ(written, keys) << "every alert's key, sorted";
}

// A refresh must be ignored in two separate situations, another route on top and an open dialog,
// and must work again once the dialog is gone.
TEST_F(DashboardPageTest, theManualRefreshReloadsOnlyWhileTheDashboardIsOnTop) {
    m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    bool onTop = true;
    DashboardPage::Options options;
    // Captured by reference, so changing the variable later changes the answer the open page gets.
    options.isCurrentRoute = [&onTop] { return onTop; };
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner, options));
    ASSERT_TRUE(waitUntilLoaded());
    // Raises the pulse and reads the projects at once, with no event loop in between, so a reload
    // has to show as busy straight away to be counted. The wait before returning matters for the
    // next call: a reload still running would be taken for one that call had started.
    const auto refreshReloads = [&] {
        m_container->update(manualRefreshPulseProvider, [](int pulse) { return pulse + 1; });
        const bool reloading = m_container->read(projects::projectsProvider).isBusy();
        EXPECT_TRUE(waitUntilLoaded());
        return reloading;
    };
    EXPECT_TRUE(refreshReloads());

    onTop = false;
    EXPECT_FALSE(refreshReloads()) << "another screen is on top";
    onTop = true;

    // The route counts as current again here, so it is the dialog alone that has to hold the
    // refresh back.
    QTest::mouseClick(headerButton("dashboardAddProject"), Qt::LeftButton);
    QDialog* dialog = waitForDialog(m_window.get(), "newProjectDestinationDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(refreshReloads()) << "a dialog is on top";
    dialog->reject();
    // The dialog must have stopped being the active modal widget before the next refresh, or that
    // one would be ignored as well.
    ASSERT_TRUE(waitFor([&] { return !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(refreshReloads());
}

TEST_F(DashboardPageTest, aFailedLookupShowsTheErrorPanelAndTryAgainLoadsTheDashboard) {
    m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    // Set before the page opens, so its very first data requests fail. Requests outside /rest/v1/,
    // such as those for signing in, still go through.
    m_proxy.setRule([](const FaultProxy::Request& request) {
        return request.target.startsWith("/rest/v1/") ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner));
    ASSERT_TRUE(waitFor([&] { return m_page->body() == DashboardPage::Body::error; }, 20000));
    auto* title = m_page->findChild<QLabel*>(QStringLiteral("dashboardErrorTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("The dashboard could not be loaded"));
    saveScreenshot(m_window.get(), QStringLiteral("dashboard_error"));

    // The faults end before the click, so the retry is the first load that can succeed.
    m_proxy.setRule([](const FaultProxy::Request&) { return FaultProxy::Fault::None; });
    QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("dashboardErrorRetry")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_page->body() == DashboardPage::Body::content; }, 20000));
    EXPECT_TRUE(waitUntilLoaded());
    // The panel must be gone from the page, not merely hidden: findChild would still find a hidden
    // label.
    EXPECT_EQ(m_page->findChild<QLabel*>(QStringLiteral("dashboardErrorTitle")), nullptr);
}

// Goes through the real menu, checking its entries and position on the way, and ends with the
// session gone from the client.
TEST_F(DashboardPageTest, logOutSignsOutAndGoesToTheSignInPage) {
    m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner));
    ASSERT_TRUE(waitUntilLoaded());
    DashboardSettingsMenu* settings = m_page->settingsMenu();
    QTest::mouseClick(settings, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return settings->isMenuOpen(); }));
    QStringList items;
    for (QAction* action : settings->menu()->actions()) {
        items << action->text();
    }
    // Compares the complete list in order, so an added entry or a separator, which has an empty
    // text, would fail it too.
    EXPECT_EQ(items, (QStringList{QStringLiteral("Settings"), QStringLiteral("Log out")}));
    // A menu is a window of its own, so its position is in screen coordinates and the button's has
    // to be mapped to the same. The menu opens 8 pixels below the button's bottom edge.
    EXPECT_EQ(settings->menu()->pos().y(), settings->mapToGlobal(QPoint(0, settings->height() + 8)).y());
    saveScreenshotWithPopup(m_window.get(), settings->menu(), QStringLiteral("dashboard_settings_menu"));
    // The action is found by its object name, so this step does not depend on the visible text.
    // The menu is closed first, as triggering from code does not close it.
    for (QAction* action : settings->menu()->actions()) {
        if (action->objectName() == QLatin1String("dashboardLogOutAction")) {
            settings->menu()->close();
            action->trigger();
        }
    }
    ASSERT_TRUE(waitFor([&] { return m_navigator.gone.contains(QStringLiteral("/login")); }));
    EXPECT_FALSE(m_client->auth().currentSession());
}

// Opens the page for two workspaces that differ in the number of projects and compares how often
// each request was sent. Reads of the tables listed below are expected to grow with the projects
// and are counted apart; every other request must be sent equally often.
TEST_F(DashboardPageTest, openingTheDashboardFor20Or200ProjectsSendsTheSameRequestsButThePerProjectReads) {
    // Each project's site records, delay log, progress updates, site visits, variation totals,
    // issued documents, defects workflow (kept in app_settings) and, without a programme
    // document, its tasks table.
    const QSet<QByteArray> perProject{"project_action_items", "delay_logs", "project_progress_updates", "site_visits",
                                      "project_variation_financial_summary", "report_exports", "app_settings",
                                      "programme_tasks"};
    QMap<int, QMap<QByteArray, int>> sentFor;
    for (const int count : {20, 200}) {
        // A new user and workspace for each count, so the 20 projects of the first round are not
        // among the 200 of the second.
        const TestUser admin = m_fixture.createUser(QStringLiteral("count-admin"));
        const QString workspace = m_fixture.createWorkspace(admin, QStringLiteral("Count Co"));
        m_fixture.execute(QStringLiteral("INSERT INTO public.projects (workspace_id, project_name) "
                                         "SELECT '%1'::uuid, 'Site ' || n FROM generate_series(1, %2) AS n")
                              .arg(workspace)
                              .arg(count));
        QMap<QByteArray, int> sent;
        int perProjectReads = 0;
        // The observer refers to variables of this round, so it has to be removed before the round
        // ends.
        m_proxy.setObserver([&](const FaultProxy::Exchange& exchange) {
            // The query is cut off, since filters may differ with the projects, and the last part
            // of the path names the table: "/rest/v1/delay_logs?select=id" gives "delay_logs".
            // Other requests are counted by method and path, which keeps reading and writing the
            // same path apart.
            const QByteArray path = exchange.request.target.split('?').first();
            const QByteArray table = path.mid(path.lastIndexOf('/') + 1);
            if (path.startsWith("/rest/v1/") && perProject.contains(table)) {
                ++perProjectReads;
                return;
            }
            ++sent[exchange.request.method + ' ' + path];
        });
        ASSERT_NO_FATAL_FAILURE(openAs(admin));
        ASSERT_TRUE(waitUntilLoaded(180000)) << count;
        // The page can count as loaded before the feature summary covers all projects. Waiting for
        // one row per project keeps requests from being missed in the larger round.
        ASSERT_TRUE(waitFor([&] {
            const auto state = m_container->read(dashboardFeatureSummaryProvider);
            const auto* summary = state.valueIfAny();
            return summary && summary->rows.size() == count;
        }, 180000)) << count;
        // The page is closed while the observer is still in place, and only then is the counting
        // ended.
        closePage();
        m_proxy.setObserver({});
        // Token requests belong to the session and not to the dashboard's data, so they are left
        // out of the comparison.
        sent.remove("POST /auth/v1/token");
        // Proves that the reads per project really took place; without it the comparison below
        // could pass on a page that had loaded next to nothing.
        EXPECT_GE(perProjectReads, count) << count;
        sentFor[count] = sent;
    }
    // The keys of a QMap come sorted, so the lists can be compared directly. This finds a request
    // sent in one round only; the loop then compares the counts and names the request that
    // differs.
    EXPECT_EQ(sentFor[20].keys(), sentFor[200].keys());
    for (const QByteArray& request : sentFor[200].keys()) {
        EXPECT_EQ(sentFor[20].value(request), sentFor[200].value(request)) << request.constData();
    }
}

// The two plain users differ in nothing but the programme flag, so a different result for them can
// only come from that flag.
TEST_F(DashboardPageTest, onlyAMemberWhoMayChangeStatusesGetsTheStatusChangeOnTheProjectRows) {
    const QString projectId = m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    // Adds a user to the workspace and assigns him to the project. The assignment row refers to
    // the membership and not to the user, hence the member id.
    const auto assignedUser = [&](const char* label, bool manageProgramme) {
        const TestUser user = m_fixture.createUser(QString::fromLatin1(label));
        const QString memberId =
            m_fixture.addMember(m_workspaceId, user, Json{{"company_role", "user"}, {"can_manage_programme", manageProgramme}});
        m_fixture.insert(QStringLiteral("project_assignments"),
                         Json{{"project_id", projectId.toStdString()}, {"workspace_id", m_workspaceId.toStdString()},
                              {"member_id", memberId.toStdString()}, {"assignment_scope", "assigned_user"}});
        return user;
    };
    const TestUser programmer = assignedUser("status-programmer", true);
    const TestUser viewer = assignedUser("status-viewer", false);
    const struct {
        const char* name;
        const TestUser& user;
        bool mayChange;
    } cases[] = {{"company admin", m_owner, true}, {"programme flag", programmer, true}, {"plain user", viewer, false}};
    for (const auto& c : cases) {
        auto changed = std::make_shared<QStringList>();
        DashboardPage::Options options;
        // Records the project's id where the status change would start, so a click can be checked
        // without a dialog.
        options.changeProjectStatus = [changed](QWidget*, projects::Project project) { *changed << project.id; };
        ASSERT_NO_FATAL_FAILURE(openAs(c.user, options));
        ASSERT_TRUE(waitUntilLoaded()) << c.name;
        // A search opens the status groups, which start closed.
        QLineEdit* search = nullptr;
        // Looked up anew at each poll, because the field may not exist yet or may be replaced
        // while the page is loading. The pointer is declared outside so that the last one found
        // can be used afterwards.
        ASSERT_TRUE(waitFor([&] {
            search = m_page->findChild<QLineEdit*>();
            return search && search->isVisible();
        })) << c.name;
        QTest::keyClicks(search, QStringLiteral("Depot"));
        QWidget* badge = nullptr;
        ASSERT_TRUE(waitFor([&] {
            // The cell is found by name and the badge is its first child widget. Both may still be
            // missing while the search is being applied, so each is checked for null before use.
            auto* cell = m_page->findChild<QWidget*>(QStringLiteral("projectRowStatusCell"));
            badge = cell ? cell->findChild<QWidget*>() : nullptr;
            return badge && badge->isVisible();
        })) << c.name << " " << loadErrors().toStdString();
        EXPECT_EQ(badge->toolTip(), c.mayChange ? QStringLiteral("Change project status")
                                                : QStringLiteral("Admin or Manager access is required to change project status."))
            << c.name;
        QTest::mouseClick(badge, Qt::LeftButton);
        // The full list is compared: exactly one entry for one click by those who may change the
        // status, and none for the plain user, whose badge is visible but does not react.
        EXPECT_EQ(*changed, c.mayChange ? QStringList{projectId} : QStringList{}) << c.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
