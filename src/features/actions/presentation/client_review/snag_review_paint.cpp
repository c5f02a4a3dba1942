/*
 * Paints a picture cropped into a rounded rectangle, and turns a box layout between row and column
 * while the caller's optional remembers its present direction.
 */
#include "features/actions/presentation/client_review/snag_review_paint.h"

#include "features/actions/presentation/record_card_paint.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace corvane::actions {

void paintRoundedCoverPicture(QPainter& painter, const QRect& area, const QImage& picture, qreal radius, const QColor& ground) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(area), radius, radius);
    // The clip stays set on the painter after the return, so later painting is cut too.
    painter.setClipPath(clip);
    painter.fillRect(area, ground);
    if (!picture.isNull()) {
        paintCoverImage(painter, QRectF(area), picture);
    }
}

bool arrangeSnagReviewBox(QBoxLayout& layout, std::optional<bool>& isRow, bool wantRow, const QList<int>& rowStretches) {
    // An empty `isRow` equals neither true nor false, so the first call arranges the layout
    // whichever way is wanted.
    if (isRow == wantRow) {
        return false;
    }
    isRow = wantRow;
    layout.setDirection(wantRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (int index = 0; index < rowStretches.size(); ++index) {
        layout.setStretch(index, wantRow ? rowStretches.at(index) : 0);
    }
    return true;
}

} // namespace corvane::actions
