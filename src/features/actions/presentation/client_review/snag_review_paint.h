#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <optional>

class QBoxLayout;
class QPainter;

// Drawing and layout helpers the snag review panels share.
namespace corvane::actions {

// The picture covering `area` (scaled to fill, centred, cropped) inside a rounded clip on `ground`.
void paintRoundedCoverPicture(QPainter& painter, const QRect& area, const QImage& picture, qreal radius, const QColor& ground);

// Turns `layout` into a row (with `rowStretches`, one per item) or a column (no stretch); returns
// false when it already stood so.
bool arrangeSnagReviewBox(QBoxLayout& layout, std::optional<bool>& isRow, bool wantRow, const QList<int>& rowStretches);

} // namespace corvane::actions
