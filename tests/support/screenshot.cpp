/*
 * Draws widgets into pixmaps or images and writes them as PNG files. Each saver composes its
 * picture first, then takes the target from screenshotPath, which also creates the folder, and
 * returns that path. saveScreenshot and saveScreenshotOver hand their widgets to a process-wide
 * watcher before grabbing them.
 */
#include "support/screenshot.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace corvane::testing {

namespace {

// Holds the single watcher in a function-local static, built on first use; while it is empty,
// watch does nothing.
std::function<void(QWidget*)>& screenshotWatcher() {
    static std::function<void(QWidget*)> watcher;
    return watcher;
}

void watch(QWidget* widget) {
    if (screenshotWatcher() && widget) {
        screenshotWatcher()(widget);
    }
}

} // namespace

void setScreenshotWatcher(std::function<void(QWidget*)> watcher) {
    screenshotWatcher() = std::move(watcher);
}

QString screenshotPath(const QString& name) {
    QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        folder = QDir::tempPath() + QStringLiteral("/corvane-screenshots");
    }
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}


QString saveScreenshot(QWidget* widget, const QString& name) {
    watch(widget);
    const QString path = screenshotPath(name);
    widget->grab().save(path);
    return path;
}

QString saveScreenshotOver(QWidget* window, QWidget* dialog, const QString& name) {
    watch(window);
    watch(dialog);
    QPixmap picture = window->grab();
    const QPixmap over = dialog->grab();
    {
        // The inner block ends the painter before the pixmap is saved.
        QPainter painter(&picture);
        // A window its dialog already shades is drawn as it is.
        if (!window->findChild<QWidget*>(QStringLiteral("modalShade"), Qt::FindDirectChildrenOnly)) {
            painter.fillRect(picture.rect(), QColor(0, 0, 0, 90));
        }
        // Centres the dialog: at pixel ratio 1, a 400x300 dialog on a 1000x800 window lands at
        // (300, 250).
        painter.drawPixmap((picture.width() - over.width()) / 2, (picture.height() - over.height()) / 2, over);
    }
    const QString path = screenshotPath(name);
    picture.save(path);
    return path;
}

QString saveScreenshotAtRatio(QWidget* widget, const QString& name, qreal devicePixelRatio) {
    // A 200x100 widget at ratio 1.5 needs 300x150 pixels; setting the ratio on the image keeps
    // drawing in the widget's own coordinates.
    QImage image(widget->size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    widget->render(&image);
    const QString path = screenshotPath(name);
    image.save(path);
    return path;
}

QString saveScreenshotWithPopup(QWidget* window, QWidget* popup, const QString& name) {
    QPixmap picture = window->grab();
    {
        QPainter painter(&picture);
        // Goes through screen coordinates because the popup is a window of its own; whatever lies
        // outside the window's picture is cut off.
        painter.drawPixmap(window->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    }
    const QString path = screenshotPath(name);
    picture.save(path);
    return path;
}

} // namespace corvane::testing
