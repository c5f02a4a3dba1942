/*
 * Filters the tasks for printing and derives pages, the date window, overall progress and the
 * focus lists from whatever rows it is given. The functions share no state, so a caller must pass
 * the filtered rows on for the later figures to match the print. Comparisons use calendar dates,
 * not times of day, and both dates are read only after a check that they exist.
 */
#include "features/programme/report/programme_report_rows.h"

#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/domain/programme_progress_calculation.h"
#include "features/programme/report/programme_report_options.h"
#include "features/programme/report/programme_report_page_metrics.h"

#include <algorithm>

namespace corvane::reports {

using programme::ProgrammeTask;

bool isProgrammeSectionRow(const ProgrammeTask& task) {
    return task.taskType == QStringLiteral("section");
}

bool hasProgrammeDates(const ProgrammeTask& task) {
    return task.startDate.has_value() && task.endDate.has_value();
}

QList<ProgrammeTask> programmeTasksInRange(const QList<ProgrammeTask>& tasks, const ProgrammeReportOptions& options) {
    QList<ProgrammeTask> kept;
    for (const ProgrammeTask& task : tasks) {
        // Section rows stay even at 100 percent, so headings survive when their finished tasks are
        // hidden.
        if (options.hideCompletedTasks && !isProgrammeSectionRow(task) && task.progressPercentage > 99)
            continue;
        // Rows lacking either date skip the range test and stay. Both bounds are inclusive and
        // apply separately: a task ending on the print start date is kept.
        if (hasProgrammeDates(task)) {
            if (options.printStartDate && task.endDate->date() < *options.printStartDate)
                continue;
            if (options.printEndDate && task.startDate->date() > *options.printEndDate)
                continue;
        }
        kept.append(task);
    }
    return kept;
}

QList<QList<ProgrammeTask>> programmePageChunks(const QList<ProgrammeTask>& rows, const ProgrammePageMetrics& metrics) {
    QList<QList<ProgrammeTask>> pages;
    qsizetype next = 0;
    // The body runs once even without rows, which yields the single empty page. Sizes must be
    // positive or the loop would not advance. With 33 and 34 rows per page, 80 rows split into 33,
    // 34 and 13.
    do {
        const int size = pages.isEmpty() ? metrics.firstPageRows : metrics.otherPageRows;
        pages.append(rows.mid(next, size));
        next += size;
    } while (next < rows.size());
    return pages;
}

ProgrammeDateWindow programmeDateWindow(const QList<ProgrammeTask>& rows, const ProgrammeReportOptions& options,
                                        const DateTime& now) {
    std::optional<QDate> earliest;
    std::optional<QDate> latest;
    for (const ProgrammeTask& row : rows) {
        if (!hasProgrammeDates(row))
            continue;
        const QDate start = row.startDate->date();
        const QDate end = row.endDate->date();
        if (!earliest || start < *earliest)
            earliest = start;
        if (!latest || end > *latest)
            latest = end;
    }
    ProgrammeDateWindow window;
    // Each end falls back on its own, so a chosen start can pair with the latest end among the
    // rows. Without dated rows or a print range, 1 June gives 1 June to 29 June.
    window.first = options.printStartDate.value_or(earliest.value_or(now.date()));
    window.last = options.printEndDate.value_or(latest.value_or(programme::addProgrammeCalendarDays(now.date(), 28)));
    return window;
}

OverallProgrammeProgress programmeOverallProgress(const QList<ProgrammeTask>& rows, const DateTime& now) {
    const programme::ProgrammeProgressPosition position = programme::programmeProgressPosition(rows, now);
    return {position.planned, position.actual};
}

ProgrammeFocus programmeFocus(const QList<ProgrammeTask>& rows, const QDate& today) {
    ProgrammeFocus focus;
    const QDate weekAhead = programme::addProgrammeCalendarDays(today, 7);
    // Sections, rows lacking a date and finished tasks belong to no list.
    for (const ProgrammeTask& row : rows) {
        if (isProgrammeSectionRow(row) || !hasProgrammeDates(row) || row.progressPercentage > 99)
            continue;
        const QDate start = row.startDate->date();
        const QDate end = row.endDate->date();
        // The order of the tests makes the lists exclusive: overdue goes first, so a live task has
        // started and ends today or later. On 10 June, an end on the 9th is past due, a start on
        // the 10th is live, one on the 17th is in the next seven days, and one on the 18th is left
        // out.
        if (end < today)
            focus.pastDue.append(row);
        else if (!(start > today))
            focus.liveNow.append(row);
        else if (!(start > weekAhead))
            focus.nextSevenDays.append(row);
    }
    const auto byEnd = [](const ProgrammeTask& a, const ProgrammeTask& b) {
        return a.endDate->date() < b.endDate->date();
    };
    const auto byStart = [](const ProgrammeTask& a, const ProgrammeTask& b) {
        return a.startDate->date() < b.startDate->date();
    };
    // Tasks with equal day counts are ordered by start date.
    const auto byDaysLeftThenStart = [&today](const ProgrammeTask& a, const ProgrammeTask& b) {
        const int left = programme::programmeCalendarDayDifference(a.endDate->date(), today);
        const int right = programme::programmeCalendarDayDifference(b.endDate->date(), today);
        if (left != right)
            return left < right;
        return a.startDate->date() < b.startDate->date();
    };
    // The comparators read dates unchecked, which holds because the loop skipped rows without
    // them. Stable sorting keeps programme order among remaining ties.
    std::stable_sort(focus.pastDue.begin(), focus.pastDue.end(), byEnd);
    std::stable_sort(focus.liveNow.begin(), focus.liveNow.end(), byDaysLeftThenStart);
    std::stable_sort(focus.nextSevenDays.begin(), focus.nextSevenDays.end(), byStart);
    return focus;
}

} // namespace corvane::reports
