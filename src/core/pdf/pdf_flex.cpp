/*
 * Arranges child nodes in rows, columns and wrapped runs, or aligns a single child. Nothing is
 * stored between calls: measuring and painting each work out the positions anew from the width
 * given, through shared helpers for rows and wraps, so both have to be given the same width to
 * agree. A column can also be cut in two at a height, which lets long content run over pages.
 */
#include "core/pdf/pdf_flex.h"

#include <algorithm>
#include <numeric>

namespace corvane::pdf {

// Serves fixed widths first, then intrinsic ones, and shares what is left by flex weight. In a
// width of 300 with a fixed 100, an intrinsic 50 and flex weights 1 and 2, the flex items get 50
// and 100.
std::vector<double> distributeWidths(const std::vector<Sizing>& sizing, const std::vector<double>& intrinsicWidths,
                                     double width) {
    std::vector<double> result(sizing.size(), 0.0);
    double fixed = 0;
    double intrinsic = 0;
    double weights = 0;
    for (size_t i = 0; i < sizing.size(); ++i) {
        switch (sizing[i].kind) {
        case Sizing::Kind::Fixed:
            // Fixed widths are never shrunk, so together they can exceed the width; the others
            // then get 0.
            result[i] = sizing[i].value;
            fixed += sizing[i].value;
            break;
        case Sizing::Kind::Intrinsic:
            result[i] = i < intrinsicWidths.size() ? intrinsicWidths[i] : 0;
            intrinsic += result[i];
            break;
        case Sizing::Kind::Flex:
            // A negative weight counts as 0 here and again where the shares are worked out; the
            // two have to match for the shares to add up to the space left.
            weights += std::max(0.0, sizing[i].value);
            break;
        }
    }
    double left = width - fixed;
    // Intrinsic items that ask for too much shrink in proportion: with 100 left, wishes of 150 and
    // 50 become 75 and 25, and nothing remains for flex items.
    if (intrinsic > left && intrinsic > 0) {
        const double scale = std::max(0.0, left) / intrinsic;
        for (size_t i = 0; i < sizing.size(); ++i) {
            if (sizing[i].kind == Sizing::Kind::Intrinsic) {
                result[i] *= scale;
            }
        }
        intrinsic = std::max(0.0, left);
    }
    left = std::max(0.0, left - intrinsic);
    // Also guards the division. Without any weight the space left over stays empty at the end.
    if (weights > 0) {
        for (size_t i = 0; i < sizing.size(); ++i) {
            if (sizing[i].kind == Sizing::Kind::Flex) {
                result[i] = left * std::max(0.0, sizing[i].value) / weights;
            }
        }
    }
    return result;
}

Row::Row(std::vector<RowItem> items, double spacing, CrossAlignment alignment)
    : m_items(std::move(items)), m_spacing(spacing), m_alignment(alignment) {}

std::vector<double> Row::widths(const LayoutContext& context, double width) const {
    std::vector<Sizing> sizing;
    std::vector<double> intrinsic;
    for (const auto& item : m_items) {
        sizing.push_back(item.sizing);
        // Only intrinsic items are measured, as the other kinds do not use the number; the 0 keeps
        // both lists in step by index.
        intrinsic.push_back(item.sizing.kind == Sizing::Kind::Intrinsic ? item.node->intrinsicWidth(context) : 0);
    }
    // Gaps lie between items only: three items with spacing 10 in a width of 320 share 300.
    const double gaps = m_items.empty() ? 0 : m_spacing * static_cast<double>(m_items.size() - 1);
    return distributeWidths(sizing, intrinsic, std::max(0.0, width - gaps));
}

double Row::heightFor(const LayoutContext& context, double width) const {
    const auto assigned = widths(context, width);
    double height = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        // Each item is measured at the width it will be painted at, since text, for one, grows
        // taller when narrower; the tallest sets the row.
        height = std::max(height, m_items[i].node->heightFor(context, assigned[i]));
    }
    return height;
}

