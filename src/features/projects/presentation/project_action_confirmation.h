#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane::projects {

// Asks before a project-wide action: a modal dialog named "confirmProjectActionDialog" with the
// title, the message, "Cancel" and a filled button labelled `confirmLabel` (red when
// `destructive`). True only for the confirm button; closing the dialog otherwise counts as Cancel.
QCoro::Task<bool> confirmProjectAction(QWidget* context, QString title, QString message, QString confirmLabel,
                                       bool destructive = false);

} // namespace corvane::projects
