#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QList>

#include <qcoro/qcorotask.h>

namespace corvane::reports {

class ProjectReportsController;

// Opens the visit report pack dialog over the reports page and returns when it closes; a pack
// published as a client link is then shared as the project's progress report pack.
QCoro::Task<void> showDesktopVisitReportPackBuilder(ProjectReportsController& page, projects::Project project,
                                                    actions::ProjectActionItem visit, QList<actions::ProjectActionItem> items);

// Gives the site visit history its pack builder and its "Programme" document; call once at
// start-up, after the history's own opener is registered.
void registerVisitReportPackBuilder();

} // namespace corvane::reports
