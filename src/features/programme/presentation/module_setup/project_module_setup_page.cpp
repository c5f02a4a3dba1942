/*
 * Draws a project module's set-up page as one frame at a time, chosen from watched provider
 * values. A watcher stores its value and calls render(), which asks nextFrame() for the fitting
 * frame and swaps it in through show() only if the frame or what it was built from has changed.
 * Choices made inside a set-up body take another path: updateState() edits m_state and passes it
 * to the living body without a rebuild. The programme builder can stand in the page's place, be
 * pushed above the current frame in the same stack, or be reached by route. Rendering works only
 * while m_watchers is set, which bounds it to the time between construction and destruction.
 */
#include "features/programme/presentation/module_setup/project_module_setup_page.h"

#include "core/backend/backend_error.h"
#include "core/navigation/page_navigator.h"
#include "core/state/watch_with.h"
#include "features/programme/data/programme_project_provider.h"
#include "features/programme/data/programme_state_provider.h"
#include "features/programme/presentation/module_setup/programme_workbench.h"
#include "features/programme/presentation/programme_defaults_dialog.h"
#include "features/programme/presentation/project_programme_builder_page.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/presentation/generic_module_setup.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/progress_ring.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace corvane::projects {
namespace {

const QString kTenderBackLabel = QStringLiteral("Back to pre-construction tender");

QWidget* moduleSetupSpinner() {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("moduleSetupSpinner"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 40, 0, 40);
    auto* spinner = new ProgressRing;
    spinner->setFixedSize(36, 36);
    column->addWidget(spinner, 0, Qt::AlignCenter);
    return holder;
}

} // namespace

ProjectModuleSetupPage::ProjectModuleSetupPage(ProviderContainer& container, Opening opening, Options options, QWidget* parent)
    : QWidget(parent), m_container(container), m_opening(std::move(opening)), m_options(std::move(options)),
      m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("projectModuleSetupPage"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    // Kept in a local until every watch is registered. A watch that reports straight away then
    // only stores its value, because render() returns while m_watchers is null, and the single
    // render() at the end draws from all of them together.
    auto* watchers = new QObject(this);
    const QString& id = m_opening.projectId;
    const bool programme = m_opening.module == ProjectModuleType::programme;
    const auto onProject = [this](const AsyncValue<Project>& value) {
        m_project = value;
        render();
    };
    // A project handed in is used as it stands: no project provider is watched, so m_project keeps
    // this value for the page's life.
    if (m_opening.project) {
        m_project = AsyncValue<Project>::data(*m_opening.project);
    } else if (programme) {
        watchWith(watchers, container, programme::programmeProjectProvider(id), onProject);
    } else {
        watchWith(watchers, container, projectProvider(id), onProject);
    }
    watchWith(watchers, container, projectsProvider, [this](const AsyncValue<QList<Project>>& value) {
        m_projects = value;
        render();
    });
    watchWith(watchers, container, programme::programmeTitleDefaultsProvider,
              [this](const programme::ProgrammeTitleDefaults& value) {
                  m_defaults = value;
                  render();
              });
    // Other modules leave m_programmeExists untouched, and nextFrame() returns before reading it
    // for them.
    if (programme) {
        watchWith(watchers, container, programme::programmeStateExistsProvider(id), [this](const AsyncValue<bool>& value) {
            m_programmeExists = value;
            render();
        });
    }
    m_watchers = watchers;
    render();
}

ProjectModuleSetupPage::~ProjectModuleSetupPage() {
    // No frame is built for a change that arrives while the page's children go.
    delete m_watchers;
    // Null again, so a later call of render() returns at its first test.
    m_watchers = nullptr;
}

// Both can exist at once, since the in-place builder may be built underneath a pushed one. The
// pushed one is on top and therefore wins.
programme::ProjectProgrammeBuilderPage* ProjectModuleSetupPage::builder() const {
    return m_pushedBuilder ? m_pushedBuilder.data() : m_builder.data();
}

ProjectModuleSetupPage::Frame ProjectModuleSetupPage::nextFrame() const {
    // A project value in hand wins over an error, so the error frame appears only when there is
    // nothing to show. The frames past this test may therefore dereference m_project.valueIfAny().
    if (!m_project.valueIfAny()) {
        return m_project.hasError() ? Frame::error : Frame::loading;
    }
    if (m_opening.module != ProjectModuleType::programme) {
        return Frame::setUp;
    }
    // With the project loaded, a pending check gives checkingProgramme, an answer of true gives
    // builder and false gives setUp.
    if (const bool* exists = m_programmeExists.valueIfAny()) {
        return *exists ? Frame::builder : Frame::setUp;
    }
    // A check that failed leaves the project without a known programme: the workbench.
    return m_programmeExists.hasError() ? Frame::setUp : Frame::checkingProgramme;
}

