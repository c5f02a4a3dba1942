/*
 * Stateless rules that turn routes and widths into navigation targets, labels and padding. The
 * back target and its tooltip test the project routes separately but in the same way, so a change
 * to one needs the matching change in the other.
 */
#include "shared/portal_shell/portal_shell_rules.h"

namespace corvane {

namespace {

bool hasProject(const std::optional<QString>& projectId) {
    // A missing id and an empty one both count as no project, so no route is built from an empty
    // id.
    return projectId && !projectId->isEmpty();
}

} // namespace

QString portalRoutePath(const QString& route) {
    const qsizetype query = route.indexOf(QLatin1Char('?'));
    return query < 0 ? route : route.left(query);
}

std::optional<QString> portalBackRoute(const QString& currentRoute, const std::optional<QString>& projectId,
                                       const std::optional<QString>& backRoute) {
    // A given route wins over every rule below, even on the dashboard.
    if (backRoute) {
        return backRoute;
    }
    if (currentRoute == QLatin1String("/dashboard")) {
        return std::nullopt;
    }
    if (hasProject(projectId)) {
        const QString projectRoute = QStringLiteral("/projects/") + *projectId;
        if (currentRoute == projectRoute) {
            return QStringLiteral("/projects");
        }
        // The added slash stops one id from matching another that it begins: for "P1",
        // "/projects/P1/reports" leads back to "/projects/P1", while "/projects/P12" does not.
        if (currentRoute.startsWith(projectRoute + QLatin1Char('/'))) {
            return projectRoute;
        }
    }
    return QStringLiteral("/dashboard");
}

QString portalBackTooltip(const QString& currentRoute, const std::optional<QString>& projectId,
                          const std::optional<QString>& backTooltip) {
    if (backTooltip) {
        return *backTooltip;
    }
    if (hasProject(projectId)) {
        const QString projectRoute = QStringLiteral("/projects/") + *projectId;
        if (currentRoute == projectRoute) {
            return QStringLiteral("Back to project register");
        }
        if (currentRoute.startsWith(projectRoute + QLatin1Char('/'))) {
            return QStringLiteral("Back to project overview");
        }
    }
    if (currentRoute == QLatin1String("/projects")) {
        return QStringLiteral("Back to dashboard");
    }
    return QStringLiteral("Back");
}

// The limits belong to the wider step: 899 gives 18, 900 gives 24 and 1400 gives 30.
int portalBodySidePadding(int bodyWidth) {
    if (bodyWidth < 900) {
        return 18;
    }
    return bodyWidth < 1400 ? 24 : 30;
}

bool isPortalDashboardLook(const QString& currentRoute, const QString& title) {
    return currentRoute == QLatin1String("/dashboard") && title == QLatin1String("Dashboard");
}

bool isPortalNavEntrySelected(const QString& target, const QString& currentRoute) {
    // Queries are dropped on both sides, so entries that differ only in their query are selected
    // together.
    return portalRoutePath(target) == portalRoutePath(currentRoute);
}

} // namespace corvane
