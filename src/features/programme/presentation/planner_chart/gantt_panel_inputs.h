#pragma once

#include "features/programme/domain/insertion_ordered_set.h"
#include "features/programme/domain/planner_dialog_values.h"
#include "features/programme/domain/planner_displayed_rows.h"
#include "features/programme/domain/planner_enums.h"
#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/programme_state_document.h"
#include "features/programme/domain/trade_style.h"
#include "features/programme/presentation/planner_chart/chart_calendar_geometry.h"
#include "features/programme/presentation/planner_chart/planner_chart_theme.h"

#include <QDate>
#include <QList>
#include <QSet>

#include <optional>

namespace corvane::programme {

// Everything the programme chart shows, as the planner page's State hands it over after each
// change. The panel keeps none of it beyond the next call and changes none of it.
struct GanttPanelInputs {
    // The visible rows in display order (filtered, collapsed children left out).
    QList<PlannerItem> rows;
    // The summary rows, for the row views' summary pickers.
    QList<PlannerItem> sections;
    QList<TradeStyle> trades;
    DateWindow dateWindow;
    QDate today;
    // Dependency arrows and critical marking are drawn.
    bool showArrows = true;
    bool showBaseline = false;
    int workingWeekDays = 5;
    bool workBankHolidays = false;
    QSet<QDate> extraWorkingDates;
    QList<NonWorkingPeriod> nonWorkingPeriods;
    // Every date inside any non-working period.
    QSet<QDate> nonWorkingDates;
    QSet<int> collapsedSummaryIds;
    // In progress mode the page passes its fixed set and order.
    InsertionOrderedSet<PlannerColumn> visibleColumns;
    QList<PlannerColumn> columnOrder;
    ColumnWidths columnWidths;
    PlannerMode mode = PlannerMode::build;
    // 22 px with the compact timeline, else 28 px.
    double dayWidth = chart_theme::kDayWidth;
    std::optional<int> selectedSummaryId;
    bool linkMode = false;
    std::optional<DependencyLinkPoint> firstLinkPoint;
    std::optional<int> selectedRowId;

    ChartCalendar chartCalendar() const {
        return {workingWeekDays, workBankHolidays, extraWorkingDates, nonWorkingDates, nonWorkingPeriods};
    }
};

} // namespace corvane::programme
