/*
 * Gives the date ranges in which a project in its defects period is planned: one after the defects
 * period opens and one before it ends. Either can be missing, so the list holds none, one or two
 * windows, and they may overlap.
 */
#include "features/master_programme/domain/team_plan_window.h"

#include "core/time/calendar.h"
#include "core/time/clock.h"
#include "features/projects/domain/project.h"

#include <algorithm>

namespace corvane::master_programme {

namespace {

constexpr int kTeamPlanOpeningWindowDays = 56;
constexpr int kTeamPlanClosingWindowDays = 21;

} // namespace

bool TeamPlanWindow::overlaps(const QDate& first, const QDate& last) const {
    // Written as "neither lies wholly before the other", so touching on a single day counts as
    // overlap.
    return !(start > last) && !(end < first);
}

QList<TeamPlanWindow> defectsTeamPlanWindows(const projects::Project& project, const QDate& today) {
    QList<TeamPlanWindow> windows;
    const std::optional<DateTime>& anchor = project.defectsStartDate     ? project.defectsStartDate
                                            : project.forecastHandoverDate ? project.forecastHandoverDate
                                                                           : project.proposedHandoverDate;
    if (anchor && anchor->isValid()) {
        const QDate opening = anchor->date();
        windows.append({opening, calendar::addDays(opening, kTeamPlanOpeningWindowDays)});
    }
    if (project.defectsEndDate && project.defectsEndDate->isValid()) {
        const QDate end = project.defectsEndDate->date();
        // The start stays tied to the defects end while the window's end moves with today. With
        // the end on day 100 and today on day 110 the window is 79 to 110; with today on day 90 it
        // is 79 to 100.
        windows.append({calendar::addDays(end, -kTeamPlanClosingWindowDays), end < today ? today : end});
    }
    std::stable_sort(windows.begin(), windows.end(),
                     [](const TeamPlanWindow& a, const TeamPlanWindow& b) { return a.start < b.start; });
    return windows;
}

QList<TeamPlanWindow> defectsTeamPlanWindows(const projects::Project& project) {
    // The date is read from the clock on each call, so results can change from one day to the
    // next.
    return defectsTeamPlanWindows(project, Clock::instance().today());
}

} // namespace corvane::master_programme
