/*
 * Shows the admins' portfolio card: a title with the period, a button that opens the performance
 * page, and four figure tiles. The constructor builds the fixed widgets once. Each new set of
 * inputs then goes through a redraw, which recomputes the figures, replaces the tiles and ends by
 * arranging them. Resizing only arranges again, moving the header parts and tiles between a wide
 * and a narrow layout without recomputing anything.
 */
#include "features/dashboard/presentation/content/admin_portfolio_performance_summary.h"

#include "core/theme/portal_theme.h"
#include "core/time/clock.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/domain/tender_pipeline_figures.h"
#include "features/dashboard/presentation/content/portfolio_summary_metric.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <any>

namespace corvane::dashboard {

namespace {

const QString kAdminAssessmentGlyph = QStringLiteral("\u25A6");

// A statement without a forecast profit adds zero, so it does not stop the others from being
// totalled. The card's period is not applied here: all the given statements count.
Money adminForecastProfit(const CommercialPortfolioSummary& commercial) {
    Money sum;
    for (const commercial::CommercialStatementSummary& summary : commercial.summaries) {
        sum += summary.forecastProfit().value_or(Money());
    }
    return sum;
}

} // namespace

AdminPortfolioPerformanceSummary::AdminPortfolioPerformanceSummary(AdminPortfolioPerformanceInputs inputs,
                                                                   DashboardRouteOpener openRoute,
                                                                   QWidget* parent)
    : PortfolioSummaryCard(parent)
    , m_inputs(std::move(inputs))
    , m_openRoute(std::move(openRoute)) {
    setObjectName(QStringLiteral("adminPortfolioPerformanceSummary"));
    // Passing the card as parent installs this as its layout; the two grids added to it later are
    // filled when the card is arranged.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kInset, kInset, kInset, kInset);
    column->setSpacing(14);

    // Created as a child of the card but not yet put in the header grid, since its cell depends on
    // the width. The same goes for the button below.
    m_titleBlock = new QWidget(this);
    auto* titleRow = new QHBoxLayout(m_titleBlock);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(10);
    m_badge = new QLabel(m_titleBlock);
    m_badge->setObjectName(QStringLiteral("adminPortfolioBadge"));
    m_badge->setFixedSize(36, 36);
    m_badge->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(m_badge, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Portfolio Performance"), m_titleBlock);
    // The redraw finds this label by its object name, as no member points to it. Changing the name
    // here alone would leave that lookup with a null pointer.
    title->setObjectName(QStringLiteral("adminPortfolioTitle"));
    texts->addWidget(title);
    m_periodLabel = new QLabel(m_titleBlock);
    m_periodLabel->setObjectName(QStringLiteral("adminPortfolioPeriod"));
    texts->addWidget(m_periodLabel);
    titleRow->addLayout(texts, 1);

    m_open = new QPushButton(glyphIcon(kAdminAssessmentGlyph, Qt::white, {14, 18}),
                             QStringLiteral("Open Portfolio Performance"), this);
    m_open->setObjectName(QStringLiteral("adminPortfolioOpen"));
    m_open->setCursor(Qt::PointingHandCursor);
    m_open->setStyleSheet(QStringLiteral("QPushButton { background: #6B5CFF; color: #FFFFFF; border: none;"
                                         " border-radius: 10px; padding: 8px 14px; font-weight: 800; }"));
    connect(m_open, &QPushButton::clicked, this, [this] {
        // The opener may be an empty function, and calling one would throw, so a click then does
        // nothing.
        if (m_openRoute) {
            m_openRoute(QStringLiteral("/portfolio-performance"), std::any());
        }
    });

    m_header = new QGridLayout();
    m_header->setContentsMargins(0, 0, 0, 0);
    m_header->setHorizontalSpacing(12);
    m_header->setVerticalSpacing(10);
    column->addLayout(m_header);

    m_tileGrid = new QGridLayout();
    m_tileGrid->setContentsMargins(0, 0, 0, 0);
    m_tileGrid->setSpacing(kTileGap);
    column->addLayout(m_tileGrid);
    column->addStretch(1);
    // Has to come last: it uses the badge, the labels, the button and both grids, so they must all
    // exist by now.
    redraw();
}

// Replaces the inputs as a whole, so tenders, period and commercial figures always change together
// before the redraw reads them.
void AdminPortfolioPerformanceSummary::setInputs(AdminPortfolioPerformanceInputs inputs) {
    m_inputs = std::move(inputs);
    redraw();
}

void AdminPortfolioPerformanceSummary::redraw() {
    const bool dark = PortalTheme::isDark(this);
    m_badge->setStyleSheet(QStringLiteral("#adminPortfolioBadge { background: %1; border-radius: 10px; }")
                               .arg(dark ? "#44345F" : "#E4D9FF"));
    m_badge->setPixmap(glyphPixmap(kAdminAssessmentGlyph, QColor(0x6B, 0x5C, 0xFF), 20));
    findChild<QLabel*>(QStringLiteral("adminPortfolioTitle"))
        ->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: 900; color: %1;")
                            .arg(PortalTheme::titleText(this).name()));
    m_periodLabel->setText(adminPortfolioPeriodLabel(m_inputs.period));
    m_periodLabel->setStyleSheet(QStringLiteral("color: %1;").arg(PortalTheme::mutedText(this).name()));

    // The time is read anew on each redraw, so the overdue count is as of the last redraw and does
    // not move on by itself while the card stays open.
    const AdminPortfolioTenderFigures figures =
        adminPortfolioTenderFigures(m_inputs.tenders, m_inputs.period, Clock::instance().now());
    // Decides both the colour and the glyph of the last tile: red with one sign from the first
    // overdue return, green with another at zero.
    const bool overdue = figures.overdueCount > 0;
    const QList<PortfolioSummaryMetric::Fields> fields{
        {QStringLiteral("Actual tender value"), money(figures.tenderValue), QColor(0x2E, 0x6A, 0xE6),
         QStringLiteral("\u00A3"), true},
        {QStringLiteral("Secured value"), money(figures.securedValue), QColor(0x12, 0xB7, 0x6A),
         QStringLiteral("\u2714"), true},
        {QStringLiteral("Forecast profit"), money(adminForecastProfit(m_inputs.commercial)),
         QColor(0x8B, 0x5C, 0xF6), QStringLiteral("\u2197"), true},
        {QStringLiteral("Overdue tender returns"), QString::number(figures.overdueCount),
         overdue ? QColor(0xD9, 0x2D, 0x20) : QColor(0x12, 0xB7, 0x6A),
         overdue ? QStringLiteral("\u25F7") : QStringLiteral("\u2713"), true},
    };
    // The tiles are replaced rather than updated. Deletion waits for the event loop, so the old
    // ones are taken out of the grid at once to keep them from holding cells the new ones need.
    for (PortfolioSummaryMetric* tile : std::as_const(m_tiles)) {
        m_tileGrid->removeWidget(tile);
        tile->deleteLater();
    }
    // Must be emptied before the new tiles are added, or the arranging step would put tiles
    // awaiting deletion back into the grid.
    m_tiles.clear();
    for (const PortfolioSummaryMetric::Fields& field : fields) {
        m_tiles.append(new PortfolioSummaryMetric(field, this));
    }
    // The new tiles are in no layout yet; this call gives them their cells even when the width has
    // not changed.
    arrange();
}

void AdminPortfolioPerformanceSummary::resizeEvent(QResizeEvent* event) {
    PortfolioSummaryCard::resizeEvent(event);
    arrange();
}

void AdminPortfolioPerformanceSummary::changeEvent(QEvent* event) {
    PortfolioSummaryCard::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // The badge and the texts follow the theme.
        const bool dark = PortalTheme::isDark(this);
        // The sheet is set on the badge and not on the card, because restyling the card from here
        // would send it another style change and bring it back into this handler.
        m_badge->setStyleSheet(QStringLiteral("#adminPortfolioBadge { background: %1; border-radius: 10px; }")
                                   .arg(dark ? "#44345F" : "#E4D9FF"));
    }
}

