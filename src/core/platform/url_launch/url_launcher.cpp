#include "core/platform/url_launch/url_launcher.h"

#include <QDesktopServices>

namespace corvane {

namespace {
std::shared_ptr<UrlLauncher>& launcherSlot() {
    static std::shared_ptr<UrlLauncher> launcher = std::make_shared<QtUrlLauncher>();
    return launcher;
}
} // namespace

QCoro::Task<bool> QtUrlLauncher::open(QUrl url) {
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
