/*
 * Checks how photos are decoded, turned upright, scaled into a box and encoded as JPEG. The
 * pictures are built in memory by shared helpers, so each test knows the exact size and colours to
 * expect. Input that can't be decoded must come back as a null image or an empty optional, not as
 * an error.
 */
#include "core/input/photos/preparation/photo_preparation.h"

#include "core/input/photos/preparation/test_pictures.h"

#include <QImageReader>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::encoded;
using testing::markedJpeg;
using testing::pngClaimingSize;
using testing::withOrientation;

// A missing result gives an invalid QSize, which can't equal any real picture's size.
QSize sizeOf(const std::optional<QByteArray>& jpeg) {
    return jpeg ? QImage::fromData(*jpeg, "JPEG").size() : QSize();
}

TEST(PhotoPreparation, picturesShrinkToFitTheirBoxAndNeverGrow) {
    // The smaller of the two ratios sets the scale and is capped at 1. For 1200 x 2400 in 1800 x
    // 1200 the ratios are 1.5 and 0.5, giving 600 x 1200. For 1000 x 5 in 500 x 500 the height is
    // 2.5, which rounds to 3.
    struct Case {
        const char* name;
        QSize source;
        QSize box;
        QSize expected;
    } cases[] = {
        {"wide photo", {4000, 3000}, {1400, 1400}, {1400, 1050}},
        {"fits already", {1000, 800}, {1400, 1400}, {1000, 800}},
        {"thin strip keeps one pixel", {5000, 2}, {1400, 1400}, {1400, 1}},
        {"tall box limits height", {1200, 2400}, {1800, 1200}, {600, 1200}},
        {"rounds half away from zero", {1000, 5}, {500, 500}, {500, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage source(c.source, QImage::Format_RGB32);
        source.fill(Qt::darkCyan);
        EXPECT_EQ(scaledPhotoToFit(source, c.box.width(), c.box.height()).size(), c.expected);
    }
}

TEST(PhotoPreparation, aTurnedPhotoComesOutUpright) {
    // The 400 x 300 picture has a 40 x 30 red mark at top left. Turned upright it is 300 x 400
    // with the mark 30 wide and 40 tall, so the sample at (295, 5) falls well inside it.
    const auto jpeg = uprightPhotoJpeg(withOrientation(markedJpeg(400, 300), 6), 1400, 1400, 82);
    ASSERT_TRUE(jpeg);
    const QImage upright = QImage::fromData(*jpeg);
    ASSERT_EQ(upright.size(), QSize(300, 400));
    // Turned clockwise, the red corner lands top right.
    EXPECT_GT(qRed(upright.pixel(upright.width() - 5, 5)), 200);
    EXPECT_LT(qRed(upright.pixel(5, 5)), 100);
}

TEST(PhotoPreparation, qualityIsClampedToTheEncodersRange) {
    const QImage picture = testing::blockPicture(200, 100, 7);
    EXPECT_EQ(encodePhotoJpeg(picture, 0), encodePhotoJpeg(picture, 1));
    EXPECT_EQ(encodePhotoJpeg(picture, 150), encodePhotoJpeg(picture, 100));
    // Shows that quality does change the bytes; without this, the two equalities above would also
    // pass if it were ignored.
    EXPECT_NE(encodePhotoJpeg(picture, 100), encodePhotoJpeg(picture, 1));
}

TEST(PhotoPreparation, badPicturesDecodeToNothing) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a picture", QByteArray("hello, world")},
        {"cut-off jpeg", markedJpeg(300, 200).left(40)},
        {"small file claiming 50,000 x 50,000 pixels", pngClaimingSize(50000, 50000)},
    };
    // A limit of 0 turns off Qt's allocation check. 50,000 x 50,000 pixels at four bytes each is
    // 10 GB, so the last case needs a limit in force.
    ASSERT_GT(QImageReader::allocationLimit(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decodeUprightPhoto(c.bytes).isNull());
        EXPECT_EQ(uprightPhotoJpeg(c.bytes, 1400, 1400, 82), std::nullopt);
    }
    // A good picture through the same call shows that the nulls above come from the bad input. It
    // also stays 30 x 20 in the larger box.
    EXPECT_EQ(sizeOf(uprightPhotoJpeg(encoded(testing::blockPicture(30, 20, 1), "PNG"), 100, 100, 82)), QSize(30, 20));
}

TEST(PhotoPreparation, webpPicturesDecode) {
    const QByteArray webp = encoded(testing::blockPicture(64, 48, 3), "WEBP", 90);
    ASSERT_FALSE(webp.isEmpty()) << "the WebP image plugin is missing (qt6-image-formats-plugins)";
    EXPECT_EQ(decodeUprightPhoto(webp).size(), QSize(64, 48));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
