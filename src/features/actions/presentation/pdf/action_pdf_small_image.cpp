#include "features/actions/presentation/pdf/action_pdf_small_image.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_graphics.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/presentation/pdf/action_pdf_overlay.h"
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
    painter.save();
    painter.setClipPath(rounded, Qt::IntersectClip);
    painter.fillRect(frame, Qt::white);
    if (!picture.isNull()) {
        // Only the part that shows is drawn, so the cropped pixels never reach the file.
        const QSizeF source = picture.size();
        const QSizeF visible = size.scaled(source, Qt::KeepAspectRatio);
        const QRectF sourceRect(QPointF((source.width() - visible.width()) / 2, (source.height() - visible.height()) / 2), visible);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(frame, picture, sourceRect);
    }
    painter.restore();
    const double inset = kSmallImageBorder / 2;
    painter.setPen(QPen(kActionPdfPhotoBorder, kSmallImageBorder));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame.adjusted(inset, inset, -inset, -inset), kSmallImageRadius, kSmallImageRadius);
}

} // namespace

pdf::NodePtr actionPdfSmallImage(const QByteArray& bytes, const QString& caption) {
    const QImage picture = QImage::fromData(bytes);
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
