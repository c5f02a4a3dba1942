#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Site visit reports among a project's site records: which records are visits, which records,
// photos and open items belong to each visit, and how visits are numbered and ordered. Pure
// functions over the project's list; none of them throws on missing texts, dates or journal keys.
namespace corvane::reports {

// One photo of a photo record; a record with three photos gives three entries.
struct SitePhotoLogEntry {
    actions::ProjectActionItem record;
    QString photo;
};

// The tag a record captured during a visit carries: "site-report:<visit id>".
QString siteReportTagFor(const QString& visitId);

bool isDesktopSiteReport(const actions::ProjectActionItem& record);
// Photo evidence, photo-log and programme-update records with photos; never a drawing.
bool isDesktopPhotoLogRecord(const actions::ProjectActionItem& record);
// The photo records oldest created first, one entry per photo in stored order.
QList<SitePhotoLogEntry> desktopPhotoLogEntries(const QList<actions::ProjectActionItem>& items);

// The records tagged to the visit, less automatic programme history, oldest created first.
QList<actions::ProjectActionItem> desktopSiteReportItems(const QList<actions::ProjectActionItem>& items,
                                                         const actions::ProjectActionItem& visit);
// Open actions, RFIs, variations, early warnings and H&S records raised no later than the visit's
// day and not captured in it, earliest due (or created) first.
QList<actions::ProjectActionItem> desktopCarriedForwardItems(const QList<actions::ProjectActionItem>& items,
                                                             const actions::ProjectActionItem& visit);

// The record ids the visit's newest photo snapshot names; none when it has no snapshot, empty
// when the snapshot's list is missing or not a list.
std::optional<QSet<QString>> desktopSiteReportPhotoSnapshotIds(const actions::ProjectActionItem& visit);
// The visit's photos, oldest record first.
QList<SitePhotoLogEntry> desktopPhotoEntriesForReport(const actions::ProjectActionItem& visit,
                                                      const QList<SitePhotoLogEntry>& photoEntries,
                                                      const QList<actions::ProjectActionItem>& items);

// The records of the entries, each once (by id), in entry order.
QList<actions::ProjectActionItem> distinctPhotoLogRecords(const QList<SitePhotoLogEntry>& entries);

// What the photo log of one visit is built from: the visit followed by the record of each of its
// photos (a record with three photos is listed three times), and those records once each.
struct SiteVisitPhotoLogRecords {
    QList<actions::ProjectActionItem> listed;
    QList<actions::ProjectActionItem> photoRecords;
};
SiteVisitPhotoLogRecords siteVisitPhotoLogRecords(const actions::ProjectActionItem& visit,
                                                  const QList<actions::ProjectActionItem>& items);
// The same from the visit's photo entries already chosen.
SiteVisitPhotoLogRecords siteVisitPhotoLogRecords(const actions::ProjectActionItem& visit, const QList<SitePhotoLogEntry>& entries);

// "week 12" anywhere (any case), else a reference number such as "SN-012"; none otherwise.
std::optional<int> desktopWeekNumberFromText(const QString& text);
// From the title, else the reference, else the details.
std::optional<int> desktopSiteReportWeekNumber(const actions::ProjectActionItem& visit);
// The trimmed title without one leading "Week <n> -"; "Site visit" when empty.
QString desktopSiteReportTitle(const actions::ProjectActionItem& visit);
// A visit that has its own programme snapshot or at least one record tagged to it.
bool isDesktopSiteReportHistoryEntry(const actions::ProjectActionItem& record,
                                     const QList<actions::ProjectActionItem>& items);
// Negative when `a` lists before `b`: higher week first when both have differing weeks, else
// the later raised, then the later created.
int compareDesktopSiteReports(const actions::ProjectActionItem& a, const actions::ProjectActionItem& b);
// The history's visits in listing order.
QList<actions::ProjectActionItem> desktopSiteReportHistory(const QList<actions::ProjectActionItem>& items);

} // namespace corvane::reports
