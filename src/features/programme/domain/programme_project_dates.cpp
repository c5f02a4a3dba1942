/*
 * Takes the latest finish among the named activities and pairs it with the start-on-site date.
 */
#include "features/programme/domain/programme_project_dates.h"

#include "features/programme/domain/planner_summary_rows.h"
#include "features/programme/domain/start_on_site_date.h"

namespace corvane::programme {

std::optional<ProgrammeProjectDates> programmeProjectDates(const QList<PlannerItem>& rows,
                                                           const std::optional<int>& anchorId,
                                                           const QDate& today) {
    const PlannerSummaryRows summaries(rows);
    std::optional<QDate> finish;
    // Blank-named rows are skipped for the finish only; startOnSiteDate() below still receives the
    // full list.
    for (const PlannerItem& row : summaries.activeTasks()) {
        if (row.name().trimmed().isEmpty()) {
            continue;
        }
        if (!finish || row.endDate() > *finish) {
            finish = row.endDate();
        }
    }
    // Without a finish there is no result, so the start is not worked out either.
    if (!finish) {
        return std::nullopt;
    }
    return ProgrammeProjectDates{startOnSiteDate(rows, summaries, anchorId, today), *finish};
}

} // namespace corvane::programme
