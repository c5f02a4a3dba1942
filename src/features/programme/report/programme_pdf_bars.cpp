/*
 * Builds the drawing of one programme row on a PDF report's timeline: a diamond for a milestone,
 * else one body per visible segment with its pattern, progress and label. programmePdfBar() and
 * programmePdfBarTradeLabel() both measure the row with programmeBarExtent(), so a bar and the
 * label beside it agree on position. Trade labels are returned, not drawn, so that
 * programmePdfTradeLabels() can take many together and shift them off the connector runs while
 * painting. The paint callbacks copy what they need, because they run after the building functions
 * have returned.
 */
#include "features/programme/report/programme_pdf_bars.h"

#include "core/pdf/pdf.h"
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/report/programme_pdf_layers.h"
#include "features/programme/report/programme_report_bars.h"
#include "features/programme/report/programme_report_patterns.h"
#include "features/programme/report/programme_report_rows.h"
#include "features/programme/report/programme_report_trade_key.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace corvane::reports {

using programme::ProgrammeTask;

namespace {

const char* const kBarLabelInk = "#334155";
const char* const kMilestoneInk = "#050A18";

// One line without wrapping or an ellipsis: text that is too long is cut by the clip around it.
pdf::TextOptions programmeBarLabelLine() {
    pdf::TextOptions options;
    options.maxLines = 1;
    options.ellipsis = false;
    options.wrap = false;
    return options;
}

pdf::NodePtr programmeTradeLabelText(const QString& label) {
    pdf::TextStyle style;
    style.size = 6.4;
    style.bold = true;
    style.color = programmePdfHex(kBarLabelInk);
    return pdf::text(label, style, programmeBarLabelLine());
}

struct ProgrammeSegmentLook {
    QColor body;
    QColor border;
    ProgrammePdfColour patternInk;
    double patternOpacity = 1;
    QColor labelInk;
};

// Section rows get a softer look: the body is the task's colour lightened by 0.22, the border is
// darkened by 0.08 instead of 0.16, and the pattern has an opacity of 0.55 instead of 0.88. The
// label's ink comes from the task's own colour in both cases.
ProgrammeSegmentLook programmeSegmentLook(const ProgrammeTask& task) {
    const bool section = isProgrammeSectionRow(task);
    const ProgrammePdfColour base = programmePdfColour(task.barColor);
    const ProgrammePdfColour bar = programmeBarColour(task.barColor, section);
    ProgrammeSegmentLook look;
    look.body = programmePdfQColor(section ? lightenProgrammePdfColour(base, 0.22) : bar);
    look.border = programmePdfQColor(darkenProgrammePdfColour(bar, section ? 0.08 : 0.16));
    look.patternInk =
        section ? darkenProgrammePdfColour(bar, 0.12) : programmePatternContrastInk(task.barColor);
    look.patternOpacity = section ? 0.55 : 0.88;
    look.labelInk = programmePdfQColor(programmePatternContrastInk(task.barColor));
    return look;
}

// One segment: body, pattern, progress strip and not-started tick, clipped to the segment.
pdf::NodePtr programmeSegmentBody(const ProgrammeSegmentLook& look, const ProgrammeTask& task,
                                  const std::optional<QString>& pattern, double filledWidth, double barHeight,
                                  double width) {
    const QString key = normaliseProgrammePattern(pattern);
    // Strip and tick are worked out once here and copied into the callback; a null rectangle means
    // there is nothing to draw.
    const QRectF strip = programmeProgressStrip(filledWidth, width, barHeight);
    const QRectF tick = programmeNotStartedTick(task, barHeight);
    const ProgrammePdfColour ink = withProgrammePdfAlpha(look.patternInk, look.patternOpacity);
    return pdf::canvas(
        barHeight,
        [look, key, strip, tick, ink](QPainter& painter, const QSizeF& size) {
            const double border = 0.7;
            painter.setPen(QPen(look.border, border));
            painter.setBrush(look.body);
            // Inset by half the line width, as a stroke lies on both sides of its path. On a 40 by
            // 8 segment the outline runs from 0.35 to 39.65, and its outer edge just meets the
            // segment's.
            painter.drawRoundedRect(
                QRectF(QPointF(0, 0), size).adjusted(border / 2, border / 2, -border / 2, -border / 2), 2, 2);
            // Painted over the body but before the white strip and tick, which would otherwise be
            // crossed by the pattern.
            if (key != QStringLiteral("solid"))
                paintProgrammePdfPattern(painter, size, key, ink);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            if (!strip.isNull())
                painter.drawRoundedRect(strip, 1.2, 1.2);
            if (!tick.isNull())
                painter.drawRect(tick);
        },
        width);
}

// The trade labels of a page, moved off the connectors where they fall on one. Where a label
// stands is known only once its text is measured, so it is settled as it is painted.
class ProgrammeTradeLabels final : public pdf::Node {
public:
    ProgrammeTradeLabels(QList<ProgrammeBarTradeLabel> labels, QList<QRectF> runs, double timelineRight,
                         double width, double height)
        : m_labels(std::move(labels))
        , m_runs(std::move(runs))
        , m_timelineRight(timelineRight)
        , m_width(width)
        , m_height(height) {}
    double heightFor(const pdf::LayoutContext&, double) const override { return m_height; }
    double intrinsicWidth(const pdf::LayoutContext&) const override { return m_width; }
    void paint(pdf::PaintContext& context, const QRectF& rect) const override {
        QPainter& painter = context.painter;
        painter.save();
        // Label and run positions count from the node's top left corner. Everything is held to the
        // node's area, and each label gets a narrower clip of its own inside the loop.
        painter.setClipRect(QRectF(rect.topLeft(), QSizeF(m_width, m_height)), Qt::IntersectClip);
        for (const ProgrammeBarTradeLabel& label : m_labels) {
            const double left = clearLeft(label, label.text->intrinsicWidth(context.layout));
            // The label may use what is left of the timeline, up to 78. With the timeline ending
            // at 760, a label at 700 gets 60 and one at 600 gets 78; the lower bound keeps the
            // width from turning negative.
            const QRectF placed(left, label.rect.top(), std::clamp(m_timelineRight - left, 0.0, 78.0),
                                label.rect.height());
            painter.save();
            painter.setClipRect(placed.translated(rect.topLeft()), Qt::IntersectClip);
            label.text->paint(context, placed.translated(rect.topLeft()));
            painter.restore();
        }
        painter.restore();
    }

private:
    // The first left edge from the label's own on at which its text crosses no run, a point
    // clear of it; the label's own when none fits before the timeline ends.
    double clearLeft(const ProgrammeBarTradeLabel& label, double textWidth) const {
        // Only the width the text really takes counts, up to the width its rectangle allows, so a
        // short label is not moved for a run it does not touch.
        QRectF text(label.rect.left(), label.rect.top(), std::min(textWidth, label.rect.width()),
                    label.rect.height());
        // Each move puts the text to the right of the run it crossed, and the text never moves
        // back, so no run is met twice. One test more than there are runs is therefore enough: two
        // runs need at most three.
        for (qsizetype moves = 0; moves <= m_runs.size(); ++moves) {
            const QRectF margin = text.adjusted(-1, 0, 1, 0);
            const auto crossing = std::find_if(m_runs.begin(), m_runs.end(),
                                               [&](const QRectF& run) { return run.intersects(margin); });
            // A free place that ends beyond the timeline is turned down, and the label stays where
            // it was, even across a run.
            if (crossing == m_runs.end())
                return text.right() <= m_timelineRight ? text.left() : label.rect.left();
            // The 1.5 exceeds the margin of 1, so the same run no longer intersects. A text from
            // 100 to 130 crossing a run from 110 to 112 moves to 113.5, and its margin then starts
            // at 112.5.
            text.moveLeft(crossing->right() + 1.5);
        }
        return label.rect.left();
    }

