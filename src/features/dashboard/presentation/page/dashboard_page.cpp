/*
 * Joins the data sources of the dashboard to its header, its body and its follow-up dialogs.
 * Watches store each new value in a member and ask for a draw, and changes that arrive close
 * together share one. A draw runs in a fixed order: the workspace fixes which member is read, the
 * member fixes the rights, the rights fix which tenders and leads are watched, and the header and
 * body are then brought up to date from the results. User actions run as coroutines that can
 * outlive the page, so they look it up again after each wait before touching it. Refreshing means
 * invalidating the providers; the page itself changes when the watches deliver.
 */
#include "features/dashboard/presentation/page/dashboard_page.h"

#include "core/async/resume_guard.h"
#include "features/dashboard/presentation/content/admin_portfolio_performance_summary.h"
#include "features/dashboard/presentation/content/preconstruction_overview_panel.h"
#include "features/dashboard/presentation/finance/financial_period_panel.h"
#include "features/dashboard/presentation/finance/profitability_panel.h"
#include "features/dashboard/presentation/insight/portfolio_insight_panel.h"

#include "features/admin/data/admin_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/dashboard/data/commercial_portfolio_summary_provider.h"
#include "features/dashboard/data/dashboard_feature_summary_provider.h"
#include "features/dashboard/data/dashboard_reviewed_marks.h"
#include "features/dashboard/presentation/content/portal_dashboard_content.h"
#include "features/dashboard/presentation/page/dashboard_header.h"
#include "features/dashboard/presentation/page/first_admin_setup_prompt.h"
#include "features/dashboard/presentation/page/inbox_alert_target.h"
#include "features/dashboard/presentation/page/new_project_destination.h"
#include "features/dashboard/presentation/page/workspace_access_ended_panel.h"
#include "features/dashboard/presentation/page/workspace_error.h"
#include "features/dashboard/presentation/panels/dashboard_error.h"
#include "features/dashboard/presentation/panels/dashboard_loading_state.h"
#include "features/dashboard/presentation/project_controls/portfolio_feature_summary_panel.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/presentation/bid_approval_notifications/bid_approval_notification_button.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/presentation/project_form_saving.h"
#include "features/projects/presentation/project_form_sheet.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/async/tasks.h"
#include "core/config/app_config.h"
#include "core/backend/supabase_client.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/storage/app_preferences.h"
#include "core/sync/sync_pulses.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

using permissions::WorkspaceMember;

// The ended access a failed workspace choice holds; none for any other failure.
std::optional<workspaces::WorkspaceAccessEnded> endedAccess(const std::exception_ptr& failure) {
    // Rethrowing a null exception pointer is undefined behaviour, so a state without a failure has
    // to leave here.
    if (!failure) {
        return std::nullopt;
    }
    // The type of a stored exception can only be learned by throwing it again. Whatever is not an
    // ended access is swallowed by the second handler and gives an empty result.
    try {
        std::rethrow_exception(failure);
    } catch (const workspaces::WorkspaceAccessEnded& ended) {
        return ended;
    } catch (...) {
    }
    return std::nullopt;
}

// The watches of one key live on a holder object: deleting it ends them all at once.
QObject* newWatchHolder(QObject* owner) {
    // The owner is the parent, so a holder still in place when the page goes is deleted with it,
    // and its watches end as well.
    return new QObject(owner);
}

// Copies the value out, so the result stays good after the state is replaced. When T is itself an
// optional the result is nested: the outer one says whether there is a value, the inner one
// whether that value holds anything.
template<typename T>
std::optional<T> dataOf(const AsyncValue<T>& value) {
    if (const T* data = value.valueIfAny()) {
        return *data;
    }
    return std::nullopt;
}

// The inbox lists the alerts as they are, in the dashboard's order.
QList<preconstruction::GeneralNotificationItem> dashboardAlertsAsInboxItems(const QList<DashboardInboxAlert>& alerts) {
    QList<preconstruction::GeneralNotificationItem> items;
    items.reserve(alerts.size());
    for (const DashboardInboxAlert& alert : alerts) {
        const DashboardAlertNotification& notification = alert.notification;
        items.append({notification.id, notification.title, notification.body, notification.createdAt, notification.sourceLabel,
                      notification.unread});
    }
    return items;
}

// The way back from dashboardAlertsAsInboxItems. The route is not among the inbox's fields, so
// openInboxAlert has to find the full alert again by its id.
DashboardAlertNotification inboxItemAsDashboardAlert(const preconstruction::GeneralNotificationItem& item) {
    return {item.id, item.title, item.body, item.createdAt, item.sourceLabel, item.unread};
}

// The inbox may outlive the page that built it: the page is looked up again when it is still there.
QCoro::Task<void> openDashboardAlertFromInbox(QPointer<DashboardPage> page, preconstruction::GeneralNotificationItem item) {
    if (!page) {
        co_return;
    }
    // The call is a member function of the page, so the check above must come first. The page is
    // not used again here after the wait.
    auto opening = page->openInboxAlert(inboxItemAsDashboardAlert(item));
    co_await std::move(opening);
}

} // namespace

