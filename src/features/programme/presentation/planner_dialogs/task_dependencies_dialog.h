#pragma once

// "Task dependencies": every other row as a candidate predecessor of the edited row, each with
// its tick, link type and lag.

#include "features/programme/presentation/programme_calendar_dialog.h"
#include "features/programme/presentation/planner_services.h"

#include <qcoro/qcorotask.h>

#include <QMap>

#include <optional>

class QVBoxLayout;

namespace corvane::programme {

class DependencyEditorRow;

class TaskDependenciesDialog : public ProgrammeCalendarDialog {
    Q_OBJECT

public:
    TaskDependenciesDialog(DependencyEditorRequest request, QWidget* parent);

    // The links as edited, by predecessor id; links to rows that were no candidates unchanged.
    QList<TaskDependency> links() const { return m_links.values(); }

private:
    // Puts a fresh row for the candidate at `index` in place of the one that reported.
    void showCandidate(int index);

    DependencyEditorRequest m_request;
    QMap<int, TaskDependency> m_links;
    QVBoxLayout* m_rowsLayout;
    QList<DependencyEditorRow*> m_rows;
};

// Shows the dialog over `parent`; the links for "Save links", none for "Cancel".
QCoro::Task<std::optional<QList<TaskDependency>>> askTaskDependencies(QWidget* parent, DependencyEditorRequest request);

} // namespace corvane::programme
