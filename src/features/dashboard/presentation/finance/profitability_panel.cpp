/*
 * Shows combined CVR forecasts as a row or block of coloured tiles. The figures are worked out
 * once, from the rows given to the constructor, and kept for the panel's life. Whether any row
 * reports decides what is built: the tiles and a button to the project breakdown, or a message in
 * their place. The tiles are created without a position; one routine places them, first at the end
 * of construction and again when a resize changes how many fit in a row.
 */
#include "features/dashboard/presentation/finance/profitability_panel.h"

#include "core/theme/portal_theme.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/domain/financial_period_figures.h"
#include "features/dashboard/presentation/finance/cvr_portfolio_dialog.h"
#include "shared/badges/preconstruction_workflow_row.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

// The colour is taken by value, so the caller's own keeps its opacity. Opacity runs from 0, clear,
// to 1, solid.
QColor profitabilityTint(QColor colour, double opacity) {
    colour.setAlphaF(opacity);
    return colour;
}

} // namespace

QColor profitToneColour(ProfitTone tone) {
    switch (tone) {
    case ProfitTone::green:
        return QColor(0x22, 0xC5, 0x5E);
    case ProfitTone::amber:
        return QColor(0xF5, 0x9E, 0x0B);
    case ProfitTone::red:
        // Red leaves the switch for the return below, which also gives a colour for a value
        // outside the three tones.
        break;
    }
    return QColor(0xEF, 0x44, 0x44);
}

ProfitabilityTile::ProfitabilityTile(const QString& label, const QString& value, const QString& icon,
                                     const QColor& colour, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_value(value)
    , m_colour(colour) {
    setObjectName(QStringLiteral("profitabilityTile"));
    setMinimumHeight(kLeastHeight);
    // With the width hint ignored, the grid's column stretches share out the width evenly,
    // whatever the length of the figures.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The theme is read through the parent when there is one, because the new tile may not yet be
    // placed where it can find it.
    const bool dark = PortalTheme::isDark(parent ? parent : this);
    const QString ink =
        dark ? QStringLiteral("#FFFFFF") : PortalTheme::titleText(parent ? parent : this).name();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    auto* glyph = new QLabel(this);
    glyph->setPixmap(glyphPixmap(icon, colour, 22));
    column->addWidget(glyph);
    auto* labelText = new ElidedLabel(label, this);
    labelText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    labelText->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: 800; color: %1;").arg(ink));
    column->addWidget(labelText);
    auto* valueText = new ElidedLabel(value, this);
    valueText->setObjectName(QStringLiteral("profitabilityTileValue"));
    valueText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    valueText->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: 900; color: %1;").arg(ink));
    column->addWidget(valueText);
}

void ProfitabilityTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the one-pixel edge on whole pixels: a tile 100 wide is outlined
    // from 0.5 to 99.5, so the line is neither blurred nor cut off at the sides.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    // The fill comes first so that the edge is drawn over it. The icon and texts are child widgets
    // and are painted after this, on top of both.
    painter.fillPath(path, profitabilityTint(m_colour, 0.09));
    painter.setPen(QPen(profitabilityTint(m_colour, 0.35), 1));
    painter.drawPath(path);
}

