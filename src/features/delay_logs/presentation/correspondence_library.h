#pragma once

// The correspondence library of a formal submission or a potential event: its stored PDFs, each
// previewed, printed or saved to disk. Every action fetches the file afresh; nothing is cached.
// Only files under "<project id>/" are fetched: another path (an edited or foreign document) is
// refused with "The file is not stored with this project.".

#include "features/delay_logs/domain/delay_eot_state.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane::delay_logs {

// Without attachments, `emptyMessage` in a snack bar; else the dialog "Submission correspondence"
// over `context`'s window until it is closed ("Close" or a press outside). Failures show
// "The uploaded correspondence could not open. " and the error while `context` is shown.
QCoro::Task<void> showCorrespondenceLibrary(QWidget* context, QList<ProjectEventAttachment> attachments, QString emptyMessage,
                                            QString reference, QString projectId);

// The attachment's bytes from the correspondence store; throws for a path outside the project.
QCoro::Task<QByteArray> correspondenceBytes(ProjectEventAttachment attachment, QString projectId);

} // namespace corvane::delay_logs
