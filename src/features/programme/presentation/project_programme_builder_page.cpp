/*
 * Gathers what a planner page starts from, the project, an import draft and the tasks and state of
 * a programme to copy, and opens the planner once they are in. Values arrive through watchers that
 * store them in members and call render() again. render() shows a loading or failure frame until
 * the project is there and neither source value is loading; then it builds the planner page from
 * plannerArgumentsFor(), drops the watchers and does nothing on later calls. At most one widget, a
 * frame or the planner, is kept in m_shown.
 */
#include "features/programme/presentation/project_programme_builder_page.h"

#include "core/backend/backend_error.h"

#include "features/programme/data/programme_pdf_import_provider.h"
#include "features/programme/data/programme_project_provider.h"
#include "features/programme/data/programme_state_provider.h"
#include "features/programme/data/programme_tasks_provider.h"

#include "core/state/watch_with.h"
#include "core/theme/portal_theme.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/progress_ring.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvane::programme {

// Both the watchers and the planner's arguments ask here, so the example's id never reaches the
// source providers and the page opens as one without a source.
std::optional<QString> ProgrammeBuilderOpening::source() const {
    if (!sourceProjectId || *sourceProjectId == QLatin1String(ProjectProgrammeBuilderPage::kExampleProgrammeSource)) {
        return std::nullopt;
    }
    return sourceProjectId;
}

ProgrammePlannerPageArguments plannerArgumentsFor(const projects::Project& project, const ProgrammeBuilderOpening& opening,
                                                  const QList<ProgrammeTask>& importDraft,
                                                  const QList<ProgrammeTask>& sourceTasks,
                                                  const std::optional<QString>& sourceStateJson) {
    // Imported rows win over a source: with 3 rows in the draft and 10 in the source, the planner
    // gets the 3 and alignToStartOnSite is set either way.
    const bool hasSource = opening.source().has_value();
    const bool fromImport = !importDraft.isEmpty();
    ProgrammePlannerPageArguments arguments;
    arguments.projectId = opening.projectId;
    arguments.projectName = project.projectName;
    arguments.projectAddress = project.siteAddress;
    if (project.projectStartDate) {
        // The day is taken in the device's time zone: an instant of 23:30 UTC on 30 June gives 1
        // July at UTC+1.
        arguments.projectStartDate = project.projectStartDate->toQDateTime().toLocalTime().date();
    }
    arguments.projectWorkspaceId = project.workspaceId;
    arguments.fromPdfImport = fromImport;
    arguments.programmeTasks = fromImport ? importDraft : sourceTasks;
    // The source's state goes only with the source's rows, so imported rows are never paired with
    // the state of another programme.
    if (!fromImport) {
        arguments.sourceStateJson = sourceStateJson;
    }
    arguments.blankProgramme = opening.blankProgramme();
    // The saved programme is loaded only when nothing else gives the content. A source, blank mode
    // or a non-empty draft each turn this off; otherwise stored rows would compete with the new
    // ones.
    arguments.loadSavedProgramme = !hasSource && !opening.blankProgramme() && !fromImport;
    arguments.alignToStartOnSite = hasSource || fromImport;
    return arguments;
}

