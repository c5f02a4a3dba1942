/*
 * Keeps a picture on screen as a zoom factor and a pan offset, and works out its rectangle afresh
 * from these and the widget size at each paint. The wheel and the pinch gesture go through
 * setZoom, while dragging changes the pan directly. Both ways end by limiting the pan and asking
 * for a repaint.
 */
#include "features/actions/presentation/zoomable_image_view.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace corvane::actions {

namespace {

// One wheel notch (120 units) zooms by this factor.
constexpr double kZoomPerNotch = 1.15;

} // namespace

ZoomableImageView::ZoomableImageView(const QImage& image, double minimumZoom, double maximumZoom, QWidget* parent)
    : QWidget(parent), m_image(image), m_minimumZoom(minimumZoom), m_maximumZoom(maximumZoom) {
    // Qt then skips erasing the background, so paintEvent has to cover the whole widget itself,
    // also when there is no picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
    grabGesture(Qt::PinchGesture);
}

QRectF ZoomableImageView::fittedRect() const {
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        return {};
    }
    // A 2000 x 1000 picture in a 400 x 400 view becomes 400 x 200, with its top left corner at (0,
    // 100).
    const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0), fitted);
}

QRectF ZoomableImageView::imageRect() const {
    const QRectF fitted = fittedRect();
    if (fitted.isEmpty()) {
        return {};
    }
    const QSizeF zoomed = fitted.size() * m_zoom;
    // The pan is the distance from the view's centre to the picture's centre in view pixels, so a
    // zero pan is centred.
    const QPointF centre = QPointF(width() / 2.0, height() / 2.0) + m_pan;
    return QRectF(centre - QPointF(zoomed.width() / 2.0, zoomed.height() / 2.0), zoomed);
}

void ZoomableImageView::setZoom(double zoom, const QPointF& anchor) {
    const double clamped = std::clamp(zoom, m_minimumZoom, m_maximumZoom);
    if (clamped == m_zoom) {
        return;
    }
    // The point under the anchor stays under it: the pan scales with the zoom around the anchor.
    const QPointF centre(width() / 2.0, height() / 2.0);
    // With the centre at x 200, no pan and the anchor at 300, going from zoom 1 to 2 turns -100
    // into -200 and gives a pan of -100.
    const QPointF fromAnchor = centre + m_pan - anchor;
    m_pan = anchor + fromAnchor * (clamped / m_zoom) - centre;
    m_zoom = clamped;
    keepPictureInView();
    update();
}

void ZoomableImageView::keepPictureInView() {
    // Panning is free only as far as the zoomed picture overflows the view; a picture smaller
    // than the view stays centred.
    const QRectF fitted = fittedRect();
    const double overflowX = std::max(0.0, (fitted.width() * m_zoom - width()) / 2.0);
    const double overflowY = std::max(0.0, (fitted.height() * m_zoom - height()) / 2.0);
    m_pan.setX(std::clamp(m_pan.x(), -overflowX, overflowX));
    m_pan.setY(std::clamp(m_pan.y(), -overflowY, overflowY));
}

void ZoomableImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(imageRect(), m_image);
    }
}

void ZoomableImageView::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0.0) {
        // The power lets fine scrolling add up: two steps of 60 units zoom as far as one of 120,
        // and a negative step undoes a positive one.
        setZoom(m_zoom * std::pow(kZoomPerNotch, notches), event->position());
    }
    event->accept();
}

void ZoomableImageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void ZoomableImageView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragFrom) {
        return;
    }
    m_pan += event->position() - *m_dragFrom;
    // Each move adds only the distance since the previous one, so the start point has to follow
    // the pointer.
    m_dragFrom = event->position();
    keepPictureInView();
    update();
}

void ZoomableImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragFrom.reset();
        setCursor(Qt::OpenHandCursor);
    }
}

bool ZoomableImageView::event(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            // scaleFactor is the change since the last gesture event, not the total, so it
            // multiplies the current zoom.
            setZoom(m_zoom * pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint()));
            gestures->accept(pinch);
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace corvane::actions
