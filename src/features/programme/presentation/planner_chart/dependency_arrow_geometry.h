#pragma once

#include "features/programme/domain/planner_item.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>

// Where the dependency arrows run between the visible rows: the link points, the forward and
// loop-back routes with their clamps, and the head. Rows are 56 px high and the chart's left
// edge is x 0 (the window's first day).
namespace corvane::programme {

struct ArrowConstants {
    double linkMin = 6;
    double linkMax = 0;
    // A successor point further right than this from the predecessor's gets a forward arrow.
    double forwardThreshold = 0;
    double elbowInset = 0;
    double loopOverhang = 0;
    double forwardLegLimit = 0;
    double loopLegLimit = 0;
};

// For a chart W wide with days w wide: links within 6 .. W - 6, d = max(8, 0.35w),
// e = 0.65w within 10..18, c = max(12, 0.7w), legs up to max(8, W - 2) and max(8, W - 6).
ArrowConstants arrowConstants(double chartWidth, double dayWidth);

// (Calendar days from the window's start to the date, plus one at the end of the day) × w.
double xForDate(const QDate& date, const QDate& windowStart, double dayWidth, bool endOfDay = false);

// The row's bar at the index when the index is given and names one.
std::optional<TaskSegment> segmentAt(const PlannerItem& row, const std::optional<int>& index);

// Where the link leaves its predecessor: the finish (end of day) of the predecessor's bar or row
// for finish-to-start and finish-to-finish, its start otherwise.
double xForLinkStart(const PlannerItem& predecessor, const TaskDependency& link, const QDate& windowStart,
                     double dayWidth);
// Where the link arrives: the successor's start for finish-to-start and start-to-start, its
// finish (end of day) otherwise.
double xForLinkEnd(const PlannerItem& successor, const TaskDependency& link, const QDate& windowStart,
                   double dayWidth);

// One arrow's polyline, its tip being the last point, and the point its head is aimed from.
struct DependencyArrowPath {
    QList<QPointF> points;
    QPointF headFrom;
    bool loopBack = false;

    friend bool operator==(const DependencyArrowPath&, const DependencyArrowPath&) = default;
};

// The route from link x1 on row i to link x2 on row j (unclamped; the tip stops 2 px short).
DependencyArrowPath dependencyArrowPath(double linkStartX, int predecessorIndex, double linkEndX,
                                        int successorIndex, const ArrowConstants& constants);

// One drawn arrow and the link it draws: the successor row's dependency at linkIndex.
struct RoutedDependencyArrow {
    DependencyArrowPath path;
    int predecessorIndex = 0;
    int successorIndex = 0;
    qsizetype linkIndex = 0;
};

// Every drawn arrow among the rows, in row then link order; links from rows not shown or from
// summaries, and links into summaries, draw nothing.
QList<RoutedDependencyArrow> routedDependencyArrows(const QList<PlannerItem>& rows, const QDate& windowStart,
                                                   double dayWidth, double chartWidth);
QList<DependencyArrowPath> dependencyArrowPaths(const QList<PlannerItem>& rows, const QDate& windowStart,
                                                double dayWidth, double chartWidth);

// The head's corners: the tip and two points 7 px back at ±0.58 rad from the aim.
std::array<QPointF, 3> arrowHeadCorners(const QPointF& tip, const QPointF& from);

// One phrase per link whose predecessor is among the rows (drawn or not), joined by ", ".
QString dependencyArrowsAccessibleText(const QList<PlannerItem>& rows);

} // namespace corvane::programme
