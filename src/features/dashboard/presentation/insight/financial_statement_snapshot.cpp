/*
 * Draws the dashboard card that sums up the portfolio's commercial position and opens the project
 * breakdown when clicked. The card passes contract, approved movement and pending movement to the
 * bridge chart, which gives the same three numbers to a painter for the bars and to a function
 * that makes the tiles, so drawing and text agree. A separate bar shows net invoiced, with its
 * figures worked out from the summaries and those three numbers. Labels and their colours are
 * settled during construction, while the bar geometry is worked out afresh at each paint from the
 * current size. The summaries and the route opener are kept for the breakdown dialog.
 */
#include "features/dashboard/presentation/insight/financial_statement_snapshot.h"

#include "core/theme/portal_theme.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/presentation/content/portfolio_summary_metric.h"
#include "features/dashboard/presentation/insight/financial_breakdown_dialog.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane::dashboard {

namespace {

// The figures travel as doubles and become Money just for display. If the conversion yields no
// value, a default Money is shown in its place.
Money snapshotMoney(double value) {
    return Money::fromDouble(value).value_or(Money());
}

// Shared by the fill in paintEvent and by the ground against which the value's text colour is
// picked. The two must stay equal, or the text would be matched to a background that is not the
// painted one.
constexpr double kMovementTint = 0.09;

// The opacity replaces whatever alpha the packed colour has: 0xFF20C7F4 at 0.09 keeps its red,
// green and blue and becomes nine percent opaque.
QColor snapshotTint(quint32 argb, double opacity) {
    QColor colour = QColor::fromRgba(argb);
    colour.setAlphaF(opacity);
    return colour;
}


// The drawing area of the bridge.
class BridgeDrawing : public QWidget {
public:
    // Keeps its own copy of the painter. The height is fixed and the width comes from the layout,
    // so the bars adapt to a resize at the next paint.
    BridgeDrawing(FinancialBridgePainter painter, QWidget* parent)
        : QWidget(parent)
        , m_painter(painter) {
        setObjectName(QStringLiteral("financialBridgeDrawing"));
        setFixedHeight(FinancialBridgeChart::kDrawingHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_painter.paint(painter, QSizeF(size()));
    }

private:
    FinancialBridgePainter m_painter;
};

// One tile: a short bar, the label, the value and for a movement its impact; a movement tile is
// tinted and framed in its colour.
class BridgeTileView : public QWidget {
public:
    // The theme is asked through context, the widget around the chart, and not through the tile,
    // which is still being built and not yet in a layout.
    BridgeTileView(const BridgeTile& tile, const QWidget* context, QWidget* parent)
        : QWidget(parent)
        , m_tile(tile) {
        setObjectName(QStringLiteral("financialBridgeTile"));
        // Together with the equal stretch the chart gives the tiles, this makes them equally wide
        // however long their texts are.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(6, 8, 6, 8);
        column->setSpacing(4);
        auto* bar = new QWidget(this);
        bar->setFixedSize(tile.movement ? 18 : 8, 3);
        bar->setAttribute(Qt::WA_StyledBackground);
        bar->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 1px;").arg(QColor::fromRgba(tile.colour).name()));
        column->addWidget(bar, 0, Qt::AlignHCenter);
        auto* label = new QLabel(tile.label, this);
        label->setObjectName(QStringLiteral("bridgeTileLabel"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        // Leaves room for two wrapped lines and 4 pixels more; with a line spacing of 15 the limit
        // is 34.
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 4);
        label->setStyleSheet(QStringLiteral("font-size: 9pt; font-weight: 700; color: %1;")
                                 .arg(PortalTheme::mutedText(context).name()));
        column->addWidget(label);
        // A movement needs its sign to show the direction, so it is written as signed money; the
        // two end values use the compact form and skip the conversion to Money.
        const QString value =
            tile.movement ? moneySigned(snapshotMoney(tile.value)) : compactMoneyPrecise(tile.value);
        auto* shown = new QLabel(value, this);
        shown->setObjectName(QStringLiteral("bridgeTileValue"));
        shown->setAlignment(Qt::AlignCenter);
        // A movement's value stands on its tint over the panel.
        const QColor panel = PortalTheme::panelBackground(context);
        // The translucent tint is first laid over the panel colour, because readableText judges
        // the tile colour against the ground the text stands on.
        const QColor ground = tile.movement ? PortalTheme::tintOver(snapshotTint(tile.colour, kMovementTint), panel) : panel;
        shown->setStyleSheet(QStringLiteral("font-weight: 900; color: %1;")
                                 .arg(PortalTheme::readableText(QColor::fromRgba(tile.colour), ground).name()));
        column->addWidget(shown);
        // The two end tiles get no impact label at all, and tileTexts() relies on its absence to
        // leave that part out.
        if (tile.movement) {
            auto* impact = new QLabel(tile.impact, this);
            impact->setObjectName(QStringLiteral("bridgeTileImpact"));
            impact->setAlignment(Qt::AlignCenter);
            impact->setStyleSheet(QStringLiteral("font-size: 8pt; font-weight: 700; color: %1;")
                                      .arg(PortalTheme::mutedText(context).name()));
            column->addWidget(impact);
        }
    }

protected:
    // The contract and final tiles paint nothing themselves, so the card's surface shows through.
    void paintEvent(QPaintEvent*) override {
        if (!m_tile.movement) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Half a pixel in on each side keeps the one-pixel frame inside the widget and on whole
        // pixels: a tile 100 wide has its frame centred at 0.5 and 99.5.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.fillPath(path, snapshotTint(m_tile.colour, kMovementTint));
        painter.setPen(QPen(snapshotTint(m_tile.colour, 0.25), 1));
        // No brush has been set, so this strokes the outline and leaves the fill beneath it alone.
        painter.drawPath(path);
    }

private:
    BridgeTile m_tile;
};

// A 9-pixel track with the bar over it.
class SnapshotBar : public QWidget {
public:
    // The fill is a share of the width from 0 to 1. It is not limited here; FinancialBarLine
    // clamps it before passing it on.
    SnapshotBar(double fill, const QColor& colour, QWidget* parent)
        : QWidget(parent)
        , m_fill(fill)
        , m_colour(colour) {
        setObjectName(QStringLiteral("financialBarTrack"));
        setFixedHeight(9);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE4, 0xE7, 0xEC));
        // The radius is half the fixed height of 9, which makes the ends round.
        painter.drawRoundedRect(QRectF(rect()), 4.5, 4.5);
        // At zero just the track is drawn. Otherwise the bar starts at the left: a fill of 0.25 on
        // a width of 200 covers 50 pixels.
        if (m_fill > 0) {
            painter.setBrush(m_colour);
            painter.drawRoundedRect(QRectF(0, 0, width() * m_fill, height()), 4.5, 4.5);
        }
    }

private:
    double m_fill;
    QColor m_colour;
};

} // namespace

