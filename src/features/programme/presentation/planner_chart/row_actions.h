#pragma once

#include <QToolButton>
#include <QWidget>

namespace corvane::programme {

class RowDragHandle;

// What the tools of an activity row show.
struct RowActionsState {
    bool taskRow = true;
    bool hasDependencies = false;
    bool hasSegments = false;
    bool linkMode = false;
};

// An activity row's tools, left to right: the drag handle, "Add row below", the dependency
// button, the split button (disabled on a milestone) and "Delete row". Nothing asks first.
class RowActions : public QWidget {
    Q_OBJECT

public:
    explicit RowActions(QWidget* parent = nullptr);

    void setState(const RowActionsState& state);
    RowDragHandle* dragHandle() const { return m_handle; }
    QToolButton* addBelow() const { return m_addBelow; }
    QToolButton* dependency() const { return m_dependency; }
    QToolButton* split() const { return m_split; }
    QToolButton* remove() const { return m_delete; }

signals:
    void moveRequested(int rows);
    void addBelowRequested();
    void dependencyRequested();
    void splitRequested();
    void deleteRequested();

private:
    RowDragHandle* m_handle;
    QToolButton* m_addBelow;
    QToolButton* m_dependency;
    QToolButton* m_split;
    QToolButton* m_delete;
    RowActionsState m_state;
    bool m_shown = false;
};

// A summary row's tools: the drag handle, the collapse toggle ("Show summary rows" while
// collapsed, "Hide summary rows" while open), "Add row to summary" and "Delete summary".
class SummaryRowActions : public QWidget {
    Q_OBJECT

public:
    explicit SummaryRowActions(QWidget* parent = nullptr);

    void setCollapsed(bool collapsed);
    RowDragHandle* dragHandle() const { return m_handle; }
    QToolButton* collapseToggle() const { return m_toggle; }
    QToolButton* addToSummary() const { return m_add; }
    QToolButton* remove() const { return m_delete; }

signals:
    void moveRequested(int rows);
    void toggleCollapsedRequested();
    void addBelowRequested();
    void deleteRequested();

private:
    RowDragHandle* m_handle;
    QToolButton* m_toggle;
    QToolButton* m_add;
    QToolButton* m_delete;
    bool m_collapsed = false;
    bool m_shown = false;
};

} // namespace corvane::programme
