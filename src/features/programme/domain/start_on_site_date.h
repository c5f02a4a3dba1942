#pragma once

#include "features/programme/domain/insertion_ordered_set.h"
#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/programme_working_calendar.h"

#include <QDate>
#include <QHash>
#include <QList>

#include <optional>

// The start-on-site date of a programme, the rows that may anchor it, and moving the whole
// programme by calendar days.
namespace corvane::programme {

class PlannerSummaryRows;

// The start-on-site date each row would give as the anchor: a summary with rows that are not
// sections gives their earliest start, any other row its own start. Built in one pass.
class StartOnSiteDates {
public:
    StartOnSiteDates(const QList<PlannerItem>& rows, const PlannerSummaryRows& summaries);
    QDate forItem(const PlannerItem& row) const;

private:
    const PlannerSummaryRows& m_summaries;
    QHash<int, QDate> m_earliestMemberStart;
};

// The earliest start of the rows that are not summaries; of all rows when every row is one;
// today for no rows.
QDate programmeStartDate(const QList<PlannerItem>& rows, const PlannerSummaryRows& summaries,
                         const QDate& today);

// The anchor row's date when a row has the anchor id; else the date the rows' wording gives;
// else the programme start.
QDate startOnSiteDate(const QList<PlannerItem>& rows, const PlannerSummaryRows& summaries,
                      const std::optional<int>& anchorId, const QDate& today);

// The rows offered as the anchor: each summary by order (whatever its name) followed by its
// named rows by order, then the named rows without a summary by order. Rows whose summary is
// no summary row are not offered.
QList<PlannerItem> programmeItemsForAnchorSelection(const QList<PlannerItem>& rows,
                                                    const PlannerSummaryRows& summaries);

// Moves every date of the programme by `days` calendar days: every row's dates, baselines and
// bars, the extra working dates and the shut-down periods. Nothing else changes (links, the
// movement log and the anchor stay) and nothing is refitted to the calendar.
void shiftProgrammeDatesBy(QList<PlannerItem>& rows, InsertionOrderedSet<QDate>& extraWorkingDates,
                           QList<NonWorkingPeriod>& nonWorkingPeriods, int days);

} // namespace corvane::programme