void ProjectModuleSetupPage::render() {
    if (!m_watchers) {
        return; // still being built, or going
    }
    const Frame next = nextFrame();
    // m_current is null before the first frame, so the first render always builds, even though
    // m_frame already starts as loading.
    const bool same = m_current && next == m_frame;
    switch (next) {
    case Frame::loading:
    case Frame::checkingProgramme:
        if (!same) {
            show(next, next == Frame::loading ? buildLoading(false) : buildChecking());
        }
        break;
    case Frame::error:
        // A second failure with other words rebuilds the frame; the same message again leaves it
        // alone.
        if (!same || m_project.errorMessage() != m_errorShown) {
            m_errorShown = m_project.errorMessage();
            show(next, buildLoading(true));
        }
        break;
    case Frame::builder:
        // Built once and then left alone while the frame stays the same. Later project or defaults
        // values do not replace it, so whatever the builder holds is not thrown away by a provider
        // update.
        if (!same) {
            show(next, buildBuilderInPlace());
        }
        break;
    case Frame::setUp: {
        // Everything the body is built from except m_state, which updateState() delivers by
        // itself. A change to this project's own entry in the project list leaves the sources
        // equal, because sourceList() drops it, and so causes no rebuild by itself.
        auto inputs = std::make_tuple(*m_project.valueIfAny(), sourceList(), m_defaults);
        if (!same || inputs != m_setUpInputs) {
            QWidget* frame = buildSetUp();
            show(next, frame);
            // Stored after show(), which resets it. Set any earlier it would be lost, and every
            // following render would rebuild the frame.
            m_setUpInputs = std::move(inputs);
        }
        break;
    }
    }
}

// Makes content the page's frame and retires the previous one. The order matters: content joins
// the stack before it can be made current, and the old frame leaves only after that.
void ProjectModuleSetupPage::show(Frame frame, QWidget* content) {
    QWidget* previous = m_current;
    m_frame = frame;
    m_current = content;
    m_setUpInputs.reset();
    // buildSetUp() has already pointed these at the new body, so they are kept for that frame. For
    // the others they are cleared, or updateState() would go on feeding a body that is on its way
    // out.
    if (frame != Frame::setUp) {
        m_workbench = nullptr;
        m_generic = nullptr;
    }
    // Null when the content is not a portal shell.
    m_shell = qobject_cast<DesktopPortalShell*>(content);
    // Frames go in at the bottom and a pushed builder is added at the end. While one is open, the
    // new frame waits under it and does not come into view.
    m_stack->insertWidget(0, content);
    if (!m_pushedBuilder) {
        m_stack->setCurrentWidget(content);
    }
    if (previous) {
        m_stack->removeWidget(previous);
        // Out of the page at once, so nothing finds the old frame while it waits to be deleted.
        previous->hide();
        previous->setParent(nullptr);
        previous->deleteLater();
    }
}

// Projects that can be copied from: all but this one, in the list's order. The result is empty
// while the list is loading or has failed, so the set-up frame appears without waiting for it.
QList<Project> ProjectModuleSetupPage::sourceList() const {
    QList<Project> sources;
    if (const QList<Project>* projects = m_projects.valueIfAny()) {
        for (const Project& project : *projects) {
            if (project.id != m_opening.projectId) {
                sources.append(project);
            }
        }
    }
    return sources;
}

std::optional<QString> ProjectModuleSetupPage::projectName() const {
    const Project* project = m_project.valueIfAny();
    return project ? std::optional<QString>(project->projectName) : std::nullopt;
}

DesktopPortalShell* ProjectModuleSetupPage::moduleShell(QString subtitle, QWidget* body, bool withActions, bool withSidebar,
                                                        const std::optional<QString>& backTooltip) {
    DesktopPortalShell::Options shell;
    shell.title = projectModuleLabel(m_opening.module);
    shell.subtitle = std::move(subtitle);
    shell.currentRoute = projectModuleRoute(m_opening.projectId, m_opening.module);
    shell.child = body;
    if (withActions) {
        auto* back = new QPushButton(m_opening.tenderMode ? QStringLiteral("Tender workspace") : QStringLiteral("Project overview"));
        back->setObjectName(QStringLiteral("moduleSetupBackButton"));
        back->setProperty("buttonKind", QStringLiteral("outlined"));
        connect(back, &QPushButton::clicked, this, [this] {
            // In tender mode the page was opened over another screen, so it closes. Otherwise it
            // moves to the project's own route, and without a navigator the click does nothing.
            if (m_opening.tenderMode) {
                closePage();
            } else if (m_options.navigator) {
                m_options.navigator->go(QStringLiteral("/projects/") + m_opening.projectId);
            }
        });
        shell.actions = {back};
    }
    shell.projectId = m_opening.projectId;
    shell.projectName = projectName();
    shell.showProjectSidebar = withSidebar;
    shell.homeRoute = QStringLiteral("/dashboard");
    shell.backRoute = m_opening.backRoute;
    // Callers pass a tooltip whether or not there is a way back; it is used only with a back
    // route.
    if (m_opening.backRoute) {
        shell.backTooltip = backTooltip;
    }
    shell.actionsWidthFactor = 0.48;
    shell.actionsBreakpoint = 980;
    return new DesktopPortalShell(m_container, m_options.navigator, std::move(shell), this);
}

