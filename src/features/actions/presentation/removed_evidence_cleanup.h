#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace corvane::actions {

// Deletes the evidence files an edit removed, once the edited record has been saved; a failure
// shows "The RFI evidence could not be removed. " and the error on `context` while it is there.
QCoro::Task<void> deleteRemovedEvidence(QPointer<QWidget> context, QStringList storagePaths);

} // namespace corvane::actions