// Builds the header controls and the empty body, hands them to the shell, then starts the watches
// and draws once. The order matters: a draw reaches into the controls, the shell and the body
// layout, so they must exist before it runs.
DashboardPage::DashboardPage(ProviderContainer& container, PageNavigator* navigator, Options options, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_options(std::move(options)) {
    setObjectName(QStringLiteral("dashboardPage"));

    m_navigation = new DashboardNavigationBar;
    m_navigation->notifications()->setEnabled(false);
    connect(m_navigation->portfolioReview(), &QPushButton::clicked, this, [this] { go(QStringLiteral("/project-action-log")); });
    connect(m_navigation->masterProgramme(), &QPushButton::clicked, this, [this] { go(QStringLiteral("/master-programme")); });
    connect(m_navigation->teamPlan(), &QPushButton::clicked, this,
            [this] { go(QStringLiteral("/master-programme/site-deployment-plan?from=dashboard")); });
    connect(m_navigation->teamAccess(), &QPushButton::clicked, this, [this] { go(QStringLiteral("/team-access")); });
    m_corvaneAdmin = new QPushButton(glyphIcon(QStringLiteral("\u2692"), QColor(0x6C, 0x63, 0xFF)),
                                     QStringLiteral("Corvane Admin"));
    m_corvaneAdmin->setObjectName(QStringLiteral("dashboardCorvaneAdmin"));
    m_corvaneAdmin->setProperty("buttonKind", QStringLiteral("outlined"));
    m_corvaneAdmin->setCursor(Qt::PointingHandCursor);
    // Starts hidden; drawHeader sets its visibility from m_platformOperator.
    m_corvaneAdmin->hide();
    connect(m_corvaneAdmin, &QPushButton::clicked, this, [this] { go(QStringLiteral("/admin")); });
    m_settings = new DashboardSettingsMenu;
    connect(m_settings, &DashboardSettingsMenu::settingsRequested, this, [this] { go(QStringLiteral("/settings")); });
    // A click handler cannot wait for a coroutine, so the task is started and left to run on its
    // own. The same holds for the project form below.
    connect(m_settings, &DashboardSettingsMenu::logOutRequested, this, [this] { fireAndForget(logOut()); });
    m_addProject = new AddProjectButton;
    connect(m_addProject, &QPushButton::clicked, this, [this] { fireAndForget(openProjectForm()); });

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("dashboardBody"));
    m_bodyLayout = new QVBoxLayout(body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(16);

    DesktopPortalShell::Options shell;
    shell.title = QStringLiteral("Dashboard");
    shell.currentRoute = QStringLiteral("/dashboard");
    shell.child = body;
    shell.actions = {m_navigation, m_corvaneAdmin, m_settings, m_addProject};
    shell.showProjectSidebar = false;
    shell.showBackButton = false;
    shell.forceDark = false;
    shell.scrollable = true;
    shell.actionsBreakpoint = 1400;
    shell.actionsWidthFactor = 0.72;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_shell = new DesktopPortalShell(m_container, navigator, std::move(shell), this);
    layout->addWidget(m_shell);
    // The shell's dashboard look sizes and styles every header control; the strip and the add
    // button keep their own.
    m_navigation->applyLook();
    m_addProject->applyLook();
    m_settings->setFixedSize(40, 40);
    // The shell pads every header control for its text; the settings button shows only its icon.
    // Scoped to the button, so that its menu keeps its own look.
    m_settings->setStyleSheet(QStringLiteral("QPushButton#dashboardSettingsMenu { min-height: 40px; padding: 0px; }"));

    // Makes the callback for one watch: it stores the value in the given member and asks for a
    // draw. The member is captured by reference, which works because it belongs to the page that
    // also owns the watch. Drawing inside the callback instead would repeat the whole draw for
    // each source.
    const auto redrawOn = [this](auto& slot) {
        return [this, &slot](const auto& value) {
            slot = value;
            scheduleDraw();
        };
    };
    watchWith(this, m_container, dashboardProjectsProvider, redrawOn(m_projects));
    watchWith(this, m_container, commercialPortfolioSummaryProvider, redrawOn(m_commercial));
    watchWith(this, m_container, dashboardFeatureSummaryProvider, redrawOn(m_feature));
    watchWith(this, m_container, permissions::currentWorkspaceMemberProvider, redrawOn(m_signedInMember));
    watchWith(this, m_container, dashboardActiveWorkspaceProvider, redrawOn(m_workspace));
    watchWith(this, m_container, permissions::projectActionLogAccessProvider, redrawOn(m_reviewAccess));
    // Only the operator's own account asks the backend whether it is a platform admin: both must
    // hold for the console's way in.
    backend::SupabaseClient* client = m_container.read(auth::supabaseProvider);
    // Without a client there is no user either, so the admin watch below is not set up and the
    // console button gets no answer to show it.
    const std::optional<backend::AuthUser> user = client ? client->auth().currentUser() : std::nullopt;
    if (user && isOperatorEmail(user->email, appConfig().operatorEmail)) {
        watchWith(this, m_container, admin::platformAdminAccessProvider, [this](const AsyncValue<bool>& access) {
            // A state without a value counts as no access, so the button does not appear while the
            // first answer is still on its way.
            m_platformOperator = access.valueIfAny() && *access.valueIfAny();
            scheduleDraw();
        });
    }
    watchWith(
        this, m_container, manualRefreshPulseProvider, [this](const int&) { onManualRefresh(); }, false);
    // The first draw is made directly, so the page has a body before it is shown. It also sets up
    // the watches that depend on the workspace and the rights.
    draw();
}

DashboardPage::~DashboardPage() = default;

// Empty in two cases: the workspace state has no value yet, or it has a value that holds no
// workspace. Callers that must tell these apart look at m_workspace itself, as drawBody does.
std::optional<QString> DashboardPage::workspaceId() const {
    if (const auto* workspace = m_workspace.valueIfAny(); workspace && *workspace) {
        return (*workspace)->id;
    }
    return std::nullopt;
}

// Picks which of two member states counts. Once a workspace is known, only the member read for
// that workspace is used, even while it is loading or failed; falling back to the signed-in member
// then could show rights that belong elsewhere.
const DashboardPage::MemberState& DashboardPage::memberState() const {
    return workspaceId() ? m_workspaceMember : m_signedInMember;
}

// Follows memberState and flattens it: no value and a value without a member both come out empty.
// DashboardRights::of is given this result as it is.
std::optional<WorkspaceMember> DashboardPage::member() const {
    if (const auto* value = memberState().valueIfAny()) {
        return *value;
    }
    return std::nullopt;
}

// An empty list can also mean that the projects are loading or failed. Code that acts on having no
// projects must rule those states out first, as drawBody does before it schedules the setup
// prompt.
QList<projects::Project> DashboardPage::projectList() const {
    return m_projects.valueOr({});
}

// The key under which alerts are marked as reviewed, made from the workspace and the session's
// user. Marks are written and looked up with the same scope, so another user or workspace does not
// share them. It is worked out at each call and so follows a change of session.
QString DashboardPage::reviewScope() const {
    std::optional<QString> userId;
    if (backend::SupabaseClient* client = m_container.read(auth::supabaseProvider)) {
        if (const auto& session = client->auth().currentSession()) {
            userId = session->user.id;
        }
    }
    return dashboardReviewScope(workspaceId(), userId);
}

void DashboardPage::scheduleDraw() {
    // If three sources change before the event loop comes round, the first queues the timer and
    // the other two return here, so one draw shows all three values.
    if (m_drawScheduled) {
        return;
    }
    m_drawScheduled = true;
    // The page is the timer's context object, so a draw still waiting when the page is deleted
    // does not run.
    QTimer::singleShot(0, this, [this] { draw(); });
}

// Moves the watches that depend on the workspace over to the given one. It runs on each draw and
// returns at once while the workspace stays the same.
void DashboardPage::watchWorkspaceSources(const std::optional<QString>& id) {
    // The holder is tested as well as the id: before the first call the remembered id is empty,
    // which would match a missing workspace although nothing was set up yet.
    if (m_workspaceWatch && id == m_watchedWorkspaceId) {
        return;
    }
    QObject* previous = m_workspaceWatch;
    m_workspaceWatch = newWatchHolder(this);
    m_watchedWorkspaceId = id;
    // Values of the former workspace are dropped before the new watches start. Resetting them
    // afterwards could wipe a value that a watch had already delivered. The names begin as empty
    // data, so the cards can be drawn without them.
    m_workspaceMember = {};
    m_accountManagers = AsyncValue<AccountManagerNames>::data({});
    if (id) {
        watchWith(m_workspaceWatch, m_container, dashboardCurrentMemberProvider(*id), [this](const MemberState& value) {
            m_workspaceMember = value;
            scheduleDraw();
        });
        watchWith(m_workspaceWatch, m_container, dashboardAccountManagerNamesProvider(*id),
                  [this](const AsyncValue<AccountManagerNames>& value) {
                      m_accountManagers = value;
                      scheduleDraw();
                  });
    }
    // The new watches hold the shared members before the old ones let go of them.
    delete previous;
}

// Watches tenders, leads and their journals for as long as the member has pre-construction access.
// It reads m_rights and member(), so draw has to settle the workspace watches and the rights
// first.
void DashboardPage::watchPipelineSources(const std::optional<QString>& id, bool hasMember) {
    const bool preconstruction = m_rights.preconstructionAccess;
    const WorkspaceMember* shown = nullptr;
    const std::optional<WorkspaceMember> current = member();
    if (current) {
        shown = &*current;
    }
    const bool activeManager = shown && shown->isActive() && m_rights.managerOrAdmin;
    // Joins what the watches depend on into one text. Workspace w1 with access, a member and no
    // active manager gives "w1|p|m|"; if that member becomes an active manager it turns into
    // "w1|p|m|a", and the watches are set up anew. The active manager part chooses no watch below;
    // it only brings about this renewal.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(id.value_or(QString()), preconstruction ? QStringLiteral("p") : QString(),
                                 hasMember ? QStringLiteral("m") : QString(), activeManager ? QStringLiteral("a") : QString());
    if (m_pipelineWatch && key == m_pipelineWatchKey) {
        return;
    }
    QObject* previous = m_pipelineWatch;
    m_pipelineWatch = newWatchHolder(this);
    m_pipelineWatchKey = key;
    // Both lists start as empty data and are reset before the watches begin, so rows of another
    // workspace or of lost access do not linger, and an early delivery is not overwritten.
    m_tenders = AsyncValue<QList<preconstruction::PreconstructionTenderSummary>>::data({});
    m_leads = AsyncValue<QList<preconstruction::PotentialLeadSummary>>::data({});
    if (preconstruction) {
        const auto onTenders = [this](const AsyncValue<QList<preconstruction::PreconstructionTenderSummary>>& value) {
            m_tenders = value;
            scheduleDraw();
        };
        const auto onLeads = [this](const AsyncValue<QList<preconstruction::PotentialLeadSummary>>& value) {
            m_leads = value;
            scheduleDraw();
        };
        // With a workspace the providers keyed by its id are watched; without one, those that take
        // no id.
        if (id) {
            watchWith(m_pipelineWatch, m_container, dashboardPreconstructionTendersProvider(*id), onTenders);
            watchWith(m_pipelineWatch, m_container, dashboardPotentialLeadsProvider(*id), onLeads);
        } else {
            watchWith(m_pipelineWatch, m_container, preconstruction::workspacePreconstructionTendersProvider, onTenders);
            watchWith(m_pipelineWatch, m_container, preconstruction::workspacePotentialLeadsProvider, onLeads);
        }
        watchWith(m_pipelineWatch, m_container, preconstruction::leadActionJournalProvider,
                  [this](const preconstruction::LeadJournal& value) {
                      m_journal = value;
                      scheduleDraw();
                  });
        watchWith(m_pipelineWatch, m_container, preconstruction::leadOwnerAssignmentsProvider,
                  [this](const preconstruction::LeadOwnerAssignments& value) {
                      m_owners = value;
                      scheduleDraw();
                  });
        // Watched only to keep the pre-construction screen's data warm; failures stay silent.
        if (id && hasMember) {
            const auto keepLoaded = [](const auto&) {};
            watchWith(m_pipelineWatch, m_container, preconstruction::preconstructionRegisterTendersProvider(*id), keepLoaded);
            watchWith(m_pipelineWatch, m_container, preconstruction::preconstructionRegisterLeadsProvider(*id), keepLoaded);
            watchWith(m_pipelineWatch, m_container, permissions::workspaceMembersProvider(*id), keepLoaded);
        }
    } else {
        // Without access no watch would bring these two up to date, so what was read earlier is
        // cleared here.
        m_journal.clear();
        m_owners.clear();
    }
    // Goes last, as in watchWorkspaceSources: providers used by both sets of watches stay in use
    // throughout the change.
    delete previous;
}

