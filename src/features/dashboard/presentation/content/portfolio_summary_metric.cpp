/*
 * Builds the tinted metric tiles and glyph badges of the summary panels and arranges tiles in one
 * to three columns. A tile refits its texts on each resize: the value's type size steps down
 * first, and what still does not fit is cut and moves to the tooltip. The grid measures its rows
 * with the same column arithmetic it places them with, so the height it reports is the height it
 * uses. When a tile's needs change, the grid gets a layout request, places the tiles again and
 * passes the news to its own parent.
 */
#include "features/dashboard/presentation/content/portfolio_summary_metric.h"

#include "core/theme/portal_theme.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

QColor metricTint(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

QLabel* metricGlyph(const QString& glyph, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(glyphPixmap(glyph, colour, 20));
    return label;
}

} // namespace

PortfolioMetricIcon::PortfolioMetricIcon(const QString& glyph, const QColor& colour, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("portfolioMetricIcon"));
    setFixedSize(38, 38);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tile = metricGlyph(glyph, colour, this);
    // HexArgb writes the alpha into the colour name; the default format would drop it and make the
    // tile a solid block of the glyph's own colour.
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 11px;").arg(metricTint(colour, 36).name(QColor::HexArgb)));
    layout->addWidget(tile);
}

CardTitleIcon::CardTitleIcon(const QString& glyph, const QColor& accent, QWidget* parent)
    : QWidget(parent), m_accent(accent) {
    setObjectName(QStringLiteral("cardTitleIcon"));
    setFixedSize(36, 36);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(metricGlyph(glyph, accent, this));
}

void CardTitleIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
    gradient.setColorAt(0, metricTint(m_accent, 56));
    gradient.setColorAt(1, metricTint(m_accent, 20));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 11, 11);
    painter.fillPath(path, gradient);
}

PortfolioClearIcon::PortfolioClearIcon(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("portfolioClearIcon"));
    setFixedSize(28, 28);
}

void PortfolioClearIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF5, 0x9E, 0x0B));
    painter.drawEllipse(QRectF(rect()));
    // The 16-pixel mark is centred in the 28-pixel circle: 6 + 16 + 6 = 28. A change to either
    // size has to move the offset too.
    painter.drawPixmap(QRect(6, 6, 16, 16), glyphPixmap(QStringLiteral("\u2713"), Qt::white, 16));
}

// The constructor keeps the whole texts in m_fields, because the labels may later hold cut
// versions. The accessible name and description are taken from there as well, so they are not
// shortened.
PortfolioSummaryMetric::PortfolioSummaryMetric(Fields fields, QWidget* parent)
    : QWidget(parent), m_fields(std::move(fields)) {
    setObjectName(QStringLiteral("portfolioSummaryMetric"));
    setAccessibleName(m_fields.label);
    setAccessibleDescription(m_fields.value);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(9, 8, 9, 8);
    outer->setSpacing(8);
    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    auto* labelRow = new QHBoxLayout();
    labelRow->setSpacing(5);
    m_label = new QLabel(m_fields.label, this);
    m_label->setObjectName(QStringLiteral("portfolioSummaryMetricLabel"));
    m_label->setStyleSheet(QStringLiteral("font-size: 10pt; font-weight: 700; color: %1;").arg(PortalTheme::bodyText(this).name()));
    m_value = new QLabel(m_fields.value, this);
    m_value->setObjectName(QStringLiteral("portfolioSummaryMetricValue"));
    m_value->setStyleSheet(valueStyle(kValuePoints));
    // Elided by hand: a label never shrinks below its text on its own.
    m_label->setMinimumWidth(1);
    m_value->setMinimumWidth(1);
    if (m_fields.cardStyle) {
        setMinimumHeight(86);
        // Without an icon of its own, a card-style tile falls back to a filled circle in the
        // tile's colour.
        outer->addWidget(new PortfolioMetricIcon(m_fields.icon.value_or(QStringLiteral("\u25CF")), m_fields.colour, this), 0,
                         Qt::AlignTop);
    } else {
        // A tile of the financial overview shares its row with two others: its title takes a
        // second line rather than losing its end.
        m_label->setWordWrap(true);
        auto* dot = new QWidget(this);
        dot->setFixedSize(7, 7);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(m_fields.colour.name()));
        labelRow->addWidget(dot, 0, Qt::AlignVCenter);
    }
    labelRow->addWidget(m_label, 1);
    column->addLayout(labelRow);
    column->addWidget(m_value);
    outer->addLayout(column, 1);
}

