#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// The steps every stored photo goes through: decoded upright, scaled down to fit a box and
// written as JPEG. The photo picker and the record documents' picture preparation share them, so
// a photo looks the same wherever it ends up. Qt Gui only: no widgets.
namespace corvane {

// The picture turned upright by the orientation the camera recorded. Null when the bytes are no
// picture Qt can read, or claim a size beyond Qt's image allocation limit (left in force here,
// so a small file claiming huge dimensions cannot exhaust memory).
QImage decodeUprightPhoto(const QByteArray& bytes);

// decodeUprightPhoto, decoded straight at the size scaledPhotoToFit gives for maxWidth × maxHeight:
// a JPEG decodes at a half, a quarter or an eighth of its size first, so a camera photo never
// takes its full pixels in memory.
QImage decodeUprightPhotoToFit(const QByteArray& bytes, int maxWidth, int maxHeight);

// Scaled by min(maxWidth / width, maxHeight / height, 1) with averaging: each side rounded half
// away from zero and at least 1 pixel. A picture that fits is returned as it is, never enlarged.
QImage scaledPhotoToFit(const QImage& image, int maxWidth, int maxHeight);

// JPEG bytes at `quality` clamped to 1..100 (alpha is dropped); none when encoding fails.
std::optional<QByteArray> encodePhotoJpeg(const QImage& image, int quality);

// The three steps in order; none when the bytes do not decode or encoding fails.
std::optional<QByteArray> uprightPhotoJpeg(const QByteArray& bytes, int maxWidth, int maxHeight, int quality);

} // namespace corvane
