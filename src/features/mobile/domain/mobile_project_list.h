#pragma once

#include "features/mobile/domain/mobile_site_navigation.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <optional>

// What the site app's narrow project list shows, without drawing it: which projects it holds,
// its counts, the category and search it lists by, their order and a card's defects alert.
namespace corvane::mobile {

// Active, defects period, completed and planned projects; on-hold ones never appear.
QList<projects::Project> mobileSiteProjects(const QList<projects::Project>& projects);

struct MobileProjectCounts {
    int active = 0;
    int defects = 0;
    int planned = 0;
};
MobileProjectCounts mobileProjectCounts(const QList<projects::Project>& siteProjects);

// Active 0, defects period 1, planned 2, on hold 3, completed 4.
int mobileProjectStatusRank(projects::ProjectStatus status);
// Site projects passing the filter and whose search text holds the trimmed, lower-cased query;
// by status rank, then by name code unit by code unit.
QList<projects::Project> mobileShownProjects(const QList<projects::Project>& siteProjects, MobileProjectFilter filter,
                                             const QString& searchText);

// A defects-period project's alert ("Date not set", "Overdue 03 Sep", "Arrange meeting 03 Sep",
// "Defects end 03 Sep"), counted from the start of today (Clock); none for other statuses.
std::optional<QString> mobileDefectsAlertLabel(const projects::Project& project);
quint32 mobileDefectsAlertColor(const projects::Project& project);

// A card's subtitle: "Job no. " + job number and the site address, those not blank, joined by
// "  ·  "; empty when both are blank.
QString mobileProjectCardSubtitle(const projects::Project& project);
// "Starts dd MMM yy" for a project not in its defects period, "Release dd MMM yy" for one in it;
// none when that date is missing.
std::optional<QString> mobileProjectDatePill(const projects::Project& project);

} // namespace corvane::mobile
