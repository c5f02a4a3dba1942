/*
 * Keeps a project's site-manager cover as a list of inclusive date ranges, reads and writes them
 * as JSON, and works out how the list changes when cover is given to someone. Both replace
 * functions build a new list and leave the input alone: they cut each affected range around the
 * new dates and sort at the end, because the pieces are not appended in date order. The gap search
 * clips ranges to a window and walks them by start. Because both ends count, neighbouring ranges
 * meet one day apart, hence the steps of one day throughout.
 */
#include "features/master_programme/domain/site_manager_cover_period.h"
#include "features/programme/domain/person_name_key.h"

#include "core/time/calendar.h"
#include "features/programme/domain/state_json_values.h"

#include <algorithm>

namespace corvane::master_programme {

namespace {

void sortByStart(QList<SiteManagerCoverPeriod>& periods) {
    std::stable_sort(periods.begin(), periods.end(),
                     [](const SiteManagerCoverPeriod& a, const SiteManagerCoverPeriod& b) {
                         return a.startDate < b.startDate;
                     });
}

} // namespace

bool SiteManagerCoverPeriod::covers(const QDate& date) const {
    return date.isValid() && date >= startDate && date <= endDate;
}

bool SiteManagerCoverPeriod::overlaps(const QDate& from, const QDate& to) const {
    return startDate <= to && endDate >= from;
}

Json SiteManagerCoverPeriod::toJson() const {
    Json out = Json::object();
    out["managerName"] = managerName.toStdString();
    out["startDate"] = programme::detail::stateDateText(startDate);
    out["endDate"] = programme::detail::stateDateText(endDate);
    return out;
}

// The name is trimmed before the blank check, so a name of spaces only is rejected too. The order
// of the two dates is not checked here, so a period that ends before it starts still loads.
std::optional<SiteManagerCoverPeriod> SiteManagerCoverPeriod::fromJson(const Json& value) {
    const QString name = json::text(json::member(value, "managerName")).value_or(QString()).trimmed();
    const QDate start =
        calendar::parseIsoDate(json::text(json::member(value, "startDate")).value_or(QString()));
    const QDate end = calendar::parseIsoDate(json::text(json::member(value, "endDate")).value_or(QString()));
    if (name.isEmpty() || !start.isValid() || !end.isValid()) {
        return std::nullopt;
    }
    return SiteManagerCoverPeriod{name, start, end};
}

QList<SiteManagerCoverPeriod> replaceSiteManagerCoverPeriod(const QList<SiteManagerCoverPeriod>& periods,
                                                            const SiteManagerCoverPeriod& newPeriod) {
    QList<SiteManagerCoverPeriod> result;
    for (const SiteManagerCoverPeriod& period : periods) {
        if (!period.overlaps(newPeriod.startDate, newPeriod.endDate)) {
            result.append(period);
            continue;
        }
        // What is left of an overlapped period survives on either side, and both tests can hold at
        // once: 1 to 31 January with a new period of 10 to 12 leaves 1 to 9 and 13 to 31. A period
        // wholly inside the new dates passes neither test and disappears.
        if (period.startDate < newPeriod.startDate) {
            result.append({period.managerName, period.startDate, calendar::addDays(newPeriod.startDate, -1)});
        }
        if (period.endDate > newPeriod.endDate) {
            result.append({period.managerName, calendar::addDays(newPeriod.endDate, 1), period.endDate});
        }
    }
    result.append(newPeriod);
    sortByStart(result);
    return result;
}

QList<SiteManagerCoverPeriod> replaceNamedSiteManagerCoverPeriod(const QString& coverName, const QDate& end,
                                                                 const QString& managerName,
                                                                 const QList<SiteManagerCoverPeriod>& periods,
                                                                 const QDate& start) {
    const QString target = programme::personNameKey(managerName);
    const QString replacement = coverName.trimmed();
    // The list comes back exactly as given here, not even sorted.
    if (target.isEmpty() || replacement.isEmpty() || end < start) {
        return periods;
    }
    QList<SiteManagerCoverPeriod> result;
    for (const SiteManagerCoverPeriod& period : periods) {
        if (programme::personNameKey(period.managerName) != target || !period.overlaps(start, end)) {
            result.append(period);
            continue;
        }
        // Only days the named manager already holds change hands. For a period of 1 to 10 January
        // and cover from 8 to 15, the manager keeps 1 to 7 and the cover gets 8 to 10; 11 to 15
        // gain nobody from this period.
        const QDate overlapStart = std::max(period.startDate, start);
        const QDate overlapEnd = std::min(period.endDate, end);
        const QDate beforeEnd = calendar::addDays(overlapStart, -1);
        if (period.startDate <= beforeEnd) {
            result.append({period.managerName, period.startDate, beforeEnd});
        }
        result.append({replacement, overlapStart, overlapEnd});
        const QDate afterStart = calendar::addDays(overlapEnd, 1);
        if (afterStart <= period.endDate) {
            result.append({period.managerName, afterStart, period.endDate});
        }
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const SiteManagerCoverPeriod& a, const SiteManagerCoverPeriod& b) {
                         if (a.startDate != b.startDate) {
                             return a.startDate < b.startDate;
                         }
                         return a.managerName < b.managerName;
                     });
    return result;
}

// The end comes before the start in the parameter list and both are dates, so swapped arguments
// still compile; they then give no gaps unless the two are equal.
QList<SiteManagerCoverGap> uncoveredSiteManagerCoverRanges(const QList<SiteManagerCoverPeriod>& periods,
                                                           const QDate& end, const QDate& start) {
    QList<SiteManagerCoverGap> gaps;
    if (!start.isValid() || !end.isValid() || end < start) {
        return gaps;
    }
    QList<SiteManagerCoverGap> clipped;
    for (const SiteManagerCoverPeriod& period : periods) {
        if (period.overlaps(start, end)) {
            clipped.append({std::max(period.startDate, start), std::min(period.endDate, end)});
        }
    }
    std::stable_sort(
        clipped.begin(), clipped.end(),
        [](const SiteManagerCoverGap& a, const SiteManagerCoverGap& b) { return a.start < b.start; });
    // The cursor is the first day not yet known to be covered. For a window of 1 to 10 with cover
    // on 3 to 4 and 4 to 6, it yields the gap 1 to 2, moves to 5, then to 7, and the tail 7 to 10
    // is added after the loop.
    QDate cursor = start;
    for (const SiteManagerCoverGap& range : clipped) {
        if (cursor > end) {
            break;
        }
        if (cursor < range.start) {
            gaps.append({cursor, calendar::addDays(range.start, -1)});
        }
        // Taking the larger date stops a short range nested in a longer one from pulling the
        // cursor back: after 1 to 10, a range of 3 to 5 leaves it at 11.
        cursor = std::max(cursor, calendar::addDays(range.end, 1));
    }
    if (cursor <= end) {
        gaps.append({cursor, end});
    }
    return gaps;
}

} // namespace corvane::master_programme
