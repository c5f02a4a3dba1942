/*
 * Plain arithmetic without widgets or stored state. For a plan canvas the steps build on each
 * other: aspect, fitted rectangle, then marker corner.
 */
#include "features/actions/presentation/client_review/snag_review_geometry.h"

#include <algorithm>

namespace corvane::actions {

// A width of 400 gives 136, raised to 190; 800 gives 272; 1000 gives 340, cut to 330.
double clientSnagPlanInsetHeight(double width) {
    return std::clamp(0.34 * width, 190.0, 330.0);
}

QPointF clientSnagInsetMarkerTopLeft(const QPointF& position, const QSizeF& area) {
    const double half = kClientSnagInsetMarkerSize / 2;
    return {position.x() * area.width() - half, position.y() * area.height() - half};
}

double clientSnagPictureAspect(const std::optional<QSize>& pictureSize) {
    if (!pictureSize || pictureSize->height() <= 0 || pictureSize->width() <= 0) {
        return 16.0 / 9.0;
    }
    return double(pictureSize->width()) / double(pictureSize->height());
}

QRectF clientSnagCanvasPictureRect(double aspect, const QSizeF& area) {
    QSizeF fitted;
    // The height test comes first to avoid dividing by zero. An aspect of 2 in 300 × 100 is
    // limited by height: 200 × 100, starting at x = 50.
    if (area.height() <= 0 || aspect > area.width() / area.height()) {
        fitted = QSizeF(area.width(), area.width() / aspect);
    } else {
        fitted = QSizeF(area.height() * aspect, area.height());
    }
    return {QPointF((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2), fitted};
}

// A marker at fraction 0 starts 12 px outside the picture, so its centre marks the spot.
QPointF clientSnagCanvasMarkerTopLeft(const QPointF& position, const QRectF& picture) {
    const double half = kClientSnagPlanMarkerSize / 2;
    return {picture.left() + position.x() * picture.width() - half, picture.top() + position.y() * picture.height() - half};
}

} // namespace corvane::actions
