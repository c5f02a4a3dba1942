/*
 * Converts between image bytes and the text references a record stores. Reading takes the base64
 * part of a reference, and writing prefers a re-encoded JPEG and falls back to the given bytes.
 */
#include "features/mobile/domain/mobile_photo_references.h"

#include "core/input/photos/preparation/photo_preparation.h"

namespace corvane::mobile {

QString imageMimeFromName(const QString& name) {
    const QString lowered = name.toLower();
    if (lowered.endsWith(u".jpg") || lowered.endsWith(u".jpeg")) {
        return QStringLiteral("image/jpeg");
    }
    if (lowered.endsWith(u".webp")) {
        return QStringLiteral("image/webp");
    }
    return QStringLiteral("image/png");
}

std::optional<QByteArray> bytesFromImageSource(const QString& source) {
    const qsizetype comma = source.indexOf(u',');
    const QString payload = comma < 0 ? source : source.mid(comma + 1);
    // The abort option turns a stray character into a failure; the default decoding would skip it
    // and return altered bytes.
    const auto decoded = QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return *decoded;
}

QString mobilePhotoDataUrl(const QByteArray& bytes) {
    if (const std::optional<QByteArray> jpeg = uprightPhotoJpeg(bytes, 1024, 1024, 62)) {
        return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg->toBase64());
    }
    // Reached when no JPEG could be made. The fixed name ends in ".png", so the label is
    // "image/png" whatever the bytes hold.
    return QStringLiteral("data:") + imageMimeFromName(QStringLiteral("marked-up-photo.png")) + QStringLiteral(";base64,") +
           QString::fromLatin1(bytes.toBase64());
}

} // namespace corvane::mobile
