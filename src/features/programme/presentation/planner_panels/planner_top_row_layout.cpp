/*
 * Places the ribbon's top row in one of two forms, chosen by the width it is given. A single
 * routine, arrange, does the geometry for both: heightForWidth runs it as a dry run and
 * setGeometry runs it for real, so the height promised and the height used come from the same
 * sums. Entries stay in the order they were added, each with a flag for its side, and the narrow
 * form ignores that flag.
 */
#include "features/programme/presentation/planner_panels/planner_top_row_layout.h"

#include <QWidget>
#include <QWidgetItem>

#include <algorithm>

namespace corvane::programme {

namespace {
constexpr int kLeftGap = 6;
constexpr int kRightGap = 8;
constexpr int kWrapGap = 8;
} // namespace

PlannerTopRowLayout::PlannerTopRowLayout(QWidget* parent)
    : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items but not the widgets in them, which belong to their parent widget.
// Deleting an item leaves its widget alive.
PlannerTopRowLayout::~PlannerTopRowLayout() {
    for (const Entry& entry : m_items) {
        delete entry.item;
    }
}

// addChildWidget makes the widget a child of the widget this layout manages. invalidate drops
// cached sizes, so the row is measured again.
void PlannerTopRowLayout::addLeft(QWidget* widget) {
    addChildWidget(widget);
    m_items.append({new QWidgetItem(widget), false});
    invalidate();
}

void PlannerTopRowLayout::addRight(QWidget* widget) {
    addChildWidget(widget);
    m_items.append({new QWidgetItem(widget), true});
    invalidate();
}

// QLayout's own addWidget ends up here, so a widget added that way counts as a left one.
void PlannerTopRowLayout::addItem(QLayoutItem* item) {
    m_items.append({item, false});
}

// The caller takes over the item and must delete it. Null for an index out of range is what ends
// the usual takeAt(0) loop.
QLayoutItem* PlannerTopRowLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size()) {
        return nullptr;
    }
    return m_items.takeAt(index).item;
}

int PlannerTopRowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize PlannerTopRowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const Entry& entry : m_items) {
        width += entry.item->sizeHint().width() + kRightGap;
        height = std::max(height, entry.item->sizeHint().height());
    }
    return {width, height};
}

// Only as wide as the widest single item, because the narrow form can put each item on its own
// line.
QSize PlannerTopRowLayout::minimumSize() const {
    QSize size;
    for (const Entry& entry : m_items) {
        size = size.expandedTo(entry.item->minimumSize());
    }
    return size;
}

void PlannerTopRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int PlannerTopRowLayout::arrange(const QRect& rect, bool apply) const {
    if (rect.width() >= kWideFrom) {
        int lineHeight = 0;
        for (const Entry& entry : m_items) {
            lineHeight = std::max(lineHeight, entry.item->sizeHint().height());
        }
        int left = rect.left();
        bool first = true;
        // QRect::right() is left + width - 1, hence the + 1. At left 0 and width 1000 this starts
        // at 1000: a last control 80 wide goes to 920, and one 100 wide before it to 812.
        int right = rect.right() + 1;
        for (qsizetype i = m_items.size() - 1; i >= 0; --i) {
            const Entry& entry = m_items.at(i);
            if (entry.right) {
                const QSize size = entry.item->sizeHint();
                right -= size.width();
                if (apply) {
                    entry.item->setGeometry(
                        QRect(QPoint(right, rect.top() + (lineHeight - size.height()) / 2), size));
                }
                right -= kRightGap;
            }
        }
        for (const Entry& entry : m_items) {
            if (!entry.right) {
                const QSize size = entry.item->sizeHint();
                if (apply) {
                    entry.item->setGeometry(
                        QRect(QPoint(left, rect.top() + (lineHeight - size.height()) / 2), size));
                }
                left += size.width() + kLeftGap + (first ? kLeftGap : 0);
                first = false;
            }
        }
        return lineHeight;
    }
    int x = rect.left();
    int y = rect.top();
    int lineHeight = 0;
    for (const Entry& entry : m_items) {
        const QSize size = entry.item->sizeHint();
        // The first item of a line is never wrapped, even when wider than the row, so no empty
        // line appears. In 300 px, widths 140, 140 and 100 start at 0, 148 and 296; 296 + 100
        // passes 300, so the third drops to the next line.
        if (x > rect.left() && x + size.width() > rect.right() + 1) {
            x = rect.left();
            y += lineHeight + kWrapGap;
            lineHeight = 0;
        }
        if (apply) {
            entry.item->setGeometry(QRect(QPoint(x, y), size));
        }
        x += size.width() + kWrapGap;
        lineHeight = std::max(lineHeight, size.height());
    }
    return y + lineHeight - rect.top();
}

} // namespace corvane::programme
