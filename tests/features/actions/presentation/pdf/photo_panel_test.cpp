/*
 * Makes photo panels and evidence image boxes from generated pictures, prints them to real PDF
 * documents and checks what comes out. A document is read back as text in reading order, as the
 * sizes of its embedded pictures, or as the pixels of a rendered page. Pictures of plain red serve
 * the pixel checks, because the bounds of the red area show where a picture landed. The tests
 * share no state, only the two helpers at the top.
 */
#include "features/actions/presentation/pdf/action_pdf_evidence_image_box.h"
#include "features/actions/presentation/pdf/action_pdf_photo_panel.h"

#include "core/input/photos/preparation/test_pictures.h"
#include "features/actions/media/pdf_ready_image.h"
#include "record_pdf_reading.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

QString plainPhoto(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return dataUrl(encoded(image, "PNG"));
}

// Whether the texts appear in the text in this order.
::testing::AssertionResult inReadingOrder(const QString& text, const QStringList& expected) {
    qsizetype from = 0;
    for (const QString& part : expected) {
        const qsizetype at = text.indexOf(part, from);
        if (at < 0) {
            return ::testing::AssertionFailure() << "\"" << part.toStdString() << "\" missing or out of order in:\n"
                                                 << text.toStdString();
        }
        // The search goes on behind the match, so a text listed twice must appear twice: in the
        // image box test the second "No photo attached" has to follow "Sketch".
        from = at + part.size();
    }
    return ::testing::AssertionSuccess();
}

