/*
 * Builds the application's page widgets and connects them to the router, the provider container
 * and one another. Each create function makes one widget under the given parent and passes on the
 * values it was handed. Callbacks that use the router hold it through a QPointer, since a sign-in
 * can replace the router while a page still runs; the container is captured by reference and must
 * outlive the pages. registerTenderModulePages works differently: it fills two shared tables with
 * openers, most of them coroutines that push a page through a navigator and wait, so it has to run
 * before those entries are called.
 */
#include "app_shell/pages/app_pages.h"

#include "app_shell/links/launch_links.h"
#include "app_shell/pages/placeholder_page.h"
#include "app_shell/router/app_router.h"
#include "core/async/completion.h"
#include "core/async/tasks.h"
#include "features/actions/presentation/client_review/project_actions_client_review_page.h"
#include "features/actions/presentation/project_actions_page.h"
#include "features/admin/presentation/admin_accounting_panel.h"
#include "features/admin/presentation/admin_dashboard_page.h"
#include "features/admin/presentation/admin_filing_deadlines_panel.h"
#include "features/admin/presentation/deletion_requests_panel.h"
#include "features/auth/presentation/login_page.h"
#include "features/delay_logs/presentation/project_delay_log_page.h"
#include "features/auth/presentation/reset_password_page.h"
#include "features/auth/presentation/sign_up_page.h"
#include "features/commercial/presentation/client_review/commercial_client_review_page.h"
#include "features/commercial/presentation/commercial_page.h"
#include "features/cvr/presentation/cvr_page.h"
#include "features/dashboard/presentation/page/dashboard_page.h"
#include "features/design_register/presentation/design_workspace_page.h"
#include "features/design_register/action_log/global_design_action_log_page.h"
#include "features/design/presentation/preconstruction_design_card.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/dashboard/presentation/project_controls/feature_breakdown_dialog.h"
#include "features/dashboard/presentation/insight/financial_breakdown_dialog.h"
#include "features/dashboard/presentation/lead_action/lead_action_update.h"
#include "features/dashboard/presentation/status_change/project_status_change.h"
#include "features/commercial/presentation/procurement_schedule_page.h"
#include "features/labour/presentation/project_labour_model_page.h"
#include "features/milestones/presentation/project_health_check_page.h"
#include "features/mobile/presentation/mobile_site_app_page.h"
#include "features/notifications/data/notifications_providers.h"
#include "features/notifications/presentation/notifications_inbox.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"
#include "features/preconstruction/presentation/master_programme/preconstruction_master_programme_page.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/preconstruction/presentation/retained_record/retained_preconstruction_record_page.h"
#include "features/preconstruction/presentation/tender_dashboards/tender_modules.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/domain/tender_planning_project.h"
#include "features/programme/presentation/module_setup/project_module_setup_page.h"
#include "features/master_programme/presentation/master_programme_page.h"
#include "features/master_programme/presentation/master_resource_plan_page.h"
#include "features/programme/presentation/project_programme_builder_page.h"
#include "features/projects/presentation/project_workspace_page.h"
#include "features/reports/presentation/client_report_pack/client_report_pack_page.h"
#include "features/reports/data/portfolio_pdf/preconstruction_report_pdf_service.h"
#include "features/reports/presentation/portfolio/portfolio_performance_page.h"
#include "features/reports/presentation/project_reports/project_reports_page.h"
#include "features/reports/presentation/project_reports/reports_page.h"
#include "features/settings/presentation/settings_page.h"
#include "features/team_access/presentation/team_access_page.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/portal_shell/portal_shell_rules.h"

#include <QDir>
#include <QPointer>

