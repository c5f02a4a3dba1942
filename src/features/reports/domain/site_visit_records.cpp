/*
 * Sorts a project's flat list of records into site visits and the records, photos and open items
 * that belong to each. What a record is gets decided from its tags, category and source after
 * trimming and lower-casing, while ownership by a visit rests on an exact tag holding the visit's
 * id. Photo records are flattened to one entry per photo before a visit's share is chosen by tag,
 * snapshot, or day and creation time. The history keeps visits that have content and orders them
 * with week numbers parsed from their texts. Sorts are stable, so ties keep the order of the
 * incoming list.
 */
#include "features/reports/domain/site_visit_records.h"

#include "features/actions/domain/record_helpers.h"
#include "features/reports/domain/site_visit_programme_snapshots.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvane::reports {

using actions::ProjectActionItem;

namespace {

// Used both to build a visit's tag and to recognise one, so a change here alters which stored
// records are matched.
const QString kSiteReportTagPrefix = QStringLiteral("site-report:");

QString visitNormalised(const QString& text) { return text.trimmed().toLower(); }

// Only the record's side is normalised: `tag` must be passed trimmed and in lower case or it can
// never match.
bool hasNormalisedTag(const ProjectActionItem& record, QStringView tag) {
    return std::any_of(record.tags.cbegin(), record.tags.cend(),
                       [tag](const QString& each) { return visitNormalised(each) == tag; });
}

// Compared as stored, with case and blanks, because the tag ends in a visit id: "Site-Report:7"
// does not match "site-report:7".
bool hasExactTag(const ProjectActionItem& record, const QString& tag) { return record.tags.contains(tag); }

// True for the tag of any visit, the current one included, so callers must test for the visit's
// own tag first.
bool hasTagFromOtherVisit(const ProjectActionItem& record) {
    return std::any_of(record.tags.cbegin(), record.tags.cend(),
                       [](const QString& each) { return each.startsWith(kSiteReportTagPrefix); });
}

// The local calendar day, so 23:30 UTC counts as the next day at UTC+1. An invalid time gives a
// null date, and two null dates compare equal.
QDate localDay(const DateTime& time) { return time.isValid() ? time.toLocal().date() : QDate(); }

// Digits too large for an int give no number instead of a wrong one.
std::optional<int> weekFromMatch(const QRegularExpressionMatch& match) {
    bool ok = false;
    const int number = match.captured(1).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

QString siteReportTagFor(const QString& visitId) { return kSiteReportTagPrefix + visitId; }

// Any one of four signs is enough. A source that merely contains "site" counts only together with
// the "mobile" tag.
bool isDesktopSiteReport(const ProjectActionItem& record) {
    const QString source = visitNormalised(record.source);
    return hasNormalisedTag(record, u"site-report") ||
           (hasNormalisedTag(record, u"mobile") && source.contains(u"site")) ||
           visitNormalised(record.category) == u"site meeting report" || source == u"mobile site meeting report";
}

bool isDesktopPhotoLogRecord(const ProjectActionItem& record) {
    const QString category = visitNormalised(record.category);
    // Drawings are ruled out before the photo signs are read, so a drawing that is also tagged
    // "photo-log" stays out.
    if (category == u"site survey drawing" || category == u"project drawing" || category == u"snag drawing" ||
        hasNormalisedTag(record, u"site-survey-drawing") || hasNormalisedTag(record, u"project-drawing") ||
        hasNormalisedTag(record, u"snag-drawing")) {
        return false;
    }
    if (record.photoUrls.isEmpty()) {
        return false;
    }
    return category == u"photo evidence" || hasNormalisedTag(record, u"photo-log") ||
           hasNormalisedTag(record, u"programme-update");
}

QList<SitePhotoLogEntry> desktopPhotoLogEntries(const QList<ProjectActionItem>& items) {
    // Pointers into `items`, which outlives them here, so the sort moves pointers and not whole
    // records.
    QList<const ProjectActionItem*> records;
    for (const ProjectActionItem& item : items) {
        if (isDesktopPhotoLogRecord(item)) {
            records << &item;
        }
    }
    // Sorting comes before the photos are unrolled, which keeps each record's photos together and
    // in stored order.
    std::stable_sort(records.begin(), records.end(),
                     [](const ProjectActionItem* a, const ProjectActionItem* b) { return a->createdAt < b->createdAt; });
    QList<SitePhotoLogEntry> entries;
    for (const ProjectActionItem* record : records) {
        for (const QString& photo : record->photoUrls) {
            entries.append({*record, photo});
        }
    }
    return entries;
}

QList<ProjectActionItem> desktopSiteReportItems(const QList<ProjectActionItem>& items, const ProjectActionItem& visit) {
    const QString tag = siteReportTagFor(visit.id);
    QList<ProjectActionItem> own;
    for (const ProjectActionItem& item : items) {
        if (hasExactTag(item, tag) && !actions::isAutomaticProgrammeHistory(item)) {
            own << item;
        }
    }
    std::stable_sort(own.begin(), own.end(),
                     [](const ProjectActionItem& a, const ProjectActionItem& b) { return a.createdAt < b.createdAt; });
    return own;
}

QList<ProjectActionItem> desktopCarriedForwardItems(const QList<ProjectActionItem>& items,
                                                    const ProjectActionItem& visit) {
    // Entries must be lower case, since they are looked up with a lower-cased category.
    static const QStringList kCarriedCategories = {QStringLiteral("action"), QStringLiteral("rfi"),
                                                   QStringLiteral("variation"), QStringLiteral("early warning"),
                                                   QStringLiteral("h&s")};
    const QString tag = siteReportTagFor(visit.id);
    const QDate visitDay = localDay(visit.raisedAt);
    QList<ProjectActionItem> carried;
    for (const ProjectActionItem& item : items) {
        // Lower-cased but untrimmed, as the site app compares its own carried list.
        if (item.id == visit.id || hasExactTag(item, tag) || isDesktopSiteReport(item) ||
            isDesktopPhotoLogRecord(item) || item.isClosed() || !kCarriedCategories.contains(item.category.toLower())) {
            continue;
        }
        // Days are compared, not times: an item raised at 17:00 is carried into a visit raised at
        // 09:00 that day. A missing date on either side leaves the item out, so an undated visit
        // carries nothing.
        const QDate raisedDay = localDay(item.raisedAt);
        if (!visitDay.isValid() || !raisedDay.isValid() || raisedDay > visitDay) {
            continue;
        }
        carried << item;
    }
    // The creation time stands in for a missing due date: an item due 10 March lists before an
    // undated one created 12 March.
    std::stable_sort(carried.begin(), carried.end(), [](const ProjectActionItem& a, const ProjectActionItem& b) {
        return a.dueAt.value_or(a.createdAt) < b.dueAt.value_or(b.createdAt);
    });
    return carried;
}

std::optional<QSet<QString>> desktopSiteReportPhotoSnapshotIds(const ProjectActionItem& visit) {
    return actions::siteReportPhotoSnapshotIds(visit);
}

namespace {

// Photos taken on a visit's day belong to the latest visit created before them: the newest
// creation time among the other visits of that day created before this one.
std::optional<DateTime> earlierVisitSameDay(const ProjectActionItem& visit, const QList<ProjectActionItem>& items) {
    const QDate day = localDay(visit.raisedAt);
    std::optional<DateTime> latest;
    for (const ProjectActionItem& other : items) {
        // An undated visit matches other undated ones here, but that has no effect, because the
        // caller's day rule then rejects the photo anyway. A visit created at the very same
        // instant does not count as earlier.
        if (other.id == visit.id || !isDesktopSiteReport(other) || localDay(other.raisedAt) != day ||
            !(other.createdAt < visit.createdAt)) {
            continue;
        }
        if (!latest || *latest < other.createdAt) {
            latest = other.createdAt;
        }
    }
    return latest;
}

} // namespace

// Rules apply in order: the visit's own tag, another visit's tag, the snapshot, then day and time.
// With untagged photos, no snapshots and two visits created at 10:00 and 15:00 on one day, a photo
// record from 09:00 goes to the first, one from 12:00 to the second and one from 16:00 to neither.
QList<SitePhotoLogEntry> desktopPhotoEntriesForReport(const ProjectActionItem& visit,
                                                      const QList<SitePhotoLogEntry>& photoEntries,
                                                      const QList<ProjectActionItem>& items) {
    const QString tag = siteReportTagFor(visit.id);
    const std::optional<QSet<QString>> snapshot = desktopSiteReportPhotoSnapshotIds(visit);
    const QDate visitDay = localDay(visit.raisedAt);
    // Only the day and time rule reads this, so the search is skipped when a snapshot exists.
    const std::optional<DateTime> earlier = snapshot ? std::nullopt : earlierVisitSameDay(visit, items);
    QList<SitePhotoLogEntry> kept;
    for (const SitePhotoLogEntry& entry : photoEntries) {
        const ProjectActionItem& record = entry.record;
        bool keep = false;
        // Comes first so that a record tagged to several visits still belongs to each of them.
        if (hasExactTag(record, tag)) {
            keep = true;
        } else if (hasTagFromOtherVisit(record)) {
            keep = false;
        } else if (snapshot) {
            // A snapshot that names no records keeps no untagged photo; it does not fall through
            // to the day rule.
            keep = snapshot->contains(record.id);
        } else {
            // Either date will do: a record raised the day before but created on the visit's day
            // still qualifies.
            const bool sameDay = visitDay.isValid() &&
                                 (localDay(record.raisedAt) == visitDay || localDay(record.createdAt) == visitDay);
            // The visit's own creation time is included and the earlier visit's excluded, so a
            // photo created exactly at the earlier visit's time goes to that one alone.
            keep = sameDay && !(visit.createdAt < record.createdAt) && (!earlier || *earlier < record.createdAt);
        }
        if (keep) {
            kept << entry;
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const SitePhotoLogEntry& a, const SitePhotoLogEntry& b) {
        return a.record.createdAt < b.record.createdAt;
    });
    return kept;
}

// When entries share a record id, the first one's copy of the record is kept.
QList<ProjectActionItem> distinctPhotoLogRecords(const QList<SitePhotoLogEntry>& entries) {
    QList<ProjectActionItem> records;
    QSet<QString> seen;
    for (const SitePhotoLogEntry& entry : entries) {
        if (!seen.contains(entry.record.id)) {
            seen.insert(entry.record.id);
            records << entry.record;
        }
    }
    return records;
}

SiteVisitPhotoLogRecords siteVisitPhotoLogRecords(const ProjectActionItem& visit, const QList<ProjectActionItem>& items) {
    return siteVisitPhotoLogRecords(visit, desktopPhotoEntriesForReport(visit, desktopPhotoLogEntries(items), items));
}

SiteVisitPhotoLogRecords siteVisitPhotoLogRecords(const ProjectActionItem& visit, const QList<SitePhotoLogEntry>& entries) {
    SiteVisitPhotoLogRecords sources;
    // The visit goes in first, so `listed` holds it even when there are no photos.
    sources.listed << visit;
    for (const SitePhotoLogEntry& entry : entries) {
        sources.listed << entry.record;
    }
    sources.photoRecords = distinctPhotoLogRecords(entries);
    return sources;
}

// The word boundaries reject "midweek 3" and "week 12a" but accept "Week12". Leading zeros of a
// reference are skipped, so "SN-012" gives 12, while "SN-0" still gives 0.
std::optional<int> desktopWeekNumberFromText(const QString& text) {
    static const QRegularExpression kWeek(QStringLiteral(R"(\bweek\s*(\d+)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kReference(QStringLiteral(R"(\bSN-?0*(\d+)\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    // A week wins wherever it stands: "SN-012 week 3" gives 3. Once it matches, the reference is
    // not tried, even if the week's digits do not fit an int.
    if (const QRegularExpressionMatch week = kWeek.match(trimmed); week.hasMatch()) {
        return weekFromMatch(week);
    }
    if (const QRegularExpressionMatch reference = kReference.match(trimmed); reference.hasMatch()) {
        return weekFromMatch(reference);
    }
    return std::nullopt;
}

std::optional<int> desktopSiteReportWeekNumber(const ProjectActionItem& visit) {
    // Each text is tried for both patterns before the next one, so a title "SN-004" gives 4 even
    // when the reference says "Week 9".
    for (const QString& text : {visit.title, visit.reference.value_or(QString()), visit.details.value_or(QString())}) {
        if (const std::optional<int> week = desktopWeekNumberFromText(text)) {
            return week;
        }
    }
    return std::nullopt;
}

QString desktopSiteReportTitle(const ProjectActionItem& visit) {
    static const QRegularExpression kLeadingWeek(QStringLiteral(R"(^week\s*\d+\s*-)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // Trimmed first because the pattern is anchored to the start. The dash is required: "Week 3 -
    // Roof" becomes "Roof", but "Week 3 Roof" stays whole.
    const QString title = visit.title.trimmed().remove(kLeadingWeek).trimmed();
    return title.isEmpty() ? QStringLiteral("Site visit") : title;
}

bool isDesktopSiteReportHistoryEntry(const ProjectActionItem& record, const QList<ProjectActionItem>& items) {
    if (!isDesktopSiteReport(record)) {
        return false;
    }
    if (desktopHasProgrammeSnapshot(record)) {
        return true;
    }
    const QString tag = siteReportTagFor(record.id);
    // A visit carrying its own tag does not count as its own content, nor does a tagged record of
    // another project.
    return std::any_of(items.cbegin(), items.cend(), [&](const ProjectActionItem& item) {
        return item.id != record.id && item.projectId == record.projectId && hasExactTag(item, tag);
    });
}

int compareDesktopSiteReports(const ProjectActionItem& a, const ProjectActionItem& b) {
    const std::optional<int> weekA = desktopSiteReportWeekNumber(a);
    const std::optional<int> weekB = desktopSiteReportWeekNumber(b);
    // Week 12 lists before week 11 even if it was raised earlier; equal weeks fall through to the
    // dates.
    if (weekA && weekB && *weekA != *weekB) {
        return *weekA > *weekB ? -1 : 1;
    }
    if (a.raisedAt != b.raisedAt) {
        return b.raisedAt < a.raisedAt ? -1 : 1;
    }
    if (a.createdAt != b.createdAt) {
        return b.createdAt < a.createdAt ? -1 : 1;
    }
    return 0;
}

QList<ProjectActionItem> desktopSiteReportHistory(const QList<ProjectActionItem>& items) {
    QList<ProjectActionItem> visits;
    for (const ProjectActionItem& item : items) {
        if (isDesktopSiteReportHistoryEntry(item, items)) {
            visits << item;
        }
    }
    std::stable_sort(visits.begin(), visits.end(), [](const ProjectActionItem& a, const ProjectActionItem& b) {
        return compareDesktopSiteReports(a, b) < 0;
    });
    return visits;
}

} // namespace corvane::reports
