/*
 * Checks how image data URLs become bytes through a cache keyed by the text, and how
 * safeInlineImageBytes adds a check that the bytes really are a picture. CountingDecoders shows
 * which calls decoded and which were answered from the cache. The last number given to
 * blockPicture varies the pixels, which lets the tests make distinct pictures of one size.
 */
#include "features/actions/media/inline_image_bytes.h"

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
using corvane::testing::pngClaimingSize;
using testing::CountingDecoders;

// The caches live for the whole run, so every test decodes pictures of its own.
TEST(InlineImageBytes, onlyImageDataUrlsWithValidBase64GiveBytes) {
    // The rows fail at different steps: the prefix, the comma, or the Base64 itself. Decoding is
    // strict, so a stray character or line break rejects the text instead of being skipped.
    // "aGVsbG" has six characters, and as groups hold four, its last group is incomplete.
    const struct {
        const char* name;
        QString text;
    } nothing[] = {
        {"nothing after the comma", QStringLiteral("data:image/png;base64,")},
        {"no comma", QStringLiteral("data:image/pngiVBORw0KGgo")},
        {"not an image", QStringLiteral("data:text/plain;base64,aGVsbG8=")},
        {"upper-case prefix", QStringLiteral("DATA:IMAGE/png;base64,aGVsbG8=")},
        {"a stored-photo reference", QStringLiteral("https://example.invalid/photo.jpg")},
        {"illegal characters", QStringLiteral("data:image/png;base64,aGV*bG8=")},
        {"a line break inside", QStringLiteral("data:image/png;base64,aGVs\nbG8=")},
        {"cut off mid-group", QStringLiteral("data:image/png;base64,aGVsbG")},
        {"a single character", QStringLiteral("data:image/png;base64,a")},
        {"padding only", QStringLiteral("data:image/png;base64,====")},
        {"a character outside Latin-1", QStringLiteral("data:image/png;base64,aGVs\u20ACG8=")},
    };
    for (const auto& c : nothing) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inlineImageBytes(c.text), std::nullopt);
        EXPECT_EQ(safeInlineImageBytes(c.text), std::nullopt);
    }
    // Five plain letters pass as a PNG here, because this function checks the prefix and the
    // Base64 but not the content.
    EXPECT_EQ(inlineImageBytes(QStringLiteral("data:image/png;base64,aGVsbG8=")), QByteArray("hello"));
    // Anything may stand between the type and the comma.
    EXPECT_EQ(inlineImageBytes(QStringLiteral("data:image/svg+xml;charset=utf-8;base64,aGk=")), QByteArray("hi"));
}

TEST(InlineImageBytes, eachTextIsDecodedOnceAndItsBytesAreShared) {
    const QString picture = dataUrl(encoded(blockPicture(40, 30, 101), "PNG"));
    const QString broken = QStringLiteral("data:image/png;base64,not*base64");
    // Created after the pictures are encoded, so the counts cover only the calls under test.
    CountingDecoders decoders;
    const auto first = inlineImageBytes(picture);
    const auto second = inlineImageBytes(picture);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(decoders.base64Decodes, 1);
    // Equal pointers prove that both results share one buffer; equal content alone would also hold
    // for two separate copies.
    EXPECT_EQ(first->constData(), second->constData());
    EXPECT_EQ(inlineImageBytes(broken), std::nullopt);
    EXPECT_EQ(inlineImageBytes(broken), std::nullopt);
    // One decode for the picture and one for the broken text: the failure is remembered too, so
    // its second call adds none.
    EXPECT_EQ(decoders.base64Decodes, 2);
    // Not an image: the cache is not asked at all.
    EXPECT_EQ(inlineImageBytes(QStringLiteral("plain text")), std::nullopt);
    EXPECT_EQ(decoders.base64Decodes, 2);
}