// Brings the whole page in line with the stored values. It may be called at any time after
// construction, directly or through scheduleDraw, and repeating it with unchanged values keeps the
// watches and the body widget.
void DashboardPage::draw() {
    // Cleared before the work starts, so a value that arrives during this draw can queue another
    // one instead of being missed.
    m_drawScheduled = false;
    const std::optional<QString> id = workspaceId();
    watchWorkspaceSources(id);
    const std::optional<WorkspaceMember> current = member();
    // Must follow watchWorkspaceSources, which may just have reset the member of a new workspace;
    // rights taken earlier would be those of the former one.
    m_rights = DashboardRights::of(current);
    watchPipelineSources(id, current.has_value());

    if (m_rights.preconstructionAccess) {
        m_shownTenders = m_tenders.valueOr({});
        // The tenders are set first because the leads are prepared against them. Both are kept in
        // members, so the content gets the same lists that were prepared here.
        m_preparedLeads = prepareDashboardLeads(m_leads.valueOr({}), m_shownTenders, m_journal, m_owners,
                                                Clock::instance().now());
    } else {
        m_shownTenders.clear();
        m_preparedLeads.clear();
    }
    // Worked out before drawHeader, which passes the alerts on to the inbox button. Summaries
    // without a value are handed over as empty.
    m_alerts = dashboardInboxAlerts(dataOf(m_commercial), dataOf(m_feature), projectList(), reviewScope());

    // Covers the workspace and the member only. The header can settle while projects and summaries
    // are still loading.
    const bool baseLoading = m_workspace.isLoading() || memberState().isLoading();
    drawHeader(baseLoading);
    drawBody();
    scheduleBreakdown();
    scheduleRefit();
}

