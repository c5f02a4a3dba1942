#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace corvane::labour {

class LabourModelController;

// The labour type dialog titled "Edit labour type" with "Delete": the delete answer goes on to
// deleteRole, a name renames the role; a blank name keeps it. Both mark the model changed. Nothing
// happens when the dialog is cancelled or the page has gone.
QCoro::Task<void> editRole(QPointer<LabourModelController> controller, QPointer<QWidget> parent,
                           QString roleId);

// After "Delete labour type" in the confirmation, removes the role with everything it holds
// (operational weeks, commercial plans, overrun weeks and costings) and marks the model changed.
// "Cancel" or closing the dialog changes nothing and schedules no save.
QCoro::Task<void> deleteRole(QPointer<LabourModelController> controller, QPointer<QWidget> parent,
                             QString roleId);

// "Delete labour type?" for the named type: true for the red "Delete labour type", false for
// "Cancel", closing the dialog or losing its parent.
QCoro::Task<bool> confirmLabourTypeDeletion(QWidget* parent, QString roleName);

} // namespace corvane::labour
