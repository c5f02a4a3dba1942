#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QWidget;

namespace corvane {

// Shows `text` in a snack bar along the bottom of `context`'s window for `duration`. The bar is
// a QFrame named "snackBar" holding a QLabel named "snackBarText"; a new bar replaces one still
// shown in the same window.
void showCorvaneSnackBar(QWidget* context, const QString& text,
                         std::chrono::milliseconds duration = std::chrono::seconds(4));

// A button on the bar (a QPushButton named "snackBarAction"); pressing it runs `run` and closes
// the bar.
struct CorvaneSnackBarAction {
    QString label;
    std::function<void()> run;
};
// Stands for "until dismissed": the bar stays until its action, a newer bar or its window ends it.
inline constexpr std::chrono::milliseconds kCorvaneSnackBarUntilDismissed{-1};

// As above, with an action; kCorvaneSnackBarUntilDismissed keeps the bar up until it is used or
// replaced.
void showCorvaneSnackBar(QWidget* context, const QString& text, CorvaneSnackBarAction action,
                         std::chrono::milliseconds duration = std::chrono::seconds(4));

} // namespace corvane
