/*
 * Turns the backend's traffic JSON into a WebsiteAnalyticsSummary, with a fallback for each odd
 * value. fromJson is the entry point: it reads the plain figures through analyticsCount and each
 * list through analyticsObjects, then builds one row per object with the label and date helpers.
 * Since each helper falls back on its own, a row with a bad date or count still keeps its place in
 * its list.
 */
#include "features/admin/domain/website_analytics.h"

#include <cmath>

namespace corvane::admin {

namespace {

// The objects of a list; anything else in it, or a value that is no list, is left out.
QList<Json> analyticsObjects(const Json& value) {
    QList<Json> objects;
    if (!value.is_array()) return objects;
    for (const Json& element : value) {
        if (element.is_object()) objects.push_back(element);
    }
    return objects;
}

QString cleanAnalyticsLabel(const Json& value, const QString& fallback) {
    if (value.is_null()) return fallback;
    const std::optional<QString> trimmed = json::trimmedText(value);
    return trimmed ? *trimmed : fallback;
}

// The page title wins; without a usable title the path stands in, and a null path gives "/".
QString pageLabel(const Json& row) {
    const Json& path = json::member(row, "path");
    const std::optional<QString> sent = path.is_null() ? std::nullopt : json::text(path);
    return cleanAnalyticsLabel(json::member(row, "page_title"), sent.value_or(QStringLiteral("/")));
}

// A value that is no string is parsed as empty text, so a number is not taken for a timestamp.
std::optional<DateTime> analyticsDate(const Json& value) {
    const std::optional<QString> text = value.is_string() ? json::text(value) : std::nullopt;
    return DateTime::parse(text.value_or(QString()));
}

} // namespace

qint64 analyticsCount(const Json& value) {
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The bound stays just under the qint64 limit of about 9.22e18, since casting a double
        // beyond the range is undefined. 12.9 gives 12, -12.9 gives -12, and infinity or 1e19
        // gives 0.
        return std::isfinite(d) && std::fabs(d) < 9.2e18 ? static_cast<qint64>(std::trunc(d)) : 0;
    }
    if (value.is_string()) {
        bool ok = false;
        // The whole trimmed text must be an integer: " 42 " gives 42, while "42.5", "42 views" and
        // empty text give 0.
        const qint64 n = QString::fromStdString(value.get_ref<const std::string&>()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

const WebsiteAnalyticsSummary& emptyWebsiteAnalytics() {
    static const WebsiteAnalyticsSummary empty;
    return empty;
}

WebsiteAnalyticsSummary WebsiteAnalyticsSummary::fromJson(const Json& value) {
    WebsiteAnalyticsSummary summary;
    if (!value.is_object()) return summary;
    summary.viewsToday = analyticsCount(json::member(value, "views_today"));
    summary.views7d = analyticsCount(json::member(value, "views_7d"));
    summary.views30d = analyticsCount(json::member(value, "views_30d"));
    summary.uniqueVisitors30d = analyticsCount(json::member(value, "unique_visitors_30d"));
    summary.sessions30d = analyticsCount(json::member(value, "sessions_30d"));
    for (const Json& row : analyticsObjects(json::member(value, "top_pages"))) {
        summary.topPages.push_back({pageLabel(row), analyticsCount(json::member(row, "views"))});
    }
    for (const Json& row : analyticsObjects(json::member(value, "top_sources"))) {
        summary.topSources.push_back({cleanAnalyticsLabel(json::member(row, "source"), QStringLiteral("Direct")),
                                      analyticsCount(json::member(row, "views"))});
    }
    for (const Json& row : analyticsObjects(json::member(value, "daily_views"))) {
        summary.dailyViews.push_back({analyticsDate(json::member(row, "day")), analyticsCount(json::member(row, "views"))});
    }
    for (const Json& row : analyticsObjects(json::member(value, "recent_views"))) {
        summary.recentViews.push_back({pageLabel(row),
                                       cleanAnalyticsLabel(json::member(row, "referrer_host"), QStringLiteral("Direct")),
                                       cleanAnalyticsLabel(json::member(row, "device_type"), QStringLiteral("Unknown")),
                                       analyticsDate(json::member(row, "occurred_at"))});
    }
    return summary;
}

} // namespace corvane::admin
