#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QList>

#include <qcoro/qcorotask.h>

namespace corvane::reports {

// The site notes of one visit on A4: visit details, the action list by owner (the visit's own and
// the open items carried into it) and the visit's records by kind. Only builds the bytes.
QCoro::Task<QByteArray> buildSharedSiteVisitNotesPdf(QList<actions::ProjectActionItem> carried,
                                                     programme::ProgrammeTitleDefaults defaults,
                                                     QList<actions::ProjectActionItem> own, projects::Project project,
                                                     actions::ProjectActionItem visit);

} // namespace corvane::reports
