/*
 * Settles on one start date for a programme from its rows, lists the rows that can be picked as
 * its anchor, and moves the whole programme in time. startOnSiteDate tries its sources in turn:
 * the anchor row through StartOnSiteDates, then the rows' wording, then programmeStartDate. The
 * shift works on the caller's lists in place and asks none of these functions for a date.
 */
#include "features/programme/domain/start_on_site_date.h"

#include "features/programme/domain/planner_summary_rows.h"
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/domain/start_on_site_anchor.h"

#include <algorithm>

namespace corvane::programme {

// Keeps a reference to the summaries, so they must outlive this object; the rows are only read
// here.
StartOnSiteDates::StartOnSiteDates(const QList<PlannerItem>& rows, const PlannerSummaryRows& summaries)
    : m_summaries(summaries) {
    for (const PlannerItem& row : rows) {
        // A section's own start must not count as a member's, or a nested heading could pull its
        // parent's date earlier.
        if (row.type() == ItemType::section || !row.sectionId()) {
            continue;
        }
        auto found = m_earliestMemberStart.find(*row.sectionId());
        if (found == m_earliestMemberStart.end()) {
            m_earliestMemberStart.insert(*row.sectionId(), row.startDate());
        } else if (row.startDate() < *found) {
            *found = row.startDate();
        }
    }
}

QDate StartOnSiteDates::forItem(const PlannerItem& row) const {
    // A summary dated 1 June with members starting on 8 and 10 June gives 8 June; one with no
    // members keeps 1 June.
    if (m_summaries.isSummary(row)) {
        const auto found = m_earliestMemberStart.constFind(row.id());
        if (found != m_earliestMemberStart.cend()) {
            return *found;
        }
    }
    return row.startDate();
}

QDate programmeStartDate(const QList<PlannerItem>& rows, const PlannerSummaryRows& summaries,
                         const QDate& today) {
    std::optional<QDate> earliest;
    std::optional<QDate> earliestOfAll;
    for (const PlannerItem& row : rows) {
        // Covers a programme made of summaries alone, where the second test never passes.
        if (!earliestOfAll || row.startDate() < *earliestOfAll) {
            earliestOfAll = row.startDate();
        }
        if (!summaries.isSummary(row) && (!earliest || row.startDate() < *earliest)) {
            earliest = row.startDate();
        }
    }
    return earliest.value_or(earliestOfAll.value_or(today));
}

QDate startOnSiteDate(const QList<PlannerItem>& rows, const PlannerSummaryRows& summaries,
                      const std::optional<int>& anchorId, const QDate& today) {
    // An id that no row carries is no error: the search falls through to the wording.
    if (anchorId) {
        for (const PlannerItem& row : rows) {
            if (row.id() == *anchorId) {
                return StartOnSiteDates(rows, summaries).forItem(row);
            }
        }
    }
    if (const auto byName = programmeAnchorDate(rows)) {
        return *byName;
    }
    return programmeStartDate(rows, summaries, today);
}

QList<PlannerItem> programmeItemsForAnchorSelection(const QList<PlannerItem>& rows,
                                                    const PlannerSummaryRows& summaries) {
    QHash<int, QList<PlannerItem>> membersBySummary;
    QList<PlannerItem> loose;
    for (const PlannerItem& row : rows) {
        if (summaries.isSummary(row) || row.name().trimmed().isEmpty()) {
            continue;
        }
        if (row.sectionId()) {
            // Grouped by the id alone; a group whose id is not among the sections is never fetched
            // below, so its rows drop out.
            membersBySummary[*row.sectionId()].append(row);
        } else {
            loose.append(row);
        }
    }
    QList<PlannerItem> offered;
    for (const PlannerItem& summary : summaries.sections()) {
        offered.append(summary);
        QList<PlannerItem> members = membersBySummary.value(summary.id());
        sortByOrder(members);
        offered.append(members);
    }
    sortByOrder(loose);
    offered.append(loose);
    return offered;
}

void shiftProgrammeDatesBy(QList<PlannerItem>& rows, InsertionOrderedSet<QDate>& extraWorkingDates,
                           QList<NonWorkingPeriod>& nonWorkingPeriods, int days) {
    if (days == 0) {
        return;
    }
    const auto moved = [days](const QDate& date) {
        return addProgrammeCalendarDays(date, days);
    };
    for (PlannerItem& row : rows) {
        // The bars move by the same number of days as the row, so they keep their place within its
        // dates.
        QList<TaskSegment> bars = row.segments();
        for (TaskSegment& bar : bars) {
            bar.startDate = moved(bar.startDate);
            bar.endDate = moved(bar.endDate);
        }
        row = row.copyWith({.startDate = moved(row.startDate()),
                            .endDate = moved(row.endDate()),
                            .baselineStartDate = moved(row.baselineStartDate()),
                            .baselineEndDate = moved(row.baselineEndDate()),
                            .segments = bars});
    }
    // A fresh set is needed: with 1 and 2 June moved by one day in place, the first would collide
    // with the second before that one had moved.
    InsertionOrderedSet<QDate> dates;
    for (const QDate& date : extraWorkingDates) {
        dates.insert(moved(date));
    }
    extraWorkingDates = dates;
    for (NonWorkingPeriod& period : nonWorkingPeriods) {
        period.startDate = moved(period.startDate);
        period.endDate = moved(period.endDate);
    }
}

} // namespace corvane::programme
