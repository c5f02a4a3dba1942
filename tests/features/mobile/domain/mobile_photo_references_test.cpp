// Photo references: the MIME type of a file name, the bytes of a reference, and an edited image
// made into a compact upright JPEG reference.
#include "features/mobile/domain/mobile_photo_references.h"

#include "core/input/photos/preparation/test_pictures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::encoded;

// The prefix tells which way mobilePhotoDataUrl went: JPEG when the bytes were decoded and encoded
// again, PNG when they were handed back as they came.
const QString kJpegPrefix = QStringLiteral("data:image/jpeg;base64,");
const QString kPngPrefix = QStringLiteral("data:image/png;base64,");

// Gives a null image when the reference holds no valid bytes or the bytes are no picture, so a
// test fails on the size rather than on an empty optional.
QImage decodedReference(const QString& reference) {
    const std::optional<QByteArray> bytes = bytesFromImageSource(reference);
    return bytes ? QImage::fromData(*bytes) : QImage();
}

QImage plain(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(QColor(0x40, 0x80, 0xC0));
    return image;
}

TEST(MobilePhotoReferencesTest, mimeTypesFollowTheNamesEnding) {
    // Case does not matter and the last ending decides, so photo.jpg.png is a PNG. Any other
    // ending listed here, gif included, falls back to PNG, as does a name that is just jpeg
    // without a dot.
    const std::pair<const char*, const char*> cases[] = {
        {"SITE.JPEG", "image/jpeg"}, {"site.jpg", "image/jpeg"}, {"scan.webp", "image/webp"}, {"Scan.WebP", "image/webp"},
        {"plan.gif", "image/png"},   {"photo.jpg.png", "image/png"}, {"", "image/png"},      {"jpeg", "image/png"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(imageMimeFromName(QString::fromLatin1(name)), QString::fromLatin1(expected)) << name;
    }
}

TEST(MobilePhotoReferencesTest, referencesGiveTheBytesAfterTheFirstComma) {
    // The hex escape ends at the P, which is not a hex digit, so the first byte is 0x89.
    const QByteArray bytes = QByteArrayLiteral("\x89PNG bytes");
    const QString base64 = QString::fromLatin1(bytes.toBase64());
    struct Case {
        const char* name;
        QString reference;
        std::optional<QByteArray> expected;
    };
    // Decoding is strict: one foreign character, even a trailing space, gives nullopt rather than
    // a partial result. The web address has no comma, so its whole text is tried as base64 and
    // fails on characters such as the colon. An empty remainder is valid and gives empty bytes,
    // not nullopt.
    const Case cases[] = {
        {"a data URL", kPngPrefix + base64, bytes},
        {"no comma: the whole text", base64, bytes},
        {"only the first comma counts", QStringLiteral("data:x,") + base64 + QStringLiteral(",more"), std::nullopt},
        {"broken base64", kPngPrefix + QStringLiteral("ab$d"), std::nullopt},
        {"not trimmed", kPngPrefix + base64 + QStringLiteral(" "), std::nullopt},
        {"a web address", QStringLiteral("https://example.test/photo.jpg"), std::nullopt},
        {"nothing after the comma", kPngPrefix, QByteArray()},
        {"text beyond Latin-1", kPngPrefix + QStringLiteral("QUJD\u00e9"), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bytesFromImageSource(c.reference), c.expected) << c.name;
    }
}

TEST(MobilePhotoReferencesTest, editedImagesAreFittedWithin1024AndNeverEnlarged) {
    struct Case {
        int width, height;
        QSize expected;
    };
    // The longer side is brought down to 1024 and the other follows in proportion: 2000 x 1000 is
    // scaled by 0.512 to 1024 x 512. Sizes already within the limit stay as they are.
    const Case cases[] = {{2000, 1000, {1024, 512}}, {1000, 2000, {512, 1024}}, {3000, 3000, {1024, 1024}},
                          {1024, 768, {1024, 768}},  {300, 200, {300, 200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.width).arg(c.height).toStdString());
        const QByteArray png = encoded(plain(c.width, c.height), "PNG");
        const QString reference = mobilePhotoDataUrl(png);
        ASSERT_TRUE(reference.startsWith(kJpegPrefix));
        const QByteArray jpeg = *bytesFromImageSource(reference);
        // FF D8 opens every JPEG. The source was a PNG, so this also shows that images which need
        // no scaling are encoded again.
        EXPECT_TRUE(jpeg.startsWith("\xFF\xD8")) << "re-encoded as JPEG";
        EXPECT_EQ(QImage::fromData(jpeg).size(), c.expected);
    }
}

TEST(MobilePhotoReferencesTest, aQuarterTurnedCameraPhotoIsStoodUprightThenFitted) {
    // Orientation 6 means the stored picture must be turned a quarter clockwise to stand upright:
    // 4000 x 3000 becomes 3000 x 4000, then 768 x 1024.
    const QByteArray camera = corvane::testing::withOrientation(corvane::testing::markedJpeg(4000, 3000), 6);
    const QImage upright = decodedReference(mobilePhotoDataUrl(camera));
    ASSERT_EQ(upright.size(), QSize(768, 1024));
    // The red mark of the stored top-left corner now stands at the top right.
    const QColor topRight = upright.pixelColor(upright.width() - 20, 20);
    const QColor topLeft = upright.pixelColor(20, 20);
    EXPECT_GT(topRight.red(), 200);
    EXPECT_LT(topRight.blue(), 80);
    EXPECT_LT(topLeft.red(), 120);
}

TEST(MobilePhotoReferencesTest, bytesThatDoNotDecodeComeBackUnchangedAsPng) {
    const QByteArray fullJpeg = corvane::testing::markedJpeg(200, 100);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Whatever the bytes are, they get the PNG prefix, even the cut JPEG. Empty input gives the
    // prefix alone. The last header claims a picture that would take 14.4 GB at four bytes a
    // pixel.
    const Case cases[] = {
        {"no image", QByteArrayLiteral("not an image at all")},
        {"nothing", QByteArray()},
        {"a JPEG cut after its first bytes", fullJpeg.left(40)},
        {"a 0 x 0 image", corvane::testing::pngClaimingSize(0, 0)},
        {"a 60000 x 60000 header beyond the allocation limit", corvane::testing::pngClaimingSize(60000, 60000)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobilePhotoDataUrl(c.bytes), kPngPrefix + QString::fromLatin1(c.bytes.toBase64())) << c.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
