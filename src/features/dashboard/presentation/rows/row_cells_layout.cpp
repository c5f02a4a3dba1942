/*
 * Places a row's parts by role and moves the figure cells below the identity when it would get too
 * narrow. Height queries and real placement both go through arrange, so the height reported for a
 * width is the one the placement uses. Widths are summed again from the visible parts on each
 * call. The one result kept between calls is the last laid-out width, which setGeometry stores and
 * rowSizeHint reads.
 */
#include "features/dashboard/presentation/rows/row_cells_layout.h"

#include <QWidget>

#include <algorithm>

namespace corvane::dashboard {

namespace {

// Between the identity's line and the figure cells below it, and between lines of cells.
constexpr int kRowCellsLineGap = 10;
// The least the identity keeps once the cells have moved below it.
constexpr int kRowCellsIdentityFloor = 160;

// Bounds the hint by the item's limits: a hint of 90 with a minimum of 100 gives 100.
int rowCellsWidthOf(const QLayoutItem* item) {
    return std::clamp(item->sizeHint().width(), item->minimumSize().width(), item->maximumSize().width());
}

// Parts whose text wraps are asked for their height at the real width; the rest use their hint.
// The minimum height applies to both.
int rowCellsHeightOf(const QLayoutItem* item, int width) {
    const int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    return std::max(height, item->minimumSize().height());
}

} // namespace

RowCellsLayout::RowCellsLayout(QWidget* parent, int identityMinimumWidth)
    : QLayout(parent)
    , m_identityMinimumWidth(identityMinimumWidth) {}

// QLayout leaves its items to the subclass, so they are deleted here. The widgets inside belong to
// their parent widget and are not touched.
RowCellsLayout::~RowCellsLayout() {
    for (const Part& part : std::as_const(m_parts)) {
        delete part.item;
    }
}

// Parts of one role appear from left to right in the order they were added. addChildWidget gives
// the widget its parent, which creating a QWidgetItem does not do.
void RowCellsLayout::addPart(QWidget* widget, Role role) {
    addChildWidget(widget);
    m_parts.append({new QWidgetItem(widget), role});
    invalidate();
}

void RowCellsLayout::addItem(QLayoutItem* item) {
    m_parts.append({item, Role::Cell});
    invalidate();
}

int RowCellsLayout::count() const {
    return int(m_parts.size());
}

QLayoutItem* RowCellsLayout::itemAt(int index) const {
    return index >= 0 && index < m_parts.size() ? m_parts[index].item : nullptr;
}

// The caller takes over the item and must delete it. Null past the end is what stops the usual
// loop that calls takeAt(0) until nothing is left.
QLayoutItem* RowCellsLayout::takeAt(int index) {
    if (index < 0 || index >= m_parts.size()) {
        return nullptr;
    }
    QLayoutItem* item = m_parts.takeAt(index).item;
    invalidate();
    return item;
}

// A hidden widget's item counts as empty, so hiding a cell also removes its gap. The pointers lead
// into m_parts and hold only until that list changes.
QList<const RowCellsLayout::Part*> RowCellsLayout::shown(Role role) const {
    QList<const Part*> parts;
    for (const Part& part : m_parts) {
        if (part.role == role && !part.item->isEmpty()) {
            parts.append(&part);
        }
    }
    return parts;
}

// Leading parts carry their gap after them, the others before, so the identity itself needs none.
// With a gap of 12, a badge of 40 gives leading 52, and cells of 80 and 100 give 204. widestCell
// leaves the gap out because it stands for a cell alone on its line.
RowCellsLayout::Widths RowCellsLayout::widths() const {
    Widths widths;
    const int gap = spacing();
    for (const Part* part : shown(Role::Leading)) {
        widths.leading += rowCellsWidthOf(part->item) + gap;
    }
    for (const Part* part : shown(Role::Head)) {
        widths.head += gap + rowCellsWidthOf(part->item);
    }
    for (const Part* part : shown(Role::Cell)) {
        const int width = rowCellsWidthOf(part->item);
        widths.cells += gap + width;
        widths.widestCell = std::max(widths.widestCell, width);
    }
    for (const Part* part : shown(Role::Mark)) {
        widths.marks += gap + rowCellsWidthOf(part->item);
    }
    for (const Part* part : shown(Role::Trailing)) {
        widths.trailing += gap + rowCellsWidthOf(part->item);
    }
    return widths;
}

// With a minimum of 280, leading 52 and cells 400, a row of 800 without margins leaves the
// identity 348 and stays on one line; 700 leaves 248 and wraps. Without visible cells there is
// nothing to move, so it never wraps.
bool RowCellsLayout::wrapsAt(int width) const {
    const QMargins margins = contentsMargins();
    const Widths fixed = widths();
    const int identity = width - margins.left() - margins.right() - fixed.leading - fixed.head - fixed.cells -
                         fixed.marks - fixed.trailing;
    return fixed.cells > 0 && identity < m_identityMinimumWidth;
}

int RowCellsLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const Widths fixed = widths();
    // wrapsAt subtracts the margins itself, so it gets the full width and not that of `area`.
    const bool wraps = wrapsAt(rect.width());
    const int gap = spacing();
    const int identityWidth = std::max(0, area.width() - fixed.leading - fixed.head - fixed.marks - fixed.trailing -
                                              (wraps ? 0 : fixed.cells));
    const QList<const Part*> identities = shown(Role::Identity);
    const QList<const Part*> heads = shown(Role::Head);
    const QList<const Part*> cells = shown(Role::Cell);

