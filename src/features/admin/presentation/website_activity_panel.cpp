/*
 * Turns a summary of website visits into metric tiles, a daily bar chart, two ranked lists and a
 * grid of recent visits. The data is read once, in the panel's constructor; afterwards only the
 * arrangement changes. Resizes of the panel's body and of the recent list reach eventFilter, which
 * calls arrange(), and that asks small width functions without state how many tiles fit and
 * whether the chart row is side by side. The last tile counts are remembered, so a grid is
 * refilled only when its count changes. The bars share one maximum and animate and paint
 * themselves.
 */
#include "features/admin/presentation/website_activity_panel.h"

#include "features/admin/presentation/admin_console_widgets.h"

#include "core/theme/portal_theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::admin {
namespace {

// Serves both as the grids' spacing and in the width sums below; the two must agree, or the
// computed tiles would not fit their row.
constexpr int kTileGap = 10;
constexpr int kRecentMin = 210;
constexpr int kRecentMax = 310;

// The C locale keeps month names English whatever the system language.
QString formatIn(const QDateTime& moment, const QString& format) {
    return QLocale::c().toString(moment, format);
}

QLabel* websiteLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Without this QLabel guesses the format, and a text that looks like HTML would be shown as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    return label;
}

// A size of 0 keeps the context's own size and changes only the weight.
QFont weighted(const QWidget* context, int pointSize, QFont::Weight weight) {
    QFont font = context->font();
    if (pointSize > 0) {
        font.setPointSize(pointSize);
    }
    font.setWeight(weight);
    return font;
}

