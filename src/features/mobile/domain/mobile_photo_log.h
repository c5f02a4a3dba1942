#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The photo log looks at photos, not records: each photo of each photo-log record is an entry.
// Which photos a site visit report claims, and the day groups of the photos no report claims,
// are worked out from the records every time.
namespace corvane::mobile {

struct MobilePhotoLogEntry {
    actions::ProjectActionItem item;
    QString photo;
    // The photo's position in the record's photo list, from 1.
    int number = 1;
};

struct MobilePhotoReportGroup {
    QString title;
    QString subtitle;
    QList<MobilePhotoLogEntry> entries;
    // The visit report the group belongs to; none for a day group.
    std::optional<actions::ProjectActionItem> report;
};

// One entry per photo of each record, records in the given order, photos in list order.
QList<MobilePhotoLogEntry> photoLogEntries(const QList<actions::ProjectActionItem>& records);

// The ids the report's newest photo snapshot names; none without a snapshot.
std::optional<QSet<QString>> mobileSiteReportPhotoSnapshotIds(const actions::ProjectActionItem& report);

// The entries that belong to the report, oldest record first. The first rule that applies
// decides: tagged "site-report:<report id>" belongs; tagged to another report does not; with a
// snapshot (even an empty one), listed in it; otherwise raised or created on the report's raised
// day (as held), created no later than the report and after the latest other report of that day
// created before it. `reports` are the project's site reports the report was taken from.
QList<MobilePhotoLogEntry> photoEntriesForReport(const actions::ProjectActionItem& report,
                                                 const QList<MobilePhotoLogEntry>& entries,
                                                 const QList<actions::ProjectActionItem>& reports);

// The entries no report claims, by the creation day as held: newest day first, each day's
// entries oldest first, titled "Photo log - dd.MM.yyyy".
QList<MobilePhotoReportGroup> photoDateGroupsWithoutReport(const QList<actions::ProjectActionItem>& reports,
                                                           const QList<MobilePhotoLogEntry>& entries);

} // namespace corvane::mobile