FinancialBridgePainter::FinancialBridgePainter(double contract, double approvedMovement,
                                               double pendingMovement)
    : m_contract(contract)
    , m_approved(approvedMovement)
    , m_pending(pendingMovement) {}

// The order sets what lies on top: first the zero line, then the connectors, then the bars, which
// cover a line where they meet it. The save and restore give the caller its pen, brush and render
// hints back.
void FinancialBridgePainter::paint(QPainter& painter, QSizeF size) const {
    const BridgeGeometry geometry = bridgeGeometry(size, m_contract, m_approved, m_pending);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xD8, 0xDE, 0xE8), 1));
    painter.drawLine(QPointF(0, geometry.zeroLineY), QPointF(size.width(), geometry.zeroLineY));
    painter.setPen(QPen(QColor(0x94, 0xA3, 0xB8), 1.2));
    for (const QLineF& connector : geometry.connectors) {
        painter.drawLine(connector);
    }
    painter.setPen(Qt::NoPen);
    for (const BridgeBar& bar : geometry.bars) {
        painter.setBrush(QColor::fromRgba(bar.colour));
        painter.drawRoundedRect(bar.rect, 4, 4);
    }
    painter.restore();
}

// Compares exactly, with no tolerance. A NaN is not equal even to itself, so a painter that holds
// one asks for a repaint each time.
bool FinancialBridgePainter::shouldRepaint(const FinancialBridgePainter& previous) const {
    return !(m_contract == previous.m_contract) || !(m_approved == previous.m_approved) ||
           !(m_pending == previous.m_pending);
}

// Follows the bridge from left to right. Each movement is measured against the value it starts
// from: with contract 1000, approved +100 and pending -55, the first impact is taken of 1000 and
// the second of 1100, and the final tile shows 1045. A negative movement is red; zero counts as
// positive and keeps the tile's usual colour.
std::vector<BridgeTile> bridgeTiles(double contract, double approvedMovement, double pendingMovement) {
    const double approved = contract + approvedMovement;
    return {
        {QStringLiteral("Contract / PO"), contract, 0xFF6C63FF, false, QString()},
        {QStringLiteral("Approved move"), approvedMovement, approvedMovement < 0 ? 0xFFEF4444u : 0xFF20C7F4u,
         true, impactText(approvedMovement, contract)},
        {QStringLiteral("Pending move"), pendingMovement, pendingMovement < 0 ? 0xFFEF4444u : 0xFFF59E0Bu,
         true, impactText(pendingMovement, approved)},
        {QStringLiteral("Potential final"), approved + pendingMovement, 0xFF0EA5E9, false, QString()},
    };
}

