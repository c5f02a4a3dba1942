#pragma once

#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::projects {

// Lower-cased with everything but a-z and 0-9 removed: "Acme Ltd." and "ACME LTD" match.
QString normaliseProjectClientName(const QString& name);

// A known client offered by the project form, built from the workspace's projects.
struct ProjectClientProfile {
    QString clientName; // trimmed, never empty
    std::optional<QString> contactName;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;

    QString matchKey() const { return normaliseProjectClientName(clientName); }

    // One profile per client, from the newest project, with gaps filled from older ones; sorted
    // by name ignoring case.
    static QList<ProjectClientProfile> fromProjects(const QList<Project>& projects);
    // Keeps every non-blank detail and takes the project's for the blank ones; never the name.
    ProjectClientProfile fillMissingFrom(const Project& project) const;

    friend bool operator==(const ProjectClientProfile&, const ProjectClientProfile&) = default;
};

} // namespace corvane::projects
