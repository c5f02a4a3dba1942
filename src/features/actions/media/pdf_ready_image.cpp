/*
 * Re-encodes a record's inline picture as a JPEG sized for print. A request becomes a map key
 * first; on a miss the text goes through Base64 decoding, picture decoding and JPEG encoding, and
 * the outcome is stored. The snapshot function is one fixed request through the same map, wrapped
 * as a data URL again.
 */
#include "features/actions/media/pdf_ready_image.h"

#include "core/input/photos/preparation/photo_preparation.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/media/media_decoders.h"

#include <QHash>
#include <QImage>

namespace corvane::actions {

namespace {

QHash<QString, std::optional<QByteArray>>& preparedCache() {
    static QHash<QString, std::optional<QByteArray>> cache;
    return cache;
}

std::optional<QByteArray> prepare(const QString& text, int maxWidth, int maxHeight, int quality) {
    const std::optional<QByteArray> bytes = inlineImageBytes(text);
    if (!bytes || bytes->isEmpty()) {
        return std::nullopt;
    }
    // Decoded at the printed size, then fitted exactly.
    const QImage image = mediaDecoders().imageToFit(*bytes, maxWidth, maxHeight);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return std::nullopt;
    }
    return encodePhotoJpeg(scaledPhotoToFit(image, maxWidth, maxHeight), quality);
}

} // namespace

std::optional<QByteArray> pdfReadyInlineImageBytes(const QString& text, int maxWidth, int maxHeight, int quality) {
    // The same picture asked for at 1400 × 1400 and at 900 × 900 fills two entries. The colons
    // keep the numbers apart, so 18 by 1200 and 181 by 200 cannot meet in one key.
    const QString key = inlineImageKey(text) + QLatin1Char(':') + QString::number(maxWidth) + QLatin1Char(':') +
                        QString::number(maxHeight) + QLatin1Char(':') + QString::number(quality);
    auto& cache = preparedCache();
    if (const auto it = cache.constFind(key); it != cache.cend()) {
        return *it;
    }
    std::optional<QByteArray> prepared;
    try {
        prepared = prepare(text, maxWidth, maxHeight, quality);
    } catch (...) {
        // A codec that runs out of memory on a hostile picture counts as a picture that does not
        // decode.
        prepared.reset();
    }
    // Reached after a caught exception too, so the same request finds an entry without a value and
    // does not decode again.
    cache.insert(key, prepared);
    return prepared;
}

std::optional<QString> actionPdfSnapshotDataUrl(const QString& text) {
    const std::optional<QByteArray> jpeg = pdfReadyInlineImageBytes(text, 1800, 1200, 78);
    if (!jpeg) {
        return std::nullopt;
    }
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg->toBase64());
}

} // namespace corvane::actions
