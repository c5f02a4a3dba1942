/*
 * Wraps items onto rows and reports the height that a given width leads to. Measuring and placing
 * share one row-breaking routine, so the height promised for a width matches the rows later laid
 * out in it. Items that report themselves empty, as those of hidden widgets do, take no room and
 * no spacing. The layout owns the items in its list until they are taken out.
 */
#include "shared/portal_shell/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace corvane {

FlowLayout::FlowLayout(QWidget* parent, int spacing)
    : QLayout(parent) {
    setSpacing(spacing);
    // The row arithmetic uses the bare rectangle and never subtracts margins, so they are set to
    // zero.
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // Taking from an empty list gives null, which ends the loop. Deleting an item frees the
    // wrapper, not the widget it refers to.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::setRowAlignment(Qt::Alignment alignment) {
    m_rowAlignment = alignment;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

void FlowLayout::insertWidget(int index, QWidget* widget) {
    addChildWidget(widget);
    // With three items, index 9 becomes 3 and appends, and -1 becomes 0. The count includes hidden
    // items, so an index refers to the full list, not to what is visible.
    m_items.insert(std::clamp(index, 0, count()), new QWidgetItem(widget));
    invalidate();
}

int FlowLayout::count() const {
    return int(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QList<QLayoutItem*> FlowLayout::visibleItems() const {
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty()) {
            shown.append(item);
        }
    }
    return shown;
}

int FlowLayout::naturalWidth() const {
    int width = 0;
    const auto shown = visibleItems();
    for (QLayoutItem* item : shown) {
        width += item->sizeHint().width();
    }
    return shown.isEmpty() ? 0 : width + spacing() * int(shown.size() - 1);
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const {
    return {naturalWidth(), heightForWidth(naturalWidth())};
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (QLayoutItem* item : visibleItems()) {
        size = size.expandedTo(item->minimumSize());
    }
    return size;
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Returns the height the rows need; items move only when `apply` is set, so measuring has no side
// effects.
int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const auto shown = visibleItems();
    if (shown.isEmpty()) {
        return 0;
    }
    // Rows first, then each row placed by the alignment.
    QList<QList<QLayoutItem*>> rows(1);
    int used = 0;
    for (QLayoutItem* item : shown) {
        const int width = item->sizeHint().width();
        // An item joining a row brings the spacing before it. At width 100 and spacing 10, items
        // of 40, 40 and 30 reach 40, 90 and then 130, so the third wraps. The first item of a row
        // is accepted at any width, which keeps an oversized item from leaving an empty row above
        // it.
        if (!rows.last().isEmpty() && used + spacing() + width > rect.width()) {
            rows.append(QList<QLayoutItem*>());
            used = 0;
        }
        used += (rows.last().isEmpty() ? 0 : spacing()) + width;
        rows.last().append(item);
    }
    int y = rect.y();
    for (const auto& row : rows) {
        int rowWidth = 0;
        int rowHeight = 0;
        for (QLayoutItem* item : row) {
            rowWidth += item->sizeHint().width();
            rowHeight = std::max(rowHeight, item->sizeHint().height());
        }
        rowWidth += spacing() * int(row.size() - 1);
        // QRect::right() is one less than x plus width, hence the 1 added back.
        int x = (m_rowAlignment & Qt::AlignRight) ? rect.right() + 1 - rowWidth : rect.x();
        if (apply) {
            for (QLayoutItem* item : row) {
                const QSize size = item->sizeHint();
                item->setGeometry(QRect(QPoint(x, y + (rowHeight - size.height()) / 2), size));
                x += size.width() + spacing();
            }
        }
        y += rowHeight + spacing();
    }
    // Every row added spacing after itself, so the last one is removed: rows of 30 and 20 with
    // spacing 10 give 60.
    return y - spacing() - rect.y();
}

} // namespace corvane
