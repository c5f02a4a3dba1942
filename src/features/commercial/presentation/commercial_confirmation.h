#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane::commercial {

// A light confirmation over `context`: a title, a text, a button that keeps things as they are
// and a red one that goes ahead (with a bin icon when `binIcon`). True only when the user went
// ahead; false when the dialog was dismissed or `context` went away. The dialog is named `objectName`, its buttons
// `objectName` + "Keep" and + "Proceed".
QCoro::Task<bool> confirmCommercialAction(QWidget* context, QString objectName, QString title, QString text,
                                          QString keepLabel, QString proceedLabel, bool binIcon);

} // namespace corvane::commercial
