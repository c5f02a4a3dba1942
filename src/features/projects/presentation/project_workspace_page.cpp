/*
 * Shows one project's workspace as an overview, loading or error frame inside the portal shell.
 * The project watch feeds onProject, which picks the frame, and showFrame swaps the shell only
 * when the frame or project differs. A second watch tracks whether the member may delete, and
 * updateDeleteOffer applies that to the current frame's button. The design workspace lies over the
 * shell in the same stack and stays open while frames are replaced beneath it. Edit, status,
 * archive and delete start from the project last shown, m_shown, and work on copies of it during
 * their waits.
 */
#include "features/projects/presentation/project_workspace_page.h"

#include "core/async/resume_guard.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/portal_theme.h"
#include "features/design/presentation/design_workspace_link.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/domain/project_module_cards.h"
#include "features/projects/domain/project_overview_figures.h"
#include "features/projects/presentation/project_action_confirmation.h"
#include "features/projects/presentation/project_form_saving.h"
#include "features/projects/presentation/project_form_sheet.h"
#include "features/projects/presentation/project_module_launcher.h"
#include "features/projects/presentation/status_selector_sheet.h"
#include "shared/badges/preconstruction_workflow_row.h"
#include "shared/badges/project_sector_badge.h"
#include "shared/badges/status_badge.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/corvane_logo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <chrono>

