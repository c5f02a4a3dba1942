/*
 * Finds a chosen project by id with a linear scan and returns a copy, which stays valid when the
 * list changes.
 */
#include "features/projects/presentation/project_module_setup_state.h"

namespace corvane::projects {

std::optional<Project> selectedSourceProject(const QList<Project>& sources, const std::optional<QString>& selectedId) {
    if (!selectedId) {
        return std::nullopt;
    }
    for (const Project& project : sources) {
        if (project.id == *selectedId) {
            return project;
        }
    }
    return std::nullopt;
}

} // namespace corvane::projects
