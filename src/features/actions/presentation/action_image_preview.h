#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

// Full-size looks at a record's picture, opened over the window of `context`.
namespace corvane::actions {

// A modal dialog of at most 980 × 760 (less on a smaller window): the title in bold and a close
// button above the picture fitted on white, zoomable from 0.7 to 4 times and pannable.
// Completes when the dialog is closed. Named "actionImagePreviewDialog".
QCoro::Task<void> showActionImagePreview(QWidget* context, QByteArray imageBytes, QString title);

// The client pages' look: a white rounded panel of at most 1100 × 780, a thin divider under the
// header, zoom from 0.8 to 5 times. Returns as soon as the dialog is open; it deletes itself when
// closed. Named "clientPhotoPreviewDialog".
void showClientPhotoPreview(QWidget* context, const QByteArray& imageBytes, const QString& title);

} // namespace corvane::actions
