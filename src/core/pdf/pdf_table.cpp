/*
 * Measures a table, paints it and cuts it where a page ends. The rows and the cached measurements
 * sit in one shared block, and each node adds at most a fragment naming the rows it covers;
 * without one it covers the whole table. Measuring heights, painting and splitting begin with the
 * column widths, because that step resets the row caches when the width changes. Splitting walks
 * the rows until one crosses the page end, then returns a fragment for this page and one for the
 * rest, which can be split again.
 */
#include "core/pdf/pdf_table.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvane::pdf {

// Owned jointly by the table and the fragments cut from it. Rows are set in the public constructor
// and then only read, so indices and pointers into them hold while this block lives. Const methods
// fill in the measurements.
struct Table::Shared {
    std::vector<Sizing> columns;
    std::optional<TableRow> header;
    std::vector<TableRow> rows;
    TableStyle style;
    // Caches for the last width laid out at: every fragment of one table shares them.
    double cachedWidth = -1;
    std::vector<double> widths;
    std::vector<double> rowHeights;
    std::vector<double> prefixHeights; // prefixHeights[i]: rows before i, once all are measured
    double headerHeight = -1;
};

// Rows in page order: lead, whole rows from begin up to but not including end, then trail. With
// the rest of row 2 as lead, begin 3 and end 6, it shows that rest and rows 3, 4 and 5.
struct Table::Fragment {
    std::shared_ptr<const TableRow> lead; // rest of a row split on the previous page
    size_t leadIndex = 0;
    size_t begin = 0;
    size_t end = 0;
    std::shared_ptr<const TableRow> trail; // first part of a row that goes on
    size_t trailIndex = 0;
    bool showHeader = true;
};

Table::Table(std::vector<Sizing> columns, std::optional<TableRow> header, std::vector<TableRow> rows, TableStyle style)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->columns = std::move(columns);
    m_shared->header = std::move(header);
    m_shared->rows = std::move(rows);
    m_shared->style = style;
}

Table::Table(std::shared_ptr<Shared> shared, std::shared_ptr<const Fragment> fragment)
    : m_shared(std::move(shared)), m_fragment(std::move(fragment)) {}

// Only columns sized by content have their cells measured. The widths are returned by value, so a
// caller's copy survives a later call at another width.
std::vector<double> Table::columnWidths(const LayoutContext& context, double width) const {
    Shared& shared = *m_shared;
    if (std::abs(shared.cachedWidth - width) < 1e-6) {
        return shared.widths;
    }
    const double padding = shared.style.cellPadding.left() + shared.style.cellPadding.right();
    std::vector<double> intrinsic(shared.columns.size(), 0.0);
    auto measure = [&](const TableRow& row) {
        for (size_t c = 0; c < shared.columns.size() && c < row.cells.size(); ++c) {
            if (shared.columns[c].kind == Sizing::Kind::Intrinsic && row.cells[c]) {
                intrinsic[c] = std::max(intrinsic[c], row.cells[c]->intrinsicWidth(context) + padding);
            }
        }
    };
    if (shared.header) {
        measure(*shared.header);
    }
    for (const auto& row : shared.rows) {
        measure(row);
    }
    shared.cachedWidth = width;
    shared.widths = distributeWidths(shared.columns, intrinsic, width);
    // Heights depend on where cells wrap, so they go stale with the widths; -1 marks a row as
    // unmeasured. An emptied prefixHeights never has the row count plus one entries, so heightFor
    // rebuilds it even for a table without rows.
    shared.rowHeights.assign(shared.rows.size(), -1.0);
    shared.prefixHeights.clear();
    shared.headerHeight = -1;
    return shared.widths;
}

// The tallest cell sets the height and the vertical padding is added once. With the default
// padding of 3 above and 3 below, cells of 12 and 24 give 30, and a row without cells gives 6.
double Table::rowHeight(const LayoutContext& context, const std::vector<double>& widths, const TableRow& row) const {
    const auto& padding = m_shared->style.cellPadding;
    double height = 0;
    for (size_t c = 0; c < widths.size() && c < row.cells.size(); ++c) {
        if (row.cells[c]) {
            height = std::max(height, row.cells[c]->heightFor(context, std::max(0.0, widths[c] - padding.left() - padding.right())));
        }
    }
    return height + padding.top() + padding.bottom();
}

// Call columnWidths at the same width first, since it sizes and resets rowHeights. Partial rows
// are not cached: they carry the index of the row they were cut from, and would overwrite that
// row's full height.
double Table::pieceHeight(const LayoutContext& context, const std::vector<double>& widths, const Piece& piece) const {
    if (piece.partial) {
        return rowHeight(context, widths, *piece.partial);
    }
    double& cached = m_shared->rowHeights[piece.index];
    if (cached < 0) {
        cached = rowHeight(context, widths, *piece.row);
    }
    return cached;
}