// Panels built while the page shows are polished (their style sheets set their fonts) only when
// they are first shown, after the layouts have measured them with the old fonts. Polishing them
// now and dropping those measures lets the scroll body give each panel the height it needs.
void DashboardPage::refitBody() {
    QWidget* body = m_bodyLayout->parentWidget();
    // Two passes over the widgets: the first gives them their final fonts, the second tells their
    // layouts that the sizes have changed. In a single pass a parent could be measured while some
    // of its children still had the old font.
    for (QWidget* widget : body->findChildren<QWidget*>()) {
        widget->ensurePolished();
    }
    for (QWidget* widget : body->findChildren<QWidget*>()) {
        widget->updateGeometry();
    }
    // The scroll area sizes the body only on its own layout requests.
    if (auto* scroll = m_shell->findChild<QScrollArea*>(QStringLiteral("portalBodyScroll"))) {
        // A posted event must be on the heap, because Qt's event queue takes ownership of it and
        // deletes it after delivery.
        QCoreApplication::postEvent(scroll, new QEvent(QEvent::LayoutRequest));
    }
}

// Refits once now and once on the next turn of the event loop. Several draws in a row each refit
// at once but share the one later pass.
void DashboardPage::scheduleRefit() {
    refitBody();
    if (m_refitScheduled) {
        return;
    }
    m_refitScheduled = true;
    // Once more after the new panels have shown.
    QTimer::singleShot(0, this, [this] {
        m_refitScheduled = false;
        refitBody();
    });
}

// Null when the strip has no inbox, as without a workspace, so callers must test it.
preconstruction::BidApprovalNotificationButton* DashboardPage::inboxButton() const {
    return qobject_cast<preconstruction::BidApprovalNotificationButton*>(m_navigation->inbox());
}

// Hands the current alerts to the inbox button, or puts a new button in place when the workspace
// has changed. Returns true only in the second case, which tells drawHeader that the header needs
// arranging again.
bool DashboardPage::drawInbox() {
    const std::optional<QString> id = workspaceId();
    QList<preconstruction::GeneralNotificationItem> items = dashboardAlertsAsInboxItems(m_alerts);
    if (id == m_inboxWorkspaceId) {
        if (preconstruction::BidApprovalNotificationButton* inbox = inboxButton()) {
            inbox->setAlerts(std::move(items));
        }
        return false;
    }
    // The button is keyed by its workspace: another workspace needs a new one.
    m_inboxWorkspaceId = id;
    // Stays null without a workspace, and that null goes to setInbox in place of a button.
    preconstruction::BidApprovalNotificationButton* inbox = nullptr;
    if (id) {
        QPointer<DashboardPage> self(this);
        auto openAlert = [self](preconstruction::GeneralNotificationItem item) {
            return openDashboardAlertFromInbox(self, std::move(item));
        };
        auto markAllRead = [self] {
            if (self) {
                self->markAllAlertsReviewed();
            }
        };
        inbox = new preconstruction::BidApprovalNotificationButton(m_container, m_navigator, *id, std::move(items),
                                                                   std::move(openAlert), std::move(markAllRead));
    }
    m_navigation->setInbox(inbox);
    return true;
}

