/*
 * Works out what a commercial page shows while its project loads, fails or reloads.
 * takeProjectValue maintains the pair of state and project, and projectPageForm reads that same
 * pair, so a project already held outranks whatever the latest state says.
 */
#include "features/commercial/presentation/project_page_form.h"

namespace corvane::commercial {

bool takeProjectValue(const AsyncValue<projects::Project>& value, AsyncValue<projects::Project>& state,
                      std::optional<projects::Project>& project) {
    // With no project held yet, even a value without data is taken: a first load that fails has to
    // reach `state` for its error to be shown.
    if (project && !value.hasData()) {
        return false;
    }
    state = value;
    if (const projects::Project* loaded = value.valueIfAny()) {
        project = *loaded;
    }
    return true;
}

std::pair<ProjectPageForm, QString> projectPageForm(const AsyncValue<projects::Project>& state,
                                                    const std::optional<projects::Project>& project) {
    // A failure never stands over a project (takeProjectValue keeps the project instead).
    if (state.hasError() && !project) {
        return {ProjectPageForm::ProjectFailed, state.errorMessage()};
    }
    // Tested before the loading fallback, so a held project stays on screen whatever `state`
    // reports.
    if (project) {
        return {ProjectPageForm::Loaded, project->projectName};
    }
    return {ProjectPageForm::ProjectLoading, QString()};
}

DesktopPortalShell::Options projectPageShellOptions(QString title, QString route, QString projectId) {
    DesktopPortalShell::Options options;
    options.title = std::move(title);
    options.currentRoute = std::move(route);
    options.projectId = std::move(projectId);
    options.showProjectSidebar = false;
    options.homeRoute = QStringLiteral("/dashboard");
    options.actionsWidthFactor = 0.48;
    options.actionsBreakpoint = 980;
    options.scrollable = true;
    return options;
}

} // namespace corvane::commercial
