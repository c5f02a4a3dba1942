#pragma once

#include "features/programme/domain/planner_item.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

namespace corvane::programme {

class GanttPanel;
class ProgrammeRow;

// The rows of the planner's grid, drawn into the panel's row stack. Virtual: only the rows
// inside the vertical viewport and a few rows either side exist as widgets, reused as the grid
// scrolls; a row being typed in, dragged or waiting for its picker stays as it is until that
// ends, and goes (its answer with it) when its programme row does. New inputs update the rows
// in place. Every row's request leaves through the panel's signal of the same name.
class ProgrammeRowGrid : public QObject {
    Q_OBJECT

public:
    // Rows built beyond each edge of the viewport.
    static constexpr int kMarginRows = 3;

    explicit ProgrammeRowGrid(GanttPanel* panel);
    ~ProgrammeRowGrid() override;

    // The row widget now showing the programme row; null when it is not built.
    ProgrammeRow* rowWidget(int rowId) const;
    // The rows built and shown, in display order.
    QList<ProgrammeRow*> shownRows() const;
    // Binds the rows in view to the panel's current inputs and layout; the panel calls it after
    // each layout pass and scroll.
    void refresh();

private:
    void refreshOnce();
    ProgrammeRow* takeSpareRow();
    void connectRow(ProgrammeRow* row);

    GanttPanel* m_panel;
    QHash<int, ProgrammeRow*> m_bound;
    QList<ProgrammeRow*> m_spare;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
};

} // namespace corvane::programme