// Serves two frames: the spinner while the project loads, and the failure's text once loading has
// failed. Neither gets the back button, and both keep the project sidebar.
QWidget* ProjectModuleSetupPage::buildLoading(bool failed) {
    QWidget* body = nullptr;
    if (failed) {
        auto* text = new QLabel(backend::userFacingFailureText(m_project.error()));
        text->setObjectName(QStringLiteral("moduleSetupError"));
        // The failure's text is shown literally, so characters that look like markup are not
        // interpreted.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color: #EF4444;"));
        body = new PortalPanel(text, QMargins(20, 18, 20, 18));
    } else {
        body = moduleSetupSpinner();
    }
    const QString subtitle = failed ? QStringLiteral("The project module could not be loaded.") : QStringLiteral("Loading project module.");
    DesktopPortalShell* shell = moduleShell(subtitle, body, false, true, QStringLiteral("Back to dashboard breakdown"));
    shell->setObjectName(failed ? QStringLiteral("moduleSetupErrorFrame") : QStringLiteral("moduleSetupLoadingFrame"));
    return shell;
}

// Needs a loaded project, which nextFrame() guarantees for this frame. It leaves the sidebar out
// just as the programme's set-up frame does, so the layout holds when one follows the other.
QWidget* ProjectModuleSetupPage::buildChecking() {
    const Project& project = *m_project.valueIfAny();
    DesktopPortalShell* shell =
        moduleShell(project.projectName + QStringLiteral(" / ") + projectModuleLabel(m_opening.module), moduleSetupSpinner(), false,
                    false, QStringLiteral("Back to programme breakdown"));
    shell->setObjectName(QStringLiteral("moduleSetupCheckingFrame"));
    return shell;
}

QWidget* ProjectModuleSetupPage::buildSetUp() {
    const Project& project = *m_project.valueIfAny();
    const QList<Project> sources = sourceList();
    QWidget* body = nullptr;
    if (m_opening.module == ProjectModuleType::programme) {
        // The current m_state goes in at construction, so a rebuild caused by new inputs keeps the
        // choices already made.
        auto* workbench = new ProgrammeWorkbench(project, sources, m_defaults, m_state);
        connect(workbench, &ProgrammeWorkbench::defaultsRequested, this,
                [this] { programme::showProgrammeDefaultsDialog(this, m_container); });
        connect(workbench, &ProgrammeWorkbench::blankProgrammeRequested, this,
                [this] { openProgrammeBuilder(true, std::nullopt); });
        connect(workbench, &ProgrammeWorkbench::sourceChosen, this, [this](const QString& projectId) {
            // Capturing by reference works because updateState() runs the change before it
            // returns.
            updateState([&projectId](ProjectModuleSetupState& state) { state.selectedSourceProjectId = projectId; });
        });
        connect(workbench, &ProgrammeWorkbench::duplicateRequested, this,
                [this] { openProgrammeBuilder(false, m_state.selectedSourceProjectId); });
        // The returned task is dropped. A QCoro coroutine starts at once and runs on without its
        // Task object, so importProgrammePdf() has to report its own outcome.
        connect(workbench, &ProgrammeWorkbench::importRequested, this, [this] { importProgrammePdf(); });
        m_workbench = workbench;
        m_generic = nullptr;
        body = workbench;
    } else {
        auto* generic = new GenericModuleSetup(m_opening.module, project, sources, m_state);
        connect(generic, &GenericModuleSetup::blankRequested, this, [this] {
            updateState([](ProjectModuleSetupState& state) {
                state.started = true;
                state.duplicated = false;
                // A blank start forgets a source picked earlier; duplicating keeps it, as it names
                // the project to copy.
                state.selectedSourceProjectId.reset();
            });
        });
        connect(generic, &GenericModuleSetup::sourceChosen, this, [this](const QString& projectId) {
            updateState([&projectId](ProjectModuleSetupState& state) { state.selectedSourceProjectId = projectId; });
        });
        connect(generic, &GenericModuleSetup::duplicateRequested, this, [this] {
            updateState([](ProjectModuleSetupState& state) {
                state.started = true;
                state.duplicated = true;
            });
        });
        m_generic = generic;
        m_workbench = nullptr;
        body = generic;
    }
    DesktopPortalShell* shell = moduleShell(project.projectName + QStringLiteral(" / ") + projectModuleLabel(m_opening.module),
                                            body, true, m_opening.module != ProjectModuleType::programme,
                                            QStringLiteral("Back to programme breakdown"));
    shell->setObjectName(QStringLiteral("moduleSetupFrame"));
    return shell;
}