FinancialBridgeChart::FinancialBridgeChart(double contract, double approvedMovement, double pendingMovement,
                                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("financialBridgeChart"));
    // A chart without a parent asks the theme through itself.
    const QWidget* context = parent ? parent : this;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Commercial value bridge"), this);
    title->setStyleSheet(
        QStringLiteral("font-weight: 800; color: %1;").arg(PortalTheme::titleText(context).name()));
    auto* note = new QLabel(QStringLiteral("movement excl. VAT"), this);
    note->setStyleSheet(QStringLiteral("font-size: 9pt; font-weight: 700; color: %1;")
                            .arg(PortalTheme::mutedText(context).name()));
    header->addWidget(title, 1);
    header->addWidget(note);
    column->addLayout(header);
    m_drawing = new BridgeDrawing(FinancialBridgePainter(contract, approvedMovement, pendingMovement), this);
    column->addWidget(m_drawing);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(6);
    for (const BridgeTile& tile : bridgeTiles(contract, approvedMovement, pendingMovement)) {
        tiles->addWidget(new BridgeTileView(tile, context, this), 1);
    }
    column->addLayout(tiles);
}

// Gives "label | value" for the end tiles and "label | value | impact" for the movements. The tile
// class has no Q_OBJECT, so the tiles are looked up by object name. Label and value are read
// without a null check because the tile's constructor makes both in every case.
QStringList FinancialBridgeChart::tileTexts() const {
    QStringList texts;
    for (QWidget* tile : findChildren<QWidget*>(QStringLiteral("financialBridgeTile"))) {
        QStringList parts{tile->findChild<QLabel*>(QStringLiteral("bridgeTileLabel"))->text(),
                          tile->findChild<QLabel*>(QStringLiteral("bridgeTileValue"))->text()};
        if (const auto* impact = tile->findChild<QLabel*>(QStringLiteral("bridgeTileImpact"))) {
            parts << impact->text();
        }
        texts << parts.join(QStringLiteral(" | "));
    }
    return texts;
}

FinancialBarLine::FinancialBarLine(const QString& label, double value, double scaleMaximum,
                                   const QColor& colour, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("financialBarLine"));
    const QWidget* context = parent ? parent : this;
    // The bar shows size without direction, while the text beside it is made from the signed
    // value. On a scale of 120, both 30 and -30 fill 0.25, and 150 is held at 1. A maximum of zero
    // or less gives an empty bar and avoids the division.
    m_fill = scaleMaximum > 0 ? std::clamp(std::abs(value) / scaleMaximum, 0.0, 1.0) : 0;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* line = new QHBoxLayout;
    auto* labelText = new QLabel(label, this);
    labelText->setObjectName(QStringLiteral("financialBarLabel"));
    labelText->setStyleSheet(
        QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::bodyText(context).name()));
    auto* valueText = new QLabel(money(snapshotMoney(value)), this);
    valueText->setObjectName(QStringLiteral("financialBarValue"));
    valueText->setStyleSheet(
        QStringLiteral("font-weight: 900; color: %1;").arg(PortalTheme::titleText(context).name()));
    line->addWidget(labelText, 1);
    line->addWidget(valueText);
    column->addLayout(line);
    // The bar copies the fill, so m_fill has to be worked out before this point.
    column->addWidget(new SnapshotBar(m_fill, colour, this));
}

// Reads the text back from the label, which the constructor always creates; valueText() does the
// same.
QString FinancialBarLine::label() const {
    return findChild<QLabel*>(QStringLiteral("financialBarLabel"))->text();
}

QString FinancialBarLine::valueText() const {
    return findChild<QLabel*>(QStringLiteral("financialBarValue"))->text();
}

