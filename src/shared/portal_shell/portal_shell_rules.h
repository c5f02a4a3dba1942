#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The route's path without its query ("/projects/P/reports?section=x" -> "/projects/P/reports").
QString portalRoutePath(const QString& route);

// Where the portal's back button leads: the explicit route, none on the dashboard, the project
// register from a project's own route, the project's route from any page under it, else the
// dashboard.
std::optional<QString> portalBackRoute(const QString& currentRoute, const std::optional<QString>& projectId,
                                       const std::optional<QString>& backRoute);

// The back button's tooltip for the same cases.
QString portalBackTooltip(const QString& currentRoute, const std::optional<QString>& projectId,
                          const std::optional<QString>& backTooltip);

// The body's left and right padding for the body's width: 18 below 900, 24 below 1400, else 30.
int portalBodySidePadding(int bodyWidth);

// The dashboard's own look: its route with the title "Dashboard".
bool isPortalDashboardLook(const QString& currentRoute, const QString& title);

// A sidebar entry is selected when its target's path equals the current route's path.
bool isPortalNavEntrySelected(const QString& target, const QString& currentRoute);

} // namespace corvane
