/*
 * Arranges items row by row in columns of equal width, passing over empty ones such as hidden
 * widgets. arrange() is the one pass behind both measuring and placing, so the height promised by
 * heightForWidth() is worked out just as setGeometry() uses it.
 */
#include "features/delay_logs/presentation/delay_grid_layout.h"

#include <QWidget>

#include <algorithm>

namespace corvane::delay_logs {

DelayGridLayout::DelayGridLayout(int breakpoint, int wideColumns, int narrowColumns, int spacing, QWidget* parent)
    : QLayout(parent), m_breakpoint(breakpoint), m_wideColumns(wideColumns), m_narrowColumns(narrowColumns), m_gap(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items, not the widgets inside them; takeAt() returns null once the list is
// empty, which ends the loop.
DelayGridLayout::~DelayGridLayout() {
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void DelayGridLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

QLayoutItem* DelayGridLayout::itemAt(int index) const {
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem* DelayGridLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

DelayGridLayout* DelayGridLayout::responsive(int minimumItemWidth, int spacing, QWidget* parent) {
    auto* layout = new DelayGridLayout(0, 1, 1, spacing, parent);
    layout->m_minimumItemWidth = std::max(1, minimumItemWidth);
    return layout;
}

int DelayGridLayout::columnsFor(int ownWidth) const {
    const int measured = m_measured ? m_measured->width() : ownWidth;
    // Only responsive() sets a minimum above 0, and its floor of 1 keeps the division valid. A
    // width of 700 with a minimum of 220 gives 3 columns, but 2 when only two items are shown, so
    // no column stays blank.
    if (m_minimumItemWidth > 0) {
        const int shown = int(std::count_if(m_items.begin(), m_items.end(), [](QLayoutItem* item) { return !item->isEmpty(); }));
        return std::clamp(measured / m_minimumItemWidth, 1, std::max(1, shown));
    }
    return std::max(1, measured >= m_breakpoint ? m_wideColumns : m_narrowColumns);
}

int DelayGridLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize DelayGridLayout::sizeHint() const {
    int width = 0;
    for (QLayoutItem* item : m_items) {
        width = std::max(width, item->sizeHint().width());
    }
    // The preferred width is that of the widest item alone, not of a full row.
    return {width, heightForWidth(std::max(width, 1))};
}

QSize DelayGridLayout::minimumSize() const {
    int width = 0;
    for (QLayoutItem* item : m_items) {
        width = std::max(width, item->minimumSize().width());
    }
    return {width, 0};
}

void DelayGridLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int DelayGridLayout::arrange(const QRect& rect, bool apply) const {
    const int columns = columnsFor(rect.width());
    // Width 620 with 3 columns and a gap of 10 gives (620 - 20) / 3 = 200, so the items start at
    // 0, 210 and 420.
    const int itemWidth = std::max(0, (rect.width() - (columns - 1) * m_gap) / columns);
    int y = rect.y();
    int rowHeight = 0;
    int column = 0;
    QList<QLayoutItem*> row;
    // A row is placed only once it is complete, because its items all take the height of the
    // tallest.
    auto placeRow = [&] {
        if (apply) {
            for (int index = 0; index < row.size(); ++index) {
                row[index]->setGeometry(QRect(rect.x() + index * (itemWidth + m_gap), y, itemWidth, rowHeight));
            }
        }
        y += rowHeight + m_gap;
        row.clear();
        rowHeight = 0;
        column = 0;
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) {
            continue;
        }
        const int height = item->hasHeightForWidth() ? item->heightForWidth(itemWidth) : item->sizeHint().height();
        rowHeight = std::max(rowHeight, height);
        row.append(item);
        if (++column == columns) {
            placeRow();
        }
    }
    // A last row that is not full keeps the same column width and leaves the rest blank.
    if (!row.isEmpty()) {
        placeRow();
    }
    // placeRow() adds a gap after each row, so the last one comes off: rows of 40 and 60 with a
    // gap of 10 move y by 120 and give 110.
    return y == rect.y() ? 0 : y - rect.y() - m_gap;
}

} // namespace corvane::delay_logs