std::vector<Table::Piece> Table::pieces() const {
    std::vector<Piece> result;
    const auto& rows = m_shared->rows;
    if (!m_fragment) {
        result.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            result.push_back({&rows[i], nullptr, i});
        }
        return result;
    }
    if (m_fragment->lead) {
        result.push_back({nullptr, m_fragment->lead, m_fragment->leadIndex});
    }
    for (size_t i = m_fragment->begin; i < m_fragment->end; ++i) {
        result.push_back({&rows[i], nullptr, i});
    }
    if (m_fragment->trail) {
        result.push_back({nullptr, m_fragment->trail, m_fragment->trailIndex});
    }
    return result;
}

double Table::heightFor(const LayoutContext& context, double width) const {
    const auto widths = columnWidths(context, width);
    Shared& shared = *m_shared;
    double height = 0;
    const bool header = shared.header && (!m_fragment || m_fragment->showHeader);
    if (header) {
        if (shared.headerHeight < 0) {
            shared.headerHeight = rowHeight(context, widths, *shared.header);
        }
        height += shared.headerHeight;
    }
    // Every part of the table asks for its height on each page it reaches, so whole rows are
    // summed from prefix sums measured once.
    if (shared.prefixHeights.size() != shared.rows.size() + 1) {
        // Entry i + 1 adds row i to the sum before it. Rows of 10, 20 and 30 give 0, 10, 30, 60,
        // so a fragment with begin 1 and end 3 takes 60 - 10 = 50.
        shared.prefixHeights.assign(shared.rows.size() + 1, 0.0);
        for (size_t i = 0; i < shared.rows.size(); ++i) {
            shared.prefixHeights[i + 1] = shared.prefixHeights[i] + pieceHeight(context, widths, {&shared.rows[i], nullptr, i});
        }
    }
    const size_t begin = m_fragment ? m_fragment->begin : 0;
    const size_t end = m_fragment ? m_fragment->end : shared.rows.size();
    if (end > begin) {
        height += shared.prefixHeights[end] - shared.prefixHeights[begin];
    }
    if (m_fragment && m_fragment->lead) {
        height += rowHeight(context, widths, *m_fragment->lead);
    }
    if (m_fragment && m_fragment->trail) {
        height += rowHeight(context, widths, *m_fragment->trail);
    }
    return height;
}

// A fixed column counts for its value alone, as padding is later taken out of the column width.
// Other columns, flexible ones too, count for their widest cell plus padding. A fragment still
// measures the whole table.
double Table::intrinsicWidth(const LayoutContext& context) const {
    const double padding = m_shared->style.cellPadding.left() + m_shared->style.cellPadding.right();
    double width = 0;
    for (size_t c = 0; c < m_shared->columns.size(); ++c) {
        const Sizing& sizing = m_shared->columns[c];
        if (sizing.kind == Sizing::Kind::Fixed) {
            width += sizing.value;
            continue;
        }
        double widest = 0;
        auto measure = [&](const TableRow& row) {
            if (c < row.cells.size() && row.cells[c]) {
                widest = std::max(widest, row.cells[c]->intrinsicWidth(context) + padding);
            }
        };
        if (m_shared->header) {
            measure(*m_shared->header);
        }
        for (const auto& row : m_shared->rows) {
            measure(row);
        }
        width += widest;
    }
    return width;
}

// The most specific fill wins: the cell's own, then the row's, then the one passed in.
void Table::paintRow(PaintContext& context, const std::vector<double>& widths, const TableRow& row, const QRectF& rect,
                     std::optional<QColor> fill) const {
    const TableStyle& style = m_shared->style;
    QPainter& painter = context.painter;
    if (row.fill) {
        fill = row.fill;
    }
    double x = rect.left();
    // Runs over the columns, not the cells, so a short row still gets its borders and fill up to
    // the last column.
    for (size_t c = 0; c < widths.size(); ++c) {
        const QRectF cell(x, rect.top(), widths[c], rect.height());
        const std::optional<QColor> cellFill = c < row.cellFills.size() && row.cellFills[c] ? row.cellFills[c] : fill;
        if (cellFill || style.border) {
            painter.save();
            painter.setPen(style.border ? QPen(*style.border, style.borderWidth) : QPen(Qt::NoPen));
            painter.setBrush(cellFill ? QBrush(*cellFill) : QBrush(Qt::NoBrush));
            painter.drawRect(cell);
            painter.restore();
        }
        if (c < row.cells.size() && row.cells[c]) {
            const QRectF inner = cell.marginsRemoved(style.cellPadding);
            // Content keeps its own height at the top of the cell instead of being stretched:
            // beside a neighbour of 40, a cell of 12 gets a rectangle 12 high.
            const double height = std::min(inner.height(), row.cells[c]->heightFor(context.layout, inner.width()));
            row.cells[c]->paint(context, QRectF(inner.topLeft(), QSizeF(inner.width(), height)));
        }
        x += widths[c];
    }
}