namespace corvane::pages {

namespace {

using Args = PlaceholderPage::Arguments;

QWidget* placeholder(const char* name, Args arguments, QWidget* parent) {
    return new PlaceholderPage(QString::fromLatin1(name), std::move(arguments), parent);
}

// A page still to come, with the portal's way back: to the page it was opened over, else where
// the portal's back arrow would lead from its address.
[[maybe_unused]] QWidget* placeholder(const char* name, Args arguments, AppRouter& router, QWidget* parent, OptionalText projectId = std::nullopt) {
    QPointer<AppRouter> guarded(&router);
    auto back = [guarded, projectId] {
        if (!guarded) {
            return;
        }
        if (guarded->canPop()) {
            guarded->pop();
        } else if (const auto target = portalBackRoute(guarded->current().path(), projectId, std::nullopt)) {
            guarded->go(*target);
        }
    };
    return new PlaceholderPage(QString::fromLatin1(name), std::move(arguments), parent, std::move(back));
}

[[maybe_unused]] QString text(const OptionalText& value) {
    return PlaceholderPage::text(value);
}

// A sign-in replaces the router while its page still runs; a replaced router moves no more.
auth::AuthNavigate routerNavigate(AppRouter& router) {
    QPointer<AppRouter> guarded(&router);
    // The guarded pointer is captured by value, so a page may keep this function longer than the
    // router lives.
    return [guarded](const QString& location) {
        if (guarded) {
            guarded->go(location);
        }
    };
}

// Opens `location` above the current page and finishes once that page has closed (popped, or
// the stack replaced), or the router has gone.
QCoro::Task<void> pushAndWaitForClose(QPointer<AppRouter> router, QString location, std::any extra) {
    // With no router there is nothing to open, and the caller's wait ends at once.
    if (!router) {
        co_return;
    }
    // Taken before the push, as the height the stack returns to when the page closes. With a
    // height of 1 the push makes 2; a page opened above it makes 3 and does not end the wait,
    // while a pop back to 1 or a replaced stack of one page does.
    const int below = router->stackSize();
    // The handlers below set copies of this object while the coroutine awaits the original, so the
    // copies must share one state.
    Completion<void> closed;
    // A child of the router, so it is destroyed along with it. It is also the context of the
    // connection below, which ends when the watcher goes.
    QPointer<QObject> watcher = new QObject(router.data());
    QObject::connect(router.data(), &AppRouter::locationChanged, watcher.data(), [router, below, closed] {
        if (!router || router->stackSize() <= below) {
            closed.setValue();
        }
    });
    // Covers a router that goes away while the page is open; without it the caller would wait
    // forever. It also fires for the delete at the end of this function, so the completion is
    // normally set a second time after the wait is over.
    QObject::connect(watcher.data(), &QObject::destroyed, [closed] { closed.setValue(); });
    // Pushed only after both connections stand, so a location change during the push is not
    // missed.
    router->push(location, std::move(extra));
    co_await closed;
    // Qt clears a QPointer before destroyed is emitted. If the router took the watcher down, this
    // is therefore a delete of null, not a second delete.
    delete watcher.data();
}

} // namespace

// A successful sign-in can replace the router while this page is still working, which is why
// navigation goes through routerNavigate and not through a plain reference.
QWidget* createLoginPage(ProviderContainer& container, AppRouter& router, OptionalText returnTarget, bool siteMode, QWidget* parent) {
    return new auth::LoginPage(container, routerNavigate(router), std::move(returnTarget), siteMode, parent);
}
QWidget* createResetPasswordPage(ProviderContainer& container, AppRouter& router, QWidget* parent) {
    // The page receives a copy of the launch address as it is now; a later setLaunchAddress does
    // not change what this page reads.
    auto* page = new auth::ResetPasswordPage(container, routerNavigate(router), launchAddress(), parent);
    // Once the page reports the link as done, the launch address goes back to the working
    // directory. That address has no query or fragment, so a page built later does not find the
    // same link again.
    page->setLinkDone([] { setLaunchAddress(QUrl::fromLocalFile(QDir::currentPath())); });
    return page;
}
QWidget* createSignUpPage(ProviderContainer& container, AppRouter& router, QWidget* parent) {
    return new auth::SignUpPage(container, routerNavigate(router), parent);
}
// Hands the dashboard its ways out as callbacks: pushes it can wait for, dialogs over a widget it
// names, and status changes that run on their own.
QWidget* createDashboardPage(ProviderContainer& container, AppRouter& router, OptionalText breakdown, QWidget* parent) {
    QPointer<AppRouter> guarded(&router);
    dashboard::DashboardPage::Options options;
    // The current location is looked up at each call, not when the page is built. Without a router
    // the answer is false.
    options.isCurrentRoute = [guarded] {
        return guarded && guarded->current().path() == QLatin1String("/dashboard");
    };
    options.breakdown = std::move(breakdown);
    // A plain lambda that returns the task. The coroutine gets its arguments by value, so it does
    // not depend on this closure staying alive while it waits.
    options.push = [guarded](QString location, std::any extra) {
        return pushAndWaitForClose(guarded, std::move(location), std::move(extra));
    };
    options.changeProjectStatus = [&container](QWidget* page, projects::Project project) {
        // The callback returns nothing to await, so the task is started and left to run. The
        // container it uses must still exist when the task goes on.
        fireAndForget(dashboard::changeProjectStatus(container, page, std::move(project)));
    };
    options.updateLeadAction = [&container](QWidget* page, preconstruction::PotentialLeadSummary lead) {
        fireAndForget(dashboard::updatePotentialLeadAction(container, page, std::move(lead)));
    };
    // The dialog opens over the widget passed in the call, which hides the outer parent of the
    // same name. A choice in the dialog leaves through go, behind the router guard.
    options.showFeatureBreakdown = [&container, guarded](QWidget* parent, dashboard::DashboardFeatureSummary summary,
                                                         dashboard::FeatureBreakdownType type) {
        dashboard::showFeatureBreakdownDialog(parent, container, std::move(summary), type, [guarded](const QString& location) {
            if (guarded) {
                guarded->go(location);
            }
        });
    };
    options.showFinancialBreakdown =
        [guarded](QWidget* parent, std::vector<commercial::CommercialStatementSummary> summaries) {
            // This dialog's callback also hands over an extra value, which is left unnamed and not
            // passed on: only the location reaches the router.
            dashboard::showFinancialBreakdownDialog(parent, std::move(summaries),
                                                    [guarded](const QString& location, std::any) {
                                                        if (guarded) {
                                                            guarded->go(location);
                                                        }
                                                    });
        };
    return new dashboard::DashboardPage(container, &router, std::move(options), parent);
}
QWidget* createPortfolioPerformancePage(ProviderContainer& container, AppRouter& router, QWidget* parent) {
    reports::PortfolioPerformancePage::Options options;
    // The page is given the function that produces the report, so another producer can be set here
    // without a change to the page.
    options.produceReport = &reports::PreconstructionReportPdfService::share;
    return new reports::PortfolioPerformancePage(container, &router, std::move(options), parent);
}
QWidget* createIntelligencePage(ProviderContainer& container, AppRouter& router, bool savingEnabled, QWidget* parent) {
    return new preconstruction::IntelligencePage(container, &router, savingEnabled, parent);
}
QWidget* createPreconstructionMasterProgrammePage(ProviderContainer& container, AppRouter& router, QWidget* parent) {
    // The lambda captures nothing and takes the container as a parameter. A coroutine lambda keeps
    // its captures in the closure object and not in its own frame, so a capture here could be gone
    // when it resumes after the load.
    auto branding = [](ProviderContainer& from) -> QCoro::Task<preconstruction::ProgrammeBranding> {
        auto loading = from.notifier(programme::programmeTitleDefaultsProvider).load();
        // The load is awaited before the read, so that the logo and the company name come from the
        // state after loading and not from the one before it.
        co_await std::move(loading);
        const programme::ProgrammeTitleDefaults defaults = from.read(programme::programmeTitleDefaultsProvider);
        co_return preconstruction::ProgrammeBranding{defaults.companyLogoBytes(), defaults.companyName};
    };
    return new preconstruction::PreconstructionMasterProgrammePage(container, &router, branding, parent);
}
QWidget* createGlobalDesignActionLogPage(ProviderContainer& container, AppRouter& router, OptionalText projectId,
                                         QWidget* parent) {
    return new design::GlobalDesignActionLogPage(container, &router, std::move(projectId), parent);
}
QWidget* createMasterProgrammePage(ProviderContainer& container, AppRouter& router, QWidget* parent) {
    return new master_programme::MasterProgrammePage(container, &router, parent);
}
QWidget* createMasterResourcePlanPage(ProviderContainer& container, AppRouter& router, QWidget* parent) {
    return new master_programme::MasterResourcePlanPage(container, &router, parent);
}
QWidget* createTeamSheetPage(ProviderContainer& container, AppRouter& router, OptionalText week, OptionalText from,
                             QWidget* parent) {
    // The third member of the opening stays at its default; only the week and the origin come from
    // the address.
    return new team_plan::TeamSheetPage(container, &router, {std::move(week), std::move(from), {}}, parent);
}
QWidget* createMobileSiteAppPage(ProviderContainer& container, AppRouter& router, OptionalText projectId, QWidget* parent) {
    return new mobile::MobileSiteAppPage(container, std::move(projectId), routerNavigate(router), parent);
}
// Changes the project on the page that is already there, so the widget is kept and not built anew.
// A null widget or one of another type fails the cast and is left alone.
void updateMobileSiteAppPage(QWidget* page, OptionalText projectId) {
    if (auto* site = qobject_cast<mobile::MobileSiteAppPage*>(page)) {
        site->setProjectId(std::move(projectId));
    }
}
// The dashboard gets its panels as factories and its refreshes as functions. Each takes the
// container as an argument, so none of these lambdas captures anything.
QWidget* createAdminDashboardPage(ProviderContainer& container, AppRouter& router, QWidget* parent) {
    admin::AdminDashboardPage::Options options;
    // The accounting panel is built from the container alone; the summary is part of the expected
    // signature and is not used.
    options.accountingPanel = [](ProviderContainer& from, const admin::AdminDashboardSummary&, QWidget* parent) {
        return new admin::AdminAccountingPanel(from, parent);
    };
    options.notificationsButton = [](ProviderContainer& from, QWidget* parent) {
        return new notifications::AppNotificationsButton(from, {}, parent);
    };
    options.dropNotifications = [](ProviderContainer& from) { from.invalidate(notifications::appNotificationsProvider); };
    // The active workspace and the project list are invalidated in one callback, so the page
    // cannot reset one and leave the other.
    options.dropWorkspaceAndProjects = [](ProviderContainer& from) {
        from.invalidate(workspaces::activeWorkspaceProvider);
        from.invalidate(projects::projectsProvider);
    };
    options.deletionRequestsPanel = admin::buildDeletionRequestsPanel;
    options.deadlinesPanel = admin::buildFilingDeadlinesPanel;
    return new admin::AdminDashboardPage(container, &router, std::move(options), parent);
}
// Takes neither container nor router: the page is built from the link's values alone. A missing
// token is passed on as none, so the page has to deal with it.
QWidget* createCommercialClientReviewPage(QString projectId, OptionalText token, OptionalText financialStatementId, QWidget* parent) {
    return new commercial::CommercialClientReviewPage(std::move(projectId), std::move(token), std::move(financialStatementId), parent);
}
// The four values match the fields of ClientReviewLaunch and are passed in the order in which
// ClientReviewLink is filled here, so a new field there must keep that order.
QWidget* createProjectActionsClientReviewPage(QString projectId, OptionalText token, OptionalText reviewType, OptionalText snagListKey,
                                              QWidget* parent) {
    return new actions::ProjectActionsClientReviewPage(
        actions::ClientReviewLink{std::move(projectId), std::move(token), std::move(reviewType), std::move(snagListKey)}, {}, parent);
}
QWidget* createClientReportPackPage(QString packToken, QWidget* parent) {
    return new reports::ClientReportPackPage(std::move(packToken), parent);
}
QWidget* createReportsPage(ProviderContainer& container, AppRouter& router, QWidget* parent) {
    return new reports::ReportsPage(container, &router, parent);
}
QWidget* createSettingsPage(ProviderContainer& container, AppRouter& router, QWidget* parent) {
    QPointer<AppRouter> guarded(&router);
    auto navigate = [guarded](const QString& location) {
        // The page can ask to navigate after its router has been replaced; the request is then
        // dropped.
        if (guarded) {
            guarded->go(location);
        }
    };
    return new settings::SettingsPage(container, &router, std::move(navigate), parent);
}
QWidget* createTeamAccessPage(ProviderContainer& container, AppRouter& router, QWidget* parent) {
    QPointer<AppRouter> guarded(&router);
    team_access::TeamAccessPage::Options options;
    // Asked afresh at each call, and false once the router is gone, so a page left over from an
    // earlier router does not take itself for the current one.
    options.isCurrentRoute = [guarded] {
        return guarded && guarded->current().path() == QLatin1String("/team-access");
    };
    return new team_access::TeamAccessPage(container, &router, std::move(options), parent);
}
// The project may come along as the route's extra value. The page gets it when it is there, and
// otherwise only the id to start from.
QWidget* createProjectWorkspacePage(ProviderContainer& container, AppRouter& router, QString projectId, ExtraProject project,
                                    QWidget* parent) {
    QPointer<AppRouter> guarded(&router);
    projects::ProjectWorkspacePage::Options options;
    options.navigator = &router;
    // Two ways to leave the page, go and push, each passing the extra value on and doing nothing
    // without a router.
    options.go = [guarded](const QString& location, std::any extra) {
        if (guarded) {
            guarded->go(location, std::move(extra));
        }
    };
    options.push = [guarded](const QString& location, std::any extra) {
        if (guarded) {
            guarded->push(location, std::move(extra));
        }
    };
    // The project's design management register opens above its overview.
    options.designWorkspacePage = [&container, guarded](const QString& id, QWidget* holder) -> QWidget* {
        // The router is read from the guard when the register is opened, so the register gets
        // null, not a dangling pointer, if the router has gone by then.
        return new design::DesignWorkspacePage(container, guarded.data(), id, design::DesignWorkspaceOptions{}, holder);
    };
    // The pointer form of any_cast gives null for an empty or differently typed value, where the
    // reference form would throw.
    const auto* handedIn = std::any_cast<projects::Project>(&project);
    // The pointer leads into the parameter, which lives until this function returns; the project
    // is copied into the optional, so the page keeps no link to it.
    return new projects::ProjectWorkspacePage(container, std::move(projectId),
                                              handedIn ? std::optional<projects::Project>(*handedIn) : std::nullopt,
                                              std::move(options), parent);
}
QWidget* createRetainedPreconstructionRecordPage(ProviderContainer& container, AppRouter& router, QString projectId,
                                                 QWidget* parent) {
    return new preconstruction::RetainedPreconstructionRecordPage(container, &router, std::move(projectId), parent);
}
// Gathers the address values into one opening. The return route is stored in the nested back part,
// not beside the project id.
QWidget* createProjectProgrammeBuilderPage(ProviderContainer& container, AppRouter& router, QString projectId, OptionalText mode,
                                           OptionalText source, OptionalText returnRoute, QWidget* parent) {
    programme::ProgrammeBuilderOpening opening;
    opening.projectId = std::move(projectId);
    opening.mode = std::move(mode);
    opening.sourceProjectId = std::move(source);
    opening.back.backRoute = std::move(returnRoute);
    return new programme::ProjectProgrammeBuilderPage(container, &router, std::move(opening), parent);
}
// Fills only what an address can carry. The tender's programme setup further down builds the same
// page with a ready project, tender mode and a close action as well.
QWidget* createProjectModuleSetupPage(ProviderContainer& container, AppRouter& router, QString projectId,
                                      projects::ProjectModuleType module, OptionalText returnRoute, QWidget* parent) {
    projects::ProjectModuleSetupPage::Opening opening;
    opening.projectId = std::move(projectId);
    opening.module = module;
    opening.backRoute = std::move(returnRoute);
    projects::ProjectModuleSetupPage::Options options;
    options.navigator = &router;
    return new projects::ProjectModuleSetupPage(container, std::move(opening), std::move(options), parent);
}
QWidget* createCommercialPage(ProviderContainer& container, AppRouter& router, QString projectId, OptionalText returnRoute,
                              QWidget* parent) {
    return new commercial::CommercialPage(container, &router, std::move(projectId), std::move(returnRoute), parent);
}
QWidget* createProcurementSchedulePage(ProviderContainer& container, AppRouter& router, QString projectId, OptionalText tenderId,
                                       std::optional<DateTime> returnAt, QWidget* parent) {
    return new commercial::ProcurementSchedulePage(container, &router, std::move(projectId), std::move(tenderId),
                                                   std::move(returnAt), {}, parent);
}
QWidget* createCvrPage(ProviderContainer& container, AppRouter& router, QString projectId, QWidget* parent) {
    return new cvr::CvrPage(container, &router, std::move(projectId), {}, parent);
}
QWidget* createProjectLabourModelPage(ProviderContainer& container, AppRouter& router, QString projectId, bool commercialView,
                                      QWidget* parent) {
    labour::ProjectLabourModelPage::Fields fields;
    fields.projectId = std::move(projectId);
    // The same page serves two views and this flag picks one; the tender's labour model below
    // always passes false.
    fields.commercial = commercialView;
    return new labour::ProjectLabourModelPage(container, &router, std::move(fields), parent);
}
// Collects the address values, the optional project and the back action for the actions page. The
// tender's site survey opens the same page with a back action but leaves fromNotifications unset.
QWidget* createProjectActionsPage(ProviderContainer& container, AppRouter& router, QString projectId, ExtraProject project,
                                  OptionalText returnRoute, OptionalText section, std::function<void()> backAction, QWidget* parent) {
    actions::ProjectActionsOpening opening;
    opening.projectId = std::move(projectId);
    opening.backRoute = std::move(returnRoute);
    opening.initialSection = std::move(section);
    // The router gives a back action only to an address with from=notifications.
    opening.fromNotifications = static_cast<bool>(backAction);
    // Moved only after the flag above was read from it, since a moved-from std::function need not
    // still say whether it held a function.
    opening.onBack = std::move(backAction);
    std::optional<projects::Project> given;
    // An extra value that is missing or is no project leaves the optional empty, and the page
    // starts from the id alone.
    if (const auto* handed = std::any_cast<projects::Project>(&project)) {
        given = *handed;
    }
    return new actions::ProjectActionsPage(container, &router, std::move(opening), std::move(given), parent);
}
// The handed-in project is optional here too: the id is always passed, and the project only when
// the extra value really holds one.
QWidget* createProjectDelayLogPage(ProviderContainer& container, AppRouter& router, QString projectId, ExtraProject project,
                                   OptionalText returnRoute, QWidget* parent) {
    std::optional<projects::Project> given;
    if (const auto* handed = std::any_cast<projects::Project>(&project)) {
        given = *handed;
    }
    return new delay_logs::ProjectDelayLogPage(container, &router, std::move(projectId), std::move(given), std::move(returnRoute),
                                               parent);
}
QWidget* createProjectReportsPage(ProviderContainer& container, AppRouter& router, QString projectId, OptionalText section,
                                  OptionalText returnRoute, QWidget* parent) {
    return new reports::ProjectReportsPage(container, &router, std::move(projectId), std::move(section), std::move(returnRoute),
                                           parent);
}

// Fills the tables by plain assignment, so a second call just sets the same entries again. The
// coroutine lambdas here capture nothing: what they need after a wait is in their parameters,
// which the coroutine frame keeps. The container and the navigator are passed by reference and
// must live until the pushed page is done.
void registerTenderModulePages() {
    using preconstruction::TenderRecord;
    preconstruction::TenderModulePages& pages = preconstruction::tenderModulePages();
    pages.reports = [](ProviderContainer& container, PageNavigator& navigator, QString projectId) -> QCoro::Task<void> {
        // The navigator calls this builder with the parent to use. The builder holds the navigator
        // through a QPointer made now, while the reference is known to be good, and keeps its own
        // copy of the project id.
        auto pushing = navigator.pushPageAndWait([&container, navigator = QPointer<PageNavigator>(&navigator), projectId](QWidget* parent) {
            return new reports::ProjectReportsPage(container, navigator.data(), projectId, std::nullopt, std::nullopt, parent);
        });
        co_await std::move(pushing);
    };
    pages.siteSurvey = [](ProviderContainer& container, PageNavigator& navigator, TenderRecord tender,
                          std::optional<QString> workspaceId, QString backAddress) -> QCoro::Task<void> {
        // The actions page works on a project, so the tender is first turned into one. The builder
        // captures a copy, which gives the page its id and its project from the same source.
        const projects::Project project = projects::tenderPlanningProject(tender, workspaceId);
        QPointer<PageNavigator> held(&navigator);
        auto pushing = navigator.pushPageAndWait([&container, held, project, backAddress](QWidget* parent) {
            actions::ProjectActionsOpening opening;
            opening.projectId = project.id;
            opening.backRoute = backAddress;
            // Opens the page directly at this section; the text has to match the section name the
            // page knows.
            opening.initialSection = QStringLiteral("Site Survey");
            // The page lies above the tender's page, so back pops it through the navigator. The
            // back address is given in addition, for the page to use as its route.
            opening.onBack = [held] {
                if (held) {
                    held->pop();
                }
            };
            return new actions::ProjectActionsPage(container, held.data(), std::move(opening), project, parent);
        });
        co_await std::move(pushing);
    };
    pages.programmeSetup = [](ProviderContainer& container, PageNavigator& navigator, TenderRecord tender,
                              std::optional<QString> workspaceId, QString backAddress) -> QCoro::Task<void> {
        const projects::Project project = projects::tenderPlanningProject(tender, workspaceId);
        QPointer<PageNavigator> held(&navigator);
        // The builder owns copies of the project and the back address, so it does not depend on
        // this coroutine's locals.
        auto pushing = navigator.pushPageAndWait([&container, held, project, backAddress](QWidget* parent) {
            projects::ProjectModuleSetupPage::Opening opening;
            opening.projectId = project.id;
            opening.module = projects::ProjectModuleType::programme;
            opening.backRoute = backAddress;
            // The project is handed over whole together with its id, as it was made from the
            // tender here and not looked up by that id.
            opening.project = project;
            opening.tenderMode = true;
            projects::ProjectModuleSetupPage::Options options;
            // Read when the page is built, so the page gets null if the navigator has gone since
            // the push was requested.
            options.navigator = held.data();
            // Closing takes the page off the stack, which is what lets the opener's wait below
            // come to its end. Without a navigator there is nothing to pop.
            options.close = [held] {
                if (held) {
                    held->pop();
                }
            };
            return new projects::ProjectModuleSetupPage(container, std::move(opening), std::move(options), parent);
        });
        co_await std::move(pushing);
    };
    pages.labourModel = [](ProviderContainer& container, PageNavigator& navigator, TenderRecord tender,
                           std::optional<QString> workspaceId, QString backAddress) -> QCoro::Task<void> {
        const projects::Project project = projects::tenderPlanningProject(tender, workspaceId);
        QPointer<PageNavigator> held(&navigator);
        auto pushing = navigator.pushPageAndWait([&container, held, project, backAddress](QWidget* parent) {
            labour::ProjectLabourModelPage::Fields fields;
            fields.projectId = project.id;
            // A tender opens the labour model in its non-commercial view, with the project made
            // from the tender in place of one the page would find by id.
            fields.commercial = false;
            fields.project = project;
            // Label and route belong together: they name the tender as the place to go back to,
            // while closePushed is the way out for a page that was pushed.
            fields.backLabel = QStringLiteral("Pre-construction tender");
            fields.backRoute = backAddress;
            fields.closePushed = [held] {
                if (held) {
                    held->pop();
                }
            };
            return new labour::ProjectLabourModelPage(container, held.data(), std::move(fields), parent);
        });
        co_await std::move(pushing);
    };
    // The project health check opens at the stage the opener gives, for a planned project.
    pages.healthCheck = [](ProviderContainer& container, PageNavigator& navigator, QString projectId, int milestone) -> QCoro::Task<void> {
        // Done before the push, so the page is built after the project was invalidated and not on
        // top of what was read earlier.
        container.invalidate(projects::projectProvider(projectId));
        QPointer<PageNavigator> held(&navigator);
        auto pushing = navigator.pushPageAndWait([&container, held, projectId, milestone](QWidget* parent) {
            return new milestones::ProjectHealthCheckPage(container, held.data(), projectId, milestone, parent);
        });
        co_await std::move(pushing);
    };
    // The lead and tender route cards and the tender's register opener reach the pages above design.
    design::PreconstructionDesignOpeners& openers = design::preconstructionDesignOpeners();
    openers.ensurePlanningWorkspace = [](ProviderContainer& container, QString tenderId) -> QCoro::Task<QString> {
        // The shared pointer is kept in the coroutine frame, so the repository stays alive through
        // the wait below even if the container lets go of it.
        const std::shared_ptr<preconstruction::PreconstructionRepository> repository =
            container.read(preconstruction::preconstructionRepositoryProvider);
        if (!repository) {
            // Thrown inside a coroutine, so the error reaches the caller when it awaits the task,
            // not at the call itself.
            throw std::runtime_error("The backend is not initialised.");
        }
        auto ensuring = repository->ensurePlanningWorkspace(tenderId);
        const QString projectId = co_await std::move(ensuring);
        co_return projectId;
    };
    // Invalidates the one project with this id; reloadProjects below does the same for the whole
    // list. Neither waits for new data.
    openers.reloadProject = [](ProviderContainer& container, QString projectId) {
        container.invalidate(projects::projectProvider(projectId));
    };
    openers.reloadProjects = [](ProviderContainer& container) { container.invalidate(projects::projectsProvider); };
    // A copy of the entry set above, so this line must stay after that assignment; earlier it
    // would copy an empty or older function. A later change to the pages table does not reach this
    // copy.
    openers.healthCheck = pages.healthCheck;
    // The caller decides on tender and section mode here, whereas the project workspace opens the
    // same register with default options.
    openers.designWorkspace = [](ProviderContainer& container, PageNavigator& navigator, QString projectId,
                                 std::optional<QString> tenderId, bool tenderMode, bool sectionMode) -> QCoro::Task<void> {
        design::DesignWorkspaceOptions options;
        options.tenderId = std::move(tenderId);
        options.tenderMode = tenderMode;
        options.sectionMode = sectionMode;
        QPointer<PageNavigator> held(&navigator);
        // The options are filled completely before this point because the builder captures a copy;
        // a later change to the local would not reach the page.
        auto pushing = navigator.pushPageAndWait([&container, held, projectId, options](QWidget* parent) {
            return new design::DesignWorkspacePage(container, held.data(), projectId, options, parent);
        });
        co_await std::move(pushing);
    };
}

} // namespace corvane::pages