// `rows` is read only to work out m_figures; the tiles, the button and the dialog it opens all
// draw on that result.
DashboardProfitabilityPanel::DashboardProfitabilityPanel(std::vector<PeriodCommercialRow> rows,
                                                         DashboardRouteOpener openRoute, QWidget* parent)
    : QWidget(parent)
    , m_figures(profitabilityFigures(rows))
    , m_openRoute(std::move(openRoute)) {
    setObjectName(QStringLiteral("dashboardProfitabilityPanel"));
    const QWidget* context = parent ? parent : this;
    // Under the panel from the start, so that its parts find the theme as they are built.
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* icon = new QLabel(body);
    icon->setFixedSize(46, 46);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(glyphPixmap(QStringLiteral("\u2197"), QColor(0x16, 0xA3, 0x4A), 24));
    icon->setStyleSheet(QStringLiteral("background: #DCFCE7; border-radius: 12px;"));
    header->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* title = new QLabel(QStringLiteral("CVR profitability"), body);
    title->setObjectName(QStringLiteral("profitabilityTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 17pt; font-weight: 900; color: %1;")
                             .arg(PortalTheme::titleText(context).name()));
    auto* subtitle =
        new QLabel(QStringLiteral("Latest full-project forecasts for projects included by the current "
                                  "dashboard filters. Pending variations remain excluded."),
                   body);
    subtitle->setObjectName(QStringLiteral("profitabilitySubtitle"));
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(
        QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::mutedText(context).name()));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    header->addLayout(texts, 1);
    // This one flag governs both the button here and the tiles further down, so the button is not
    // offered beside the empty message.
    const bool reporting = !m_figures.reportingRows.empty();
    if (reporting) {
        const QColor ink = PortalTheme::titleText(context);
        m_breakdown = new QPushButton(glyphIcon(QStringLiteral("\u25A6"), ink, {14, 18}),
                                      QStringLiteral("Project breakdown"), body);
        m_breakdown->setObjectName(QStringLiteral("profitabilityBreakdown"));
        m_breakdown->setCursor(Qt::PointingHandCursor);
        m_breakdown->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                           " border-radius: 10px; padding: 7px 13px; font-weight: 800; }")
                .arg(ink.name(), PortalTheme::divider(context).name()));
        // The stored rows are passed on at each press, so the breakdown starts from the same
        // reporting rows as the tiles.
        connect(m_breakdown, &QPushButton::clicked, this,
                [this] { showCvrPortfolioDialog(this, m_figures.reportingRows, m_openRoute); });
        header->addWidget(m_breakdown, 0, Qt::AlignTop);
    }
    column->addLayout(header);

    if (reporting) {
        const ProfitabilityFigures& f = m_figures;
        const QColor tone = profitToneColour(f.tone);
        // Profit and margin share the tone's colour, while the other three colours are fixed. With
        // 3 reporting rows out of 8 shown, the first tile reads "3 of 8".
        const struct {
            QString label;
            QString value;
            QString icon;
            QColor colour;
        } fields[] = {
            {QStringLiteral("CVRs reporting"),
             QString::number(f.reportingRows.size()) + QStringLiteral(" of ") + QString::number(f.shownRows),
             QStringLiteral("\u2750"), QColor(0x22, 0xB8, 0xE6)},
            {QStringLiteral("Current agreed value"), money(f.agreed), QStringLiteral("\u00A3"),
             QColor(0x14, 0xB8, 0xA6)},
            {QStringLiteral("Forecast final cost"), money(f.cost), QStringLiteral("\u2630"),
             QColor(0x8B, 0x5C, 0xF6)},
            {QStringLiteral("Forecast profit"), money(f.profit), QStringLiteral("\u2197"), tone},
            {QStringLiteral("Forecast margin"), marginPercentText(f.marginPercent), QStringLiteral("\u25D4"),
             tone},
        };
        auto* grid = new QWidget(body);
        grid->setObjectName(QStringLiteral("profitabilityTiles"));
        m_grid = new QGridLayout(grid);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(kGap);
        // The tiles get the grid's widget as parent but no cell yet; arrange() gives them their
        // places.
        for (const auto& field : fields) {
            m_tiles.append(new ProfitabilityTile(field.label, field.value, field.icon, field.colour, grid));
        }
        column->addWidget(grid);
    } else {
        auto* box = new QLabel(
            QStringLiteral("No project CVRs have been saved yet. Open a project workspace and create "
                           "its first CVR to begin company profit reporting."),
            body);
        box->setObjectName(QStringLiteral("profitabilityEmpty"));
        box->setWordWrap(true);
        box->setContentsMargins(16, 14, 16, 14);
        box->setStyleSheet(
            QStringLiteral("QLabel#profitabilityEmpty { font-weight: 700; color: %1; border: 1px solid %2;"
                           " border-radius: 12px; }")
                .arg(PortalTheme::bodyText(context).name(), PortalTheme::divider(context).name()));
        column->addWidget(box);
    }

    // The body is handed to the frame, and the frame alone goes into the panel's own layout.
    auto* frame = new PortalPanel(body, QMargins(kInset, kInset, kInset, kInset), false, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Gives the tiles their first places. The width may still change when the panel is laid out,
    // and resizeEvent then calls this again.
    arrange();
}

void DashboardProfitabilityPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void DashboardProfitabilityPanel::arrange() {
    // There is no grid when the panel shows the empty message.
    if (!m_grid) {
        return;
    }
    // The frame takes 38 pixels, twice 18 and 2. A panel 1238 wide leaves 1200 and gets five tiles
    // in a row; at 1237 it gets two.
    const int perRow = tilesPerRowFor(width() - kFrameRoom);
    // Skips the work while a resize stays on one side of the limit. m_perRow starts at 0, which is
    // never a result, so the first call always places the tiles.
    if (perRow == m_perRow) {
        return;
    }
    m_perRow = perRow;
    // Removing a tile from the layout does not delete it or change its parent; it only frees its
    // cell for the new order.
    for (ProfitabilityTile* tile : std::as_const(m_tiles)) {
        m_grid->removeWidget(tile);
    }
    // All five columns are set, not just those in use: after a change from five to two, the last
    // three would otherwise keep their stretch and hold empty width.
    for (int column = 0; column < 5; ++column) {
        m_grid->setColumnStretch(column, column < perRow ? 1 : 0);
    }
    // Fills row by row. With two per row, tile 3 goes to row 1, column 1, and tile 4 starts row 2
    // alone; with five, all stay in row 0.
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        m_grid->addWidget(m_tiles[i], int(i / perRow), int(i % perRow));
    }
}

} // namespace corvane::dashboard
