/*
 * Builds a framed box with a coloured title strip over a picture area of a given height. The
 * optional bytes first become an encoded picture, and a null picture, whatever the cause, selects
 * the placeholder text.
 */
#include "features/actions/presentation/pdf/action_pdf_evidence_image_box.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_flow.h"
#include "core/pdf/pdf_graphics.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/presentation/pdf/action_pdf_pictures.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"

#include <QImage>

#include <algorithm>

namespace corvane::actions {

namespace {

constexpr double kEvidenceImagePadding = 4;

// Both branches set the same area height, so a box without a photo lines up with a filled one
// beside it.
pdf::NodePtr evidenceImageArea(const pdf::EncodedPicturePtr& image, double height) {
    pdf::BoxStyle area;
    area.height = height;
    if (!image) {
        area.alignment = Qt::AlignVCenter;
        return pdf::box(pdf::text(QStringLiteral("No photo attached"), pdfText(8, kActionPdfLabelColour), {.alignment = Qt::AlignHCenter}),
                        area);
    }
    area.padding = QMarginsF(kEvidenceImagePadding, kEvidenceImagePadding, kEvidenceImagePadding, kEvidenceImagePadding);
    // The padding is taken off both ends: 120 pt leaves 112 pt for the picture. An area under 8 pt
    // gives 0, not a negative height.
    const double imageHeight = std::max(0.0, height - 2 * kEvidenceImagePadding);
    return pdf::box(pdf::picture(image, pdf::ImageFit::Contain, std::nullopt, imageHeight), area);
}

} // namespace

pdf::NodePtr actionPdfEvidenceImageBox(const QColor& headerColour, const std::optional<QByteArray>& preparedImage,
                                       const QString& label, double imageHeight) {
    pdf::BoxStyle strip;
    strip.fill = headerColour;
    strip.padding = QMarginsF(6, 3.5, 6, 3.5);
    const pdf::EncodedPicturePtr image = preparedImage ? actionPdfPhoto(*preparedImage) : nullptr;
    pdf::BoxStyle frame;
    frame.fill = Qt::white;
    frame.border = kActionPdfPhotoBorder;
    frame.borderWidth = 0.75;
    // Padding as wide as the border keeps the strip and picture from covering the frame line.
    frame.padding = QMarginsF(0.75, 0.75, 0.75, 0.75);
    const pdf::NodePtr content =
        pdf::column({pdf::box(pdf::text(label, pdfBold(7.5, Qt::white)), strip), evidenceImageArea(image, imageHeight)});
    // Without this a page break could part the strip from its picture.
    return pdf::keepTogether(pdf::box(content, frame));
}

} // namespace corvane::actions
