#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRandomGenerator>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <cstdint>

// Pictures for the photo and record-picture tests, made in memory.
namespace corvane::testing {

inline QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// A picture of `block`-pixel squares in colours drawn from `seed`: no two seeds look alike, and
// a shift of a few pixels shows (see meanDifference).
inline QImage blockPicture(int width, int height, quint32 seed, int block = 16) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    const int columns = (width + block - 1) / block;
    const int rows = (height + block - 1) / block;
    QList<QRgb> colours;
    for (int i = 0; i < columns * rows; ++i) {
        colours << (random.generate() | 0xFF000000u);
    }
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = colours[(y / block) * columns + x / block];
        }
    }
    return image;
}

// Mean absolute difference per channel (0..255) of two pictures of the same size; 255 otherwise.
inline double meanDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) {
        return 255.0;
    }
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            total += std::abs(qRed(l[x]) - qRed(r[x])) + std::abs(qGreen(l[x]) - qGreen(r[x])) +
                     std::abs(qBlue(l[x]) - qBlue(r[x]));
        }
    }
    return total / (3.0 * left.width() * left.height());
}

// A plain JPEG of the size with a red mark in its top-left tenth, which shows which way up it is.
inline QByteArray markedJpeg(int width, int height, QColor fill = QColor(0x40, 0x80, 0xC0)) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    for (int y = 0; y < height / 10; ++y) {
        for (int x = 0; x < width / 10; ++x) {
            image.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    return encoded(image, "JPEG", 95);
}

// The JPEG with an EXIF block whose orientation tag says the camera was turned (6: rotate 90°
// clockwise to show upright).
inline QByteArray withOrientation(QByteArray jpeg, quint16 orientation) {
    QByteArray tiff = QByteArray("MM\0*\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2);
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);
    tiff += char(orientation >> 8);
    tiff += char(orientation & 0xFF);
    tiff += QByteArray("\0\0", 2);
    tiff += QByteArray("\0\0\0\0", 4);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += payload;
    jpeg.insert(2, segment);
    return jpeg;
}

namespace detail {
inline quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

inline QByteArray pngChunk(const char* type, const QByteArray& data) {
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    const QByteArray typed = QByteArray(type) + data;
    out += typed;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(typed), crc.data());
    return out + crc;
}
} // namespace detail

// A 65-byte PNG whose header claims `width` × `height` pixels: decoding it in full would need
// gigabytes.
inline QByteArray pngClaimingSize(quint32 width, quint32 height) {
    QByteArray header(8, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header += QByteArray("\x08\x02\0\0\0", 5); // 8-bit RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + detail::pngChunk("IHDR", header) +
           detail::pngChunk("IDAT", QByteArray::fromHex("789c030000000001")) + detail::pngChunk("IEND", {});
}

inline QString dataUrl(const QByteArray& bytes, const char* type = "png") {
    return QStringLiteral("data:image/") + QLatin1String(type) + QStringLiteral(";base64,") +
           QString::fromLatin1(bytes.toBase64());
}

} // namespace corvane::testing
