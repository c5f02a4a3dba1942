#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/actions/domain/record_sections.h"

#include <QDate>
#include <QList>

#include <functional>

// Which records a record document is made of and which it draws its context from.
namespace corvane::actions {

// Tag "site-report", or category "site meeting report" (lower-cased).
bool isSiteReportItem(const ProjectActionItem& item);

// One record per id: each id at its first position, holding the last record given for it.
QList<ProjectActionItem> uniqueRecordsById(const QList<ProjectActionItem>& records);
// The records, each replaced by the replacement with its id where there is one; order kept.
QList<ProjectActionItem> withRecordsReplacedById(const QList<ProjectActionItem>& records,
                                                 const QList<ProjectActionItem>& replacements);

// The drawings a section's register document places its records on: site-survey drawings for
// "Site Survey", snag drawings for every other register section.
QList<ProjectActionItem> exportDrawingRecords(const RecordSection& section, const QList<ProjectActionItem>& allRecords);
// The records whose photos a section document prints: the items, then all records ("All",
// "Photo Evidence"), nothing more ("Daily Site Diary") or the section's drawings; one per id.
QList<ProjectActionItem> recordsNeedingExportPhotos(const QList<ProjectActionItem>& items, const RecordSection& section,
                                                    const QList<ProjectActionItem>& allRecords);

// The context of a one-day document: the day's records in order, the first site report of all
// records raised on `date` (local time) at the end or in place, and the records tagged
// "site-report:<its id>" after it or in place.
QList<ProjectActionItem> reportItemsForDate(const QList<ProjectActionItem>& allRecords, const QDate& date,
                                            const QList<ProjectActionItem>& dayRecords);

// The diary entries of the records: the "Daily Site Diary" section's records that are diary
// records, in order.
QList<ProjectActionItem> dailyDiaryExportEntries(const QList<ProjectActionItem>& records);

using RecordDay = std::function<QDate(const ProjectActionItem&)>;
// The distinct days of the records, earliest first.
QList<QDate> sortedRecordDays(const QList<ProjectActionItem>& records, const RecordDay& dayOf);
// The records whose day lies from `first` to `last`, both included; order kept.
QList<ProjectActionItem> recordsWithinDays(const QList<ProjectActionItem>& records, const RecordDay& dayOf, const QDate& first,
                                           const QDate& last);
// The calendar day of raisedAt (diary) or createdAt (photo log) as held, without a shift to
// local time.
QDate raisedDayAsHeld(const ProjectActionItem& item);
QDate createdDayAsHeld(const ProjectActionItem& item);

} // namespace corvane::actions
