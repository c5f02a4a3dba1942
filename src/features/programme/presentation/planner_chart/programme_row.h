#pragma once

#include "features/programme/domain/planner_calendar_settings.h"
#include "features/programme/domain/planner_enums.h"
#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/trade_style.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

namespace corvane::programme {

class GanttLayout;

// What one line of the row grid shows: the row at its place in the visible list and what its
// cells need from the planner.
struct ProgrammeRowInputs {
    int index = 0;
    PlannerItem row{PlannerItem::Fields{}};
    // The programme's summaries, for the summary picker.
    QList<PlannerItem> sections;
    QList<TradeStyle> trades;
    // The "as of" date of planned progress.
    QDate today;
    PlannerCalendarSettings calendar;
    bool collapsed = false;
    std::optional<int> selectedSummaryId;
    bool linkMode = false;
    bool selected = false;
};

// One 56 px line of the planner's row grid ("programme-row-<id>"), one cell per visible column:
// a summary row's chip, name, colour and tools, or an activity's type, summary, name, trade,
// dates, duration, progress, status and tools. It keeps no programme data: each edit leaves as
// updateTaskRequested with a copy of the row, each command as its request, and nothing asks for
// confirmation. A click that no control takes selects the row. New inputs update the cells in
// place, so a field being typed in keeps its text.
class ProgrammeRow : public QWidget {
    Q_OBJECT

public:
    explicit ProgrammeRow(QWidget* parent = nullptr);

    void setInputs(const ProgrammeRowInputs& inputs, const GanttLayout& layout);
    const ProgrammeRowInputs& inputs() const { return m_inputs; }
    const PlannerItem& row() const { return m_inputs.row; }
    int plannedPercent() const { return m_planned; }
    bool isSummary() const { return m_inputs.row.type() == ItemType::section; }
    bool isActiveSummary() const;
    // The fill drawn under the cells (ARGB).
    quint32 background() const;
    // The content of a visible column's cell; null for a hidden column or an empty cell.
    QWidget* cellContent(PlannerColumn column) const;
    // Typing, dragging or waiting for one of its pickers: the grid keeps such a row as it is.
    bool isBusy() const;

signals:
    void updateTaskRequested(const PlannerItem& edited);
    void moveRowByRequested(const PlannerItem& row, int delta);
    void addTaskBelowRequested(const PlannerItem& row);
    void deleteTaskRequested(const PlannerItem& row);
    void editDependenciesRequested(const PlannerItem& row);
    void startDependencyLinkingRequested(const PlannerItem& row);
    void splitTaskRequested(const PlannerItem& row);
    void selectItemRequested(const PlannerItem& row);
    // None leaves no summary selected.
    void selectSummaryRequested(const std::optional<int>& summaryId);
    void toggleSummaryCollapsedRequested(int summaryId);
    void openTradeKeyRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Cell {
        QWidget* frame = nullptr;
        QWidget* content = nullptr;
        bool forSummary = false;
    };

    QWidget* makeContent(PlannerColumn column, QWidget* frame);
    void updateContent(PlannerColumn column, QWidget* content, bool rebound);
    void edit(const PlannerItem& edited) { emit updateTaskRequested(edited); }

    ProgrammeRowInputs m_inputs;
    int m_planned = 0;
    // The programme row the widget showed before these inputs; none before the first.
    std::optional<int> m_shownRowId;
    QHash<PlannerColumn, Cell> m_cells;
    // Right edges of the visible cells, for their rules.
    QList<int> m_cellRights;
};

} // namespace corvane::programme
