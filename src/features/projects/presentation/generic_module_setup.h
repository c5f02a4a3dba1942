#pragma once

// The set-up of a module that is not built yet: a status, "Start blank" or "Duplicate from
// former project", and the next step. The choices live only in the page's memory.

#include "features/projects/domain/project.h"
#include "features/projects/domain/project_module_type.h"
#include "features/projects/presentation/project_module_setup_state.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace corvane::projects {

class GenericModuleSetup : public QWidget {
    Q_OBJECT

public:
    GenericModuleSetup(ProjectModuleType module, const Project& project, QList<Project> sources,
                       const ProjectModuleSetupState& state, QWidget* parent = nullptr);

    void showState(const ProjectModuleSetupState& state);

    // The status panel's title for `state`: "Not set up", "Blank <noun> created" or "Duplicated
    // from <source name>" ("project" when the source is no longer listed).
    static QString statusTitle(ProjectModuleType module, const QList<Project>& sources, const ProjectModuleSetupState& state);

signals:
    void blankRequested();
    void sourceChosen(const QString& projectId);
    void duplicateRequested();

private:
    ProjectModuleType m_module;
    QList<Project> m_sources;
    QLabel* m_status = nullptr;
    QComboBox* m_source = nullptr;
    QPushButton* m_duplicate = nullptr;
};

} // namespace corvane::projects
