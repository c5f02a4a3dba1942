#pragma once

// The allocated account manager of each project, from its live manager assignments.

#include "features/permissions/domain/project_assignment.h"
#include "features/permissions/domain/workspace_member.h"

#include <QList>
#include <QMap>
#include <QString>

namespace corvane::master_programme {

// Project id to the first usable display name among its live primary managers, then its shared
// managers (each in the given order); the member is found by member id, else by user id. Empty
// text when none has a usable name; no entry for a project without a live manager assignment.
QMap<QString, QString> allocatedManagersByProject(const QList<permissions::ProjectAssignment>& assignments,
                                                  const QList<permissions::WorkspaceMember>& members);

} // namespace corvane::master_programme
