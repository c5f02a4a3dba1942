/*
 * Turns the programme's figures into captioned, coloured tiles and sorts its rows into three
 * columns by how their dates stand to today. Both functions work only from their arguments and
 * keep no state, so callers ask again when the rows or the day change.
 */
#include "features/programme/presentation/planner_panels/planner_status_texts.h"

#include "core/text/number_text.h"
#include "features/programme/domain/planner_summary_rows.h"
#include "features/programme/domain/programme_calendar_date.h"

#include <algorithm>

namespace corvane::programme {

namespace {

QString percentText(double value) {
    return text::fixedDecimalText(value, 1) + QLatin1Char('%');
}

quint32 varianceColour(double variance) {
    if (variance > 0) {
        return 0xFF22C55E;
    }
    return variance < 0 ? 0xFFEF4444 : 0xFF6C63FF;
}

} // namespace

QList<StatusTile> programmeStatusTiles(const PlannerStatusFigures& figures) {
    // Only a gain needs its sign added, so that it stands out from a plain figure; zero gets none.
    const QString sign = figures.variance > 0 ? QStringLiteral("+") : QString();
    return {
        {QStringLiteral("Planned"), percentText(figures.planned), 0xFF6C63FF},
        {QStringLiteral("Actual"), percentText(figures.actual), 0xFF22C55E},
        {QStringLiteral("Variance"), sign + percentText(figures.variance), varianceColour(figures.variance)},
        {QStringLiteral("Activities"), QString::number(figures.activityCount), 0xFF0EA5E9},
        {QStringLiteral("Due / 7d"), QString::number(figures.dueCount), 0xFFF59E0B},
    };
}

// A row lands in one column at most. With today at 10 March, a finish on the 9th is past due, a
// start on the 10th is live, a start on the 17th is still in the next seven days, and one on the
// 18th appears nowhere.
QList<SiteFocusColumnValues> siteFocusColumns(const QList<PlannerItem>& rows, const QDate& today) {
    SiteFocusColumnValues pastDue{SiteFocusKind::pastDue,
                                  QStringLiteral("Past due"),
                                  0xFFEF4444,
                                  QStringLiteral("No overdue tasks"),
                                  {}};
    SiteFocusColumnValues live{SiteFocusKind::liveNow,
                               QStringLiteral("Live now"),
                               0xFF22C55E,
                               QStringLiteral("No live tasks today"),
                               {}};
    SiteFocusColumnValues next{SiteFocusKind::nextSevenDays,
                               QStringLiteral("Next 7 days"),
                               0xFFF59E0B,
                               QStringLiteral("Nothing due next week"),
                               {}};
    const QDate weekAhead = addProgrammeCalendarDays(today, 7);
    // Built once from the whole list before the loop, which then asks it about each row.
    const PlannerSummaryRows summaries(rows);
    for (const PlannerItem& row : rows) {
        // Summary rows and finished ones (100 or more) are left out, however late their dates are.
        if (summaries.isSummary(row) || row.actual() >= 100) {
            continue;
        }
        // Has to be tested first: an overdue row has normally started too and would otherwise
        // count as live. A row that finishes today is not yet overdue.
        if (row.endDate() < today) {
            pastDue.rows.append(row);
        } else if (row.startDate() <= today) {
            live.rows.append(row);
        } else if (row.startDate() <= weekAhead) {
            next.rows.append(row);
        }
    }
    // The sorts are stable, so rows with equal dates keep the order they have in the programme.
    std::stable_sort(pastDue.rows.begin(), pastDue.rows.end(),
                     [](const PlannerItem& a, const PlannerItem& b) { return a.endDate() < b.endDate(); });
    std::stable_sort(live.rows.begin(), live.rows.end(),
                     [&today](const PlannerItem& a, const PlannerItem& b) {
                         const int left = programmeCalendarDayDifference(a.endDate(), today);
                         const int right = programmeCalendarDayDifference(b.endDate(), today);
                         // Rows with the same day difference to today are ordered by the earlier
                         // start.
                         return left != right ? left < right : a.startDate() < b.startDate();
                     });
    std::stable_sort(next.rows.begin(), next.rows.end(), [](const PlannerItem& a, const PlannerItem& b) {
        return a.startDate() < b.startDate();
    });
    return {pastDue, live, next};
}

} // namespace corvane::programme
