#pragma once

#include "features/dashboard/domain/period_commercial_row.h"
#include "features/dashboard/domain/reporting_period.h"
#include "features/dashboard/presentation/content/portfolio_summary_decoration.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;

namespace corvane::dashboard {

class PanelHeader;

// What the content hands the hero on every redraw.
struct PortfolioHeroInputs {
    // The shown projects: after the period and the status filter, sorted by name.
    QList<projects::Project> projects;
    // The member may manage pre-construction.
    bool showTenderReturns = false;
    // In the tender source's priority order; empty without pre-construction access.
    QList<preconstruction::PreconstructionTenderSummary> tenders;
    std::optional<ReportingPeriod> period;
    // One per shown project, in the same order.
    std::vector<PeriodCommercialRow> periodRows;
    // The member is no company admin, whose figures are in the reporting-period panel instead.
    bool showFinancialOverview = false;
    std::function<void()> clearPeriod;
    std::function<void()> pickPeriod;
};

// "Today's Portfolio": the period's figures, the live tender returns and the projects starting,
// handing over and releasing retention in the next 14 days. It only reads its inputs; today is
// taken afresh from the clock at every redraw. Each list's expanded flag lives as long as the hero.
class PortfolioHero : public PortfolioSummaryCard {
    Q_OBJECT

public:
    enum class Arrangement { OneRow, Pairs, OneColumn };
    enum class ListKind { TenderReturns, Starts, Handovers, RetentionReleases };

    PortfolioHero(PortfolioHeroInputs inputs, DashboardRouteOpener openRoute, QWidget* parent = nullptr);
    ~PortfolioHero() override;

    void setInputs(PortfolioHeroInputs inputs);
    // Rebuilds the lists against today's date.
    void redraw();

    bool isExpanded(ListKind kind) const;
    void toggleExpanded(ListKind kind);

    Arrangement arrangement() const { return m_arrangement; }
    // The arrangement for a width of the cards' area.
    static Arrangement arrangementFor(int cardsWidth);

    // The hero's inner margin around its cards; the arrangement follows the width inside it.
    static constexpr int kCardsInset = 18;
    static constexpr int kOneRowWidth = 1180;
    static constexpr int kPairsWidth = 700;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    PortfolioHeroInputs m_inputs;
    DashboardRouteOpener m_openRoute;
    bool m_expanded[4] = {false, false, false, false};
    Arrangement m_arrangement = Arrangement::OneColumn;
    PanelHeader* m_header = nullptr;
    QWidget* m_cardsArea = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<QWidget*> m_cards;
    // Index of the financial overview among the cards, or -1.
    int m_overviewIndex = -1;
};

} // namespace corvane::dashboard
