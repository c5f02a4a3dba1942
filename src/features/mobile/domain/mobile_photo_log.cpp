#include "features/mobile/domain/mobile_photo_log.h"

#include "features/actions/domain/record_helpers.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace corvane::mobile {

namespace {

const QString kSiteReportTagPrefix = QStringLiteral("site-report:");

// The calendar day as the value holds it (its own zone): the same day sameDay() compares, read
// without a QDateTime so a day group pass over every report and photo stays cheap.
QDate heldDay(const DateTime& value) { return value.date(); }

// What one report's rules need, worked out once per report rather than once per photo.
struct ReportClaim {
    QString id;
    QString ownTag;
    std::optional<QSet<QString>> snapshot;
    QDate raisedDay;
    qint64 raisedMicros = 0;
    DateTime createdAt;
    // The latest creation among the other reports of the same raised day created before this one.
    std::optional<DateTime> latestEarlierSameDay;

    ReportClaim(const actions::ProjectActionItem& report, const QList<actions::ProjectActionItem>& reports)
        : id(report.id),
          ownTag(kSiteReportTagPrefix + report.id),
          snapshot(mobileSiteReportPhotoSnapshotIds(report)),
          raisedDay(heldDay(report.raisedAt)),
          raisedMicros(report.raisedAt.microsecondsSinceEpoch()),
          createdAt(report.createdAt) {
        if (snapshot) {
            return;
        }
        for (const actions::ProjectActionItem& other : reports) {
            if (other.id == report.id || heldDay(other.raisedAt) != raisedDay || !(other.createdAt < report.createdAt)) {
                continue;
            }
            if (!latestEarlierSameDay || *latestEarlierSameDay < other.createdAt) {
                latestEarlierSameDay = other.createdAt;
            }
        }
    }

    bool onRaisedDay(const DateTime& value) const {
        // Two values more than two days apart share no calendar day in any zone they are held in.
        constexpr qint64 kTwoDays = qint64(50) * 3600 * 1000000;
        const qint64 apart = value.microsecondsSinceEpoch() - raisedMicros;
        return apart < kTwoDays && apart > -kTwoDays && heldDay(value) == raisedDay;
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
        // Both tests must hold; the cheap one first.
        if (createdAt < record.createdAt) {
            return false;
        }
        if (!onRaisedDay(record.raisedAt) && !onRaisedDay(record.createdAt)) {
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
    // The same rules as photoEntriesForReport, looked up rather than tried report by report: a
    // tagged photo is claimed when a report has a tagged id, an untagged one when a snapshot lists
    // it or a report without a snapshot raised on the photo's raised or created day takes it.
    std::vector<ReportClaim> claims;
    claims.reserve(std::size_t(reports.size()));
    for (const actions::ProjectActionItem& report : reports) {
        claims.emplace_back(report, reports);
    }
    QSet<QString> reportIds;
    QSet<QString> snapshotIds;
    QHash<QDate, QList<const ReportClaim*>> byRaisedDay;
    for (const ReportClaim& claim : claims) {
        reportIds.insert(claim.id);
        if (claim.snapshot) {
            snapshotIds.unite(*claim.snapshot);
        } else {
            byRaisedDay[claim.raisedDay] << &claim;
        }
    }
    auto claimedByDay = [&](const actions::ProjectActionItem& record, const QDate& day) {
        const auto found = byRaisedDay.constFind(day);
        if (found == byRaisedDay.cend()) {
            return false;
        }
        return std::any_of(found->cbegin(), found->cend(), [&](const ReportClaim* claim) { return claim->claims(record); });
    };
    auto claimed = [&](const actions::ProjectActionItem& record) {
        bool tagged = false;
        for (const QString& tag : record.tags) {
            if (tag.startsWith(kSiteReportTagPrefix)) {
                tagged = true;
                if (reportIds.contains(tag.mid(kSiteReportTagPrefix.size()))) {
                    return true;
                }
            }
        }
        if (tagged) {
            return false;
        }
        if (snapshotIds.contains(record.id)) {
            return true;
        }
        const QDate raised = heldDay(record.raisedAt);
        const QDate created = heldDay(record.createdAt);
        return claimedByDay(record, raised) || (created != raised && claimedByDay(record, created));
    };
    QList<QDate> days;
    QHash<QDate, QList<MobilePhotoLogEntry>> byDay;
    for (const MobilePhotoLogEntry& entry : entries) {
        if (claimed(entry.item)) {
            continue;
        }
        const QDate day = heldDay(entry.item.createdAt);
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
