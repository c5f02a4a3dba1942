#pragma once

#include <QString>

#include <chrono>

class QWidget;

namespace corvane {

// Shows `text` in a snack bar along the bottom of `context`'s window for `duration`. The bar is
// a QFrame named "snackBar" holding a QLabel named "snackBarText"; a new bar replaces one still
// shown in the same window.
void showCorvaneSnackBar(QWidget* context, const QString& text,
                         std::chrono::milliseconds duration = std::chrono::seconds(4));

} // namespace corvane
