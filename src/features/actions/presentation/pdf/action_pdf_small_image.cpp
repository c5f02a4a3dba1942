/*
 * Builds a thumbnail from two layers: a canvas that paints the picture and its border, and a
 * caption label laid over the bottom left corner. The picture is decoded and cropped once, when
 * the node is built, and the paint callback holds its own QImage, so the caller's bytes need not
 * outlive the call.
 */
#include "features/actions/presentation/pdf/action_pdf_small_image.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_graphics.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/presentation/pdf/action_pdf_overlay.h"
#include "features/actions/presentation/pdf/action_pdf_pictures.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace corvane::actions {

namespace {

constexpr double kSmallImageRadius = 4;
constexpr double kSmallImageBorder = 0.75;

void paintSmallImageCover(QPainter& painter, const QImage& picture, const QSizeF& size) {
    const QRectF frame(QPointF(0, 0), size);
    QPainterPath rounded;
    rounded.addRoundedRect(frame, kSmallImageRadius, kSmallImageRadius);
    // The saved state confines the rounded clip to the fill and the picture. The border is drawn
    // after the restore, so this clip does not trim its edge.
    painter.save();
    painter.setClipPath(rounded, Qt::IntersectClip);
    painter.fillRect(frame, Qt::white);
    if (!picture.isNull()) {
        // Already cut to the frame's shape: drawn whole, so the file holds one copy of it.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(frame, picture);
    }
    painter.restore();
    // A pen is centred on its path, so half its width would fall outside the frame. Moving the
    // path in by 0.375 keeps the whole 0.75 line inside.
    const double inset = kSmallImageBorder / 2;
    painter.setPen(QPen(kActionPdfPhotoBorder, kSmallImageBorder));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame.adjusted(inset, inset, -inset, -inset), kSmallImageRadius, kSmallImageRadius);
}

} // namespace

pdf::NodePtr actionPdfSmallImage(const QByteArray& bytes, const QString& caption) {
    const QImage picture = actionPdfCoverPicture(bytes, QSizeF(kActionPdfSmallImageWidth, kActionPdfSmallImageHeight));
    const pdf::NodePtr drawn = pdf::canvas(
        kActionPdfSmallImageHeight, [picture](QPainter& painter, const QSizeF& size) { paintSmallImageCover(painter, picture, size); },
        kActionPdfSmallImageWidth);
    pdf::BoxStyle label;
    label.fill = Qt::white;
    label.radius = 3;
    label.padding = QMarginsF(4, 1.5, 4, 1.5);
    const pdf::NodePtr captionLabel = pdf::box(pdf::text(caption, pdfBold(7, kActionPdfLabelColour)), label);
    return actionPdfOverlay(drawn, captionLabel, Qt::AlignLeft | Qt::AlignBottom, QMarginsF(5, 5, 5, 5));
}

} // namespace corvane::actions
