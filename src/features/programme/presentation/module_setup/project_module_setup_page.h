#pragma once

#include "core/state/async_value.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"
#include "features/projects/domain/project_module_type.h"
#include "features/projects/presentation/project_module_setup_state.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <tuple>

class QStackedLayout;

namespace corvane {
class DesktopPortalShell;
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::programme {
class ProjectProgrammeBuilderPage;
}

namespace corvane::projects {

class GenericModuleSetup;
class ProgrammeWorkbench;

// Where a project's module gets started ("/projects/:id/programme", "/projects/:id/variations",
// and the pre-construction screen's tender programme). For the programme it hands over to the
// programme builder as soon as the project has a programme document; until then the workbench
// offers a blank start, a former project's copy or a reviewed programme PDF, and opens the
// builder with the choice (the builder saves). Every other module gets the generic set-up, whose
// choices are held in memory only. It lives with the programme, whose builder and dialogs it opens.
class ProjectModuleSetupPage : public QWidget {
    Q_OBJECT

public:
    static constexpr qint64 kMaximumPdfBytes = 8 * 1024 * 1024;

    struct Opening {
        QString projectId;
        ProjectModuleType module = ProjectModuleType::programme;
        // Set when the page came from the dashboard's programme breakdown.
        std::optional<QString> backRoute;
        // Handed in by a screen that has it; then the builder opens above this page instead of
        // replacing it.
        std::optional<Project> project;
        // Opened from the pre-construction screen for a tender's programme.
        bool tenderMode = false;
    };
    struct Options {
        // The shell's buttons and the builder's routes move through it; may be none. Held
        // guarded: a change of user replaces it while this page may still redraw.
        QPointer<PageNavigator> navigator;
        // Closes this page (the tender workspace's way back); none: the navigator's pop.
        std::function<void()> close;
    };
    enum class Frame { loading, error, checkingProgramme, setUp, builder };

    ProjectModuleSetupPage(ProviderContainer& container, Opening opening, Options options, QWidget* parent = nullptr);
    ~ProjectModuleSetupPage() override;

    const Opening& opening() const { return m_opening; }
    Frame frame() const { return m_frame; }
    const ProjectModuleSetupState& state() const { return m_state; }
    DesktopPortalShell* shell() const { return m_shell; }
    // The builder shown in the page's place, or opened above the workbench; none otherwise.
    programme::ProjectProgrammeBuilderPage* builder() const;

    // Opens the builder for the project: by route (replacing this page) or, when the page was
    // given a project, above it.
    void openProgrammeBuilder(bool blankProgramme, std::optional<QString> sourceProjectId);
    // Picks one PDF, refuses an empty one and one over 8 MB, reads its activities, shows them
    // for review and, once accepted, hands them to the builder through the import draft.
    QCoro::Task<void> importProgrammePdf();

private:
    Frame nextFrame() const;
    void render();
    void show(Frame frame, QWidget* content);
    QWidget* buildLoading(bool failed);
    QWidget* buildChecking();
    QWidget* buildSetUp();
    QWidget* buildBuilderInPlace();
    DesktopPortalShell* moduleShell(QString subtitle, QWidget* body, bool withActions, bool withSidebar,
                                    const std::optional<QString>& backTooltip);
    // Replaces this page with the builder's route.
    void goToProgrammeBuilderRoute(const std::optional<QString>& mode, const std::optional<QString>& sourceProjectId);
    void updateState(const std::function<void(ProjectModuleSetupState&)>& change);
    void closePage();
    QList<Project> sourceList() const;
    std::optional<QString> projectName() const;

    ProviderContainer& m_container;
    Opening m_opening;
    Options m_options;
    AsyncValue<Project> m_project;
    AsyncValue<QList<Project>> m_projects;
    AsyncValue<bool> m_programmeExists;
    programme::ProgrammeTitleDefaults m_defaults;
    ProjectModuleSetupState m_state;
    Frame m_frame = Frame::loading;
    // What the set-up frame on screen was built from: rebuilt only when it changes.
    std::optional<std::tuple<Project, QList<Project>, programme::ProgrammeTitleDefaults>> m_setUpInputs;
    QString m_errorShown;
    QStackedLayout* m_stack = nullptr;
    QPointer<QWidget> m_current;
    DesktopPortalShell* m_shell = nullptr;
    QPointer<ProgrammeWorkbench> m_workbench;
    QPointer<GenericModuleSetup> m_generic;
    QPointer<programme::ProjectProgrammeBuilderPage> m_builder;
    QPointer<programme::ProjectProgrammeBuilderPage> m_pushedBuilder;
    QObject* m_watchers = nullptr;
};

} // namespace corvane::projects