void Table::paint(PaintContext& context, const QRectF& rect) const {
    const auto widths = columnWidths(context.layout, rect.width());
    double y = rect.top();
    if (m_shared->header && (!m_fragment || m_fragment->showHeader)) {
        const double height = rowHeight(context.layout, widths, *m_shared->header);
        paintRow(context, widths, *m_shared->header, QRectF(rect.left(), y, rect.width(), height), m_shared->style.headerFill);
        y += height;
    }
    for (const auto& piece : pieces()) {
        const double height = pieceHeight(context.layout, widths, piece);
        const TableRow& row = piece.partial ? *piece.partial : *piece.row;
        // Colour follows the row's place in the table, counted from 0, not its place on the page.
        // Rows 1, 3 and 5 get the alternate fill, and a cut row keeps its colour on both pages.
        const std::optional<QColor> fill = piece.index % 2 == 1 ? m_shared->style.alternateFill : std::nullopt;
        paintRow(context, widths, row, QRectF(rect.left(), y, rect.width(), height), fill);
        y += height;
    }
}

// Returns a head alone when the remaining rows fit, a head and a tail after a cut, and neither
// when nothing fits and the split is not forced. A forced split always gives a head, so paging can
// move on.
Split Table::splitWith(const LayoutContext& context, double width, double height, bool forced) const {
    const auto widths = columnWidths(context, width);
    const auto& style = m_shared->style;
    const auto& rows = m_shared->rows;
    const bool header = m_shared->header && (!m_fragment || m_fragment->showHeader);
    const size_t begin = m_fragment ? m_fragment->begin : 0;
    const size_t end = m_fragment ? m_fragment->end : rows.size();
    const std::shared_ptr<const TableRow> lead = m_fragment ? m_fragment->lead : nullptr;
    const std::shared_ptr<const TableRow> trail = m_fragment ? m_fragment->trail : nullptr;

    // Walk the rows only as far as the page reaches, so each page costs what it holds.
    double used = header ? rowHeight(context, widths, *m_shared->header) : 0;
    std::vector<Piece> fitted;
    std::optional<Piece> straddling;
    auto visit = [&](const Piece& piece) {
        const double pieceHeightValue = pieceHeight(context, widths, piece);
        // The tolerance keeps a row that ends exactly at the page end from being pushed off by
        // rounding. With height 100, a header of 20 and rows of 30, two rows bring used to 80; the
        // third would reach 110 and straddles.
        if (used + pieceHeightValue <= height + 1e-6) {
            used += pieceHeightValue;
            fitted.push_back(piece);
            return true;
        }
        straddling = piece;
        return false;
    };
    bool allFit = !lead || visit({nullptr, lead, m_fragment->leadIndex});
    for (size_t i = begin; allFit && i < end; ++i) {
        allFit = visit({&rows[i], nullptr, i});
    }
    if (allFit && trail) {
        allFit = visit({nullptr, trail, m_fragment->trailIndex});
    }
    if (allFit) {
        return {std::shared_ptr<const Node>(new Table(m_shared, m_fragment)), nullptr};
    }
    const bool isLead = straddling->partial && straddling->partial == lead;
    const bool isTrail = straddling->partial && !isLead && straddling->partial == trail;

    // The row at the page end: cut it between cell lines when it may be cut (or must be, being
    // first on an empty page).
    const TableRow& row = straddling->partial ? *straddling->partial : *straddling->row;
    std::shared_ptr<TableRow> headPart;
    std::shared_ptr<TableRow> tailPart;
    // Space for cell content once the row's padding is taken out: in the example above, with
    // default padding, 100 - 80 - 6 = 14.
    const double room = height - used - style.cellPadding.top() - style.cellPadding.bottom();
    if ((row.canSplit || (forced && fitted.empty())) && room > 0) {
        // Both halves start as copies to keep the fills and canSplit, so the tail can be cut again
        // on a later page.
        auto headRow = std::make_shared<TableRow>(row);
        auto tailRow = std::make_shared<TableRow>(row);
        bool anyHead = false;
        bool anyTail = false;
        for (size_t c = 0; c < row.cells.size(); ++c) {
            if (!row.cells[c]) {
                continue;
            }
            const double cellWidth = c < widths.size() ? std::max(0.0, widths[c] - style.cellPadding.left() - style.cellPadding.right()) : 0;
            const Split part = forced ? row.cells[c]->forcedSplit(context, cellWidth, room) : row.cells[c]->split(context, cellWidth, room);
            headRow->cells[c] = part.head;
            // A cell that gives no head stays empty on this page and moves whole to the next,
            // while its neighbours may still be cut.
            tailRow->cells[c] = part.head ? part.tail : row.cells[c];
            anyHead = anyHead || part.head;
            anyTail = anyTail || tailRow->cells[c];
        }
        // If no cell could place anything the cut is dropped, or the page would end in an empty
        // strip.
        if (anyHead) {
            headPart = headRow;
            tailPart = anyTail ? tailRow : nullptr;
        }
    }
    // True once the straddling row is placed here, whole or in part, so that the tail does not
    // repeat it.
    bool consumed = static_cast<bool>(headPart);
    if (fitted.empty() && !headPart) {
        if (!forced) {
            return {};
        }
        // A row that cannot be cut and is taller than a page goes on a page of its own.
        fitted.push_back(*straddling);
        consumed = true;
    }
    if (headPart) {
        fitted.push_back({nullptr, headPart, straddling->index});
    }

    // Partial rows only ever lead or trail a fragment; whole rows between them are contiguous.
    auto headFragment = std::make_shared<Fragment>();
    // At least one piece is fitted by now. A lone partial row becomes the lead even if it was a
    // trail before; comparing last with first keeps it from being taken twice.
    size_t first = 0;
    size_t last = fitted.size();
    if (fitted[first].partial) {
        headFragment->lead = fitted[first].partial;
        headFragment->leadIndex = fitted[first].index;
        ++first;
    }
    if (last > first && fitted[last - 1].partial) {
        headFragment->trail = fitted[last - 1].partial;
        headFragment->trailIndex = fitted[last - 1].index;
        --last;
    }
    if (first < last) {
        headFragment->begin = fitted[first].index;
        headFragment->end = fitted[last - 1].index + 1;
    }
    headFragment->showHeader = header;

    auto tailFragment = std::make_shared<Fragment>();
    tailFragment->showHeader = style.repeatHeader;
    bool keepTrail = static_cast<bool>(trail);
    size_t rowsFrom = end;
    if (!consumed) {
        // The straddling row goes on whole to the next page.
        if (isLead || isTrail) {
            tailFragment->lead = straddling->partial;
            tailFragment->leadIndex = straddling->index;
            rowsFrom = isLead ? begin : end;
            keepTrail = keepTrail && isLead;
        } else {
            rowsFrom = straddling->index;
        }
    } else {
        if (tailPart) {
            tailFragment->lead = tailPart;
            tailFragment->leadIndex = straddling->index;
        }
        // Cutting whole row 4 of rows 0 to 9 leaves the rest of row 4 as the tail's lead, with
        // begin 5 and end 10. After a cut lead the whole rows are still untouched, so they start
        // at begin; after a cut trail none remain.
        rowsFrom = isLead ? begin : isTrail ? end : straddling->index + 1;
        keepTrail = keepTrail && !isTrail;
    }
    tailFragment->begin = std::min(rowsFrom, end);
    tailFragment->end = end;
    if (keepTrail) {
        tailFragment->trail = trail;
        tailFragment->trailIndex = m_fragment->trailIndex;
    }
    const bool tailEmpty = !tailFragment->lead && !tailFragment->trail && tailFragment->begin >= tailFragment->end;
    return {std::shared_ptr<const Node>(new Table(m_shared, headFragment)),
            tailEmpty ? nullptr : std::shared_ptr<const Node>(new Table(m_shared, tailFragment))};
}

Split Table::split(const LayoutContext& context, double width, double height) const {
    return splitWith(context, width, height, false);
}

// When nothing has fitted yet, the first row is cut whatever its canSplit says, or placed whole
// even if it runs past the height.
Split Table::forcedSplit(const LayoutContext& context, double width, double height) const {
    return splitWith(context, width, height, true);
}

NodePtr table(std::vector<Sizing> columns, std::optional<TableRow> header, std::vector<TableRow> rows, TableStyle style) {
    return std::make_shared<Table>(std::move(columns), std::move(header), std::move(rows), style);
}

} // namespace corvane::pdf
