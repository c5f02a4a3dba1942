/*
 * Draws one node over another inside the same rectangle. Measuring asks the base alone, so a layer
 * adds no room to the layout; painting then sizes and places the layer within the base's rectangle
 * less the inset.
 */
#include "features/actions/presentation/pdf/action_pdf_overlay.h"

#include <algorithm>

namespace corvane::actions {

// Both nodes must be non-null, since measuring and painting use them unchecked.
ActionPdfOverlay::ActionPdfOverlay(pdf::NodePtr base, pdf::NodePtr layer, Qt::Alignment alignment, QMarginsF inset)
    : m_base(std::move(base)), m_layer(std::move(layer)), m_alignment(alignment), m_inset(inset) {}

double ActionPdfOverlay::heightFor(const pdf::LayoutContext& context, double width) const {
    return m_base->heightFor(context, width);
}

double ActionPdfOverlay::intrinsicWidth(const pdf::LayoutContext& context) const { return m_base->intrinsicWidth(context); }

void ActionPdfOverlay::paint(pdf::PaintContext& context, const QRectF& rect) const {
    m_base->paint(context, rect);
    const QRectF area = rect.marginsRemoved(m_inset);
    // The width is settled first because the layer's height depends on it. An inset wider than the
    // base would give a negative width, hence the floor of 0.
    const double width = std::max(0.0, std::min(area.width(), m_layer->intrinsicWidth(context.layout)));
    const double height = m_layer->heightFor(context.layout, width);
    double left = area.left();
    if (m_alignment & Qt::AlignHCenter) {
        left += (area.width() - width) / 2;
    } else if (m_alignment & Qt::AlignRight) {
        left += area.width() - width;
    }
    // The height is not limited: a layer taller than the area sticks out. A 12 pt caption at the
    // bottom of a 78 pt base with 5 pt insets starts at 5 + (68 - 12) = 61.
    double top = area.top();
    if (m_alignment & Qt::AlignVCenter) {
        top += (area.height() - height) / 2;
    } else if (m_alignment & Qt::AlignBottom) {
        top += area.height() - height;
    }
    m_layer->paint(context, QRectF(left, top, width, height));
}

pdf::NodePtr actionPdfOverlay(pdf::NodePtr base, pdf::NodePtr layer, Qt::Alignment alignment, QMarginsF inset) {
    return std::make_shared<ActionPdfOverlay>(std::move(base), std::move(layer), alignment, inset);
}

} // namespace corvane::actions
