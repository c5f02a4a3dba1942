/*
 * Works out where a row's bars, progress strips and trade label sit, as plain numbers and
 * rectangles with no drawing. A task's dates are first cut to the window and turned into segments,
 * then the fill step shares the progress over those segments, and each filled width becomes a
 * strip. The strip and the not-started tick take their height and top from the same two helpers,
 * so both sit in one band near the bar's foot.
 */
#include "features/programme/report/programme_report_bars.h"

#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/report/programme_report_rows.h"

#include <algorithm>

namespace corvane::reports {

using programme::ProgrammeTask;

bool isProgrammeMilestoneRow(const ProgrammeTask& task) {
    // The type must match exactly, while the trade is compared without regard to case or outer
    // spaces.
    return task.taskType == QStringLiteral("milestone") ||
           task.trade.value_or(QString()).trimmed().toLower() == QStringLiteral("milestone");
}

QList<ProgrammeBarSegment> programmeVisibleBarSegments(const QDate& first, const QDate& last, const ProgrammeTask& task,
                                                       double dayWidth) {
    QList<programme::ProgrammeTaskSegment> bars = task.segments;
    if (bars.isEmpty()) {
        if (!hasProgrammeDates(task))
            return {};
        // Both dates are dereferenced here, which relies on the hasProgrammeDates check just
        // above.
        bars.append({*task.startDate, *task.endDate, std::nullopt});
    }
    QList<ProgrammeBarSegment> visible;
    for (const programme::ProgrammeTaskSegment& bar : bars) {
        const QDate start = bar.startDate.date();
        const QDate end = bar.endDate.date();
        // Both window ends count as inside, so a bar that ends on the first day or starts on the
        // last is still drawn.
        if (end < first || start > last)
            continue;
        const QDate drawnStart = std::max(start, first);
        const QDate drawnEnd = std::min(end, last);
        visible.append({programme::programmeCalendarDayDifference(drawnStart, first) * dayWidth,
                        std::max(programme::programmeCalendarDaySpan(drawnStart, drawnEnd) * dayWidth, 5.0), 0,
                        bar.label.value_or(QString())});
    }
    return visible;
}

QList<ProgrammeBarSegment> programmeFilledBarSegments(QList<ProgrammeBarSegment> segments, int progressPercentage) {
    double total = 0;
    for (const ProgrammeBarSegment& segment : segments)
        total += segment.width;
    // Segments 30 and 20 wide at 80% leave 40 to hand out: the first takes 30 and the second 10.
    // Once the amount is used up it goes negative, and later segments get 0.
    double remaining = total * std::clamp(progressPercentage, 0, 100) / 100.0;
    for (ProgrammeBarSegment& segment : segments) {
        segment.filledWidth = remaining > 0 ? std::min(segment.width, remaining) : 0;
        remaining -= segment.width;
    }
    return segments;
}

double programmeBarHeight(double rowHeight) {
    return rowHeight >= 14 ? 11 : rowHeight - 2;
}

namespace {

// A bar of 11 gives a strip 2.42 high with its top at 7.58, one point above the bar's bottom.
double programmeStripHeight(double barHeight) {
    return std::max(0.22 * barHeight, 1.2);
}

double programmeStripTop(double barHeight) {
    return std::max(barHeight - programmeStripHeight(barHeight) - 1, 1.0);
}

} // namespace

QRectF programmeProgressStrip(double filledWidth, double segmentWidth, double barHeight) {
    // The upper bound is raised to 0 because std::clamp needs its low bound not to exceed its high
    // one.
    const double filled = std::clamp(filledWidth, 0.0, std::max(segmentWidth, 0.0));
    if (filled <= 0)
        return {};
    // One point is left free at each end, so a fill of 2 or less gives a strip of no width.
    return {1, programmeStripTop(barHeight), std::max(filled - 2, 0.0), programmeStripHeight(barHeight)};
}

QRectF programmeNotStartedTick(const ProgrammeTask& task, double barHeight) {
    if (task.progressPercentage >= 1 || isProgrammeSectionRow(task))
        return {};
    return {1, programmeStripTop(barHeight), 1.4, programmeStripHeight(barHeight)};
}

QString programmeBarTradeLabel(const ProgrammeTask& task) {
    if (isProgrammeSectionRow(task))
        return {};
    const QString trade = task.trade.value_or(QString()).trimmed();
    return trade == QStringLiteral("Summary") ? QString() : trade;
}

// Keeps 3 points between bar and label: a timeline of 300 with the last bar ending at 250 leaves
// 47.
double programmeTradeLabelWidth(double timelineWidth, double lastRight) {
    return std::clamp(timelineWidth - lastRight - 3, 0.0, 78.0);
}

double programmeMilestoneSide(double rowHeight) {
    return std::clamp(0.46 * rowHeight, 4.8, 6.8);
}

// A square turned by 45 degrees is about 1.414 sides across, so 1.46 leaves a little slack; a 12
// point row gives a side of 5.52 and a box of about 8.06.
double programmeMilestoneBoxSize(double rowHeight) {
    return std::min(rowHeight - 1, 1.46 * programmeMilestoneSide(rowHeight));
}

} // namespace corvane::reports
