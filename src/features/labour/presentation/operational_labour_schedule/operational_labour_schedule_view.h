#pragma once

#include "features/labour/presentation/operational_labour_schedule/operational_schedule_table.h"
#include "features/projects/domain/project.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

class QVBoxLayout;

namespace corvane::labour {

class LabourModelController;
class OperationalScheduleTableModel;

// The operational view of the labour model page: without weeks only "Set the project dates
// first"; otherwise the introduction, the five figures and the weekly labour schedule, whose
// cells open the week editor and whose rows rename and delete their labour type. Rebuilt from
// the controller whenever what it shows has changed; the sideways scroll position is kept.
class OperationalLabourScheduleView : public QWidget {
    Q_OBJECT

public:
    OperationalLabourScheduleView(LabourModelController& controller, projects::Project project,
                                  QWidget* parent = nullptr);

    const OperationalScheduleTableModel& tableModel() const { return *m_tableModel; }
    OperationalScheduleTable* table() const { return m_table; }
    // The project as saved since: its dates set the weeks, so the schedule follows them.
    void setProject(projects::Project project);

private:
    void refresh();
    void build();
    QWidget* datesPanel();
    QWidget* figures();
    QWidget* schedulePanel();

    QPointer<LabourModelController> m_controller;
    projects::Project m_project;
    OperationalScheduleTableModel* m_tableModel = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_content;
    QPointer<OperationalScheduleTable> m_table;
    std::string m_shown;
};

} // namespace corvane::labour
