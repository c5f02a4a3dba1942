#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::actions {

// The one confirmation and deletion step that pages share for a list of site records, or a
// single record (`kind` "record"), of one project. Asks first; on yes deletes all of them in one
// call (refused for records of another project and while any has a queued write), then drops the
// project's cached record lists so every page fetches again. Returns true when the records were
// deleted. Never throws: a failure shows a snack bar over `context` for 4 s and returns false. A
// `context` that goes away while it asks ends it with false and nothing deleted.
QCoro::Task<bool> confirmDeleteProjectRecords(QWidget* context, ProviderContainer& container, QString projectId,
                                              QList<ProjectActionItem> records, QString title,
                                              QString kind = QStringLiteral("list"));

} // namespace corvane::actions
