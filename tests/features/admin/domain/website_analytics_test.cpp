/*
 * Checks that website analytics are read leniently from JSON: wrong shapes, odd elements and
 * missing labels give defaults, not errors. Each test parses a literal and compares the summary,
 * its counts or its lists.
 */
#include "features/admin/domain/website_analytics.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::admin;

namespace {
namespace CORVANE_UNIT_ID {

TEST(WebsiteAnalyticsTest, anythingButAnObjectIsTheEmptyAnalytics) {
    for (const char* sent : {"null", "[]", "[1, 2]", "\"text\"", "42"}) {
        EXPECT_EQ(WebsiteAnalyticsSummary::fromJson(json::parse(QByteArray(sent))), emptyWebsiteAnalytics()) << sent;
    }
}

TEST(WebsiteAnalyticsTest, countsReadIntegersCutNumbersAndWholeTextOnly) {
    // Numbers are cut toward zero, so -2.5 reads as -2. Text counts only if it is a whole number,
    // so "41.7" in quotes gives 0, as do null, true and a list.
    const struct {
        const char* sent;
        qint64 read;
    } cases[] = {{"42", 42}, {"\"42\"", 42}, {"41.7", 41}, {"-2.5", -2}, {"\"41.7\"", 0}, {"null", 0}, {"true", 0}, {"[]", 0}};
    for (const auto& c : cases) {
        const Json value = json::parse(QByteArray("{\"views_today\": ") + c.sent + "}");
        EXPECT_EQ(WebsiteAnalyticsSummary::fromJson(value).viewsToday, c.read) << c.sent;
    }
}

TEST(WebsiteAnalyticsTest, labelsFallBackOneByOneAndOddElementsAreLeftOut) {
    const WebsiteAnalyticsSummary summary = WebsiteAnalyticsSummary::fromJson(json::parse(QByteArray(R"({
        "views_7d": 7, "sessions_30d": "3", "total_page_views": 99, "extra": {},
        "top_pages": [{"page_title": " ", "path": " /pricing ", "views": 4}, 5, {"views": 1},
                      {"page_title": " Home ", "path": "/", "views": "2"}],
        "top_sources": [{"source": null, "views": 3}, {"source": " news.example ", "views": 1.9}],
        "daily_views": [{"day": "2026-05-01", "views": 5}, {"day": "soon", "views": 0}, "x"],
        "recent_views": [{"path": "/a", "occurred_at": "2026-05-01T10:00:00Z"}, {"page_title": "B", "referrer_host": "r.example",
                          "device_type": "mobile", "occurred_at": 12}]
    })")));
    EXPECT_EQ(summary.views7d, 7);
    EXPECT_EQ(summary.sessions30d, 3);
    // A title wins once trimmed; a blank one gives way to the path, which keeps its spaces; with
    // neither, the label is "/". The bare 5 is skipped.
    EXPECT_EQ(summary.topPages, (QList<WebsiteAnalyticsItem>{{" /pricing ", 4}, {"/", 1}, {"Home", 2}}));
    EXPECT_EQ(summary.topSources, (QList<WebsiteAnalyticsItem>{{"Direct", 3}, {"news.example", 1}}));
    ASSERT_EQ(summary.dailyViews.size(), 2);
    EXPECT_EQ(summary.dailyViews[0].day->date(), QDate(2026, 5, 1));
    EXPECT_EQ(summary.dailyViews[0].views, 5);
    // An unreadable day loses its date but keeps its place in the list; only the "x", which is no
    // object, is dropped.
    EXPECT_FALSE(summary.dailyViews[1].day.has_value());
    ASSERT_EQ(summary.recentViews.size(), 2);
    EXPECT_EQ(summary.recentViews[0].label, "/a");
    EXPECT_EQ(summary.recentViews[0].referrer, "Direct");
    EXPECT_EQ(summary.recentViews[0].device, "Unknown");
    ASSERT_TRUE(summary.recentViews[0].occurredAt.has_value());
    EXPECT_TRUE(summary.recentViews[0].occurredAt->isUtc());
    // A time sent as a number is not read, so it stays empty while the other fields survive.
    EXPECT_EQ(summary.recentViews[1], (WebsiteRecentView{"B", "r.example", "mobile", std::nullopt}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
