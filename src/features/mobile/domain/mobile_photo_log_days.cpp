/*
 * Filters and orders records for a photo log, and groups its photo entries by day for reading or
 * by report for printing. Photos are ordered by creation time through one shared comparison, while
 * reports follow the comparison used for site reports. The sorts are stable, so ties keep the
 * order of the input. The functions work on their arguments alone and return new lists.
 */
#include "features/mobile/domain/mobile_photo_log_days.h"

#include "features/mobile/domain/mobile_record_vocabulary.h"
#include "features/mobile/domain/mobile_site_reports.h"

#include <QLocale>

#include <algorithm>
#include <functional>
#include <map>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

// Strictly newer only: two records of the same time are equal to the sort, which then leaves them
// in their given order.
bool newerRecord(const ProjectActionItem& a, const ProjectActionItem& b) {
    return b.createdAt < a.createdAt;
}

} // namespace

QList<ProjectActionItem> mobilePhotoLogPhotoRecords(const QList<ProjectActionItem>& records) {
    QList<ProjectActionItem> photos;
    for (const ProjectActionItem& record : records) {
        if (isMobilePhotoLogRecord(record)) {
            photos << record;
        }
    }
    std::stable_sort(photos.begin(), photos.end(), newerRecord);
    return photos;
}

QList<ProjectActionItem> mobilePhotoLogSiteReports(const QList<ProjectActionItem>& records) {
    QList<ProjectActionItem> reports;
    for (const ProjectActionItem& record : records) {
        if (isMobileSiteReport(record)) {
            reports << record;
        }
    }
    std::stable_sort(reports.begin(), reports.end(),
                     [](const ProjectActionItem& a, const ProjectActionItem& b) {
                         return compareMobileSiteReports(a, b) < 0;
                     });
    return reports;
}

QList<MobilePhotoLogDay> mobilePhotoLogDays(const QList<MobilePhotoLogEntry>& entries) {
    // Keys have the form "2025-05-12", so comparing them as text also compares them as dates, and
    // the descending map yields the newest day first.
    std::map<QString, QList<MobilePhotoLogEntry>, std::greater<QString>> byDay;
    for (const MobilePhotoLogEntry& entry : entries) {
        byDay[entry.item.createdAt.date().toString(QStringLiteral("yyyy-MM-dd"))] << entry;
    }
    QList<MobilePhotoLogDay> days;
    for (const auto& [key, dayEntries] : byDay) {
        // The map's values are read-only in this loop, so the entries are copied into the day and
        // sorted there.
        MobilePhotoLogDay day{key, dayEntries};
        std::stable_sort(day.entries.begin(), day.entries.end(),
                         [](const MobilePhotoLogEntry& a, const MobilePhotoLogEntry& b) {
                             return newerRecord(a.item, b.item);
                         });
        days << day;
    }
    return days;
}

QString mobilePhotoLogDayHeading(const MobilePhotoLogDay& day) {
    // A day without entries has no date to show, and `first()` below needs at least one entry.
    if (day.entries.isEmpty()) {
        return {};
    }
    // The locale is fixed to English, so day and month names do not follow the device language.
    // The date comes from the first entry, which relies on the day being filled.
    return QLocale(QLocale::English)
        .toString(day.entries.first().item.createdAt.date(), QStringLiteral("dddd\nd MMMM yyyy"));
}

QString mobilePhotoLogCountText(qsizetype count) {
    return QString::number(count) + (count == 1 ? QStringLiteral(" Photo") : QStringLiteral(" Photos"));
}

QString mobilePhotoLogPhotoCountText(qsizetype count) {
    return QString::number(count) + (count == 1 ? QStringLiteral(" photo") : QStringLiteral(" photos"));
}

QList<MobilePhotoReportGroup> mobilePhotoLogPrintGroups(const QList<ProjectActionItem>& reports,
                                                        const QList<MobilePhotoLogEntry>& entries) {
    QList<MobilePhotoReportGroup> groups;
    for (const ProjectActionItem& report : reports) {
        MobilePhotoReportGroup group;
        group.title = report.title;
        group.subtitle = report.raisedAt.date().toString(QStringLiteral("dd.MM.yyyy"));
        // The full report list is passed along with each single report, and again for the dated
        // groups below, so both steps work from the same set of reports.
        group.entries = photoEntriesForReport(report, entries, reports);
        group.report = report;
        groups << group;
    }
    groups << photoDateGroupsWithoutReport(reports, entries);
    // Filtering after both kinds of group are joined covers empty reports and empty days in one
    // pass and leaves the order of the rest unchanged.
    groups.removeIf([](const MobilePhotoReportGroup& group) { return group.entries.isEmpty(); });
    return groups;
}

bool mobilePhotoLogOffersOlder(bool loading, qsizetype entries, int limit) {
    // With a limit of 200, 199 entries offer nothing and 200 do. While a load is running the offer
    // stays hidden.
    return !loading && entries >= limit;
}

} // namespace corvane::mobile