    QList<ProgrammeBarTradeLabel> m_labels;
    QList<QRectF> m_runs;
    double m_timelineRight;
    double m_width;
    double m_height;
};

struct ProgrammeBarExtent {
    QList<ProgrammeBarSegment> segments;
    double firstLeft = 0;
    double lastRight = 0;
};

// The row's visible segments and the span they cover; none when no segment falls in the window.
std::optional<ProgrammeBarExtent> programmeBarExtent(int days, const QDate& first, const ProgrammeTask& task,
                                                     double width) {
    // At least one day, so the width per day below never divides by zero. The last day is
    // inclusive: 7 days from 1 March end on 7 March, and a width of 700 gives 100 a day.
    const int dayCount = std::max(days, 1);
    const QDate last = programme::addProgrammeCalendarDays(first, dayCount - 1);
    ProgrammeBarExtent extent;
    extent.segments = programmeVisibleBarSegments(first, last, task, width / dayCount);
    if (extent.segments.isEmpty())
        return std::nullopt;
    // Seeded from a real segment; left at its default of 0, the minimum below could not rise to
    // where the bar starts. Segments at 10 (20 wide) and 50 (30 wide) give a span from 10 to 80,
    // gap included.
    extent.firstLeft = extent.segments.front().left;
    for (const ProgrammeBarSegment& segment : extent.segments) {
        extent.firstLeft = std::min(extent.firstLeft, segment.left);
        extent.lastRight = std::max(extent.lastRight, segment.left + segment.width);
    }
    return extent;
}

} // namespace

