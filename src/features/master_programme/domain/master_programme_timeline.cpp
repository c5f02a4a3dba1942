/*
 * Lays rows out on a twelve-week chart by turning days into horizontal positions. TimelineWindow
 * holds the scale, ganttBarGeometry uses it to place a row's bar, cover segments and progress
 * markers, and ganttBarToolTip takes its label and percentages from that result, so it needs the
 * geometry of the same row. Segments and markers are measured from the bar's left edge, not the
 * chart's.
 */
#include "features/master_programme/domain/master_programme_timeline.h"

#include "core/time/calendar.h"
#include "features/master_programme/domain/master_programme_display.h"
#include "features/master_programme/domain/master_programme_row.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace corvane::master_programme {

namespace {

// Twelve weeks of seven days; weeks() counts the same twelve, so the two must change together.
constexpr int timelineDays = 84;
constexpr double minimumBarWidth = 8.0;

// A missing value stays missing, which keeps a row without a report apart from one at 0%.
std::optional<int> clampedPercent(const std::optional<int>& value) {
    if (!value) {
        return std::nullopt;
    }
    return std::clamp(*value, 0, 100);
}

} // namespace

TimelineWindow TimelineWindow::fromStart(const QDate& date) {
    TimelineWindow window;
    // Wednesday 6 March 2024 gives a window from Monday 4 March to Sunday 26 May. The end is the
    // last day shown, hence one day less than the length.
    window.start = calendar::mondayOf(date);
    window.end = calendar::addDays(window.start, timelineDays - 1);
    return window;
}

QList<QDate> TimelineWindow::weeks() const {
    QList<QDate> mondays;
    mondays.reserve(12);
    for (int i = 0; i < 12; ++i) {
        mondays.append(calendar::addDays(start, 7 * i));
    }
    return mondays;
}

int TimelineWindow::totalDays() const {
    return static_cast<int>(start.daysTo(end)) + 1;
}

double TimelineWindow::position(const QDate& date, double width) const {
    const int total = totalDays();
    if (total <= 0) {
        return 0;
    }
    // The upper limit is the total, not the last day's index, so the day after the window maps to
    // the right edge. At a width of 840 each day takes 10, and the eighth day starts at 70.
    const int day = std::clamp(static_cast<int>(start.daysTo(date)), 0, total);
    return width * day / total;
}

double TimelineWindow::spanWidth(const QDate& from, const QDate& to, double width) const {
    // The last day is included, so the span is measured to the start of the day after it;
    // otherwise a one-day span would have no width. The inner maximum keeps the clamp's upper
    // bound from falling below 1.
    const double span = position(calendar::addDays(to, 1), width) - position(from, width);
    return std::clamp(span, 1.0, std::max(1.0, width));
}

bool TimelineWindow::contains(const QDate& date) const {
    return date >= start && date <= end;
}

QString timelineWeekHeading(const QDate& monday) {
    return QStringLiteral("w/c ") + monday.toString(QStringLiteral("dd MMM"));
}

