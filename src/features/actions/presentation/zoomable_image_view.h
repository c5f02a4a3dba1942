#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

namespace corvane::actions {

// A picture on white, fitted inside the view ("contain") at zoom 1, that the user zooms with the
// mouse wheel or a pinch between the given limits and pans by dragging. A picture that does not
// decode leaves the view white.
class ZoomableImageView : public QWidget {
    Q_OBJECT

public:
    ZoomableImageView(const QImage& image, double minimumZoom, double maximumZoom, QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    double zoom() const { return m_zoom; }
    double minimumZoom() const { return m_minimumZoom; }
    double maximumZoom() const { return m_maximumZoom; }
    // Clamped to the limits; keeps the point under `anchor` (view coordinates) in place.
    void setZoom(double zoom, const QPointF& anchor);
    // Where the picture is drawn now, in view coordinates.
    QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRectF fittedRect() const;
    void keepPictureInView();

    QImage m_image;
    double m_minimumZoom;
    double m_maximumZoom;
    double m_zoom = 1.0;
    QPointF m_pan;
    std::optional<QPointF> m_dragFrom;
};

} // namespace corvane::actions
