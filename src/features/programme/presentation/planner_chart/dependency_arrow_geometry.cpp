/*
 * Turns links between planner rows into polylines in chart coordinates. routedDependencyArrows
 * looks up each predecessor by id, takes the two link points from xForLinkStart and xForLinkEnd,
 * and hands them to dependencyArrowPath, which picks a forward or a loop-back route. The functions
 * keep no state, so a caller can route a single link again with the same constants and get a
 * matching arrow. The accessible text is built separately from the rows and does not depend on the
 * routes.
 */
#include "features/programme/presentation/planner_chart/dependency_arrow_geometry.h"

#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/presentation/planner_chart/planner_chart_theme.h"
#include "features/programme/presentation/planner_chart/task_bar_geometry.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace corvane::programme {

namespace {

constexpr double kArrowRowMiddle = 25;
constexpr double kTipGap = 2;
constexpr double kReturnOffset = 12;
constexpr double kHeadLength = 7;
constexpr double kHeadSpread = 0.58;
constexpr double kVerticalAim = 10;

bool leavesFromFinish(DependencyType type) {
    return type == DependencyType::finishStart || type == DependencyType::finishFinish;
}

bool arrivesAtStart(DependencyType type) {
    return type == DependencyType::finishStart || type == DependencyType::startStart;
}

// With rows 56 px high, row 0 has its arrows at y 25 and row 2 at 2 × 56 + 25 = 137.
double arrowRowY(int index) {
    return index * chart_theme::kRowHeight + kArrowRowMiddle;
}

} // namespace

// For a chart 800 px wide with 20 px days: links within 6..794, threshold max(8, 7) = 8, elbow
// inset 13, overhang max(12, 14) = 14, leg limits 798 and 794.
ArrowConstants arrowConstants(double chartWidth, double dayWidth) {
    ArrowConstants constants;
    constants.linkMin = 6;
    constants.linkMax = chartWidth - 6;
    constants.forwardThreshold = std::max(8.0, 0.35 * dayWidth);
    constants.elbowInset = std::clamp(0.65 * dayWidth, 10.0, 18.0);
    constants.loopOverhang = std::max(12.0, 0.7 * dayWidth);
    constants.forwardLegLimit = std::max(8.0, chartWidth - 2);
    constants.loopLegLimit = std::max(8.0, chartWidth - 6);
    return constants;
}

// A date two days after the window's start, at 20 px a day, gives 40 for its left edge and 60 for
// its end. Dates before the window give negative values, which dependencyArrowPath later clamps.
double xForDate(const QDate& date, const QDate& windowStart, double dayWidth, bool endOfDay) {
    return (programmeCalendarDayDifference(date, windowStart) + (endOfDay ? 1 : 0)) * dayWidth;
}

// An absent, negative or too large index gives nothing, and the link point functions then fall
// back on the whole row's dates. A link naming a piece the row no longer has is therefore still
// drawn.
std::optional<TaskSegment> segmentAt(const PlannerItem& row, const std::optional<int>& index) {
    if (!index || *index < 0 || *index >= row.segments().size()) {
        return std::nullopt;
    }
    return row.segments()[*index];
}

double xForLinkStart(const PlannerItem& predecessor, const TaskDependency& link, const QDate& windowStart,
                     double dayWidth) {
    const auto piece = segmentAt(predecessor, link.predecessorSegmentIndex);
    if (leavesFromFinish(link.type)) {
        return xForDate(piece ? piece->endDate : predecessor.endDate(), windowStart, dayWidth, true);
    }
    return xForDate(piece ? piece->startDate : predecessor.startDate(), windowStart, dayWidth);
}

double xForLinkEnd(const PlannerItem& successor, const TaskDependency& link, const QDate& windowStart,
                   double dayWidth) {
    const auto piece = segmentAt(successor, link.successorSegmentIndex);
    if (arrivesAtStart(link.type)) {
        return xForDate(piece ? piece->startDate : successor.startDate(), windowStart, dayWidth);
    }
    return xForDate(piece ? piece->endDate : successor.endDate(), windowStart, dayWidth, true);
}