// The live flag picks the pill and the sentence below it; the bridge and the invoiced bar are
// built either way. The whole card acts as one button, hence the hand cursor.
FinancialStatementSnapshot::FinancialStatementSnapshot(
    std::vector<commercial::CommercialStatementSummary> summaries, double contract, double approvedMovement,
    double pendingMovement, bool live, DashboardRouteOpener openRoute, QWidget* parent)
    : QWidget(parent)
    , m_summaries(std::move(summaries))
    , m_openRoute(std::move(openRoute)) {
    setObjectName(QStringLiteral("financialStatementSnapshot"));
    setCursor(Qt::PointingHandCursor);
    const QWidget* context = parent ? parent : this;
    // Reads m_summaries and not the parameter, whose contents have already been moved into the
    // member.
    const SnapshotFigures figures = snapshotFigures(m_summaries, contract, approvedMovement, pendingMovement);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(new CardTitleIcon(QStringLiteral("\u2630"), QColor(0x0E, 0xA5, 0xE9), this));
    auto* title = new QLabel(QStringLiteral("Financial statement"), this);
    title->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: 900; color: %1;")
                             .arg(PortalTheme::titleText(context).name()));
    heading->addWidget(title, 1);
    const QColor pillColour = live ? QColor(0x22, 0xC5, 0x5E) : QColor(0xF5, 0x9E, 0x0B);
    QColor pillFill = pillColour;
    pillFill.setAlphaF(0.16);
    auto* pill = new QLabel(live ? QStringLiteral("Live") : QStringLiteral("Ready"), this);
    pill->setObjectName(QStringLiteral("financialStatementPill"));
    // The fill needs HexArgb, since the plain name() drops the alpha and would turn the 0.16 tint
    // into a solid colour, the same as the text on it.
    pill->setStyleSheet(
        QStringLiteral("background: %1; color: %2; font-weight: 800; border-radius: 10px; padding: 3px 10px;")
            .arg(pillFill.name(QColor::HexArgb), pillColour.name()));
    heading->addWidget(pill);
    column->addLayout(heading);
    auto* line = new QLabel(
        live ? QStringLiteral("Pre-start, active and defects-period projects only.")
             : QStringLiteral("Commercial statements will populate this view for Pre-start, active and "
                              "defects-period projects."),
        this);
    line->setObjectName(QStringLiteral("financialStatementLine"));
    line->setWordWrap(true);
    line->setStyleSheet(
        QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::mutedText(context).name()));
    column->addWidget(line);
    m_bridge = new FinancialBridgeChart(contract, approvedMovement, pendingMovement, this);
    column->addWidget(m_bridge);
    // The percentage in the label and the length of the bar are separate results of
    // snapshotFigures: the bar is net invoiced over scaleMaximum, not invoicedPercent.
    m_invoiced =
        new FinancialBarLine(QStringLiteral("Net invoiced to date \u00B7 ") +
                                 QString::number(figures.invoicedPercent) + QStringLiteral("% of approved"),
                             figures.netInvoiced, figures.scaleMaximum, QColor(0x22, 0xC5, 0x5E), this);
    column->addWidget(m_invoiced);
    // The link is made of plain labels with no handler of their own. They ignore the mouse, so a
    // click on them goes up to the card like a click elsewhere on it.
    auto* link = new QHBoxLayout;
    auto* linkIcon = new QLabel(this);
    linkIcon->setPixmap(glyphPixmap(QStringLiteral("\u25A6"), QColor(0x0E, 0xA5, 0xE9), 16));
    link->addWidget(linkIcon);
    auto* linkText = new QLabel(QStringLiteral("View project breakdown"), this);
    linkText->setObjectName(QStringLiteral("financialStatementLink"));
    linkText->setStyleSheet(QStringLiteral("font-weight: 800; color: #0EA5E9;"));
    link->addWidget(linkText, 1);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(glyphPixmap(QStringLiteral("\u203A"), QColor(0x0E, 0xA5, 0xE9), 18));
    link->addWidget(chevron);
    column->addLayout(link);
    // Extra height goes below the link, so the content stays together at the top when the layout
    // makes the card taller.
    column->addStretch(1);
}

QString FinancialStatementSnapshot::pillText() const {
    return findChild<QLabel*>(QStringLiteral("financialStatementPill"))->text();
}

QString FinancialStatementSnapshot::lineText() const {
    return findChild<QLabel*>(QStringLiteral("financialStatementLine"))->text();
}

// Paints the rounded surface behind the child widgets, asking the theme for both colours at each
// paint.
void FinancialStatementSnapshot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(path, PortalTheme::softSurface(this));
    painter.setPen(QPen(PortalTheme::divider(this), 1));
    painter.drawPath(path);
}

// Acts on release, so a user who presses and then drags off the card can still back out. Other
// buttons go on to the base class.
void FinancialStatementSnapshot::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // The summaries and the opener are passed as copies, so the card keeps its own and can
        // open the dialog again. The returned pointer is not needed, as the dialog deletes itself
        // on closing.
        showFinancialBreakdownDialog(this, m_summaries, m_openRoute);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace corvane::dashboard
