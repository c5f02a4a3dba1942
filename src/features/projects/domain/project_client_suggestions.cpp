/*
 * Chooses which known clients to offer while a name is typed and formats their details. Matching
 * works on the normalised key, so case, spaces and punctuation make no difference. The list from
 * knownClientsOf is meant to feed the two lookups.
 */
#include "features/projects/domain/project_client_suggestions.h"

#include <QStringList>

namespace corvane::projects {

QList<ProjectClientProfile> knownClientsOf(const QList<Project>& projects,
                                           const std::optional<QString>& editedProjectId) {
    QList<Project> others;
    for (const Project& project : projects) {
        // Without an id every project is kept. Leaving out the edited row keeps its own details
        // from feeding the profiles, yet its client still appears if another project names it.
        if (!editedProjectId || project.id != *editedProjectId) {
            others.append(project);
        }
    }
    return ProjectClientProfile::fromProjects(others);
}

QList<ProjectClientProfile> suggestedClients(const QList<ProjectClientProfile>& known, const QString& typed) {
    const QString key = normaliseProjectClientName(typed);
    if (key.isEmpty()) {
        return known;
    }
    QList<ProjectClientProfile> offered;
    for (const ProjectClientProfile& profile : known) {
        const QString candidate = profile.matchKey();
        // Testing both directions lets "acme" find "Acme Ltd", and "Acme Ltd London" find it too.
        // An empty candidate would match everything, but fromProjects makes no profile with an
        // empty key.
        if (candidate.contains(key) || key.contains(candidate)) {
            offered.append(profile);
        }
    }
    return offered;
}

QString clientSuggestionDetails(const ProjectClientProfile& profile) {
    QStringList parts;
    for (const auto& part : {profile.contactName, profile.address, profile.email, profile.phone}) {
        if (part && !part->trimmed().isEmpty()) {
            parts.append(part->trimmed());
        }
    }
    return parts.join(QStringLiteral(" \u00b7 "));
}

std::optional<ProjectClientProfile> exactKnownClient(const QList<ProjectClientProfile>& known,
                                                     const QString& typed) {
    const QString key = normaliseProjectClientName(typed);
    if (key.isEmpty()) {
        return std::nullopt;
    }
    for (const ProjectClientProfile& profile : known) {
        // Needs the whole key to be equal: "acme" does not select "Acme Ltd", although
        // suggestedClients offers it.
        if (profile.matchKey() == key) {
            return profile;
        }
    }
    return std::nullopt;
}

} // namespace corvane::projects
