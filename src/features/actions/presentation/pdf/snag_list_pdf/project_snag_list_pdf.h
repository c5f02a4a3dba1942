#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::actions {

// The client snag list of one list's `snags`, placed on the drawings among `projectRecords`: the
// section report in snag mode with the company's defaults for the project's workspace. Throws
// ActionStateError ("Some photos are still loading...") before anything is loaded or built while
// a record of either list still holds a stored photo reference. `today` decides what is overdue;
// the overload takes the process clock's.
QCoro::Task<QByteArray> buildProjectSnagListPdf(backend::SupabaseClient* client, QList<ProjectActionItem> projectRecords,
                                                projects::Project project, QList<ProjectActionItem> snags, QString title, QDate today);
QCoro::Task<QByteArray> buildProjectSnagListPdf(backend::SupabaseClient* client, QList<ProjectActionItem> projectRecords,
                                                projects::Project project, QList<ProjectActionItem> snags, QString title);

} // namespace corvane::actions
