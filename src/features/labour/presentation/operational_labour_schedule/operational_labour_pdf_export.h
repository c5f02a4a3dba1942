#pragma once

#include "features/projects/domain/project.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace corvane::labour {

class LabourModelController;

// The labour model page's PDF action: one export at a time and none before the model is loaded.
// Saves the model, loads the workspace's title defaults, offers the Operational Labour Model PDF
// through the save dialog and then, whether or not a file was written, enters it in the project's
// register of issued documents. The page (when still shown) then says "Operational Labour Model
// PDF created.", or "The Labour Model PDF could not be created. " and the error when a step
// failed, a failed save of the model included.
QCoro::Task<void> downloadOperationsPdf(QPointer<LabourModelController> controller, QPointer<QWidget> page,
                                        projects::Project project);

} // namespace corvane::labour
