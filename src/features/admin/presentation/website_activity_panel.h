#pragma once

// The public web site's traffic panel: five figures, the 14-day trend, the most visited pages,
// the traffic sources and the newest visits. Its geometry comes from the functions below; the
// widgets only place and paint it.

#include "features/admin/domain/website_analytics.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QGridLayout;
class QVariantAnimation;

namespace corvane::admin {

// Metric tiles per row for a body `width` wide: 5 from 1120, 3 from 680, else 1.
int websiteTilesPerRow(int width);
// Each tile's width: (width − (per row − 1) × 10) ÷ per row.
qreal websiteTileWidth(int width);
// The chart and the two lists stand in one row (2:1:1) from 980 wide, else they stack.
bool websiteChartRowSideBySide(int width);
// The largest day's views, at least 1.
qint64 websiteTrendMax(const QList<WebsiteDailyViews>& days);
// views × 86 ÷ max + 18.
qreal websiteBarHeight(qint64 views, qint64 max);
// "dd MMM · n view(s)", "Day" for a missing day.
QString websiteBarTooltip(const WebsiteDailyViews& day);
// "dd", empty for a missing day.
QString websiteBarDayLabel(const WebsiteDailyViews& day);
// Device · referrer · local "dd MMM HH:mm" or "Just now".
QString websiteRecentViewLine(const WebsiteRecentView& view);
// Recent visit tiles per row and their width (210 to 310) for a box body `width` wide.
int websiteRecentTilesPerRow(int width);
qreal websiteRecentTileWidth(int width);
// 12345 -> "12,345".
QString websiteCount(qint64 value);

inline constexpr int kWebsiteRankedLines = 6;
inline constexpr int kWebsiteRecentTiles = 8;

// One bar of the trend chart: its figure, the bar and the day; animates to a new height.
class WebsiteTrendBar : public QWidget {
    Q_OBJECT

public:
    WebsiteTrendBar(const WebsiteDailyViews& day, qint64 max, QWidget* parent = nullptr);
    void setTarget(const WebsiteDailyViews& day, qint64 max);
    // The height the bar settles at.
    qreal targetHeight() const { return m_target; }
    qreal shownHeight() const { return m_height; }
    QString figure() const;
    QString dayLabel() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override { return {24, 150}; }

private:
    WebsiteDailyViews m_day;
    qreal m_target = 18;
    qreal m_height = 0;
    QVariantAnimation* m_animation = nullptr;
};

class WebsiteTrendChart : public QFrame {
    Q_OBJECT

public:
    explicit WebsiteTrendChart(const QList<WebsiteDailyViews>& days, QWidget* parent = nullptr);
    QList<WebsiteTrendBar*> bars() const { return m_bars; }

private:
    QList<WebsiteTrendBar*> m_bars;
};

// The panel for one analytics summary.
class WebsiteAnalyticsPanel : public QWidget {
    Q_OBJECT

public:
    explicit WebsiteAnalyticsPanel(const WebsiteAnalyticsSummary& analytics, QWidget* parent = nullptr);

    QWidget* body() const { return m_body; }
    QList<QWidget*> metricTiles() const { return m_tiles; }
    WebsiteTrendChart* trendChart() const { return m_chart; }
    QWidget* pagesList() const { return m_pages; }
    QWidget* sourcesList() const { return m_sources; }
    QWidget* recentActivity() const { return m_recent; }
    QList<QWidget*> recentTiles() const { return m_recentTiles; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();

    QWidget* m_body = nullptr;
    QGridLayout* m_tileGrid = nullptr;
    QList<QWidget*> m_tiles;
    QBoxLayout* m_chartRow = nullptr;
    WebsiteTrendChart* m_chart = nullptr;
    QWidget* m_pages = nullptr;
    QWidget* m_sources = nullptr;
    QWidget* m_recent = nullptr;
    QGridLayout* m_recentGrid = nullptr;
    QList<QWidget*> m_recentTiles;
    int m_tilesPerRow = 0;
    int m_recentPerRow = 0;
};

} // namespace corvane::admin
