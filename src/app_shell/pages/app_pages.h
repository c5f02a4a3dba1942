#pragma once

// The pages the router and the stand-alone review applications open, one constructor each, with
// the arguments each page is opened with. A page that is not built yet returns a PlaceholderPage
// showing its name and arguments, with the portal's back arrow (all but the home pages); the
// page's own module replaces its constructor's body.

#include "core/time/date_time.h"

#include <QString>

#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace corvane {
class AppRouter;
class ProviderContainer;
} // namespace corvane

namespace corvane::projects {
enum class ProjectModuleType;
}

namespace corvane::pages {

using OptionalText = std::optional<QString>;

// The navigation's extra value, passed on only when it is a project record.
using ExtraProject = std::any;

// The signed-out pages move on with the router's go().
QWidget* createLoginPage(ProviderContainer& container, AppRouter& router, OptionalText returnTarget, bool siteMode, QWidget* parent);
QWidget* createResetPasswordPage(ProviderContainer& container, AppRouter& router, QWidget* parent);
QWidget* createSignUpPage(ProviderContainer& container, AppRouter& router, QWidget* parent);
// `breakdown`: the address's "breakdown" value.
QWidget* createDashboardPage(ProviderContainer& container, AppRouter& router, OptionalText breakdown, QWidget* parent);
// No report producer yet: "Generate report" stays disabled.
QWidget* createPortfolioPerformancePage(ProviderContainer& container, AppRouter& router, QWidget* parent);
// Fills the pre-construction page's openers of the project tools a tender works in.
void registerTenderModulePages();
QWidget* createIntelligencePage(ProviderContainer& container, AppRouter& router, bool savingEnabled, QWidget* parent);
QWidget* createPreconstructionMasterProgrammePage(ProviderContainer& container, AppRouter& router, QWidget* parent);
QWidget* createGlobalDesignActionLogPage(ProviderContainer& container, AppRouter& router, OptionalText projectId,
                                         QWidget* parent);
QWidget* createMasterProgrammePage(ProviderContainer& container, AppRouter& router, QWidget* parent);
QWidget* createMasterResourcePlanPage(ProviderContainer& container, AppRouter& router, QWidget* parent);
QWidget* createTeamSheetPage(ProviderContainer& container, AppRouter& router, OptionalText week, OptionalText from,
                             QWidget* parent);
// One page for the three site app addresses: a move between them hands the page its new project
// id (updateMobileSiteAppPage) instead of building it again.
QWidget* createMobileSiteAppPage(ProviderContainer& container, AppRouter& router, OptionalText projectId, QWidget* parent);
void updateMobileSiteAppPage(QWidget* page, OptionalText projectId);
QWidget* createAdminDashboardPage(ProviderContainer& container, AppRouter& router, QWidget* parent);
QWidget* createCommercialClientReviewPage(QString projectId, OptionalText token, OptionalText financialStatementId, QWidget* parent);
QWidget* createProjectActionsClientReviewPage(QString projectId, OptionalText token, OptionalText reviewType, OptionalText snagListKey,
                                              QWidget* parent);
QWidget* createClientReportPackPage(QString packToken, QWidget* parent);
QWidget* createReportsPage(ProviderContainer& container, AppRouter& router, QWidget* parent);
QWidget* createSettingsPage(ProviderContainer& container, AppRouter& router, QWidget* parent);
QWidget* createTeamAccessPage(ProviderContainer& container, AppRouter& router, QWidget* parent);
QWidget* createProjectWorkspacePage(ProviderContainer& container, AppRouter& router, QString projectId, ExtraProject project,
                                    QWidget* parent);
QWidget* createRetainedPreconstructionRecordPage(ProviderContainer& container, AppRouter& router, QString projectId,
                                                 QWidget* parent);
// `mode` "blank" starts a blank programme; any other mode counts as none.
QWidget* createProjectProgrammeBuilderPage(ProviderContainer& container, AppRouter& router, QString projectId, OptionalText mode,
                                           OptionalText source, OptionalText returnRoute, QWidget* parent);
QWidget* createProjectModuleSetupPage(ProviderContainer& container, AppRouter& router, QString projectId,
                                      projects::ProjectModuleType module, OptionalText returnRoute, QWidget* parent);
QWidget* createCommercialPage(ProviderContainer& container, AppRouter& router, QString projectId, OptionalText returnRoute,
                              QWidget* parent);
QWidget* createProcurementSchedulePage(ProviderContainer& container, AppRouter& router, QString projectId, OptionalText tenderId,
                                       std::optional<DateTime> returnAt, QWidget* parent);
QWidget* createCvrPage(ProviderContainer& container, AppRouter& router, QString projectId, QWidget* parent);
QWidget* createProjectLabourModelPage(ProviderContainer& container, AppRouter& router, QString projectId, bool commercialView,
                                      QWidget* parent);
// `backAction` (may be empty) closes the page when it was opened from the notifications inbox.
QWidget* createProjectActionsPage(ProviderContainer& container, AppRouter& router, QString projectId, ExtraProject project,
                                  OptionalText returnRoute, OptionalText section, std::function<void()> backAction, QWidget* parent);
QWidget* createProjectDelayLogPage(ProviderContainer& container, AppRouter& router, QString projectId, ExtraProject project,
                                   OptionalText returnRoute, QWidget* parent);
QWidget* createProjectReportsPage(ProviderContainer& container, AppRouter& router, QString projectId, OptionalText section,
                                  OptionalText returnRoute, QWidget* parent);

} // namespace corvane::pages
