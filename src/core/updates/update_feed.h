#pragma once

#include "core/json/json.h"
#include "core/updates/app_version.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace corvane {

struct AppRelease {
    InstalledAppVersion version;
    QUrl downloadUrl;
    QString notes;
};

// Where the feed is fetched from and which hosts may serve it (build settings by default).
struct UpdateFeedSettings {
    QUrl feedUrl;
    QStringList trustedHosts;

    static UpdateFeedSettings fromBuild();
};

// Throws UpdateCheckError("Untrusted update feed") unless the address is https on a trusted host.
void requireTrustedFeed(const UpdateFeedSettings& settings);

// The body as text: in the charset the content type names when Qt knows it, UTF-8 for
// application/json without one, Latin-1 otherwise.
QString decodeFeedBody(const QByteArray& body, const QByteArray& contentType);

// The published release of `platform`'s testing channel, or none when it publishes none.
// Throws UpdateCheckError: "Invalid update information" for a feed of the wrong shape or schema,
// "Invalid release" for a published release that does not read.
std::optional<AppRelease> readUpdateFeed(const Json& feed, const QString& platform);

} // namespace corvane
