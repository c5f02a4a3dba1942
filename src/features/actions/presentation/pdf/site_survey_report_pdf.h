#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::actions {

// A project's site survey as a section report in its survey mode, branded with the stored
// defaults of the project's workspace (the built-in ones without a client). Throws
// ActionStateError ("Some photos are still loading...") before loading anything when a survey
// or drawing record still holds a stored photo reference.
QCoro::Task<QByteArray> buildProjectSiteSurveyPdf(backend::SupabaseClient* client, QList<ProjectActionItem> contextRecords,
                                                  projects::Project project, QList<ProjectActionItem> surveyRecords, QString title);

} // namespace corvane::actions
