#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/actions/domain/record_sections.h"
#include "features/projects/domain/project.h"

#include <QList>

#include <qcoro/qcorotask.h>

namespace corvane::actions {

// Saves the CSV register of `items` as "<project slug>-<section slug>.csv" through the save-file
// dialog. A failed write is thrown to the caller; the export shows no message of its own.
QCoro::Task<void> exportRecordCsv(projects::Project project, QList<ProjectActionItem> items, RecordSection section);

} // namespace corvane::actions
