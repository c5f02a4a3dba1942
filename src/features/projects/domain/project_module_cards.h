#pragma once

#include <QList>
#include <QString>

namespace corvane::projects {

enum class ProjectModuleGroup { Operations, Commercial };

// One card of the project overview's module launcher.
struct ProjectModuleCard {
    ProjectModuleGroup group = ProjectModuleGroup::Operations;
    QString title;
    QString description;
    QString route;
    // Whether the project record travels with the navigation.
    bool handsOnProject = false;
};

// The sixteen cards, Operations then Commercial, each group in its order, with the routes of
// `projectId`. Every card is always offered: none depends on role, status or settings.
QList<ProjectModuleCard> projectModuleCards(const QString& projectId);

// The review log opens above the overview so that back returns to it; every other module
// replaces it.
bool opensAboveOverview(const QString& route);

} // namespace corvane::projects