// A framed soft box: heavy title over its body.
class WebsiteBox : public QFrame {
public:
    WebsiteBox(const QString& title, QWidget* body, QWidget* parent)
        : QFrame(parent) {
        setObjectName(QStringLiteral("websiteBox"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(14, 14, 14, 14);
        column->setSpacing(10);
        auto* heading = websiteLabel(title, this);
        heading->setObjectName(QStringLiteral("websiteBoxTitle"));
        heading->setFont(weighted(this, 0, QFont::Black));
        column->addWidget(heading);
        // Adding the body to the layout makes it a child of the box, so callers may create it
        // without a parent.
        column->addWidget(body);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(PortalTheme::divider(this), 1));
        painter.setBrush(PortalTheme::softSurface(this));
        // A 1-pixel pen is centred on its path. The half-pixel inset puts the whole line inside
        // the widget, where otherwise its outer half would be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// A framed tile with a short bar in its colour, the label and the grouped figure.
class WebsiteMetric : public QFrame {
public:
    WebsiteMetric(qint64 value, const QString& label, const QColor& colour, QWidget* parent)
        : QFrame(parent)
        , m_colour(colour) {
        setObjectName(QStringLiteral("websiteMetric"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(22, 12, 14, 12);
        column->setSpacing(4);
        auto* caption = websiteLabel(label, this);
        caption->setObjectName(QStringLiteral("websiteMetricLabel"));
        auto* figure = websiteLabel(websiteCount(value), this);
        figure->setObjectName(QStringLiteral("websiteMetricValue"));
        figure->setFont(weighted(this, 20, QFont::Black));
        column->addWidget(caption);
        column->addWidget(figure);
        // With its width hint ignored, a tile takes what its grid column gives, so a long figure
        // cannot make one column wider than the others.
        setMinimumWidth(0);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(PortalTheme::divider(this), 1));
        painter.setBrush(PortalTheme::softSurface(this));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colour);
        // The bar covers x 10 to 14 and the layout's left margin is 22, which leaves 8 pixels
        // before the text. Change the two together.
        painter.drawRoundedRect(QRectF(10, 14, 4, 26), 2, 2);
    }

private:
    QColor m_colour;
};

// Shows the first kWebsiteRankedLines items in the order given. Nothing is sorted here, so the
// ranking must already be in the list; a shorter list is shown whole.
QWidget* rankedList(const QString& title, const QString& emptyMessage,
                    const QList<WebsiteAnalyticsItem>& items, QWidget* parent) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (items.isEmpty()) {
        column->addWidget(new EmptyLine(emptyMessage, body));
    } else {
        for (const WebsiteAnalyticsItem& item : items.mid(0, kWebsiteRankedLines)) {
            auto* line = new QWidget(body);
            line->setObjectName(QStringLiteral("rankedLine"));
            auto* row = new QHBoxLayout(line);
            row->setContentsMargins(0, 0, 0, 0);
            auto* label = new ElidedLine(item.label, line);
            label->setObjectName(QStringLiteral("rankedLabel"));
            label->setFont(weighted(line, 0, QFont::Bold));
            // These digits are not grouped, unlike the tiles' figures: 1234 stays "1234" here and
            // reads "1,234" in a tile.
            auto* views = websiteLabel(QString::number(item.views), line);
            views->setObjectName(QStringLiteral("rankedViews"));
            views->setFont(weighted(line, 0, QFont::Black));
            // Replaces the sheet set by websiteLabel, so the transparent background has to be
            // repeated.
            views->setStyleSheet(
                QStringLiteral("color: %1; background: transparent;").arg(kAdminCyan.name()));
            // The stretch gives the label all the width the figure leaves, so a long label is
            // shortened and the figure stays whole.
            row->addWidget(label, 1);
            row->addWidget(views, 0, Qt::AlignRight);
            column->addWidget(line);
        }
    }
    // Takes up spare height below the lines, so a short list stays at the top of its box.
    column->addStretch(1);
    auto* box = new WebsiteBox(title, body, parent);
    return box;
}

} // namespace

// With five metrics, three a row makes rows of three and two.
int websiteTilesPerRow(int width) {
    if (width >= 1120) {
        return 5;
    }
    return width >= 680 ? 3 : 1;
}

// The gaps are taken off before dividing: 1120 wide gives (1120 - 40) / 5 = 216, and 680 gives
// (680 - 20) / 3 = 220.
qreal websiteTileWidth(int width) {
    const int perRow = websiteTilesPerRow(width);
    return qreal(width - (perRow - 1) * kTileGap) / perRow;
}

bool websiteChartRowSideBySide(int width) {
    return width >= 980;
}

qint64 websiteTrendMax(const QList<WebsiteDailyViews>& days) {
    // Starting at 1 keeps the result usable as a divisor when the list is empty or no day has a
    // view.
    qint64 max = 1;
    for (const WebsiteDailyViews& day : days) {
        max = std::max(max, day.views);
    }
    return max;
}

// A day without views still gets a stub of 18, and the busiest day gets 86 + 18 = 104; 5 views of
// a maximum of 10 give 61. The chart is 150 high, so at least 46 remain for the figure above the
// bar and the day below it. Raising these numbers eats into that room.
qreal websiteBarHeight(qint64 views, qint64 max) {
    return qreal(views) * 86.0 / qreal(std::max<qint64>(max, 1)) + 18.0;
}

QString websiteBarTooltip(const WebsiteDailyViews& day) {
    // Only the date is shown. Noon is used because midnight can be missing on a day when the
    // clocks change.
    const QString when = day.day
                             ? formatIn(QDateTime(day.day->date(), QTime(12, 0)), QStringLiteral("dd MMM"))
                             : QStringLiteral("Day");
    return when + QStringLiteral(" \u00B7 ") + QString::number(day.views) +
           (day.views == 1 ? QStringLiteral(" view") : QStringLiteral(" views"));
}

// A day without a date gets an empty label, while its tooltip says "Day".
QString websiteBarDayLabel(const WebsiteDailyViews& day) {
    return day.day ? day.day->date().toString(QStringLiteral("dd")) : QString();
}

// A visit without a time reads "Just now". Times are converted to local time first.
QString websiteRecentViewLine(const WebsiteRecentView& view) {
    const QString when =
        view.occurredAt ? formatIn(view.occurredAt->toLocal().toQDateTime(), QStringLiteral("dd MMM HH:mm"))
                        : QStringLiteral("Just now");
    return view.device + QStringLiteral(" \u00B7 ") + view.referrer + QStringLiteral(" \u00B7 ") + when;
}

// As few tiles a row as keep each at most 310 wide, while each stays at least 210.
int websiteRecentTilesPerRow(int width) {
    // Rounds up (width + gap) / (310 + gap) to get the fewest tiles that need no more than 310
    // each. At 700 that is 3, each 226 wide. At 640 it is also 3, but each would have only 206, so
    // the loop goes down to 2. The lower bound of 1 covers a body that has no width yet.
    int perRow = std::max(1, (width + kTileGap + kRecentMax + kTileGap - 1) / (kRecentMax + kTileGap));
    while (perRow > 1 && qreal(width - (perRow - 1) * kTileGap) / perRow < kRecentMin) {
        --perRow;
    }
    return perRow;
}

qreal websiteRecentTileWidth(int width) {
    const int perRow = websiteRecentTilesPerRow(width);
    const qreal share = qreal(width - (perRow - 1) * kTileGap) / perRow;
    // The limits matter where the count cannot meet both: at 640 two tiles would share 315 each
    // and are held at 310, and a body under 210 still gets one tile of 210.
    return std::clamp<qreal>(share, kRecentMin, kRecentMax);
}

// The fixed locale groups digits the same way on every system: 1234567 gives "1,234,567".
QString websiteCount(qint64 value) {
    QLocale grouping(QLocale::English, QLocale::UnitedKingdom);
    return grouping.toString(value);
}

WebsiteTrendBar::WebsiteTrendBar(const WebsiteDailyViews& day, qint64 max, QWidget* parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("websiteTrendBar"));
    m_animation->setDuration(250);
    // Connected before setTarget starts the animation, so its first steps are drawn too.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_height = value.toReal();
        update();
    });
    setMinimumWidth(8);
    setTarget(day, max);
}

