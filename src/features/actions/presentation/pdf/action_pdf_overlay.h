#pragma once

#include "core/pdf/pdf_node.h"

#include <QMarginsF>

// A block drawn over another: a caption on a photo, a frame over a picture that fills its tile.
namespace corvane::actions {

// Takes the base's size; the layer keeps its own width (at most the base's, less the inset) and
// height, placed by `alignment` inside the base less `inset`. Never split.
class ActionPdfOverlay final : public pdf::Node {
public:
    ActionPdfOverlay(pdf::NodePtr base, pdf::NodePtr layer, Qt::Alignment alignment, QMarginsF inset);
    double heightFor(const pdf::LayoutContext& context, double width) const override;
    double intrinsicWidth(const pdf::LayoutContext& context) const override;
    void paint(pdf::PaintContext& context, const QRectF& rect) const override;

private:
    pdf::NodePtr m_base;
    pdf::NodePtr m_layer;
    Qt::Alignment m_alignment;
    QMarginsF m_inset;
};

pdf::NodePtr actionPdfOverlay(pdf::NodePtr base, pdf::NodePtr layer, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop,
                              QMarginsF inset = {});

} // namespace corvane::actions
