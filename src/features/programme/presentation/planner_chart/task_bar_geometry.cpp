/*
 * Turns a planner row into the rectangles, colours, keys and texts of its bar, without keeping any
 * state. segmentsFor picks the date ranges, renderedSegments turns them into widths and offsets
 * from the bar's left edge, and taskBarGeometry places the bar's box in the chart.
 * endpointHandlePlacements joins the last two, so its pieces and geometry must come from the same
 * row. The key and label functions name the same pieces and handles for lookup and for the user.
 */
#include "features/programme/presentation/planner_chart/task_bar_geometry.h"

#include "features/programme/domain/planner_colour_rules.h"
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/presentation/planner_chart/programme_status.h"

#include <algorithm>
#include <cmath>

namespace corvane::programme {

namespace {

constexpr double kMinimumPieceWidth = 5;
constexpr double kTouchHeight = 26;
// This matches the furthest reach of a handle: one on a bar's right edge starts 8 px inside and is
// 20 px wide, so it ends 12 px outside.
constexpr double kTouchSpare = 12;
constexpr double kHandleSide = 20;
constexpr double kHandleOverhang = 8;
constexpr double kHandleTop = 3;
constexpr double kDiamondSide = 14;
constexpr double kLabelMinimumPieceWidth = 46;

// The colour at the opacity over white, opaque.
QColor overWhite(quint32 colour, double opacity) {
    const QColor base = QColor::fromRgba(colour);
    // At 0.54 a channel of 100 becomes 100 × 0.54 + 255 × 0.46 = 171.3, stored as 171. The mix is
    // opaque, so nothing behind the bar shows through.
    const auto blend = [&](int channel) { return int(std::lround(channel * opacity + 255 * (1 - opacity))); };
    return QColor(blend(base.red()), blend(base.green()), blend(base.blue()));
}

// Replaces the colour's own alpha and stays translucent, unlike overWhite, so what was painted
// beneath still shows.
QColor atOpacity(quint32 colour, double opacity) {
    QColor result = QColor::fromRgba(colour);
    result.setAlphaF(float(opacity));
    return result;
}

QString splitSuffix(const PlannerItem& row, const std::optional<int>& segmentIndex) {
    if (row.segments().isEmpty() || !segmentIndex) {
        return {};
    }
    // Indexes count from 0 but the user's texts count from 1: index 1 reads "split 2".
    return QStringLiteral(" split %1").arg(*segmentIndex + 1);
}

} // namespace

bool isSummaryRow(const PlannerItem& row) {
    return row.type() == ItemType::section;
}

QList<TaskSegment> segmentsFor(const PlannerItem& row) {
    if (!isSummaryRow(row) && !row.segments().isEmpty()) {
        QList<TaskSegment> valid;
        for (const TaskSegment& segment : row.segments()) {
            if (segment.endDate >= segment.startDate) {
                valid.append(segment);
            }
        }
        // If every piece ends before it starts, this list is empty; there is no fallback to the
        // row's own dates, so such a row gets no pieces and no handles.
        return valid;
    }
    return {TaskSegment{row.startDate(), row.endDate(), QString()}};
}

QList<RenderedTaskSegment> renderedSegments(const PlannerItem& row, double dayWidth, double barWidth) {
    const QList<TaskSegment> pieces = segmentsFor(row);
    QList<RenderedTaskSegment> rendered;
    rendered.reserve(pieces.size());
    double totalWidth = 0;
    for (const TaskSegment& piece : pieces) {
        const double natural = programmeCalendarDaySpan(piece.startDate, piece.endDate) * dayWidth;
        RenderedTaskSegment out;
        out.startDate = piece.startDate;
        // The bar's width wins over the 5 px minimum: a piece 2 px wide by its dates becomes 5 in
        // a 100 px bar but 3 in a 3 px bar. std::clamp would not do here, as it needs its lower
        // bound not to exceed the upper.
        out.width = std::min(std::max(natural, kMinimumPieceWidth), barWidth);
        out.left = programmeCalendarDayDifference(piece.startDate, row.startDate()) * dayWidth;
        out.label = piece.label;
        if (!row.segments().isEmpty()) {
            // The index is looked up in the row's full list because segmentsFor may have dropped
            // pieces: if the first is invalid, the second is drawn first yet keeps index 1. Equal
            // pieces share the index of the first match.
            const qsizetype index = row.segments().indexOf(piece);
            if (index >= 0) {
                out.segmentIndex = int(index);
            }
        }
        totalWidth += out.width;
        rendered.append(out);
    }
    // Progress is a share of the drawn widths, spent from left to right. With pieces of 100 and 60
    // px at 70 %, 112 px are spent: 100 fill the first piece and 12 go to the second. Once the
    // remainder reaches zero or below, later pieces get none.
    double remaining = totalWidth * std::clamp(row.actual(), 0, 100) / 100.0;
    for (RenderedTaskSegment& piece : rendered) {
        piece.progressWidth = remaining > 0 ? std::min(remaining, piece.width) : 0;
        remaining -= piece.width;
    }
    return rendered;
}

QString shownPieceLabel(const RenderedTaskSegment& piece) {
    return piece.width > kLabelMinimumPieceWidth ? piece.label.trimmed() : QString();
}

bool showsNotStartedMark(const PlannerItem& row) {
    return row.actual() == 0 && !isSummaryRow(row);
}

TaskBarColours taskBarColours(const PlannerItem& row, int plannedPercent, bool showArrows) {
    const bool summary = isSummaryRow(row);
    const quint32 accent = sectionAccentColor(row.color());
    TaskBarColours colours;
    // Being critical outranks being a summary, so with arrows shown a critical summary is outlined
    // in red too.
    if (showArrows && row.critical()) {
        colours.outline = QColor::fromRgba(0xFFEF4444);
    } else if (summary) {
        colours.outline = QColor::fromRgba(accent);
    } else {
        colours.outline = QColor::fromRgba(programmeStatus(row.actual(), plannedPercent, false).colour);
    }
    colours.fill = summary ? overWhite(row.color(), 0.54) : QColor::fromRgba(row.color());
    colours.progress = summary ? atOpacity(accent, 0.72) : atOpacity(0xFFFFFFFF, 0.82);
    return colours;
}

TaskBarGeometry taskBarGeometry(const PlannerItem& row, double rowTop, const BarSpan& span) {
    TaskBarGeometry geometry;
    geometry.milestone = isMilestoneRow(row);
    // A milestone ignores the span's width, so its box stays 24 px wide however long the row's
    // dates are.
    const double boxWidth = geometry.milestone ? 24 : span.width;
    const double top = rowTop + (isSummaryRow(row) ? 15 : 13);
    geometry.box = QRectF(span.left, top, boxWidth, kTouchHeight);
    geometry.touchArea = geometry.box.adjusted(-kTouchSpare, 0, kTouchSpare, 0);
    return geometry;
}

// A 24 × 26 box at (100, 50) has its centre at (112, 63), which gives a square from (105, 56) to
// (119, 70).
QRectF milestoneDiamondSquare(const QRectF& box) {
    return QRectF(box.center().x() - kDiamondSide / 2, box.center().y() - kDiamondSide / 2, kDiamondSide,
                  kDiamondSide);
}

// The key rests on the start date and not on the index, so it changes when a piece moves to
// another start, and pieces of one row that start on the same day share it.
QString taskBarPieceKey(int rowId, const QDate& pieceStart) {
    return QStringLiteral("programme-bar-%1-").arg(rowId) + pieceStart.toString(Qt::ISODate);
}

QList<EndpointHandlePlacement> endpointHandlePlacements(const PlannerItem& row, const TaskBarGeometry& geometry,
                                                        const QList<RenderedTaskSegment>& pieces) {
    QList<EndpointHandlePlacement> handles;
    if (isSummaryRow(row)) {
        return handles;
    }
    const double top = geometry.touchArea.top() + kHandleTop;
    for (const RenderedTaskSegment& piece : pieces) {
        // Piece offsets are relative to the box. With the box at 100, a piece at 40 and 60 px wide
        // runs from 140 to 200, so its handles cover 132 to 152 and 192 to 212.
        const double left = geometry.box.left() + piece.left;
        handles.append({{row.id(), DependencyEndpoint::start, piece.segmentIndex},
                        QRectF(left - kHandleOverhang, top, kHandleSide, kHandleSide)});
        handles.append({{row.id(), DependencyEndpoint::finish, piece.segmentIndex},
                        QRectF(left + piece.width - kHandleOverhang, top, kHandleSide, kHandleSide)});
    }
    return handles;
}

QString endpointLabel(DependencyEndpoint endpoint) {
    return endpoint == DependencyEndpoint::start ? QStringLiteral("Start") : QStringLiteral("Finish");
}

QString endpointStoredName(DependencyEndpoint endpoint) {
    return endpoint == DependencyEndpoint::start ? QStringLiteral("start") : QStringLiteral("finish");
}

QString endpointHandleTooltip(const PlannerItem& row, DependencyEndpoint endpoint,
                              const std::optional<int>& segmentIndex) {
    return QStringLiteral("Use ") + endpointLabel(endpoint).toLower() + QStringLiteral(" of ") + row.name() +
           splitSuffix(row, segmentIndex);
}

QString endpointHandleAccessibleName(const PlannerItem& row, DependencyEndpoint endpoint,
                                     const std::optional<int>& segmentIndex) {
    return endpointLabel(endpoint) + QStringLiteral(" handle for ") + row.name() + splitSuffix(row, segmentIndex);
}

QString endpointHandleKey(const DependencyLinkPoint& point) {
    // Here the index stays counted from 0, so the piece that the tooltip calls "split 2" has 1 in
    // its key.
    const QString piece = point.segmentIndex ? QString::number(*point.segmentIndex) : QStringLiteral("row");
    return QStringLiteral("dependency-handle-%1-%2-").arg(point.itemId).arg(piece) + endpointStoredName(point.endpoint);
}

QString linkModeInstruction(const QList<PlannerItem>& rows, const std::optional<DependencyLinkPoint>& firstPoint) {
    if (!firstPoint) {
        return QStringLiteral("1. Select the start or finish handle on the predecessor bar.");
    }
    // This word stands in for the name when the chosen row is no longer in the list.
    QString name = QStringLiteral("Predecessor");
    for (const PlannerItem& row : rows) {
        if (row.id() == firstPoint->itemId) {
            name = row.name();
            break;
        }
    }
    return QStringLiteral("2. ") + name + QLatin1Char(' ') + endpointLabel(firstPoint->endpoint).toLower() +
           QStringLiteral(" selected. Now select the start or finish handle on the successor bar.");
}

} // namespace corvane::programme