ProjectProgrammeBuilderPage::ProjectProgrammeBuilderPage(ProviderContainer& container, PageNavigator* navigator,
                                                         ProgrammeBuilderOpening opening, QWidget* parent)
    : QWidget(parent), m_container(container), m_navigator(navigator), m_opening(std::move(opening)) {
    setObjectName(QStringLiteral("projectProgrammeBuilderPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Each watcher goes with the planner page's start: from then on the planner's State owns
    // the programme, and a later reload of the project or the source changes nothing.
    auto* watchers = new QObject(this);
    // A project handed in by the caller is wrapped as loaded data, so render() treats both cases
    // alike. It is not watched, so this page does not see later changes to the record.
    if (m_opening.project) {
        m_project = AsyncValue<projects::Project>::data(*m_opening.project);
    } else {
        watchWith(watchers, m_container, programmeProjectProvider(m_opening.projectId),
                  [this](const AsyncValue<projects::Project>& value) {
                      m_project = value;
                      render();
                  });
    }
    // The draft is a plain list, not an AsyncValue, so render() has no loading state to wait for
    // here: an empty list simply means no import.
    watchWith(watchers, m_container, programmePdfImportDraftProvider(m_opening.projectId),
              [this](const QList<ProgrammeTask>& draft) {
                  m_importDraft = draft;
                  render();
              });
    if (const std::optional<QString> source = m_opening.source()) {
        watchWith(watchers, m_container, programmeTasksProvider(*source), [this](const AsyncValue<QList<ProgrammeTask>>& value) {
            m_sourceTasks = value;
            render();
        });
        watchWith(watchers, m_container, programmeStateJsonProvider(*source),
                  [this](const AsyncValue<std::optional<QString>>& value) {
                      m_sourceState = value;
                      render();
                  });
    } else {
        // Without a source both values count as loaded and empty, so the loading test in render()
        // cannot hold the page back.
        m_sourceTasks = AsyncValue<QList<ProgrammeTask>>::data({});
        m_sourceState = AsyncValue<std::optional<QString>>::data(std::nullopt);
    }
    m_watchers = watchers;
    render();
}

// The order of the checks decides what shows: a project error first, then a missing project, then
// a loading source. Once m_planner is set each call returns at once, so a late value cannot
// replace a programme being edited.
void ProjectProgrammeBuilderPage::render() {
    if (m_planner || !m_layout) {
        return;
    }
    if (m_project.hasError()) {
        showFrame(Frame::projectFailed, backend::userFacingFailureText(m_project.error()));
        return;
    }
    const projects::Project* project = m_project.valueIfAny();
    if (!project) {
        showFrame(Frame::projectLoading, {});
        return;
    }
    if (m_sourceTasks.isLoading() || m_sourceState.isLoading()) {
        showFrame(Frame::sourceLoading, {});
        return;
    }
    // A source that could not be fetched gives nothing: the planner starts as without one.
    const QList<ProgrammeTask> sourceTasks = m_sourceTasks.hasData() ? *m_sourceTasks.valueIfAny() : QList<ProgrammeTask>{};
    const std::optional<QString> sourceState = m_sourceState.hasData() ? *m_sourceState.valueIfAny() : std::nullopt;
    ProgrammePlannerPageArguments arguments = plannerArgumentsFor(*project, m_opening, m_importDraft, sourceTasks, sourceState);
    // This may run inside a callback of one of these watchers, so they are deleted later from the
    // event loop, not here. A value that arrives before that stops at the m_planner check.
    if (m_watchers) {
        m_watchers->deleteLater();
    }
    delete m_shown;
    m_frame = Frame::none;
    m_planner = new ProgrammePlannerPage(m_container, m_navigator, std::move(arguments), m_opening.back, this);
    m_shown = m_planner;
    m_layout->addWidget(m_planner);
    // Cleared only after m_planner is set: the draft's watcher may still be alive, and a render()
    // it causes must find the planner in place.
    if (!m_importDraft.isEmpty()) {
        // The planner now holds the imported rows: a later opening (Back, Forward) shows what
        // was saved instead of importing them over it again.
        m_container.set(programmePdfImportDraftProvider(m_opening.projectId), QList<ProgrammeTask>());
    }
}

void ProjectProgrammeBuilderPage::showFrame(Frame frame, const QString& errorText) {
    // The same loading frame is kept as it is, so its spinner does not start over with each value.
    // A failure is built again because its text may differ.
    if (m_frame == frame && frame != Frame::projectFailed) {
        return;
    }
    m_frame = frame;
    QWidget* body = nullptr;
    QString title = QStringLiteral("Programme Planner");
    QString subtitle;
    if (frame == Frame::projectFailed) {
        title = QStringLiteral("Programme unavailable");
        subtitle = QStringLiteral("The project programme could not be loaded.");
        auto* text = new QLabel(errorText);
        text->setObjectName(QStringLiteral("programmeUnavailableError"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        // The alarm red, deepened or lightened just enough to read on the panel of this page's theme.
        text->setStyleSheet(QStringLiteral("color: %1;").arg(PortalTheme::accentText(QColor(0xEF, 0x44, 0x44), this).name()));
        body = topAligned(new PortalPanel(text, QMargins(20, 18, 20, 18)));
    } else {
        subtitle = frame == Frame::projectLoading ? QStringLiteral("Loading project programme.")
                                                  : QStringLiteral("Copying former project programme.");
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 40, 0, 40);
        auto* spinner = new ProgressRing;
        spinner->setObjectName(QStringLiteral("programmeBuilderSpinner"));
        spinner->setFixedSize(36, 36);
        column->addWidget(spinner, 0, Qt::AlignCenter);
        body = holder;
    }
    // While the project is loading or has failed there may be no record, and the shell is then
    // built without a project name.
    const projects::Project* project = m_project.valueIfAny();
    DesktopPortalShell* shell =
        plannerPortalFrame(m_container, m_navigator, title, subtitle, m_opening.projectId,
                           project ? std::optional<QString>(project->projectName) : std::nullopt, m_opening.back, body, this);
    shell->setObjectName(QStringLiteral("programmeBuilderFrame"));
    // The old frame goes only after the new shell is built; m_shown then names the widget that the
    // next showFrame() or render() has to delete.
    delete m_shown;
    m_shown = shell;
    m_layout->addWidget(shell);
}

} // namespace corvane::programme
