/*
 * Paints numbered round markers and the plan pictures they sit on. One painting function draws
 * every marker, whether it stands alone as a node or is pinned to a picture. The nodes are
 * canvases whose callbacks keep copies of what they need, because they draw later, when the page
 * is painted. Pin positions become rectangles through actionPdfMarkerRect, using the same size the
 * picture is drawn at.
 */
#include "features/actions/presentation/pdf/action_pdf_plan_marker.h"

#include "core/pdf/pdf_graphics.h"
#include "core/pdf/pdf_theme.h"
#include "features/actions/domain/action_pdf_plan_geometry.h"
#include "features/actions/presentation/pdf/action_pdf_pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace corvane::actions {

namespace {

constexpr double kPlanPictureRadius = 4;

// Binding the font to the painter's device makes the measured width below match the drawn one, as
// point sizes depend on the device's resolution.
QFont planMarkerFont(QPainter& painter, double size) {
    QFont font(corvanePdfTheme().boldFamily);
    font.setBold(true);
    font.setPointSizeF(size);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
    return painter.device() ? QFont(font, painter.device()) : font;
}

} // namespace

void paintActionPdfPlanMarker(QPainter& painter, const QRectF& square, int number, const QColor& colour, double ring) {
    // Saved and restored so that the pen, brush and font of one marker do not leak into whatever
    // is drawn next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, ring));
    painter.setBrush(colour);
    // A pen stroke is centred on its outline, so the circle is drawn half a ring inside the square
    // and the ring's outer edge just touches it.
    painter.drawEllipse(square.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));

    const QString label = QString::number(number);
    // The number may use the width inside the ring less 1 pt on each side: a 22 pt marker with a
    // 1.4 pt ring leaves 17.2 pt.
    const double room = square.width() - 2 * ring - 2;
    double size = square.width() * 0.45;
    QFont font = planMarkerFont(painter, size);
    const double width = QFontMetricsF(font).horizontalAdvance(label);
    if (width > room && width > 0) {
        // Text width grows about in step with font size, so one correction is enough. At 22 pt the
        // font starts at 9.9; a number measuring 24.75 pt is set at 9.9 × 17.2 / 24.75 = 6.88.
        size *= room / width;
        font = planMarkerFont(painter, size);
    }
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(square, Qt::AlignCenter, label);
    painter.restore();
}

pdf::NodePtr actionPdfPlanMarker(int number, const QColor& colour, double diameter, double ring) {
    return pdf::canvas(
        diameter,
        [number, colour, ring](QPainter& painter, const QSizeF& size) {
            // The smaller side keeps the marker round if the canvas is not square.
            const double side = std::min(size.width(), size.height());
            paintActionPdfPlanMarker(painter, QRectF(0, 0, side, side), number, colour, ring);
        },
        diameter);
}

QSizeF actionPdfFittedImageSize(const QByteArray& bytes, double maxHeight, double maxWidth) {
    const QImage picture = actionPdfPicture(bytes);
    const std::optional<QSizeF> pictureSize = picture.isNull() ? std::nullopt : std::optional<QSizeF>(picture.size());
    // The height comes first in the parameters but second in QSizeF, so the two swap places here.
    return actionPdfFittedSize(pictureSize, QSizeF(maxWidth, maxHeight));
}

pdf::NodePtr actionPdfPlanPicture(const QImage& picture, const QSizeF& size, QList<ActionPdfPlanPin> pins, double diameter,
                                  double ring) {
    return pdf::canvas(
        size.height(),
        [picture, size, pins = std::move(pins), diameter, ring](QPainter& painter, const QSizeF&) {
            QPainterPath rounded;
            rounded.addRoundedRect(QRectF(QPointF(0, 0), size), kPlanPictureRadius, kPlanPictureRadius);
            // Intersecting keeps a clip that is already set. The rounded corners cut the markers
            // as well as the picture.
            painter.setClipPath(rounded, Qt::IntersectClip);
            // White shows through transparent parts and stands alone when there is no picture.
            painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
            if (!picture.isNull()) {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(QRectF(QPointF(0, 0), size), picture);
            }
            // Pins are drawn after the picture and in list order, so a later one covers an earlier
            // one where they overlap.
            for (const ActionPdfPlanPin& pin : pins) {
                paintActionPdfPlanMarker(painter, actionPdfMarkerRect(pin.position, size, diameter), pin.number, pin.colour,
                                         ring);
            }
        },
        size.width());
}

} // namespace corvane::actions
