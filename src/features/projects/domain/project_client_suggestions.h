#pragma once

// The known clients the project form offers under its client name.

#include "features/projects/domain/project_client_profile.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::projects {

// The clients of the workspace's projects other than `editedProjectId`'s own row.
QList<ProjectClientProfile> knownClientsOf(const QList<Project>& projects,
                                           const std::optional<QString>& editedProjectId);

// The clients offered for what is typed: every one for a blank key, else those whose match key
// contains the typed key or is contained in it.
QList<ProjectClientProfile> suggestedClients(const QList<ProjectClientProfile>& known, const QString& typed);

// The second line of a suggestion: contact, address, e-mail and phone, blank ones left out,
// joined with " · "; empty when none is there.
QString clientSuggestionDetails(const ProjectClientProfile& profile);

// The first client whose match key equals the typed text's; none for a blank text.
std::optional<ProjectClientProfile> exactKnownClient(const QList<ProjectClientProfile>& known,
                                                     const QString& typed);

} // namespace corvane::projects
