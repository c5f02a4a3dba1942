#pragma once

// The programme set-up workbench of a project without a programme: its title-page defaults and
// the three ways to start (blank, a former project's copy, an imported programme PDF).

#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"
#include "features/projects/presentation/project_module_setup_state.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace corvane::projects {

// Shows the project, the source list and the defaults it was built with; the page's state
// arrives through showState. It decides nothing: each choice is reported.
class ProgrammeWorkbench : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCardMinimumHeight = 218;
    static constexpr int kChipValueWidth = 240;

    ProgrammeWorkbench(const Project& project, QList<Project> sources, const programme::ProgrammeTitleDefaults& defaults,
                       const ProjectModuleSetupState& state, QWidget* parent = nullptr);

    void showState(const ProjectModuleSetupState& state);

    // "Label: value" of the defaults chips, in order.
    static QStringList defaultsChipTexts(const Project& project, const programme::ProgrammeTitleDefaults& defaults);

signals:
    void defaultsRequested();
    void blankProgrammeRequested();
    void sourceChosen(const QString& projectId);
    void duplicateRequested();
    void importRequested();

private:
    QWidget* header(const Project& project);
    QWidget* chips(const Project& project, const programme::ProgrammeTitleDefaults& defaults);
    QWidget* optionCards();

    QList<Project> m_sources;
    QComboBox* m_source = nullptr;
    QPushButton* m_duplicate = nullptr;
    QPushButton* m_import = nullptr;
};

} // namespace corvane::projects