// Sets which controls show and which can be used. While the base data loads, the review and add
// buttons are visible but disabled; team access and the console button follow the rights alone.
void DashboardPage::drawHeader(bool baseLoading) {
    const bool review = baseLoading || m_reviewAccess;
    const bool teamAccess = m_rights.managerOrAdmin;
    // After loading both rights are needed: a manager without pre-construction access does not see
    // the button, nor does someone with that access who is neither manager nor admin.
    const bool addProject = baseLoading || (m_rights.managerOrAdmin && m_rights.preconstructionAccess);
    const bool inboxChanged = drawInbox();
    // Must be worked out before the setters below, which would remove the difference. isVisibleTo
    // is used because isVisible is false for each control while the page itself is hidden, and
    // that would look like a change.
    const bool changed = inboxChanged || m_corvaneAdmin->isVisibleTo(m_shell) != m_platformOperator ||
                         m_navigation->portfolioReview()->isVisibleTo(m_navigation) != review ||
                         m_navigation->teamAccess()->isVisibleTo(m_navigation) != teamAccess ||
                         m_addProject->isVisibleTo(m_shell) != addProject || m_addProject->isOpening() != m_formOpening;
    m_navigation->portfolioReview()->setVisible(review);
    m_navigation->portfolioReview()->setEnabled(!baseLoading);
    m_navigation->teamAccess()->setVisible(teamAccess);
    m_corvaneAdmin->setVisible(m_platformOperator);
    m_addProject->setVisible(addProject);
    // Also disabled while a form is open, in step with the check at the start of openProjectForm.
    m_addProject->setEnabled(!baseLoading && !m_formOpening);
    m_addProject->setOpening(m_formOpening);
    // The shell arranges its header when it is resized: controls that came or went, or a button
    // that changed its width, need a new arrangement at the same size.
    if (changed) {
        if (QWidget* bar = m_shell->topBar()) {
            // sendEvent delivers at once and does not take ownership, so the event may live on the
            // stack.
            QResizeEvent same(bar->size(), bar->size());
            QCoreApplication::sendEvent(bar, &same);
        }
    }
}

// Replaces the body widget when another kind of body is due and keeps it otherwise, so a redraw
// does not rebuild the cards. m_bodyShown set to false forces a rebuild even for the same kind.
void DashboardPage::showBody(Body body) {
    if (m_bodyShown && body == m_body) {
        return;
    }
    m_body = body;
    m_bodyShown = true;
    if (m_bodyWidget) {
        m_bodyLayout->removeWidget(m_bodyWidget);
        m_bodyWidget->hide();
        // Deletion waits for the event loop, so a handler of the old widget that is still running
        // can finish.
        m_bodyWidget->deleteLater();
        // m_content points to the same widget as m_bodyWidget when the content is shown, so it
        // must be cleared along with it.
        m_content = nullptr;
    }
    switch (body) {
    case Body::loading:
        m_bodyWidget = new DashboardLoadingState;
        break;
    case Body::error:
        m_bodyWidget = new DashboardError([this] { retryDashboardData(); });
        break;
    case Body::accessEnded: {
        QPointer<DashboardPage> self(this);
        // Dereferenced without a test: drawBody asks for this body only after endedAccess has
        // given a result for the same error.
        m_bodyWidget = new WorkspaceAccessEndedPanel(
            *endedAccess(m_workspace.error()),
            [self](workspaces::Workspace workspace) {
                if (self) {
                    fireAndForget(self->openWorkspaceAfterEndedAccess(std::move(workspace)));
                }
            },
            [self] {
                if (self) {
                    fireAndForget(self->logOut());
                }
            });
        break;
    }
    case Body::content: {
        QPointer<PageNavigator> navigator = m_navigator;
        // Built in its place: its cards pick their ink from the theme of the page they sit on,
        // which a parentless widget cannot see.
        m_content = new PortalDashboardContent(
            contentInputs(), m_container,
            [navigator](const QString& location, std::any extra) {
                if (navigator) {
                    navigator->go(location, std::move(extra));
                }
            },
            m_bodyLayout->parentWidget());
        m_bodyWidget = m_content;
        break;
    }
    }
    m_bodyLayout->addWidget(m_bodyWidget);
}

// Picks one body by a fixed precedence. Workspace and member come before projects, and errors
// before loading within each step: with a failed member and projects still loading, the error
// shows. Failed summaries do not replace the body; they reach the cards as flags through
// contentInputs.
void DashboardPage::drawBody() {
    const MemberState& member = memberState();
    if (m_workspace.hasError() && endedAccess(m_workspace.error())) {
        showBody(Body::accessEnded);
    } else if (m_workspace.hasError() || member.hasError()) {
        showBody(Body::error);
    } else if (m_workspace.isLoading() || member.isLoading()) {
        showBody(Body::loading);
    } else if (m_projects.hasError()) {
        showBody(Body::error);
    } else if (m_projects.isLoading()) {
        showBody(Body::loading);
    } else {
        // Read before showBody, which changes both members. Content that was just built already
        // got its inputs from its constructor, so only content that was there before is given new
        // ones.
        const bool entering = m_body != Body::content || !m_bodyShown;
        showBody(Body::content);
        if (!entering) {
            m_content->setInputs(contentInputs());
        }
        scheduleFirstAdminSetupPrompt();
    }
}

