#pragma once

#include <QString>

class QWidget;

namespace corvane::testing {

// Saves what the widget shows to CORVANE_SCREENSHOT_DIR (default: the system temp folder) as
// `<name>.png` and returns the file's path, for looking at a page a test drove.
QString saveScreenshot(QWidget* widget, const QString& name);

// Saves `window` with `dialog` drawn over its middle, as the user sees a dialog open on a page.
QString saveScreenshotOver(QWidget* window, QWidget* dialog, const QString& name);

} // namespace corvane::testing
