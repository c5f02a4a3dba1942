#pragma once

#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::projects {

// What the module setup page holds while it is open: nothing of it is stored.
struct ProjectModuleSetupState {
    std::optional<QString> selectedSourceProjectId;
    bool started = false;
    bool duplicated = false;
    bool importing = false;
};

// The first project of `sources` with the selected id; none when nothing is selected or the
// list no longer holds it.
std::optional<Project> selectedSourceProject(const QList<Project>& sources, const std::optional<QString>& selectedId);

} // namespace corvane::projects
