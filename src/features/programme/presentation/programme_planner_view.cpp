// The view operations of the planner page State: what is shown of the rows, the filters, the
// column layout, selection and collapse.
#include "features/programme/presentation/programme_planner_page_state.h"

#include "features/programme/domain/planner_column_layout.h"
#include "features/programme/domain/planner_filters.h"
#include "features/programme/domain/planner_summary_rows.h"

namespace corvane::programme {

// Put together from the document on each call, so a change to working days or holidays counts from
// the next call on.
PlannerCalendarSettings ProgrammePlannerPageState::calendar() const {
    return {m_document.workingWeekDays, m_document.workBankHolidays, m_document.extraWorkingDates.asSet(),
            nonWorkingDates()};
}

QSet<QDate> ProgrammePlannerPageState::nonWorkingDates() const {
    return nonWorkingDatesOf(m_document.nonWorkingPeriods);
}

// Builds the summary lookup over all the tasks for a single answer. In a loop over rows, build one
// PlannerSummaryRows and ask that, as statusFigures() does.
bool ProgrammePlannerPageState::isSectionRow(const PlannerItem& row) const {
    return PlannerSummaryRows(m_document.tasks).isSummary(row);
}

QList<PlannerItem> ProgrammePlannerPageState::sections() const {
    return PlannerSummaryRows(m_document.tasks).sections();
}

QList<PlannerItem> ProgrammePlannerPageState::activeTasks() const {
    return PlannerSummaryRows(m_document.tasks).activeTasks();
}

// Worked out from the task rows, not from m_document.trades, so editing the key alone does not
// change what is offered here.
QList<QString> ProgrammePlannerPageState::tradeOptions() const {
    return plannerTradeOptions(m_document.tasks, PlannerSummaryRows(m_document.tasks));
}

// The stored selection is checked against the present options on each read. The programme:: prefix
// is needed here and in the methods below, since the member of the same name hides the free
// function.
QString ProgrammePlannerPageState::activeTradeFilter() const {
    return programme::activeTradeFilter(m_document.selectedTrade, tradeOptions());
}

// Works out the options and the filter again for each row asked about; filteredProgrammeItems()
// does it once for the whole list.
bool ProgrammePlannerPageState::matchesTrade(const PlannerItem& row) const {
    return programme::matchesTrade(row, activeTradeFilter());
}

QList<int> ProgrammePlannerPageState::summaryFilterOptions() const {
    return programme::summaryFilterOptions(sections());
}

QString ProgrammePlannerPageState::summaryFilterLabel(int value) const {
    return programme::summaryFilterLabel(value, sections());
}

// The filter control works with plain numbers, so "no summary chosen" is passed as
// kAllSummariesFilter. setSummaryFilter() turns it back into an empty optional.
int ProgrammePlannerPageState::summaryFilterValue() const {
    return m_document.selectedSummaryFilterId.value_or(kAllSummariesFilter);
}

// One PlannerSummaryRows serves both the trade options and the filtering. The trade filter is the
// one activeTradeFilter() gives, worked out here to avoid building the lookup twice. The collapsed
// ids are handed over in either case; respectCollapse tells the filtering whether to heed them.
QList<PlannerItem> ProgrammePlannerPageState::filteredProgrammeItems(bool respectCollapse) const {
    const PlannerSummaryRows summaries(m_document.tasks);
    const PlannerViewFilter filter{
        m_document.selectedSummaryFilterId,
        programme::activeTradeFilter(m_document.selectedTrade,
                                     plannerTradeOptions(m_document.tasks, summaries)),
        m_document.collapsedSummaryIds.asSet()};
    return programme::filteredProgrammeItems(m_document.tasks, summaries, filter, respectCollapse, today(),
                                             calendar());
}

PlannerItem ProgrammePlannerPageState::sectionSummary(const PlannerItem& summary,
                                                      const QList<PlannerItem>& members) const {
    return programme::sectionSummary(summary, members, today(), calendar());
}

// Measures against the date passed in, not today(), but with the programme's own calendar.
int ProgrammePlannerPageState::plannedProgress(const PlannerItem& row, const QDate& date) const {
    return plannedProgressFor(row, date, calendar());
}

DateWindow ProgrammePlannerPageState::dateWindow() const {
    return dateWindow(visibleItems());
}

// When the filters leave no rows, the window spans the whole programme instead. With no tasks
// either, only today() is left to place it.
DateWindow ProgrammePlannerPageState::dateWindow(const QList<PlannerItem>& shown) const {
    return programme::dateWindow(shown.isEmpty() ? m_document.tasks : shown, today());
}

// The activity count covers the whole programme whatever the filters show, and leaves out summary
// rows: 12 rows with 3 summaries give 9. The other figures start from the filtered output rows.
PlannerStatusFigures ProgrammePlannerPageState::statusFigures() const {
    const PlannerSummaryRows summaries(m_document.tasks);
    qsizetype activities = 0;
    for (const PlannerItem& row : m_document.tasks) {
        activities += summaries.isSummary(row) ? 0 : 1;
    }
    return plannerStatusFigures(filteredOutputItems(), int(activities), today(), calendar());
}

QList<PlannerColumn> ProgrammePlannerPageState::activeColumnOrder() const {
    return programme::activeColumnOrder(m_document.plannerMode, m_document.visibleColumns,
                                        m_document.columnOrder);
}

// Stored as given, even if no row has that trade; activeTradeFilter() deals with that on reading.
void ProgrammePlannerPageState::setSelectedTrade(const QString& trade) {
    recordChange([&] { m_document.selectedTrade = trade; });
}

void ProgrammePlannerPageState::setSummaryFilter(int value) {
    recordChange([&] {
        m_document.selectedSummaryFilterId =
            value == kAllSummariesFilter ? std::nullopt : std::optional<int>(value);
    });
}

// Widths can be changed in build mode only; in another mode the call does nothing and records no
// change.
void ProgrammePlannerPageState::resizeColumn(PlannerColumn column, double change) {
    if (m_document.plannerMode != PlannerMode::build) {
        return;
    }
    recordChange([&] {
        m_document.columnWidths.set(column, resizedColumnWidth(m_document.columnWidths, column, change));
    });
}

// Dropping a column on itself is left out, so that it does not count as a change.
void ProgrammePlannerPageState::reorderColumn(PlannerColumn moved, PlannerColumn target) {
    if (m_document.plannerMode != PlannerMode::build || moved == target) {
        return;
    }
    recordChange([&] { programme::reorderColumn(m_document.columnOrder, moved, target); });
}

// Alters the document directly, without recordChange() or rebuild(), so showing or saving the
// result is up to the caller.
void ProgrammePlannerPageState::normaliseColumnOrder() {
    programme::normaliseColumnOrder(m_document.columnOrder);
}

// The task column cannot be switched on or off here.
void ProgrammePlannerPageState::toggleColumn(PlannerColumn column) {
    if (column == PlannerColumn::task) {
        return;
    }
    recordChange([&] { programme::toggleColumn(m_document.visibleColumns, m_document.columnOrder, column); });
}

// Visible set and order come from the same default list, so they agree. The mode goes back to
// build as well, the one in which columns can be resized and moved.
void ProgrammePlannerPageState::resetColumns() {
    recordChange([&] {
        m_document.visibleColumns = columnSet(defaultBuildColumns());
        m_document.columnOrder = defaultBuildColumns();
        m_document.columnWidths = ColumnWidths();
        m_document.plannerMode = PlannerMode::build;
    });
}

// Keeps the selected summary in step with the selected row. Choosing row 9 in section 4 selects
// item 9 and summary 4; choosing section 4 selects 4 for both. A row outside any section leaves
// the earlier summary selected.
void ProgrammePlannerPageState::selectItem(const PlannerItem& row) {
    recordChange([&] {
        m_selectedItemId = row.id();
        if (row.type() == ItemType::section) {
            m_document.selectedSummaryId = row.id();
        } else if (row.sectionId()) {
            m_document.selectedSummaryId = row.sectionId();
        }
    });
}

// An empty id clears both the summary and the row selection.
void ProgrammePlannerPageState::selectSummary(std::optional<int> id) {
    recordChange([&] {
        m_document.selectedSummaryId = id;
        m_selectedItemId = id;
    });
}

void ProgrammePlannerPageState::toggleSummaryCollapsed(int id) {
    recordChange([&] {
        // remove() tells whether the id was there, so one call both tests and expands. With 3 and
        // 7 collapsed, toggling 7 leaves 3, and toggling it again adds 7 back.
        if (!m_document.collapsedSummaryIds.remove(id)) {
            m_document.collapsedSummaryIds.insert(id);
        }
        m_selectedItemId = id;
    });
}

// This and the settings panel go through rebuild(), whereas the trade key's visibility below goes
// through recordChange().
void ProgrammePlannerPageState::setToolsVisible(bool visible) {
    rebuild([&] { m_toolsVisible = visible; });
}

void ProgrammePlannerPageState::setProgrammeSettingsVisible(bool visible) {
    rebuild([&] { m_programmeSettingsVisible = visible; });
}

void ProgrammePlannerPageState::setTradeKeyVisible(bool visible) {
    recordChange([&] { m_tradeKeyVisible = visible; });
}

} // namespace corvane::programme
