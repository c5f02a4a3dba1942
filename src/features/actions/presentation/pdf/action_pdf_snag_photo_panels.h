#pragma once

#include "core/pdf/pdf_node.h"

#include <QStringList>

// A snag's photos before and after the work, side by side on the record card and one under the
// other in a snag list's narrow column. Entries are photo texts: inline pictures are prepared for
// print (1400 × 1400, quality 82, the process's one cache) and those that do not prepare are left
// out; every other entry (a storage reference, a web address) is listed, never fetched.
namespace corvane::actions {

// Under the heading "Snag evidence comparison": "Original snag photo" (red bar) and "Completion
// photo" (green bar) boxes 108 pt high with the first picture of each side, side by side, or the
// one side that has pictures or references at full width ("No photo attached" for references
// only); thumbnails "Original <n>" / "Completion <n>" of the further pictures; then the
// references as "<n>. Original: ..." and "<n>. Completion: ...", numbered across both lists. A
// zero-size block when neither side has anything.
pdf::NodePtr actionPdfSnagPhotoComparisonPanel(const QStringList& completionPhotos, const QStringList& originalPhotos);
// The same without the heading: the boxes 124 pt high one under the other, original first,
// thumbnails 6 pt apart, references in smaller type.
pdf::NodePtr actionPdfSnagStackedPhotoPanel(const QStringList& completionPhotos, const QStringList& originalPhotos);

} // namespace corvane::actions
