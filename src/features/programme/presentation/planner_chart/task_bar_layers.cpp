/*
 * Paints the baseline bars and the current task bars of the chart from one shared, read-only
 * model. Each layer asks the model which rows meet the exposed area, skips bars outside it
 * sideways, and draws the rest from values already worked out in the entries. A dragged bar is
 * drawn by shifting the painter, so its entry stays untouched during the drag. Lookups by key or
 * by point go to the model too.
 */
#include "features/programme/presentation/planner_chart/task_bar_layers.h"

#include "features/programme/domain/planner_colour_rules.h"
#include "features/programme/presentation/planner_chart/planner_chart_theme.h"
#include "features/programme/presentation/planner_chart/task_bar_model.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace corvane::programme {

namespace theme = chart_theme;

namespace {

// Measured from the row's top. A task's box ends at 13 + 26 = 39, so its baseline strip lies just
// under the bar.
constexpr double kBaselineTop = 40;
constexpr double kBaselineMilestoneTop = 39;
constexpr double kBaselineSquare = 12;
constexpr double kOutlineWidth = 1.8;
constexpr double kLabelInset = 6;

QColor withAlpha(quint32 colour, double opacity) {
    QColor result = QColor::fromRgba(colour);
    result.setAlphaF(float(opacity));
    return result;
}

QFont barLabelFont() {
    QFont font;
    font.setPixelSize(11);
    font.setWeight(QFont::Black);
    return font;
}

// A square turned 45 degrees about its centre.
QPolygonF turnedSquare(const QRectF& square) {
    const QPointF centre = square.center();
    const double half = square.width() / 2;
    // Turning a square by 45 degrees puts its corners on the axes, half a diagonal out.
    const double reach = half * M_SQRT2;
    return QPolygonF({centre + QPointF(0, -reach), centre + QPointF(reach, 0), centre + QPointF(0, reach),
                      centre + QPointF(-reach, 0)});
}

void paintBaseline(QPainter& painter, const TaskBarEntry& entry, double top) {
    const BarSpan& span = entry.baseline;
    if (entry.row.type() == ItemType::section) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(0xFF64748B, 0.42));
        painter.drawRoundedRect(QRectF(span.left, top + kBaselineTop, span.width, 4), 2, 2);
    } else if (entry.row.type() == ItemType::milestone) {
        painter.setPen(QPen(QColor::fromRgba(0xFF64748B), 1));
        painter.setBrush(withAlpha(0xFF94A3B8, 0.56));
        // A 12 px square turned reaches about 8.5 px from its centre, so starting 3 px in puts its
        // corners at about 0.5 and 17.5 px from the span's left.
        painter.drawPolygon(
            turnedSquare(QRectF(span.left + 3, top + kBaselineMilestoneTop, kBaselineSquare, kBaselineSquare)));
    } else {
        painter.setPen(QPen(QColor::fromRgba(0xFF94A3B8), 1));
        painter.setBrush(withAlpha(0xFFCBD5E1, 0.72));
        // The half-pixel offset centres the 1 px outline on whole pixels, and taking 1 off the
        // width keeps it within the span. A span under 1 px would go negative, hence the floor at
        // 0.
        const QRectF bar(span.left + 0.5, top + kBaselineTop + 0.5, std::max(0.0, span.width - 1), 6);
        painter.drawRoundedRect(bar, 3, 3);
    }
}

// Draws what follows `shift` pixels to the right until it goes.
class PainterShift {
public:
    // A zero shift stores no painter, which spares a save and restore for each bar that is not
    // being dragged.
    PainterShift(QPainter& painter, double shift) : m_painter(shift != 0 ? &painter : nullptr) {
        if (m_painter) {
            m_painter->save();
            m_painter->translate(shift, 0);
        }
    }
    // Restoring in the destructor covers every way out of the loop body, including the early
    // continue after a milestone.
    ~PainterShift() {
        if (m_painter) {
            m_painter->restore();
        }
    }
    // A copy would call restore() a second time and undo a state it had not saved.
    PainterShift(const PainterShift&) = delete;
    PainterShift& operator=(const PainterShift&) = delete;

private:
    QPainter* m_painter;
};

void paintMilestone(QPainter& painter, const TaskBarEntry& entry) {
    const QColor ink = QColor::fromRgba(0xFF050A18);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(ink);
    // The 14 px square reaches about 9.9 px each way once turned, so the diamond is about 19.8 px
    // across and fits its 24 × 26 box.
    painter.drawPolygon(turnedSquare(milestoneDiamondSquare(entry.geometry.box)));
}

} // namespace

BaselineBarLayer::BaselineBarLayer(std::shared_ptr<const TaskBarModel> model) : m_model(std::move(model)) {}

