/*
 * Turns encoded photo bytes into an upright picture within a size limit, and pictures into JPEG
 * bytes, holding no state between calls. Both ways of shrinking, while decoding and on an already
 * decoded image, take their target from the same fittedSize, so they agree on dimensions. A failed
 * decode travels as a null QImage until one of the JPEG functions turns it into an empty optional.
 */
#include "core/input/photos/preparation/photo_preparation.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace corvane {

QImage decodeUprightPhoto(const QByteArray& bytes) {
    // No bound: decoded at its stored size.
    return decodeUprightPhotoToFit(bytes, 0, 0);
}

namespace {

// The size scaledPhotoToFit gives; the size itself when it fits.
QSize fittedSize(const QSize& size, int maxWidth, int maxHeight) {
    // 4000 × 3000 in a 1024 × 1024 box gives min(0.256, 0.341, 1) = 0.256, so 1024 × 768. Both
    // sides of size are divisors and must be above zero, which the callers check first.
    const double scale = std::min({double(maxWidth) / size.width(), double(maxHeight) / size.height(), 1.0});
    if (scale >= 1.0) {
        return size;
    }
    return QSize(std::max(1, int(std::lround(size.width() * scale))), std::max(1, int(std::lround(size.height() * scale))));
}

} // namespace

QImage decodeUprightPhotoToFit(const QByteArray& bytes, int maxWidth, int maxHeight) {
    if (bytes.isEmpty()) {
        return {};
    }
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    // A picture whose size the reader cannot tell before decoding skips this step and is read at
    // full size.
    if (stored.isValid() && !stored.isEmpty() && maxWidth > 0 && maxHeight > 0) {
        // The scaled size is of the stored picture, before it is turned upright.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        // Fitting is done in upright terms and then turned back for the reader: a stored 4000 ×
        // 3000 with a quarter turn fits as 3000 × 4000 to 768 × 1024, so the reader is asked for
        // 1024 × 768.
        const QSize target = fittedSize(turned ? stored.transposed() : stored, maxWidth, maxHeight);
        if (target != (turned ? stored.transposed() : stored)) {
            reader.setScaledSize(turned ? target.transposed() : target);
        }
    }
    return reader.read();
}

QImage scaledPhotoToFit(const QImage& image, int maxWidth, int maxHeight) {
    if (image.isNull() || maxWidth <= 0 || maxHeight <= 0) {
        return image;
    }
    const QSize target = fittedSize(image.size(), maxWidth, maxHeight);
    if (target == image.size()) {
        return image;
    }
    // Qt's smooth scaling averages the source pixels under each target pixel when shrinking.
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