void AdminPortfolioPerformanceSummary::arrange() {
    // The width left between the left and right insets, which is what both thresholds are compared
    // with.
    const int available = width() - 2 * kInset;
    const bool beside = available >= kHeaderOneRowWidth;
    const int perRow = available >= kTilesOneRowWidth ? 4 : 2;
    // An empty header means nothing has been placed yet. The first pass must place the parts even
    // if the remembered flag already equals the wanted arrangement.
    const bool first = m_header->count() == 0;
    if (first || beside != m_buttonBeside) {
        // Removing a widget from a grid neither deletes nor hides it; it only frees the cell so
        // that the widget can be added elsewhere.
        m_header->removeWidget(m_titleBlock);
        m_header->removeWidget(m_open);
        if (beside) {
            m_header->addWidget(m_titleBlock, 0, 0);
            m_header->addWidget(m_open, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
            m_header->setColumnStretch(0, 1);
        } else {
            m_header->addWidget(m_titleBlock, 0, 0);
            m_header->addWidget(m_open, 1, 0, Qt::AlignLeft);
            m_header->setColumnStretch(0, 1);
            // When stacked, the second column holds nothing, so it must not claim a share of the
            // width.
            m_header->setColumnStretch(1, 0);
        }
        m_buttonBeside = beside;
    }
    // Becomes false as soon as one tile is missing from the grid, as after a redraw. Without this
    // test, new tiles would stay unplaced whenever the number per row was unchanged.
    bool placed = true;
    for (PortfolioSummaryMetric* tile : std::as_const(m_tiles)) {
        placed = placed && m_tileGrid->indexOf(tile) >= 0;
    }
    if (!placed || perRow != m_tilesPerRow) {
        for (PortfolioSummaryMetric* tile : std::as_const(m_tiles)) {
            // All tiles leave the grid before any is added back, so none is listed in two cells.
            // For a new tile that was never in it, this does nothing.
            m_tileGrid->removeWidget(tile);
        }
        // Goes over all four columns, not just those in use: on going from four to two, columns 2
        // and 3 must return to stretch 0 or they would keep taking up space while empty.
        for (int column = 0; column < 4; ++column) {
            m_tileGrid->setColumnStretch(column, column < perRow ? 1 : 0);
        }
        for (qsizetype i = 0; i < m_tiles.size(); ++i) {
            // Fills row by row. The third tile, index 2, goes to row 1, column 0 with two per row,
            // and to row 0, column 2 with four.
            m_tileGrid->addWidget(m_tiles[i], int(i / perRow), int(i % perRow));
        }
        m_tilesPerRow = perRow;
    }
}

} // namespace corvane::dashboard
