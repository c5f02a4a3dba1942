/*
 * Routes the dependency lines between rows of one page as thin rectangles with a three-point
 * arrowhead. Rows are indexed by id, and each successor's links are then looked up in that index.
 * A link's dates become x positions and its row numbers become centre lines, after which one of
 * two path shapes is chosen by the horizontal gap. The direction of the final approach sets how
 * the arrowhead is turned.
 */
#include "features/programme/report/programme_report_connectors.h"

#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/report/programme_report_rows.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace corvane::reports {

using programme::ProgrammeTask;
using programme::ProgrammeTaskDependency;

namespace {

constexpr double kProgrammeConnectorThickness = 1.15;
constexpr double kProgrammeArrowLength = 6;
// Angle in radians between the heading and each side of the arrowhead. With a length of 6 the back
// corners lie about 5.0 behind the tip and 3.3 to either side.
constexpr double kProgrammeArrowSpread = 0.58;

struct ProgrammeConnectorSpan {
    QDate start;
    QDate end;
};

// A missing or out-of-range segment index falls back to the task's own dates. Those are
// dereferenced unchecked, so the task must have passed isProgrammeConnectorRow first.
ProgrammeConnectorSpan programmeDependencySpan(const ProgrammeTask& task, const std::optional<int>& segmentIndex) {
    if (segmentIndex && *segmentIndex >= 0 && *segmentIndex < task.segments.size()) {
        const programme::ProgrammeTaskSegment& segment = task.segments.at(*segmentIndex);
        return {segment.startDate.date(), segment.endDate.date()};
    }
    return {task.startDate->date(), task.endDate->date()};
}

// With days 10 wide, the timeline at 100 and a window from 1 June, 3 June has its left edge at 120
// and its right edge at 130. Dates outside the window give positions outside the timeline, as
// nothing is clamped here.
double programmeConnectorDateX(const ProgrammeConnectorLayout& layout, const QDate& date, bool rightEdge) {
    const double dayWidth = layout.timelineWidth / layout.days;
    return layout.timelineLeft + programme::programmeCalendarDayDifference(date, layout.first) * dayWidth +
           (rightEdge ? dayWidth : 0);
}

// The ends may come in either order, since a route can run leftwards; y is the top edge of the
// strip.
void addProgrammeHorizontalRun(QList<QRectF>& runs, double y, double x1, double x2) {
    if (std::abs(x2 - x1) > 0.5)
        runs.append(QRectF(std::min(x1, x2), y, std::abs(x2 - x1), kProgrammeConnectorThickness));
}

void addProgrammeVerticalRun(QList<QRectF>& runs, double x, double y1, double y2) {
    if (std::abs(y2 - y1) > 0.5)
        runs.append(QRectF(x, std::min(y1, y2), kProgrammeConnectorThickness, std::abs(y2 - y1)));
}

bool isProgrammeConnectorRow(const ProgrammeTask& task) {
    return !isProgrammeSectionRow(task) && hasProgrammeDates(task);
}

} // namespace

// The two sources are never merged: a single entry in dependencies means the predecessor ids are
// ignored. Links built from ids set nothing else, so their type and segment indexes keep the
// struct's defaults.
QList<ProgrammeTaskDependency> programmeTaskDependencyLinks(const ProgrammeTask& task) {
    if (!task.dependencies.isEmpty())
        return task.dependencies;
    QList<ProgrammeTaskDependency> links;
    for (const QString& predecessorId : task.predecessorIds) {
        ProgrammeTaskDependency link;
        link.predecessorId = predecessorId;
        links.append(link);
    }
    return links;
}

