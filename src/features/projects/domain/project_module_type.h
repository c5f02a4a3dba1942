#pragma once

#include <QString>

#include <optional>

namespace corvane::projects {

// The project modules that start from the module setup page, in their order.
enum class ProjectModuleType { programme, commercial, variations, projectEvents, reports };

// "Programme", "Commercial", "Variations", "Project Events", "Reports".
QString projectModuleLabel(ProjectModuleType module);
// What the generic set-up creates: "programme", "commercial setup", "variation register", ...
QString projectModuleNoun(ProjectModuleType module);
// The module's own route for the project ("/projects/<id>/delay-log" for the project events).
QString projectModuleRoute(const QString& projectId, ProjectModuleType module);

// The texts of the generic set-up of one module (every module but the programme).
struct ProjectModuleSetupTexts {
    QString statusBody;
    QString startBlank;
    QString duplicate;
    QString nextStep;
};
// For the project named `projectName`; the programme has none of its own and answers the
// commercial set-up's texts.
ProjectModuleSetupTexts projectModuleSetupTexts(ProjectModuleType module, const QString& projectName);

// The programme builder's route of the project: "/projects/<id>/programme/builder", with the
// query "mode", "source" and, when the setup came from the dashboard's programme breakdown,
// "from=dashboard-breakdown&type=programme", in that order; no query without any of them.
QString programmeBuilderRouteFor(const QString& projectId, const std::optional<QString>& mode,
                                 const std::optional<QString>& source, bool fromDashboardBreakdown);

} // namespace corvane::projects
