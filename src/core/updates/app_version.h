#pragma once

#include "core/json/json.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace corvane {

// A failed update check; the text says which step refused ("Untrusted update feed", ...).
class UpdateCheckError : public std::runtime_error {
public:
    explicit UpdateCheckError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// A version as the host reports it or the feed publishes it: "1.2.3" and a build number.
struct InstalledAppVersion {
    QString version;
    qint64 build = 0;

    // The host's "appInfo" answer: "version" cut at the first "+", "build" as a whole number.
    // Throws UpdateCheckError("Installed version unavailable") when either is missing.
    static InstalledAppVersion fromHostAnswer(const Json& answer);
};

// A version as the About and update dialogs show it, "1.0.0 · Build 96": the version cut at its
// first "+" (where the host repeats the build) and the build, "—" when there is none.
QString versionBuildText(const QString& version, const std::optional<QString>& build);
QString versionBuildText(const InstalledAppVersion& version);

// Negative, zero or positive as `a` is older than, the same as or newer than `b`: the first three
// dot-separated numbers decide (a missing one counts as 0, later ones are ignored), then the build.
int compareAppVersions(const InstalledAppVersion& a, const InstalledAppVersion& b);

} // namespace corvane
