#pragma once

// The page of "/projects/:id/delay-log", titled "Project Event Register": the project's formal
// submissions, potential delay signals and linked commercial time, in the delay workspace. The
// page's state lives in its DelayLogController; the page draws it and forwards input.

#include "core/state/async_value.h"
#include "features/actions/domain/project_action_item.h"
#include "features/delay_logs/presentation/delay_log_controller.h"
#include "features/delay_logs/presentation/delay_workspace.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::delay_logs {

// The controls whose work lives with the submission dialog, the exports and the potential events
// tab. An empty handler leaves its control disabled, but for the two submission openers, which
// then open the page's formal submission dialog, and the CSV, record PDF and source PDF actions,
// which then take the register tab's own exports.
struct DelayLogPageHandlers {
    std::function<void()> exportProjectEventPdf;
    std::function<void()> openNewSubmission;
    std::function<void(const DelayEotEvent&)> openSubmission;
    std::function<void(const DelayEotEvent&)> exportSubmissionRecord;
    std::function<void(const DelayEotEvent&)> showSourcePdfs;
    std::function<void()> exportCsv;
    std::function<QWidget*(const AsyncValue<QList<actions::ProjectActionItem>>& siteRecords)> potentialEventsBody;
};

class ProjectDelayLogPage : public QWidget {
    Q_OBJECT

public:
    // Without `project` the page watches the project by id; with it, never. `returnRoute` is where
    // the back arrow leads ("/dashboard?breakdown=delay"), else the shell's own rule.
    ProjectDelayLogPage(ProviderContainer& container, PageNavigator* navigator, QString projectId,
                        std::optional<projects::Project> project, std::optional<QString> returnRoute,
                        QWidget* parent = nullptr);
    ~ProjectDelayLogPage() override;

    DelayLogController& controller() { return *m_controller; }
    // Connects the controls of the work that carries them out; the page draws them again.
    void setHandlers(DelayLogPageHandlers handlers);
    DelayWorkspace* workspace() const { return m_workspace; }

private:
    void withSubmissionDialog(DelayLogPageHandlers& handlers);
    void renderFrame();
    void redraw();
    DelayWorkspaceHandlers workspaceHandlers();
    QList<QWidget*> projectActions(const projects::Project& project);

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    QString m_projectId;
    std::optional<QString> m_returnRoute;
    AsyncValue<projects::Project> m_project;
    AsyncValue<QList<actions::ProjectActionItem>> m_siteRecords;
    DelayLogPageHandlers m_handlers;
    DelayLogController* m_controller = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_shell = nullptr;
    DelayWorkspace* m_workspace = nullptr;
    QLabel* m_deviceCopyNote = nullptr;
    QPushButton* m_pdfButton = nullptr;
    // The frame shown: 0 loading, 1 failed, 2 the project's (with its name).
    std::optional<std::pair<int, QString>> m_shownFrame;
};

} // namespace corvane::delay_logs
