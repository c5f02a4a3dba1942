#pragma once

#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/dashboard/domain/feature_breakdown_type.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;

namespace corvane::dashboard {

class FeatureSummaryCard;

// Opens the breakdown of a kind over the given summary (the page's breakdown dialog).
using FeatureBreakdownOpener = std::function<void(QWidget* parent, DashboardFeatureSummary summary, FeatureBreakdownType type)>;

// "Project Controls": the six cards of the narrowed feature rows, three to a row from 1350 logical
// pixels, two from 760, else one, 12 apart. While the summary loads the cards show the stored
// totals, or "Loading" headlines without them. A card opens its breakdown of `summary`. Named
// "portfolioFeatureSummaryPanel".
class PortfolioFeatureSummaryPanel : public QWidget {
    Q_OBJECT

public:
    PortfolioFeatureSummaryPanel(DashboardFeatureSummary summary, bool loading,
                                 std::optional<DashboardFeatureTotals> cachedTotals, FeatureBreakdownOpener openBreakdown,
                                 QWidget* parent = nullptr);

    QList<FeatureSummaryCard*> cards() const { return m_cards; }
    // How many cards share a row at the card area's current width.
    int cardsPerRow() const { return m_perRow; }
    static int cardsPerRowFor(int width);

    static constexpr int kCardGap = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCards(int perRow);

    QList<FeatureSummaryCard*> m_cards;
    QWidget* m_cardArea = nullptr;
    QGridLayout* m_grid = nullptr;
    int m_perRow = 0;
};

} // namespace corvane::dashboard