TEST(InlineImageBytes, textsOfTheSameLengthNeverShareAnEntry) {
    // Two pictures of one size differ only in their pixels, so their data URLs are equally long.
    const QString one = dataUrl(encoded(blockPicture(8, 8, 1), "BMP"), "bmp");
    const QString two = dataUrl(encoded(blockPicture(8, 8, 2), "BMP"), "bmp");
    // Without equal lengths and different texts the comparisons below would prove nothing about
    // keys.
    ASSERT_EQ(one.size(), two.size());
    ASSERT_NE(one, two);
    EXPECT_NE(inlineImageKey(one), inlineImageKey(two));
    EXPECT_NE(inlineImageBytes(one), inlineImageBytes(two));
    // The key opens with the text's length and a colon, so a text of 300 characters has a key
    // starting "300:".
    EXPECT_TRUE(inlineImageKey(one).startsWith(QString::number(one.size()) + QLatin1Char(':')));
}

TEST(InlineImageBytes, aStringChangedOrReplacedInTheSameMemoryGetsItsOwnKey) {
    const QString original = dataUrl(encoded(blockPicture(8, 8, 3), "BMP"), "bmp");
    const QString originalKey = inlineImageKey(original);
    // The copy shares its characters with the original until the write below detaches it.
    QString changed = original;
    // Picks B when the character is already A, so the text is sure to change. Eight from the end
    // is well before any Base64 padding.
    changed[changed.size() - 8] = QLatin1Char(changed[changed.size() - 8] == QLatin1Char('A') ? 'B' : 'A');
    EXPECT_NE(inlineImageKey(changed), originalKey);
    EXPECT_EQ(inlineImageKey(original), originalKey);
    // Let go of a text and make another of the same length, as a reload of the records does.
    QString firstKey;
    {
        // This text is destroyed at the end of the block, so the next one may be given the same
        // memory. A key remembered by address and length would then be stale.
        const QString first = dataUrl(encoded(blockPicture(8, 8, 4), "BMP"), "bmp");
        firstKey = inlineImageKey(first);
    }
    const QString second = dataUrl(encoded(blockPicture(8, 8, 5), "BMP"), "bmp");
    EXPECT_NE(inlineImageKey(second), firstKey);
    EXPECT_NE(inlineImageBytes(second), encoded(blockPicture(8, 8, 4), "BMP"));
}

TEST(SafeInlineImageBytes, givesBytesOnlyForRealPicturesAndRemembersTheVerdict) {
    const QString picture = dataUrl(encoded(blockPicture(40, 30, 202), "PNG"));
    const QString notAPicture = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(QByteArray("plain words").toBase64());
    // The header claims 2.5 billion pixels, which has to be refused.
    const QString huge = dataUrl(pngClaimingSize(50000, 50000));
    CountingDecoders decoders;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const auto bytes = safeInlineImageBytes(picture);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(QImage::fromData(*bytes).size(), QSize(40, 30));
        EXPECT_EQ(safeInlineImageBytes(notAPicture), std::nullopt);
        EXPECT_EQ(safeInlineImageBytes(huge), std::nullopt);
        // The Base64 still decodes; only the picture check fails.
        EXPECT_TRUE(inlineImageBytes(huge));
    }
    // Three texts over two rounds make three decodes of each kind, so refusals are cached as well.
    // The direct inlineImageBytes call adds no Base64 decode because it finds the same cached
    // bytes.
    EXPECT_EQ(decoders.imageDecodes, 3);
    EXPECT_EQ(decoders.base64Decodes, 3);
}

TEST(BlankSketch, isAWhitePortraitPng) {
    const QString sketch = blankSketchDataUrl();
    ASSERT_TRUE(sketch.startsWith(QStringLiteral("data:image/png;base64,")));
    // Going through the picture check shows that the app's own blank sketch is accepted by it.
    const auto bytes = safeInlineImageBytes(sketch);
    ASSERT_TRUE(bytes);
    const QImage image = QImage::fromData(*bytes, "PNG");
    EXPECT_EQ(image.size(), QSize(1000, 1400));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    // The last valid pixel, since indexes run to one less than the width and height.
    EXPECT_EQ(image.pixelColor(999, 1399), QColor(Qt::white));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
