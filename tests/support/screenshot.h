#pragma once

#include <QString>

#include <functional>
#include <QtGlobal>

class QWidget;

namespace corvane::testing {

// Called with the widget each time a test saves a screenshot of it (where the test holds the page
// settled): the contrast walk measures there.
void setScreenshotWatcher(std::function<void(QWidget*)> watcher);

// Where a screenshot named `name` is saved: CORVANE_SCREENSHOT_DIR (default: the system temp
// folder) / `<name>.png`.
QString screenshotPath(const QString& name);

// Saves what the widget shows to CORVANE_SCREENSHOT_DIR (default: the system temp folder) as
// `<name>.png` and returns the file's path, for looking at a page a test drove.
QString saveScreenshot(QWidget* widget, const QString& name);

// Saves `window` with `dialog` drawn over its middle, as the user sees a dialog open on a page.
QString saveScreenshotOver(QWidget* window, QWidget* dialog, const QString& name);

// Saves what the widget shows drawn at the device pixel ratio (1.5 and 2 for high-density
// screens), whatever the screen the test runs on.
QString saveScreenshotAtRatio(QWidget* widget, const QString& name, qreal devicePixelRatio);

// Saves `window` with the open popup (a menu) drawn where it stands on the screen.
QString saveScreenshotWithPopup(QWidget* window, QWidget* popup, const QString& name);

} // namespace corvane::testing
