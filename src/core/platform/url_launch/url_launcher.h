#pragma once

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <stdexcept>

namespace corvane {

// Opens an address in an application outside this one (the system browser or mail client).
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Whether the platform opened it.
    virtual QCoro::Task<bool> open(QUrl url) = 0;
};

// Through QDesktopServices.
class QtUrlLauncher final : public UrlLauncher {
public:
    QCoro::Task<bool> open(QUrl url) override;
};

// The process-wide launcher (QtUrlLauncher unless replaced); tests install a recording one.
UrlLauncher& urlLauncher();
void setUrlLauncher(std::shared_ptr<UrlLauncher> launcher);

class InvalidUrlError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Parses `address` and asks the platform to open it outside the application; true when opened.
// Throws InvalidUrlError at once, before anything is opened, when the text is not an address.
QCoro::Task<bool> openExternalUrl(QString address);

} // namespace corvane
