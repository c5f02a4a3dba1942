#pragma once

#include "core/pdf/pdf_node.h"
#include "features/programme/report/programme_report_colours.h"

#include <QColor>
#include <QRectF>

#include <vector>

// The programme pages place most of their parts at worked-out positions (cells, bars, heading
// spans), so they are drawn as layers of positioned nodes rather than rows and columns.
namespace corvane::reports {

struct ProgrammePdfLayer {
    pdf::NodePtr node;
    // From the layers' top-left corner.
    QRectF rect;
    bool clipped = true;
};

// Layers painted in order, later ones over earlier ones, in a box of a fixed size. The box
// clips what falls outside it.
class ProgrammePdfLayers final : public pdf::Node {
public:
    ProgrammePdfLayers(double width, double height, std::vector<ProgrammePdfLayer> layers);
    double heightFor(const pdf::LayoutContext& context, double width) const override;
    double intrinsicWidth(const pdf::LayoutContext& context) const override;
    void paint(pdf::PaintContext& context, const QRectF& rect) const override;

private:
    double m_width;
    double m_height;
    std::vector<ProgrammePdfLayer> m_layers;
};

pdf::NodePtr programmePdfLayers(double width, double height, std::vector<ProgrammePdfLayer> layers);

QColor programmePdfQColor(const ProgrammePdfColour& colour);
// A "#RRGGBB" text of the drawing's own palette.
QColor programmePdfHex(const char* hex);

} // namespace corvane::reports
