/*
 * Ties the event register page together: it watches the project and its site records, owns the
 * controller and passes their combined state to the workspace. Drawing has two levels. renderFrame
 * rebuilds the whole shell when the project starts to show, fails or changes its name, and redraw
 * gives the existing workspace a new view for everything else. The workspace copies its handlers
 * when it is built, so they must be complete before a frame is drawn and a later change of
 * handlers needs a new frame.
 */
#include "features/delay_logs/presentation/project_delay_log_page.h"

#include "core/async/tasks.h"
#include "core/backend/backend_error.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/delay_logs/presentation/delay_log_confirmation.h"
#include "features/delay_logs/presentation/delay_log_exports.h"
#include "features/delay_logs/presentation/delay_log_widgets.h"
#include "features/delay_logs/presentation/eot_application_dialog.h"
#include "features/delay_logs/presentation/potential_event_actions.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/data/projects_repository.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/progress_ring.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::delay_logs {

namespace {

const QString kDelayLogTitle = QStringLiteral("Project Event Register");

QWidget* delayLogProjectProgress() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("delayLogProjectProgress"));
    auto* layout = new QVBoxLayout(box);
    layout->addStretch(1);
    layout->addWidget(new ProgressRing, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return box;
}

} // namespace

// The layout and the controller are made first, because the watches below end in renderFrame or
// redraw, which use them. A project handed in by the caller is shown at once and isn't watched.
ProjectDelayLogPage::ProjectDelayLogPage(ProviderContainer& container, PageNavigator* navigator, QString projectId,
                                         std::optional<projects::Project> project, std::optional<QString> returnRoute,
                                         QWidget* parent)
    : QWidget(parent), m_container(container), m_navigator(navigator), m_projectId(std::move(projectId)),
      m_returnRoute(std::move(returnRoute)) {
    setObjectName(QStringLiteral("projectDelayLogPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_controller = new DelayLogController(container, m_projectId, this);
    // The controller asks only while it lives, and it is the page's child.
    m_controller->setConfirm([this](QString title, QString message, QString confirmLabel) {
        // The arguments swap places: the controller gives title, message, label, while
        // confirmDeleteRecord wants the label first and the title last.
        return confirmDeleteRecord(this, std::move(confirmLabel), std::move(message), std::move(title));
    });
    m_controller->setSubmissionDialog([this](DelayEotEvent event, bool isNew, projects::Project project) {
        return showEotApplicationDialog(this, std::move(event), isNew, std::move(project));
    });
    // Has to come before the first renderFrame, which copies m_handlers into the workspace.
    withSubmissionDialog(m_handlers);
    connect(m_controller, &DelayLogController::changed, this, [this] { redraw(); });
    connect(m_controller, &DelayLogController::messageRaised, this, [this](const QString& text) { showCorvaneSnackBar(this, text); });

    if (project) {
        m_project = AsyncValue<projects::Project>::data(std::move(*project));
    } else {
        // The loaded register's project when it holds it: offline, the page opens as the others do.
        watchWith(this, m_container, projects::projectScreenProvider(m_projectId), [this](const AsyncValue<projects::Project>& value) {
            // Goes through renderFrame and not redraw, since a new value can move the page from
            // loading to error or to the project.
            m_project = value;
            renderFrame();
        });
    }
    watchWith(this, m_container, actions::projectActionItemsProvider(m_projectId),
              [this](const AsyncValue<QList<actions::ProjectActionItem>>& value) {
                  // Site records never change the frame, so a redraw is enough. If they arrive
                  // before the project they wait in m_siteRecords until a workspace exists.
                  m_siteRecords = value;
                  redraw();
              });
    // Draws straight away, with the progress ring if the project is still loading. The
    // controller's state is loaded after that and shows up through its changed signal.
    renderFrame();
    fireAndForget(m_controller->loadState());
}

// The controller is a child of the page and children are deleted after this body has run, so it
// can still be used here.
ProjectDelayLogPage::~ProjectDelayLogPage() {
    // Saves a change still waiting on the timer before the widgets go.
    m_controller->close();
}

// Fills gaps only: the two submission handlers and the potential events body keep whatever the
// caller has set. It runs for the initial handlers and again for each set given to setHandlers.
void ProjectDelayLogPage::withSubmissionDialog(DelayLogPageHandlers& handlers) {
    DelayLogController* controller = m_controller;
    // Reads the project when it is called, not when the handlers are wired, so handlers made
    // during loading work once the project is there. Until then, or after a failed load, it gives
    // no project.
    const auto shownProject = [this]() -> std::optional<projects::Project> {
        return m_project.hasData() ? std::optional(m_project.value()) : std::nullopt;
    };
    addDelayLogExportHandlers(handlers, this, m_container, controller, shownProject);
    addPotentialEventsTab(handlers, this, m_container, controller, shownProject);
    if (!handlers.openNewSubmission) {
        handlers.openNewSubmission = [this, controller] {
            if (m_project.hasData()) {
                fireAndForget(controller->openNewEotApplication(m_project.value()));
            }
        };
    }
    if (!handlers.openSubmission) {
        handlers.openSubmission = [this, controller](const DelayEotEvent& event) {
            if (m_project.hasData()) {
                fireAndForget(controller->openExistingEotApplication(m_project.value(), event));
            }
        };
    }
}

// The workspace holds copies of the old handlers, so replacing them means building a new one. The
// selected tab is noted before the rebuild and selected again after it, or the user would lose
// their place.
void ProjectDelayLogPage::setHandlers(DelayLogPageHandlers handlers) {
    m_handlers = std::move(handlers);
    withSubmissionDialog(m_handlers);
    const std::optional<EotEwnTab> shownTab = m_workspace ? std::optional(m_workspace->selectedTab()) : std::nullopt;
    // An empty value equals no frame, which forces renderFrame past its shortcut although neither
    // project nor name has changed.
    m_shownFrame.reset();
    renderFrame();
    if (m_workspace && shownTab) {
        m_workspace->selectTab(*shownTab);
    }
}

void ProjectDelayLogPage::renderFrame() {
    // The frame key: 0 for loading, 1 for a failed load, 2 for a project together with its name.
    // Data is tested before the error, so a project that is at hand stays on screen when a refresh
    // fails.
    std::pair<int, QString> frame{0, QString()};
    if (m_project.hasData()) {
        frame = {2, m_project.value().projectName};
    } else if (m_project.hasError()) {
        frame = {1, QString()};
    }
    // A second {2, "A"} only redraws, which keeps the workspace and its selected tab; {2, "B"}
    // rebuilds, because the name is written into the shell's subtitle and options.
    if (m_shownFrame == frame) {
        redraw();
        return;
    }
    m_shownFrame = frame;
    if (m_shell) {
        m_shell->hide();
        m_shell->setParent(nullptr);
        // Deleted later and not at once, because this can run inside a signal sent by one of the
        // shell's own widgets, which must still exist when that call returns.
        m_shell->deleteLater();
    }
    // These three lived in the old shell. The loading and error frames don't replace them, so
    // without the reset the redraw below would use widgets about to be deleted.
    m_workspace = nullptr;
    m_deviceCopyNote = nullptr;
    m_pdfButton = nullptr;

    DesktopPortalShell::Options options;
    options.title = kDelayLogTitle;
    options.compactHeader = false;
    options.showBackButton = true;
    options.homeRoute = QStringLiteral("/dashboard");
    options.actionsWidthFactor = 0.48;
    options.actionsBreakpoint = 980;
    options.scrollable = true;
    if (frame.first == 2) {
        const projects::Project& project = m_project.value();
        options.subtitle = project.projectName + QStringLiteral(" / Potential events, formal submissions and supporting correspondence");
        options.currentRoute = QStringLiteral("/projects/%1/delay-log").arg(project.id);
        options.projectId = project.id;
        options.projectName = project.projectName;
        options.showProjectSidebar = true;
        if (m_returnRoute) {
            options.backRoute = m_returnRoute;
            options.backTooltip = QStringLiteral("Back to delay breakdown");
        }
        // Sets m_pdfButton on the way, so it has to come after the reset above.
        options.actions = projectActions(project);
        m_workspace = new DelayWorkspace(workspaceHandlers());
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(14);
        m_deviceCopyNote = new QLabel(QStringLiteral("Offline copy: this log as last loaded on this computer."));
        m_deviceCopyNote->setObjectName(QStringLiteral("delayLogDeviceCopyNote"));
        m_deviceCopyNote->setWordWrap(true);
        m_deviceCopyNote->setStyleSheet(
            QStringLiteral("QLabel { background: #92400E; color: #FFFFFF; border-radius: 8px; padding: 8px 12px; }"));
        // Starts hidden; redraw alone decides when it is shown.
        m_deviceCopyNote->hide();
        column->addWidget(m_deviceCopyNote);
        column->addWidget(m_workspace, 1);
        options.child = body;
    } else {
        options.currentRoute = QStringLiteral("/dashboard");
        if (frame.first == 1) {
            options.subtitle = QStringLiteral("This project could not be loaded.");
            const bool offline = backend::userFacingFailureText(m_project.error()) == backend::offlineFailureText();
            auto* text = new QLabel(offline ? backend::offlineFailureText()
                                            : QStringLiteral("Unable to load this project. Please go back to the dashboard and reopen it."));
            text->setObjectName(QStringLiteral("delayLogProjectError"));
            text->setWordWrap(true);
            options.child = new PortalPanel(text, QMargins(18, 18, 18, 18));
        } else {
            options.subtitle = QStringLiteral("Loading project event records.");
            options.child = delayLogProjectProgress();
        }
    }
    m_shell = new DesktopPortalShell(m_container, m_navigator.data(), std::move(options), this);
    m_layout->addWidget(m_shell);
    // The new workspace has no view yet and the PDF button no state; this supplies both.
    redraw();
}

// Builds the buttons for the shell's header and keeps the PDF one in a member, since redraw
// changes its caption and its enabled state during an export.
QList<QWidget*> ProjectDelayLogPage::projectActions(const projects::Project& project) {
    m_pdfButton = delayButton(QStringLiteral("delayProjectEventPdf"), QStringLiteral("Project Event PDF"), QStringLiteral("pdf"),
                              QStringLiteral("outlined"));
    connect(m_pdfButton, &QPushButton::clicked, this, [this] {
        // Looks at m_handlers at the moment of the click, unlike the workspace's handlers, which
        // are copied when the frame is built.
        if (m_handlers.exportProjectEventPdf) {
            m_handlers.exportProjectEventPdf();
        }
    });
    auto* overview = delayButton(QStringLiteral("delayProjectOverview"), QStringLiteral("Project overview"), QStringLiteral("back"),
                                 QStringLiteral("outlined"));
    // The route is put together now and stored in the lambda, because project is a reference that
    // need not be valid at the time of the click.
    connect(overview, &QPushButton::clicked, this, [this, route = QStringLiteral("/projects/") + project.id] {
        if (m_navigator) {
            m_navigator->go(route);
        }
    });
    return {m_pdfButton, overview};
}

// Safe to call in every frame: the button and the workspace are tested separately, and with no
// project on screen nothing more is done. It builds a complete view each time, so no field is left
// over from the previous one.
void ProjectDelayLogPage::redraw() {
    if (m_pdfButton) {
        const bool exporting = m_controller->isExportingProjectEventPdf();
        m_pdfButton->setText(exporting ? QStringLiteral("Creating report...") : QStringLiteral("Project Event PDF"));
        m_pdfButton->setEnabled(!exporting && static_cast<bool>(m_handlers.exportProjectEventPdf));
    }
    if (!m_workspace || !m_project.hasData()) {
        return;
    }
    const DelayLogController& controller = *m_controller;
    DelayWorkspaceView view;
    const projects::Project& project = m_project.value();
    // Shown when either the log or the project comes from this computer's copy, but not during
    // loading, when that isn't settled. A freshly loaded log with a project from the device copy
    // still shows the note.
    m_deviceCopyNote->setVisible(!controller.isLoading() &&
                                 (controller.showsDeviceCopy() || projects::isProjectFromDeviceCopy(project.id)));
    // Without a proposed handover date the view keeps its default baseline.
    if (project.proposedHandoverDate) {
        view.baselineHandover = project.proposedHandoverDate->date();
    }
    view.state = controller.state();
    view.siteRecords = m_siteRecords;
    view.linkedItems = controller.linkedItems();
    view.visibleSignals = controller.visibleSignals();
    view.showProgrammeChanges = controller.showsProgrammeChanges();
    view.programmeMovementSignalCount = controller.programmeMovementSignalCount();
    // Only the id is passed on; with nothing selected the field stays at its default.
    if (const std::optional<DelayEotEvent> selected = controller.selectedEvent()) {
        view.selectedEventId = selected->id;
    }
    view.loading = controller.isLoading();
    // Taken from the clock on each redraw, so a page left open past midnight gets the new day with
    // its next redraw.
    view.today = Clock::instance().today();
    m_workspace->setView(std::move(view));
}

// Controller actions are wrapped in lambdas, and the page's own handlers are copied as they are at
// this moment. An empty one is passed on empty, so a later change to m_handlers takes effect only
// through a rebuilt frame.
DelayWorkspaceHandlers ProjectDelayLogPage::workspaceHandlers() {
    DelayLogController* controller = m_controller;
    DelayWorkspaceHandlers handlers;
    handlers.events.onStatusChanged = [controller](const DelayEotEvent& event, const QString& status) {
        controller->updateFormalSubmissionStatus(event.id, status);
    };
    // Started as a task and not awaited, since the handler has to return while the deletion is
    // still waiting.
    handlers.events.onDelete = [controller](const DelayEotEvent& event) { fireAndForget(controller->confirmDeleteEvent(event)); };
    handlers.events.onEdit = m_handlers.openSubmission;
    handlers.events.onRecordPdf = m_handlers.exportSubmissionRecord;
    handlers.events.onSourcePdfs = m_handlers.showSourcePdfs;
    handlers.onLogSubmission = m_handlers.openNewSubmission;
    handlers.onExportCsv = m_handlers.exportCsv;
    handlers.onAddSignal = [controller](const PotentialDelaySignal& signal) { controller->addEventFromSignal(signal); };
    handlers.onDismissSignal = [controller](const PotentialDelaySignal& signal) { controller->dismissSignal(signal); };
    handlers.onToggleProgrammeChanges = [controller] { controller->toggleProgrammeChanges(); };
    handlers.potentialEventsBody = m_handlers.potentialEventsBody;
    return handlers;
}

} // namespace corvane::delay_logs
