/*
 * Scales a picture into a box and places markers on it, with positions given as fractions of the
 * picture's size and results measured from its top left corner.
 */
#include "features/actions/domain/action_pdf_plan_geometry.h"

namespace corvane::actions {

QSizeF actionPdfFittedSize(const std::optional<QSizeF>& pictureSize, const QSizeF& box) {
    // The box needs a height above 0. A 200 x 100 picture in a 100 x 100 box has aspect 2 against
    // 1, so width limits it to 100 x 50; an unreadable size fills the box.
    const double boxAspect = box.width() / box.height();
    const bool readable = pictureSize && pictureSize->height() > 0 && pictureSize->width() > 0;
    const double aspect = readable ? pictureSize->width() / pictureSize->height() : boxAspect;
    if (aspect > boxAspect) {
        return {box.width(), box.width() / aspect};
    }
    return {aspect * box.height(), box.height()};
}

QRectF actionPdfMarkerRect(const QPointF& position, const QSizeF& picture, double diameter) {
    return {position.x() * picture.width() - diameter / 2, position.y() * picture.height() - diameter / 2, diameter, diameter};
}

QRectF actionPdfVisibleMarkerRect(const QPointF& position, const QSizeF& picture, double diameter) {
    // Cuts off what overhangs the picture: diameter 10 at (0, 0) leaves a 5 x 5 corner.
    return actionPdfMarkerRect(position, picture, diameter).intersected(QRectF(QPointF(0, 0), picture));
}

} // namespace corvane::actions
