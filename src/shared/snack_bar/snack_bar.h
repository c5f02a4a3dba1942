#pragma once

#include <QString>

#include <chrono>

class QWidget;

namespace corvane {

// Shows `text` as a snack bar along the bottom of `context`'s window for `duration`; a newer
// message replaces the one still showing. The bar's label is named "snackBarText".
void showSnackBar(QWidget* context, const QString& text, std::chrono::milliseconds duration = std::chrono::seconds(4));

// The text of the snack bar `context`'s window shows now; empty when none.
QString shownSnackBarText(QWidget* context);

} // namespace corvane
