/*
 * Finds the programme snapshot that belongs to a site visit and reads values from it. A snapshot
 * is an entry in a record's clientJournal. desktopProgrammeSnapshotSourceForReport prefers the
 * visit's own journal and otherwise calls desktopProgrammeSnapshotSourceForMeta, which tries the
 * visit id, the week, the same day and lastly anything up to the end of that day.
 * linkedProgrammeSnapshotEntry takes the record found and returns its entry stamped with the
 * visit's keys. Records passed in are not changed; results are copies.
 */
#include "features/reports/domain/site_visit_programme_snapshots.h"

#include "features/reports/domain/site_visit_records.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::reports {

using actions::ProjectActionItem;

namespace {

bool isProgrammeSnapshotEntry(const Json& entry) {
    return json::text(json::member(entry, "type")).value_or(QString()).trimmed().toLower() ==
           u"programme_snapshot";
}

// The entry's own "visit_date" when it parses, else the given fallback time of the record.
DateTime snapshotTime(const std::optional<Json>& entry, const DateTime& fallback) {
    if (entry) {
        const QString text = json::text(json::member(*entry, "visit_date")).value_or(QString()).trimmed();
        if (const std::optional<DateTime> parsed = DateTime::parse(text); parsed && parsed->isValid()) {
            return *parsed;
        }
    }
    return fallback;
}

// Copies the record out, so the result does not hang on the pointers into the caller's list.
std::optional<ProjectActionItem> newestCreated(const QList<const ProjectActionItem*>& chosen) {
    // Candidates arrive newest created first.
    return chosen.isEmpty() ? std::nullopt : std::optional<ProjectActionItem>(*chosen.first());
}

} // namespace

bool desktopHasProgrammeSnapshot(const ProjectActionItem& record) {
    return std::any_of(record.clientJournal.cbegin(), record.clientJournal.cend(), isProgrammeSnapshotEntry);
}

std::optional<Json> desktopLatestProgrammeSnapshotEntry(const ProjectActionItem& record) {
    // Walks the journal backwards: the latest entry is the last one by position, whatever dates
    // the entries carry.
    for (auto entry = record.clientJournal.crbegin(); entry != record.clientJournal.crend(); ++entry) {
        if (isProgrammeSnapshotEntry(*entry)) {
            return json::object(*entry);
        }
    }
    return std::nullopt;
}