// Gathers the stored values and the callbacks for the cards into one set, made anew for each draw.
// The callbacks hold the page weakly, or not at all, because a card or dialog may call them after
// the page is gone.
PortalDashboardContentInputs DashboardPage::contentInputs() {
    PortalDashboardContentInputs inputs;
    inputs.projects = projectList();
    inputs.workspaceId = workspaceId();
    inputs.accountManagerNames = m_accountManagers.valueOr({});
    inputs.commercialSummary = dataOf(m_commercial);
    inputs.commercialLoading = m_commercial.isBusy();
    inputs.commercialFailed = m_commercial.hasError();
    // The summary falls back to an empty one, so the cards need no case for a missing summary; the
    // flags beside it say whether it is loading or failed.
    inputs.featureSummary = m_feature.valueOr(DashboardFeatureSummary::empty());
    inputs.featureLoading = m_feature.isBusy();
    // Rows whose delay logs or progress could not be read show those figures as unavailable.
    inputs.featureFailed = m_feature.hasError() || inputs.featureSummary.someSourceUnread();
    inputs.managerOrAdmin = m_rights.managerOrAdmin;
    inputs.preconstructionAccess = m_rights.preconstructionAccess;
    inputs.companyAdmin = m_rights.companyAdmin;
    inputs.tenders = m_shownTenders;
    inputs.leads = m_preparedLeads;
    QPointer<DashboardPage> self(this);
    // The callback is set only when the member has the right and the page was given an action.
    // Otherwise it stays empty, and the same goes for the lead action below.
    if (m_rights.statusChanger && m_options.changeProjectStatus) {
        inputs.changeStatus = [self](const projects::Project& project) {
            if (self) {
                self->m_options.changeProjectStatus(self, project);
            }
        };
    }
    if (m_rights.preconstructionAccess && m_options.updateLeadAction) {
        inputs.leadAction = [self](const preconstruction::PotentialLeadSummary& lead) {
            if (self) {
                self->m_options.updateLeadAction(self, lead);
            }
        };
    }
    inputs.openProjectForm = [self] {
        if (self) {
            fireAndForget(self->openProjectForm());
        }
    };
    inputs.retrySupplementaryData = [self] {
        if (self) {
            self->retrySupplementaryDashboardData();
        }
    };
    // A card opens the same breakdown dialog as the address does.
    inputs.projectControlsPanel = [self](DashboardFeatureSummary summary, bool loading,
                                         std::optional<DashboardFeatureTotals> cachedTotals, QWidget* parent) -> QWidget* {
        // The page and its option are tested when the breakdown is opened, not when the panel is
        // built, since the page may go in between.
        auto openBreakdown = [self](QWidget* from, DashboardFeatureSummary shown, FeatureBreakdownType type) {
            if (self && self->m_options.showFeatureBreakdown) {
                self->m_options.showFeatureBreakdown(from, std::move(shown), type);
            }
        };
        return new PortfolioFeatureSummaryPanel(std::move(summary), loading, std::move(cachedTotals), std::move(openBreakdown),
                                                parent);
    };
    inputs.adminPerformancePanel = [](QList<preconstruction::PreconstructionTenderSummary> tenders,
                                      CommercialPortfolioSummary commercial, std::optional<ReportingPeriod> period,
                                      DashboardRouteOpener openRoute, QWidget* parent) -> QWidget* {
        AdminPortfolioPerformanceInputs card{std::move(tenders), std::move(commercial), std::move(period)};
        return new AdminPortfolioPerformanceSummary(std::move(card), std::move(openRoute), parent);
    };
    // The panel needs the container, not the page, so the factory captures a plain pointer to it.
    // The container must therefore outlive the content.
    ProviderContainer* container = &m_container;
    inputs.financialPeriodPanel =
        [container](std::optional<ReportingPeriod> period, std::vector<PeriodCommercialRow> rows,
                    std::optional<QString> workspace, std::function<void()> clearPeriod,
                    std::function<void()> pickPeriod, DashboardRouteOpener openRoute,
                    QWidget* parent) -> QWidget* {
        FinancialPeriodPanelInputs panel{std::move(period), std::move(rows), std::move(workspace),
                                         std::move(clearPeriod), std::move(pickPeriod)};
        return new DashboardFinancialPeriodPanel(std::move(panel), *container, std::move(openRoute), parent);
    };
    inputs.insightPanel = [](QList<projects::Project> projects, CommercialPortfolioSummary summary,
                             bool loading, DashboardRouteOpener openRoute, QWidget* parent) -> QWidget* {
        PortfolioInsightInputs panel{std::move(projects), std::move(summary), loading};
        return new PortfolioInsightPanel(std::move(panel), std::move(openRoute), parent);
    };
    inputs.profitabilityPanel = [](std::vector<PeriodCommercialRow> rows, DashboardRouteOpener openRoute,
                                   QWidget* parent) -> QWidget* {
        return new DashboardProfitabilityPanel(std::move(rows), std::move(openRoute), parent);
    };
    inputs.preconstructionOverviewPanel = [](QList<preconstruction::PreconstructionTenderSummary> tenders,
                                             DashboardRouteOpener openRoute, QWidget* parent) -> QWidget* {
        // This panel is made without a parent and given one right after, so it is owned like the
        // panels of the other factories.
        auto* panel = new PreconstructionOverviewPanel(std::move(tenders), std::move(openRoute));
        panel->setParent(parent);
        return panel;
    };
    return inputs;
}