int roundHalfAwayFromZero(double value) {
    // The size is rounded and the sign put back, so 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

int ganttDayVariance(int spanDays, int variancePoints) {
    // The span is a difference between dates, so one is added to count both ends. A span of 29
    // with -10 points is 30 days at 10%, giving -3. One point would be 0.3 and round to 0, so it
    // is raised to 1: a variance in points never shows as no days.
    int days = roundHalfAwayFromZero((std::abs(spanDays) + 1) * std::abs(variancePoints) / 100.0);
    if (variancePoints != 0 && days == 0) {
        days = 1;
    }
    return variancePoints < 0 ? -days : days;
}

GanttBarGeometry ganttBarGeometry(const MasterProgrammeProjectRow& row, const TimelineWindow& window,
                                  const QList<SiteManagerCoverPeriod>& effectiveCover, double width,
                                  const QDate& today) {
    GanttBarGeometry bar;
    const QDate s = row.startDate();
    const QDate e = row.endDate();
    // The bar is cut to the window. For a row wholly outside it, this leaves the end before the
    // start, which is how the bar comes to be hidden.
    bar.barStart = s < window.start ? window.start : s;
    bar.barEnd = e > window.end ? window.end : e;
    bar.shown = s.isValid() && e.isValid() && bar.barEnd >= bar.barStart;

    bar.projected = clampedPercent(row.projectedProgress());
    bar.actual = clampedPercent(row.actualProgress());
    // Worked out for hidden bars too, and over the row's full length, so scrolling the window does
    // not change the variance.
    if (bar.projected && bar.actual) {
        bar.variancePoints = *bar.actual - *bar.projected;
        bar.varianceDays = ganttDayVariance(static_cast<int>(s.daysTo(e)), *bar.variancePoints);
    }

    if (bar.shown) {
        bar.left = window.position(bar.barStart, width);
        const double room = std::clamp(width - bar.left, 0.0, width);
        // The minimum may not exceed the room left, or the clamp's bounds would cross and the bar
        // run off the chart. On a chart 420 wide the last day starts at 415, so its bar is 5 wide;
        // a one-day bar with more room is widened from 5 to 8.
        const double minimum = std::min(room, minimumBarWidth);
        bar.width = std::clamp(window.spanWidth(bar.barStart, bar.barEnd, width), minimum, room);
        for (const SiteManagerCoverPeriod& period : effectiveCover) {
            if (period.overlaps(bar.barStart, bar.barEnd)) {
                bar.coverInView.append(period);
            }
        }
        for (const SiteManagerCoverPeriod& period : bar.coverInView) {
            // Cover is cut to the visible bar, so a period that began before the window starts at
            // the bar's left edge.
            const QDate from = std::max(period.startDate, bar.barStart);
            const QDate to = std::min(period.endDate, bar.barEnd);
            bar.segments.append({period.managerName, window.position(from, width) - bar.left,
                                 window.spanWidth(from, to, width)});
        }
        if (row.lastReportedAt() && bar.varianceDays) {
            // Both dates are held to the row's own period. For a row of 1–30 June seen on 15 June
            // with a variance of -3 days, the progress marker stands at 12 June.
            const QDate now = clampGanttDate(today, s, e);
            const QDate progress = clampGanttDate(calendar::addDays(now, *bar.varianceDays), s, e);
            // A bar 100 wide keeps its markers between 2 and 96. The floor of 2 keeps the clamp's
            // bounds in order on narrow bars, where both markers end up at 2.
            const double high = std::max(2.0, bar.width - 4);
            GanttMarkers markers;
            markers.nowX = std::clamp(window.position(now, width) - bar.left, 2.0, high);
            markers.progressX = std::clamp(window.position(progress, width) - bar.left, 2.0, high);
            markers.bandLeft = std::min(markers.nowX, markers.progressX);
            // At least 3 wide, so the band can still be seen when both markers meet.
            markers.bandWidth = std::clamp(std::abs(markers.nowX - markers.progressX), 3.0, std::max(3.0, bar.width));
            bar.markers = markers;
        }
    }

    if (!bar.coverInView.isEmpty()) {
        QStringList names;
        for (const SiteManagerCoverPeriod& period : bar.coverInView) {
            // A manager with several periods in view is named once, in order of first appearance.
            if (!names.contains(period.managerName)) {
                names.append(period.managerName);
            }
        }
        bar.siteManagerLabel = names.join(QStringLiteral(" / "));
    } else {
        // Used for hidden bars as well, since cover is collected only for bars that are shown.
        bar.siteManagerLabel = ganttSiteManagerLabel(row.project().siteManagerName);
    }
    return bar;
}

QString ganttBarToolTip(const MasterProgrammeProjectRow& row, const GanttBarGeometry& geometry) {
    const QString dateFormat = QStringLiteral("dd MMM yyyy");
    QStringList lines;
    lines << row.project().projectName;
    lines << QStringLiteral("Site Manager: ") + geometry.siteManagerLabel;
    lines << row.startDate().toString(dateFormat) + QStringLiteral(" – ") + row.endDate().toString(dateFormat);
    if (!geometry.projected || !geometry.actual) {
        lines << QStringLiteral("Progress: No report issued");
    } else {
        // The geometry sets both variance values whenever both percentages exist, so the test
        // above also covers these dereferences.
        const int v = *geometry.variancePoints;
        // Each arg call fills the lowest-numbered place left, so the calls must follow the
        // numbering. A negative number brings its own minus sign; zero is shown as +0%.
        lines << QStringLiteral("Progress: %1% projected | %2% actual | %3%4% (%5)")
                     .arg(*geometry.projected)
                     .arg(*geometry.actual)
                     .arg(v < 0 ? QString() : QStringLiteral("+"))
                     .arg(v)
                     .arg(ganttDayVarianceLabel(*geometry.varianceDays));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace corvane::master_programme
