/*
 * Stores the planner's view and calendar choices in the document, each setter inside recordChange
 * like a row edit. Setters that change which days are worked also refit the rows within the same
 * change, after the new value is stored, because the refit reads the calendar settings. The view
 * setters leave the rows alone.
 */
#include "features/programme/presentation/programme_planner_page_state.h"

#include "features/programme/domain/planner_column_layout.h"

namespace corvane::programme {

void ProgrammePlannerPageState::setPlannerMode(PlannerMode mode) {
    recordChange([&] { m_document.plannerMode = mode; });
}

void ProgrammePlannerPageState::setShowCritical(bool show) {
    recordChange([&] { m_document.showCritical = show; });
}

void ProgrammePlannerPageState::setShowBaseline(bool show) {
    recordChange([&] { m_document.showBaseline = show; });
}

void ProgrammePlannerPageState::setCompactTimeline(bool compact) {
    recordChange([&] { m_document.compactTimeline = compact; });
}

void ProgrammePlannerPageState::setWorkingWeekDays(int days) {
    recordChange([&] {
        m_document.workingWeekDays = days;
        normaliseProgrammeToWorkingCalendar();
    });
}

void ProgrammePlannerPageState::setWorkBankHolidays(bool work) {
    recordChange([&] {
        m_document.workBankHolidays = work;
        normaliseProgrammeToWorkingCalendar();
    });
}

void ProgrammePlannerPageState::openTradeKeyForRow() {
    setTradeKeyVisible(true);
    showMessage(QStringLiteral("Trade key opened. Add the missing trade, then return to the row to select it."));
}

InsertionOrderedSet<PlannerColumn> ProgrammePlannerPageState::shownColumns() const {
    // Progress mode brings its own columns and leaves visibleColumns as it was, so the user's
    // choice is back on leaving that mode.
    return m_document.plannerMode == PlannerMode::progress ? columnSet(progressModeColumns()) : m_document.visibleColumns;
}

} // namespace corvane::programme
