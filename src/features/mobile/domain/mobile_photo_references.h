#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Photo references as the site app keeps them in a record's photo list: image data URLs
// ("data:image/jpeg;base64,..."), upright and at most 1024 pixels on the longer side.
namespace corvane::mobile {

// Lower-cased ".jpg"/".jpeg" -> "image/jpeg", ".webp" -> "image/webp", anything else "image/png".
QString imageMimeFromName(const QString& name);
// The text after the first comma (the whole text without one), untrimmed, as base64; none when
// it is not valid base64.
std::optional<QByteArray> bytesFromImageSource(const QString& source);
// An edited image as a reference: decoded by content (within the image allocation limit),
// upright, fitted within 1024 x 1024 by averaging and never enlarged, JPEG at quality 62. Bytes
// that do not decode come back unchanged, labelled "data:image/png;base64,".
QString mobilePhotoDataUrl(const QByteArray& bytes);

} // namespace corvane::mobile
