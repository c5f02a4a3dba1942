#pragma once

#include "features/programme/domain/planner_dialog_values.h"
#include "features/programme/domain/planner_item.h"
#include "features/programme/presentation/planner_chart/chart_area_geometry.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// What a task bar draws and where, worked out without a widget: its pieces with their progress,
// its colours, its touch area and box, and the link handles with their texts. Positions are in
// chart stack coordinates unless said otherwise.
namespace corvane::programme {

// One drawn piece of a bar.
struct RenderedTaskSegment {
    QDate startDate;
    // The piece's place in the row's bar list; none for a row without split bars.
    std::optional<int> segmentIndex;
    // From the bar's left edge.
    double left = 0;
    double width = 0;
    // The filled part of the piece.
    double progressWidth = 0;
    QString label;

    friend bool operator==(const RenderedTaskSegment&, const RenderedTaskSegment&) = default;
};

bool isSummaryRow(const PlannerItem& row);

// A split row that is not a summary: its bars that do not end before they start, in order.
// Any other row: one piece over its own dates with no label.
QList<TaskSegment> segmentsFor(const PlannerItem& row);

// The pieces of segmentsFor, each its calendar days wide, held within 5 px and the bar's width;
// the row's actual progress fills the pieces from the first on.
QList<RenderedTaskSegment> renderedSegments(const PlannerItem& row, double dayWidth, double barWidth);

// The piece's label as drawn: trimmed, and only on a piece wider than 46 px.
QString shownPieceLabel(const RenderedTaskSegment& piece);
// A row at 0 % that is not a summary shows the small not-started mark in every piece.
bool showsNotStartedMark(const PlannerItem& row);

struct TaskBarColours {
    QColor outline;
    QColor fill;
    QColor progress;
};

// The 1.8 px outline is red only while arrows are shown and the row is critical, else the summary
// accent or the row's status colour; a summary fills with its colour at 0.54 over white and
// draws progress in its accent at 0.72, other rows fill with their colour and draw progress white
// at 0.82.
TaskBarColours taskBarColours(const PlannerItem& row, int plannedPercent, bool showArrows);

struct TaskBarGeometry {
    // 26 px high, 12 px spare on either side of the box for the link handles.
    QRectF touchArea;
    // Where the bar is drawn: at the bar's left x, 24 px wide for a milestone.
    QRectF box;
    bool milestone = false;
};

TaskBarGeometry taskBarGeometry(const PlannerItem& row, double rowTop, const BarSpan& span);

// The 14 × 14 diamond's square before it is turned, centred in the box.
QRectF milestoneDiamondSquare(const QRectF& box);

// "programme-bar-" + row id + "-" + the piece's start as yyyy-mm-dd.
QString taskBarPieceKey(int rowId, const QDate& pieceStart);

// One link handle of a piece in link mode.
struct EndpointHandlePlacement {
    DependencyLinkPoint point;
    // 20 × 20, straddling the piece's edge, 3 px below the touch area's top.
    QRectF rect;
};

// Two handles, start then finish, for each piece; none for a summary.
QList<EndpointHandlePlacement> endpointHandlePlacements(const PlannerItem& row, const TaskBarGeometry& geometry,
                                                        const QList<RenderedTaskSegment>& pieces);

// "Start" or "Finish".
QString endpointLabel(DependencyEndpoint endpoint);
// "start" or "finish".
QString endpointStoredName(DependencyEndpoint endpoint);
// "Use finish of Groundworks split 2"; the split suffix only for a row with split bars.
QString endpointHandleTooltip(const PlannerItem& row, DependencyEndpoint endpoint,
                              const std::optional<int>& segmentIndex);
// "Finish handle for Groundworks split 2".
QString endpointHandleAccessibleName(const PlannerItem& row, DependencyEndpoint endpoint,
                                     const std::optional<int>& segmentIndex);
// "dependency-handle-" + row id + "-" + (piece index or "row") + "-" + "start" or "finish".
QString endpointHandleKey(const DependencyLinkPoint& point);

// The link-mode banner's instruction before and after the first handle is chosen.
QString linkModeInstruction(const QList<PlannerItem>& rows, const std::optional<DependencyLinkPoint>& firstPoint);

} // namespace corvane::programme
