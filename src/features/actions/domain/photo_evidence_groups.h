#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QString>

// The project's photo evidence laid out by the day each record was created.
namespace corvane::actions {

// One inline photo: its record, the photo text trimmed and its position in the record's photos.
struct PhotoEvidenceItem {
    ProjectActionItem item;
    QString photo;
    int position = 0;
};

// One day (a local calendar date) and its photos.
struct PhotoEvidenceGroup {
    QDate date;
    QList<PhotoEvidenceItem> items;
};

// Drawings are skipped; a photo counts when its trimmed text begins "data:image/". A record's day
// is the local date of its creation (not of when it was raised). Inside a day photos go by record
// creation, oldest first, then by position; days go newest first. Days without photos are absent.
QList<PhotoEvidenceGroup> photoEvidenceGroups(const QList<ProjectActionItem>& items);

// The records of a day's photos, each once (by id), in the order of its first photo.
QList<ProjectActionItem> photoEvidenceGroupRecords(const PhotoEvidenceGroup& group);

// "1 photo", "n photos".
QString photoEvidenceCountText(int count);

} // namespace corvane::actions
