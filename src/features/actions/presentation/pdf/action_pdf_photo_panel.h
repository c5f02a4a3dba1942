#pragma once

#include "core/pdf/pdf_node.h"

#include <QStringList>

// The photos of a record in its document.
namespace corvane::actions {

inline constexpr double kActionPdfPhotoTileWidth = 132;
inline constexpr double kActionPdfPhotoTileHeight = 78;

// The "Photo evidence" panel of a record's photos (trimmed, blanks dropped): every inline
// picture that prepares for print (1400 × 1400, quality 82, through the process's one cache) as
// a 132 × 78 pt tile "Photo <n>", cropped to fill it; every entry that is no inline picture (a
// storage reference, a web address) as a numbered line. Pictures that do not decode are left
// out of both. Null, taking no room at all, when nothing is left to show.
pdf::NodePtr actionPdfPhotoPanel(const QStringList& photos);

} // namespace corvane::actions
