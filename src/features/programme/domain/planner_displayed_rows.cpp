/*
 * Turns the planner's rows into the displayed list and into the figures drawn from such lists.
 * filteredProgrammeItems sorts rows into buckets by summary, then walks the summaries and has
 * sectionSummary roll each bucket up, so a roll-up covers just the rows that pass the trade
 * filter. The status figures and the date window work from a row list handed to them. The
 * functions share no state and return new values, leaving the caller's rows untouched.
 */
#include "features/programme/domain/planner_displayed_rows.h"

#include "features/programme/domain/planner_filters.h"
#include "features/programme/domain/planner_summary_rows.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace corvane::programme {

QList<PlannerItem> filteredProgrammeItems(const QList<PlannerItem>& rows, const PlannerSummaryRows& summaries,
                                          const PlannerViewFilter& filter, bool respectCollapse,
                                          const QDate& today, const PlannerCalendarSettings& calendar) {
    const QSet<int>& sectionIds = summaries.sectionIds();
    QList<PlannerItem> loose;
    QHash<int, QList<PlannerItem>> membersBySummary;
    for (const PlannerItem& row : rows) {
        // Sections are skipped because the loop below takes them from the summaries, which also
        // set their order.
        if (sectionIds.contains(row.id()) || !matchesTrade(row, filter.activeTradeFilter)) {
            continue;
        }
        // The summary id is not checked here. A bucket whose id matches no listed summary is not
        // read again, which is how such rows drop out.
        if (row.sectionId()) {
            membersBySummary[*row.sectionId()].append(row);
        } else if (!filter.summaryFilterId) {
            loose.append(row);
        }
    }
    const bool tradeFiltered = filter.activeTradeFilter != kAllTrades;
    QList<PlannerItem> out;
    out.reserve(rows.size());
    for (const PlannerItem& summary : summaries.sections()) {
        if (filter.summaryFilterId && summary.id() != *filter.summaryFilterId) {
            continue;
        }
        QList<PlannerItem> members = membersBySummary.value(summary.id());
        // Without a trade filter an empty summary stays, and sectionSummary then returns it with
        // its own dates.
        if (!filter.summaryFilterId && tradeFiltered && members.isEmpty()) {
            continue;
        }
        sortByOrder(members);
        // The roll-up is taken before the collapse test, so a collapsed summary still shows the
        // dates and progress of its hidden rows.
        out.append(sectionSummary(summary, members, today, calendar));
        if (!(respectCollapse && filter.collapsedSummaryIds.contains(summary.id()))) {
            out.append(members);
        }
    }
    sortByOrder(loose);
    out.append(loose);
    return out;
}

PlannerItem sectionSummary(const PlannerItem& summary, const QList<PlannerItem>& members, const QDate& today,
                           const PlannerCalendarSettings& calendar) {
    if (members.isEmpty()) {
        return summary;
    }
    // Seeded from a real member: a null QDate sorts before every valid date and would win each
    // std::min.
    QDate start = members.first().startDate();
    QDate end = members.first().endDate();
    QDate baselineStart = members.first().baselineStartDate();
    QDate baselineEnd = members.first().baselineEndDate();
    QList<int> planned;
    QList<int> actual;
    bool critical = false;
    for (const PlannerItem& member : members) {
        start = std::min(start, member.startDate());
        end = std::max(end, member.endDate());
        baselineStart = std::min(baselineStart, member.baselineStartDate());
        baselineEnd = std::max(baselineEnd, member.baselineEndDate());
        // Each member weighs the same whatever its length: 100 and 0 average to 50 even if one
        // lasts a day and the other a month.
        planned.append(plannedProgressFor(member, today, calendar));
        actual.append(member.actual());
        critical = critical || member.critical();
    }
    return summary.copyWith({.startDate = start,
                             .endDate = end,
                             .baselineStartDate = baselineStart,
                             .baselineEndDate = baselineEnd,
                             .actual = average(actual),
                             .critical = critical,
                             .plannedOverride = average(planned)});
}

int average(const QList<int>& values) {
    // std::round takes halves away from zero.
    return values.isEmpty() ? 0 : int(std::round(preciseAverage(values)));
}

double preciseAverage(const QList<int>& values) {
    if (values.isEmpty()) {
        return 0.0;
    }
    // Summing in a double keeps the fraction: 1 and 2 give 1.5, not 1.
    double sum = 0;
    for (const int value : values) {
        sum += value;
    }
    return sum / double(values.size());
}

bool isDueSoon(const PlannerItem& row, const QDate& today) {
    // The limit day itself counts: with today 1 June, a row ending 8 June is due soon and one
    // ending 9 June is not.
    return row.actual() < 100 && !(row.endDate() > addProgrammeCalendarDays(today, 7));
}

DateWindow dateWindow(const QList<PlannerItem>& rows, const QDate& today) {
    // Must come before rows.first(), which needs a non-empty list.
    if (rows.isEmpty()) {
        return {today, addProgrammeCalendarDays(today, 7)};
    }
    QDate start = rows.first().startDate();
    QDate latestEnd = rows.first().endDate();
    for (const PlannerItem& row : rows) {
        start = std::min(start, row.startDate());
        latestEnd = std::max(latestEnd, row.endDate());
    }
    return {start, addProgrammeCalendarDays(latestEnd, 7)};
}

PlannerStatusFigures plannerStatusFigures(const QList<PlannerItem>& outputRows, int activityCount,
                                          const QDate& today, const PlannerCalendarSettings& calendar) {
    QList<int> planned;
    QList<int> actual;
    PlannerStatusFigures figures;
    for (const PlannerItem& row : outputRows) {
        // A roll-up already holds the means of its members, so counting it would weigh them twice.
        if (row.type() == ItemType::section) {
            continue;
        }
        planned.append(plannedProgressFor(row, today, calendar));
        actual.append(row.actual());
        if (isDueSoon(row, today)) {
            ++figures.dueCount;
        }
    }
    figures.planned = preciseAverage(planned);
    figures.actual = preciseAverage(actual);
    // Taken from the unrounded means; negative when work is behind plan, as 45 actual against 60
    // planned gives -15.
    figures.variance = figures.actual - figures.planned;
    figures.activityCount = activityCount;
    return figures;
}

} // namespace corvane::programme
