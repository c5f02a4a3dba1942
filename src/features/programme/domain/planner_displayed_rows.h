#pragma once

#include "features/programme/domain/planner_calendar_settings.h"
#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/programme_calendar_date.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// What the planner shows of its rows: the displayed list with summary roll-ups, the means, the
// status figures and the chart's date window. Computed afresh on every redraw, in a pass or two
// over the rows.
namespace corvane::programme {

class PlannerSummaryRows;

struct PlannerViewFilter {
    std::optional<int> summaryFilterId;
    // The effective trade filter ("All trades" for none).
    QString activeTradeFilter;
    QSet<int> collapsedSummaryIds;
};

// Each summary by order as its roll-up row followed by its rows by order (the rows of a collapsed
// summary left out when `respectCollapse`), then the rows without a summary by order. Only rows
// passing the trade filter are listed; with a trade filter and no summary filter a summary
// without such rows is left out, while a summary filter keeps its summary. With a summary filter
// the rows without a summary are not listed. A row naming no existing row as its summary is in
// no list.
QList<PlannerItem> filteredProgrammeItems(const QList<PlannerItem>& rows, const PlannerSummaryRows& summaries,
                                          const PlannerViewFilter& filter, bool respectCollapse,
                                          const QDate& today, const PlannerCalendarSettings& calendar);

// The summary as shown over its shown rows: their earliest start and baseline start, latest end
// and baseline end, mean planned progress today as its override, mean actual progress, and
// critical when any is. Without rows, the summary itself.
PlannerItem sectionSummary(const PlannerItem& summary, const QList<PlannerItem>& members, const QDate& today,
                           const PlannerCalendarSettings& calendar);

// The mean to the nearest whole number, halves away from zero; 0 for no values.
int average(const QList<int>& values);
// The exact mean; 0 for no values.
double preciseAverage(const QList<int>& values);

// Not finished and ending no later than a week after today (overdue rows included).
bool isDueSoon(const PlannerItem& row, const QDate& today);

// The chart's range: from the earliest start to a week after the latest end.
struct DateWindow {
    QDate start;
    QDate end;

    ProgrammeCalendarDates dates() const { return programmeCalendarDates(start, end); }
    friend bool operator==(const DateWindow&, const DateWindow&) = default;
};
// Over the given rows; with none, today to a week after today.
DateWindow dateWindow(const QList<PlannerItem>& rows, const QDate& today);

// The quick figures of the status strip.
struct PlannerStatusFigures {
    double planned = 0;
    double actual = 0;
    double variance = 0;
    int dueCount = 0;
    int activityCount = 0;

    friend bool operator==(const PlannerStatusFigures&, const PlannerStatusFigures&) = default;
};
// Over the displayed rows with collapse ignored, sections left out; the activity count is given
// (every row that is not a summary, whatever the filters).
PlannerStatusFigures plannerStatusFigures(const QList<PlannerItem>& outputRows, int activityCount,
                                          const QDate& today, const PlannerCalendarSettings& calendar);

} // namespace corvane::programme
