#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Changing one photo of a record that may hold several: photos are addressed by their number
// in the record, and their notes are "Photo <n>: " sections of the evidence note.
namespace corvane::mobile {

// Where a replacement goes: the first position holding `photo`; else `number` - 1 when the
// number lies within the list; else none (the photo is no longer in the record).
std::optional<int> mobilePhotoReplacementPosition(const QStringList& photos, const QString& photo, int number);

// The evidence note once photo `number` of `photoCount` is deleted: its section removed and the
// sections of the photos behind it moved down one number with them; free text kept.
QString mobilePhotoNotesAfterDelete(const std::optional<QString>& notes, int number, int photoCount);

} // namespace corvane::mobile
