/*
 * Keeps a small set of row widgets bound to the programme rows near the viewport. The panel's
 * layout signal and its scroll bar lead to refresh, which repeats refreshOnce until no new request
 * has come in during a pass. Each pass works out the index range in view, sorts the widgets in
 * m_bound into kept, spare and dropped ones, rebinds the kept ones, then fills the gaps from
 * m_spare or with new widgets. Signals are connected once, when a widget is built, so a reused one
 * needs no rewiring.
 */
#include "features/programme/presentation/planner_chart/programme_row_grid.h"

#include "features/programme/presentation/planner_chart/gantt_panel.h"
#include "features/programme/presentation/planner_chart/planner_chart_theme.h"
#include "features/programme/presentation/planner_chart/programme_row.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace corvane::programme {

ProgrammeRowGrid::ProgrammeRowGrid(GanttPanel* panel) : QObject(panel), m_panel(panel) {
    setObjectName(QStringLiteral("programme-row-grid"));
    connect(panel, &GanttPanel::laidOut, this, &ProgrammeRowGrid::refresh);
    connect(panel->verticalPosition(), &QScrollBar::valueChanged, this, &ProgrammeRowGrid::refresh);
    // The range can change while the value stays the same, so both signals are needed.
    connect(panel->verticalPosition(), &QScrollBar::rangeChanged, this, &ProgrammeRowGrid::refresh);
    refresh();
}

ProgrammeRowGrid::~ProgrammeRowGrid() = default;

ProgrammeRow* ProgrammeRowGrid::rowWidget(int rowId) const {
    return m_bound.value(rowId);
}

QList<ProgrammeRow*> ProgrammeRowGrid::shownRows() const {
    // A hash has no useful order, so the rows are sorted by y, which bind sets from the row's
    // index.
    QList<ProgrammeRow*> rows = m_bound.values();
    std::sort(rows.begin(), rows.end(), [](ProgrammeRow* a, ProgrammeRow* b) { return a->y() < b->y(); });
    return rows;
}

ProgrammeRow* ProgrammeRowGrid::takeSpareRow() {
    if (!m_spare.isEmpty()) {
        // A spare still holds its former row's inputs until bind gives it new ones.
        return m_spare.takeLast();
    }
    auto* row = new ProgrammeRow(m_panel->rowStack());
    connectRow(row);
    return row;
}

// Signals are joined to the panel's own signals, with the panel as receiver; refreshOnce relies on
// that to cut off a dropped row in one call.
void ProgrammeRowGrid::connectRow(ProgrammeRow* row) {
    connect(row, &ProgrammeRow::updateTaskRequested, m_panel, &GanttPanel::updateTaskRequested);
    connect(row, &ProgrammeRow::moveRowByRequested, m_panel, &GanttPanel::moveRowByRequested);
    connect(row, &ProgrammeRow::addTaskBelowRequested, m_panel, &GanttPanel::addTaskBelowRequested);
    connect(row, &ProgrammeRow::deleteTaskRequested, m_panel, &GanttPanel::deleteTaskRequested);
    connect(row, &ProgrammeRow::editDependenciesRequested, m_panel, &GanttPanel::editDependenciesRequested);
    connect(row, &ProgrammeRow::startDependencyLinkingRequested, m_panel,
            &GanttPanel::startDependencyLinkingRequested);
    connect(row, &ProgrammeRow::splitTaskRequested, m_panel, &GanttPanel::splitTaskRequested);
    connect(row, &ProgrammeRow::selectItemRequested, m_panel, &GanttPanel::selectItemRequested);
    connect(row, &ProgrammeRow::selectSummaryRequested, m_panel, &GanttPanel::selectSummaryRequested);
    connect(row, &ProgrammeRow::toggleSummaryCollapsedRequested, m_panel,
            &GanttPanel::toggleSummaryCollapsedRequested);
    connect(row, &ProgrammeRow::openTradeKeyRequested, m_panel, &GanttPanel::openTradeKeyRequested);
}