// Can be called again with new figures: the bar then moves from the height it has now to the new
// one.
void WebsiteTrendBar::setTarget(const WebsiteDailyViews& day, qint64 max) {
    m_day = day;
    const qreal target = websiteBarHeight(day.views, max);
    setToolTip(websiteBarTooltip(day));
    // The height stays the same but the day or the figure may differ, so the bar is repainted
    // without a new animation. The second test lets a bar that has no height yet grow even if the
    // targets match.
    if (qFuzzyCompare(target, m_target) && m_height > 0) {
        update();
        return;
    }
    m_animation->stop();
    // Starting from the height drawn now lets a change in the middle of an animation go on without
    // a jump.
    m_animation->setStartValue(m_height);
    m_animation->setEndValue(target);
    m_target = target;
    m_animation->start();
}

QString WebsiteTrendBar::figure() const {
    return QString::number(m_day.views);
}

QString WebsiteTrendBar::dayLabel() const {
    return websiteBarDayLabel(m_day);
}

// Works upwards from the bottom edge: a band for the day label, then the bar at its animated
// height, then the figure just above the bar's top, so the figure rises with it.
void WebsiteTrendBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont small = font();
    small.setPointSizeF(qMax(6.0, small.pointSizeF() - 2));
    QFont heavy = small;
    heavy.setWeight(QFont::Black);
    const int dayBand = QFontMetrics(small).height() + 2;
    const qreal bottom = height() - dayBand;
    // Leaves 2 pixels on each side of a narrow bar and stops at 28 for a wide one: a width of 20
    // gives 16, while 60 gives 28, centred from x 16.
    const qreal barWidth = std::min<qreal>(width() - 4, 28);
    const QRectF bar((width() - barWidth) / 2, bottom - m_height, barWidth, m_height);
    QPainterPath path;
    path.addRoundedRect(bar, 5, 5);
    QPainterPath square;
    // Squares off the lower corners: the strip covers the bottom 5 pixels of the rounded shape, so
    // only the top looks round. The minimum keeps the strip inside a bar that is still shorter
    // than 5.
    square.addRect(QRectF(bar.left(), bar.bottom() - std::min<qreal>(5, m_height), bar.width(),
                          std::min<qreal>(5, m_height)));
    painter.fillPath(path.united(square), kAdminViolet);
    painter.setPen(PortalTheme::titleText(this));
    painter.setFont(heavy);
    const int figureHeight = QFontMetrics(heavy).height();
    painter.drawText(QRectF(0, bar.top() - figureHeight - 2, width(), figureHeight), Qt::AlignCenter,
                     figure());
    painter.setPen(PortalTheme::mutedText(this));
    painter.setFont(small);
    painter.drawText(QRectF(0, bottom + 2, width(), dayBand), Qt::AlignHCenter | Qt::AlignTop, dayLabel());
}

WebsiteTrendChart::WebsiteTrendChart(const QList<WebsiteDailyViews>& days, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("websiteTrendChart"));
    setFixedHeight(150);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if (days.isEmpty()) {
        row->addWidget(new EmptyLine(QStringLiteral("No website activity recorded."), this), 1,
                       Qt::AlignVCenter);
        return;
    }
    // One maximum for all bars makes their heights comparable.
    const qint64 max = websiteTrendMax(days);
    for (const WebsiteDailyViews& day : days) {
        auto* bar = new WebsiteTrendBar(day, max, this);
        m_bars.append(bar);
        row->addWidget(bar, 1);
    }
}

