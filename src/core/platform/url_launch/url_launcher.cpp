#include "core/platform/url_launch/url_launcher.h"

#include <QDesktopServices>
#include <QProcess>

namespace corvane {

namespace {
std::shared_ptr<UrlLauncher>& launcherSlot() {
    static std::shared_ptr<UrlLauncher> launcher = std::make_shared<QtUrlLauncher>();
    return launcher;
}

// On a Linux desktop the opener starts whether or not a program takes the address, so it reports
// success either way: a mail address opens only when the desktop names a mail program for it.
bool desktopHasHandlerFor(const QUrl& url) {
#if defined(Q_OS_LINUX)
    if (url.scheme() != QLatin1String("mailto")) {
        return true;
    }
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit) {
        return false;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(url);
    return true;
#endif
}
} // namespace

QCoro::Task<bool> QtUrlLauncher::open(QUrl url) {
    if (!desktopHasHandlerFor(url)) {
        co_return false;
    }
    co_return QDesktopServices::openUrl(url);
}

UrlLauncher& urlLauncher() {
    return *launcherSlot();
}

void setUrlLauncher(std::shared_ptr<UrlLauncher> launcher) {
    launcherSlot() = launcher ? std::move(launcher) : std::make_shared<QtUrlLauncher>();
}

QCoro::Task<bool> openExternalUrl(QString address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // An address that opens elsewhere needs a scheme ("https:", "mailto:"); a bare word is not one.
    if (address.trimmed().isEmpty() || !url.isValid() || url.scheme().isEmpty()) {
        throw InvalidUrlError(("Not a valid address: " + address).toStdString());
    }
    auto launcher = launcherSlot();
    co_return co_await launcher->open(url);
}

} // namespace corvane
