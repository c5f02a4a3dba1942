#pragma once

#include "core/pdf/pdf_node.h"

#include <QImage>

#include <functional>
#include <optional>

namespace corvane::pdf {

enum class ImageFit {
    Contain, // whole image, aspect kept, centred in the box
    Cover,   // box filled, aspect kept, overflow cropped
    Fill,    // stretched to the box
};

// A raster image in a box. Without a height the box takes the image's aspect at the width.
class Image final : public Node {
public:
    Image(QImage image, ImageFit fit, std::optional<double> width, std::optional<double> height);
    double heightFor(const LayoutContext& context, double width) const override;
    double intrinsicWidth(const LayoutContext& context) const override;
    void paint(PaintContext& context, const QRectF& rect) const override;

private:
    QImage m_image;
    ImageFit m_fit;
    std::optional<double> m_width;
    std::optional<double> m_height;
};

// Vector drawing: the callback paints with the painter's origin at the box's top-left corner,
// clipped to the box of `size` (paths, fills with alpha, rotation, further clipping).
class Canvas final : public Node {
public:
    using Painter = std::function<void(QPainter& painter, const QSizeF& size)>;
    Canvas(double height, Painter painter, std::optional<double> width = std::nullopt);
    double heightFor(const LayoutContext& context, double width) const override;
    double intrinsicWidth(const LayoutContext& context) const override;
    void paint(PaintContext& context, const QRectF& rect) const override;

private:
    double m_height;
    Painter m_painter;
    std::optional<double> m_width;
};

NodePtr image(QImage image, ImageFit fit = ImageFit::Contain, std::optional<double> width = std::nullopt,
              std::optional<double> height = std::nullopt);
NodePtr canvas(double height, Canvas::Painter painter, std::optional<double> width = std::nullopt);

} // namespace corvane::pdf