// Creates every widget once, in the order top to bottom, and leaves the positions in both grids to
// arrange().
WebsiteAnalyticsPanel::WebsiteAnalyticsPanel(const WebsiteAnalyticsSummary& analytics, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("websiteAnalyticsPanel"));
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("websiteAnalyticsBody"));
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_tileGrid = new QGridLayout;
    m_tileGrid->setHorizontalSpacing(kTileGap);
    m_tileGrid->setVerticalSpacing(kTileGap);
    const struct {
        qint64 value;
        const char* label;
        QColor colour;
    } metrics[] = {
        {analytics.viewsToday, "Today", kAdminCyan},
        {analytics.views7d, "Last 7 days", kAdminViolet},
        {analytics.views30d, "Last 30 days", kAdminGreen},
        {analytics.uniqueVisitors30d, "Unique visitors", kAdminYellow},
        {analytics.sessions30d, "Sessions", kAdminCyan},
    };
    // The tiles are only created here; arrange() gives them their cells.
    for (const auto& metric : metrics) {
        m_tiles.append(
            new WebsiteMetric(metric.value, QString::fromLatin1(metric.label), metric.colour, m_body));
    }
    column->addLayout(m_tileGrid);
    column->addSpacing(18);

    m_chartRow = new QBoxLayout(QBoxLayout::LeftToRight);
    m_chartRow->setSpacing(12);
    m_chart = new WebsiteTrendChart(analytics.dailyViews);
    auto* chartBox = new WebsiteBox(QStringLiteral("14-day website trend"), m_chart, m_body);
    chartBox->setObjectName(QStringLiteral("websiteTrendBox"));
    m_pages =
        rankedList(QStringLiteral("Popular pages \u00B7 30 days"),
                   QStringLiteral("Website page activity will appear here."), analytics.topPages, m_body);
    m_sources = rankedList(QStringLiteral("Traffic sources \u00B7 30 days"),
                           QStringLiteral("Traffic sources will appear here."), analytics.topSources, m_body);
    m_chartRow->addWidget(chartBox, 2, Qt::AlignTop);
    m_chartRow->addWidget(m_pages, 1, Qt::AlignTop);
    m_chartRow->addWidget(m_sources, 1, Qt::AlignTop);
    // With the width hints ignored, the stretch factors alone share out the row. At 1024 the two
    // gaps of 12 leave 1000, which makes 500 for the chart and 250 for each list.
    for (QWidget* box : {static_cast<QWidget*>(chartBox), m_pages, m_sources}) {
        box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    column->addLayout(m_chartRow);
    column->addSpacing(14);

    auto* recentBody = new QWidget;
    // Without recent visits m_recentGrid is never created, and arrange() tests for that.
    if (analytics.recentViews.isEmpty()) {
        auto* only = new QVBoxLayout(recentBody);
        only->setContentsMargins(0, 0, 0, 0);
        only->addWidget(new EmptyLine(QStringLiteral("New website visits will appear here."), recentBody));
    } else {
        m_recentGrid = new QGridLayout(recentBody);
        m_recentGrid->setContentsMargins(0, 0, 0, 0);
        m_recentGrid->setSpacing(kTileGap);
        for (const WebsiteRecentView& view : analytics.recentViews.mid(0, kWebsiteRecentTiles)) {
            auto* tile = new QFrame(recentBody);
            tile->setObjectName(QStringLiteral("recentVisitTile"));
            // The selector names the tile, so the border does not spread to the labels inside it.
            tile->setStyleSheet(
                QStringLiteral("QFrame#recentVisitTile { border: 1px solid %1; border-radius: 10px; }")
                    .arg(PortalTheme::divider(this).name()));
            auto* lines = new QVBoxLayout(tile);
            lines->setContentsMargins(12, 10, 12, 10);
            lines->setSpacing(2);
            auto* label = new ElidedLine(view.label, tile);
            label->setObjectName(QStringLiteral("recentVisitLabel"));
            label->setFont(weighted(tile, 0, QFont::Black));
            // The time at the end says most: a narrow tile cuts the middle, never the time.
            auto* detail = new ElidedLine(websiteRecentViewLine(view), tile, Qt::ElideMiddle);
            detail->setObjectName(QStringLiteral("recentVisitDetail"));
            lines->addWidget(label);
            lines->addWidget(detail);
            m_recentTiles.append(tile);
        }
        // The tiles' fixed widths follow the body's width, so they must not hold it at the width
        // they were given: a narrower window would never reach them. The body takes the width its
        // box gives and the tiles are laid out again for it.
        m_recentGrid->setSizeConstraint(QLayout::SetNoConstraint);
        recentBody->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // arrange() measures this widget as well as m_body, so the resizes of both have to reach
        // the filter.
        recentBody->installEventFilter(this);
    }
    m_recent = new WebsiteBox(QStringLiteral("Recent website activity"), recentBody, m_body);
    m_recent->setObjectName(QStringLiteral("websiteRecentBox"));
    column->addWidget(m_recent);

    m_body->installEventFilter(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AdminPanel(
        QStringLiteral("\U0001F4C8"), QStringLiteral("Website activity"),
        QStringLiteral("Anonymous visits to the public Corvane website only. No form content or "
                       "personal details are collected."),
        m_body, kAdminCyan, this));
    // Places everything once for the width at hand; later widths come through eventFilter.
    arrange();
}