void paintProgrammePdfPattern(QPainter& painter, const QSizeF& size, const QString& patternKey,
                              const ProgrammePdfColour& ink) {
    const QList<ProgrammePatternGroup> groups =
        programmePatternGeometry(patternKey, size.width(), size.height());
    // A key without shapes leaves the painter untouched.
    if (groups.isEmpty())
        return;
    const QColor colour = programmePdfQColor(ink);
    // The clip, the flipped axes, the pen and the brush all end with the restore() below, so what
    // the caller paints next keeps its own coordinates.
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    // The shapes are traced with y upwards from the bottom edge.
    painter.translate(0, size.height());
    // After the shift and the flip, y = 0 lies on the bottom edge and y = height on the top one.
    // The clip is set before this, while the origin is still the top left corner.
    painter.scale(1, -1);
    for (const ProgrammePatternGroup& group : groups) {
        if (group.filled) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
        } else {
            QPen pen(colour, group.lineWidth);
            // Flat ends stop exactly at a line's end points, where square or round caps would make
            // each stroke longer by half its width at both ends.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
        }
        for (const QPolygonF& line : group.polylines)
            painter.drawPolyline(line);
        for (const QRectF& ellipse : group.ellipses)
            painter.drawEllipse(ellipse);
        for (const QRectF& rectangle : group.rectangles)
            painter.drawRect(rectangle);
    }
    painter.restore();
}

pdf::NodePtr programmePdfPatternOverlay(const std::optional<QString>& patternName,
                                        const ProgrammePdfColour& ink, double width, double height,
                                        double opacity) {
    const QString key = normaliseProgrammePattern(patternName);
    // A solid pattern or an empty area gives a null node, so the caller must be ready for no
    // overlay.
    if (key == QStringLiteral("solid") || width <= 0 || height <= 0)
        return nullptr;
    const ProgrammePdfColour faded = withProgrammePdfAlpha(ink, opacity);
    return pdf::canvas(
        height,
        [key, faded](QPainter& painter, const QSizeF& size) {
            paintProgrammePdfPattern(painter, size, key, faded);
        },
        width);
}

pdf::NodePtr programmePdfDiamond(double side, double boxWidth, double boxHeight) {
    return pdf::canvas(
        boxHeight,
        [side](QPainter& painter, const QSizeF& size) {
            const QColor ink = programmePdfHex(kMilestoneInk);
            painter.translate(size.width() / 2, size.height() / 2);
            painter.rotate(45);
            painter.setPen(QPen(ink, 0.4));
            painter.setBrush(ink);
            painter.drawRect(QRectF(-side / 2, -side / 2, side, side));
        },
        boxWidth);
}

