#include "core/xlsx/logo.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace corvane::xlsx {
namespace {
namespace CORVANE_UNIT_ID {

void appendBigEndian(QByteArray& bytes, quint32 value, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) {
        bytes.append(char((value >> shift) & 0xFF));
    }
}

QByteArray pngHeader(quint32 width, quint32 height) {
    QByteArray bytes("\x89PNG\r\n\x1A\n", 8);
    appendBigEndian(bytes, 13, 4);
    bytes.append("IHDR");
    appendBigEndian(bytes, width, 4);
    appendBigEndian(bytes, height, 4);
    bytes.append("\x08\x06\x00\x00\x00", 5);
    return bytes;
}

QByteArray segment(uchar marker, const QByteArray& payload) {
    QByteArray bytes;
    bytes.append(char(0xFF));
    bytes.append(char(marker));
    appendBigEndian(bytes, quint32(payload.size() + 2), 2);
    return bytes + payload;
}

// SOI, a JFIF APP0, a Huffman table (0xC4, shaped like a frame header but not one), then the frame.
QByteArray jpegHeader(int width, int height, uchar frameMarker = 0xC0) {
    QByteArray bytes("\xFF\xD8", 2);
    bytes += segment(0xE0, QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
    bytes += segment(0xC4, QByteArray("\x08\x11\x11\x22\x22\x00\x00\x00", 8));
    QByteArray frame("\x08", 1);
    appendBigEndian(frame, quint32(height), 2);
    appendBigEndian(frame, quint32(width), 2);
    frame.append("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    bytes += segment(frameMarker, frame);
    bytes.append("\xFF\xD9", 2);
    return bytes;
}

TEST(Logo, recognisesPngAndJpegBySignatureOnly) {
    const struct {
        const char* name;
        QByteArray bytes;
        bool png;
        bool jpeg;
    } cases[] = {
        {"png", pngHeader(600, 200), true, false},
        {"png signature only", QByteArray("\x89PNG\r\n\x1A\n", 8), false, false},
        {"jpeg", jpegHeader(10, 10), false, true},
        {"three jpeg bytes", QByteArray("\xFF\xD8\xFF", 3), false, true},
        {"two jpeg bytes", QByteArray("\xFF\xD8", 2), false, false},
        {"gif", QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13), false, false},
        {"empty", QByteArray(), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isPng(c.bytes), c.png) << c.name;
        EXPECT_EQ(isJpeg(c.bytes), c.jpeg) << c.name;
        EXPECT_EQ(Logo::from(c.bytes).has_value(), c.png || c.jpeg) << c.name;
    }
    EXPECT_EQ(Logo::from(jpegHeader(1, 1))->extension(), QStringLiteral("jpg"));
    EXPECT_EQ(Logo::from(jpegHeader(1, 1))->contentType(), QStringLiteral("image/jpeg"));
    EXPECT_EQ(Logo::from(pngHeader(1, 1))->extension(), QStringLiteral("png"));
}

TEST(Logo, readsPixelSizeFromPngHeaderAndJpegFrame) {
    QByteArray progressive = jpegHeader(640, 480, 0xC2);
    QByteArray padded = jpegHeader(77, 33);
    padded.insert(2, QByteArray("\xFF\xFF\xFF", 3)); // fill bytes before a marker
    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<ImageDimensions> expected;
    } cases[] = {
        {"png", pngHeader(600, 200), ImageDimensions{600, 200}},
        {"png with zero width", pngHeader(0, 200), std::nullopt},
        {"png cut inside the header", pngHeader(600, 200).left(20), std::nullopt},
        {"jpeg after app and huffman segments", jpegHeader(1000, 100), ImageDimensions{1000, 100}},
        {"progressive jpeg", progressive, ImageDimensions{640, 480}},
        {"jpeg with fill bytes", padded, ImageDimensions{77, 33}},
        {"jpeg whose only frame-like segment is arithmetic coding conditioning", jpegHeader(50, 50, 0xCC), std::nullopt},
        {"jpeg with a zero height", jpegHeader(50, 0), std::nullopt},
        {"jpeg cut inside a segment", jpegHeader(1000, 100).left(24), std::nullopt},
        {"three jpeg bytes", QByteArray("\xFF\xD8\xFF", 3), std::nullopt},
        {"gif", QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto size = imageDimensions(c.bytes);
        ASSERT_EQ(size.has_value(), c.expected.has_value()) << c.name;
        if (size) {
            EXPECT_EQ(size->width, c.expected->width) << c.name;
            EXPECT_EQ(size->height, c.expected->height) << c.name;
        }
    }
}

TEST(Logo, fitsTheLogoIntoEachWorkbooksBox) {
    const struct {
        const char* name;
        QByteArray bytes;
        LogoFit fit;
        LogoAnchor expected;
    } cases[] = {
        {"600 x 200 png on the statement", pngHeader(600, 200), LogoFit::statement(), {0, 57150, 0, 28575, 1771650, 590550}},
        {"undetermined size on the statement", QByteArray("\xFF\xD8\xFF", 3), LogoFit::statement(), {0, 57150, 0, 28575, 310 * 9525, 62 * 9525}},
        {"1000 x 100 jpeg on the cvr summary", jpegHeader(1000, 100), LogoFit::cvr(), {10, 190500, 0, 28575, 230 * 9525, 23 * 9525}},
        {"undetermined size on the cvr summary", pngHeader(0, 0), LogoFit::cvr(), {10, 30 * 9525, 0, 28575, 220 * 9525, 44 * 9525}},
        {"tall logo on the cvr summary keeps the widest offset", pngHeader(10, 1000), LogoFit::cvr(), {10, std::llround(249.56 * 9525), 0, 28575, std::llround(0.44 * 9525), 44 * 9525}},
    };
    for (const auto& c : cases) {
        const LogoAnchor a = fitLogo(c.bytes, c.fit);
        EXPECT_EQ(a.column, c.expected.column) << c.name;
        EXPECT_EQ(a.columnOffset, c.expected.columnOffset) << c.name;
        EXPECT_EQ(a.row, 0) << c.name;
        EXPECT_EQ(a.rowOffset, c.expected.rowOffset) << c.name;
        EXPECT_EQ(a.cx, c.expected.cx) << c.name;
        EXPECT_EQ(a.cy, c.expected.cy) << c.name;
    }
}

TEST(Logo, drawingAnchorsThePictureWithItsExtent) {
    const QString xml = drawingXml(fitLogo(pngHeader(600, 200), LogoFit::statement()), XmlLayout::Compact);
    EXPECT_TRUE(xml.contains(QStringLiteral("<xdr:oneCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>57150</xdr:colOff>"
                                            "<xdr:row>0</xdr:row><xdr:rowOff>28575</xdr:rowOff></xdr:from>"
                                            R"(<xdr:ext cx="1771650" cy="590550"/><xdr:pic>)")));
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(<a:blip r:embed="rId1"/>)")));
    EXPECT_FALSE(xml.contains(QLatin1Char('\n')));
    EXPECT_TRUE(drawingRelationshipsXml(QStringLiteral("jpg"), XmlLayout::Compact).contains(QStringLiteral(R"(Target="../media/logo.jpg")")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::xlsx