// Which widget was resized makes no difference, as arrange() reads both widths again. The event is
// passed on and not consumed, so the widgets still handle their own resize.
bool WebsiteAnalyticsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        arrange();
    }
    return QWidget::eventFilter(watched, event);
}

// Places the tiles, the chart row and the recent visits for the body's width now.
void WebsiteAnalyticsPanel::arrange() {
    const int width = m_body->width();
    const int perRow = websiteTilesPerRow(width);
    // Between two thresholds the column stretch alone adapts the tiles, so the grid is left as it
    // is.
    if (perRow != m_tilesPerRow) {
        m_tilesPerRow = perRow;
        for (QWidget* tile : m_tiles) {
            // Only takes the tile out of the grid; the widget itself stays a child of the body.
            m_tileGrid->removeWidget(tile);
        }
        // Visits all five columns because a grid keeps the stretch of columns no longer used:
        // going from 5 to 3 a row, columns 3 and 4 must return to 0 or they would still take
        // width.
        for (int column = 0; column < 5; ++column) {
            m_tileGrid->setColumnStretch(column, column < perRow ? 1 : 0);
        }
        for (int index = 0; index < m_tiles.size(); ++index) {
            // With three a row, index 4 goes to row 1, column 1.
            m_tileGrid->addWidget(m_tiles[index], index / perRow, index % perRow);
        }
    }
    const bool side = websiteChartRowSideBySide(width);
    m_chartRow->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Item 0 is the chart, which gets twice the share of each list. When stacked, the factors
    // would divide height instead of width, so they are set to 0.
    for (int index = 0; index < m_chartRow->count(); ++index) {
        m_chartRow->setStretch(index, side ? (index == 0 ? 2 : 1) : 0);
    }
    if (m_recentGrid) {
        // The box's margins make this narrower than m_body, so it is measured by itself.
        const int inner = m_recentGrid->parentWidget()->width();
        const int recentRow = websiteRecentTilesPerRow(inner);
        // Cutting off the fraction keeps the row within the body: at 700, three tiles of 226 and
        // two gaps make 698.
        const int tileWidth = int(websiteRecentTileWidth(inner));
        // Widths are set on every call, even when the count stays the same, because they follow
        // the body's width continuously.
        for (QWidget* tile : m_recentTiles) {
            tile->setFixedWidth(tileWidth);
        }
        if (recentRow != m_recentPerRow) {
            m_recentPerRow = recentRow;
            for (QWidget* tile : m_recentTiles) {
                m_recentGrid->removeWidget(tile);
            }
            for (int index = 0; index < m_recentTiles.size(); ++index) {
                m_recentGrid->addWidget(m_recentTiles[index], index / recentRow, index % recentRow,
                                        Qt::AlignLeft);
            }
            // The first column after the tiles takes the leftover width, which keeps the tiles
            // together on the left. The others are set to 0 so that an earlier count leaves no
            // stretch behind.
            for (int column = 0; column <= kWebsiteRecentTiles; ++column) {
                m_recentGrid->setColumnStretch(column, column == recentRow ? 1 : 0);
            }
        }
    }
}

} // namespace corvane::admin
