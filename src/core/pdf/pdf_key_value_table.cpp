/*
 * Lays out and paints a two-column table whose row heights are worked out afresh from the cell
 * contents each time. Measuring, painting and splitting all go through the same row height
 * calculation, so for one width they agree on where each row ends. A split builds two new tables
 * with the same style and leaves this one unchanged.
 */
#include "core/pdf/pdf_key_value_table.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace corvane::pdf {

namespace {

constexpr double kKeyValuePadding = 5;

// The content gets its own height, not the cell's, so the shorter side of a row stays at the top:
// 12 pt beside 30 pt leaves 18 pt free below it.
void paintKeyValueCell(PaintContext& context, const QRectF& cell, const Node& content) {
    const QRectF inner =
        cell.adjusted(kKeyValuePadding, kKeyValuePadding, -kKeyValuePadding, -kKeyValuePadding);
    content.paint(context, QRectF(inner.topLeft(),
                                  QSizeF(inner.width(), content.heightFor(context.layout, inner.width()))));
}

} // namespace

KeyValueTable::KeyValueTable(KeyValueRows rows, KeyValueTableStyle style)
    : m_rows(std::move(rows))
    , m_style(std::move(style)) {}

double KeyValueTable::heightFor(const LayoutContext& context, double width) const {
    double height = 0;
    for (const auto& row : m_rows) {
        height += rowHeight(context, width, row);
    }
    return height;
}

double KeyValueTable::intrinsicWidth(const LayoutContext& context) const {
    double widest = 0;
    for (const auto& [key, value] : m_rows) {
        // Both cells pad left and right, which adds 4 * 5 = 20 pt.
        widest = std::max(widest, key->intrinsicWidth(context) + value->intrinsicWidth(context) +
                                      4 * kKeyValuePadding);
    }
    return widest;
}

void KeyValueTable::paint(PaintContext& context, const QRectF& rect) const {
    const double keyWidth = keyWidthOf(rect.width());
    double y = rect.top();
    for (const auto& row : m_rows) {
        const double height = rowHeight(context.layout, rect.width(), row);
        const QRectF keyCell(rect.left(), y, keyWidth, height);
        const QRectF valueCell(rect.left() + keyWidth, y, rect.width() - keyWidth, height);
        QPainter& painter = context.painter;
        painter.save();
        painter.setPen(QPen(m_style.rule, 0.5));
        painter.setBrush(m_style.keyFill);
        painter.drawRect(keyCell);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(valueCell);
        // Restored before the contents paint, so they do not inherit the table's pen and brush.
        painter.restore();
        paintKeyValueCell(context, keyCell, *row.first);
        paintKeyValueCell(context, valueCell, *row.second);
        y += height;
    }
}

Split KeyValueTable::split(const LayoutContext& context, double width, double height) const {
    // Node::forcedSplit calls this method, so a table with the option off stays whole there as
    // well.
    if (!m_style.splitsBetweenRows) {
        return Node::split(context, width, height);
    }
    double used = 0;
    size_t fitting = 0;
    while (fitting < m_rows.size()) {
        const double next = rowHeight(context, width, m_rows[fitting]);
        // A row ending exactly at the height still fits. With 40 pt rows and 100 pt offered, two
        // go to the head and the third moves on.
        if (used + next > height) {
            break;
        }
        used += next;
        ++fitting;
    }
    // A cut leaves at least one row on each side.
    if (fitting == 0 || fitting == m_rows.size()) {
        return Node::split(context, width, height);
    }
    // Only the pointers are copied; both parts share the cell nodes with this table.
    KeyValueRows first(m_rows.begin(), m_rows.begin() + long(fitting));
    KeyValueRows rest(m_rows.begin() + long(fitting), m_rows.end());
    return Split{std::make_shared<KeyValueTable>(std::move(first), m_style),
                 std::make_shared<KeyValueTable>(std::move(rest), m_style)};
}

// With parts 1 and 3, a width of 300 gives the key 100 and the value 200. wholePart must not be
// zero.
double KeyValueTable::keyWidthOf(double width) const {
    return width * m_style.keyPart / m_style.wholePart;
}

// Contents are measured inside the padding, at 90 and 190 in that example; heights of 12 and 30
// make the row 30 + 10 = 40.
double KeyValueTable::rowHeight(const LayoutContext& context, double width,
                                const std::pair<NodePtr, NodePtr>& row) const {
    const double keyWidth = keyWidthOf(width);
    const double key = row.first->heightFor(context, keyWidth - 2 * kKeyValuePadding);
    const double value = row.second->heightFor(context, width - keyWidth - 2 * kKeyValuePadding);
    return std::max(key, value) + 2 * kKeyValuePadding;
}

} // namespace corvane::pdf
