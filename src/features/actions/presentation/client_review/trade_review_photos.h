#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace corvane::actions {

class ProjectActionsClientReviewController;

// Lets the trade contractor take or pick photos (pickSitePhotoDataUrls, several at once) over
// `context` and appends what comes back to the snag's working list, while the review lives.
QCoro::Task<void> pickTradeCompletionPhotos(QPointer<QWidget> context, QPointer<ProjectActionsClientReviewController> controller,
                                            QString recordId);

} // namespace corvane::actions
