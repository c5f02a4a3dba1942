#pragma once

#include "core/time/date_time.h"
#include "core/updates/app_version.h"
#include "core/updates/update_feed.h"
#include "core/updates/update_http.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvane {

struct UpdateCheck {
    InstalledAppVersion installed;
    std::optional<AppRelease> release;
    DateTime checkedAt; // local time

    bool updateAvailable() const { return release && compareAppVersions(release->version, installed) > 0; }
};

// Reads the update feed. Owns one HTTP client from creation to close().
//
//     AppUpdateService service;
//     const UpdateCheck check = co_await service.check(installed, QStringLiteral("windows"));
class AppUpdateService {
public:
    explicit AppUpdateService(std::unique_ptr<UpdateHttp> http = UpdateHttp::network(),
                              UpdateFeedSettings settings = UpdateFeedSettings::fromBuild());
    AppUpdateService(const AppUpdateService&) = delete;
    AppUpdateService& operator=(const AppUpdateService&) = delete;

    // Throws UpdateCheckError with the refusing step's text, or the transport's network and
    // time-out errors.
    QCoro::Task<UpdateCheck> check(InstalledAppVersion installed, QString platform);
    void close();

private:
    std::shared_ptr<UpdateHttp> m_http;
    UpdateFeedSettings m_settings;
};

} // namespace corvane
