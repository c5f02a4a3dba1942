#pragma once

#include "core/state/provider.h"
#include "features/programme/domain/programme_task.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::actions {

// Reads a project's "programme_tasks" rows (ProgrammeRepository::list; tests put a slow or
// failing reader in its place).
using ProgrammeRowsReader = std::function<QCoro::Task<QList<programme::ProgrammeTask>>(QString projectId)>;
extern const Provider<ProgrammeRowsReader> recordEditorProgrammeRowsProvider;

// The activities the record editor offers to link a record to: the project's programme document
// (the device's copy, else loaded), else its programme rows within 5 s; sections left out. A
// source that fails or answers late gives none, so the editor still opens.
QCoro::Task<QList<programme::ProgrammeTask>> recordEditorProgrammeTasks(ProviderContainer& container,
                                                                        QString projectId);

} // namespace corvane::actions
