/*
 * Measures, paints and splits a framed, padded rectangle around an optional child. Measuring,
 * painting and splitting each take the outer width first and then the padding off it, so the child
 * is laid out at the same inner width throughout; a change to one of these sums has to be made in
 * the others. A fixed height switches off splitting and turns on vertical alignment.
 */
#include "core/pdf/pdf_box.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace corvane::pdf {

Box::Box(NodePtr child, BoxStyle style) : m_child(std::move(child)), m_style(style) {}

double Box::outerWidth(double width) const {
    // The fixed width is a wish capped by the room offered: 200 asked for in 150 gives 150.
    return m_style.width ? std::min(*m_style.width, width) : width;
}

double Box::heightFor(const LayoutContext& context, double width) const {
    // A fixed height wins without asking the child, even when the child is taller; paint then
    // hands the child no more than the inner height.
    if (m_style.height) {
        return *m_style.height;
    }
    const double inner = outerWidth(width) - m_style.padding.left() - m_style.padding.right();
    const double child = m_child ? m_child->heightFor(context, std::max(0.0, inner)) : 0;
    return child + m_style.padding.top() + m_style.padding.bottom();
}

double Box::intrinsicWidth(const LayoutContext& context) const {
    if (m_style.width) {
        return *m_style.width;
    }
    return (m_child ? m_child->intrinsicWidth(context) : 0) + m_style.padding.left() + m_style.padding.right();
}

void Box::paint(PaintContext& context, const QRectF& given) const {
    QPainter& painter = context.painter;
    const QRectF rect(given.topLeft(), QSizeF(outerWidth(given.width()), given.height()));
    if (m_style.fill || m_style.border) {
        painter.save();
        // A pen draws centred on its outline, so the frame moves in by half the border to keep the
        // stroke inside the rectangle: a 0.75 border moves each side in by 0.375.
        const double inset = m_style.border ? m_style.borderWidth / 2 : 0;
        const QRectF frame = rect.adjusted(inset, inset, -inset, -inset);
        painter.setPen(m_style.border ? QPen(*m_style.border, m_style.borderWidth) : QPen(Qt::NoPen));
        painter.setBrush(m_style.fill ? QBrush(*m_style.fill) : QBrush(Qt::NoBrush));
        if (m_style.radius > 0) {
            painter.drawRoundedRect(frame, m_style.radius, m_style.radius);
        } else {
            painter.drawRect(frame);
        }
        painter.restore();
    }
    if (!m_child) {
        return;
    }
    QRectF inner = rect.marginsRemoved(m_style.padding);
    // Only a fixed height can leave spare room to align in. With 100 inside and a child of 40,
    // centring moves it down 30 and bottom alignment 60.
    if (m_style.height) {
        const double childHeight = std::min(inner.height(), m_child->heightFor(context.layout, inner.width()));
        double top = inner.top();
        if (m_style.alignment & Qt::AlignVCenter) {
            top += (inner.height() - childHeight) / 2;
        } else if (m_style.alignment & Qt::AlignBottom) {
            top += inner.height() - childHeight;
        }
        inner = QRectF(inner.left(), top, inner.width(), childHeight);
    }
    m_child->paint(context, inner);
}

Split Box::splitWith(const LayoutContext& context, double width, double height, bool forced) const {
    // An empty Split tells the caller that no part can be placed here, so the box moves on whole.
    if (m_style.height || !m_child) {
        return {};
    }
    const double vertical = m_style.padding.top() + m_style.padding.bottom();
    const double inner = outerWidth(width) - m_style.padding.left() - m_style.padding.right();
    // The child gets the room less both paddings, since each piece is wrapped with full padding
    // again: 100 of room with 10 above and below offers it 80.
    const Split part = forced ? m_child->forcedSplit(context, inner, height - vertical)
                              : m_child->split(context, inner, height - vertical);
    if (!part.head) {
        return {};
    }
    auto head = std::make_shared<Box>(part.head, m_style);
    if (!part.tail) {
        return {head, nullptr};
    }
    return {head, std::make_shared<Box>(part.tail, m_style)};
}

Split Box::split(const LayoutContext& context, double width, double height) const {
    return splitWith(context, width, height, false);
}

Split Box::forcedSplit(const LayoutContext& context, double width, double height) const {
    return splitWith(context, width, height, true);
}

NodePtr box(NodePtr child, BoxStyle style) {
    return std::make_shared<Box>(std::move(child), style);
}

NodePtr paddingBox(NodePtr child, QMarginsF padding) {
    BoxStyle style;
    style.padding = padding;
    return std::make_shared<Box>(std::move(child), style);
}

} // namespace corvane::pdf
