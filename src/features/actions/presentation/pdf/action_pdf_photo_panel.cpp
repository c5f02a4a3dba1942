/*
 * Sorts a record's photo entries into printable pictures and plain references, then lays both out
 * in one bordered panel. Pictures become captioned tiles, each built from two nested overlays, and
 * references follow as numbered text lines. The heading counts the pictures only, after those that
 * could not be used have been dropped.
 */
#include "features/actions/presentation/pdf/action_pdf_photo_panel.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_graphics.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/media/pdf_ready_image.h"
#include "features/actions/presentation/pdf/action_pdf_overlay.h"
#include "features/actions/presentation/pdf/action_pdf_pictures.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"

#include <QImage>
#include <QList>

namespace corvane::actions {

namespace {

constexpr double kPhotoPanelTileGap = 7;

// The title takes its own width, so the count follows it directly and the flexible cell takes up
// the rest. A panel with references only reads "0 images".
pdf::NodePtr photoPanelHeading(qsizetype imageCount) {
    pdf::BoxStyle bar;
    bar.fill = kActionPdfAccent;
    bar.width = 3;
    bar.height = 12;
    const QString count = QString::number(imageCount) + (imageCount == 1 ? QStringLiteral(" image") : QStringLiteral(" images"));
    return pdf::row({{pdf::box(nullptr, bar), pdf::Sizing::fixed(3)},
                     {pdf::text(QStringLiteral("Photo evidence"), pdfBold(10)), pdf::Sizing::intrinsic()},
                     {pdf::text(count, pdfText(7, kActionPdfLabelColour)), pdf::Sizing::flex()}},
                    6, pdf::CrossAlignment::Center);
}

// The photo must not be null, as its size is read for the crop; the panel passes only pictures it
// has checked.
pdf::NodePtr photoPanelTile(const pdf::EncodedPicturePtr& photo, int number) {
    pdf::BoxStyle caption;
    caption.fill = Qt::white;
    caption.radius = 2;
    caption.padding = QMarginsF(4, 1.5, 4, 1.5);
    const pdf::NodePtr label = pdf::box(pdf::text(QStringLiteral("Photo %1").arg(number), pdfBold(7)), caption);
    pdf::BoxStyle frame;
    frame.border = kActionPdfPhotoBorder;
    frame.borderWidth = 0.75;
    frame.width = kActionPdfPhotoTileWidth;
    frame.height = kActionPdfPhotoTileHeight;
    // The picture, already cut to the tile's shape, fills it; frame and caption are drawn over it
    // so neither hides behind it.
    const QRect cover = actionPdfCoverCrop(photo->size(), QSizeF(kActionPdfPhotoTileWidth, kActionPdfPhotoTileHeight));
    // Fill stretches the crop over the tile, which does not visibly distort it because the crop
    // has the tile's proportions. A 1320 × 1000 picture gives a 1320 × 780 part, with 110 pixels
    // left out above and below.
    const pdf::NodePtr picture =
        pdf::picture(photo, pdf::ImageFit::Fill, kActionPdfPhotoTileWidth, kActionPdfPhotoTileHeight, cover);
    // The frame is an empty box of the tile's size, laid over the picture before the caption so
    // that the caption ends up on top.
    const pdf::NodePtr framed = actionPdfOverlay(picture, pdf::box(nullptr, frame));
    return actionPdfOverlay(framed, label, Qt::AlignLeft | Qt::AlignBottom, QMarginsF(5, 5, 5, 5));
}

} // namespace

// Tiles and lines are numbered separately, by what is left in each list. A picture, an unusable
// picture, a reference and another picture give "Photo 1", "Photo 2" and a line "1.", under the
// heading "2 images".
pdf::NodePtr actionPdfPhotoPanel(const QStringList& photos) {
    QList<pdf::EncodedPicturePtr> images;
    QStringList references;
    for (const QString& photo : photos) {
        if (!isInlineImage(photo)) {
            references << photo;
            continue;
        }
        const std::optional<QByteArray> prepared = pdfReadyInlineImageBytes(photo);
        // An inline picture that cannot be prepared is skipped here and not added to the
        // references, which would print its raw data as text.
        if (!prepared) {
            continue;
        }
        // Kept as its file: decoded, cut to the tile's shape and drawn only while its page is written.
        if (pdf::EncodedPicturePtr photo = actionPdfPhoto(*prepared)) {
            images << photo;
        }
    }
    // Tested before the heading is built, so a record without usable entries gets no empty panel.
    if (images.isEmpty() && references.isEmpty()) {
        return nullptr;
    }

    pdf::Nodes content{photoPanelHeading(images.size())};
    if (!images.isEmpty()) {
        pdf::Nodes tiles;
        for (qsizetype index = 0; index < images.size(); ++index) {
            tiles.push_back(photoPanelTile(images[index], int(index + 1)));
        }
        content.push_back(pdf::spacer(6));
        content.push_back(pdf::wrap(std::move(tiles), kPhotoPanelTileGap, kPhotoPanelTileGap));
    }
    if (!references.isEmpty()) {
        // The gap is 4 pt straight below the heading and 5 pt below the tiles.
        content.push_back(pdf::spacer(images.isEmpty() ? 4 : 5));
        for (qsizetype index = 0; index < references.size(); ++index) {
            // The reference goes in last because arg() does not search text it has just inserted:
            // a "%20" in an address prints unchanged.
            content.push_back(pdf::text(QStringLiteral("%1. %2").arg(index + 1).arg(references[index]), pdfText(8)));
        }
    }
    pdf::BoxStyle panel;
    panel.fill = kActionPdfLightFill;
    panel.border = QColor(0xE0, 0xE0, 0xE0);
    panel.borderWidth = 0.5;
    panel.radius = 3;
    panel.padding = QMarginsF(8, 8, 8, 8);
    return pdf::box(pdf::column(std::move(content)), panel);
}

} // namespace corvane::actions
