#pragma once

#include "core/platform/image_picker/image_picker.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <vector>

class QWidget;

namespace corvane {

// Lets the user pick photos through ImagePicker::current() and returns each as
// "data:image/jpeg;base64,..." of an upright JPEG whose longer side is at most 1024 pixels
// (quality 68), in the order picked. Files that cannot be read are left out and reported once on
// `context`'s window. Empty when nothing was picked or another picking flow is open.
QCoro::Task<QStringList> pickSitePhotoDataUrls(QWidget* context, bool allowMultiple = true);

// The picked files themselves. Only one flow runs at a time: a call while one is open returns an
// empty list at once.
QCoro::Task<std::vector<PickedImage>> pickSitePhotos(QWidget* context, bool allowMultiple);

// Whether a picking flow is open (process-wide; UI thread only).
bool isSitePhotoPickerOpen();

} // namespace corvane
