/*
 * Builds the panel of cards from totals worked out once in the constructor, then reflows those
 * cards between one, two and three columns as the panel is resized. Each entry returned by
 * projectControlsCards becomes a card widget with a glyph and accent chosen by its type, and the
 * tap callbacks share one heap copy of the summary. The constructor and resizeEvent both go
 * through placeCards, which remembers the current column count in m_perRow so that a resize within
 * the same width band leaves the grid alone.
 */
#include "features/dashboard/presentation/project_controls/portfolio_feature_summary_panel.h"

#include "features/dashboard/domain/feature_breakdown/project_controls_cards.h"
#include "features/dashboard/presentation/content/portfolio_summary_decoration.h"
#include "features/dashboard/presentation/panels/panel_header.h"
#include "features/dashboard/presentation/project_controls/feature_summary_card.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

struct SummaryCardLook {
    QString glyph;
    QColor accent;
};

// Each card's own accent: it tints the card's dot, title icon, border and value box.
SummaryCardLook summaryCardLook(FeatureBreakdownType type) {
    switch (type) {
    case FeatureBreakdownType::programme:
        return {QStringLiteral("\u2261"), QColor(0x6C, 0x63, 0xFF)};
    case FeatureBreakdownType::actions:
        return {QStringLiteral("\u2611"), QColor(0x15, 0x70, 0xEF)};
    case FeatureBreakdownType::delay:
        return {QStringLiteral("\u26A0"), QColor(0xF7, 0x90, 0x09)};
    case FeatureBreakdownType::site:
        return {QStringLiteral("\u2637"), QColor(0x12, 0xB7, 0x6A)};
    case FeatureBreakdownType::snags:
        return {QStringLiteral("\u29D6"), QColor(0xF0, 0x44, 0x38)};
    case FeatureBreakdownType::defects:
        return {QStringLiteral("\u2692"), QColor(0x7A, 0x5A, 0xF8)};
    }
    // A value that matches no case gets the programme accent with its own glyph. Since the switch
    // has no default label, compilers that check enum switches can warn when a new kind is
    // missing.
    return {QStringLiteral("\u25CF"), QColor(0x6C, 0x63, 0xFF)};
}

} // namespace

PortfolioFeatureSummaryPanel::PortfolioFeatureSummaryPanel(DashboardFeatureSummary summary, bool loading,
                                                           std::optional<DashboardFeatureTotals> cachedTotals,
                                                           FeatureBreakdownOpener openBreakdown, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("portfolioFeatureSummaryPanel"));
    setAccessibleName(QStringLiteral("Project Controls"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PanelHeader(QStringLiteral("Project Controls"),
                                      QStringLiteral("Select a card to see the project-by-project detail behind each live total."),
                                      this));
    m_cardArea = new QWidget(this);
    m_cardArea->setObjectName(QStringLiteral("projectControlsCardArea"));
    m_grid = new QGridLayout(m_cardArea);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(kCardGap);
    m_grid->setVerticalSpacing(kCardGap);
    auto* padded = new QVBoxLayout;
    padded->setContentsMargins(20, 16, 20, 20);
    padded->addWidget(m_cardArea);
    column->addLayout(padded);

    // The totals have to be taken before the next statement moves the summary away.
    const ProjectControlsTotals totals = projectControlsTotals(summary, loading, cachedTotals);
    auto shared = std::make_shared<DashboardFeatureSummary>(std::move(summary));
    for (ProjectControlsCard& card : projectControlsCards(totals)) {
        const SummaryCardLook look = summaryCardLook(card.type);
        // Copied out first, because the card is moved in the same call that builds the lambda.
        const FeatureBreakdownType type = card.type;
        auto* widget = new FeatureSummaryCard(std::move(card), look.glyph, look.accent,
                                              [this, shared, openBreakdown, type] {
                                                  if (openBreakdown) {
                                                      openBreakdown(this, *shared, type);
                                                  }
                                              },
                                              m_cardArea);
        m_cards.append(widget);
    }
    // m_perRow starts at 0, so this first call is not skipped and the cards have places before any
    // resize arrives.
    placeCards(1);
}

// Takes the card area's width, not the panel's: 1349 gives two columns and 1350 three, which is a
// panel 1390 wide.
int PortfolioFeatureSummaryPanel::cardsPerRowFor(int width) {
    return width >= 1350 ? 3 : width >= 760 ? 2 : 1;
}

void PortfolioFeatureSummaryPanel::placeCards(int perRow) {
    if (perRow == m_perRow) {
        return;
    }
    for (FeatureSummaryCard* card : std::as_const(m_cards)) {
        m_grid->removeWidget(card);
    }
    // A grid column keeps its stretch after its widgets leave, so going from three columns to two
    // must set the third back to 0 or it would still claim width.
    for (int column = 0; column < 3; ++column) {
        m_grid->setColumnStretch(column, column < perRow ? 1 : 0);
    }
    // Fills row by row: with two per row, index 3 lands in row 1, column 1.
    for (qsizetype index = 0; index < m_cards.size(); ++index) {
        m_grid->addWidget(m_cards[index], int(index / perRow), int(index % perRow));
    }
    m_perRow = perRow;
}

void PortfolioFeatureSummaryPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The card area is the panel less its side padding.
    placeCards(cardsPerRowFor(width() - 40));
}

void PortfolioFeatureSummaryPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    portfolioSummaryDecoration(this).paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace corvane::dashboard
