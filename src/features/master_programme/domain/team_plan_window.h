#pragma once

#include <QDate>
#include <QList>

namespace corvane::projects {
struct Project;
}

namespace corvane::master_programme {

// Days in which a defects-period project is planned on the team plan; both ends included.
struct TeamPlanWindow {
    QDate start;
    QDate end;

    // Whether the window shares at least one day with first … last.
    bool overlaps(const QDate& first, const QDate& last) const;

    bool operator==(const TeamPlanWindow&) const = default;
};

// The first eight weeks from the defects start (else the forecast, else the proposed handover),
// and the three weeks up to the defects end, or up to today once that end has passed; earliest
// start first.
QList<TeamPlanWindow> defectsTeamPlanWindows(const projects::Project& project, const QDate& today);
// As above, with today from the process clock.
QList<TeamPlanWindow> defectsTeamPlanWindows(const projects::Project& project);

} // namespace corvane::master_programme