namespace corvane::projects {
namespace {

// Also the current route of the loading and error frames, which do not name a project in theirs.
const QString kRegisterRoute = QStringLiteral("/projects");

// What a failed archive or delete shows: the failure's own description.
QString workspaceFailureText(std::exception_ptr failure) {
    // Rethrowing is how the type is recovered from the pointer. It must not be null, and
    // removeProject tests that before calling.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// The button has no parent yet; buildOverview passes it on in the shell's list of actions.
QPushButton* workspaceAction(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("buttonKind", QStringLiteral("outlined"));
    return button;
}

// One line that never wraps: cut with an ellipsis, the whole text in the tooltip.
QLabel* workspaceOneLine(const QString& text, const char* name, QWidget* parent) {
    auto* label = new ElidedLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(text);
    return label;
}

// Builds one tile of the figures row: icon, caption, value and, if given, an extra widget under
// the value. The extra may be null, and the name goes to the outer panel so each tile can be found
// by it.
QWidget* workspaceFigure(const char* name, const QString& glyph, const QColor& tile, const QString& label,
                         const QString& value, QWidget* extra, QWidget* parent) {
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* icon = new QLabel(glyph, content);
    icon->setObjectName(QStringLiteral("figureIcon"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(40, 40);
    icon->setStyleSheet(
        QStringLiteral("border-radius: 10px; font-size: 18px; color: #FFFFFF; background-color: %1;")
            .arg(PortalTheme::readableText(tile, Qt::white).name())); // a status colour deepened until its white glyph reads
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* caption = new QLabel(label, content);
    caption->setObjectName(QStringLiteral("figureLabel"));
    caption->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 700;"));
    texts->addWidget(caption);
    auto* shown = workspaceOneLine(value, "figureValue", content);
    shown->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 900;"));
    texts->addWidget(shown);
    // The extra arrives without a parent, so the tile takes it over and it goes away together with
    // the tile.
    if (extra) {
        extra->setParent(content);
        texts->addWidget(extra, 0, Qt::AlignLeft);
    }
    // The texts take all the width left beside the fixed 40 pixel icon, which gives the elided
    // value as much room as there is.
    row->addLayout(texts, 1);
    auto* panel = new PortalPanel(content, QMargins(16, 14, 16, 14), false, parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

} // namespace

ProjectWorkspacePage::ProjectWorkspacePage(ProviderContainer& container, QString projectId,
                                           std::optional<Project> project, Options options, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_projectId(std::move(projectId))
    , m_handedIn(std::move(project))
    , m_options(std::move(options))
    , m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("projectWorkspacePage"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    // The callback captures this page, so the watch is kept as a member and must not outlive it.
    // It is set up before the project watch, and its result is kept in m_mayDelete for frames
    // built later.
    m_memberWatch = container.listen(
        permissions::currentWorkspaceMemberProvider,
        [this](const AsyncValue<std::optional<permissions::WorkspaceMember>>& value) {
            // Two layers can be empty: the value may not have loaded, and a loaded value may hold
            // no member. Either one leaves the delete unoffered.
            const auto* member = value.valueIfAny();
            // Only active company admins and managers are offered the permanent delete.
            m_mayDelete = member && member->has_value() && (*member)->isActive() && (*member)->isManager();
            updateDeleteOffer();
        },
        true);
    m_projectWatch = container.listen(
        projectProvider(m_projectId), [this](const AsyncValue<Project>& value) { onProject(value); }, true);
    // If the watch has not produced a frame by now, the current value is read once, so the page
    // has a shell when the constructor ends.
    if (!m_shell) {
        onProject(container.read(projectProvider(m_projectId)));
    }
}

ProjectWorkspacePage::~ProjectWorkspacePage() = default;

// The order of the tests is the rule. A value at hand wins, even if the same state also reports an
// error. An error shows only when no reload is running, so after Retry the page falls back to the
// handed-in project or the loading frame. The handed-in project stands in until the first answer.
void ProjectWorkspacePage::onProject(const AsyncValue<Project>& value) {
    if (const Project* loaded = value.valueIfAny()) {
        showFrame(Frame::Overview, *loaded);
    } else if (value.hasError() && !value.isReloading()) {
        showFrame(Frame::Error, std::nullopt);
    } else if (m_handedIn) {
        showFrame(Frame::Overview, m_handedIn);
    } else {
        showFrame(Frame::Loading, std::nullopt);
    }
}

// Takes the project by value so it can be moved into m_shown. An Overview call must bring a
// project, because that branch dereferences it.
void ProjectWorkspacePage::showFrame(Frame frame, std::optional<Project> project) {
    // Rebuilding would throw away the widgets and their state, so a repeated report of an equal
    // project changes nothing. Two loading reports also compare equal, as both carry no project.
    if (m_shell && frame == m_frame && project == m_shown) {
        return;
    }
    m_frame = frame;
    m_shown = std::move(project);
    // Kept so the old shell is removed only after the new one is in the stack.
    DesktopPortalShell* previous = m_shell;
    switch (frame) {
    case Frame::Overview:
        // The build methods return QWidget pointers, but what they make is a DesktopPortalShell,
        // which is what these casts rely on; a builder returning another widget would break them.
        m_shell = static_cast<DesktopPortalShell*>(buildOverview(*m_shown));
        break;
    case Frame::Loading:
        m_shell = static_cast<DesktopPortalShell*>(buildLoading());
        break;
    case Frame::Error:
        m_shell = static_cast<DesktopPortalShell*>(buildError());
        break;
    }
    // Frames go in at index 0 and the design workspace is appended, so the shell stays below it in
    // the stack.
    m_stack->insertWidget(0, m_shell);
    // With the design workspace open the new shell is put in place unseen; closeDesignWorkspace
    // brings it forward.
    if (!m_designWorkspace) {
        m_stack->setCurrentWidget(m_shell);
    }
    // Deleted later rather than at once, because the swap may come from a click on one of the old
    // frame's own buttons, such as Retry.
    if (previous) {
        m_stack->removeWidget(previous);
        previous->deleteLater();
    }
    // An overview brings a new delete button, which has to be given the permission already known.
    updateDeleteOffer();
}

// Called when either the permission or the frame changes, so the order in which the two arrive
// does not matter. Without a delete button, as on the loading and error frames, it does nothing.
void ProjectWorkspacePage::updateDeleteOffer() {
    if (m_deleteButton) {
        m_deleteButton->setVisible(m_mayDelete);
    }
}

QWidget* ProjectWorkspacePage::buildOverview(const Project& project) {
    QList<QWidget*> actions;
    auto* edit = workspaceAction(QStringLiteral("Edit project"), "editProjectButton");
    // The click drops the returned task. A QCoro task starts at once and runs on without being
    // held, so the action still completes.
    connect(edit, &QPushButton::clicked, this, [this] { editProject(); });
    auto* archive = workspaceAction(QStringLiteral("Archive"), "archiveProjectButton");
    connect(archive, &QPushButton::clicked, this, [this] { archiveProject(); });
    auto* remove = workspaceAction(QStringLiteral("Delete"), "deleteProjectButton");
    connect(remove, &QPushButton::clicked, this, [this] { deleteProject(); });
    // Remembered so that a later change of the member's role can show or hide the button without a
    // rebuild.
    m_deleteButton = remove;
    auto* register_ = workspaceAction(QStringLiteral("All projects"), "allProjectsButton");
    connect(register_, &QPushButton::clicked, this, [this] { leaveForRegister(); });
    actions << edit << archive << remove << register_;

    DesktopPortalShell::Options shell;
    shell.title = project.projectName;
    // An address of spaces only counts as missing: "  " trims to nothing and the subtitle becomes
    // "Project workspace".
    shell.subtitle = project.siteAddress && !project.siteAddress->trimmed().isEmpty()
                         ? *project.siteAddress
                         : QStringLiteral("Project workspace");
    shell.currentRoute = QStringLiteral("/projects/") + project.id;
    shell.child = buildOverviewBody(project);
    shell.actions = actions;
    shell.projectId = project.id;
    shell.projectName = project.projectName;
    shell.homeRoute = QStringLiteral("/dashboard");
    shell.actionsWidthFactor = 0.48;
    shell.actionsBreakpoint = 980;
    auto* frame = new DesktopPortalShell(m_container, m_options.navigator, std::move(shell), this);
    frame->setObjectName(QStringLiteral("projectOverviewFrame"));
    return frame;
}

// Builds the scrolled content from top to bottom for one state of the project. Nothing in it is
// updated in place; a changed project comes through showFrame, which builds a new body.
QWidget* ProjectWorkspacePage::buildOverviewBody(const Project& project) {
    auto* body = new QWidget();
    body->setObjectName(QStringLiteral("projectOverviewBody"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    // The note depends on the id alone, so it is decided once each time the body is built.
    if (isProjectFromDeviceCopy(project.id)) {
        auto* copy = new QLabel(QStringLiteral("Offline copy: this project as last loaded on this computer."),
                                body);
        copy->setObjectName(QStringLiteral("projectDeviceCopyNote"));
        copy->setWordWrap(true);
        copy->setStyleSheet(QStringLiteral("QLabel { background: #92400E; color: #FFFFFF; border-radius: 8px; padding: 8px 12px; }"));
        layout->addWidget(copy);
    }
    // One colour for the sector badge, the status tile and the status badge, so the three agree.
    const QColor statusColour = QColor::fromRgba(projectStatusColour(project.status));
    const bool hasAddress = project.siteAddress && !project.siteAddress->trimmed().isEmpty();

    // Hero band.
    auto* hero = new QWidget();
    auto* heroRow = new QHBoxLayout(hero);
    heroRow->setContentsMargins(0, 0, 0, 0);
    heroRow->setSpacing(16);
    heroRow->addWidget(
        new ProjectSectorBadge(statusColour,
                               {std::nullopt, std::nullopt, project.projectName, project.clientName}, 48, 12,
                               hero),
        0, Qt::AlignVCenter);
    auto* heroTexts = new QVBoxLayout();
    heroTexts->setSpacing(2);
    auto* name = workspaceOneLine(project.projectName, "projectHeroName", hero);
    name->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: 900;"));
    heroTexts->addWidget(name);
    heroTexts->addWidget(
        workspaceOneLine(hasAddress ? *project.siteAddress : QStringLiteral("No site address recorded"),
                         "projectHeroAddress", hero));
    heroRow->addLayout(heroTexts, 1);
    auto* heroPanel = new PortalPanel(hero, QMargins(20, 18, 20, 18), false, body);
    heroPanel->setObjectName(QStringLiteral("projectHeroBand"));
    layout->addWidget(heroPanel);

    // The four figures, equal in width.
    auto* figures = new QWidget(body);
    auto* figureRow = new QHBoxLayout(figures);
    figureRow->setContentsMargins(0, 0, 0, 0);
    figureRow->setSpacing(12);
    // Made without a parent because workspaceFigure adopts it as the extra of the status tile. A
    // click opens the status selector.
    auto* badge =
        new StatusBadge(projectStatusLabel(project.status), statusColour, [this] { changeStatus(); });
    badge->setObjectName(QStringLiteral("statusBadge"));
    const QColor neutral(0x47, 0x55, 0x69);
    figureRow->addWidget(workspaceFigure("statusFigure", QStringLiteral("\u25C9"), statusColour,
                                         QStringLiteral("Status"), projectStatusLabel(project.status), badge,
                                         figures),
                         1);
    figureRow->addWidget(workspaceFigure("startOnSiteFigure", QStringLiteral("\u25B6"), neutral,
                                         QStringLiteral("Start on site"),
                                         projectOverviewDateText(project.projectStartDate), nullptr, figures),
                         1);
    figureRow->addWidget(workspaceFigure("proposedHandoverFigure", QStringLiteral("\u2691"), neutral,
                                         QStringLiteral("Proposed handover"),
                                         projectOverviewDateText(project.proposedHandoverDate), nullptr,
                                         figures),
                         1);
    figureRow->addWidget(workspaceFigure("contractValueFigure", QStringLiteral("\u00A3"), neutral,
                                         QStringLiteral("Contract / PO value net"),
                                         projectHeadlineValueText(project), nullptr, figures),
                         1);
    layout->addWidget(figures);

    layout->addWidget(new design::DesignWorkspaceLink(
        project.procurementRoute, project.contractorDesign, [this] { openDesignWorkspace(); }, body));
    // Each card carries its route and whether the target wants the project itself; openModule acts
    // on both.
    layout->addWidget(new ProjectModuleLauncher(
        projectModuleCards(project.id),
        [this](const ProjectModuleCard& card) { openModule(card.route, card.handsOnProject); }, body));
    // Takes up the spare height, so the panels stay together at the top of a tall window.
    layout->addStretch();
    return body;
}

// Seen only while there is neither a loaded project nor a handed-in one.
QWidget* ProjectWorkspacePage::buildLoading() {
    return buildPlainFrame(QStringLiteral("Opening project"), QStringLiteral("Loading project workspace."),
                           new CorvaneLoadingState(QStringLiteral("Opening project workspace")), QStringLiteral("projectLoadingFrame"));
}

QWidget* ProjectWorkspacePage::buildError() {
    auto* content = new QWidget();
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* text = new QLabel(
        QStringLiteral("We couldn\u2019t load this project. Check your connection and try again."), content);
    text->setObjectName(QStringLiteral("projectErrorText"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* retry = new QPushButton(QStringLiteral("Retry"), content);
    retry->setObjectName(QStringLiteral("retryProjectButton"));
    // Retry only invalidates the provider. The watch set up in the constructor reports what
    // follows, and onProject picks the next frame from that.
    connect(retry, &QPushButton::clicked, this,
            [this] { m_container.invalidate(projectProvider(m_projectId)); });
    layout->addWidget(retry, 0, Qt::AlignLeft);
    // The outer widget holds the panel above a stretch, so the panel keeps its own height instead
    // of filling the page.
    auto* body = new QWidget();
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(new PortalPanel(content, QMargins(24, 22, 24, 22), false, body));
    bodyLayout->addStretch();

    return buildPlainFrame(QStringLiteral("Project unavailable"), QStringLiteral("The project workspace could not be loaded."), body,
                           QStringLiteral("projectErrorFrame"));
}

// Shared by the loading and error frames, which have a title and a body but no project actions.
QWidget* ProjectWorkspacePage::buildPlainFrame(const QString& title, const QString& subtitle, QWidget* child,
                                               const QString& objectName) {
    DesktopPortalShell::Options shell;
    shell.title = title;
    shell.subtitle = subtitle;
    shell.currentRoute = kRegisterRoute;
    shell.child = child;
    shell.homeRoute = QStringLiteral("/dashboard");
    auto* frame = new DesktopPortalShell(m_container, m_options.navigator, std::move(shell), this);
    frame->setObjectName(objectName);
    // These frames have no delete button, and the remembered one belongs to the frame being
    // replaced; left set, updateDeleteOffer would go on addressing it.
    m_deleteButton = nullptr;
    return frame;
}

void ProjectWorkspacePage::openModule(const QString& route, bool handsOnProject) {
    // Stays empty unless the card asks for the project and one is shown; the target then has only
    // the route to go by.
    std::any extra;
    if (handsOnProject && m_shown) {
        extra = *m_shown;
    }
    // The route decides between push and go. Both callbacks are optional, and a missing one makes
    // the click do nothing.
    const Navigate& move = opensAboveOverview(route) ? m_options.push : m_options.go;
    if (move) {
        move(route, std::move(extra));
    }
}

void ProjectWorkspacePage::leaveForRegister() {
    if (m_options.go) {
        m_options.go(kRegisterRoute, {});
    }
}

void ProjectWorkspacePage::openDesignWorkspace() {
    // One design workspace at a time, and only if the options supplied a way to build its page.
    if (m_designWorkspace || !m_options.designWorkspacePage) {
        return;
    }
    // The holder owns both the back button and the design page, so deleting it on close removes
    // them together.
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("designWorkspaceHolder"));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* back = new QPushButton(QStringLiteral("Back to project overview"), holder);
    back->setObjectName(QStringLiteral("designWorkspaceBack"));
    back->setProperty("buttonKind", QStringLiteral("text"));
    connect(back, &QPushButton::clicked, this, &ProjectWorkspacePage::closeDesignWorkspace);
    layout->addWidget(back, 0, Qt::AlignLeft);
    layout->addWidget(m_options.designWorkspacePage(m_projectId, holder), 1);
    m_designWorkspace = holder;
    // Appended at the end, which leaves index 0 to the frames that showFrame may insert meanwhile.
    m_stack->addWidget(holder);
    m_stack->setCurrentWidget(holder);
}

void ProjectWorkspacePage::closeDesignWorkspace() {
    if (!m_designWorkspace) {
        return;
    }
    QWidget* holder = m_designWorkspace;
    // Cleared before anything else, since showFrame reads this pointer to decide whether a new
    // shell may come to the front.
    m_designWorkspace = nullptr;
    m_stack->removeWidget(holder);
    // The Back button whose click runs this method sits inside the holder, so the holder has to
    // last until that click is over.
    holder->deleteLater();
    // This may be a newer shell than the one the user left, as frames can change while the design
    // workspace is open.
    m_stack->setCurrentWidget(m_shell);
}

QCoro::Task<void> ProjectWorkspacePage::editProject() {
    if (!m_shown) {
        co_return;
    }
    ProjectFormOptions options;
    // The form gets its own copy, so a frame swap while it is open does not change what is being
    // edited.
    options.project = *m_shown;
    ProviderContainer& container = m_container;
    const ProjectFormSaver saver = projectFormSaver(container);
    // Nothing of the page is touched after this wait, so no check that it still exists is needed;
    // code added below would need one.
    co_await showProjectFormSheet(this, container, options, saver);
}

QCoro::Task<void> ProjectWorkspacePage::changeStatus() {
    if (!m_shown) {
        co_return;
    }
    // Copied out because m_shown can be replaced while the selector is open.
    const ProjectStatus status = m_shown->status;
    const QString projectId = m_shown->id;
    co_await showStatusSelectorSheet(this, m_container, status, projectId);
}

QCoro::Task<void> ProjectWorkspacePage::archiveProject() {
    // Hands back the shared coroutine's task directly; only the removal kind separates archive
    // from delete.
    return removeProject(Removal::Archive);
}

QCoro::Task<void> ProjectWorkspacePage::deleteProject() {
    return removeProject(Removal::Delete);
}

// The common path for archive and delete: ask, write, mark the lists stale, then leave for the
// register. A refusal or a failed write ends it early, with the page left where it is.
QCoro::Task<void> ProjectWorkspacePage::removeProject(Removal removal) {
    if (!m_shown) {
        co_return;
    }
    const bool deletes = removal == Removal::Delete;
    // A copy, so the question and the write concern the same project even if the page shows
    // another state by then.
    const Project project = *m_shown;
    // Tells after each wait whether the page still exists; its members may be used only once this
    // has been tested.
    ResumeGuard<ProjectWorkspacePage> self(this);
    // The container may be replaced while the question is open or the write runs.
    const std::weak_ptr<ProviderContainer*> life = m_container.life();
    const QString title = deletes ? QStringLiteral("Delete project permanently?") : QStringLiteral("Archive project?");
    const QString message =
        deletes ? QStringLiteral("This permanently deletes ") + project.projectName +
                      QStringLiteral(" and its linked project records. Use archive if you may need it later.")
                : QStringLiteral("This will remove ") + project.projectName +
                      QStringLiteral(" from the live project register without permanently deleting it.");
    const QString confirmLabel = deletes ? QStringLiteral("Delete") : QStringLiteral("Archive");
    const bool confirmed = co_await confirmProjectAction(this, title, message, confirmLabel, deletes);
    // From here the container is reached through the life token instead of m_container. No wait
    // lies between this check and the locks below; one added there would call for a new check.
    if (!confirmed || !self || life.expired()) {
        co_return;
    }
    // Not held across the wait below: a held lock would keep `life` unexpired past the container.
    const std::shared_ptr<ProjectsRepository> repository = (**life.lock()).read(projectsRepositoryProvider);
    // Read after the confirmation, so a role that changed while the question was open is the one
    // passed on. It stays empty if the member is not loaded, and deleteProject is handed that as
    // it is.
    std::optional<permissions::WorkspaceMember> currentMember;
    if (deletes) {
        const auto member = (**life.lock()).read(permissions::currentWorkspaceMemberProvider);
        if (member.valueIfAny()) {
            currentMember = *member.valueIfAny();
        }
    }
    // Kept outside the handler, so the outcome is dealt with after the try block and the exception
    // lives until its text has been shown.
    std::exception_ptr failure;
    try {
        if (deletes) {
            co_await repository->deleteProject(project.id, currentMember);
        } else {
            co_await repository->archiveProject(project.id);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // On failure nothing is invalidated. The message needs the page as its host, so it is
        // dropped if the page has gone.
        if (self) {
            showCorvaneSnackBar(self, workspaceFailureText(failure), std::chrono::seconds(4));
        }
        co_return;
    }
    // Depends on the container and not on the page: if the user leaves during the write, the
    // project list is still marked stale.
    if (const std::shared_ptr<ProviderContainer*> after = life.lock()) {
        (**after).invalidate(projectsProvider);
        // An archived project still exists and its own entry is read again; a deleted one's is left.
        if (!deletes) {
            (**after).invalidate(projectProvider(project.id));
        }
    }
    // Comes last because navigating away may end the page, and nothing after it touches the page
    // or the container.
    if (self) {
        self->leaveForRegister();
    }
}

} // namespace corvane::projects