TEST(ActionPdfPhotoPanel, countsItsPicturesAndListsOtherEntriesByNumber) {
    const QString green = plainPhoto(640, 480, QColor(0x20, 0x90, 0x60));
    const QString blue = plainPhoto(300, 200, QColor(0x20, 0x40, 0xC0));
    const QString grey = plainPhoto(200, 300, QColor(0x80, 0x80, 0x80));
    const QString stored = QStringLiteral("storage://project-media/p1/a1/photo.jpg");
    const QString web = QStringLiteral("https://example.invalid/site/photo.jpg");
    const struct {
        const char* name;
        QStringList photos;
        QStringList texts;
        QStringList absent;
        qsizetype pictures;
    } cases[] = {
        {"one picture", {green}, {"Photo evidence", "1 image", "Photo 1"}, {"1 images", "Photo 2", "1. "}, 1},
        {"three pictures", {green, blue, grey}, {"Photo evidence", "3 images", "Photo 1", "Photo 2", "Photo 3"}, {"1. "}, 3},
        {"only a storage reference", {stored}, {"Photo evidence", "0 images", "1. " + stored}, {"Photo 1"}, 0},
        {"pictures and references in their own numbering",
         {stored, green, web, blue},
         {"2 images", "Photo 1", "Photo 2", "1. " + stored, "2. " + web},
         {"Photo 3", "3. "},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const pdf::NodePtr panel = actionPdfPhotoPanel(c.photos);
        ASSERT_TRUE(panel);
        const QByteArray document = recordPdfOf({panel});
        const QString text = pdfReadingText(document);
        EXPECT_TRUE(inReadingOrder(text, c.texts));
        for (const QString& missing : c.absent) {
            EXPECT_FALSE(text.contains(missing)) << missing.toStdString();
        }
        EXPECT_EQ(pdfImageSizes(document).size(), c.pictures);
    }
}

TEST(ActionPdfPhotoPanel, entriesThatHoldNoPictureGetNoTileAndNoLine) {
    const QString photo = plainPhoto(400, 300, QColor(0x20, 0x90, 0x60));
    const QStringList broken = {
        QStringLiteral("data:image/png;base64"),                       // no comma
        QStringLiteral("data:image/png;base64,"),                      // nothing after it
        QStringLiteral("data:image/jpeg;base64,@@ not base64 @@"),     // invalid Base64
        dataUrl(QByteArray("these bytes are no picture")),             // no picture
        dataUrl(pngClaimingSize(0, 0)),                                // a 0 × 0 picture
    };
    for (const QString& entry : broken) {
        // The result is a null node, not an empty panel, and the same holds for an empty list
        // below.
        EXPECT_EQ(actionPdfPhotoPanel({entry}), nullptr) << entry.left(40).toStdString();
    }
    EXPECT_EQ(actionPdfPhotoPanel({}), nullptr);

    // The good photo stands between broken entries. It is second in the list yet must be captioned
    // Photo 1, so skipped entries use up no number.
    const pdf::NodePtr panel = actionPdfPhotoPanel(QStringList{broken[0], photo} + broken.mid(1));
    ASSERT_TRUE(panel);
    const QByteArray document = recordPdfOf({panel});
    const QString text = pdfReadingText(document);
    EXPECT_TRUE(inReadingOrder(text, {"1 image", "Photo 1"}));
    EXPECT_FALSE(text.contains(QStringLiteral("Photo 2")));
    EXPECT_FALSE(text.contains(QStringLiteral("1. ")));
    EXPECT_EQ(pdfImageSizes(document).size(), 1);
}

TEST(ActionPdfPhotoPanel, tilesAreFilledByTheirPictureCroppedToTheTile) {
    // A 4:3 picture in a tile of 132 × 78 pt: fitted whole it would leave bands either side.
    const pdf::NodePtr panel = actionPdfPhotoPanel({plainPhoto(4000, 3000, Qt::red)});
    ASSERT_TRUE(panel);
    const QImage page = renderedPdfPage(recordPdfOf({panel}), 0, 2);
    const QRect red = pixelBounds(page, isStrongRed);
    // The frame is drawn over the picture's edge; the caption covers its bottom-left corner only.
    EXPECT_NEAR(red.width(), 2 * 132, 4);
    // Filling the tile gives 264 × 156 pixels at two pixels per point. Fitted whole, the picture
    // would be 104 pt wide at this height, or 208 pixels, and the width check would fail.
    EXPECT_NEAR(red.height(), 2 * 78, 4);
}

TEST(ActionPdfEvidenceImageBox, fitsThePictureWholeAndCentredOrSaysThereIsNone) {
    const std::optional<QByteArray> prepared = pdfReadyInlineImageBytes(plainPhoto(4000, 3000, Qt::red));
    ASSERT_TRUE(prepared);
    const QColor header(0x19, 0x76, 0xD2);
    const auto boxOf = [&](const std::optional<QByteArray>& image, const QString& label) {
        return pdf::row({{actionPdfEvidenceImageBox(header, image, label, 120), pdf::Sizing::fixed(300)}});
    };
    // The three rows cover a prepared picture, no picture, and bytes that are not a picture; the
    // last two must read the same.
    const QByteArray document = recordPdfOf({boxOf(prepared, QStringLiteral("Before")),
                                             boxOf(std::nullopt, QStringLiteral("After")),
                                             boxOf(QByteArray("no picture"), QStringLiteral("Sketch"))});
    const QString text = pdfReadingText(document);
    EXPECT_TRUE(inReadingOrder(text, {"Before", "After", "No photo attached", "Sketch", "No photo attached"}));
    EXPECT_EQ(text.count(QStringLiteral("No photo attached")), 2);
    // One size in the list: 4000 × 3000 reduced to 1400 × 1050, and nothing embedded for the other
    // two boxes.
    EXPECT_EQ(pdfImageSizes(document), QList<QSize>{QSize(1400, 1050)});

    const QRect red = pixelBounds(renderedPdfPage(document, 0, 2), isStrongRed);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_NEAR(double(red.width()) / red.height(), 4.0 / 3.0, 0.03) << "not cropped";
    // 22 pt of page margin plus half the box is 172 pt, or 344 pixels.
    EXPECT_NEAR(red.center().x(), 2 * (22 + 150), 3) << "centred in the 300 pt box";
    // The height limits the picture: 112 pt of the 120 pt, so 224 pixels, and about 299 pixels
    // wide in a box of 600.
    EXPECT_NEAR(red.height(), 2 * (120 - 8), 3);
}

} // namespace CORVANE_UNIT_ID
} // namespace