pdf::NodePtr programmePdfBar(int days, const QDate& first, const ProgrammeTask& task, double width,
                             double rowHeight) {
    std::optional<ProgrammeBarExtent> extent = programmeBarExtent(days, first, task, width);
    // A row outside the window gives null, not an empty drawing.
    if (!extent)
        return nullptr;
    std::vector<ProgrammePdfLayer> layers;
    // A milestone is placed by its left edge alone; progress, pattern and segment labels play no
    // part. In a row 20 high a box of 12 sits 4 from the top.
    if (isProgrammeMilestoneRow(task)) {
        const double side = programmeMilestoneSide(rowHeight);
        const double box = programmeMilestoneBoxSize(rowHeight);
        layers.push_back({programmePdfDiamond(side, box, box),
                          QRectF(extent->firstLeft, (rowHeight - box) / 2, box, box), false});
        return programmePdfLayers(width, rowHeight, std::move(layers));
    }

    const QList<ProgrammeBarSegment> segments =
        programmeFilledBarSegments(extent->segments, task.progressPercentage);
    const double barHeight = programmeBarHeight(rowHeight);
    const double top = (rowHeight - barHeight) / 2;
    const ProgrammeSegmentLook look = programmeSegmentLook(task);
    for (const ProgrammeBarSegment& segment : segments) {
        const QRectF area(segment.left, top, segment.width, barHeight);
        // Layers are added body first, then label, with the same area, so the text lies over its
        // own segment.
        layers.push_back(
            {programmeSegmentBody(look, task, task.barPattern, segment.filledWidth, barHeight, segment.width),
             area});
        if (!segment.label.isEmpty()) {
            // Inside the segment, 2 pt from its left edge: a label after the segment's end
            // would always fall outside the segment's clip.
            pdf::TextStyle style;
            style.size = 4.5;
            style.bold = true;
            style.color = look.labelInk;
            // Centres a line about 6 high: a bar of 10 leaves 2 above it. In a bar lower than 6
            // the result would be negative, so the text starts at the top.
            const double labelTop = std::max((barHeight - 6) / 2, 0.0);
            layers.push_back({pdf::box(pdf::text(segment.label, style, programmeBarLabelLine()),
                                       pdf::BoxStyle{.padding = QMarginsF(2, labelTop, 0, 0)}),
                              area});
        }
    }
    return programmePdfLayers(width, rowHeight, std::move(layers));
}

std::optional<ProgrammeBarTradeLabel> programmePdfBarTradeLabel(int days, const QDate& first,
                                                                const ProgrammeTask& task, double width,
                                                                double rowHeight) {
    const QString label = programmeBarTradeLabel(task);
    // The segments are worked out only when there is a label; without one, or with no visible
    // segment, the row has no trade label.
    const std::optional<ProgrammeBarExtent> extent =
        label.isEmpty() ? std::nullopt : programmeBarExtent(days, first, task, width);
    if (!extent)
        return std::nullopt;
    const double labelWidth = programmeTradeLabelWidth(width, extent->lastRight);
    // With 22 or less of room the label is dropped altogether instead of showing a sliver of text.
    if (labelWidth <= 22)
        return std::nullopt;
    // Uses the same box size as programmePdfBar(), so the label is level with the diamond and
    // starts 5 after its box: a box of 12 at 50 puts the text at 67.
    if (isProgrammeMilestoneRow(task)) {
        const double box = programmeMilestoneBoxSize(rowHeight);
        pdf::BoxStyle centred;
        centred.height = box;
        centred.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        return ProgrammeBarTradeLabel{
            pdf::box(programmeTradeLabelText(label), centred),
            QRectF(extent->firstLeft + box + 5, (rowHeight - box) / 2, labelWidth, box)};
    }
    // Starts 3 after the bar's last segment and is centred in the row: a bar ending at 120 in a
    // row 20 high gives left 123 and top 6. The position counts from this row's own top, so labels
    // of several rows must be shifted to their rows before they share one ProgrammeTradeLabels
    // node.
    return ProgrammeBarTradeLabel{programmeTradeLabelText(label),
                                  QRectF(extent->lastRight + 3, (rowHeight - 8) / 2, labelWidth, 8)};
}

// Labels, runs and timelineRight must use one coordinate system, as clearLeft() compares them
// directly. Without labels the result is null, even when there are runs.
pdf::NodePtr programmePdfTradeLabels(QList<ProgrammeBarTradeLabel> labels, QList<QRectF> runs,
                                     double timelineRight, double width, double height) {
    if (labels.isEmpty())
        return nullptr;
    return std::make_shared<ProgrammeTradeLabels>(std::move(labels), std::move(runs), timelineRight, width,
                                                  height);
}

} // namespace corvane::reports
