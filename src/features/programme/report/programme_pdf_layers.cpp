/*
 * Paints positioned nodes over one another in a box of fixed size, and turns report colours and
 * hex texts into Qt colours. Layout reads the stored size through the two measuring methods;
 * painting then moves each layer's rectangle by the box's top-left corner and hands it to the
 * layer's node, in list order.
 */
#include "features/programme/report/programme_pdf_layers.h"

#include <QPainter>

namespace corvane::reports {

ProgrammePdfLayers::ProgrammePdfLayers(double width, double height, std::vector<ProgrammePdfLayer> layers)
    : m_width(width), m_height(height), m_layers(std::move(layers)) {}

double ProgrammePdfLayers::heightFor(const pdf::LayoutContext&, double) const {
    return m_height;
}

double ProgrammePdfLayers::intrinsicWidth(const pdf::LayoutContext&) const {
    return m_width;
}

void ProgrammePdfLayers::paint(pdf::PaintContext& context, const QRectF& rect) const {
    QPainter& painter = context.painter;
    painter.save();
    // The stored size sets this clip, not the size of the rectangle passed in, so a larger
    // rectangle leaves its remainder unpainted.
    painter.setClipRect(QRectF(rect.topLeft(), QSizeF(m_width, m_height)), Qt::IntersectClip);
    for (const ProgrammePdfLayer& layer : m_layers) {
        if (!layer.node)
            continue;
        const QRectF placed = layer.rect.translated(rect.topLeft());
        if (layer.clipped) {
            // The inner save and restore keep this layer's narrower clip from carrying over to the
            // layers after it.
            painter.save();
            painter.setClipRect(placed, Qt::IntersectClip);
            layer.node->paint(context, placed);
            painter.restore();
        } else {
            layer.node->paint(context, placed);
        }
    }
    painter.restore();
}

pdf::NodePtr programmePdfLayers(double width, double height, std::vector<ProgrammePdfLayer> layers) {
    return std::make_shared<ProgrammePdfLayers>(width, height, std::move(layers));
}

QColor programmePdfQColor(const ProgrammePdfColour& colour) {
    return QColor::fromRgbF(static_cast<float>(colour.red), static_cast<float>(colour.green),
                            static_cast<float>(colour.blue), static_cast<float>(colour.alpha));
}

QColor programmePdfHex(const char* hex) {
    return QColor(QString::fromLatin1(hex));
}

} // namespace corvane::reports
