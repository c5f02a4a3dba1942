#pragma once

#include "features/programme/domain/planner_enums.h"
#include "features/programme/presentation/planner_chart/gantt_layout.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QWidget>

class QTimer;

namespace corvane::programme {

class GanttHeaderCell;

// The row grid's 74 px header: one cell per visible column at its left edge. Each cell's 10 px
// grip reports every sideways drag step; in build mode a 500 ms press lifts a cell, and dropping
// it on another cell asks for the reorder (a drop on itself asks nothing). The cells live as
// long as the header, so a drag in progress survives new inputs.
class GanttGridHeader : public QWidget {
    Q_OBJECT

public:
    explicit GanttGridHeader(QWidget* parent = nullptr);

    void setColumnLayout(const GanttLayout& layout, bool editable);
    bool isEditable() const { return m_editable; }
    // The cell of a visible column; null for a hidden one.
    GanttHeaderCell* cell(PlannerColumn column) const;
    // The lifted column's chip while a reorder drag is in progress.
    QLabel* dragChip() const { return m_chip; }

signals:
    void resizeColumnRequested(PlannerColumn column, double delta);
    void reorderColumnRequested(PlannerColumn moved, PlannerColumn target);

private:
    friend class GanttHeaderCell;

    void beginLift(GanttHeaderCell* source, const QPoint& globalPosition);
    void moveLift(const QPoint& globalPosition);
    void dropLift(const QPoint& globalPosition);
    GanttHeaderCell* cellAtGlobal(const QPoint& globalPosition) const;

    QHash<PlannerColumn, GanttHeaderCell*> m_cells;
    bool m_editable = true;
    QPointer<GanttHeaderCell> m_lifted;
    QPointer<GanttHeaderCell> m_hovered;
    QPointer<QLabel> m_chip;
};

// One header cell: the label (one line, ellipsis, 10 px clear at the right) and the grip.
class GanttHeaderCell : public QWidget {
    Q_OBJECT

public:
    GanttHeaderCell(PlannerColumn column, GanttGridHeader* header);

    PlannerColumn column() const { return m_column; }
    QString label() const;
    // The label as shown, cut with an ellipsis when the cell is too narrow.
    QString shownLabel() const;
    QWidget* grip() const { return m_grip; }
    bool isLifted() const { return m_lifted; }
    bool isDropTarget() const { return m_dropTarget; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class GanttGridHeader;

    void setLifted(bool lifted);
    void setDropTarget(bool target);
    void cancelPress();

    PlannerColumn m_column;
    GanttGridHeader* m_header;
    QWidget* m_grip;
    QTimer* m_liftTimer;
    QPoint m_pressGlobal;
    bool m_pressing = false;
    bool m_lifted = false;
    bool m_dropTarget = false;
};

} // namespace corvane::programme
