/*
 * Picks the background of a single day and lays out the blocks that cover whole non-working
 * periods. The day fill is a chain of tests in which the first match decides. The blocks are
 * computed apart from it, from the window, the row count and the period list, and each carries its
 * own grid lines.
 */
#include "features/programme/report/programme_report_calendar_shading.h"

#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/domain/working_day_rule.h"
#include "features/programme/report/programme_report_options.h"

#include <algorithm>

namespace corvane::reports {

std::optional<QString> programmeCalendarDayFill(const QDate& date, const ProgrammeReportOptions& options) {
    // Tested first, so an extra working date that is also a bank holiday takes the working colour.
    if (options.extraWorkingDates.contains(date))
        return QStringLiteral("#E4FCEF");
    if (programme::isBankHoliday(date))
        return QStringLiteral("#FFF3D7");
    // Asked with bank holidays worked so only the working week decides here.
    if (!programme::isWorkedDay(date, options.workingWeekDays, true, false, false))
        return QStringLiteral("#F3F6FA");
    return std::nullopt;
}

QList<ProgrammeNonWorkingBlock> programmeNonWorkingBlocks(const QDate& first, const QDate& last,
                                                          const QList<programme::ProgrammeNonWorkingPeriod>& periods,
                                                          int pageRows, double timelineWidth, double timelineLeft,
                                                          double rowHeight) {
    QList<ProgrammeNonWorkingBlock> blocks;
    const int days = programme::programmeCalendarDaySpan(first, last);
    // A window of no days must stop here, as the day count is the divisor below.
    if (periods.isEmpty() || pageRows <= 0 || days <= 0)
        return blocks;
    const double dayWidth = timelineWidth / days;
    const double height = pageRows * rowHeight;
    for (const programme::ProgrammeNonWorkingPeriod& period : periods) {
        if (period.endDate < first || period.startDate > last)
            continue;
        const QDate from = std::max(period.startDate, first);
        const QDate to = std::min(period.endDate, last);
        // Both ends count. With a window from 1 June and a period from 30 May to 3 June, the block
        // runs from 1 to 3 June: a difference of 2, so 3 days.
        const int count = programme::programmeCalendarDayDifference(to, from) + 1;
        // A period whose end lies before its start can pass the overlap test and is dropped here.
        if (count <= 0)
            continue;
        ProgrammeNonWorkingBlock block;
        block.area = QRectF(timelineLeft + programme::programmeCalendarDayDifference(from, first) * dayWidth, 0,
                            count * dayWidth, height);
        // Each line ends on the right edge of its day, so the last one closes the block and its
        // left edge gets none.
        for (int k = 1; k <= count; ++k)
            block.gridLines.append(QRectF(k * dayWidth - 0.35, 0, 0.35, height));
        // Runs from 0 to pageRows inclusive, which gives one line more than there are rows: the
        // top edge and the bottom of each row.
        for (int j = 0; j <= pageRows; ++j)
            block.gridLines.append(QRectF(0, j * rowHeight - 0.35, block.area.width(), 0.35));
        blocks.append(block);
    }
    return blocks;
}

} // namespace corvane::reports