// Opens the breakdown named in the page's options, once. Each draw calls it: as long as the needed
// summary has no value it returns without marking the name as handled, so a later draw tries
// again.
void DashboardPage::scheduleBreakdown() {
    const QString value = m_options.breakdown.value_or(QString());
    if (value.isEmpty() || value == m_handledBreakdown) {
        return;
    }
    QPointer<DashboardPage> self(this);
    if (value == QLatin1String("commercial")) {
        const CommercialPortfolioSummary* summary = m_commercial.valueIfAny();
        if (!summary) {
            return;
        }
        // Marked before the timer is queued, so another draw in the meantime does not queue a
        // second dialog.
        m_handledBreakdown = value;
        // The summaries are copied into the callback, which thus does not depend on m_commercial
        // staying the same until it runs. The dialog opens outside the draw that asked for it.
        QTimer::singleShot(0, this, [self, summaries = summary->summaries] {
            if (self && self->isVisible() && self->m_options.showFinancialBreakdown) {
                self->m_options.showFinancialBreakdown(self, summaries);
            }
        });
        return;
    }
    const std::optional<FeatureBreakdownType> type = featureBreakdownTypeFromQuery(value);
    const DashboardFeatureSummary* summary = m_feature.valueIfAny();
    // A name that matches no breakdown type has nothing to open and is passed over on each draw.
    if (!type || !summary) {
        return;
    }
    m_handledBreakdown = value;
    QTimer::singleShot(0, this, [self, summary = *summary, type = *type] {
        if (self && self->isVisible() && self->m_options.showFeatureBreakdown) {
            self->m_options.showFeatureBreakdown(self, summary, type);
        }
    });
}

// Asks for the first setup only when a company admin has a workspace with no projects. The caller
// has made sure that the projects are loaded, so an empty list here really means none.
void DashboardPage::scheduleFirstAdminSetupPrompt() {
    const std::optional<QString> id = workspaceId();
    const std::optional<WorkspaceMember> current = member();
    if (m_setupPromptScheduled || !id || !projectList().isEmpty() || !current || !current->isCompanyAdmin()) {
        return;
    }
    // A missing flag counts as not asked yet.
    if (readAppFlag(setupPromptFlagKey(*id)).value_or(false)) {
        return;
    }
    // Set for the life of the page, so later draws do not ask again, whether or not the flag has
    // been stored by then.
    m_setupPromptScheduled = true;
    QPointer<DashboardPage> self(this);
    QTimer::singleShot(0, this, [self, workspace = *id] {
        if (self && self->isVisible()) {
            fireAndForget(self->runFirstAdminSetupPrompt(workspace));
        }
    });
}

// The workspace id is taken by value so that it stays in the coroutine's frame. The flag is thus
// written for the workspace that was asked about, even if another one is active when the prompt
// closes.
QCoro::Task<void> DashboardPage::runFirstAdminSetupPrompt(QString workspace) {
    ResumeGuard<DashboardPage> self(this);
    const std::optional<bool> openSettings = co_await askFirstAdminSetup(this);
    // Closed in any way, the prompt does not come back for this workspace on this device.
    const QString flagKey = setupPromptFlagKey(workspace);
    // A failed write is ignored: it only means that the prompt may come up again, and it must not
    // keep the user from the settings.
    try {
        co_await writeAppFlag(flagKey);
    } catch (...) {
    }
    if (self && openSettings.value_or(false)) {
        self->go(QStringLiteral("/settings"));
    }
}

// Marks an alert as reviewed and opens the screen it leads to. Everything needed after the push is
// held in local variables, because the page may be gone when that screen closes.
QCoro::Task<void> DashboardPage::openInboxAlert(DashboardAlertNotification notification) {
    QPointer<DashboardPage> self(this);
    std::optional<DashboardInboxAlert> found;
    for (const DashboardInboxAlert& alert : m_alerts) {
        if (alert.notification.id == notification.id) {
            // A copy, because the draw below rebuilds m_alerts and a reference into it would then
            // be invalid.
            found = alert;
            break;
        }
    }
    // The inbox may still list an alert that a later draw has dropped. It is then neither marked
    // nor opened.
    if (!found) {
        co_return;
    }
    markDashboardClientSubmissionReviewed(reviewScope(), found->notification.id);
    // Drawn at once, so the inbox shows the alert as reviewed before the new screen opens over the
    // page.
    draw();
    const InboxAlertTarget target = inboxAlertTarget(found->route, projectList());
    if (!m_options.push) {
        co_return;
    }
    std::any extra;
    // Without a project the extra stays empty and the screen has only the location to go by.
    if (target.project) {
        extra = *target.project;
    }
    // The copy lives in the coroutine's frame, so the function outlasts the page while its task is
    // being awaited.
    const auto push = m_options.push;
    const QString location = target.location;
    co_await push(location, std::move(extra));
    if (self) {
        // The opened screen may have changed what the dashboard shows, so the page draws again on
        // the way back.
        self->scheduleDraw();
    }
}

void DashboardPage::markAllAlertsReviewed() {
    const QString scope = reviewScope();
    for (const DashboardInboxAlert& alert : m_alerts) {
        markDashboardClientSubmissionReviewed(scope, alert.notification.id);
    }
    // One draw after the loop, not one for each alert: a draw replaces m_alerts, which the loop is
    // still walking through.
    draw();
}

// Asks for everything again, whether it failed or not. It leaves the stored values alone, so the
// page keeps what it shows until the watches deliver a new state.
void DashboardPage::retryDashboardData() {
    m_container.invalidate(workspaces::activeWorkspaceProvider);
    m_container.invalidate(permissions::currentWorkspaceMemberProvider);
    m_container.invalidate(projects::projectsProvider);
    m_container.invalidate(preconstruction::workspacePreconstructionTendersProvider);
    m_container.invalidate(preconstruction::workspacePotentialLeadsProvider);
    m_container.invalidate(commercialPortfolioSummaryProvider);
    m_container.invalidate(dashboardFeatureSummaryProvider);
}