double Row::intrinsicWidth(const LayoutContext& context) const {
    double width = m_items.empty() ? 0 : m_spacing * static_cast<double>(m_items.size() - 1);
    for (const auto& item : m_items) {
        // A flex item has no width of its own before the row is laid out, so its natural width
        // stands in.
        width += item.sizing.kind == Sizing::Kind::Fixed ? item.sizing.value : item.node->intrinsicWidth(context);
    }
    return width;
}

void Row::paint(PaintContext& context, const QRectF& rect) const {
    const auto assigned = widths(context.layout, rect.width());
    double x = rect.left();
    for (size_t i = 0; i < m_items.size(); ++i) {
        // Stretch gives an item the full row height; otherwise it keeps its own, capped at the
        // row's, and is then shifted by the alignment.
        const double itemHeight = m_alignment == CrossAlignment::Stretch
                                      ? rect.height()
                                      : std::min(rect.height(), m_items[i].node->heightFor(context.layout, assigned[i]));
        double y = rect.top();
        if (m_alignment == CrossAlignment::Center) {
            y += (rect.height() - itemHeight) / 2;
        } else if (m_alignment == CrossAlignment::End) {
            y += rect.height() - itemHeight;
        }
        m_items[i].node->paint(context, QRectF(x, y, assigned[i], itemHeight));
        x += assigned[i] + m_spacing;
    }
}

Column::Column(Nodes children, double spacing) : m_children(std::move(children)), m_spacing(spacing) {}

double Column::heightFor(const LayoutContext& context, double width) const {
    double height = 0;
    for (size_t i = 0; i < m_children.size(); ++i) {
        height += m_children[i]->heightFor(context, width) + (i > 0 ? m_spacing : 0);
    }
    return height;
}

double Column::intrinsicWidth(const LayoutContext& context) const {
    double width = 0;
    for (const auto& child : m_children) {
        width = std::max(width, child->intrinsicWidth(context));
    }
    return width;
}

void Column::paint(PaintContext& context, const QRectF& rect) const {
    double y = rect.top();
    for (const auto& child : m_children) {
        // Children get their full measured height whatever the height of `rect`; a column given
        // too little room paints past its bottom edge.
        const double height = child->heightFor(context.layout, rect.width());
        child->paint(context, QRectF(rect.left(), y, rect.width(), height));
        y += height + m_spacing;
    }
}

// Walks down until a child does not fit, then cuts there. With a height of 100, spacing 10 and
// children of 40, 30 and 50, the first two use 80, and the third is asked to split within the 10
// left after its gap.
Split Column::splitWith(const LayoutContext& context, double width, double height, bool forced) const {
    double used = 0;
    for (size_t i = 0; i < m_children.size(); ++i) {
        const double gap = i > 0 ? m_spacing : 0;
        const double childHeight = m_children[i]->heightFor(context, width);
        if (used + gap + childHeight <= height + 1e-6) {
            used += gap + childHeight;
            continue;
        }
        const double room = height - used - gap;
        // Only the first child is ever forced. Further down, the children above already give the
        // head something, so the cut can fall before this child instead.
        const Split part = room > 0 ? (forced && i == 0 ? m_children[i]->forcedSplit(context, width, room)
                                                        : m_children[i]->split(context, width, room))
                                    : Split{};
        Nodes head(m_children.begin(), m_children.begin() + static_cast<long>(i));
        Nodes tail;
        if (part.head) {
            head.push_back(part.head);
            if (part.tail) {
                tail.push_back(part.tail);
            }
        } else {
            // The child gave no head, so it goes on whole as the first of the tail.
            tail.push_back(m_children[i]);
        }
        tail.insert(tail.end(), m_children.begin() + static_cast<long>(i) + 1, m_children.end());
        // Happens only when the first child gave nothing. An empty Split, rather than an empty
        // column as head, tells the caller that no progress was made.
        if (head.empty()) {
            return {};
        }
        return {std::make_shared<Column>(std::move(head), m_spacing),
                tail.empty() ? nullptr : std::make_shared<Column>(std::move(tail), m_spacing)};
    }
    // All of it fits: the head is a new column sharing the same child nodes, and there is no tail.
    return {std::make_shared<Column>(m_children, m_spacing), nullptr};
}

