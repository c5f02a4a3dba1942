#pragma once

#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <optional>

// What the site app's shell and its navigation pane decide without drawing: its screens, the
// project filter, which projects the pane lists and which of them match a search.
namespace corvane::mobile {

// The screens of a selected project; the hub leads to the others.
enum class MobileSiteScreen { ProjectHub, SiteNotes, DailyDiary, PhotoLog, SiteSurvey, SnagList, Variations, Reports, Programme };
QList<MobileSiteScreen> allMobileSiteScreens();
// The value's own name ("projectHub", "siteNotes", …).
QString mobileSiteScreenName(MobileSiteScreen screen);

// The project list's and the pane's filter, in declaration order.
enum class MobileProjectFilter { All, Active, Defects, Planned };
QList<MobileProjectFilter> allMobileProjectFilters();
// "all", "active", "defects", "planned".
QString mobileProjectFilterName(MobileProjectFilter filter);
QString mobileProjectFilterLabel(MobileProjectFilter filter);
quint32 mobileProjectFilterColour(MobileProjectFilter filter);
bool mobileProjectPassesFilter(const projects::Project& project, MobileProjectFilter filter);

// One entry of the short-window pane: a screen with its icon glyph and label.
struct MobileNavigationEntry {
    MobileSiteScreen screen;
    QString icon;
    QString label;
};
// The nine entries in pane order.
QList<MobileNavigationEntry> mobileNavigationEntries();

// The pane's projects: active, planned, defects period and completed ones (on-hold left out)
// plus the selected one whatever its status, sorted by name code unit by code unit.
QList<projects::Project> mobilePaneProjects(const QList<projects::Project>& projects,
                                            const std::optional<QString>& selectedProjectId);
// Name, job number, client and site address (those present) joined by spaces, lower-cased.
QString mobileProjectSearchText(const projects::Project& project);
// Pane projects passing the filter whose search text holds the trimmed, lower-cased query.
QList<projects::Project> mobileMatchingProjects(const QList<projects::Project>& paneProjects, MobileProjectFilter filter,
                                                const QString& searchText);
// "1 project", "3 projects", and " found" while a search text is entered.
QString mobileProjectCountLine(int count, const QString& searchText);

} // namespace corvane::mobile