QList<ProgrammeConnectorRoute> programmeDependencyConnectors(const QList<ProgrammeTask>& pageRows,
                                                             const ProgrammeConnectorLayout& layout) {
    QList<ProgrammeConnectorRoute> routes;
    if (layout.days <= 0)
        return routes;
    QHash<QString, qsizetype> rowIndexById;
    // When an id occurs twice, the later row replaces the earlier one as the link's target.
    for (qsizetype i = 0; i < pageRows.size(); ++i)
        rowIndexById.insert(pageRows.at(i).id, i);

    const double dayWidth = layout.timelineWidth / layout.days;
    // Days 10 wide give a reach of 6.5 and a tight gap of 4; the fixed minimums keep bends visible
    // when days are very narrow.
    const double reach = std::max(0.65 * dayWidth, 5.0);
    const double tightGap = std::max(0.35 * dayWidth, 4.0);
    const double returnOffset = std::min(layout.rowHeight / 3, 6.0);
    // Turns stay 2 points inside the timeline, although the ends of a route may lie beyond it.
    const double leftLimit = layout.timelineLeft + 2;
    const double rightLimit = layout.timelineLeft + layout.timelineWidth - 2;
    const auto centreLine = [&layout](qsizetype index) { return (index + 0.5) * layout.rowHeight; };

    for (qsizetype successorIndex = 0; successorIndex < pageRows.size(); ++successorIndex) {
        const ProgrammeTask& successor = pageRows.at(successorIndex);
        if (!isProgrammeConnectorRow(successor))
            continue;
        for (const ProgrammeTaskDependency& link : programmeTaskDependencyLinks(successor)) {
            const auto found = rowIndexById.constFind(link.predecessorId);
            if (found == rowIndexById.constEnd())
                continue;
            const ProgrammeTask& predecessor = pageRows.at(*found);
            if (!isProgrammeConnectorRow(predecessor))
                continue;

            const ProgrammeConnectorSpan from = programmeDependencySpan(predecessor, link.predecessorSegmentIndex);
            const ProgrammeConnectorSpan to = programmeDependencySpan(successor, link.successorSegmentIndex);
            // Finish to start has no test of its own: any type not named here leaves from the
            // predecessor's end and arrives at the successor's start.
            const bool leavesFromStart = link.type == QStringLiteral("start_start") ||
                                         link.type == QStringLiteral("start_finish");
            const bool arrivesAtEnd = link.type == QStringLiteral("finish_finish") ||
                                      link.type == QStringLiteral("start_finish");
            const double xP = leavesFromStart ? programmeConnectorDateX(layout, from.start, false)
                                              : programmeConnectorDateX(layout, from.end, true);
            const double xS = arrivesAtEnd ? programmeConnectorDateX(layout, to.end, true)
                                           : programmeConnectorDateX(layout, to.start, false);
            const double yP = centreLine(*found);
            const double yS = centreLine(successorIndex);

            ProgrammeConnectorRoute route;
            route.predecessorId = predecessor.id;
            route.successorId = successor.id;
            double directionX = 0;
            double directionY = 0;
            // Too little room for a plain step, or the successor lies to the left. A task starting
            // the day after its predecessor ends has a gap of 0 and comes here. With xP and xS at
            // 130, a reach of 6.5 and centre lines at 6 and 18 in 12 point rows, the line goes
            // right to 136.5, down to 14, back to 130 and down to 18.
            if (xS - xP <= tightGap) {
                const double turnX = std::clamp(std::max(xP, xS + reach), leftLimit, rightLimit);
                // The return run lies on the predecessor's side of the successor's centre line, so
                // the last piece still travels towards the tip.
                const double yQ = yS >= yP ? yS - returnOffset : yS + returnOffset;
                addProgrammeHorizontalRun(route.runs, yP, xP, turnX);
                addProgrammeVerticalRun(route.runs, turnX, yP, yQ);
                addProgrammeHorizontalRun(route.runs, yQ, turnX, xS);
                addProgrammeVerticalRun(route.runs, xS, yQ, yS);
                route.arrivesVertically = true;
            } else {
                // With a reach of 6.5, a gap of 30 turns 6.5 before the successor, while a gap of
                // 10 is not over 13 and turns halfway.
                const double turnX =
                    std::clamp(xS - xP > 2 * reach ? xS - reach : (xP + xS) / 2, leftLimit, rightLimit);
                addProgrammeHorizontalRun(route.runs, yP, xP, turnX);
                addProgrammeVerticalRun(route.runs, turnX, yP, yS);
                addProgrammeHorizontalRun(route.runs, yS, turnX, xS);
                // Clamping can put the turn right at the successor's x. The last horizontal run is
                // then left out, so the arrow must follow the vertical one.
                route.arrivesVertically = std::abs(xS - turnX) <= 0.5;
                if (!route.arrivesVertically)
                    directionX = xS > turnX ? 1 : -1;
            }
            if (route.arrivesVertically)
                directionY = yS >= yP ? 1 : -1;

            // Exactly one direction is non-zero here. As y grows downwards, a heading of +90
            // degrees points down the page.
            const double heading = std::atan2(directionY, directionX);
            route.tip = QPointF(xS, yS);
            route.backLeft = QPointF(xS - kProgrammeArrowLength * std::cos(heading - kProgrammeArrowSpread),
                                     yS - kProgrammeArrowLength * std::sin(heading - kProgrammeArrowSpread));
            route.backRight = QPointF(xS - kProgrammeArrowLength * std::cos(heading + kProgrammeArrowSpread),
                                      yS - kProgrammeArrowLength * std::sin(heading + kProgrammeArrowSpread));
            routes.append(route);
        }
    }
    return routes;
}

} // namespace corvane::reports
