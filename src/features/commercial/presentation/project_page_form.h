#pragma once

#include "core/state/async_value.h"
#include "features/projects/domain/project.h"
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QString>

#include <optional>
#include <utility>

namespace corvane::commercial {

// Which form of its portal shell a project's commercial page shows: the project loading, the
// project failed, or the page itself.
enum class ProjectPageForm { ProjectLoading, ProjectFailed, Loaded };

// Takes a new value of the page's project into `state` and `project`. While the project reloads
// (after each save and sync pulse) the page keeps the project it has, and a later failed reload
// does not take it away: false then, and nothing changed.
bool takeProjectValue(const AsyncValue<projects::Project>& value, AsyncValue<projects::Project>& state,
                      std::optional<projects::Project>& project);

// The form for the page's project, with what tells two of one form apart (the project's name or
// the error): the shell is built again when this changes.
std::pair<ProjectPageForm, QString> projectPageForm(const AsyncValue<projects::Project>& state,
                                                    const std::optional<projects::Project>& project);

// The shell of a project's commercial page, in any of its forms: its title, the dashboard behind
// the logo, no project sidebar.
DesktopPortalShell::Options projectPageShellOptions(QString title, QString route, QString projectId);

} // namespace corvane::commercial
