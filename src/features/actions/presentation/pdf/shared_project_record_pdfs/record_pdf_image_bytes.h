#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace corvane::actions {

// A record photo (Base64, or a "data:" URL) as bytes ready for a record document: small pictures
// as they are, larger ones scaled down and re-encoded as JPEG. Compact mode, for the photo log,
// keeps less. None for a blank text, a stored reference, bad Base64 or data that is no picture.
std::optional<QByteArray> recordPdfImageBytes(const QString& photo, bool compactForPhotoLog = false);

// The pixel size recordPdfImageBytes gives the photo, read from its header without decoding a
// large photo's pixels (of a large JPEG or PNG's text, only the head is decoded and the rest
// checked); none where it gives none (a large photo whose pixels fail to decode after all prints
// as an empty picture).
std::optional<QSize> recordPdfImageSize(const QString& photo, bool compactForPhotoLog = false);

// Whether the bytes' header gives a picture taller than it is wide; false for none or no picture.
bool isPortraitPhoto(const std::optional<QByteArray>& bytes);

} // namespace corvane::actions
