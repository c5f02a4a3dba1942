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
}

void DependencyArrowLayer::reroute(const GanttChartFrame& frame) const {
    ++m_routings;
    m_routedSignature = m_signature;
    m_routedWindow = frame.window;
    m_routedDayWidth = frame.dayWidth;
    m_routedWidth = frame.width;
    m_arrows.clear();
    m_blocks.clear();
    const QList<DependencyArrowPath> paths =
        dependencyArrowPaths(m_rows, frame.window.start, frame.dayWidth, frame.width);
    m_arrows.reserve(paths.size());
    for (const DependencyArrowPath& path : paths) {
        QRectF bounds = QPolygonF(path.points).boundingRect();
        m_arrows.append({path, bounds.adjusted(-kArrowReach, -kArrowReach, kArrowReach, kArrowReach)});
    }
    std::sort(m_arrows.begin(), m_arrows.end(),
              [](const HeldArrow& a, const HeldArrow& b) { return a.bounds.top() < b.bounds.top(); });
    for (qsizetype first = 0; first < m_arrows.size(); first += kArrowBlock) {
        Block block{m_arrows[first].bounds.top(), m_arrows[first].bounds.bottom(), first,
                    std::min(first + kArrowBlock, m_arrows.size())};
        for (qsizetype index = first; index < block.end; ++index) {
            block.bottom = std::max(block.bottom, m_arrows[index].bounds.bottom());
        }
        m_blocks.append(block);
    }
}

void DependencyArrowLayer::paint(QPainter& painter, const QRectF& exposed, const GanttChartFrame& frame) const {
    m_lastPainted = 0;
    if (!m_shown) {
        return;
    }
    if (m_routedSignature != m_signature || !(m_routedWindow == frame.window) || m_routedDayWidth != frame.dayWidth ||
        m_routedWidth != frame.width) {
        reroute(frame);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink = arrowInk();
    const QPen stroke(ink, 1.55, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const Block& block : m_blocks) {
        if (block.top > exposed.bottom()) {
            break;
        }
        if (block.bottom < exposed.top()) {
            continue;
        }
        for (qsizetype index = block.first; index < block.end; ++index) {
            const HeldArrow& arrow = m_arrows[index];
            if (!arrow.bounds.intersects(exposed)) {
                continue;
            }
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
