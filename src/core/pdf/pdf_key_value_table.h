#pragma once

#include "core/pdf/pdf_node.h"

#include <QColor>

#include <utility>
#include <vector>

namespace corvane::pdf {

using KeyValueRows = std::vector<std::pair<NodePtr, NodePtr>>;

struct KeyValueTableStyle {
    // The key column takes keyPart of every wholePart of the width.
    double keyPart = 1;
    double wholePart = 3;
    QColor rule;
    QColor keyFill;
    // Off: the table never splits, its blocks keep together.
    bool splitsBetweenRows = false;
};

// Two columns of key and value cells, each padded 5 pt, a 0.5 pt rule round every cell and the
// key cells filled over the whole height of their row.
class KeyValueTable final : public Node {
public:
    KeyValueTable(KeyValueRows rows, KeyValueTableStyle style);

    double heightFor(const LayoutContext& context, double width) const override;
    double intrinsicWidth(const LayoutContext& context) const override;
    void paint(PaintContext& context, const QRectF& rect) const override;
    // Whole rows stay on one page; the rest flows on.
    Split split(const LayoutContext& context, double width, double height) const override;

private:
    double keyWidthOf(double width) const;
    double rowHeight(const LayoutContext& context, double width,
                     const std::pair<NodePtr, NodePtr>& row) const;

    KeyValueRows m_rows;
    KeyValueTableStyle m_style;
};

} // namespace corvane::pdf
