#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <optional>

// Where the snag review panels switch their layout and place plan pictures and markers, in
// logical pixels of the width the page gives a panel. Positions on a picture are fractions 0..1
// of its width and height from its top-left corner.
namespace corvane::actions {

inline constexpr double kClientSnagEvidenceRowWidth = 980;
inline constexpr double kClientSnagFullPlanRowWidth = 900;
inline constexpr double kTradeSnagFilterRowWidth = 720;
inline constexpr double kClientSnagInsetMarkerSize = 30;
inline constexpr double kClientSnagPlanMarkerSize = 24;

inline bool clientSnagEvidenceGridIsRow(double width) { return width >= kClientSnagEvidenceRowWidth; }
inline bool clientSnagFullPlanIsRow(double width) { return width >= kClientSnagFullPlanRowWidth; }
inline bool tradeSnagFilterIsRow(double width) { return width >= kTradeSnagFilterRowWidth; }

// The inset's picture area height: clamp(0.34 × width, 190, 330).
double clientSnagPlanInsetHeight(double width);
// The inset marker's top-left corner on an area of `area`: (x·W − 15, y·H − 15).
QPointF clientSnagInsetMarkerTopLeft(const QPointF& position, const QSizeF& area);

// Width ÷ height of a decoded picture; 16 : 9 for none or one without height.
double clientSnagPictureAspect(const std::optional<QSize>& pictureSize);
// The picture fitted inside `area` with its aspect kept, centred.
QRectF clientSnagCanvasPictureRect(double aspect, const QSizeF& area);
// A plan marker's top-left corner on the fitted picture: (L + x·w − 12, T + y·h − 12).
QPointF clientSnagCanvasMarkerTopLeft(const QPointF& position, const QRectF& picture);

} // namespace corvane::actions