    // The first line: badge, identity, head cells and, unless they wrap, the figure cells.
    QList<const Part*> firstLine = shown(Role::Leading);
    firstLine << identities << heads;
    if (!wraps) {
        firstLine << cells;
    }
    const auto widthOf = [identityWidth](const Part* part) {
        return part->role == Role::Identity ? identityWidth : rowCellsWidthOf(part->item);
    };
    // Marks count towards the first line's height although they are placed later, from the right.
    // The trailing parts do not, as they are centred over the whole row.
    const QList<const Part*> marks = shown(Role::Mark);
    int firstHeight = 0;
    for (const Part* part : firstLine + marks) {
        firstHeight = std::max(firstHeight, rowCellsHeightOf(part->item, widthOf(part)));
    }

    // The figure cells below the identity, from its left edge to the chevron.
    struct Placed {
        const Part* part;
        QRect geometry;
    };
    QList<Placed> placed;
    int height = firstHeight;
    if (wraps) {
        const int left = area.left() + fixed.leading;
        // QRect::right() is the last column inside, so 1 is added to get the edge just past it.
        const int right = area.right() + 1 - fixed.trailing;
        int x = left;
        int top = area.top() + firstHeight + kRowCellsLineGap;
        int lineHeight = 0;
        for (const Part* part : cells) {
            const int width = rowCellsWidthOf(part->item);
            // The first cell of a line stays there even if it is too wide, which avoids empty
            // lines. With left 52, right 352, gap 12 and three cells of 120, they start at 52 and
            // 184; the third would end at 436, so it opens a new line.
            if (x > left && x + width > right) {
                top += lineHeight + kRowCellsLineGap;
                x = left;
                lineHeight = 0;
            }
            const int cellHeight = rowCellsHeightOf(part->item, width);
            placed.append({part, QRect(x, top, width, cellHeight)});
            lineHeight = std::max(lineHeight, cellHeight);
            x += width + gap;
        }
        height = top + lineHeight - area.top();
    }

    if (apply) {
        int x = area.left();
        for (const Part* part : std::as_const(firstLine)) {
            const int width = widthOf(part);
            const int partHeight = std::min(firstHeight, rowCellsHeightOf(part->item, width));
            part->item->setGeometry(QRect(x, area.top() + (firstHeight - partHeight) / 2, width, partHeight));
            x += width + gap;
        }
        for (const Placed& cell : std::as_const(placed)) {
            cell.part->item->setGeometry(cell.geometry);
        }
        // The chevron sits at the right end in the middle of the whole row, the marks before it in
        // the middle of the first line.
        int right = area.right() + 1;
        // Walks backwards so the parts still read in the order added. `right` is shared by both
        // calls, so the trailing parts must go first for the marks to land to their left.
        const auto placeFromTheRight = [&right, gap, &area](const QList<const Part*>& parts, int lineHeight) {
            for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
                const int width = rowCellsWidthOf((*part)->item);
                const int partHeight = std::min(lineHeight, rowCellsHeightOf((*part)->item, width));
                right -= width;
                (*part)->item->setGeometry(QRect(right, area.top() + (lineHeight - partHeight) / 2, width, partHeight));
                right -= gap;
            }
        };
        placeFromTheRight(shown(Role::Trailing), height);
        placeFromTheRight(marks, firstHeight);
    }
    const QMargins margins = contentsMargins();
    return height + margins.top() + margins.bottom();
}

// The zero height does no harm, since arrange reads only the position and width of the rectangle.
int RowCellsLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

// The identity counts at exactly its minimum, the narrowest width at which wrapsAt is still false.
QSize RowCellsLayout::sizeHint() const {
    const QMargins margins = contentsMargins();
    const Widths fixed = widths();
    const int width = margins.left() + margins.right() + fixed.leading + m_identityMinimumWidth + fixed.head +
                      fixed.cells + fixed.marks + fixed.trailing;
    return {width, heightForWidth(width)};
}

QSize RowCellsLayout::rowSizeHint() const {
    const QSize oneLine = sizeHint();
    return {oneLine.width(), m_laidOutWidth > 0 ? heightForWidth(m_laidOutWidth) : oneLine.height()};
}

// Sized for the wrapped form: the first line needs the identity floor, head and marks, the lines
// below the widest cell, and the larger wins. Height is left at 0 because it depends on the width.
QSize RowCellsLayout::minimumSize() const {
    const QMargins margins = contentsMargins();
    const Widths fixed = widths();
    const int width = margins.left() + margins.right() + fixed.leading + fixed.trailing +
                      std::max(kRowCellsIdentityFloor + fixed.head + fixed.marks, fixed.widestCell);
    return {width, 0};
}

void RowCellsLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const int height = arrange(rect, true);
    if (rect.width() != m_laidOutWidth) {
        // Must be read before the new width is stored, as it is the height reported so far.
        // Afterwards the two heights would always match and the parent would never be asked again.
        // The width check above ends the cycle when the next pass brings the same width.
        const int hinted = rowSizeHint().height();
        m_laidOutWidth = rect.width();
        if (height != hinted) {
            // Asks the row's parent again, now for the height at this width.
            invalidate();
        }
    }
}

} // namespace corvane::dashboard
