/*
 * Works out the bars of all rows in one pass and then answers lookups from that result. setInputs
 * must run first and again whenever rows, window start or day width change, since the queries read
 * only the stored entries. Points and rectangles are in stack coordinates, where a row's index
 * follows from y divided by the row height. pieceRect and pieceAt are inverses of each other, from
 * key to place and from place to key.
 */
#include "features/programme/presentation/planner_chart/task_bar_model.h"

#include "features/programme/domain/planner_calendar_settings.h"
#include "features/programme/presentation/planner_chart/planner_chart_theme.h"

#include <algorithm>
#include <cmath>

namespace corvane::programme {

void TaskBarModel::setInputs(const GanttPanelInputs& inputs, const QDate& windowStart, double dayWidth) {
    m_showArrows = inputs.showArrows;
    m_showBaseline = inputs.showBaseline;
    m_dayWidth = dayWidth;
    const PlannerCalendarSettings calendar{inputs.workingWeekDays, inputs.workBankHolidays, inputs.extraWorkingDates,
                                           inputs.nonWorkingDates};
    m_entries.clear();
    m_entries.reserve(inputs.rows.size());
    m_entryOfRow.clear();
    m_entryOfRow.reserve(inputs.rows.size());
    for (int index = 0; index < inputs.rows.size(); ++index) {
        const PlannerItem& row = inputs.rows[index];
        // The order of the steps below matters: the colours need the planned percentage, and the
        // pieces need the width of the box that taskBarGeometry has just set.
        TaskBarEntry entry{row, plannedProgressFor(row, inputs.today, calendar), {}, {}, {}, {}};
        const BarSpan span = taskBarSpan(row, windowStart, dayWidth);
        entry.geometry = taskBarGeometry(row, rowTop(index), span);
        entry.colours = taskBarColours(row, entry.plannedPercent, inputs.showArrows);
        entry.pieces = renderedSegments(row, dayWidth, entry.geometry.box.width());
        entry.baseline = baselineBarSpan(row, windowStart, dayWidth);
        m_entries.append(std::move(entry));
        // Index and row position are the same number, which the y lookups rely on. Should two rows
        // share an id, the later one wins here.
        m_entryOfRow.insert(row.id(), index);
    }
}

// Returns a half-open range [first, last). With rows of 56 px, top 60 and bottom 170 give
// floor(1.07) = 1 and ceil(3.04) = 4, so rows 1 to 3.
std::pair<int, int> TaskBarModel::rowSpan(double top, double bottom) const {
    const int count = int(m_entries.size());
    const int first = std::clamp(int(std::floor(top / chart_theme::kRowHeight)), 0, count);
    // The lower bound is first, so a stretch outside the rows gives an empty range and not a
    // reversed one.
    const int last = std::clamp(int(std::ceil(bottom / chart_theme::kRowHeight)), first, count);
    return {first, last};
}

std::optional<int> TaskBarModel::entryAtTouch(const QPointF& point) const {
    // floor, not a plain cast: y = -1 must give row -1 and be refused, where a cast would round to
    // row 0.
    const int index = int(std::floor(point.y() / chart_theme::kRowHeight));
    if (index < 0 || index >= m_entries.size() || !m_entries[index].geometry.touchArea.contains(point)) {
        return std::nullopt;
    }
    return index;
}

std::optional<int> TaskBarModel::entryOf(int rowId) const {
    const auto found = m_entryOfRow.constFind(rowId);
    return found == m_entryOfRow.constEnd() ? std::nullopt : std::optional<int>(*found);
}

std::optional<QRectF> TaskBarModel::pieceRect(const QString& key) const {
    static const QString prefix = QStringLiteral("programme-bar-");
    if (!key.startsWith(prefix)) {
        return std::nullopt;
    }
    // In "programme-bar-12-2025-03-04" the prefix is 14 long and this dash is at 16, so the id is
    // "12" and the date is all that follows. The search starts after the prefix to skip its own
    // dashes.
    const qsizetype dash = key.indexOf(QLatin1Char('-'), prefix.size());
    bool numeric = false;
    const int rowId = key.mid(prefix.size(), dash - prefix.size()).toInt(&numeric);
    const QDate start = QDate::fromString(key.mid(dash + 1), Qt::ISODate);
    const auto index = numeric && dash > 0 ? entryOf(rowId) : std::nullopt;
    if (!index || !start.isValid()) {
        return std::nullopt;
    }
    const TaskBarEntry& entry = m_entries[*index];
    if (entry.geometry.milestone) {
        return start == entry.row.startDate() ? std::optional<QRectF>(entry.geometry.box) : std::nullopt;
    }
    for (const RenderedTaskSegment& piece : entry.pieces) {
        if (piece.startDate == start) {
            const QRectF& box = entry.geometry.box;
            // Piece offsets count from the box's left edge; the intersection cuts off what would
            // stick out of the box.
            return QRectF(box.left() + piece.left, box.top(), piece.width, box.height()).intersected(box);
        }
    }
    return std::nullopt;
}

// Tests the same clipped rectangles as pieceRect, so a point in a gap between pieces gives an
// empty key. Where pieces overlap, the first in the list wins.
QString TaskBarModel::pieceAt(const QPointF& point) const {
    const int index = int(std::floor(point.y() / chart_theme::kRowHeight));
    if (index < 0 || index >= m_entries.size()) {
        return {};
    }
    const TaskBarEntry& entry = m_entries[index];
    const QRectF& box = entry.geometry.box;
    if (entry.geometry.milestone) {
        return box.contains(point) ? taskBarPieceKey(entry.row.id(), entry.row.startDate()) : QString();
    }
    for (const RenderedTaskSegment& piece : entry.pieces) {
        if (QRectF(box.left() + piece.left, box.top(), piece.width, box.height()).intersected(box).contains(point)) {
            return taskBarPieceKey(entry.row.id(), piece.startDate);
        }
    }
    return {};
}

} // namespace corvane::programme
