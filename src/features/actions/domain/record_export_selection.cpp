/*
 * Chooses and orders the records that go into an exported document. The merging functions share
 * one scheme, an ordered list plus a hash from id to list position, so a repeated id overwrites
 * its earlier copy without moving it. The photo selection gathers candidates by section label
 * first and removes duplicates last. The day functions take the record-to-day rule as a callable,
 * so one sort and one range filter can serve both raised and created dates.
 */
#include "features/actions/domain/record_export_selection.h"

#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/snag_numbers.h"

#include <QHash>

#include <algorithm>

namespace corvane::actions {

namespace {

// Puts each record at its id's position when the id is known, else at the end.
void placeById(QList<ProjectActionItem>& ordered, QHash<QString, qsizetype>& positions, const ProjectActionItem& record) {
    const auto known = positions.constFind(record.id);
    if (known != positions.constEnd()) {
        ordered[*known] = record;
        return;
    }
    // The size is read before the append, so it is the index the record is about to take; in the
    // other order each stored position would be one too high.
    positions.insert(record.id, ordered.size());
    ordered.append(record);
}

} // namespace

bool isSiteReportItem(const ProjectActionItem& item) {
    return item.tags.contains(QStringLiteral("site-report")) || item.category.toLower() == u"site meeting report";
}

QList<ProjectActionItem> uniqueRecordsById(const QList<ProjectActionItem>& records) {
    QList<ProjectActionItem> ordered;
    QHash<QString, qsizetype> positions;
    for (const ProjectActionItem& record : records) {
        // Records a, b and a newer copy of a come out as the newer a followed by b.
        placeById(ordered, positions, record);
    }
    return ordered;
}

QList<ProjectActionItem> withRecordsReplacedById(const QList<ProjectActionItem>& records,
                                                 const QList<ProjectActionItem>& replacements) {
    QHash<QString, ProjectActionItem> byId;
    for (const ProjectActionItem& replacement : replacements) {
        // insert() overwrites, so the last of several replacements with one id wins. A replacement
        // whose id matches no record is dropped, since only `records` is walked below.
        byId.insert(replacement.id, replacement);
    }
    QList<ProjectActionItem> replaced;
    replaced.reserve(records.size());
    for (const ProjectActionItem& record : records) {
        replaced.append(byId.value(record.id, record));
    }
    return replaced;
}

QList<ProjectActionItem> exportDrawingRecords(const RecordSection& section, const QList<ProjectActionItem>& allRecords) {
    if (section.label == u"Site Survey") {
        return siteSurveySelectableDrawingItems(allRecords);
    }
    return snagSelectableDrawingItems(allRecords);
}

QList<ProjectActionItem> recordsNeedingExportPhotos(const QList<ProjectActionItem>& items, const RecordSection& section,
                                                    const QList<ProjectActionItem>& allRecords) {
    QList<ProjectActionItem> collected = items;
    if (section.label == u"All" || section.label == u"Photo Evidence") {
        // These go after the items on purpose: the later copy of an id wins in uniqueRecordsById,
        // so the copy from allRecords is printed, at the item's position.
        collected += allRecords;
    } else if (section.label != u"Daily Site Diary") {
        collected += exportDrawingRecords(section, allRecords);
    }
    return uniqueRecordsById(collected);
}

QList<ProjectActionItem> reportItemsForDate(const QList<ProjectActionItem>& allRecords, const QDate& date,
                                            const QList<ProjectActionItem>& dayRecords) {
    QList<ProjectActionItem> ordered;
    QHash<QString, qsizetype> positions;
    for (const ProjectActionItem& record : dayRecords) {
        placeById(ordered, positions, record);
    }
    // The search stops at the first match in list order, so a second report raised on the same day
    // is not considered.
    const auto report = std::find_if(allRecords.cbegin(), allRecords.cend(), [&](const ProjectActionItem& item) {
        return isSiteReportItem(item) && item.raisedAt.toLocal().date() == date;
    });
    if (report == allRecords.cend()) {
        return ordered;
    }
    placeById(ordered, positions, *report);
    // The link tag carries the report's id: report "r7" gathers the records tagged
    // "site-report:r7", whatever day they were raised on.
    const QString linkTag = QStringLiteral("site-report:") + report->id;
    for (const ProjectActionItem& item : allRecords) {
        if (item.tags.contains(linkTag)) {
            placeById(ordered, positions, item);
        }
    }
    return ordered;
}

QList<ProjectActionItem> dailyDiaryExportEntries(const QList<ProjectActionItem>& records) {
    QList<ProjectActionItem> entries;
    for (const ProjectActionItem& item : itemsForSection(records, recordSectionForLabel(QStringLiteral("Daily Site Diary")))) {
        if (isDailyDiaryItem(item)) {
            entries.append(item);
        }
    }
    return entries;
}

QList<QDate> sortedRecordDays(const QList<ProjectActionItem>& records, const RecordDay& dayOf) {
    QList<QDate> days;
    for (const ProjectActionItem& item : records) {
        days.append(dayOf(item));
    }
    // std::unique collapses only equal neighbours, so the sort has to come first: days 3, 1, 3
    // become 1, 3, 3 and then 1, 3.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

QList<ProjectActionItem> recordsWithinDays(const QList<ProjectActionItem>& records, const RecordDay& dayOf, const QDate& first,
                                           const QDate& last) {
    QList<ProjectActionItem> kept;
    for (const ProjectActionItem& item : records) {
        const QDate day = dayOf(item);
        // A range with `first` after `last` keeps nothing.
        if (day >= first && day <= last) {
            kept.append(item);
        }
    }
    return kept;
}

// reportItemsForDate shifts raisedAt to local time before comparing, while this reads the date as
// stored, so around midnight the two can name different days.
QDate raisedDayAsHeld(const ProjectActionItem& item) { return item.raisedAt.date(); }
QDate createdDayAsHeld(const ProjectActionItem& item) { return item.createdAt.date(); }

} // namespace corvane::actions
