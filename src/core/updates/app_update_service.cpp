/*
 * Vets the feed address before any request leaves, then fetches, decodes and parses the feed and
 * pairs the platform's release with the installed version and the time of the check. A refusal at
 * one of these steps reaches the caller as an exception when the task is awaited.
 */
#include "core/updates/app_update_service.h"

#include "core/time/clock.h"

#include <chrono>

namespace corvane {

AppUpdateService::AppUpdateService(std::unique_ptr<UpdateHttp> http, UpdateFeedSettings settings)
    : m_http(std::move(http)), m_settings(std::move(settings)) {}

QCoro::Task<UpdateCheck> AppUpdateService::check(InstalledAppVersion installed, QString platform) {
    requireTrustedFeed(m_settings);
    backend::HttpRequest request;
    request.url = m_settings.feedUrl;
    request.setHeader("Cache-Control", "no-cache");
    request.timeout = std::chrono::seconds(12);
    // The coroutine holds its own reference and touches no member after the await.
    const std::shared_ptr<UpdateHttp> http = m_http;
    const backend::HttpReply reply = co_await http->send(std::move(request));
    if (reply.status != 200) {
        throw UpdateCheckError(QStringLiteral("Update service unavailable"));
    }
    const Json feed = json::tryParse(decodeFeedBody(reply.body, reply.header("Content-Type")).toUtf8());
    std::optional<AppRelease> release = readUpdateFeed(feed, platform);
    co_return UpdateCheck{std::move(installed), std::move(release), Clock::instance().now()};
}

void AppUpdateService::close() {
    m_http->close();
}

} // namespace corvane