// Fits both texts to the labels' current widths. It starts from m_fields rather than from what the
// labels show, so a tile that grows wider gets its full words back. A wrapping label, as in the
// compact form, keeps its whole text.
void PortfolioSummaryMetric::elide() {
    m_label->setText(m_label->wordWrap() ? m_fields.label
                                         : m_label->fontMetrics().elidedText(m_fields.label, Qt::ElideRight, m_label->width()));
    // The figure steps down from its large size before it gives up digits to an ellipsis.
    QFont font = m_value->font();
    // Tries 17 points down to 10 and leaves `font` at the first size that fits: a value that first
    // fits at 13 ends at 13. At 10 the loop stops whether or not it fits, and the elision below
    // cuts the rest.
    for (int points = kValuePoints; points >= kSmallestValuePoints; --points) {
        font.setPointSize(points);
        if (QFontMetrics(font).horizontalAdvance(m_fields.value) <= m_value->width() || points == kSmallestValuePoints) {
            break;
        }
    }
    // The size goes through the style sheet because a style sheet's font-size takes precedence
    // over setFont().
    m_value->setStyleSheet(valueStyle(font.pointSize()));
    m_value->setText(QFontMetrics(font).elidedText(m_fields.value, Qt::ElideRight, m_value->width()));
    // The tooltip appears when either text was cut; the empty string clears one left from a
    // narrower width.
    const bool cut = m_label->text() != m_fields.label || m_value->text() != m_fields.value;
    setToolTip(cut ? m_fields.label + QStringLiteral(": ") + m_fields.value : QString());
}

QString PortfolioSummaryMetric::valueStyle(int points) const {
    return QStringLiteral("font-size: %1pt; font-weight: 900; color: %2;").arg(points).arg(PortalTheme::titleText(this).name());
}

void PortfolioSummaryMetric::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    elide();
}

void PortfolioSummaryMetric::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(path, metricTint(m_fields.colour, PortalTheme::isDark(this) ? 40 : 24));
    painter.setPen(QPen(metricTint(m_fields.colour, 70), 1));
    painter.drawPath(path);
}

// Takes the tiles over by making itself their parent, so they are deleted with the grid. The
// pointers must not be null.
PortfolioTileGrid::PortfolioTileGrid(QList<QWidget*> tiles, QWidget* parent)
    : QWidget(parent), m_tiles(std::move(tiles)) {
    setObjectName(QStringLiteral("portfolioTileGrid"));
    for (QWidget* tile : std::as_const(m_tiles)) {
        tile->setParent(this);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Finds the largest count whose tiles and gaps fit. Three columns need 3 * 135 + 2 * 10 = 425
// pixels and two need 280, so 424 gives two and 279 gives one.
int PortfolioTileGrid::columnsFor(int width) {
    for (int columns = 3; columns > 1; --columns) {
        if (width >= columns * kTileLeast + (columns - 1) * kGap) {
            return columns;
        }
    }
    return 1;
}

QList<int> PortfolioTileGrid::rowHeights(int width) const {
    const int columns = columnsFor(width);
    const int tileWidth = std::max(1, (width - (columns - 1) * kGap) / columns);
    QList<int> heights;
    for (qsizetype index = 0; index < m_tiles.size(); ++index) {
        const QWidget* tile = m_tiles.at(index);
        // A tile's own height for the width is raised to its minimum height, so an 86-pixel
        // card-style tile is not squeezed by a smaller answer.
        const int high = std::max(tile->minimumHeight(),
                                  tile->hasHeightForWidth() ? tile->heightForWidth(tileWidth) : tile->sizeHint().height());
        // The first tile of a row opens that row's entry, so last() is not called on an empty
        // list.
        if (index % columns == 0) {
            heights.append(high);
        } else {
            heights.last() = std::max(heights.last(), high);
        }
    }
    return heights;
}

int PortfolioTileGrid::heightForWidth(int width) const {
    const QList<int> heights = rowHeights(width);
    // Gaps lie between rows only: rows of 86 and 90 give 86 + 90 + 10 = 186. An empty grid is 0
    // high, not minus one gap.
    int total = heights.isEmpty() ? 0 : int(heights.size() - 1) * kGap;
    for (const int high : heights) {
        total += high;
    }
    return total;
}

QSize PortfolioTileGrid::sizeHint() const {
    const int width = 3 * kTileLeast + 2 * kGap;
    return {width, heightForWidth(width)};
}

// One tile's width is the floor, which lets a parent narrow the grid down to a single column.
QSize PortfolioTileGrid::minimumSizeHint() const {
    return {kTileLeast, 0};
}

void PortfolioTileGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool PortfolioTileGrid::event(QEvent* event) {
    // A tile that changed the height it needs (its figure took another size at its new width)
    // asks its parent, this grid, to lay out again: the rows and the grid's own height follow.
    if (event->type() == QEvent::LayoutRequest) {
        place();
        updateGeometry();
    }
    return QWidget::event(event);
}

void PortfolioTileGrid::place() {
    const int columns = columnsFor(width());
    // Must stay the same formula as in rowHeights(). At 430 pixels it gives (430 - 20) / 3 = 136,
    // and the last column, starting at 292, gets 138. The floor of 1 keeps a very narrow grid from
    // asking for a zero or negative width.
    const int tileWidth = std::max(1, (width() - (columns - 1) * kGap) / columns);
    const QList<int> heights = rowHeights(width());
    int top = 0;
    for (qsizetype index = 0; index < m_tiles.size(); ++index) {
        const int row = int(index / columns);
        const int column = int(index % columns);
        // `top` moves on when a new row starts, by the height of the row just finished; tiles in
        // the same row share it.
        if (column == 0 && row > 0) {
            top += heights.at(row - 1) + kGap;
        }
        // The last column takes what the division left over.
        const int left = column * (tileWidth + kGap);
        const int wide = column == columns - 1 ? width() - left : tileWidth;
        m_tiles.at(index)->setGeometry(left, top, wide, heights.at(row));
    }
}

} // namespace corvane::dashboard
