#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

// Names and texts of a photo capture linked to a site visit.
namespace corvane::mobile {

// "Week " + one more than the highest week number in the titles of the site reports and
// photo-log records (a title without one counts 0).
QString suggestMobilePhotoLogName(const QList<actions::ProjectActionItem>& records);

// "Week <n>" for a visit with a week number, else its title.
QString mobilePhotoLogVisitLabel(const actions::ProjectActionItem& visit);

// The closing message of a batch of `total` photos of which `saved` were saved.
QString mobilePhotoLogResultText(int saved, int total, const QString& visitLabel);

// What references are counted over: the project's whole light list, then the page's records it
// does not hold (a record made since it loaded), each once.
QList<actions::ProjectActionItem> mobilePhotoLogNumberingRecords(const QList<actions::ProjectActionItem>& summaries,
                                                                 const QList<actions::ProjectActionItem>& page);

// Photo `index` (from 0) of a batch of `count` as its own "Photo evidence" record: the capture
// time plus `index` microseconds, the next "PH" reference over `numbered` (the loaded records and
// those this capture already saved), the capture and visit tags, the note as photo 1's section.
actions::ProjectActionItem buildMobilePhotoLogRecord(const projects::Project& project,
                                                     const QList<actions::ProjectActionItem>& numbered,
                                                     const QString& batchName, const QString& photo, const QString& note,
                                                     int index, int count, const DateTime& captureTime,
                                                     const QString& visitId);

} // namespace corvane::mobile
