#include "core/input/photos/preparation/photo_preparation.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace corvane {

QImage decodeUprightPhoto(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return {};
    }
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true);
    return reader.read();
}

QImage scaledPhotoToFit(const QImage& image, int maxWidth, int maxHeight) {
    if (image.isNull() || maxWidth <= 0 || maxHeight <= 0) {
        return image;
    }
    const double scale = std::min({double(maxWidth) / image.width(), double(maxHeight) / image.height(), 1.0});
    if (scale >= 1.0) {
        return image;
    }
    const int width = std::max(1, int(std::lround(image.width() * scale)));
    const int height = std::max(1, int(std::lround(image.height() * scale)));
    // Qt's smooth scaling averages the source pixels under each target pixel when shrinking.
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<QByteArray> encodePhotoJpeg(const QImage& image, int quality) {
    if (image.isNull()) {
        return std::nullopt;
    }
    QByteArray jpeg;
    QBuffer output(&jpeg);
    output.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB32).save(&output, "JPEG", std::clamp(quality, 1, 100))) {
        return std::nullopt;
    }
    return jpeg;
}

std::optional<QByteArray> uprightPhotoJpeg(const QByteArray& bytes, int maxWidth, int maxHeight, int quality) {
    const QImage image = decodeUprightPhoto(bytes);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return std::nullopt;
    }
    return encodePhotoJpeg(scaledPhotoToFit(image, maxWidth, maxHeight), quality);
}

} // namespace corvane
