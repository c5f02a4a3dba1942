#include "support/screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace corvane::testing {

QString saveScreenshot(QWidget* widget, const QString& name) {
    QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        folder = QDir::tempPath() + QStringLiteral("/corvane-screenshots");
    }
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}

} // namespace corvane::testing
