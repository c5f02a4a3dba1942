/*
 * Supplies two leaf nodes, raster images and canvases painted by a callback, which a layout can
 * measure before painting them into a rectangle. Both cap a fixed width at the rectangle's width
 * and start at its left edge. Each paint saves and restores the shared painter, so its hints and
 * clip do not carry over to the next node.
 */
#include "core/pdf/pdf_graphics.h"

#include <QPainter>

#include <algorithm>

namespace corvane::pdf {

Image::Image(QImage image, ImageFit fit, std::optional<double> width, std::optional<double> height)
    : m_image(std::move(image)), m_fit(fit), m_width(width), m_height(height) {}

// A fixed height wins, even for a null image. Otherwise a 400 x 200 image with a fixed width of
// 100, offered 300, gets 100 * 200 / 400 = 50.
double Image::heightFor(const LayoutContext&, double width) const {
    if (m_height) {
        return *m_height;
    }
    const double boxWidth = m_width ? std::min(*m_width, width) : width;
    if (m_image.isNull() || m_image.width() == 0) {
        return 0;
    }
    return boxWidth * m_image.height() / m_image.width();
}

// One pixel counts as 0.75 pt, so an image 200 pixels wide asks for 150 unless its width is fixed.
double Image::intrinsicWidth(const LayoutContext&) const {
    if (m_width) {
        return *m_width;
    }
    // At 96 dpi, the way the image would show on screen.
    return m_image.width() * 72.0 / 96.0;
}

void Image::paint(PaintContext& context, const QRectF& given) const {
    if (m_image.isNull()) {
        return;
    }
    const QRectF box(given.topLeft(), QSizeF(m_width ? std::min(*m_width, given.width()) : given.width(), given.height()));
    const QSizeF source = m_image.size();
    QPainter& painter = context.painter;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (m_fit) {
    case ImageFit::Fill:
        painter.drawImage(box, m_image);
        break;
    case ImageFit::Contain: {
        // A 400 x 200 image in a 100 x 100 box becomes 100 x 50, with 25 free above and below.
        const QSizeF scaled = source.scaled(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
        painter.drawImage(target, m_image);
        break;
    }
    case ImageFit::Cover: {
        // Draw only the part of the source that shows, so the cropped pixels never reach the file.
        const QSizeF visible = box.size().scaled(source, Qt::KeepAspectRatio);
        // The same image and box take the middle 200 x 200 of the source, from x = 100.
        const QRectF sourceRect(QPointF((source.width() - visible.width()) / 2, (source.height() - visible.height()) / 2),
                                visible);
        painter.drawImage(box, m_image, sourceRect);
        break;
    }
    }
    painter.restore();
}

Canvas::Canvas(double height, Painter painter, std::optional<double> width)
    : m_height(height), m_painter(std::move(painter)), m_width(width) {}

double Canvas::heightFor(const LayoutContext&, double) const {
    return m_height;
}

// With no fixed width the canvas asks for nothing, yet paint gives it the full rectangle.
double Canvas::intrinsicWidth(const LayoutContext&) const {
    return m_width.value_or(0);
}

void Canvas::paint(PaintContext& context, const QRectF& rect) const {
    const QSizeF size(m_width ? std::min(*m_width, rect.width()) : rect.width(), rect.height());
    QPainter& painter = context.painter;
    painter.save();
    painter.translate(rect.topLeft());
    // Set after the translation, so the clip is in the callback's own coordinates; intersecting
    // keeps a clip already in force.
    painter.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    m_painter(painter, size);
    painter.restore();
}

NodePtr image(QImage value, ImageFit fit, std::optional<double> width, std::optional<double> height) {
    return std::make_shared<Image>(std::move(value), fit, width, height);
}

NodePtr canvas(double height, Canvas::Painter painter, std::optional<double> width) {
    return std::make_shared<Canvas>(height, std::move(painter), width);
}

} // namespace corvane::pdf