DependencyArrowPath dependencyArrowPath(double linkStartX, int predecessorIndex, double linkEndX,
                                        int successorIndex, const ArrowConstants& constants) {
    // std::clamp needs lo <= hi; a chart narrower than 12 px pins both ends to the left limit.
    const auto clampLink = [&](double x) {
        return std::max(constants.linkMin, std::min(x, std::max(constants.linkMin, constants.linkMax)));
    };
    const double x1 = clampLink(linkStartX);
    const double y1 = arrowRowY(predecessorIndex);
    const double x2 = clampLink(linkEndX - kTipGap);
    const double y2 = arrowRowY(successorIndex);
    const bool fromAbove = y1 <= y2;
    DependencyArrowPath path;
    // With the constants for 800 px and 20 px days, a link from x 100 on row 0 to x 202 on row 1
    // has its tip at 200, beyond 108. The gap of 100 exceeds 2 × 13, so the elbow is at 187: (100,
    // 25), (187, 25), (187, 81), (200, 81). With the tip at 120 the gap is too short for the inset
    // and the elbow takes the midpoint, 110.
    if (x2 > x1 + constants.forwardThreshold) {
        const double elbow = x2 - x1 > 2 * constants.elbowInset ? x2 - constants.elbowInset : (x1 + x2) / 2;
        const double legX = std::clamp(elbow, 8.0, constants.forwardLegLimit);
        path.points = {{x1, y1}, {legX, y1}, {legX, y2}, {x2, y2}};
        // With the leg on the tip, the last run has no length to give a direction, so the head is
        // aimed vertically from the predecessor's side.
        if (std::abs(legX - x2) <= 0.5) {
            path.headFrom = QPointF(x2, fromAbove ? y2 - kVerticalAim : y2 + kVerticalAim);
        } else {
            path.headFrom = QPointF(legX, y2);
        }
        return path;
    }
    // The route passes to the right of both ends, then comes back 12 px short of the target row's
    // line and enters vertically. With the same constants, x1 and the tip both at 100, rows 0 to
    // 1: the leg is at 114 and the return at 81 - 12 = 69, so the head points down from (100, 69).
    // A link within one row counts as coming from above.
    const double legX = std::clamp(std::max(x1, x2) + constants.loopOverhang, 8.0, constants.loopLegLimit);
    const double returnY = fromAbove ? y2 - kReturnOffset : y2 + kReturnOffset;
    path.points = {{x1, y1}, {legX, y1}, {legX, returnY}, {x2, returnY}, {x2, y2}};
    path.headFrom = QPointF(x2, returnY);
    path.loopBack = true;
    return path;
}

QList<RoutedDependencyArrow> routedDependencyArrows(const QList<PlannerItem>& rows, const QDate& windowStart,
                                                   double dayWidth, double chartWidth) {
    QHash<int, int> indexOf;
    indexOf.reserve(rows.size());
    // Walked backwards because insert replaces an earlier entry: if an id occurs twice, its first
    // row is the one kept.
    for (int index = int(rows.size()) - 1; index >= 0; --index) {
        indexOf.insert(rows[index].id(), index);
    }
    const ArrowConstants constants = arrowConstants(chartWidth, dayWidth);
    QList<RoutedDependencyArrow> arrows;
    for (int j = 0; j < rows.size(); ++j) {
        const PlannerItem& row = rows[j];
        if (isSummaryRow(row)) {
            continue;
        }
        const QList<TaskDependency>& links = row.dependencies();
        for (qsizetype k = 0; k < links.size(); ++k) {
            const TaskDependency& link = links[k];
            const auto found = indexOf.constFind(link.predecessorId);
            if (found == indexOf.constEnd() || isSummaryRow(rows[*found])) {
                continue;
            }
            const PlannerItem& predecessor = rows[*found];
            arrows.append({dependencyArrowPath(xForLinkStart(predecessor, link, windowStart, dayWidth), *found,
                                               xForLinkEnd(row, link, windowStart, dayWidth), j, constants),
                           *found, j, k});
        }
    }
    return arrows;
}

QList<DependencyArrowPath> dependencyArrowPaths(const QList<PlannerItem>& rows, const QDate& windowStart,
                                                double dayWidth, double chartWidth) {
    QList<DependencyArrowPath> paths;
    for (RoutedDependencyArrow& arrow : routedDependencyArrows(rows, windowStart, dayWidth, chartWidth)) {
        paths.append(std::move(arrow.path));
    }
    return paths;
}

std::array<QPointF, 3> arrowHeadCorners(const QPointF& tip, const QPointF& from) {
    // A tip at (200, 81) aimed from (187, 81) has angle 0, which puts the back corners near
    // (194.1, 84.8) and (194.1, 77.2).
    const double angle = std::atan2(tip.y() - from.y(), tip.x() - from.x());
    return {tip,
            tip - kHeadLength * QPointF(std::cos(angle - kHeadSpread), std::sin(angle - kHeadSpread)),
            tip - kHeadLength * QPointF(std::cos(angle + kHeadSpread), std::sin(angle + kHeadSpread))};
}

QString dependencyArrowsAccessibleText(const QList<PlannerItem>& rows) {
    QHash<int, const PlannerItem*> byId;
    // Backwards again, so the first row with an id wins, as in the routing. The pointers refer
    // into the caller's list and are used only during this call.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        byId.insert(row->id(), &*row);
    }
    QStringList phrases;
    for (const PlannerItem& row : rows) {
        for (const TaskDependency& link : row.dependencies()) {
            const PlannerItem* predecessor = byId.value(link.predecessorId);
            if (!predecessor) {
                continue;
            }
            QString phrase = QStringLiteral("Dependency from ") + predecessor->name();
            if (link.predecessorSegmentIndex) {
                // Indexes count from 0 but are read out from 1, so piece 0 is "split 1". The index
                // is not checked against the row's pieces.
                phrase += QStringLiteral(" split %1").arg(*link.predecessorSegmentIndex + 1);
            }
            phrase += QStringLiteral(" to ") + row.name();
            if (link.successorSegmentIndex) {
                phrase += QStringLiteral(" split %1").arg(*link.successorSegmentIndex + 1);
            }
            phrases.append(phrase);
        }
    }
    return phrases.join(QStringLiteral(", "));
}

} // namespace corvane::programme
