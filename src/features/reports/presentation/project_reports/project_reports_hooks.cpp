/*
 * Keeps one process-wide set of report hooks in a function-local static, created on first use,
 * read by reference and replaced whole by the setter.
 */
#include "features/reports/presentation/project_reports/project_reports_hooks.h"

namespace corvane::reports {

namespace {

ProjectReportsHooks& registeredProjectReportsHooks() {
    static ProjectReportsHooks hooks;
    return hooks;
}

} // namespace

const ProjectReportsHooks& projectReportsHooks() { return registeredProjectReportsHooks(); }

void setProjectReportsHooks(ProjectReportsHooks hooks) { registeredProjectReportsHooks() = std::move(hooks); }

} // namespace corvane::reports
