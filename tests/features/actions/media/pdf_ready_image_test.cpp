/*
 * Checks how inline pictures are prepared for a PDF: decoded, turned upright, shrunk to fit a box
 * and encoded as JPEG. actionPdfSnapshotDataUrl gives the same kind of result wrapped as a data
 * URL. Results are remembered per text, box and quality, failures included, and the tests confirm
 * this by counting real decodes.
 */
#include "features/actions/media/pdf_ready_image.h"

#include "core/input/photos/preparation/test_pictures.h"
#include "counting_decoders.h"

#include <QImage>

#include <gtest/gtest.h>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::blockPicture;
using corvane::testing::dataUrl;
using corvane::testing::encoded;
using corvane::testing::markedJpeg;
using corvane::testing::pngClaimingSize;
using corvane::testing::withOrientation;
using testing::CountingDecoders;

// A missing result gives an invalid size, which equals none of the expected ones, so the
// comparison fails without reading an empty optional.
QSize jpegSize(const std::optional<QByteArray>& jpeg) {
    return jpeg ? QImage::fromData(*jpeg, "JPEG").size() : QSize();
}

TEST(PdfReadyInlineImage, picturesComeOutAsJpegsFittingTheirBox) {
    // The default box is 1400 by 1400. For 4000 by 3000 the scale is 0.35, giving 1400 by 1050; a
    // picture that already fits is not enlarged. For 5000 by 2 the scale is 0.28, and the height
    // of 0.56 must end as 1, not 0.
    const struct {
        const char* name;
        QSize source;
        QSize expected;
    } cases[] = {
        {"phone photo", {4000, 3000}, {1400, 1050}},
        {"small enough", {1000, 800}, {1000, 800}},
        {"a thin strip keeps one pixel", {5000, 2}, {1400, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage source(c.source, QImage::Format_RGB32);
        source.fill(QColor(0x20, 0x90, 0x60));
        const auto jpeg = pdfReadyInlineImageBytes(dataUrl(encoded(source, "PNG")));
        ASSERT_TRUE(jpeg);
        // These two bytes open every JPEG stream.
        EXPECT_TRUE(jpeg->startsWith("\xFF\xD8"));
        EXPECT_EQ(jpegSize(jpeg), c.expected);
    }
}

TEST(PdfReadyInlineImage, aTurnedPhotoIsPreparedUpright) {
    // Orientation 6 means a quarter turn, so the stored 4000 by 3000 is shown as 3000 by 4000 and
    // scaled by 0.35 to 1050 by 1400.
    const QString photo = dataUrl(withOrientation(markedJpeg(4000, 3000), 6), "jpeg");
    EXPECT_EQ(jpegSize(pdfReadyInlineImageBytes(photo)), QSize(1050, 1400));
}

TEST(PdfReadyInlineImage, qualityIsClampedButRememberedAsAsked) {
    const QString picture = dataUrl(encoded(blockPicture(300, 200, 303), "PNG"));
    CountingDecoders decoders;
    const auto atZero = pdfReadyInlineImageBytes(picture, 1400, 1400, 0);
    const auto atOne = pdfReadyInlineImageBytes(picture, 1400, 1400, 1);
    const auto atOneHundredFifty = pdfReadyInlineImageBytes(picture, 1400, 1400, 150);
    const auto atOneHundred = pdfReadyInlineImageBytes(picture, 1400, 1400, 100);
    ASSERT_TRUE(atZero && atOne && atOneHundredFifty && atOneHundred);
    // Quality 0 is raised to 1 and 150 lowered to 100, so each pair gives identical bytes.
    EXPECT_EQ(*atZero, *atOne);
    EXPECT_EQ(*atOneHundredFifty, *atOneHundred);
    // Guards the two checks above: they would also pass if quality were ignored.
    EXPECT_NE(*atOne, *atOneHundred);
    // Four qualities asked for, four entries; asking again decodes nothing.
    EXPECT_EQ(decoders.imageDecodes, 4);
    pdfReadyInlineImageBytes(picture, 1400, 1400, 0);
    pdfReadyInlineImageBytes(picture, 1400, 1400, 150);
    EXPECT_EQ(decoders.imageDecodes, 4);
    // Another box is another entry.
    EXPECT_EQ(jpegSize(pdfReadyInlineImageBytes(picture, 150, 150, 82)), QSize(150, 100));
    EXPECT_EQ(decoders.imageDecodes, 5);
}

TEST(PdfReadyInlineImage, failuresGiveNothingAndAreNotRetried) {
    // The first two texts yield no bytes and never reach the picture decoder; the other three
    // carry valid Base64 and fail there.
    const QString texts[] = {
        QStringLiteral("https://example.invalid/photo.jpg"),
        QStringLiteral("data:image/png;base64,"),
        QStringLiteral("data:image/png;base64,") + QString::fromLatin1(QByteArray("no picture here").toBase64()),
        dataUrl(pngClaimingSize(50000, 50000)),
        dataUrl(pngClaimingSize(0, 0)),
    };
    CountingDecoders decoders;
    // The second round must be answered from the remembered failures, without adding to the count.
    for (int round = 0; round < 2; ++round) {
        for (const QString& text : texts) {
            SCOPED_TRACE(text.left(40).toStdString());
            EXPECT_EQ(pdfReadyInlineImageBytes(text), std::nullopt);
            EXPECT_EQ(actionPdfSnapshotDataUrl(text), std::nullopt);
        }
    }
    // Three texts reach the picture decoder, once for each of the two boxes asked for.
    EXPECT_EQ(decoders.imageDecodes, 6);
}

TEST(PdfReadyInlineImage, snapshotsAreJpegDataUrlsOfAtMost1800By1200) {
    const QString drawing = dataUrl(encoded(blockPicture(3600, 1800, 404, 64), "PNG"));
    const auto snapshot = actionPdfSnapshotDataUrl(drawing);
    ASSERT_TRUE(snapshot);
    const QString prefix = QStringLiteral("data:image/jpeg;base64,");
    ASSERT_TRUE(snapshot->startsWith(prefix));
    const QByteArray jpeg = QByteArray::fromBase64(snapshot->mid(prefix.size()).toLatin1());
    // The snapshot must match a direct call with its box and a quality of 78, byte for byte.
    EXPECT_EQ(jpeg, pdfReadyInlineImageBytes(drawing, 1800, 1200, 78));
    // The width needs a scale of 0.5 and the height only two thirds; the smaller one is used, so
    // 3600 by 1800 becomes 1800 by 900.
    EXPECT_EQ(jpegSize(jpeg), QSize(1800, 900));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
