#pragma once

#include "core/pdf/pdf_node.h"

#include <QMarginsF>

#include <optional>

namespace corvane::pdf {

struct BoxStyle {
    std::optional<QColor> fill;
    std::optional<QColor> border;
    double borderWidth = 0.75;
    double radius = 0;
    QMarginsF padding;
    std::optional<double> width;   // fixed outer width, else the width given
    std::optional<double> height;  // fixed outer height, else the child's height plus padding
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop; // of the child in a fixed height
};

// A rectangle with fill, border, rounded corners and padding around an optional child. A box of
// no fixed height splits where its child splits, drawing its frame on each page.
class Box final : public Node {
public:
    Box(NodePtr child, BoxStyle style);
    double heightFor(const LayoutContext& context, double width) const override;
    double intrinsicWidth(const LayoutContext& context) const override;
    void paint(PaintContext& context, const QRectF& rect) const override;
    Split split(const LayoutContext& context, double width, double height) const override;
    Split forcedSplit(const LayoutContext& context, double width, double height) const override;

private:
    Split splitWith(const LayoutContext& context, double width, double height, bool forced) const;
    double outerWidth(double width) const;

    NodePtr m_child;
    BoxStyle m_style;
};

NodePtr box(NodePtr child, BoxStyle style = {});
NodePtr paddingBox(NodePtr child, QMarginsF padding);

} // namespace corvane::pdf
