/*
 * Finds where a replaced photo goes and renumbers the photo notes after a delete.
 */
#include "features/mobile/domain/mobile_photo_detail.h"

#include "features/actions/domain/record_helpers.h"

namespace corvane::mobile {

std::optional<int> mobilePhotoReplacementPosition(const QStringList& photos, const QString& photo, int number) {
    const qsizetype found = photos.indexOf(photo);
    if (found >= 0) {
        return int(found);
    }
    // Numbers count from 1, so in a list of three, number 3 gives position 2.
    if (number >= 1 && number <= photos.size()) {
        return number - 1;
    }
    return std::nullopt;
}

QString mobilePhotoNotesAfterDelete(const std::optional<QString>& notes, int number, int photoCount) {
    QString text = actions::removePhotoNoteForIndex(notes, number);
    // Must run upwards, so each note moves into a number already cleared: deleting 2 of 4 moves 3
    // to 2, then 4 to 3.
    for (int later = number + 1; later <= photoCount; ++later) {
        const QString note = actions::photoNoteForIndex(text, later);
        text = actions::removePhotoNoteForIndex(text, later);
        if (!note.trimmed().isEmpty()) {
            text = actions::setPhotoNoteForIndex(text, later - 1, note);
        }
    }
    return text;
}

} // namespace corvane::mobile
