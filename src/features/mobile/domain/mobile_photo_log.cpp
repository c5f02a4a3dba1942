#include "features/mobile/domain/mobile_photo_log.h"

#include "features/actions/domain/record_helpers.h"
#include "features/mobile/domain/mobile_values.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace corvane::mobile {

namespace {

const QString kSiteReportTagPrefix = QStringLiteral("site-report:");

// What one report's rules need, worked out once per report rather than once per photo.
struct ReportClaim {
    QString id;
    QString ownTag;
    std::optional<QSet<QString>> snapshot;
    DateTime raisedAt;
    DateTime createdAt;
    // The latest creation among the other reports of the same raised day created before this one.
    std::optional<DateTime> latestEarlierSameDay;

    ReportClaim(const actions::ProjectActionItem& report, const QList<actions::ProjectActionItem>& reports)
        : id(report.id),
          ownTag(kSiteReportTagPrefix + report.id),
          snapshot(mobileSiteReportPhotoSnapshotIds(report)),
          raisedAt(report.raisedAt),
          createdAt(report.createdAt) {
        if (snapshot) {
            return;
        }
        for (const actions::ProjectActionItem& other : reports) {
            if (other.id == report.id || !sameDay(other.raisedAt, report.raisedAt) || !(other.createdAt < report.createdAt)) {
                continue;
            }
            if (!latestEarlierSameDay || *latestEarlierSameDay < other.createdAt) {
                latestEarlierSameDay = other.createdAt;
            }
        }
    }

    bool claims(const actions::ProjectActionItem& record) const {
        bool taggedElsewhere = false;
        for (const QString& tag : record.tags) {
            if (tag == ownTag) {
                return true;
            }
            taggedElsewhere = taggedElsewhere || tag.startsWith(kSiteReportTagPrefix);
        }
        if (taggedElsewhere) {
            return false;
        }
        if (snapshot) {
            return snapshot->contains(record.id);
        }
        if (!sameDay(record.raisedAt, raisedAt) && !sameDay(record.createdAt, raisedAt)) {
            return false;
        }
        if (createdAt < record.createdAt) {
            return false;
        }
        return !latestEarlierSameDay || *latestEarlierSameDay < record.createdAt;
    }
};

void sortOldestCreatedFirst(QList<MobilePhotoLogEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const MobilePhotoLogEntry& a, const MobilePhotoLogEntry& b) {
        return a.item.createdAt < b.item.createdAt;
    });
}

} // namespace

QList<MobilePhotoLogEntry> photoLogEntries(const QList<actions::ProjectActionItem>& records) {
    QList<MobilePhotoLogEntry> entries;
    for (const actions::ProjectActionItem& record : records) {
        int number = 0;
        for (const QString& photo : record.photoUrls) {
            entries << MobilePhotoLogEntry{record, photo, ++number};
        }
    }
    return entries;
}

std::optional<QSet<QString>> mobileSiteReportPhotoSnapshotIds(const actions::ProjectActionItem& report) {
    return actions::siteReportPhotoSnapshotIds(report);
}

QList<MobilePhotoLogEntry> photoEntriesForReport(const actions::ProjectActionItem& report,
                                                 const QList<MobilePhotoLogEntry>& entries,
                                                 const QList<actions::ProjectActionItem>& reports) {
    const ReportClaim claim(report, reports);
    QList<MobilePhotoLogEntry> kept;
    for (const MobilePhotoLogEntry& entry : entries) {
        if (claim.claims(entry.item)) {
            kept << entry;
        }
    }
    sortOldestCreatedFirst(kept);
    return kept;
}

QList<MobilePhotoReportGroup> photoDateGroupsWithoutReport(const QList<actions::ProjectActionItem>& reports,
                                                           const QList<MobilePhotoLogEntry>& entries) {
    std::vector<ReportClaim> claims;
    claims.reserve(std::size_t(reports.size()));
    for (const actions::ProjectActionItem& report : reports) {
        claims.emplace_back(report, reports);
    }
    QList<QDate> days;
    QHash<QDate, QList<MobilePhotoLogEntry>> byDay;
    for (const MobilePhotoLogEntry& entry : entries) {
        const bool claimed = std::any_of(claims.cbegin(), claims.cend(),
                                         [&](const ReportClaim& claim) { return claim.claims(entry.item); });
        if (claimed) {
            continue;
        }
        const QDate day = entry.item.createdAt.date();
        auto found = byDay.find(day);
        if (found == byDay.end()) {
            days << day;
            found = byDay.insert(day, {});
        }
        found->append(entry);
    }
    std::stable_sort(days.begin(), days.end(), [](const QDate& a, const QDate& b) { return a > b; });
    QList<MobilePhotoReportGroup> groups;
    groups.reserve(days.size());
    for (const QDate& day : days) {
        MobilePhotoReportGroup group;
        group.title = QStringLiteral("Photo log - ") + day.toString(QStringLiteral("dd.MM.yyyy"));
        group.subtitle = QStringLiteral("Photos not linked to a site visit report");
        group.entries = byDay.value(day);
        sortOldestCreatedFirst(group.entries);
        groups << group;
    }
    return groups;
}

} // namespace corvane::mobile
