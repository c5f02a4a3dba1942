/*
 * Keeps routed arrows between paints and draws those that touch the exposed area. The setters only
 * store rows and mark work as due; paint compares the held signature and frame values with the
 * current ones, calls reroute if they differ, then rerouteDraggedLinks if that is due. The dragged
 * arrows form an overlay keyed by index into m_arrows, which shownArrow consults first, so ending
 * a drag needs no full rerouting. The caches are mutable because paint is const.
 */
#include "features/programme/presentation/planner_chart/dependency_arrow_layer.h"

#include "features/programme/domain/planner_dependencies.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace corvane::programme {

namespace {

constexpr qsizetype kArrowBlock = 64;
// The head reaches 7 px from its tip and the stroke a little past the line.
constexpr double kArrowReach = 8;

// The margin also gives a level arrow some height: its points alone have a bounding rectangle of
// zero height, which QRectF::intersects reports as touching nothing.
QRectF arrowBounds(const DependencyArrowPath& path) {
    return QPolygonF(path.points).boundingRect().adjusted(-kArrowReach, -kArrowReach, kArrowReach, kArrowReach);
}

QColor arrowInk() {
    QColor ink = QColor::fromRgba(0xFFE11D48);
    ink.setAlphaF(0.86f);
    return ink;
}

} // namespace

void DependencyArrowLayer::setRows(const QList<PlannerItem>& rows, bool shown) {
    m_shown = shown;
    m_rows = rows;
    m_signature = shown ? dependencyPaintSignature(rows) : QString();
    // The overlay was built from the previous rows, so the next paint has to work it out again.
    m_draggedRouted = false;
}

void DependencyArrowLayer::setDraggedRow(const std::optional<PlannerItem>& landing) {
    m_dragged = landing;
    m_draggedRouted = false;
}

void DependencyArrowLayer::reroute(const GanttChartFrame& frame) const {
    ++m_routings;
    m_routedSignature = m_signature;
    m_routedWindow = frame.window;
    m_routedDayWidth = frame.dayWidth;
    m_routedWidth = frame.width;
    m_arrows.clear();
    m_blocks.clear();
    m_arrowsOfRow.clear();
    m_rowOfId.clear();
    QList<RoutedDependencyArrow> routed =
        routedDependencyArrows(m_rows, frame.window.start, frame.dayWidth, frame.width);
    m_arrows.reserve(routed.size());
    for (RoutedDependencyArrow& arrow : routed) {
        const QRectF bounds = arrowBounds(arrow.path);
        m_arrows.append({std::move(arrow.path), bounds, arrow.predecessorIndex, arrow.successorIndex, arrow.linkIndex});
    }
    // This must come before the blocks and the row index are built, since both hold positions in
    // the sorted list. Sorted tops also let paint stop early.
    std::sort(m_arrows.begin(), m_arrows.end(),
              [](const HeldArrow& a, const HeldArrow& b) { return a.bounds.top() < b.bounds.top(); });
    for (qsizetype first = 0; first < m_arrows.size(); first += kArrowBlock) {
        // 150 arrows make blocks 0..64, 64..128 and 128..150, the end being exclusive. The first
        // arrow supplies the block's top, but the lowest bottom has to be searched for, as an
        // arrow starting higher may reach further down.
        Block block{m_arrows[first].bounds.top(), m_arrows[first].bounds.bottom(), first,
                    std::min(first + kArrowBlock, m_arrows.size())};
        for (qsizetype index = first; index < block.end; ++index) {
            block.bottom = std::max(block.bottom, m_arrows[index].bounds.bottom());
        }
        m_blocks.append(block);
    }
    for (qsizetype index = 0; index < m_arrows.size(); ++index) {
        m_arrowsOfRow[m_arrows[index].predecessorIndex].append(index);
        // A link from a row to itself is listed once, not twice.
        if (m_arrows[index].successorIndex != m_arrows[index].predecessorIndex) {
            m_arrowsOfRow[m_arrows[index].successorIndex].append(index);
        }
    }
    // Going backwards keeps the first row of a repeated id, matching the indexes that
    // routedDependencyArrows gives its arrows.
    for (int index = int(m_rows.size()) - 1; index >= 0; --index) {
        m_rowOfId.insert(m_rows[index].id(), index);
    }
    // Positions in m_arrows may have changed, so overlay entries under the old ones can't be kept.
    m_draggedRouted = false;
}

void DependencyArrowLayer::rerouteDraggedLinks() const {
    // Set before the early returns, so that with no drag, or a dragged row not among the rows,
    // later paints don't repeat the lookup.
    m_draggedRouted = true;
    m_draggedArrows.clear();
    if (!m_dragged) {
        return;
    }
    const auto found = m_rowOfId.constFind(m_dragged->id());
    if (found == m_rowOfId.constEnd()) {
        return;
    }
    const int draggedIndex = *found;
    const ArrowConstants constants = arrowConstants(m_routedWidth, m_routedDayWidth);
    const QDate& windowStart = m_routedWindow.start;
    const auto rowAt = [&](int index) -> const PlannerItem& {
        return index == draggedIndex ? *m_dragged : m_rows[index];
    };
    for (const qsizetype index : m_arrowsOfRow.value(draggedIndex)) {
        HeldArrow arrow = m_arrows[index];
        const PlannerItem& predecessor = rowAt(arrow.predecessorIndex);
        const PlannerItem& successor = rowAt(arrow.successorIndex);
        // Taken from the held rows even when the successor is the dragged one, because linkIndex
        // counts in the dependency list that was routed.
        const TaskDependency& link = m_rows[arrow.successorIndex].dependencies()[arrow.linkIndex];
        arrow.path = dependencyArrowPath(xForLinkStart(predecessor, link, windowStart, m_routedDayWidth),
                                         arrow.predecessorIndex,
                                         xForLinkEnd(successor, link, windowStart, m_routedDayWidth),
                                         arrow.successorIndex, constants);
        // Only the ends move sideways: the arrow keeps its place among the rows it spans.
        arrow.bounds = arrowBounds(arrow.path);
        m_draggedArrows.insert(index, arrow);
    }
}

void DependencyArrowLayer::paint(QPainter& painter, const QRectF& exposed, const GanttChartFrame& frame) const {
    m_lastPainted = 0;
    if (!m_shown) {
        return;
    }
    // The held widths start at -1, so a first paint with a real chart width always routes.
    if (m_routedSignature != m_signature || !(m_routedWindow == frame.window) || m_routedDayWidth != frame.dayWidth ||
        m_routedWidth != frame.width) {
        reroute(frame);
    }
    if (!m_draggedRouted) {
        rerouteDraggedLinks();
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink = arrowInk();
    const QPen stroke(ink, 1.55, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const Block& block : m_blocks) {
        // Block tops ascend, so no later block can reach the exposed area either. Bottoms have no
        // such order, so a block ending above it is only skipped.
        if (block.top > exposed.bottom()) {
            break;
        }
        if (block.bottom < exposed.top()) {
            continue;
        }
        for (qsizetype index = block.first; index < block.end; ++index) {
            const HeldArrow& arrow = shownArrow(index);
            if (!arrow.bounds.intersects(exposed)) {
                continue;
            }
            // Set for each arrow, because drawing the head below replaces both pen and brush.
            painter.setPen(stroke);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(arrow.path.points.constData(), int(arrow.path.points.size()));
            const auto head = arrowHeadCorners(arrow.path.points.last(), arrow.path.headFrom);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawPolygon(head.data(), int(head.size()));
            ++m_lastPainted;
        }
    }
}

} // namespace corvane::programme
