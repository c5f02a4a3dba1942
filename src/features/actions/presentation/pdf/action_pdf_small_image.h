#pragma once

#include "core/pdf/pdf_node.h"

#include <QByteArray>
#include <QString>

namespace corvane::actions {

inline constexpr double kActionPdfSmallImageWidth = 112;
inline constexpr double kActionPdfSmallImageHeight = 72;

// A 112 × 72 pt thumbnail: the picture covering the frame (cropped to fill, centred), corners of
// radius 4, a #B0BEC5 border, and the caption on a small white label 5 pt from the left and
// bottom edges. Bytes that do not decode leave the frame empty.
pdf::NodePtr actionPdfSmallImage(const QByteArray& bytes, const QString& caption);

} // namespace corvane::actions
