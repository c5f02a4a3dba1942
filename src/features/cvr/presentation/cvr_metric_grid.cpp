/*
 * Shows a list of metrics as equal tiles in a grid whose column count follows the width. display()
 * makes widgets for tiles that do not exist yet, refills the existing ones and hides the surplus,
 * then calls placeTiles(), which sets each shown tile's geometry by hand and fixes the widget's
 * height. A resize runs placeTiles() again. Column count and tile height come from the same two
 * functions in placeTiles() and in heightForWidth(), so a change to one of them reaches both.
 */
#include "features/cvr/presentation/cvr_metric_grid.h"

#include "core/theme/text_scale.h"
#include "features/cvr/presentation/table/cvr_table_label.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::cvr {

namespace {

constexpr int kGridGap = 12;
constexpr int kTileBaseHeight = 96;
constexpr int kValuePixelSize = 22;

QString metricGlyph(const QString& icon) {
    if (icon == u"verified") {
        return QStringLiteral("\u2713");
    }
    if (icon == u"payments") {
        return QStringLiteral("\u00A3");
    }
    if (icon == u"balance") {
        return QStringLiteral("\u2696");
    }
    if (icon == u"approval") {
        return QStringLiteral("\u2714");
    }
    if (icon == u"pending") {
        return QStringLiteral("\u25F7");
    }
    if (icon == u"receipt") {
        return QStringLiteral("\u2630");
    }
    if (icon == u"trending") {
        return QStringLiteral("\u2197");
    }
    return QStringLiteral("%");
}

QColor tinted(QColor colour, double alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

} // namespace

CvrMetricGrid::CvrMetricGrid(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("cvrMetricGrid"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int CvrMetricGrid::tileHeight() const {
    // The text scale is held between 1 and 2, so a tile is 96 to 192 pixels high; a scale of 1.25
    // gives 120.
    return qRound(kTileBaseHeight * std::clamp(textScaleFactor(), 1.0, 2.0));
}

int CvrMetricGrid::heightForWidth(int width) const {
    const int columns = cvrMetricColumns(width);
    // Division rounded up: 8 tiles in 3 columns give (8 + 2) / 3 = 3 rows, which at 96 pixels each
    // with two gaps of 12 make 312. cvrMetricColumns() must return at least 1, as it is the
    // divisor.
    const int rows = int((m_tiles.size() + columns - 1) / columns);
    return rows == 0 ? 0 : rows * tileHeight() + (rows - 1) * kGridGap;
}

QSize CvrMetricGrid::sizeHint() const {
    return {800, heightForWidth(std::max(width(), 1))};
}

QSize CvrMetricGrid::minimumSizeHint() const {
    return {200, heightForWidth(std::max(width(), 1))};
}

void CvrMetricGrid::display(const QList<CvrMetric>& metrics) {
    while (m_tiles.size() < metrics.size()) {
        Tile tile;
        tile.card = new QFrame(this);
        tile.card->setObjectName(QStringLiteral("cvrMetricTile"));
        tile.card->setStyleSheet(
            QStringLiteral("QFrame#cvrMetricTile { background: #FFFFFF; border: 1px solid #E2E8F0; border-radius: 14px; }"));
        auto* layout = new QHBoxLayout(tile.card);
        layout->setContentsMargins(14, 10, 14, 10);
        layout->setSpacing(12);
        tile.badge = new QLabel(tile.card);
        tile.badge->setFixedSize(36, 36);
        tile.badge->setAlignment(Qt::AlignCenter);
        layout->addWidget(tile.badge, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(4);
        auto* labelRow = new QHBoxLayout();
        tile.label = cvrPanelLabel(QString(), 12, 700, QColor(0xFF64748B), tile.card);
        tile.label->setObjectName(QStringLiteral("cvrMetricLabel"));
        // Eight to a row leaves a label less than a line: it takes two rather than being cut.
        tile.label->setWordWrap(true);
        labelRow->addWidget(tile.label, 1);
        tile.dot = new QLabel(tile.card);
        tile.dot->setObjectName(QStringLiteral("cvrMetricRag"));
        tile.dot->setFixedSize(11, 11);
        labelRow->addWidget(tile.dot);
        texts->addLayout(labelRow);
        tile.value = cvrPanelLabel(QString(), kValuePixelSize, 900, QColor(0xFF0F172A), tile.card);
        tile.value->setObjectName(QStringLiteral("cvrMetricValue"));
        tile.value->setMinimumWidth(10);
        // Ignored keeps a long amount from widening the tile; fitValue() shrinks the type to the
        // width instead.
        tile.value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(tile.value);
        layout->addLayout(texts, 1);
        m_tiles.append(tile);
    }
    for (qsizetype index = 0; index < m_tiles.size(); ++index) {
        const Tile& tile = m_tiles[index];
        tile.card->setVisible(index < metrics.size());
        if (index >= metrics.size()) {
            continue;
        }
        const CvrMetric& metric = metrics[index];
        tile.card->setProperty("metricLabel", metric.label);
        tile.badge->setPixmap(glyphPixmap(metricGlyph(metric.icon), metric.accent, 20));
        // The 14 per cent tint needs HexArgb, since the plain name() leaves the alpha out.
        tile.badge->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 10px;").arg(tinted(metric.accent, 0.14).name(QColor::HexArgb)));
        tile.label->setText(metric.label);
        tile.value->setText(metric.value);
        tile.value->setToolTip(metric.detail);
        tile.value->setProperty("accent", metric.accent.name());
        tile.dot->setVisible(metric.rag.has_value());
        if (metric.rag) {
            const QColor colour = cvrRagColour(*metric.rag);
            tile.dot->setProperty("ragColour", colour.name());
            tile.dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(colour.name()));
            // setGraphicsEffect() deletes the effect set before it, so repeated display() calls do
            // not pile up glows.
            auto* glow = new QGraphicsDropShadowEffect(tile.dot);
            glow->setColor(tinted(colour, 0.6));
            glow->setBlurRadius(10);
            glow->setOffset(0, 0);
            tile.dot->setGraphicsEffect(glow);
        }
    }
    updateGeometry();
    placeTiles();
}

void CvrMetricGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

void CvrMetricGrid::placeTiles() {
    const int columns = cvrMetricColumns(width());
    // 800 pixels in 4 columns leave (800 - 36) / 4 = 191 per tile; the lower bound of 0 covers a
    // grid narrower than its gaps.
    const int tileWidth = std::max(0, (width() - kGridGap * (columns - 1)) / columns);
    const int height = tileHeight();
    int index = 0;
    for (const Tile& tile : m_tiles) {
        // isVisibleTo() and not isVisible(): the cards must be placed before the grid itself is on
        // screen too.
        if (!tile.card->isVisibleTo(this)) {
            continue;
        }
        const int row = index / columns;
        const int column = index % columns;
        tile.card->setGeometry(column * (tileWidth + kGridGap), row * (height + kGridGap), tileWidth, height);
        fitValue(tile);
        ++index;
    }
    // The height is worked out from the width, so the resize event this sets off computes the same
    // height for the same width and stops there.
    setFixedHeight(heightForWidth(width()));
}

void CvrMetricGrid::fitValue(const Tile& tile) const {
    // One line, the type made smaller until the amount fits the tile.
    const int room = std::max(1, tile.card->width() - 36 - 12 - 28);
    QFont font = tile.value->font();
    int size = kValuePixelSize;
    font.setPixelSize(size);
    // Starts at 22 on each call, so an amount shrunk in a narrow tile grows back in a wide one. At
    // 9 pixels the loop stops even if the text is still too wide.
    while (size > 9 && QFontMetrics(font).horizontalAdvance(tile.value->text()) > room) {
        font.setPixelSize(--size);
    }
    tile.value->setFont(font);
}

} // namespace corvane::cvr
