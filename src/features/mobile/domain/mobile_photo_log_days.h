#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_photo_log.h"

#include <QDate>
#include <QList>
#include <QString>

// What the photo log screen shows of its records: the photos by day, the visit reports, and the
// groups its PDF can be issued for.
namespace corvane::mobile {

// The records with photos the log lists (no drawings, no survey records), newest first.
QList<actions::ProjectActionItem>
mobilePhotoLogPhotoRecords(const QList<actions::ProjectActionItem>& records);
// The site reports among the records, in report order.
QList<actions::ProjectActionItem> mobilePhotoLogSiteReports(const QList<actions::ProjectActionItem>& records);

// One day of the log: the creation day as held ("yyyy-MM-dd"), its entries newest first.
struct MobilePhotoLogDay {
    QString key;
    QList<MobilePhotoLogEntry> entries;
};
// The days, newest first by their key.
QList<MobilePhotoLogDay> mobilePhotoLogDays(const QList<MobilePhotoLogEntry>& entries);
// "Monday\n12 May 2025", from the day's newest record.
QString mobilePhotoLogDayHeading(const MobilePhotoLogDay& day);

// "1 Photo" / "<n> Photos".
QString mobilePhotoLogCountText(qsizetype count);
// "1 photo" / "<n> photos".
QString mobilePhotoLogPhotoCountText(qsizetype count);

// The groups a photo log PDF can be issued for: one per report in the given order, then the
// days of photos no report claims; groups without photos left out.
QList<MobilePhotoReportGroup> mobilePhotoLogPrintGroups(const QList<actions::ProjectActionItem>& reports,
                                                        const QList<MobilePhotoLogEntry>& entries);

// The page grows by this many records at a time, from this many.
inline constexpr int kMobilePhotoLogPage = 200;
// Whether "Load 200 older photos" shows: photos are counted against a limit of records, so a
// page of records with several photos each offers it although nothing older remains.
bool mobilePhotoLogOffersOlder(bool loading, qsizetype entries, int limit);

} // namespace corvane::mobile
