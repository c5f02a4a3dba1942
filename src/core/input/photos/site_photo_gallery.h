#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane {

// Shows `photos` full screen over `context`'s window, one page each, starting at `initialIndex`
// clamped to the list; completes when the gallery closes. Does nothing for an empty list.
QCoro::Task<void> showSitePhotoGallery(QWidget* context, QStringList photos, int initialIndex = 0,
                                       QString title = QStringLiteral("Photos"));

} // namespace corvane