void BaselineBarLayer::paint(QPainter& painter, const QRectF& exposed, const GanttChartFrame&) const {
    if (!m_model->showBaseline()) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    const auto [first, last] = m_model->rowSpan(exposed.top(), exposed.bottom());
    // The range is half open: last is the index after the final row to draw.
    for (int index = first; index < last; ++index) {
        const TaskBarEntry& entry = m_model->entries()[index];
        const BarSpan& span = entry.baseline;
        // A baseline diamond keeps its own size and may run past a narrow span, so the right edge
        // is tested with 12 px to spare.
        if (span.left > exposed.right() || span.left + span.width + 12 < exposed.left()) {
            continue;
        }
        paintBaseline(painter, entry, rowTop(index));
    }
}

TaskBarLayer::TaskBarLayer(std::shared_ptr<const TaskBarModel> model) : m_model(std::move(model)) {}

void TaskBarLayer::paint(QPainter& painter, const QRectF& exposed, const GanttChartFrame&) const {
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QFont labelFont = barLabelFont();
    const QFontMetricsF labelMetrics(labelFont);
    const auto [first, last] = m_model->rowSpan(exposed.top(), exposed.bottom());
    for (int index = first; index < last; ++index) {
        const TaskBarEntry& entry = m_model->entries()[index];
        const QRectF& box = entry.geometry.box;
        const double shift = m_model->dragShiftOf(entry.row.id());
        // The exposed area is moved back by the shift instead of moving every box. With 0 to 500
        // exposed and a shift of 40, it becomes -40 to 460, so a box at 470, which would appear at
        // 510, is skipped.
        const QRectF seen = exposed.translated(-shift, 0);
        if (box.left() > seen.right() || box.right() < seen.left()) {
            continue;
        }
        const PainterShift shifted(painter, shift);
        if (entry.geometry.milestone) {
            paintMilestone(painter, entry);
            continue;
        }
        const bool summary = entry.row.type() == ItemType::section;
        const double stripHeight = summary ? 4 : 5;
        painter.save();
        // Pieces that stick out of the bar are cut off at its box. Intersecting keeps a clip the
        // caller has already set.
        painter.setClipRect(box, Qt::IntersectClip);
        for (const RenderedTaskSegment& piece : entry.pieces) {
            const QRectF rect(box.left() + piece.left, box.top(), piece.width, box.height());
            // This skip comes before the piece's own save(), so the painter's saved states stay
            // paired.
            if (rect.left() > seen.right() || rect.right() < seen.left()) {
                continue;
            }
            // A task piece gets fully round ends: 13 px for one 60 px wide and 26 high, 2.5 px for
            // one 5 px wide.
            const double radius = summary ? 3 : std::min(rect.height(), rect.width()) / 2;
            QPainterPath shape;
            shape.addRoundedRect(rect, radius, radius);
            // Fill and outline first, then what lies inside the piece over them, clipped to it.
            const double inset = kOutlineWidth / 2;
            const double outlineRadius = std::max(0.0, radius - inset);
            painter.setPen(QPen(entry.colours.outline, kOutlineWidth));
            painter.setBrush(entry.colours.fill);
            painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), outlineRadius, outlineRadius);
            painter.save();
            painter.setClipPath(shape, Qt::IntersectClip);
            const QPixmap pattern = m_patterns.pixmap(entry.row.pattern(), entry.row.color(), rect.size(), ratio);
            if (!pattern.isNull()) {
                painter.drawPixmap(rect.topLeft(), pattern);
            }
            // The strip ends 2 px above the piece's bottom; in a 26 px high box it starts 19 px
            // down for a task and 20 px down for a summary.
            const double stripTop = rect.bottom() - 2 - stripHeight;
            painter.setPen(Qt::NoPen);
            painter.setBrush(entry.colours.progress);
            if (piece.progressWidth > 0) {
                // Taking off 4 px leaves 2 px free at either end: a full 100 px piece gets a strip
                // from 2 to 98. Progress of 4 px or less leaves a strip without length.
                const double length = std::max(0.0, piece.progressWidth - 4);
                painter.drawRoundedRect(QRectF(rect.left() + 2, stripTop, length, stripHeight), stripHeight / 2,
                                        stripHeight / 2);
            }
            if (showsNotStartedMark(entry.row)) {
                painter.fillRect(QRectF(rect.left() + 2, stripTop, 3, stripHeight), entry.colours.progress);
            }
            const QString label = shownPieceLabel(piece);
            if (!label.isEmpty()) {
                const QRectF labelBox = rect.adjusted(kLabelInset, 0, -kLabelInset, 0);
                painter.setFont(labelFont);
                painter.setPen(QColor::fromRgba(labelColourFor(entry.row.color())));
                // Eliding to the inset box keeps long labels off the rounded ends; a 47 px piece
                // leaves 35 px for text.
                painter.drawText(labelBox, Qt::AlignCenter,
                                 labelMetrics.elidedText(label, Qt::ElideRight, labelBox.width()));
            }
            painter.restore();
        }
        painter.restore();
    }
}

std::optional<QRectF> TaskBarLayer::elementRect(const QString& key, const GanttChartFrame&) const {
    return m_model->pieceRect(key);
}

QString TaskBarLayer::elementAt(const QPointF& point, const GanttChartFrame&) const {
    return m_model->pieceAt(point);
}

} // namespace corvane::programme