void ProgrammeRowGrid::refresh() {
    // A row's edit can come back as new inputs while the rows are being refreshed: the pass in
    // progress finishes on what it started with and the newest inputs get a pass of their own.
    if (m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    m_refreshing = true;
    do {
        // Cleared before the pass, so a request made during it survives to the loop test. Several
        // such requests cost one extra pass.
        m_refreshAgain = false;
        refreshOnce();
    } while (m_refreshAgain);
    m_refreshing = false;
}

void ProgrammeRowGrid::refreshOnce() {
    // Held by value, so the rows reference below stays valid if the panel takes new inputs during
    // the pass.
    const GanttPanelInputs inputs = m_panel->inputs();
    const GanttLayout layout = m_panel->sizing().layout;
    const QList<PlannerItem>& rows = inputs.rows;
    const double rowHeight = chart_theme::kRowHeight;

    // The stretch of the row stack the viewport shows, widened by the margin.
    const QScrollBar* vertical = m_panel->verticalPosition();
    const double viewTop = vertical->value() - chart_theme::kHeaderHeight;
    const double viewHeight = std::max(vertical->pageStep(), 1);
    // The range is first up to but not including last. With 56 px rows, a viewTop of 560 and a
    // height of 280 give 10 - 3 = 7 and 15 + 3 = 18, so rows 7 to 17.
    const int first = std::max(0, int(std::floor(viewTop / rowHeight)) - kMarginRows);
    const int last = std::min(int(rows.size()), int(std::ceil((viewTop + viewHeight) / rowHeight)) + kMarginRows);

    QHash<int, int> indexOfRow;
    indexOfRow.reserve(rows.size());
    for (int index = 0; index < rows.size(); ++index) {
        indexOfRow.insert(rows[index].id(), index);
    }

    ProgrammeRowInputs shared;
    shared.sections = inputs.sections;
    shared.trades = inputs.trades;
    shared.today = inputs.today;
    // Passed by position, so the order must match the settings type.
    shared.calendar = {inputs.workingWeekDays, inputs.workBankHolidays, inputs.extraWorkingDates,
                       inputs.nonWorkingDates};
    shared.selectedSummaryId = inputs.selectedSummaryId;
    shared.linkMode = inputs.linkMode;

    const auto bind = [&](ProgrammeRow* widget, int index) {
        ProgrammeRowInputs rowInputs = shared;
        rowInputs.index = index;
        rowInputs.row = rows[index];
        rowInputs.collapsed = inputs.collapsedSummaryIds.contains(rows[index].id());
        rowInputs.selected = inputs.selectedRowId == rows[index].id();
        widget->setInputs(rowInputs, layout);
        widget->move(0, int(std::lround(index * rowHeight)));
        widget->show();
    };

    // Rows out of view go back to the spares unless busy; a busy row whose programme row went is
    // dropped with whatever it was waiting for.
    QHash<int, ProgrammeRow*> kept;
    for (auto it = m_bound.begin(); it != m_bound.end(); ++it) {
        ProgrammeRow* widget = it.value();
        const auto index = indexOfRow.constFind(it.key());
        const bool inView = index != indexOfRow.constEnd() && *index >= first && *index < last;
        // A busy row scrolled out of view stays bound, so its edit is not handed to another
        // programme row.
        if (inView || (index != indexOfRow.constEnd() && widget->isBusy())) {
            kept.insert(it.key(), widget);
        } else if (widget->isBusy()) {
            // Whatever it waits for answers into nothing.
            QObject::disconnect(widget, nullptr, m_panel, nullptr);
            widget->hide();
            // Deletion waits for the event loop, because this pass may have been started by a
            // signal from this same widget.
            widget->deleteLater();
        } else {
            widget->hide();
            m_spare.append(widget);
        }
    }
    m_bound = kept;
    // Kept rows are rebound too, since their index and position may have changed. A nested refresh
    // only sets a flag, so m_bound cannot change under the iterator.
    for (auto it = m_bound.begin(); it != m_bound.end(); ++it) {
        bind(it.value(), indexOfRow.value(it.key()));
    }
    for (int index = first; index < last; ++index) {
        const int id = rows[index].id();
        if (m_bound.contains(id)) {
            continue;
        }
        ProgrammeRow* widget = takeSpareRow();
        m_bound.insert(id, widget);
        bind(widget, index);
    }
}

} // namespace corvane::programme
