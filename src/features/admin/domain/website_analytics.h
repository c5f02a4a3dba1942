#pragma once

// The public web site's traffic as the backend sums it up, read tolerantly: an odd value falls
// back on its own and never spoils the rest.

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::admin {

struct WebsiteAnalyticsItem {
    QString label;
    qint64 views = 0;
    friend bool operator==(const WebsiteAnalyticsItem&, const WebsiteAnalyticsItem&) = default;
};

struct WebsiteDailyViews {
    std::optional<DateTime> day;
    qint64 views = 0;
    friend bool operator==(const WebsiteDailyViews&, const WebsiteDailyViews&) = default;
};

struct WebsiteRecentView {
    QString label;
    QString referrer;
    QString device;
    std::optional<DateTime> occurredAt;
    friend bool operator==(const WebsiteRecentView&, const WebsiteRecentView&) = default;
};

struct WebsiteAnalyticsSummary {
    qint64 viewsToday = 0;
    qint64 views7d = 0;
    qint64 views30d = 0;
    qint64 uniqueVisitors30d = 0;
    qint64 sessions30d = 0;
    QList<WebsiteAnalyticsItem> topPages;
    QList<WebsiteAnalyticsItem> topSources;
    QList<WebsiteDailyViews> dailyViews;
    QList<WebsiteRecentView> recentViews;

    // Anything that is no object reads as the empty analytics.
    static WebsiteAnalyticsSummary fromJson(const Json& value);
    friend bool operator==(const WebsiteAnalyticsSummary&, const WebsiteAnalyticsSummary&) = default;
};

// Every figure 0, every list empty.
const WebsiteAnalyticsSummary& emptyWebsiteAnalytics();

// An integer as sent, another number cut toward zero, else integral text; otherwise 0.
qint64 analyticsCount(const Json& value);

} // namespace corvane::admin
