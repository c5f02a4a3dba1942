#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Where plan pictures and their markers go in a record document. Positions on a picture are
// fractions 0..1 of its width and height from its top-left corner.
namespace corvane::actions {

// The boxes plan pictures are fitted to, in points.
inline constexpr QSizeF kActionPdfLandscapeInsetBox{250, 106};
inline constexpr QSizeF kActionPdfPortraitInsetBox{222, 250};
inline constexpr QSizeF kActionPdfDrawingPlanBox{510, 255};
inline constexpr QSizeF kActionPdfSurveyPlanBox{160, 122};

// The size at which a picture of `pictureSize` pixels fits `box` with its aspect kept: the full
// width when it is relatively wider than the box, else the full height. No picture, or one of no
// height, takes the box's own aspect, so it fills the box.
QSizeF actionPdfFittedSize(const std::optional<QSizeF>& pictureSize, const QSizeF& box);

// The square of a marker of `diameter` centred on `position` of a picture drawn at `picture`
// points: its top-left corner at (x·W − d/2, y·H − d/2).
QRectF actionPdfMarkerRect(const QPointF& position, const QSizeF& picture, double diameter);
// The part of that marker that shows: markers are clipped at the picture's edge.
QRectF actionPdfVisibleMarkerRect(const QPointF& position, const QSizeF& picture, double diameter);

} // namespace corvane::actions
