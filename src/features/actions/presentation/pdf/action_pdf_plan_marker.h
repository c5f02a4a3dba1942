#pragma once

#include "core/pdf/pdf_node.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

// Numbered plan markers and the plan pictures they sit on. Every record document that shows
// where a record is on a drawing draws its markers and pictures with these.
namespace corvane::actions {

inline constexpr double kActionPdfMarkerDiameter = 18;
inline constexpr double kActionPdfMarkerRing = 1.2;

// A circle of `diameter` filled with `colour`, a white ring `ring` wide inside its edge and the
// number in white bold type, centred (smaller type for numbers too long for the circle).
pdf::NodePtr actionPdfPlanMarker(int number, const QColor& colour, double diameter = kActionPdfMarkerDiameter,
                                 double ring = kActionPdfMarkerRing);
// The same marker painted into `square` with the painter as it stands.
void paintActionPdfPlanMarker(QPainter& painter, const QRectF& square, int number, const QColor& colour, double ring);

// The size at which the picture in `bytes` fits maxWidth × maxHeight with its aspect kept; bytes
// that do not decode, or a picture of no height, fill the box.
QSizeF actionPdfFittedImageSize(const QByteArray& bytes, double maxHeight, double maxWidth);

struct ActionPdfPlanPin {
    QPointF position; // fractions 0..1 of the picture from its top-left corner
    int number = 0;
    QColor colour;
};

// The picture stretched to exactly `size` (give it a fitted size, so it keeps its aspect) on
// white, clipped to corners of radius 4, with a marker of `diameter` centred on each pin's
// position; a marker reaching past the picture's edge is cut there. A picture that does not
// decode leaves the white area with its markers.
pdf::NodePtr actionPdfPlanPicture(const QImage& picture, const QSizeF& size, QList<ActionPdfPlanPin> pins, double diameter,
                                  double ring);

} // namespace corvane::actions