QWidget* ProjectModuleSetupPage::buildBuilderInPlace() {
    programme::ProgrammeBuilderOpening opening;
    opening.projectId = m_opening.projectId;
    opening.project = *m_project.valueIfAny();
    opening.back.backRoute = m_opening.backRoute;
    if (m_opening.tenderMode) {
        opening.back.backLabel = kTenderBackLabel;
        // Here there is no workbench beneath the builder, so going back closes the whole page. The
        // builder keeps this callback, hence the guarded pointer.
        opening.back.onBack = [self = QPointer<ProjectModuleSetupPage>(this)] {
            if (self) {
                self->closePage();
            }
        };
    }
    auto* builder = new programme::ProjectProgrammeBuilderPage(m_container, m_options.navigator, std::move(opening), this);
    m_builder = builder;
    return builder;
}

// Without a handed-in project this moves to the builder's route. With one, the builder is stacked
// over the page, and a second request while it is open is ignored.
void ProjectModuleSetupPage::openProgrammeBuilder(bool blankProgramme, std::optional<QString> sourceProjectId) {
    // Only a blank start names a mode here. A copy is told by its source id, and an import arrives
    // with neither.
    const std::optional<QString> mode = blankProgramme ? std::optional<QString>(QStringLiteral("blank")) : std::nullopt;
    if (!m_opening.project) {
        goToProgrammeBuilderRoute(mode, sourceProjectId);
        return;
    }
    if (m_pushedBuilder) {
        return;
    }
    programme::ProgrammeBuilderOpening opening;
    opening.projectId = m_opening.projectId;
    opening.project = m_opening.project;
    opening.mode = mode;
    opening.sourceProjectId = std::move(sourceProjectId);
    opening.back.backRoute = m_opening.backRoute;
    if (m_opening.tenderMode) {
        opening.back.backLabel = kTenderBackLabel;
        // Closes the builder: the tender's workbench is under it.
        opening.back.onBack = [self = QPointer<ProjectModuleSetupPage>(this)] {
            if (!self || !self->m_pushedBuilder) {
                return;
            }
            QWidget* pushed = self->m_pushedBuilder;
            // Cleared before the stack changes, so builder() stops reporting it and show() may
            // bring frames forward again.
            self->m_pushedBuilder = nullptr;
            self->m_stack->removeWidget(pushed);
            pushed->hide();
            // Deleted later because this callback belongs to the builder and can be running from
            // inside it.
            pushed->deleteLater();
            // The frame below may have been replaced meanwhile. If the programme came to exist
            // while the builder was open, this reveals the in-place builder and not the workbench.
            if (self->m_current) {
                self->m_stack->setCurrentWidget(self->m_current);
            }
        };
    }
    auto* builder = new programme::ProjectProgrammeBuilderPage(m_container, m_options.navigator, std::move(opening), this);
    m_pushedBuilder = builder;
    m_stack->addWidget(builder);
    m_stack->setCurrentWidget(builder);
}

void ProjectModuleSetupPage::goToProgrammeBuilderRoute(const std::optional<QString>& mode,
                                                       const std::optional<QString>& sourceProjectId) {
    // The route is told only whether there is a back route, not which one. Without a navigator
    // nothing happens.
    if (m_options.navigator) {
        m_options.navigator->go(programmeBuilderRouteFor(m_opening.projectId, mode, sourceProjectId, m_opening.backRoute.has_value()));
    }
}

// Changes m_state and then shows it in the set-up body, if there is one. It never calls render();
// with no body alive the change just stays in m_state until buildSetUp() next reads it.
void ProjectModuleSetupPage::updateState(const std::function<void(ProjectModuleSetupState&)>& change) {
    change(m_state);
    if (m_workbench) {
        m_workbench->showState(m_state);
    }
    if (m_generic) {
        m_generic->showState(m_state);
    }
}

// The opener's own close comes first, and the navigator's pop is used only when none was given.
// With neither, the page stays.
void ProjectModuleSetupPage::closePage() {
    if (m_options.close) {
        m_options.close();
    } else if (m_options.navigator) {
        m_options.navigator->pop();
    }
}

} // namespace corvane::projects
