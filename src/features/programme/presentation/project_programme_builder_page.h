#pragma once

// The route's page of a project's programme planner: fetches the project and what a new
// programme starts from, then shows the planner page.

#include "features/programme/presentation/programme_planner_page.h"

#include "core/state/async_value.h"
#include "features/programme/domain/programme_task.h"
#include "features/projects/domain/project.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace corvane::programme {

struct ProgrammeBuilderOpening {
    QString projectId;
    // The record when the caller has it; else it is fetched.
    std::optional<projects::Project> project;
    // "blank" starts a blank programme; any other mode counts as none (a PDF import's rows come
    // from the project's import draft).
    std::optional<QString> mode;
    // The project whose programme is copied; the built-in example counts as none.
    std::optional<QString> sourceProjectId;
    PlannerBackSettings back;

    bool blankProgramme() const { return mode == QStringLiteral("blank"); }
    // The source to copy from, when there is one.
    std::optional<QString> source() const;
};

// The planner page's arguments for the project, its import draft and what the source gave.
ProgrammePlannerPageArguments plannerArgumentsFor(const projects::Project& project, const ProgrammeBuilderOpening& opening,
                                                  const QList<ProgrammeTask>& importDraft,
                                                  const QList<ProgrammeTask>& sourceTasks,
                                                  const std::optional<QString>& sourceStateJson);

class ProjectProgrammeBuilderPage : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kExampleProgrammeSource = "corvane-example-programme";

    ProjectProgrammeBuilderPage(ProviderContainer& container, PageNavigator* navigator, ProgrammeBuilderOpening opening,
                                QWidget* parent = nullptr);

    const ProgrammeBuilderOpening& opening() const { return m_opening; }
    // The planner page once the project and its source are in; none before.
    ProgrammePlannerPage* plannerPage() const { return m_planner; }

private:
    enum class Frame { none, projectLoading, projectFailed, sourceLoading };
    void render();
    void showFrame(Frame frame, const QString& errorText);

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    ProgrammeBuilderOpening m_opening;
    AsyncValue<projects::Project> m_project;
    QList<ProgrammeTask> m_importDraft;
    AsyncValue<QList<ProgrammeTask>> m_sourceTasks;
    AsyncValue<std::optional<QString>> m_sourceState;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_shown = nullptr;
    QPointer<QObject> m_watchers;
    Frame m_frame = Frame::none;
    ProgrammePlannerPage* m_planner = nullptr;
};

} // namespace corvane::programme
