/*
 * Merges a decoded programme into the planner's current one and returns the result, leaving the
 * current document untouched. It starts from a copy, so a field that is not assigned keeps its
 * present value. The rows and trades come first, because the summaries, trade filter, anchor, next
 * id and styling are all derived from them.
 */
#include "features/programme/domain/programme_state_application.h"

#include "features/programme/domain/planner_column_layout.h"
#include "features/programme/domain/planner_filters.h"
#include "features/programme/domain/planner_summary_rows.h"
#include "features/programme/domain/planner_trade_styling.h"
#include "features/programme/domain/start_on_site_anchor.h"

#include <algorithm>

namespace corvane::programme {

namespace {

// Text of spaces alone counts as missing, and text that is kept loses its outer spaces.
std::optional<QString> nonBlank(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return text->trimmed();
}

} // namespace

ProgrammeStateDocument applyProgrammeState(const ProgrammeStateDocument& current,
                                           const SavedProgrammeState& state,
                                           const PlannerPageIdentity& page) {
    ProgrammeStateDocument next = current;
    next.tasks = state.tasks;
    if (!state.trades.isEmpty()) {
        next.trades = state.trades;
    }
    next.projectName = nonBlank(state.projectName).value_or(page.projectName);
    // The address has three sources in turn: the saved one, the page's, then the one already in
    // the planner.
    next.projectAddress =
        nonBlank(state.projectAddress).value_or(page.projectAddress.value_or(current.projectAddress));
    next.revision = nonBlank(state.revision).value_or(QStringLiteral("Draft 1"));

    const PlannerSummaryRows summaries(next.tasks);
    // The options come from the new rows, so the saved filter is checked against what the planner
    // will now hold.
    const QList<QString> tradeOptions = plannerTradeOptions(next.tasks, summaries);
    next.selectedTrade = state.selectedTrade && tradeOptions.contains(*state.selectedTrade)
                             ? *state.selectedTrade
                             : kAllTrades;

    // The clamp also covers a value carried over from the current document; a saved 9 becomes 7.
    next.workingWeekDays = std::clamp(state.workingWeekDays.value_or(current.workingWeekDays), 5, 7);
    next.workBankHolidays = state.workBankHolidays.value_or(current.workBankHolidays);
    next.showCritical = state.showCritical.value_or(current.showCritical);
    next.showBaseline = state.showBaseline.value_or(current.showBaseline);
    next.plannerMode = state.plannerMode.value_or(current.plannerMode);
    next.compactTimeline = state.compactTimeline.value_or(current.compactTimeline);

    next.visibleColumns = state.visibleColumns.value_or(columnSet(defaultBuildColumns()));
    // Added after the saved set is taken, so a document that hides the task column cannot remove
    // it.
    next.visibleColumns.insert(PlannerColumn::task);
    next.columnOrder = state.columnOrder.value_or(defaultBuildColumns());
    normaliseColumnOrder(next.columnOrder);

    next.columnWidths = state.columnWidths;
    next.collapsedSummaryIds = state.collapsedSummaryIds;
    next.extraWorkingDates = state.extraWorkingDates;
    next.nonWorkingPeriods = state.nonWorkingPeriods;
    next.programmeMovements = state.programmeMovements;

    next.selectedSummaryId = state.selectedSummaryId;
    if (!next.selectedSummaryId && !summaries.sections().isEmpty()) {
        next.selectedSummaryId = summaries.sections().first().id();
    }
    next.selectedSummaryFilterId = state.selectedSummaryFilterId;

    int highestId = 0;
    bool anchorFound = false;
    for (const PlannerItem& row : next.tasks) {
        highestId = std::max(highestId, row.id());
        anchorFound =
            anchorFound || (state.startOnSiteAnchorItemId && row.id() == *state.startOnSiteAnchorItemId);
    }
    next.startOnSiteAnchorItemId =
        anchorFound ? state.startOnSiteAnchorItemId : suggestStartOnSiteAnchorId(next.tasks);
    // With row ids 3 and 8, a saved next id of 5 becomes 9, while a saved 20 is kept. A new row
    // therefore cannot reuse an existing id.
    next.nextId = std::max(state.nextId.value_or(0), highestId + 1);

    // Needs both the new rows and the final trade key, so it must follow their assignment above.
    syncTasksToTradeStyles(next.tasks, next.trades);
    return next;
}

} // namespace corvane::programme