Split Column::split(const LayoutContext& context, double width, double height) const {
    return splitWith(context, width, height, false);
}

Split Column::forcedSplit(const LayoutContext& context, double width, double height) const {
    return splitWith(context, width, height, true);
}

Wrap::Wrap(Nodes children, double spacing, double runSpacing)
    : m_children(std::move(children)), m_spacing(spacing), m_runSpacing(runSpacing) {}

// Fills each run from the left and starts a new one when a child does not fit. Rectangles are
// relative to the wrap's own corner, and paint moves them into place.
std::vector<Wrap::Placed> Wrap::place(const LayoutContext& context, double width, double* totalHeight) const {
    std::vector<Placed> placed;
    double x = 0;
    double y = 0;
    double runHeight = 0;
    for (const auto& child : m_children) {
        // A child wider than the wrap is narrowed to it and takes a run of its own.
        const double childWidth = std::min(width, child->intrinsicWidth(context));
        // `x` already includes the spacing: in a width of 100 with spacing 5, children of 60 and
        // 40 come to 105 and wrap. The test for `x` above 0 keeps the first child of a run from
        // leaving an empty run behind.
        if (x > 0 && x + childWidth > width + 1e-6) {
            y += runHeight + m_runSpacing;
            x = 0;
            runHeight = 0;
        }
        const double childHeight = child->heightFor(context, childWidth);
        // The raw pointer is good for as long as this wrap lives, as its children list owns the
        // node.
        placed.push_back({child.get(), QRectF(x, y, childWidth, childHeight)});
        runHeight = std::max(runHeight, childHeight);
        x += childWidth + m_spacing;
    }
    if (totalHeight) {
        *totalHeight = placed.empty() ? 0 : y + runHeight;
    }
    return placed;
}

double Wrap::heightFor(const LayoutContext& context, double width) const {
    double height = 0;
    place(context, width, &height);
    return height;
}

double Wrap::intrinsicWidth(const LayoutContext& context) const {
    // The width with all the children in a single run, the most the wrap can make use of.
    double width = m_children.empty() ? 0 : m_spacing * static_cast<double>(m_children.size() - 1);
    for (const auto& child : m_children) {
        width += child->intrinsicWidth(context);
    }
    return width;
}

void Wrap::paint(PaintContext& context, const QRectF& rect) const {
    for (const auto& item : place(context.layout, rect.width(), nullptr)) {
        item.node->paint(context, item.rect.translated(rect.topLeft()));
    }
}

double Align::heightFor(const LayoutContext& context, double width) const {
    // Measured at the width paint will use, the child's natural one capped by the room, and not at
    // the full width. The child is used unchecked, so it must not be null.
    return m_child->heightFor(context, std::min(width, m_child->intrinsicWidth(context)));
}

void Align::paint(PaintContext& context, const QRectF& rect) const {
    const double width = std::min(rect.width(), m_child->intrinsicWidth(context.layout));
    double x = rect.left();
    // A child of 80 in a width of 200 moves right by 60 when centred and by 120 when
    // right-aligned; otherwise it stays at the left.
    if (m_alignment & Qt::AlignHCenter) {
        x += (rect.width() - width) / 2;
    } else if (m_alignment & Qt::AlignRight) {
        x += rect.width() - width;
    }
    m_child->paint(context, QRectF(x, rect.top(), width, rect.height()));
}

NodePtr row(std::vector<RowItem> items, double spacing, CrossAlignment alignment) {
    return std::make_shared<Row>(std::move(items), spacing, alignment);
}
NodePtr column(Nodes children, double spacing) {
    return std::make_shared<Column>(std::move(children), spacing);
}
NodePtr wrap(Nodes children, double spacing, double runSpacing) {
    return std::make_shared<Wrap>(std::move(children), spacing, runSpacing);
}
// The height comes first here, then the width.
NodePtr spacer(double height, double width) {
    return std::make_shared<Spacer>(height, width);
}
NodePtr align(NodePtr child, Qt::Alignment alignment) {
    return std::make_shared<Align>(std::move(child), alignment);
}

} // namespace corvane::pdf