// The milder retry, for cards whose figures are missing. Workspace, member and projects are
// invalidated only if they failed; reloading good ones could put the loading state in place of the
// content. The two summaries are always asked for again.
void DashboardPage::retrySupplementaryDashboardData() {
    const auto invalidateFailed = [this](const auto& provider) {
        // Tested for existence first, so read is only reached for a provider that is already
        // there.
        if (m_container.exists(provider) && m_container.read(provider).hasError()) {
            m_container.invalidate(provider);
        }
    };
    invalidateFailed(workspaces::activeWorkspaceProvider);
    invalidateFailed(permissions::currentWorkspaceMemberProvider);
    invalidateFailed(projects::projectsProvider);
    m_container.invalidate(commercialPortfolioSummaryProvider);
    m_container.invalidate(dashboardFeatureSummaryProvider);
}

void DashboardPage::onManualRefresh() {
    // A page without this option counts as the current one and refreshes.
    if (m_options.isCurrentRoute && !m_options.isCurrentRoute()) {
        return;
    }
    // A dialog over the page stands for a screen above it: the dashboard is not on top then.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window()) {
        return;
    }
    retryDashboardData();
}

// Does nothing when there is no navigator.
void DashboardPage::go(const QString& location) {
    if (m_navigator) {
        m_navigator->go(location);
    }
}

// Takes a new project from the permission check through the choice of destination to the form. The
// page is tested after each wait, since the user can leave it while a dialog is open.
QCoro::Task<void> DashboardPage::openProjectForm() {
    if (m_formOpening) {
        co_return;
    }
    ResumeGuard<DashboardPage> self(this);
    // The permission is read again at the click and does not rely on the button's visibility: the
    // content's cards lead here too, and the button also shows while the base data loads.
    const MemberState signedIn = m_container.read(permissions::currentWorkspaceMemberProvider);
    // Flattens two levels: no value and a value without a member both become an empty optional and
    // are refused below.
    const std::optional<WorkspaceMember> current = dataOf(signedIn).value_or(std::nullopt);
    if (!current || !current->canManagePreconstruction()) {
        showCorvaneSnackBar(this, QStringLiteral("Only company admins, managers and Preconstruction team members can add projects."),
                            std::chrono::seconds(4));
        co_return;
    }
    // True for someone who may manage pre-construction but is neither manager nor company admin,
    // such as a member of the pre-construction team. The destination dialog is told so.
    const bool restricted = current->companyRole != permissions::CompanyRole::Manager && !current->isCompanyAdmin();
    const std::optional<NewProjectDestination> destination = co_await selectNewProjectDestination(this, restricted);
    if (!destination || !self) {
        co_return;
    }
    const NewProjectDestinationTile tile = newProjectDestinationTile(*destination);
    // A destination with a route of its own is a plain change of screen: no form opens, so the
    // opening state is not set.
    if (tile.route) {
        self->go(*tile.route);
        co_return;
    }
    // Drawn straight away so that the button shows the opening state and refuses clicks until the
    // form closes.
    self->m_formOpening = true;
    self->draw();
    projects::ProjectFormOptions options;
    options.workspaceId = cachedWorkspaceId(self->m_container);
    options.initialStatus = tile.status;
    // An opener given in the options takes the place of the standard form sheet, which is used
    // when there is none.
    FormOpener opener = self->m_options.openForm;
    if (!opener) {
        opener = [](QWidget* context, ProviderContainer& container, projects::ProjectFormOptions formOptions) {
            return projects::showProjectFormSheet(context, container, std::move(formOptions),
                                                  projects::projectFormSaver(container));
        };
    }
    std::exception_ptr failure;
    try {
        co_await opener(self, self->m_container, options);
    } catch (...) {
        // Kept for later because the message needs the page as its parent, and whether the page
        // still exists is tested first.
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        showCorvaneSnackBar(self, workspaceError(failure));
    }
    // Reached after success and failure alike; otherwise the button would stay disabled after a
    // failed form.
    self->m_formOpening = false;
    self->draw();
}

// Switches to the workspace picked on the access-ended panel, then loads the dashboard for it.
// Without a signed-in user there is nobody to store the choice for, so nothing happens.
QCoro::Task<void> DashboardPage::openWorkspaceAfterEndedAccess(workspaces::Workspace workspace) {
    QPointer<DashboardPage> self(this);
    const std::optional<QString> userId = m_container.read(auth::currentUserIdProvider);
    if (!userId) {
        co_return;
    }
    co_await workspaces::chooseWorkspaceAfterEndedAccess(*userId, std::move(workspace));
    if (self) {
        // Forces a new body even if access to the chosen workspace has ended too. The kind of body
        // would then be the same, and the old panel, built for the former workspace, would
        // otherwise stay.
        self->m_bodyShown = false;
        self->retryDashboardData();
    }
}

// Drops the same providers as retryDashboardData, signs out and goes to the login screen.
QCoro::Task<void> DashboardPage::logOut() {
    QPointer<DashboardPage> self(this);
    m_container.invalidate(projects::projectsProvider);
    m_container.invalidate(workspaces::activeWorkspaceProvider);
    m_container.invalidate(permissions::currentWorkspaceMemberProvider);
    m_container.invalidate(preconstruction::workspacePreconstructionTendersProvider);
    m_container.invalidate(preconstruction::workspacePotentialLeadsProvider);
    m_container.invalidate(commercialPortfolioSummaryProvider);
    m_container.invalidate(dashboardFeatureSummaryProvider);
    // The shared pointer is held in the coroutine's frame, so the repository stays alive until the
    // sign-out ends, even if its provider lets go of it or the page is deleted.
    const std::shared_ptr<auth::AuthRepository> repository = m_container.read(auth::authRepositoryProvider);
    // The device's session goes even when the service cannot be told.
    try {
        co_await repository->signOut();
    } catch (...) {
    }
    if (self) {
        self->go(QStringLiteral("/login"));
    }
}

} // namespace corvane::dashboard