std::optional<int> desktopSnapshotWeekNumber(const std::optional<Json>& entry) {
    if (!entry) {
        return std::nullopt;
    }
    const Json& value = json::member(*entry, "week_number");
    if (value.is_number_integer()) {
        const qint64 whole = value.get<qint64>();
        // The range is checked in 64 bits, before the cast could cut the value down to a different
        // week.
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(whole);
    }
    if (value.is_number()) {
        const double rounded = std::round(value.get<double>());
        // Rounding leaves NaN and infinity as they are, and casting those or an oversized value to
        // int would be undefined. A stored 12.5 gives week 13.
        if (!std::isfinite(rounded) || std::abs(rounded) > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(rounded);
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const QString text = json::toQString(value.get<std::string>()).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const int whole = text.toInt(&ok);
    // "12" is read directly; "Week 12" fails toInt and is left to desktopWeekNumberFromText.
    return ok ? std::optional<int>(whole) : desktopWeekNumberFromText(text);
}

std::optional<ProjectActionItem> desktopProgrammeSnapshotSourceForMeta(const QList<ProjectActionItem>& items,
                                                                       const DateTime& visitDate,
                                                                       const QString& siteReportId,
                                                                       std::optional<int> weekNumber,
                                                                       bool allowDateFallbackWithWeek) {
    QList<const ProjectActionItem*> candidates;
    for (const ProjectActionItem& item : items) {
        if (item.tags.contains(QStringLiteral("programme-update")) && desktopHasProgrammeSnapshot(item)) {
            candidates << &item;
        }
    }
    // The later steps rely on this order: the id search returns its first hit and newestCreated
    // takes the first of the chosen, so both give the most recently created match.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ProjectActionItem* a, const ProjectActionItem* b) { return b->createdAt < a->createdAt; });
    if (candidates.isEmpty()) {
        return std::nullopt;
    }

    const QString id = siteReportId.trimmed();
    if (!id.isEmpty()) {
        const QString tag = siteReportTagFor(id);
        for (const ProjectActionItem* candidate : candidates) {
            const std::optional<Json> entry = desktopLatestProgrammeSnapshotEntry(*candidate);
            const QString named = entry ? json::textOr(json::member(*entry, "site_report_id")) : QString();
            // Either link is enough: the visit's tag on the record, or the visit's id inside its
            // latest snapshot entry.
            if (candidate->tags.contains(tag) || (!named.isEmpty() && named == id)) {
                return *candidate;
            }
        }
        // No snapshot names the visit: it may still be found by its week or its day.
    }

    QList<const ProjectActionItem*> chosen;
    if (weekNumber) {
        for (const ProjectActionItem* candidate : candidates) {
            // weekNumber holds a value here, so a snapshot without a readable week cannot match.
            if (desktopSnapshotWeekNumber(desktopLatestProgrammeSnapshotEntry(*candidate)) == weekNumber) {
                chosen << candidate;
            }
        }
        // When the search goes on past this point `chosen` is still empty, so the day search does
        // not mix in week matches.
        if (!chosen.isEmpty() || !allowDateFallbackWithWeek) {
            return newestCreated(chosen);
        }
    }

    if (!visitDate.isValid()) {
        return std::nullopt;
    }
    const QDate visitDay = visitDate.toLocal().date();
    for (const ProjectActionItem* candidate : candidates) {
        // An entry without a readable "visit_date" is placed by the record's raisedAt here, but by
        // its createdAt in the wider search below.
        const DateTime day = snapshotTime(desktopLatestProgrammeSnapshotEntry(*candidate), candidate->raisedAt);
        if (day.isValid() && day.toLocal().date() == visitDay) {
            chosen << candidate;
        }
    }
    if (chosen.isEmpty()) {
        // The last resort accepts anything up to the final millisecond of the visit's local day.
        // Among those the most recently created record wins, not the nearest date: for a visit on
        // 10 March, a snapshot dated 3 March but created after one dated 7 March is chosen.
        const DateTime endOfDay = DateTime::fromQDateTime(QDateTime(visitDay, QTime(23, 59, 59, 999)));
        for (const ProjectActionItem* candidate : candidates) {
            const DateTime time = snapshotTime(desktopLatestProgrammeSnapshotEntry(*candidate), candidate->createdAt);
            if (time.isValid() && !(endOfDay < time)) {
                chosen << candidate;
            }
        }
    }
    return newestCreated(chosen);
}

std::optional<Json> linkedProgrammeSnapshotEntry(const std::optional<ProjectActionItem>& source,
                                                 const std::optional<QString>& siteReportId, std::optional<int> weekNumber,
                                                 const std::optional<DateTime>& visitDate) {
    if (!source) {
        return std::nullopt;
    }
    // This is a copy, so the keys set below do not reach the source's journal. A key whose
    // argument is absent keeps the value the snapshot already had.
    std::optional<Json> entry = desktopLatestProgrammeSnapshotEntry(*source);
    if (!entry) {
        return std::nullopt;
    }
    if (siteReportId && !siteReportId->trimmed().isEmpty()) {
        (*entry)["site_report_id"] = siteReportId->toStdString();
    }
    if (weekNumber) {
        (*entry)["week_number"] = *weekNumber;
    }
    if (visitDate && visitDate->isValid()) {
        (*entry)["visit_date"] = visitDate->toLocal().toQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    }
    return entry;
}

std::optional<ProjectActionItem> desktopProgrammeSnapshotSourceForReport(const ProjectActionItem& visit,
                                                                         const QList<ProjectActionItem>& items) {
    if (desktopHasProgrammeSnapshot(visit)) {
        return visit;
    }
    // The date fallback stays off here: a visit with a week number that no candidate carries gets
    // no source, even if a snapshot shares its day.
    return desktopProgrammeSnapshotSourceForMeta(items, visit.raisedAt, visit.id, desktopSiteReportWeekNumber(visit));
}

} // namespace corvane::reports
